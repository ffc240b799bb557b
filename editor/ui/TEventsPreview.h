#pragma once
// The events preview ("EventsPreview"): the subtitles of the timed script or select the editor works
// on as a film strip. In preview mode each column is one time slot drawn as the player will show it
// (the shared subtitle display model); in transcriber mode each column is one frame the core captured
// while the clip played, with the subtitles of that frame's time below it. Clicks select and open
// events, and the Set buttons give the current event the playing time or the frame's time.
#include "editor/IEditorViews.h"
#include "editor/TProfileCursor.h"
#include "editor/ui/TSubMover.h"
#include "subtitles/display/TSubDisplay.h"
#include "subtitles/translator/TStringCollection.h"

#include <QImage>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class TMoverPicture;
class TShared;
class TTranslator;

class TEventsPreview : public QWidget, public IEventsPreviewView {
public:
    enum TMode { kKeepMode = 0, kPreviewMode = 1, kTranscriberMode = 2 };
    static constexpr uint32_t kBlockKey = 1;

    explicit TEventsPreview(TShared& shared, QWidget* parent = nullptr);
    ~TEventsPreview() override;

    // Where the transcriber button and the mode actions go (the main window ticks its action and
    // calls SetMode).
    void SetTranscriberModeHandler(std::function<void(bool)> handler) {
        setTranscriberMode_ = std::move(handler);
    }

    bool SetMode(int mode);
    // Without the editor's own core (remote mode) no frames can be captured: the transcriber button
    // and action stay disabled.
    void DisableTranscriber();
    // IEventsPreviewView
    bool SetCursor(const TProfileCursor* cursor, int mode, bool force) override;
    void ItemChanged(const TProfileCursor* cursor, bool clear) override;
    void OnPlaying() override;
    void OnPaused() override;

    void Rebuild();
    // The model event the slot at the time shows first, the grid left where it is; none unless shown
    // in preview mode.
    TSubEvents* EventAtTime(int32_t time) override;
    // The same, the grid moved to that slot's column.
    TSubEvents* TrackTime(int32_t time) override;
    bool ShowEvent(const TProfileCursor& cursor) override;
    // 0 with the current column's frame time and 32 400 000; else both -1 and -1.
    int GetFrameTimes(int32_t* start, int32_t* end);
    // The start of an event made from the preview: the current frame's time in transcriber mode (-1
    // without a readable frame), else the playing time.
    int32_t NewEventTime();
    void SuspendDrawing();
    void ResumeDrawing();
    void Translate(TTranslator& translator);
    const TStringCollection& Strings() const { return strings_; }

    int Mode() const { return mode_; }
    QTableWidget* Grid() const { return grid_; }
    QAction* Action(const char* name) const;
    TSubDisplay& Display() { return display_; }
    TSubMover& Mover() { return mover_; }
    const TProfileCursor& Cursor() const { return cursor_; }
    double Aspect() const { return aspect_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                       std::function<void()> handler);
    void CreateActions();
    void CreateControls();
    void CreateMenus();
    // The embedded mover on the display and ImageSubMove, reporting to this form.
    void BindMover();
    void OnMoverEvent(int32_t code, const TProfileCursor& grabbed);
    // The cursor of a subtitle a mover took: the shown item with that event.
    TProfileCursor MoverCursor(const TProfileCursor& grabbed) const;
    // A mover's release may act on the subtitle once an edit pending on another event is settled.
    bool MoverMayRelease(const TProfileCursor& grabbed);

    void Fill();
    void ApplyMapper();
    void FillDisplay();
    // The block of the item's events, keys 1 and 2 of each record naming the model event and the select.
    std::vector<std::byte> ItemBlock() const;
    int Relayout(int result, bool onlyWhenFrames);
    void ApplyAspect();
    void SetColumnCount(int columns);
    // The grid, or the product's name while there is nothing to show.
    void ShowGrid(bool show);
    void SetRowCount(int rows);

    void DrawCell(QPainter& painter, const QRect& cell, int row, int column, bool current);
    void DrawHeader(QPainter& painter, const QRect& cell, int column);
    void DrawFrame(QPainter& painter, const QRect& picture, int column);
    void DrawSlot(QPainter& painter, const QRect& picture, int column, bool current);
    bool SelectColumn(int index);
    // Frame n of the ring into the frame bitmap; false while playing or without it.
    bool LoadFrame(int number);
    int32_t FrameTime(int number);
    void DrawDisplay();

    // The slot at the time (0 for none) while the strip is shown in preview mode, and the model event
    // a slot shows first (none without it).
    int32_t ShownSlotAt(int32_t time);
    TSubEvents* FirstEventOfSlot(int32_t slot);

    void Click(bool doubleClick);
    // The mover panel over the current column's picture cell.
    void ShowMover();
    void HideMover();
    bool HitTestAtCursor(bool fallback, TDisplayHit& hit);
    int CurrentColumn() const;
    void MoveToColumn(int column);
    double FrameAspect() const;

    void SetStart();
    void SetStop();
    void SetBackground(QRgb colour);

    TShared& shared_;
    TSubDisplay display_;
    TSubMover mover_;
    TStringCollection strings_{"EventsPreview"};
    TProfileCursor cursor_;
    std::vector<std::byte> block_;
    QImage render_;
    QImage frame_;
    double aspect_ = 4.0 / 3.0;
    int mode_ = kPreviewMode;
    int displayRow_ = 1;
    int frameRow_ = -1;
    bool playing_ = false;
    bool suspended_ = false;
    bool relayoutRunning_ = false;
    bool mousePressed_ = false;
    bool doubleClicked_ = false;
    QRgb background_ = qRgb(255, 255, 255);
    int lastClickedColumn_ = -1;
    // The grid's current cell when the mouse button was last pressed on it.
    int rowBeforePress_ = -1;
    int columnBeforePress_ = -1;
    int lastRowHeight_ = 0;
    std::function<void(bool)> setTranscriberMode_;

    std::map<std::string, QAction*> actions_;
    QWidget* left_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* aspectLabel_ = nullptr;
    QToolButton* transcriber_ = nullptr;
    QLabel* renderTime_ = nullptr;
    QWidget* moverPanel_ = nullptr;
    TMoverPicture* moverPicture_ = nullptr;
    bool moverShown_ = true;
    QWidget* names_ = nullptr;
    QLabel* productLabels_[2] = {};
    QMenu* popup_ = nullptr;
    QMenu* popupAspect_ = nullptr;
};
