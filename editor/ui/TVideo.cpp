/*
 * Builds the editor's frameless video window and routes the user's transport, seek, source and
 * menu commands to the play control, doing nothing while no play control is set. The constructor
 * lays out the caption row of source links, a host for the video panel, the seek bar and the
 * control rows. AttachLocalPlayer or AttachRemotePlayer then tags the DVD menu actions and fills
 * the video menu. In local mode the native panel window receives the core's video surface through
 * PanelProcedure, which swaps in a new panel widget. The player reports time and duration back
 * through OnTimeEvent and SetDuration, which feed the seek bar's position_ and duration_.
 * SetClosing turns off the reactions to player messages, moves and resizes, and makes the close
 * box really close.
 */
#include "editor/ui/TVideo.h"

#include "core/include/VokradNotifications.h"
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/VideoOpenFilter.h"
#include "editor/ui/FormAction.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TGlyphButton.h"
#include "editor/ui/VideoGlyphs.h"
#include "platform/shell/ShellDialogs.h"
#include "platform/shell/WaitCursor.h"
#include "platform/text/CodePage.h"
#include "platform/win/Window.h"
#include "player/model/controllers/IUserOperations.h"
#include "player/model/controllers/TUOPS.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/model/storage/TBookmarkControl.h"
#include "shared_ui/buttons/DelayTimer.h"
#include "shared_ui/video/TVideoMenu2.h"
#include "shared_ui/video/TVideoPanelWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace win = plat::win;

namespace {

// Window class name for the native panel window that the constructor creates.
constexpr const char* kPanelClass = "TEditorVideoPanel";
constexpr QRgb kLinkBackground = qRgb(226, 228, 225);
constexpr QRgb kLinkHighlight = qRgb(162, 164, 161);
constexpr QRgb kLinkHover = qRgb(0, 128, 0);
constexpr QRgb kLinkColour = qRgb(0, 0, 255);

// Edits copies of the label's font and palette and sets them back, so only this label changes; the
// WindowText role colours the text.
void PaintLink(QLabel* link, QRgb text, bool underline) {
    QFont font = link->font();
    font.setUnderline(underline);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(text));
    link->setPalette(palette);
}

void PaintLinkBackground(QLabel* link, QRgb colour) {
    // The Window role colour is only painted once auto-fill is on.
    link->setAutoFillBackground(true);
    QPalette palette = link->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    link->setPalette(palette);
}

} // namespace

// The seek bar: a frame, the played part and the rest; the mouse seeks.
class TVideo::SeekBar : public QWidget {
public:
    // Mouse tracking makes moves arrive without a pressed button, which is why SeekMove checks
    // seekDrag_.
    SeekBar(TVideo& video, QWidget* parent) : QWidget(parent), video_(video) {
        setObjectName("SeekBar");
        setFixedHeight(9);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Below 3 pixels there is no inner width; MsPerPixel would give 0 anyway.
        if (width() < 3) {
            return;
        }
        // Example: duration 98000 ms on a 100-pixel bar gives 98000/98 = 1000 ms per pixel, so
        // position 50000 fills 50 pixels. After Stop the duration is 1, which gives 0 ms per pixel
        // and an empty bar.
        const int32_t played = PlayedWidth(video_.position_, MsPerPixel(video_.duration_, width()));
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
        // Played part from x=1 to the played width, inside the 1-pixel frame.
        painter.fillRect(QRect(QPoint(1, 1), QPoint(played, height() - 2)), QColor(0, 0, 128));
        // The unplayed rest starts one pixel past the played part and ends inside the right edge
        // of the frame.
        painter.fillRect(QRect(QPoint(played + 1, 1), QPoint(width() - 2, height() - 2)),
                         QColor(128, 128, 128));
    }
    void mousePressEvent(QMouseEvent* event) override { video_.SeekPress(event->position().toPoint().x()); }
    void mouseMoveEvent(QMouseEvent* event) override {
        video_.SeekMove(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { video_.SeekRelease(); }

private:
    TVideo& video_;
};

// The panel window is created with this object as owner, so PanelProcedure can find it from the
// window handle.
TVideo::TVideo(TShared& shared)
    : QWidget(nullptr), shared_(shared),
      panel_(std::make_unique<TVideoPanelWindow>(kPanelClass, &TVideo::PanelProcedure, this)),
      menu_(std::make_unique<TVideoMenu2>()) {
    setObjectName("Video");
    setWindowTitle("Video");
    setWindowFlag(Qt::FramelessWindowHint);
    setAcceptDrops(true);
    resize(480, 420);
    shared_.SetWaitInfo(u"Video");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Actions come first: CreateControls binds its buttons by looking the actions up by name, and
    // it would find nothing before they exist.
    CreateActions();
    layout->addWidget(CreateCaption());
    auto* video = new QWidget(this);
    video->setObjectName("Pn_VideoHost");
    videoLayout_ = new QVBoxLayout(video);
    videoLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video, 1);
    // Starts with a panel widget that has no surface; ShowSurface replaces it when the core
    // supplies one.
    SetPanelWidget(TVideoPanelWindow::MakePanelWidget(nullptr, video));
    seekBar_ = new SeekBar(*this, this);
    layout->addWidget(seekBar_);
    layout->addWidget(CreateControls());
    // Fires after the pointer has rested during a drag; negative targets are clamped to 0 before
    // the unsigned cast.
    seekTimer_ = DelayTimer::Create([this] {
        if (playControl_ != nullptr) {
            playControl_->SeekTo(static_cast<uint32_t>(std::max(0, target_)));
        }
    });
    // The masks take in what the player's extension table types as video or audio; the programs' own
    // dialog matches them without regard to case.
    chooseFile_ = [this](const std::string& folder) {
        // The default chooser, which SetFileChooser can replace; the filter string is built from
        // the player's extension table in the program folder.
        const std::string filter = VideoOpenFilter(PlayerExtensionTable(shared_.Folders().Program));
        return plat::shell::OpenFileDialog(this, QString(), QString::fromStdString(filter), "avi",
                                           QString::fromStdString(folder), 1)
            .toStdU16String();
    };
}

TVideo::~TVideo() {
    // Pairs with the LoadFormPlacement call in AttachPlayer.
    SaveFormPlacement(*this, shared_.Folders());
}

void TVideo::SetClosing() {
    // From now on PanelProcedure passes messages straight to the default procedure, closeEvent
    // accepts the close, and resize, move and drop handling is skipped.
    closing_ = true;
    menu_->DetachPlayer();
}

QAction* TVideo::AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                           std::function<void()> handler) {
    // Window shortcuts work only while this window is the active one, so they do not take keys
    // from the other forms.
    QAction* action = NewFormAction(this, name, caption, shortcut, Qt::WindowShortcut, std::move(handler));
    addAction(action);
    return action;
}

