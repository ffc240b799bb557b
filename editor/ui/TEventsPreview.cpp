#include "editor/ui/TEventsPreview.h"

#include "core/include/SubtitleRecords.h"
#include "editor/TPellitConf.h"
#include "editor/TPreviewLayout.h"
#include "editor/TShared.h"
#include "editor/ui/FormAction.h"
#include "editor/ui/TGridRowSizer.h"
#include "editor/ui/TMoverPicture.h"
#include "editor/ui/TPreviewCellDelegate.h"
#include "platform/gdi/ImageDc.h"
#include "player/model/profiles/ProfileSubtitleOrders.h"
#include "subtitles/display/TPageRenderer.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace pl = preview_layout;

namespace {

// Width of the button strip; paintEvent draws the divider one pixel to its right.
constexpr int kLeftPanelWidth = 40;
constexpr int kMinWidth = 480;
constexpr int32_t kOpenEnd = 32400000; // 9 hours: the end of a new event taken from a frame
// Added to a captured frame's time when it becomes an event's stop, so a frame at 5000 ms gives a
// stop of 5010 ms in SetStop.
constexpr int32_t kStopAfterFrameMs = 10;
// Silver fills the fixed column and header row, the band colour fills side bands beside narrow
// pictures, the row line separates frame and display rows, and the current-frame colour outlines
// the current cell.
const QColor kSilver(192, 192, 192);
const QColor kBandColour(242, 244, 241);
const QColor kRowLine(128, 128, 128);
const QColor kCurrentFrame(0, 128, 0);

// Writes value's bytes at any offset through memcpy, so no alignment is needed; the caller must
// keep offset plus sizeof(T) inside the block, as ItemBlock checks before patching a record.
template <class T> void PutAt(std::vector<std::byte>& block, std::size_t offset, T value) {
    std::memcpy(block.data() + offset, &value, sizeof value);
}

// Reads a T back from any byte offset through memcpy; the same bounds rule as PutAt applies.
template <class T> T GetAt(const std::vector<std::byte>& block, std::size_t offset) {
    T value{};
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

// The model event a copy in a page stands for, and the select it came through.
std::pair<const TSubEvents*, const TSelect*> ModelEventOf(const TSubEvents& event) {
    // A merged event is a copy made for a page, so its source event and select are reported; any
    // other event is its own model and came through no select.
    if (const auto* merged = dynamic_cast<const TMergedEvent*>(&event)) {
        return {&merged->GetSource(), &merged->GetSelect()};
    }
    return {&event, nullptr};
}

// Style names are fixed arrays of kStyleNameUnits UTF-16 units; the view ends at the first null,
// or covers the whole array when no null is found, so a name filling the array still compares
// correctly.
std::u16string_view StyleName(const TSubtitleStyleRecord& record) {
    const char16_t* end = std::char_traits<char16_t>::find(record.name, kStyleNameUnits, u'\0');
    return {record.name, end != nullptr ? std::size_t(end - record.name) : kStyleNameUnits};
}

} // namespace

TEventsPreview::TEventsPreview(TShared& shared, QWidget* parent) : QWidget(parent), shared_(shared) {
    setObjectName("EventsPreview");
    setWindowTitle("Events Preview");
    shared_.SetWaitInfo(u"Events Preview");
    strings_.Add("Titl_PreviewMode", u"F4 - Event Preview");
    strings_.Add("Titl_TranscriberMode", u"F4 - Script Transcriber");
    // Starting bitmap only; Relayout replaces it with one sized to the display row.
    render_ = QImage(320, 240, QImage::Format_ARGB32_Premultiplied);
    // display_ lays its pages out through this page renderer, which it receives as a unique_ptr.
    display_.SetLayouter(std::make_unique<TPageRenderer>());
    setMinimumWidth(kMinWidth);
    // Order matters: the actions must exist before CreateControls binds tool buttons to them and
    // CreateMenus adds them to popups, and BindMover needs the mover picture made in
    // CreateControls.
    CreateActions();
    CreateControls();
    CreateMenus();
    BindMover();
    // The on-video mover shows the slot of the current column, and its clicks come here too.
    shared_.Video().SetSlotSource([this] { return CurrentColumn(); });
    // The video window's mover uses the same handlers as the panel mover, so a click on either
    // opens or edits the same way; the destructor clears these lambdas because they capture this.
    shared_.Video().SetMoverCallback(
        [this](int32_t code, const TProfileCursor& cursor) { OnMoverEvent(code, cursor); });
    shared_.Video().SetMoverReleaseGate(
        [this](const TProfileCursor& cursor) { return MoverMayRelease(cursor); });
}

// Connects the panel mover to the preview display and its picture and routes clicks, release
// checks and drops here; it runs in the constructor and again on every showEvent.
void TEventsPreview::BindMover() {
    mover_.Attach(&display_, moverPicture_);
    mover_.SetCallback([this](int32_t code, const TProfileCursor& cursor) { OnMoverEvent(code, cursor); });
    mover_.SetReleaseGate([this](const TProfileCursor& cursor) { return MoverMayRelease(cursor); });
    // A drop stores the event's new position through the shared editor state.
    mover_.SetPositionSink(
        [this](TSubEvents* event, int32_t x, int32_t y) { shared_.SetEventPosition(event, x, y); });
}

// Builds the cursor for an event grabbed on a mover: the current cursor with the grabbed event and
// select, where a select makes the item a select with that select's script, and no select makes
// the item the timed script itself.
TProfileCursor TEventsPreview::MoverCursor(const TProfileCursor& grabbed) const {
    TProfileCursor cursor = cursor_;
    cursor.Event = grabbed.Event;
    cursor.Select = grabbed.Select;
    if (TSelect* select = grabbed.Select.Get()) {
        cursor.ItemKind = TProfileCursor::kSelect;
        cursor.Script = TItemRef<TScriptControl>::Of(select->Script);
    } else {
        cursor.ItemKind = TProfileCursor::kTimedScript;
    }
    return cursor;
}

// Asked before a mover drag is released; the answer is whatever the shared state returns when
// settling a pending edit ahead of this cursor.
bool TEventsPreview::MoverMayRelease(const TProfileCursor& grabbed) {
    const TProfileCursor cursor = MoverCursor(grabbed);
    return shared_.SettlePendingEditBefore(&cursor);
}

// A single click opens the grabbed item, a double click edits the selected events, and a double
// click on empty space hides the panel mover; any other code is ignored.
void TEventsPreview::OnMoverEvent(int32_t code, const TProfileCursor& grabbed) {
    const TProfileCursor cursor = MoverCursor(grabbed);
    switch (code) {
    case TSubMover::kClickOnSubtitle:
        shared_.OpenItem(&cursor);
        break;
    case TSubMover::kDoubleClickOnSubtitle:
        shared_.EditSelectedEvents(&cursor);
        break;
    case TSubMover::kDoubleClickOnNothing:
        HideMover();
        break;
    default:
        break;
    }
}

// Clears the video window's callbacks, which capture this, so the video window cannot call into a
// destroyed preview.
TEventsPreview::~TEventsPreview() {
    shared_.Video().SetSlotSource({});
    shared_.Video().SetMoverCallback({});
    shared_.Video().SetMoverReleaseGate({});
}

// The widget-with-children shortcut fires only while focus is in this preview or its children; the
// action is also stored by name for Action, a repeated name replacing the map entry.
QAction* TEventsPreview::AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                                   std::function<void()> handler) {
    QAction* action =
        NewFormAction(this, name, caption, shortcut, Qt::WidgetWithChildrenShortcut, std::move(handler));
    addAction(action);
    actions_[name] = action;
    return action;
}

