#pragma once
// The editor's video window ("Video"): in local mode the core's picture in its black panel Pn_Video
// (the player's presentation path: the core paints a video surface that the panel shows), and in both
// modes the transport of the playing medium (play, pause, step, stop, scan, chapters, DVD menus,
// bookmark, subpictures, volume), a seek bar, the title, chapter and time, the choice of the source
// (DVD, media file, media file for the transcriber), dropped files, the video menu and shortcuts into
// event editing. It talks to the player only through the play control, the shared services and the
// video link.
#include "editor/IEditorViews.h"
#include "platform/win/Types.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat::video {
class VideoSurface;
}
class DelayTimer;
class QAction;
class QLabel;
class QSlider;
class QVBoxLayout;
class TGlyphButton;
class TPlayControl;
class TShared;
class TVideoMenu2;
class TVideoPanelWindow;

class TVideo : public QWidget, public IVideoView {
public:
    // The DVD menu identifiers carried by the menu actions' tags.
    static constexpr int kMenuTitle = 2;
    static constexpr int kMenuRoot = 3;
    static constexpr int kMenuSubPic = 4;
    static constexpr int kMenuAudio = 5;
    static constexpr int kMenuAngle = 6;
    static constexpr int kMenuChapter = 7;
    static constexpr int32_t kNewEventEnd = 32400000; // 9:00:00.00
    static constexpr int kSeekRestMs = 100;

    // The main form's actions that close the video menu: configuration, About and Close.
    struct MainFormActions {
        QAction* Config = nullptr;
        QAction* About = nullptr;
        QAction* Close = nullptr;
    };

    // Chooses a media file in the folder; empty when cancelled.
    using FileChooser = std::function<std::u16string(const std::string& folder)>;

    explicit TVideo(TShared& shared);
    ~TVideo() override;

    // The play control (none in remote mode before the link, and after the close sequence).
    void SetPlayControl(TPlayControl* playControl) { playControl_ = playControl; }
    // Local mode: the panel becomes the core's video window (order 202), the DVD source is chosen, the
    // menu actions get their tags and the video menu its actions (the main form's last) and the
    // player's lists.
    void AttachLocalPlayer(const MainFormActions& main);
    // Without a local player: the source links are off (the rest as AttachLocalPlayer).
    void AttachRemotePlayer(const MainFormActions& main);
    // The video menu pops up over this window.
    void AttachVideoMenu();
    // The event shortcuts take the other forms' actions (any may be missing).
    void BindEventActions(QAction* setStart, QAction* setEnd, QAction* previous, QAction* goTo, QAction* next);
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Set once by the main form's final close: the window no longer reacts to the player, and the
    // video menu lets the player's lists go.
    void SetClosing();

    // IVideoView
    void OnTimeEvent(int32_t time) override;
    void SetDuration(int32_t duration) override;
    void ShowPosition(int32_t title, int32_t chapter, int32_t time) override;
    void UpdateAllowedActions() override;
    void ShowForm() override;
    // The hover buttons show glyphs only.
    void Translate();

    QAction* Action(const char* name) const;
    const TVideoMenu2& VideoMenu() const { return *menu_; }
    plat::win::HWND PanelHandle() const;
    QWidget* VideoArea() const { return panelWidget_; }
    // The lasting container of the video area (the area's widget is replaced when the core's surface
    // arrives; it always fills this one).
    QWidget* VideoHost() const;
    const std::u16string& MediaFileName() const { return mediaFile_; }
    int32_t Duration() const { return duration_; }
    int32_t Position() const { return position_; }

    // The seek bar's arithmetic: ms per pixel of the inner width (0 when narrower than 3 pixels), the
    // played width, and the seek target for a point.
    static int32_t MsPerPixel(int32_t duration, int width);
    static int32_t PlayedWidth(int32_t position, int32_t msPerPixel);
    static int32_t SeekTarget(int32_t msPerPixel, int x);
    // "%2d:%02d:%02d" of the time, and the bookmark names of the two kinds of source.
    static QString TimeText(int32_t time);
    static QString BookmarkName(bool dvd, int32_t title, int32_t chapter, int32_t time);

    // The source links, as a click on them.
    void ChooseDvd();
    void ChooseMedia(int32_t mode);
    // A file dropped on the window: it is the file that plays.
    void DropFile(const std::u16string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class SeekBar;

    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                       std::function<void()> handler);
    void CreateActions();
    QWidget* CreateCaption();
    QWidget* CreateControls();
    QLabel* AddLink(QWidget* parent, const char* name, const QString& text);
    void Highlight(QLabel* link);
    void AttachPlayer(bool local, const MainFormActions& main);

    void Play();
    void Pause();
    void Stop();
    void ShowMenu(QAction* action);
    void AddBookmark();
    void ToggleSubpictures();
    void TogglePosSub();
    void VolumeChanged(int position);
    void NewEvent();
    void HideSubMover();
    bool IsLocal() const;
    void RefreshVideo();
    void LoadGraph();

    void SeekPress(int x);
    void SeekMove(int x, int y);
    void SeekRelease();
    void ShowSurface(std::shared_ptr<plat::video::VideoSurface> surface);
    void SetPanelWidget(QWidget* widget);
    static plat::win::LRESULT PanelProcedure(plat::win::HWND hwnd, plat::win::UINT msg, plat::win::WPARAM wParam,
                                             plat::win::LPARAM lParam);

    TShared& shared_;
    TPlayControl* playControl_ = nullptr;
    std::unique_ptr<TVideoPanelWindow> panel_;
    std::unique_ptr<TVideoMenu2> menu_;
    QVBoxLayout* videoLayout_ = nullptr;
    QWidget* panelWidget_ = nullptr;
    SeekBar* seekBar_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* chapter_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* volumeLabel_ = nullptr;
    QSlider* volume_ = nullptr;
    QLabel* dvd_ = nullptr;
    QLabel* media_ = nullptr;
    QLabel* trans_ = nullptr;
    QLabel* highlighted_ = nullptr;
    std::array<TGlyphButton*, 6> eventButtons_{};
    std::unique_ptr<DelayTimer> seekTimer_;
    int32_t target_ = 0;
    int32_t duration_ = 1;
    int32_t position_ = 0;
    bool seekDrag_ = false;
    int32_t lastSecond_ = -1;
    std::u16string mediaFile_;
    bool closing_ = false;
    FileChooser chooseFile_;
};