void TVideo::CreateActions() {
    AddAction("Ac_Play", "Play", QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { Play(); });
    AddAction("Ac_Pause", "Pause", QKeySequence(Qt::CTRL | Qt::Key_Space), [this] { Pause(); });
    // Each transport handler first hides the Sub Mover and then does nothing if no play control is
    // set.
    AddAction("Ac_Step", "Step", {}, [this] {
        HideSubMover();
        if (playControl_ != nullptr) {
            playControl_->Step(1);
        }
    });
    AddAction("Ac_FastBackward", "Fast Backward", {}, [this] {
        HideSubMover();
        if (playControl_ != nullptr) {
            playControl_->ScanSpeed(-1);
        }
    });
    AddAction("Ac_FastForward", "Fast Forward", {}, [this] {
        HideSubMover();
        if (playControl_ != nullptr) {
            playControl_->ScanSpeed(1);
        }
    });
    AddAction("Ac_Stop", "Stop", {}, [this] { Stop(); });
    AddAction("Ac_NextChapter", "Next Chapter", {}, [this] {
        HideSubMover();
        if (playControl_ != nullptr) {
            playControl_->NextChapter();
        }
    });
    AddAction("Ac_PrevChapter", "Previous Chapter", {}, [this] {
        HideSubMover();
        if (playControl_ != nullptr) {
            playControl_->PrevChapter();
        }
    });
    for (const auto& [name, caption] : {std::pair{"Ac_Menu_Title", "Title Menu"},
                                        {"Ac_Menu_Root", "Root Menu"},
                                        {"Ac_Menu_Audio", "Audio Menu"},
                                        {"Ac_Menu_SubPic", "Subpicture Menu"},
                                        {"Ac_Menu_Angle", "Angle Menu"},
                                        {"Ac_Menu_Chapter", "Chapter Menu"}}) {
        // The handler needs the action's own pointer to read its tag, and the pointer exists only
        // after creation, so the real handler is connected afterwards.
        QAction* action = AddAction(name, caption, {}, [] {});
        connect(action, &QAction::triggered, this, [this, action] { ShowMenu(action); });
    }
    AddAction("Ac_MenuAddBookmark", "Add Bookmark", {}, [this] { AddBookmark(); });
    AddAction("Ac_HideSub", "Hide Subpictures", {}, [this] { ToggleSubpictures(); })->setCheckable(true);
    // Present for the video menu and their enabled state; executing them does nothing.
    for (const char* name : {"Ac_MLang", "Ac_MSub", "Ac_MAng", "Ac_PauseAutoStop"}) {
        // The caption is the name with its "Ac_" prefix cut off, e.g. "MLang".
        AddAction(name, name + 3, {}, [] {});
    }
    // Toggles the Sub Mover window that is used to position subtitles.
    AddAction("Ac_PosSub", "Pos Subs", {}, [this] { TogglePosSub(); })->setToolTip("Position subtitles");
}