// Turns off transcriber mode from both the T button and the menu action; the preview mode action
// stays enabled.
void TEventsPreview::DisableTranscriber() {
    transcriber_->setEnabled(false);
    Action("Ac_TranscribMode")->setEnabled(false);
}

// Gives null for an unknown name; the callers here use only names created in CreateActions.
QAction* TEventsPreview::Action(const char* name) const {
    const auto found = actions_.find(name);
    return found != actions_.end() ? found->second : nullptr;
}

void TEventsPreview::CreateActions() {
    // These two actions also drive the arrow buttons and popup entries; what time they store
    // depends on the mode, see SetStart and SetStop.
    AddAction("Ac_SetStart", "Set Event Start", QKeySequence("Alt+F"), [this] {
        SetStart();
    })->setToolTip("Set start timecode");
    AddAction("Ac_SetStop", "Set event ending", QKeySequence("Alt+E"), [this] {
        SetStop();
    })->setToolTip("Set Stop Timecode");
    // The mode actions only ask the owner through setTranscriberMode_, so they do nothing until
    // that callback is set; their checkmarks are set later by Fill.
    AddAction("Ac_PreviewMode", "Preview Mode", {}, [this] {
        if (setTranscriberMode_) {
            setTranscriberMode_(false);
        }
    })->setCheckable(true);
    AddAction("Ac_TranscribMode", "Transcriber Mode", {}, [this] {
        if (setTranscriberMode_) {
            setTranscriberMode_(true);
        }
    })->setCheckable(true);
    // Resuming playback is the video window's pause action; saving a picture does nothing.
    AddAction("Ac_ResumePlayback", "Resume Playback", QKeySequence("Ctrl+Space"), nullptr);
    AddAction("Ac_SaveToDisk", "&Save to Img to Disk", QKeySequence("Alt+S"), [] {});
    const struct {
        const char* Name;
        const char* Caption;
    } aspects[] = {{"Ac_ARAuto", "Aspect Ratio : Auto"},
                   {"Ac_AR4_3", "Aspect Ratio : 4/3"},
                   {"Ac_AR16_9", "Aspect Ratio : 16/9"}};
    // The three aspect actions form a radio group by hand: triggering one checks it and unchecks
    // the other two, then ApplyAspect recomputes aspect_ and the layout.
    for (const auto& aspect : aspects) {
        QAction* action = AddAction(aspect.Name, aspect.Caption, {}, nullptr);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action] {
            for (const char* name : {"Ac_ARAuto", "Ac_AR4_3", "Ac_AR16_9"}) {
                Action(name)->setChecked(Action(name) == action);
            }
            ApplyAspect();
        });
    }
    // Auto is the starting choice, so the ratio first comes from the script's play resolution.
    Action("Ac_ARAuto")->setChecked(true);
}