QAction* TVideo::Action(const char* name) const {
    // Looks up by object name among the child objects; returns null when no child has that name,
    // and callers such as UpdateAllowedActions dereference the result directly.
    return findChild<QAction*>(name);
}

QLabel* TVideo::AddLink(QWidget* parent, const char* name, const QString& text) {
    auto* link = new QLabel(text, parent);
    link->setObjectName(name);
    link->setCursor(Qt::PointingHandCursor);
    // Hover colouring and clicks for the link are handled in eventFilter.
    link->installEventFilter(this);
    PaintLink(link, kLinkColour, false);
    return link;
}

QWidget* TVideo::CreateCaption() {
    auto* caption = new QWidget(this);
    caption->setObjectName("Pn_Caption");
    // The caption panel and its label are filtered so that a left press on them drags the window.
    caption->installEventFilter(this);
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(4, 1, 2, 1);
    auto* label = new QLabel("F2 - Video", caption);
    label->setObjectName("Lb_Caption");
    label->installEventFilter(this);
    row->addWidget(label);
    row->addStretch(1);
    dvd_ = AddLink(caption, "Lb_DVD", "DVD");
    media_ = AddLink(caption, "Lb_Media", "Media");
    trans_ = AddLink(caption, "Lb_Trans", "Transcriber");
    // Only the three source links get the background that Highlight switches; the close link keeps
    // the default one.
    for (QLabel* link : {dvd_, media_, trans_}) {
        PaintLinkBackground(link, kLinkBackground);
        row->addWidget(link);
    }
    row->addWidget(AddLink(caption, "Lb_Close", " x "));
    return caption;
}

QWidget* TVideo::CreateControls() {
    auto* controls = new QWidget(this);
    controls->setObjectName("Pn_Control");
    controls->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout();
    rows->setContentsMargins(2, 2, 2, 2);
    auto* transport = new QHBoxLayout();
    auto* editing = new QHBoxLayout();
    rows->addLayout(transport);
    rows->addLayout(editing);
    QHBoxLayout* row = transport;
    // Glyphs with hints, not captions: the window narrows to a small picture's width.
    const auto addButton = [&](const char* name, QAction* action) {
        auto* button = new TGlyphButton(
            name, video_glyphs::For(name, *style(), palette().buttonText().color()), controls);
        if (action != nullptr) {
            button->Bind(action);
        }
        row->addWidget(button);
        return button;
    };
    for (const char* name : {"Ac_Play", "Ac_Pause", "Ac_Step", "Ac_Stop", "Ac_FastBackward", "Ac_FastForward",
                             "Ac_PrevChapter", "Ac_NextChapter", "Ac_MenuAddBookmark", "Ac_HideSub"}) {
        // "Ac_Play" gives the button name "Bt_Play", which also selects its glyph; the temporary
        // string lives until addButton returns.
        addButton((std::string("Bt_") + (name + 3)).c_str(), Action(name));
    }
    transport->addStretch(1);
    row = editing;
    // The only button with a caption; it is wired directly rather than through an action.
    auto* newEvent = addButton("Bt_New", nullptr);
    newEvent->setText("New");
    newEvent->setToolTip("Add a new event");
    connect(newEvent, &QToolButton::clicked, this, [this] { NewEvent(); });
    int at = 0;
    for (const char* name : {"Bt_SetStart", "Bt_SetEnd", "Bt_PrevEvent", "Bt_GoToTimeCode", "Bt_NextEvent"}) {
        // Slots 0 to 4 stay unbound here; BindEventActions later binds them, in the same order, to
        // the other forms' actions.
        eventButtons_[static_cast<std::size_t>(at++)] = addButton(name, nullptr);
    }
    // Slot 5 is bound now, so BindEventActions leaves it alone while Translate still clears its
    // text.
    eventButtons_[5] = addButton("Bt_PosSubs", Action("Ac_PosSub"));
    auto* labels = new QHBoxLayout();
    title_ = new QLabel("", controls);
    title_->setObjectName("Lb_Title");
    chapter_ = new QLabel("00", controls);
    chapter_->setObjectName("Lb_Chapter");
    time_ = new QLabel("0 : 00 . 00", controls);
    time_->setObjectName("Lb_Time");
    for (QLabel* label : {title_, chapter_, time_}) {
        labels->addWidget(label);
    }
    row->addStretch(1);
    row->addLayout(labels);
    // The slider is drawn inverted and its value is turned upside down again in VolumeChanged:
    // value 0 means full volume, shown as "100".
    volume_ = new QSlider(Qt::Vertical, controls);
    volume_->setObjectName("Tr_Volume");
    volume_->setRange(0, 100);
    volume_->setTickInterval(10);
    volume_->setTickPosition(QSlider::TicksBothSides);
    volume_->setInvertedAppearance(true);
    volume_->setFixedHeight(48);
    connect(volume_, &QSlider::valueChanged, this, [this](int position) { VolumeChanged(position); });
    volumeLabel_ = new QLabel("100", controls);
    volumeLabel_->setObjectName("Lb_Vol");
    auto* outer = new QHBoxLayout(controls);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(rows, 1);
    outer->addWidget(volume_);
    outer->addWidget(volumeLabel_);
    return controls;
}

void TVideo::BindEventActions(QAction* setStart, QAction* setEnd, QAction* previous, QAction* goTo,
                              QAction* next) {
    const std::array<QAction*, 5> actions{setStart, setEnd, previous, goTo, next};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Assumes CreateControls has filled slots 0 to 4.
        eventButtons_[i]->Bind(actions[i]);
    }
    Translate();
}

void TVideo::Translate() {
    for (TGlyphButton* button : eventButtons_) {
        if (button != nullptr) {
            // Clearing the text leaves only the glyph and the tooltip.
            button->setText(QString());
        }
    }
}

// ---- the player

bool TVideo::IsLocal() const {
    // Remote mode counts as not local even with a play control set.
    return shared_.IsLocalMode() && playControl_ != nullptr;
}

void TVideo::AttachLocalPlayer(const MainFormActions& main) {
    AttachPlayer(true, main);
}

void TVideo::AttachRemotePlayer(const MainFormActions& main) {
    AttachPlayer(false, main);
}

void TVideo::AttachPlayer(bool local, const MainFormActions& main) {
    LoadFormPlacement(*this, shared_.Folders());
    // The panel becomes the core's video window only when the player has a video controller;
    // otherwise, and in remote mode, the source links are disabled.
    if (local && playControl_ != nullptr && playControl_->Controllers().Video) {
        playControl_->Controllers().Video->SetVideoWindow(panel_->Handle());
        // Choosing the DVD source also stops playback and clears any media file.
        ChooseDvd();
    } else {
        for (QLabel* link : {dvd_, media_, trans_}) {
            link->setEnabled(false);
        }
    }
    const std::pair<const char*, int> tags[] = {
        {"Ac_Menu_Title", kMenuTitle}, {"Ac_Menu_Root", kMenuRoot},   {"Ac_Menu_SubPic", kMenuSubPic},
        {"Ac_Menu_Audio", kMenuAudio}, {"Ac_Menu_Angle", kMenuAngle}, {"Ac_Menu_Chapter", kMenuChapter}};
    for (const auto& [name, tag] : tags) {
        // These tags are what ShowMenu later sends to the player.
        Action(name)->setData(tag);
    }
    TVideoMenu2::Table table;
    const std::pair<TVideoMenu2::Command, const char*> entries[] = {
        {TVideoMenu2::kPlay, "Ac_Play"},
        {TVideoMenu2::kPause, "Ac_Pause"},
        {TVideoMenu2::kStop, "Ac_Stop"},
        {TVideoMenu2::kFastBack, "Ac_FastBackward"},
        {TVideoMenu2::kFastForward, "Ac_FastForward"},
        {TVideoMenu2::kPrevChapter, "Ac_PrevChapter"},
        {TVideoMenu2::kNextChapter, "Ac_NextChapter"},
        {TVideoMenu2::kAddBookmark, "Ac_MenuAddBookmark"},
        {TVideoMenu2::kMenuTitle, "Ac_Menu_Title"},
        {TVideoMenu2::kMenuRoot, "Ac_Menu_Root"},
        {TVideoMenu2::kMenuSubPic, "Ac_Menu_SubPic"},
        {TVideoMenu2::kMenuAudio, "Ac_Menu_Audio"},
        {TVideoMenu2::kMenuAngle, "Ac_Menu_Angle"},
        {TVideoMenu2::kMenuChapter, "Ac_Menu_Chapter"},
        {TVideoMenu2::kHideSub, "Ac_HideSub"},
    };
    for (const auto& [command, name] : entries) {
        table.Actions[command] = Action(name);
    }
    // The main form's actions complete the menu table after this window's own actions.
    table.Actions[TVideoMenu2::kEnterConfig] = main.Config;
    table.Actions[TVideoMenu2::kAbout] = main.About;
    table.Actions[TVideoMenu2::kQuit] = main.Close;
    menu_->SetActions(table);
    if (playControl_ != nullptr) {
        TPlayerControllers& controllers = playControl_->Controllers();
        // A controller that is not of the cast type arrives as null.
        menu_->AttachPlayer({dynamic_cast<TBookmarkControl*>(controllers.Bookmarks.get()),
                             controllers.Audio.get(), controllers.Subs.get(), controllers.Angles.get(),
                             controllers.Filters.get(),
                             dynamic_cast<TProfileSubtitles*>(controllers.ProfileSubtitles.get()), 0},
                            false);
    }
}