// Lays out the button strip, the grid and the product-name panel side by side; the mover panel is
// a hidden child that ShowMover places over the grid.
void TEventsPreview::CreateControls() {
    auto* layout = new QHBoxLayout(this);
    moverPanel_ = new QWidget(this);
    moverPanel_->setObjectName("Pn_Move");
    moverPicture_ = new TMoverPicture(moverPanel_);
    moverPicture_->setObjectName("ImageSubMove");
    moverPanel_->hide();

    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    left_ = new QWidget(this);
    left_->setObjectName("Pn_Left");
    left_->setFixedWidth(kLeftPanelWidth);
    auto* buttons = new QVBoxLayout(left_);
    buttons->setContentsMargins(2, 2, 2, 2);
    // Adds a tool button to the strip, bound to an action when one is given, and returns it for
    // further setup.
    const auto button = [this, buttons](const char* name, QAction* action) {
        auto* tool = new QToolButton(left_);
        tool->setObjectName(name);
        if (action != nullptr) {
            tool->setDefaultAction(action);
        }
        buttons->addWidget(tool);
        return tool;
    };
    button("Bt_SetStart", Action("Ac_SetStart"))->setArrowType(Qt::LeftArrow);
    button("Bt_SetEnd", Action("Ac_SetStop"))->setArrowType(Qt::RightArrow);
    aspectLabel_ = new QLabel("A/R", left_);
    aspectLabel_->setObjectName("Lb_AR");
    aspectLabel_->setToolTip("Set the Events Preview ratio.");
    aspectLabel_->setStyleSheet("color: rgb(0, 0, 255);");
    // The label works as a link: eventFilter opens the aspect menu on a press and recolours it on
    // hover.
    aspectLabel_->installEventFilter(this);
    buttons->addWidget(aspectLabel_);
    transcriber_ = button("Bt_Transcriber", nullptr);
    transcriber_->setText("T");
    transcriber_->setCheckable(true);
    // Asks the owner for the opposite of the current mode; the button's checked state is then set
    // by SetMode, not by the click alone.
    connect(transcriber_, &QToolButton::clicked, this, [this] {
        if (setTranscriberMode_) {
            setTranscriberMode_(mode_ != kTranscriberMode);
        }
    });
    QToolButton* positions = button("Bt_PosSubs", nullptr);
    positions->setText("P");
    // Toggles the panel mover; when the grid is hidden there is no cell to place it over, so it is
    // hidden instead.
    connect(positions, &QToolButton::clicked, this, [this] {
        if (moverShown_ || grid_->isHidden()) {
            HideMover();
        } else {
            ShowMover();
        }
    });
    // Shows how many milliseconds the current cell's display rendering took, set in DrawSlot.
    renderTime_ = new QLabel(left_);
    renderTime_->setObjectName("Lb_RenderTime");
    renderTime_->hide();
    buttons->addWidget(renderTime_);
    buttons->addStretch(1);
    layout->addWidget(left_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("Dg_SubPreview");
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Columns scroll one whole column at a time; there is no vertical bar because Relayout fits
    // all rows into the grid's height.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Every cell is painted by DrawCell through this delegate, which also says whether the cell is
    // the current one.
    grid_->setItemDelegate(
        new TPreviewCellDelegate([this](QPainter& painter, const QRect& cell, int row, int column,
                                        bool current) { DrawCell(painter, cell, row, column, current); },
                                 grid_));
    // On the viewport the filter sees presses, releases, wheel and context menu; on the grid it
    // sees the Delete key.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    // The rows are resized by their lines in the fixed column; the release comes here afterwards.
    new TGridRowSizer(*grid_);
    // A single click acts only if eventFilter saw a press on the viewport first; a double click
    // sets doubleClicked_, which Click uses to decide whether the mover is shown.
    connect(grid_, &QTableWidget::cellClicked, this, [this] { Click(false); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        doubleClicked_ = true;
        Click(true);
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { grid_->viewport()->update(); });
    // Starts with the fixed column and header row plus one of each, and ShowGrid(false) below
    // shows the product panel until there is something to preview.
    SetRowCount(2);
    SetColumnCount(2);
    grid_->setColumnWidth(0, pl::kFixedColumnWidth);
    layout->addWidget(grid_, 1);

    // Shown in place of the grid whenever there is nothing to preview.
    auto* names = new QWidget(this);
    names_ = names;
    auto* namesLayout = new QVBoxLayout(names);
    productLabels_[0] = new QLabel("Pellit3", names);
    productLabels_[0]->setObjectName("Lb_Product");
    productLabels_[0]->setStyleSheet("font: bold 18pt;");
    productLabels_[1] = new QLabel("The Subtitles Editor ", names);
    productLabels_[1]->setObjectName("Lb_Subtitle");
    namesLayout->addWidget(productLabels_[0]);
    namesLayout->addWidget(productLabels_[1]);
    namesLayout->addStretch(1);
    layout->addWidget(names, 1);
    ShowGrid(false);
}

// The grid's context menu holds background colours plus the start, stop and mode actions; a
// separate menu holds the aspect actions for the A/R label.
void TEventsPreview::CreateMenus() {
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    QMenu* colours = popup_->addMenu("Set Background Color");
    colours->setObjectName("Me_BackCol");
    // The group makes the colour choices exclusive; the first choice starts checked.
    auto* group = new QActionGroup(colours);
    const struct {
        const char* Caption;
        QRgb Colour;
    } choices[] = {{"White", 16777215}, {"Black", 0}, {"Gray", 13684944}};
    for (const auto& choice : choices) {
        QAction* item = colours->addAction(choice.Caption);
        item->setCheckable(true);
        // The item's data keeps the tag exactly as given; the colour actually applied is the
        // converted one below.
        item->setData(static_cast<uint>(choice.Colour));
        group->addAction(item);
        // The tags are Windows colour values: red in the low byte.
        const QRgb colour =
            qRgb(choice.Colour & 0xFF, (choice.Colour >> 8) & 0xFF, (choice.Colour >> 16) & 0xFF);
        connect(item, &QAction::triggered, this, [this, colour] { SetBackground(colour); });
    }
    colours->actions().first()->setChecked(true);
    popup_->addAction(Action("Ac_SetStart"));
    popup_->addAction(Action("Ac_SetStop"));
    popup_->addAction(Action("Ac_PreviewMode"));
    popup_->addAction(Action("Ac_TranscribMode"));
    popupAspect_ = new QMenu(this);
    popupAspect_->setObjectName("PopupAR");
    for (const char* name : {"Ac_ARAuto", "Ac_AR4_3", "Ac_AR16_9"}) {
        popupAspect_->addAction(Action(name));
    }
}

// --- Modes, cursor and filling --------------------------------------------------------------------

bool TEventsPreview::SetMode(int mode) {
    // changed is true only for a real switch of mode; kKeepMode keeps the current mode and just
    // rebuilds.
    const bool changed = mode != kKeepMode && mode != mode_;
    if (mode != kKeepMode) {
        mode_ = mode;
    }
    // Rebuilding happens only while visible; showEvent rebuilds when the preview appears.
    if (isVisible()) {
        Rebuild();
    }
    // With kKeepMode nothing else changes: widgets, frame and row heights stay as they are.
    if (mode == kKeepMode) {
        return true;
    }
    const bool transcribing = mode_ == kTranscriberMode;
    aspectLabel_->setVisible(!transcribing);
    if (!transcribing) {
        // Preview mode has no frame row; clearing frame_ makes FrameAspect fall back to aspect_.
        frame_ = QImage();
    }
    transcriber_->setChecked(transcribing);
    // Entering transcriber mode with three rows splits the old display row height between frame
    // row and display row, e.g. 200 becomes 100 and 100; row 2 is set first because it reads row
    // 1's old height, and drawing is suspended so no cell paints with half-set heights.
    if (changed && transcribing && grid_->rowCount() > 2) {
        SuspendDrawing();
        grid_->setRowHeight(2, grid_->rowHeight(1) / 2);
        grid_->setRowHeight(1, grid_->rowHeight(1) / 2);
        ResumeDrawing();
    }
    ApplyAspect();
    return true;
}

// Any cursor that is not a timed script or a select clears both displays, empties the grid,
// forgets the cursor and returns false; otherwise the cursor is stored and the preview is rebuilt
// when visible and either forced or changed.
bool TEventsPreview::SetCursor(const TProfileCursor* cursor, int mode, bool force) {
    // Forgetting the last clicked column lets the next single click fall back to the slot's first
    // event.
    lastClickedColumn_ = -1;
    if (mode != kKeepMode) {
        mode_ = mode;
    }
    HideMover();
    if (cursor == nullptr ||
        (cursor->ItemKind != TProfileCursor::kTimedScript && cursor->ItemKind != TProfileCursor::kSelect)) {
        display_.ResetStyles(true);
        display_.ClearBlocks();
        shared_.Video().ResetDisplay();
        SetColumnCount(2);
        ShowGrid(false);
        cursor_ = {};
        return false;
    }
    bool changed = false;
    // In transcriber mode only a new script counts; in preview mode a new item kind, a new script
    // for a timed script, a new title for a select, or a grid of fewer than three columns forces a
    // rebuild.
    if (mode_ == kTranscriberMode) {
        changed = cursor->Script != cursor_.Script;
    } else {
        changed = cursor->ItemKind != cursor_.ItemKind ||
                  (cursor->ItemKind == TProfileCursor::kTimedScript && cursor->Script != cursor_.Script) ||
                  (cursor->ItemKind == TProfileCursor::kSelect && cursor->Title != cursor_.Title) ||
                  grid_->columnCount() < 3;
    }
    cursor_ = *cursor;
    // A select cursor without a script takes its select's script, so aspect, mover position mode
    // and play resolution can be read from it.
    if (!cursor_.Script && cursor_.Select) {
        if (TSelect* select = cursor_.Select.Get(); select != nullptr && select->Script != nullptr) {
            cursor_.Script = TItemRef<TScriptControl>::Of(select->Script);
        }
    }
    if (isVisible() && (force || changed)) {
        Rebuild();
    }
    // The aspect is reapplied even without a rebuild, since a new script may change the auto
    // ratio.
    ApplyAspect();
    return true;
}

// The change matters when it is the shown volume or language, a select of the shown title, or a
// script: the shown script when there is no title, otherwise the script of any select of the
// title. Then SetCursor reruns forced with the stored cursor, or with null when clear is set,
// which empties the preview.
void TEventsPreview::ItemChanged(const TProfileCursor* cursor, bool clear) {
    if (cursor == nullptr || cursor_.IsEmpty()) {
        return;
    }
    bool matters = false;
    TTitle* title = cursor_.Title.Get();
    switch (cursor->ItemKind) {
    case TProfileCursor::kVolume:
        matters = cursor->Volume == cursor_.Volume;
        break;
    case TProfileCursor::kLanguage:
        matters = cursor->Language == cursor_.Language;
        break;
    case TProfileCursor::kSelect:
        for (TSelect* select = title != nullptr ? title->Selects.Head : nullptr;
             select != nullptr && !matters; select = select->Next) {
            matters = cursor->Select.Get() == select;
        }
        break;
    case TProfileCursor::kTimedScript:
        if (title == nullptr) {
            matters = cursor->Script == cursor_.Script;
        }
        for (TSelect* select = title != nullptr ? title->Selects.Head : nullptr;
             select != nullptr && !matters; select = select->Next) {
            matters = cursor->Script.Get() == select->Script;
        }
        break;
    default:
        break;
    }
    if (matters) {
        // A copy is passed because SetCursor assigns to cursor_ from the pointer it receives.
        const TProfileCursor stored = cursor_;
        SetCursor(clear ? nullptr : &stored, kKeepMode, true);
    }
}

// The last two calls make the video window show the slot of the current column and place its mover
// for the new layout.
void TEventsPreview::Rebuild() {
    Fill();
    if (moverShown_) {
        ShowMover();
    }
    grid_->viewport()->update();
    shared_.Video().GoToDisplaySlot(CurrentColumn(), nullptr);
    shared_.Video().PlaceSubMover();
}

// Keeps render_'s width and sets its height to width over frame aspect, truncated and at least 1:
// width 320 at 16/9 gives 180. Pages are laid out for that bitmap only once Fill has set a
// positive displayRow_.
void TEventsPreview::ApplyMapper() {
    const double aspect = FrameAspect();
    const int height = std::max(1, static_cast<int>(std::trunc(render_.width() / aspect)));
    if (height != render_.height()) {
        render_ = QImage(render_.width(), height, QImage::Format_ARGB32_Premultiplied);
    }
    if (displayRow_ > 0) {
        TSubScreenControler mapping(TScreenSize{render_.width(), render_.height()});
        // The picture stands for the script's whole frame at a fraction of its size: the styles'
        // margins shrink with it, as the events' own do, so that a subtitle shows where the script
        // puts it (and the mover stores the place it was dropped in script units).
        mapping.SetStyleMarginsInScriptUnits(true);
        mapping.SetFrameRect(0, 0, render_.width(), render_.height());
        mapping.SetAreaRect(0, 0, render_.width(), render_.height());
        mapping.ComputeRects();
        display_.RenderAll(&mapping, false);
    }
}

// ApplyMapper runs first so a new aspect is applied before rows are set: transcriber mode has
// three rows with the frame row 1 and display row 2, preview has two with display row 1 and no
// frame row. Slots are counted only when a language is set and the event block is not empty.
void TEventsPreview::Fill() {
    ApplyMapper();
    const bool transcribing = mode_ == kTranscriberMode;
    Action("Ac_PreviewMode")->setChecked(!transcribing);
    Action("Ac_TranscribMode")->setChecked(transcribing);
    setWindowTitle(QString::fromStdU16String(
        strings_.GetText(transcribing ? "Titl_TranscriberMode" : "Titl_PreviewMode")));
    SetRowCount(transcribing ? 3 : 2);
    displayRow_ = transcribing ? 2 : 1;
    frameRow_ = transcribing ? 1 : -1;
    int slotCount = 0;
    if (cursor_.Language) {
        FillDisplay();
        int32_t lastStart = 0;
        if (!block_.empty()) {
            display_.GetExtent(slotCount, lastStart);
        }
    }
    // Preview with no slots shows the product panel; transcriber mode keeps the grid because its
    // columns are captured frames, not slots.
    if (!transcribing && slotCount == 0) {
        SetColumnCount(2);
        ShowGrid(false);
        return;
    }
    // The column count comes from the layout rules, given the mode, the slot count and the
    // configured number of frames to capture.
    SetColumnCount(pl::ColumnCount(transcribing, slotCount, PellitSettings().NbFramesToCapture));
    // As a draw grid starts: on the first cell after the fixed column and row.
    if (grid_->currentColumn() < 1) {
        grid_->setCurrentCell(1, 1);
    }
    ShowGrid(true);
}

// The preview's display and the on-video one get the language's styles and the item's events alike, so
// that a slot number means the same subtitles on both.
void TEventsPreview::FillDisplay() {
    // Both displays are disabled while their styles and blocks are replaced and enabled again
    // before the block is loaded.
    TLanguage* language = cursor_.Language.Get();
    TMyVideo& video = shared_.Video();
    display_.SetEnabled(false, true);
    video.SetDisplayEnabled(false, true);
    display_.ResetStyles(true);
    display_.ClearBlocks();
    video.ResetDisplay();
    bool hasDefault = false;
    for (const TStyles* style = language != nullptr ? language->Styles.Head : nullptr; style != nullptr;
         style = style->Next) {
        display_.SetStyle(style->Record);
        video.SetDisplayStyle(style->Record);
        // A language without a style named Default gets the global default style on both displays,
        // after its own styles.
        hasDefault = hasDefault || StyleName(style->Record) == u"Default";
    }
    if (!hasDefault) {
        display_.SetStyle(GlobalDefaultStyle());
        video.SetDisplayStyle(GlobalDefaultStyle());
    }
    display_.SetEnabled(true, true);
    video.SetDisplayEnabled(true, true);
    // The block is kept in block_ so Fill can tell an empty item; each display loads and selects
    // it under kBlockKey only if it accepts the block.
    block_ = ItemBlock();
    if (!block_.empty() && display_.SetBlock(kBlockKey, block_)) {
        display_.SelectBlock(kBlockKey);
    }
    if (!block_.empty() && video.SetDisplayBlock(kBlockKey, block_)) {
        video.SelectDisplayBlock(kBlockKey);
    }
    // The on-video mover previews a drag where the event editor will store it.
    if (const TScriptControl* script = cursor_.Script.Get()) {
        // When the script's V4Plus is nonzero the video mover works with explicit positions;
        // ShowMover gives the panel mover the same flag.
        video.SetMoverExplicitPosition(script->V4Plus != 0);
    }
}

// Serializes the events of the timed script or of the title, then overwrites each record's two
// client keys with handles of the model event and of its select. Hit tests later return these
// keys, which Click, FirstEventOfSlot and ShowEvent turn back into items; an item with no events
// list gives an empty block.
std::vector<std::byte> TEventsPreview::ItemBlock() const {
    const TPointer<TSubEvents>* events = nullptr;
    if (cursor_.ItemKind == TProfileCursor::kTimedScript) {
        if (const TScriptControl* script = cursor_.Script.Get()) {
            events = &script->Events;
        }
    } else if (const TTitle* title = cursor_.Title.Get()) {
        events = &title->Events;
    }
    if (events == nullptr) {
        return {};
    }
    std::vector<std::byte> block = SerializeEvents(*events, false);
    // Keys 1 and 2 of each record: the model event and the select, as handles.
    std::size_t offset = kPageBlockHeadBytes;
    // Records are walked in step with the event list, each record's stored size giving the next
    // offset; an event with record size 0 is skipped without advancing, and the walk stops when a
    // whole record no longer fits.
    for (const TSubEvents* event = events->Head;
         event != nullptr && offset + kSubEventRecordBytes <= block.size(); event = event->Next) {
        if (event->GetRecordSize() == 0) {
            continue;
        }
        const auto [model, select] = ModelEventOf(*event);
        PutAt(block, offset + offsetof(TSubEventRecord, clientReference),
              TItemRef<TSubEvents>::Of(model).Handle);
        PutAt(block, offset + offsetof(TSubEventRecord, clientValue), TItemRef<TSelect>::Of(select).Handle);
        offset += GetAt<uint32_t>(block, offset + offsetof(TSubEventRecord, size));
    }
    return block;
}

// --- Geometry -------------------------------------------------------------------------------------

double TEventsPreview::FrameAspect() const {
    // Uses the loaded captured frame's shape when there is one, e.g. 720x576 gives 1.25, and the
    // chosen aspect_ otherwise.
    return frame_.height() > 0 ? static_cast<double>(frame_.width()) / frame_.height() : aspect_;
}

void TEventsPreview::ShowGrid(bool show) {
    // The grid and the product panel take turns in the same place of the layout.
    grid_->setVisible(show);
    names_->setVisible(!show);
}

void TEventsPreview::SetColumnCount(int columns) {
    grid_->setColumnCount(columns);
    // The fixed column's width is restored after every column count change.
    grid_->setColumnWidth(0, pl::kFixedColumnWidth);
}

void TEventsPreview::SetRowCount(int rows) {
    // A call with the current count does nothing; a real change resets the header height and
    // relays out.
    if (grid_->rowCount() != rows) {
        grid_->setRowCount(rows);
        grid_->setRowHeight(0, pl::kHeaderHeight);
        Relayout(-1, false);
    }
}

// Row heights come from the grid height minus the scroll bar, every data column gets the width
// that fits the tallest picture row at the frame aspect, and render_ is recreated at the display
// row's size. Returns result unchanged, or -1 when onlyWhenFrames is set and there is no frame
// row.
int TEventsPreview::Relayout(int result, bool onlyWhenFrames) {
    // The mover would sit over stale cell geometry, so it is hidden first.
    HideMover();
    if (onlyWhenFrames && frameRow_ < 0) {
        return -1;
    }
    // While set, DrawCell stops after the side bands, so no picture is drawn while sizes change.
    relayoutRunning_ = true;
    pl::TRows rows{grid_->rowCount(), grid_->rowCount() > 1 ? grid_->rowHeight(1) : 0,
                   grid_->rowCount() > 2 ? grid_->rowHeight(2) : 0};
    rows = pl::Relayout(grid_->height(), grid_->horizontalScrollBar()->sizeHint().height(), rows);
    if (grid_->rowCount() > 1) {
        grid_->setRowHeight(1, rows.Row1);
    }
    if (grid_->rowCount() > 2) {
        grid_->setRowHeight(2, rows.Row2);
    }
    // With a frame row, the column must fit the taller of the two picture rows.
    const int tallest = grid_->rowCount() == 3 ? std::max(rows.Row1, rows.Row2) : rows.Row1;
    const double aspect = FrameAspect();
    const int width = std::max(1, pl::ColumnWidth(tallest, aspect));
    grid_->horizontalHeader()->setDefaultSectionSize(width);
    for (int column = 1; column < grid_->columnCount(); ++column) {
        grid_->setColumnWidth(column, width);
    }
    grid_->setColumnWidth(0, pl::kFixedColumnWidth);
    // render_ takes the display row's height so that HitTestAtCursor can scale cell pixels to
    // bitmap pixels by row height over bitmap height.
    const int displayHeight = std::max(1, grid_->rowCount() == 3 ? rows.Row2 : rows.Row1);
    render_ = QImage(std::max(1, pl::ColumnWidth(displayHeight, aspect)), displayHeight,
                     QImage::Format_ARGB32_Premultiplied);
    relayoutRunning_ = false;
    // ApplyMapper may correct render_'s height to the aspect and lays the pages out for the new
    // size.
    ApplyMapper();
    grid_->viewport()->update();
    return result;
}

void TEventsPreview::ApplyAspect() {
    // Auto uses the script's play resolution ratio, or 4/3 without a script; otherwise 16/9 when
    // that action is checked and 4/3 for the 4/3 action. A relayout follows because column widths
    // depend on the ratio.
    if (Action("Ac_ARAuto")->isChecked()) {
        const TScriptControl* script = cursor_.Script.Get();
        aspect_ = script != nullptr ? pl::ScriptAspect(script->PlayResX, script->PlayResY) : 4.0 / 3.0;
    } else {
        aspect_ = Action("Ac_AR16_9")->isChecked() ? 16.0 / 9.0 : 4.0 / 3.0;
    }
    Relayout(-1, false);
}

// --- Drawing --------------------------------------------------------------------------------------

void TEventsPreview::DrawCell(QPainter& painter, const QRect& cell, int row, int column, bool current) {
    // Suspended drawing paints nothing at all, not even the fixed column.
    if (suspended_) {
        return;
    }
    // The fixed column is silver; in transcriber mode a double line marks the border between frame
    // row and display row, drawn on both cells.
    if (column == 0) {
        painter.fillRect(cell, kSilver);
        if (grid_->rowCount() > 2 && row == 2) {
            painter.setPen(kRowLine);
            painter.drawLine(cell.topLeft(), cell.topRight());
            painter.drawLine(cell.topLeft() + QPoint(0, 1), cell.topRight() + QPoint(0, 1));
        } else if (grid_->rowCount() > 2 && row == 1) {
            painter.setPen(kRowLine);
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            painter.drawLine(cell.bottomLeft() - QPoint(0, 1), cell.bottomRight() - QPoint(0, 1));
        }
        return;
    }
    QRect picture = cell;
    // When the cell is wider than a picture of the frame aspect, side bands of more than 3 pixels
    // are cut from both sides and, outside the header, filled with the band colour; the picture
    // keeps the middle.
    const int band = pl::SideBand(cell.width(), cell.height(), FrameAspect());
    if (band > 3) {
        picture.adjust(band, 0, -band, 0);
        if (row != 0) {
            painter.fillRect(QRect(cell.left(), cell.top(), band, cell.height()), kBandColour);
            painter.fillRect(
                QRect(picture.right() + 1, cell.top(), cell.right() - picture.right(), cell.height()),
                kBandColour);
        }
    }
    if (relayoutRunning_) {
        return;
    }
    // frameRow_ is -1 in preview mode, so there only the header and the display row match.
    if (row == 0) {
        DrawHeader(painter, cell, column);
    } else if (row == frameRow_) {
        DrawFrame(painter, picture, column);
    } else if (row == displayRow_) {
        DrawSlot(painter, picture, column, current);
    }
    // The current cell gets a 2-pixel green outline inset by 3 pixels.
    if (current) {
        painter.setPen(QPen(kCurrentFrame, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(3, 3, -3, -3));
    }
}

// Preview mode describes the slot of this column number, moving the shared display to that slot to
// read it; transcriber mode shows the captured frame's time, and nothing while playing.
void TEventsPreview::DrawHeader(QPainter& painter, const QRect& cell, int column) {
    painter.fillRect(cell, kSilver);
    std::string text;
    if (mode_ == kPreviewMode) {
        int32_t stopped = 0;
        TDisplaySlotInfo info;
        if (display_.GoToSlot(column, &stopped) && display_.GetSlotInfo(info)) {
            text = pl::SlotHeader(column, info.start, info.length, info.shownCount);
        }
    } else if (!playing_) {
        QImage image;
        int32_t time = 0;
        if (shared_.Video().GetCapturedFrame(static_cast<uint32_t>(column - 1), &image, &time)) {
            text = pl::FrameHeader(column, time);
        }
    }
    QFont font("Tahoma");
    font.setPointSize(7);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
}

// Column n shows captured frame n-1, which is kept in frame_ so FrameAspect follows its shape;
// with no frame, or while playing, the background colour fills the picture.
void TEventsPreview::DrawFrame(QPainter& painter, const QRect& picture, int column) {
    if (LoadFrame(column - 1)) {
        painter.drawImage(picture, frame_);
    } else {
        painter.fillRect(picture, QColor(background_));
    }
}

// Selects this column's slot or frame time on the shared display, renders it into render_ and
// copies it unscaled to the picture's top-left; the render time is shown only for the current
// cell.
void TEventsPreview::DrawSlot(QPainter& painter, const QRect& picture, int column, bool current) {
    if (!SelectColumn(column - 1)) {
        painter.fillRect(picture, QColor(background_));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    DrawDisplay();
    if (current) {
        renderTime_->setText(QString::number(timer.elapsed()));
    }
    painter.drawImage(picture.topLeft(), render_);
}

void TEventsPreview::DrawDisplay() {
    // Clears render_ to the background, then paints the selected page through a device context
    // wrapped around the image.
    render_.fill(QColor(background_));
    plat::gdi::ImageDc dc(render_);
    display_.Paint(&dc, false, nullptr);
}

// index is the column minus one. Preview mode goes to slot index+1; transcriber mode sets the
// display's time to captured frame index's time and fails while playing, for a negative index, or
// when there is no such frame.
bool TEventsPreview::SelectColumn(int index) {
    if (mode_ == kPreviewMode) {
        int32_t stopped = 0;
        return display_.GoToSlot(index + 1, &stopped);
    }
    QImage image;
    int32_t time = 0;
    if (playing_ ||
        !shared_.Video().GetCapturedFrame(static_cast<uint32_t>(std::max(0, index)), &image, &time) ||
        index < 0) {
        return false;
    }
    display_.SetTime(time);
    return true;
}

// Fails while playing, for a negative number, or with no captured frame, leaving frame_ as it was;
// success replaces frame_, which changes FrameAspect.
bool TEventsPreview::LoadFrame(int number) {
    if (playing_ || number < 0) {
        return false;
    }
    QImage image;
    if (!shared_.Video().GetCapturedFrame(static_cast<uint32_t>(number), &image, nullptr)) {
        return false;
    }
    frame_ = std::move(image);
    return true;
}

// Returns -1 while playing, for a negative number, or when no frame was captured at that number.
int32_t TEventsPreview::FrameTime(int number) {
    QImage image;
    int32_t time = -1;
    if (playing_ || number < 0 ||
        !shared_.Video().GetCapturedFrame(static_cast<uint32_t>(number), &image, &time)) {
        return -1;
    }
    return time;
}

void TEventsPreview::paintEvent(QPaintEvent* event) {
    // Draws the vertical divider one pixel right of the button strip.
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int x = left_->width() + 1;
    painter.drawLine(x, 0, x, height());
}

void TEventsPreview::SuspendDrawing() {
    // DrawCell draws nothing until ResumeDrawing, which clears the flag and repaints the grid and
    // the widget.
    suspended_ = true;
}

void TEventsPreview::ResumeDrawing() {
    suspended_ = false;
    grid_->viewport()->update();
    update();
}

// --- Columns, clicks and times --------------------------------------------------------------------

int TEventsPreview::CurrentColumn() const {
    return grid_->currentColumn();
}

void TEventsPreview::MoveToColumn(int column) {
    // Keeps the current row, or row 0 when there is none, and scrolls the column into view.
    grid_->setCurrentCell(std::max(0, grid_->currentRow()), column);
    grid_->scrollTo(grid_->model()->index(std::max(0, grid_->currentRow()), column));
}

// Maps the mouse to a data cell, removes the side band and scales by row height over bitmap
// height: in a 240-pixel row with a 120-pixel bitmap, point (100, 60) past a 10-pixel band becomes
// (45, 30). The column is selected and rendered before testing; with fallback a miss retries at
// (-1, -1), the call FirstEventOfSlot uses for a slot's first event, and the band is added back to
// hit.x.
bool TEventsPreview::HitTestAtCursor(bool fallback, TDisplayHit& hit) {
    const QPoint point = grid_->viewport()->mapFromGlobal(QCursor::pos());
    const int column = grid_->columnAt(point.x());
    const int row = grid_->rowAt(point.y());
    if (column <= 0 || row < 0) {
        return false;
    }
    const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
    const int band = std::max(0, pl::SideBand(cell.width(), cell.height(), FrameAspect()));
    const double factor =
        render_.height() > 0 ? static_cast<double>(grid_->rowHeight(row)) / render_.height() : 0.0;
    int x = point.x() - cell.left() - band;
    int y = point.y() - cell.top();
    if (factor != 0.0) {
        x = static_cast<int>(x / factor);
        y = static_cast<int>(y / factor);
    }
    if (!SelectColumn(column - 1)) {
        return false;
    }
    DrawDisplay();
    if (!display_.HitTest(x, y, -1, hit) && !(fallback && display_.HitTest(-1, -1, -1, hit))) {
        return false;
    }
    hit.x += band;
    return true;
}

void TEventsPreview::Click(bool doubleClick) {
    // Acts only on a double click or on a single click after a press on the viewport. The hit's
    // keys are the handles ItemBlock stored, so they rebuild the cursor; a single click on a
    // column other than the last clicked one falls back to the slot's first event when nothing is
    // under the mouse.
    if (mousePressed_ || doubleClick) {
        TDisplayHit hit;
        const bool fallback = !doubleClick && CurrentColumn() != lastClickedColumn_;
        if (HitTestAtCursor(fallback, hit)) {
            TProfileCursor cursor = cursor_;
            cursor.Event = TItemRef<TSubEvents>{hit.key1};
            if (TSelect* select = TItemRef<TSelect>{hit.key2}.Get()) {
                cursor.Select = TItemRef<TSelect>{hit.key2};
                cursor.ItemKind = TProfileCursor::kSelect;
                cursor.Script = TItemRef<TScriptControl>::Of(select->Script);
            } else {
                cursor.ItemKind = TProfileCursor::kTimedScript;
            }
            // A double click edits the selected events; a single click opens the item.
            const bool opened = doubleClick ? shared_.EditSelectedEvents(&cursor) : shared_.OpenItem(&cursor);
            if (!opened) {
                // The user kept an edit pending on another event: the grid goes back to the cell it
                // had before the press, and nothing else changes.
                grid_->setCurrentCell(rowBeforePress_, columnBeforePress_);
                mousePressed_ = false;
                doubleClicked_ = false;
                return;
            }
            doubleClicked_ = false;
            lastClickedColumn_ = CurrentColumn();
        }
    }
    // A double click whose hit test found no event keeps doubleClicked_ set and shows the mover;
    // one that opened an event cleared it above, so the mover is hidden.
    if (doubleClicked_) {
        ShowMover();
    } else {
        HideMover();
    }
    mousePressed_ = false;
    doubleClicked_ = false;
}

int32_t TEventsPreview::ShownSlotAt(int32_t time) {
    // Uses the display state of the current column; gives 0 when hidden, in transcriber mode, when
    // the column does not select, or when no slot is found, negative answers becoming 0.
    if (!isVisible() || mode_ != kPreviewMode || !SelectColumn(CurrentColumn() - 1)) {
        return 0;
    }
    return std::max(display_.SlotAtTime(time), 0);
}

TSubEvents* TEventsPreview::FirstEventOfSlot(int32_t slot) {
    // Selects the slot's column, renders it and takes its first event through the (-1, -1) hit
    // test, turning key1's handle back into the model event; the display is left on that slot.
    if (slot <= 0 || !SelectColumn(slot - 1)) {
        return nullptr;
    }
    DrawDisplay();
    TDisplayHit hit;
    return display_.HitTest(-1, -1, -1, hit) ? TItemRef<TSubEvents>{hit.key1}.Get() : nullptr;
}

TSubEvents* TEventsPreview::EventAtTime(int32_t time) {
    // Finds the model event shown at a time without moving the grid.
    const int32_t slot = ShownSlotAt(time);
    if (slot <= 0) {
        return nullptr;
    }
    TSubEvents* event = FirstEventOfSlot(slot);
    // The display goes back to the slot of the column shown (the mover draws the display's slot).
    SelectColumn(CurrentColumn() - 1);
    return event;
}

TSubEvents* TEventsPreview::TrackTime(int32_t time) {
    const int32_t slot = ShownSlotAt(time);
    // Follows a time: the grid moves only when the slot exists as a data column and differs from
    // the current one; the first event is returned either way and the display is left on that
    // slot.
    if (slot > 0 && slot - 1 < grid_->columnCount() - 1 && slot != CurrentColumn()) {
        MoveToColumn(slot);
    }
    return FirstEventOfSlot(slot);
}

bool TEventsPreview::ShowEvent(const TProfileCursor& cursor) {
    if (!isVisible() || mode_ != kPreviewMode || !SelectColumn(CurrentColumn() - 1)) {
        return false;
    }
    int32_t index = 0;
    // Events of a timed script came through no select.
    const uint32_t select = cursor_.ItemKind == TProfileCursor::kSelect ? cursor.Select.Handle : 0;
    // The event is found by the handles ItemBlock stored; no move happens when the slot is not
    // found, lies outside the columns or is already current.
    const int32_t slot = display_.FindEventSlot(cursor.Event.Handle, select, &index);
    if (slot <= 0 || slot >= grid_->columnCount() || slot == CurrentColumn()) {
        return false;
    }
    MoveToColumn(slot);
    return true;
}

int TEventsPreview::GetFrameTimes(int32_t* start, int32_t* end) {
    // A new event from the current frame starts at the frame time and ends at kOpenEnd, returning
    // 0; without a frame time both are -1 and the result is 1.
    const int32_t time = FrameTime(CurrentColumn() - 1);
    *start = time >= 0 ? time : -1;
    *end = time >= 0 ? kOpenEnd : -1;
    return time >= 0 ? 0 : 1;
}

int32_t TEventsPreview::NewEventTime() {
    // Transcriber mode gives the current column's frame time, -1 if none; preview mode gives the
    // video position.
    return mode_ == kTranscriberMode ? FrameTime(CurrentColumn() - 1) : shared_.Video().GetTime();
}

void TEventsPreview::SetStart() {
    // Preview mode takes the video time, transcriber mode the current frame's time; with no frame
    // time nothing is sent.
    if (mode_ == kPreviewMode) {
        shared_.SetEventTimes(shared_.Video().GetTime(), -1);
    } else if (const int32_t time = FrameTime(CurrentColumn() - 1); time >= 0) {
        shared_.SetEventTimes(time, -1);
    }
}

void TEventsPreview::SetStop() {
    // In transcriber mode the stop is the frame time plus kStopAfterFrameMs.
    if (mode_ == kPreviewMode) {
        shared_.SetEventTimes(-1, shared_.Video().GetTime());
    } else if (const int32_t time = FrameTime(CurrentColumn() - 1); time >= 0) {
        shared_.SetEventTimes(-1, time + kStopAfterFrameMs);
    }
}

void TEventsPreview::ShowMover() {
    // The mover is marked wanted even when it cannot be placed now, so Rebuild tries again; it is
    // placed only when the current column selects and the current row is the display row.
    moverShown_ = true;
    const int column = CurrentColumn();
    if (!SelectColumn(column - 1) || grid_->currentRow() != displayRow_) {
        return;
    }
    QRect cell = grid_->visualRect(grid_->model()->index(displayRow_, column));
    const int band = pl::SideBand(cell.width(), cell.height(), FrameAspect());
    if (band > 3) {
        cell.adjust(band, 0, -band, 0);
    }
    const QPoint topLeft = grid_->viewport()->mapTo(this, cell.topLeft());
    // The mover's picture is the display row's picture itself, as wide as the bitmap the display lays
    // the subtitles out for (the cell that shows it is a grid line narrower): a pixel of the mover is
    // a pixel of that layout, and the picture's width stands for the script's whole width.
    moverPanel_->setGeometry(topLeft.x() + 1, topLeft.y() + 1, render_.width(), cell.height());
    moverPicture_->Resize(QSize(render_.width(), cell.height()));
    const double aspect = FrameAspect();
    // In transcriber mode the captured frame is the mover's background, and without one the mover
    // is hidden; preview mode gives it no background image.
    if (mode_ == kTranscriberMode) {
        if (!LoadFrame(column - 1)) {
            HideMover();
            return;
        }
        mover_.SetBackground(&frame_);
    } else {
        mover_.SetBackground(nullptr);
    }
    if (const TScriptControl* script = cursor_.Script.Get()) {
        mover_.ExplicitPosition = script->V4Plus != 0;
    }
    mover_.SetAspectRatio(aspect);
    mover_.Refresh();
    // The video window gets the same ratio so both movers agree.
    shared_.Video().SetAspectRatio(aspect);
    moverPanel_->show();
    moverPanel_->raise();
}

void TEventsPreview::HideMover() {
    moverPanel_->hide();
    moverShown_ = false;
}

void TEventsPreview::SetBackground(QRgb colour) {
    // The panel mover takes the colour too, so its empty area matches the cells.
    background_ = colour;
    mover_.BackgroundColour = colour;
    grid_->viewport()->update();
}

void TEventsPreview::OnPlaying() {
    // While playing, captured frames are not read, so transcriber cells show the background and
    // headers go blank.
    playing_ = true;
    if (mode_ == kTranscriberMode) {
        grid_->viewport()->update();
    }
}

void TEventsPreview::OnPaused() {
    // Reloading frame 0 after a pause resets FrameAspect to a captured frame's shape, and the grid
    // takes focus for keyboard use.
    playing_ = false;
    if (mode_ == kTranscriberMode) {
        LoadFrame(0);
        if (grid_->isVisible()) {
            grid_->setFocus();
        }
        grid_->viewport()->update();
    }
}

void TEventsPreview::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    translator.TranslateStrings(&strings_);
    // Translation may put captions on the start and end buttons; clearing them leaves only the
    // arrows.
    findChild<QToolButton*>("Bt_SetStart")->setText({});
    findChild<QToolButton*>("Bt_SetEnd")->setText({});
}

// --- Events of the form and the grid --------------------------------------------------------------

void TEventsPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // 0 is only a result value that Relayout hands back.
    Relayout(0, false);
}

void TEventsPreview::showEvent(QShowEvent* event) {
    // The mover is bound again and the grid rebuilt on every show, since SetMode and SetCursor
    // skip rebuilding while hidden.
    QWidget::showEvent(event);
    BindMover();
    Rebuild();
}

bool TEventsPreview::eventFilter(QObject* watched, QEvent* event) {
    // A press on the A/R label opens the aspect menu beside it and is consumed; entering and
    // leaving recolour and underline it.
    if (watched == aspectLabel_) {
        if (event->type() == QEvent::MouseButtonPress) {
            aspectLabel_->setStyleSheet("color: rgb(0, 0, 255);");
            popupAspect_->popup(aspectLabel_->mapToGlobal(QPoint(aspectLabel_->width() + 2, 0)));
            return true;
        }
        if (event->type() == QEvent::Enter) {
            aspectLabel_->setStyleSheet("color: rgb(0, 128, 0); text-decoration: underline;");
        } else if (event->type() == QEvent::Leave) {
            aspectLabel_->setStyleSheet("color: rgb(0, 0, 255);");
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The cell before the press is recorded so that Click can go back to it when opening is
        // refused.
        if (watched == grid_->viewport()) {
            mousePressed_ = true;
            rowBeforePress_ = grid_->currentRow();
            columnBeforePress_ = grid_->currentColumn();
        }
        break;
    case QEvent::MouseButtonRelease:
        // A release after a row drag that changed row 1's height reruns Relayout, so columns and
        // the bitmap follow the new heights.
        if (watched == grid_->viewport() && grid_->rowCount() > 1 && grid_->rowHeight(1) != lastRowHeight_) {
            lastRowHeight_ = grid_->rowHeight(1);
            Relayout(-1, false);
        }
        break;
    case QEvent::Wheel:
        if (watched == grid_->viewport()) {
            const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? -1 : 1;
            // A negative delta steps one column left and a positive one right, kept between column
            // 1 and the last data column: at column 1 a step left stays at 1.
            MoveToColumn(std::clamp(CurrentColumn() + step, 1, std::max(1, grid_->columnCount() - 1)));
            return true;
        }
        break;
    case QEvent::KeyPress:
        // Delete on the grid deletes events through the shared state and is consumed.
        if (watched == grid_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            shared_.DeleteEvents();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (watched == grid_->viewport()) {
            // The context menu opens the popup at the mouse and is consumed.
            popup_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