void TVideo::AttachVideoMenu() {
    menu_->AddOwnerForm(nullptr);
    menu_->AddOwnerForm(this);
    menu_->RestartTimer();
}

QWidget* TVideo::VideoHost() const {
    return videoLayout_->parentWidget();
}

win::HWND TVideo::PanelHandle() const {
    return panel_->Handle();
}

win::LRESULT TVideo::PanelProcedure(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Static window procedure; it recovers the owning TVideo from the handle and falls back to
    // default handling when there is none, or while the window is closing.
    auto* video = TVideoPanelWindow::Owner<TVideo>(hwnd);
    if (video == nullptr || video->closing_) {
        return win::DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case kMsgCoreVideoSurface: {
        // lParam points at a shared_ptr owned by the sender; ShowSurface takes its parameter by
        // value and so keeps its own reference. A null lParam yields an empty surface.
        const auto* surface = reinterpret_cast<const std::shared_ptr<plat::video::VideoSurface>*>(lParam);
        video->ShowSurface(surface != nullptr ? *surface : nullptr);
        return 0;
    }
    default:
        return win::DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void TVideo::ShowSurface(std::shared_ptr<plat::video::VideoSurface> surface) {
    // Every surface message builds a new panel widget in the same host.
    SetPanelWidget(TVideoPanelWindow::MakePanelWidget(std::move(surface), videoLayout_->parentWidget()));
}

void TVideo::SetPanelWidget(QWidget* widget) {
    widget->setObjectName("Pn_Video");
    if (panelWidget_ != nullptr) {
        // replaceWidget returns the old widget's layout item, which is deleted here; the old
        // widget itself is deleted below.
        delete videoLayout_->replaceWidget(panelWidget_, widget);
    } else {
        videoLayout_->addWidget(widget);
    }
    // The native panel follows the new widget before the old one is destroyed.
    panel_->Follow(widget);
    delete panelWidget_;
    panelWidget_ = widget;
    widget->show();
    widget->lower(); // the Sub Mover window lies over it
}

// ---- transport

void TVideo::HideSubMover() {
    // Every transport, seek and action handler hides the Sub Mover first.
    shared_.Video().HideSubMover(true);
}

void TVideo::RefreshVideo() {
    if (IsLocal() && playControl_->Controllers().Video) {
        playControl_->Controllers().Video->Refresh(false);
    }
}

void TVideo::LoadGraph() {
    if (TConfigControl* config = shared_.Config()) {
        // Builds the player graph for the current source mode and media file; nothing happens when
        // there is no configuration control.
        config->LoadGraphForFile("pellit", playControl_, shared_.GetSourceMode(), mediaFile_.c_str());
    }
}

void TVideo::Play() {
    if (playControl_ == nullptr) {
        return;
    }
    HideSubMover();
    const uint32_t state = playControl_->GetPlayState();
    // Only in play states 0 and 4 is the graph loaded again before playing.
    if (state == 0 || state == 4) {
        LoadGraph();
        if (shared_.GetSourceMode() == TShared::kSourceDvd) {
            // The DVD path is the configured drive text, converted from the ANSI code page, with
            // "VIDEO_TS" appended; a drive of "D:\" gives "D:\VIDEO_TS".
            const std::u16string drive = plat::text::AnsiToWide(VokradConfig().Drive) + u"VIDEO_TS";
            playControl_->SetGraphVariable(TPlayControl::kFileNameVariable, drive.c_str());
        }
    }
    IVideoControl* video = playControl_->Controllers().Video.get();
    if (IsLocal() && video != nullptr) {
        video->SetColorKey(VokradConfig().ColorKey, false);
    }
    // A nonzero result is treated as failure: the video is hidden and the volume is left
    // unchanged.
    if (playControl_->Play() != 0) {
        if (video != nullptr) {
            video->Hide();
        }
        return;
    }
    if (playControl_->Controllers().Audio) {
        // The slider's setting is reapplied after every successful start.
        playControl_->Controllers().Audio->SetVolume(100 - volume_->value(), true);
    }
    if (IsLocal() && video != nullptr) {
        video->Refresh(false);
        video->Show();
    }
}

void TVideo::Pause() {
    if (playControl_ == nullptr) {
        return;
    }
    HideSubMover();
    if (shared_.GetSourceMode() == TShared::kSourceTranscriber) {
        const uint32_t state = playControl_->GetPlayState();
        // With the transcriber source, states 1 and 2 bring the main form forward and state 3
        // shows this window; the pause itself happens in every state.
        if (state == 1 || state == 2) {
            for (QWidget* form : QApplication::topLevelWidgets()) {
                if (form->objectName() == "PellitMain") {
                    form->raise();
                    form->activateWindow();
                }
            }
        } else if (state == 3) {
            ShowForm();
        }
    }
    playControl_->Pause();
    // Selects the event at the paused time in the editor.
    shared_.SelectEventAtTime(playControl_->GetTimeCode());
}

void TVideo::Stop() {
    if (playControl_ == nullptr) {
        return;
    }
    HideSubMover();
    playControl_->Stop();
    if (playControl_->Controllers().Video) {
        playControl_->Controllers().Video->Hide();
    }
    // Resets the display to " 0:00:00" with title and chapter 0.
    ShowPosition(0, 0, 0);
    target_ = 0;
    position_ = 0;
    // A duration of 1 makes MsPerPixel 0 on any width up to 3 pixels longer than 1, which empties
    // the bar and makes SeekPress and SeekMove skip seeking until SetDuration arrives.
    duration_ = 1;
    seekDrag_ = false;
    seekBar_->repaint();
}

void TVideo::ShowMenu(QAction* action) {
    if (playControl_ == nullptr) {
        return;
    }
    plat::shell::PushWaitCursor();
    // Sends the tag that AttachPlayer stored in the action, reduced to its low byte.
    playControl_->ShowMenu(static_cast<uint8_t>(action->data().toInt() & 0xFF));
    plat::shell::PopWaitCursor();
}

void TVideo::AddBookmark() {
    if (playControl_ == nullptr) {
        return;
    }
    int32_t title = 0;
    int32_t chapter = 0;
    int32_t time = 0;
    int32_t duration = 0;
    playControl_->GetPosition(&title, &chapter, &time, &duration);
    auto* bookmarks = dynamic_cast<TBookmarkControl*>(playControl_->Controllers().Bookmarks.get());
    if (bookmarks != nullptr) {
        // Example: DVD title 3, chapter 12 at 65000 ms gives "Title : 3 Chapter :12  Time :
        // 0:01:05"; other sources give "Time :  0:01:05".
        const QString name =
            BookmarkName(shared_.GetSourceMode() == TShared::kSourceDvd, title, chapter, time);
        bookmarks->AddBookmark(name.toStdU16String().c_str());
    }
}

void TVideo::ToggleSubpictures() {
    QAction* hide = Action("Ac_HideSub");
    // The action's check was inverted by the trigger; the subpictures show while it is checked.
    if (playControl_ != nullptr && playControl_->Controllers().Subs) {
        playControl_->Controllers().Subs->ShowSubtitles(hide->isChecked());
    }
}

void TVideo::TogglePosSub() {
    // One action shows or hides the Sub Mover, depending on whether it is visible.
    if (shared_.Video().IsSubMoverVisible()) {
        HideSubMover();
    } else {
        shared_.Video().ShowSubMover();
    }
}

void TVideo::VolumeChanged(int position) {
    if (playControl_ == nullptr) {
        return;
    }
    if (playControl_->Controllers().Audio) {
        // Example: slider value 30 sets volume 70 and the label "70".
        playControl_->Controllers().Audio->SetVolume(100 - position, true);
    }
    volumeLabel_->setText(QString::number(100 - position));
}

void TVideo::NewEvent() {
    if (playControl_ != nullptr) {
        // The new event starts at the current time code and ends at kNewEventEnd.
        shared_.NewEventAt(playControl_->GetTimeCode(), kNewEventEnd);
    }
}

// ---- player events

void TVideo::OnTimeEvent(int32_t time) {
    // Only a change of whole second gets through: 12300 and then 12900 both give second 12, so the
    // second call does nothing. lastSecond_ starts at -1, so the first event always passes.
    if (time / 1000 == lastSecond_) {
        return;
    }
    lastSecond_ = time / 1000;
    // position_ only advances with the second, so the seek bar moves in one-second steps.
    position_ = time;
    seekBar_->repaint();
    ShowPosition(-1, -1, time);
}

void TVideo::SetDuration(int32_t duration) {
    duration_ = duration;
    seekBar_->repaint();
}

void TVideo::ShowPosition(int32_t title, int32_t chapter, int32_t time) {
    // A negative argument leaves its label unchanged; OnTimeEvent passes -1 for title and chapter.
    if (time >= 0) {
        time_->setText(TimeText(time));
        QPalette palette = time_->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        time_->setPalette(palette);
    }
    if (title >= 0) {
        title_->setText(QString::number(title));
    }
    if (chapter >= 0) {
        chapter_->setText(QString::number(chapter));
    }
}

void TVideo::UpdateAllowedActions() {
    if (playControl_ == nullptr || !playControl_->Controllers().UserOperations) {
        return;
    }
    // Each listed action is enabled exactly when the player's user operations allow its bit;
    // actions not in the list keep their state.
    const IUserOperations& uops = *playControl_->Controllers().UserOperations;
    const std::pair<const char*, uint32_t> rules[] = {
        {"Ac_PrevChapter", TUOPS::kPlayPrevOrReplayChapter},
        {"Ac_NextChapter", TUOPS::kPlayNextChapter},
        {"Ac_FastForward", TUOPS::kPlayForwards},
        {"Ac_FastBackward", TUOPS::kPlayBackwards},
        {"Ac_Menu_Title", TUOPS::kShowMenuTitle},
        {"Ac_Menu_Root", TUOPS::kShowMenuRoot},
        {"Ac_Menu_SubPic", TUOPS::kShowMenuSubpicture},
        {"Ac_Menu_Audio", TUOPS::kShowMenuAudio},
        {"Ac_Menu_Angle", TUOPS::kShowMenuAngle},
        {"Ac_Menu_Chapter", TUOPS::kShowMenuChapter},
        {"Ac_MLang", TUOPS::kSelectAudioStream},
        {"Ac_MSub", TUOPS::kSelectSubpictureStream},
        {"Ac_MAng", TUOPS::kSelectAngle},
        {"Ac_Pause", TUOPS::kPauseOn},
    };
    for (const auto& [name, bit] : rules) {
        Action(name)->setEnabled(uops.Allows(bit));
    }
}

// ---- seek bar

int32_t TVideo::MsPerPixel(int32_t duration, int width) {
    // Integer division over the width inside the frame: duration 5000 on 100 pixels gives 5000/98
    // = 51.
    return width < 3 ? 0 : duration / (width - 2);
}

int32_t TVideo::PlayedWidth(int32_t position, int32_t msPerPixel) {
    // Guards against division by zero; with 51 ms per pixel, position 2550 fills 50 pixels.
    return msPerPixel != 0 ? position / msPerPixel : 0;
}

int32_t TVideo::SeekTarget(int32_t msPerPixel, int x) {
    // x=1 is the first inner pixel and maps to 0 ms; 1000 ms per pixel at x=11 gives 10000. The
    // 64-bit product keeps large values within int32 range.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{msPerPixel} * (x - 1), INT32_MIN, INT32_MAX));
}

void TVideo::SeekPress(int x) {
    HideSubMover();
    const int32_t msPerPixel = MsPerPixel(duration_, seekBar_->width());
    // The first seek happens on the press itself; a drag is started even when no seek was
    // possible.
    if (msPerPixel != 0 && playControl_ != nullptr) {
        target_ = SeekTarget(msPerPixel, x);
        playControl_->SeekTo(static_cast<uint32_t>(std::max(0, target_)));
    }
    seekDrag_ = true;
}

// A drag seeks once the pointer has rested for a while.
void TVideo::SeekMove(int x, int y) {
    // Every move cancels the pending seek, so it fires only after kSeekRestMs without movement.
    seekTimer_->Stop();
    if (!seekDrag_) {
        return;
    }
    const int32_t msPerPixel = MsPerPixel(duration_, seekBar_->width());
    if (msPerPixel == 0) {
        return;
    }
    target_ = SeekTarget(msPerPixel, x);
    // Outside the bar the target is still updated but no seek is scheduled; the next move back
    // inside restarts the timer.
    if (seekBar_->rect().contains(x, y)) {
        seekTimer_->Start(kSeekRestMs);
    }
}

void TVideo::SeekRelease() {
    seekDrag_ = false;
}

// ---- texts

QString TVideo::TimeText(int32_t time) {
    // Hours, minutes and seconds, truncated: 3725000 ms gives " 1:02:05".
    return QString::asprintf("%2d:%02d:%02d", time / 3600000, time % 3600000 / 60000, time % 60000 / 1000);
}

QString TVideo::BookmarkName(bool dvd, int32_t title, int32_t chapter, int32_t time) {
    const QString clock = TimeText(time);
    return dvd ? QString::asprintf("Title :%2d Chapter :%2d  Time : ", title, chapter) + clock
               : QStringLiteral("Time : ") + clock;
}

// ---- sources

void TVideo::Highlight(QLabel* link) {
    // Restores the previously highlighted link before marking the new one, so at most one source
    // link is highlighted.
    if (highlighted_ != nullptr) {
        PaintLinkBackground(highlighted_, kLinkBackground);
    }
    highlighted_ = link;
    PaintLinkBackground(link, kLinkHighlight);
}

void TVideo::ChooseDvd() {
    if (playControl_ == nullptr) {
        return;
    }
    Highlight(dvd_);
    shared_.SetSourceMode(TShared::kSourceDvd);
    Stop();
    // The DVD source plays from the drive, so no media file is kept.
    mediaFile_.clear();
}

void TVideo::ChooseMedia(int32_t mode) {
    if (playControl_ == nullptr) {
        return;
    }
    // The link is highlighted and playback stopped before the dialog opens; a cancelled dialog
    // leaves the previous media file and nothing playing.
    Highlight(mode == TShared::kSourceTranscriber ? trans_ : media_);
    shared_.SetSourceMode(mode);
    Stop();
    const std::u16string chosen = chooseFile_ ? chooseFile_(VokradConfig().MediaFilesPath) : std::u16string();
    if (!chosen.empty()) {
        mediaFile_ = chosen;
        Play();
    }
}

// A file dropped while the DVD source is chosen plays as a media file: it is what the user asked for.
void TVideo::DropFile(const std::u16string& path) {
    if (playControl_ == nullptr || closing_ || path.empty()) {
        return;
    }
    if (shared_.GetSourceMode() == TShared::kSourceDvd) {
        Highlight(media_);
        shared_.SetSourceMode(TShared::kSourceMedia);
    }
    Stop();
    // Only the first 260 UTF-16 units of the path are kept.
    mediaFile_ = path.substr(0, 260);
    // The graph is loaded for the new file before Play, which may load it again depending on the
    // play state.
    LoadGraph();
    Play();
}

// ---- window

void TVideo::ShowForm() {
    showNormal();
    raise();
    activateWindow();
}

// The close box only minimises the window while the editor runs; once the editor closes, the window
// closes with it (a window that refused would keep the program from quitting).
void TVideo::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    showMinimized();
}

void TVideo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (playControl_ != nullptr && !closing_) {
        // The video refresh happens only in local mode, but the Sub Mover is repositioned to
        // follow the window in both modes.
        RefreshVideo();
        shared_.Video().PlaceSubMover();
    }
}

void TVideo::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (playControl_ != nullptr && !closing_) {
        RefreshVideo();
        shared_.Video().PlaceSubMover();
    }
}

void TVideo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        // Losing activation hides the Sub Mover, passing false where the transport handlers pass
        // true.
        shared_.Video().HideSubMover(false);
    }
    QWidget::changeEvent(event);
}

void TVideo::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL list is accepted at this point; dropEvent then checks that the first URL is a local
    // file.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TVideo::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL counts, and only when it is a local file; other drops are not accepted.
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        DropFile(urls.front().toLocalFile().toStdU16String());
        event->acceptProposedAction();
    }
}

bool TVideo::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    // Lb_Caption is filtered only for dragging the window and is excluded from link handling.
    const bool isLink =
        link != nullptr && watched->objectName().startsWith("Lb_") && watched->objectName() != "Lb_Caption";
    switch (event->type()) {
    case QEvent::Enter:
        if (isLink) {
            PaintLink(link, kLinkHover, true);
        }
        break;
    case QEvent::Leave:
        if (isLink) {
            PaintLink(link, kLinkColour, false);
        }
        break;
    case QEvent::MouseButtonPress: {
        if (isLink) {
            // A link acts on its release; its press must not go on to the caption panel, which would
            // start moving the window (and the window would follow the pointer after a file dialog).
            return true;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && windowHandle() != nullptr) {
            windowHandle()->startSystemMove(); // the caption panel drags the window
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Disabled links, as in remote mode, fall through to the base handler on release, although
        // their press was already consumed above.
        if (isLink && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && link->isEnabled()) {
            const QString name = watched->objectName();
            if (name == "Lb_Close") {
                close();
            } else if (name == "Lb_DVD") {
                ChooseDvd();
            } else if (name == "Lb_Media") {
                ChooseMedia(TShared::kSourceMedia);
            } else if (name == "Lb_Trans") {
                ChooseMedia(TShared::kSourceTranscriber);
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
