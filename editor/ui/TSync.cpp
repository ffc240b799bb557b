/*
 * Runs the floating sync window, which keeps one select's two anchors in step with three time
 * fields and a ramp spin box, and writes them back. SetCursor fills the select list from a profile
 * cursor. SelectListChange then loads the chosen select into anchors_ (LoadSelect) and applies it
 * (Apply): the anchors go into the select, its events are rebuilt and the player gets them.
 * Typing, nudging or setting a field updates anchors_ through textChanged handlers and sets
 * modified_. Programmatic setText also fires those handlers, so loading_ and recomputing_ block
 * the feedback. Edits start a single-shot timer that hands refreshing to the main window.
 */
#include "editor/ui/TSync.h"

#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TEventsListing.h"
#include "shared_ui/windows/TCaptionDrag.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/translator/TTranslator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed height set at the end of the constructor; the width is left to the layout.
constexpr int kFormHeight = 253;
// Because the timer is single-shot and start() restarts it, the hand-over happens this long after
// the last edit, not after the first.
constexpr int kAutoRefreshMs = 500;
// Every digit place may stay unfilled: a place left blank reads as 0 (see ParsedTime).
constexpr const char* kTimeMask = "0:00:00.00";
// The nudges, their captions and milliseconds.
constexpr struct {
    const char* Caption;
    // Also forms each nudge button's object name, for example "Lb_FSub-500" or "Lb_LSub200".
    int32_t DeltaMs;
} kNudges[] = {{"-0.5", -500}, {"-0.2", -200}, {"+0.2", 200}, {"+0.5", 500}};

// A masked time entry, named so it can be found by object name.
QLineEdit* TimeField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setInputMask(kTimeMask);
    return field;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Names the spin box's inner QLineEdit as well, when Qt's spin box has one. The range bounds both
// typed and stepped values.
QSpinBox* UpDown(const char* name, const char* editName, int low, int high, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    if (QLineEdit* edit = box->findChild<QLineEdit*>()) {
        edit->setObjectName(editName);
    }
    return box;
}

} // namespace

// The window is frameless, so CreateCaption supplies its title bar. Wait info is set before the
// controls are built.
TSync::TSync(TShared& shared, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), shared_(shared) {
    setObjectName("Sync");
    setWindowTitle("Synchronize Subtitle Track");
    shared_.SetWaitInfo(u"Sync");
    autoRefresh_ = new QTimer(this);
    autoRefresh_->setObjectName("Ti_AutoRefresh");
    autoRefresh_->setSingleShot(true);
    autoRefresh_->setInterval(kAutoRefreshMs);
    // The tool's timer hands over to the main window's, whose tick applies the tool while it is shown.
    connect(autoRefresh_, &QTimer::timeout, this, [this] { shared_.RestartAutoRefresh(); });
    // The height is fixed after the layout exists, so the layout cannot grow the window past it.
    CreateControls();
    setFixedHeight(kFormHeight);
}

// Keeps the offset and window placement even when the tool is destroyed without being closed.
TSync::~TSync() {
    SaveOffset();
    SaveFormPlacement(*this, shared_.Folders());
}

// The frameless window's own title bar: a TCaptionDrag owned by the tool watches this panel. Its
// "x" calls close(), which runs closeEvent and therefore SaveOffset and LeaveSyncMode.
QWidget* TSync::CreateCaption() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Pn_Caption");
    (new TCaptionDrag(this))->Watch(panel);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet("#Pn_Caption { background: rgb(0, 0, 128); } QLabel { color: white; }");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    caption_ = new QLabel("Sync Mode", panel);
    caption_->setObjectName("Lb_Caption");
    auto* close = new QToolButton(panel);
    close->setObjectName("Lb_Close");
    close->setText("x");
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    row->addWidget(caption_, 1);
    row->addWidget(close);
    return panel;
}

// Builds one row of four nudge buttons. When first is true they move the first subtitle; otherwise
// they move the last (ramped) one. Each lambda captures its own delta by value.
QWidget* TSync::CreateNudges(bool first) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& nudge : kNudges) {
        auto* label = new QToolButton(box);
        label->setObjectName(QString(first ? "Lb_FSub%1" : "Lb_LSub%1").arg(nudge.DeltaMs));
        label->setText(nudge.Caption);
        label->setAutoRaise(true);
        const int32_t delta = nudge.DeltaMs;
        connect(label, &QToolButton::clicked, this,
                [this, first, delta] { first ? NudgeFirst(delta) : NudgeLast(delta); });
        row->addWidget(label);
    }
    return box;
}

// Builds the caption, the time grid, the event buttons, the event text and the hide checkbox, and
// wires each field's change to its recomputation. The time fields must exist before any handler
// that reads them can fire.
void TSync::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateCaption());
    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(grid);

    selectList_ = new QComboBox(this);
    selectList_->setObjectName("Cb_SelectList");
    connect(selectList_, &QComboBox::currentIndexChanged, this, [this] { SelectListChange(); });
    grid->addWidget(selectList_, 0, 0, 1, 4);

    firstSubtitle_ = TimeField("Ed_FirstSubtitle", this);
    lastSubtitle_ = TimeField("Ed_LastSubtitle", this);
    // Shows only anchors_.TheoreticLast(), written by code. Those writes still emit textChanged,
    // which is how a change of the first time reaches RecomputeLast(Theoretic).
    lastSubtitle_->setReadOnly(true);
    rampedSubtitle_ = TimeField("Ed_TRSubtitle", this);
    timeRamp_ =
        UpDown("Ud_TimeRamp", "Ed_TimeRamp", TSyncAnchors::kMinRampSteps, TSyncAnchors::kMaxRampSteps, this);
    // Offset in whole seconds, -100 to 100. GoToAnchor multiplies it by 1000, and RunListingAction
    // hands it to listing actions.
    goPosDiff_ = UpDown("Ud_GoPosDiff", "Ed_GoPos2Diff", -100, 100, this);
    connect(firstSubtitle_, &QLineEdit::textChanged, this, [this] { FirstChanged(); });
    connect(lastSubtitle_, &QLineEdit::textChanged, this, [this] { RecomputeLast(TLastField::Theoretic); });
    connect(rampedSubtitle_, &QLineEdit::textChanged, this, [this] { RecomputeLast(TLastField::Ramped); });
    connect(timeRamp_, &QSpinBox::valueChanged, this, [this] { RecomputeLast(TLastField::Ramp); });
    // When typing ends, the typed last time is replaced by the time at which the player really
    // shows that subtitle.
    connect(rampedSubtitle_, &QLineEdit::editingFinished, this, [this] { ShowPlayerLast(); });

    auto* setFirst = Button("Bt_SetFirst", "set", this);
    auto* setLast = Button("Bt_SetLast", "set", this);
    connect(setFirst, &QPushButton::clicked, this, [this] { SetFromPlayingTime(firstSubtitle_); });
    // The last row's "set" writes the ramped field, not the read-only theoretical one.
    connect(setLast, &QPushButton::clicked, this, [this] { SetFromPlayingTime(rampedSubtitle_); });

    grid->addWidget(new QLabel("First Subtitle", this), 1, 0);
    grid->addWidget(firstSubtitle_, 1, 1);
    grid->addWidget(setFirst, 1, 2);
    grid->addWidget(CreateNudges(true), 1, 3);
    grid->addWidget(new QLabel("Theoric time", this), 2, 0);
    grid->addWidget(lastSubtitle_, 2, 1);
    grid->addWidget(new QLabel("Last Subtitle", this), 3, 0);
    grid->addWidget(rampedSubtitle_, 3, 1);
    grid->addWidget(setLast, 3, 2);
    grid->addWidget(CreateNudges(false), 3, 3);
    grid->addWidget(new QLabel("Time ramp (1/100) seconds", this), 4, 0);
    grid->addWidget(timeRamp_, 4, 1);

    auto* goFirst = Button("Bt_GoFirstSub", "Go to first subtitle", this);
    auto* goLast = Button("Bt_GoLastSub", "Go to last subtitle", this);
    auto* refresh = Button("Bt_Refresh", "Refresh", this);
    connect(goFirst, &QPushButton::clicked, this, [this] { GoToAnchor(anchors_.First()); });
    connect(goLast, &QPushButton::clicked, this, [this] { GoToAnchor(anchors_.Last()); });
    connect(refresh, &QPushButton::clicked, this, [this] { Apply(); });
    grid->addWidget(refresh, 4, 2);
    grid->addWidget(goFirst, 5, 0);
    grid->addWidget(goLast, 5, 1);
    grid->addWidget(new QLabel("offset", this), 5, 2);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(goPosDiff_);
    offsetRow->addWidget(new QLabel("seconds", this));
    grid->addLayout(offsetRow, 5, 3);

    auto* events = new QHBoxLayout;
    layout->addLayout(events);
    // Offset marks the actions that receive the offset seconds as their data before they are
    // triggered.
    const struct {
        const char* Name;
        const char* Caption;
        const char* Action;
        bool Offset;
    } eventButtons[] = {
        {"Bt_PrevEvent", "", "Ac_GoToPrevEvent", true}, {"Bt_GoToTimeCode", "", "Ac_GoToEvent", true},
        {"Bt_NextEvent", "", "Ac_GoToNextEvent", true}, {"Bt_PrevEv", "Prv", "Ac_PrevEvent", false},
        {"Bt_NextEv", "Nxt", "Ac_NextEvent", false},    {"Bt_Edit", "Edit Event", "Ac_EditEvent", false}};
    for (const auto& entry : eventButtons) {
        auto* button = Button(entry.Name, entry.Caption, this);
        const char* action = entry.Action;
        const bool offset = entry.Offset;
        connect(button, &QPushButton::clicked, this,
                [this, action, offset] { RunListingAction(action, offset); });
        events->addWidget(button);
    }
    // The three navigation buttons have empty captions in the table and get their symbols here.
    findChild<QPushButton*>("Bt_PrevEvent")->setText("<");
    findChild<QPushButton*>("Bt_GoToTimeCode")->setText("o");
    findChild<QPushButton*>("Bt_NextEvent")->setText(">");
    eventText_ = new QLabel(this);
    eventText_->setObjectName("Lb_EventText");
    layout->addWidget(eventText_);
    hideMainWindow_ = new QCheckBox("Hide Main Interface", this);
    hideMainWindow_->setObjectName("Ch_HideMainWindow");
    // clicked fires only on user clicks, not on setChecked. showEvent and hideEvent therefore call
    // the host themselves. A host step left unset is skipped.
    connect(hideMainWindow_, &QCheckBox::clicked, this, [this](bool on) {
        const auto& step = on ? host_.HideMainWindow : host_.ShowMainWindow;
        if (step) {
            step();
        }
    });
    layout->addWidget(hideMainWindow_);
}

// ready_ stays false while the list is rebuilt, so SelectListChange ignores index changes until
// the new title is fully held. remembered keeps the previous list choice for cursors that carry no
// select.
bool TSync::SetCursor(const TProfileCursor* cursor) {
    ready_ = false;
    const TItemRef<TSelect> remembered = selectList_->currentIndex() >= 0
                                             ? TItemRef<TSelect>{selectList_->currentData().toUInt()}
                                             : TItemRef<TSelect>{};
    {
        const QSignalBlocker quiet(selectList_);
        // Clearing with signals blocked avoids a SelectListChange on the old cursor.
        selectList_->clear();
    }
    TTitle* title = cursor != nullptr ? cursor->Title.Get() : nullptr;
    // On failure the list stays empty and ready_ stays false, so the tool ignores list changes
    // until a valid cursor arrives.
    if (title == nullptr || cursor->Language.Get() == nullptr || cursor->Volume.Get() == nullptr) {
        hasCursor_ = false;
        select_ = {};
        return false;
    }
    cursor_ = *cursor;
    hasCursor_ = true;
    const TItemRef<TSelect> wanted = cursor->Select ? cursor->Select : remembered;
    // Index of the wanted select, or 0 when it is not in the title. Example: selects A, B, C with
    // B wanted gives 1.
    int chosen = 0;
    {
        const QSignalBlocker quiet(selectList_);
        for (TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
            const TItemRef<TSelect> ref = TItemRef<TSelect>::Of(select);
            if (ref == wanted) {
                chosen = selectList_->count();
            }
            selectList_->addItem(QString::fromStdString(select->Name), ref.Handle);
        }
        // Set under the blocker; the reload runs below only when the window is visible. Otherwise
        // showEvent does it.
        selectList_->setCurrentIndex(selectList_->count() > 0 ? chosen : -1);
    }
    titleNumber_ = title->Number;
    ready_ = true;
    if (isVisible()) {
        SelectListChange();
    }
    return true;
}

// findData looks up the select's handle. A null select or one not listed leaves the list
// unchanged. setCurrentIndex is not blocked, so picking a different entry reloads it through
// SelectListChange.
bool TSync::SelectEntry(const TSelect* select) {
    const int index = selectList_->findData(TItemRef<TSelect>::Of(select).Handle);
    if (select == nullptr || index < 0) {
        return false;
    }
    selectList_->setCurrentIndex(index);
    return true;
}

// True only when the held cursor has both a select and a title and both references equal the given
// cursor's.
bool TSync::IsCurrentSelect(const TProfileCursor& cursor) const {
    return hasCursor_ && cursor_.Select && cursor_.Title && cursor.Select == cursor_.Select &&
           cursor.Title == cursor_.Title;
}

// Compares resolved pointers, so a stale held reference never matches.
bool TSync::IsEditingSelect(const TSelect* select) const {
    return hasCursor_ && select != nullptr && cursor_.Select.Get() == select;
}

// Looks the title up again by its number. The title is taken from Titles.Current after FindTitle
// succeeds.
void TSync::Reload() {
    if (!hasCursor_) {
        return;
    }
    TLanguage* language = cursor_.Language.Get();
    TTitle* title =
        language != nullptr && language->FindTitle(titleNumber_, false) ? language->Titles.Current : nullptr;
    TProfileCursor copy = cursor_;
    copy.Title = TItemRef<TTitle>::Of(title);
    // A select whose reference no longer resolves is dropped. SetCursor then falls back to the
    // list's previous entry, or to index 0.
    if (copy.Select.Get() == nullptr) {
        copy.Select = {};
        select_ = {};
    }
    // Without its title (or language) the tool holds nothing: SetCursor lets the cursor go.
    SetCursor(title != nullptr ? &copy : nullptr);
}

// A null cursor passes a null select, which changes nothing in the list, and hides the tool.
void TSync::SelectEntry(const TProfileCursor* cursor) {
    SelectEntry(cursor != nullptr ? cursor->Select.Get() : nullptr);
    ShowSyncTool(cursor != nullptr);
}

void TSync::LeaveSyncMode() {
    if (host_.LeaveSyncMode) {
        host_.LeaveSyncMode();
    }
}

// Null when no cursor is held or the select's reference no longer resolves.
TSelect* TSync::SyncedSelect() const {
    return hasCursor_ ? select_.Get() : nullptr;
}

// Runs only after SetCursor finished (ready_), with a cursor and a chosen entry. The list's data
// is the select's handle.
void TSync::SelectListChange() {
    if (!ready_ || !hasCursor_ || selectList_->currentIndex() < 0) {
        return;
    }
    cursor_.Select = TItemRef<TSelect>{selectList_->currentData().toUInt()};
    select_ = cursor_.Select;
    TSelect* select = select_.Get();
    TTitle* title = cursor_.Title.Get();
    if (select == nullptr || title == nullptr) {
        return;
    }
    // A rebuild renews the select's statistics: its first and last event start in the window.
    TPointer<TSubEvents> events;
    // The built events are discarded here; only the rebuild's effect on the select is wanted
    // before its times are loaded.
    title->BuildEvents(&events, select);
    LoadSelect(*select);
    Apply();
}

// Fills the fields from the select. loading_ keeps FirstChanged and RecomputeLast from treating
// these writes as user edits. modified_ is cleared first, so a reload is not reported as a change.
void TSync::LoadSelect(TSelect& select) {
    modified_ = false;
    loading_ = true;
    anchors_.Load(select);
    ShowTimes();
    {
        const QSignalBlocker quiet(timeRamp_);
        timeRamp_->setValue(anchors_.RampSteps());
    }
    // The offset comes from the settings on every load, not from the last value shown.
    goPosDiff_->setValue(PellitSettings().SyncSubOffset);
    caption_->setText(QString("Sync - ") + QString::fromStdString(select.Name));
    // Records the loaded texts, so the next RecomputeLast compares against them.
    RememberTexts();
    loading_ = false;
}

// First, theoretical last and ramped last, each formatted from anchors_.
void TSync::ShowTimes() {
    ShowTime(firstSubtitle_, anchors_.First());
    ShowTime(lastSubtitle_, anchors_.TheoreticLast());
    ShowTime(rampedSubtitle_, anchors_.Last());
}

// recomputing_ keeps the ramped field's textChanged from re-entering RecomputeLast.
void TSync::ShowPlayerLast() {
    if (SyncedSelect() == nullptr) {
        return;
    }
    recomputing_ = true;
    ShowTime(rampedSubtitle_, anchors_.Last());
    RememberTexts();
    recomputing_ = false;
}

// Ignores programmatic writes and hidden windows. The write to the theoretical field reaches
// RecomputeLast(Theoretic), which keeps the current ramp steps and shows the new ramped time.
void TSync::FirstChanged() {
    if (loading_ || recomputing_ || SyncedSelect() == nullptr || !isVisible()) {
        return;
    }
    modified_ = true;
    anchors_.SetFirst(ParsedTime(firstSubtitle_));
    // The theoretical last time follows; its change recomputes the ramped one.
    ShowTime(lastSubtitle_, anchors_.TheoreticLast());
    autoRefresh_->start();
}

namespace {
// The three texts seen at the end of the last recomputation, for the whole program.
struct TSeenTexts {
    // The field texts and spin box text RecomputeLast compares against; one copy is shared by
    // every TSync.
    QString Theoretic, Ramped, Ramp = "0";
};
TSeenTexts& SeenTexts() {
    static TSeenTexts seen;
    return seen;
}
} // namespace

// displayText keeps mask blanks, so it matches what RecomputeLast reads back.
void TSync::RememberTexts() {
    SeenTexts() = {lastSubtitle_->displayText(), rampedSubtitle_->displayText(), timeRamp_->text()};
}

// Recomputes only when some shown text differs from the recorded one. A change that restores the
// recorded texts leaves anchors_ as they are, but the refresh timer still restarts.
void TSync::RecomputeLast(TLastField field) {
    if (loading_ || recomputing_ || SyncedSelect() == nullptr || !isVisible()) {
        return;
    }
    recomputing_ = true;
    modified_ = true;
    const TSeenTexts& seen = SeenTexts();
    if (seen.Theoretic != lastSubtitle_->displayText() || seen.Ramped != rampedSubtitle_->displayText() ||
        seen.Ramp != timeRamp_->text()) {
        // A typed last time sets the anchor and derives the ramp steps. The spin box update is
        // ignored by its own handler because recomputing_ is set.
        if (field == TLastField::Ramped) {
            anchors_.SetLast(ParsedTime(rampedSubtitle_));
            timeRamp_->setValue(anchors_.RampSteps());
        } else {
            anchors_.SetRampSteps(timeRamp_->value());
        }
        // The player's time of the last subtitle, also when the typed one fell between hundredths of
        // the ramp; not while the user is typing it.
        if (field != TLastField::Ramped || !rampedSubtitle_->hasFocus()) {
            ShowTime(rampedSubtitle_, anchors_.Last());
        }
        RememberTexts();
    }
    recomputing_ = false;
    autoRefresh_->start();
}

// The rewritten first field runs FirstChanged at once, updating anchors_ and starting the timer.
// Apply then stops the timer and writes the result immediately.
void TSync::NudgeFirst(int32_t deltaMs) {
    modified_ = true;
    ShowTime(firstSubtitle_, TSyncAnchors::Nudge(ParsedTime(firstSubtitle_), deltaMs));
    Apply();
}

// The rewritten ramped field goes through RecomputeLast(Ramped), which sets the last anchor before
// Apply writes it.
void TSync::NudgeLast(int32_t deltaMs) {
    modified_ = true;
    ShowTime(rampedSubtitle_, TSyncAnchors::Nudge(ParsedTime(rampedSubtitle_), deltaMs));
    Apply();
}

// A negative player time leaves the field as it was, but Apply still runs.
void TSync::SetFromPlayingTime(QLineEdit* field) {
    const int32_t time = shared_.Video().GetTime();
    if (time >= 0) {
        ShowTime(field, time);
    }
    Apply();
}

// Stops the pending hand-over, since this is the refresh. The select is returned even when nothing
// was written: with title or language missing, or after the user kept a pending edit.
TSelect* TSync::Apply() {
    TSelect* select = SyncedSelect();
    if (select == nullptr) {
        return nullptr;
    }
    autoRefresh_->stop();
    TTitle* title = cursor_.Title.Get();
    TLanguage* language = cursor_.Language.Get();
    if (title == nullptr || language == nullptr) {
        return select;
    }
    if (!SettleBeforeRetiming(*select)) {
        return select;
    }
    anchors_.ApplyTo(*select);
    // Shows where the player now puts the last subtitle, since writing may round the typed time.
    ShowPlayerLast();
    TPointer<TSubEvents> events;
    title->BuildEvents(&events, select);
    TMyVideo& video = shared_.Video();
    video.LoadSubtitlePages(title->Number, &language->Styles, &events);
    video.ShowSubtitlePage(title->Number);
    video.ShowProfileSubtitles();
    // The change is reported once, as a select-level modification, and then cleared.
    if (modified_) {
        TProfileCursor copy = cursor_;
        copy.ItemKind = TProfileCursor::kSelect;
        shared_.ItemModified(&copy, true);
        modified_ = false;
    }
    return select;
}

// The pending edit is settled only when the anchors would change DVDStart or TimeRamp; otherwise
// it returns true at once.
bool TSync::SettleBeforeRetiming(TSelect& select) {
    if ((anchors_.DVDStart() == select.DVDStart && anchors_.TimeRamp() == select.TimeRamp) ||
        shared_.SettlePendingEdit()) {
        return true;
    }
    // The user kept the edit, typed against the select's times as they stand: the tool shows them
    // again.
    LoadSelect(select);
    return false;
}

// The offset seconds are added and the result is clamped at 0. Example: anchor 2000 ms with offset
// -5 gives -3000, played at 0.
void TSync::GoToAnchor(int32_t anchor) {
    const TSelect* select = SyncedSelect();
    if (select == nullptr) {
        return;
    }
    const int32_t time = std::max(0, anchor + 1000 * goPosDiff_->value());
    shared_.ShowVideo();
    shared_.Video().PlayAtTitleTime(select->TitleNumber, -1, scrutils::MsToPackedHms(time));
}

// Missing or disabled actions are ignored. For offset actions the seconds are stored as the
// action's data before triggering.
void TSync::RunListingAction(const char* name, bool withOffset) {
    QAction* action = listing_ != nullptr ? listing_->Action(name) : nullptr;
    if (action == nullptr || !action->isEnabled()) {
        return;
    }
    if (withOffset) {
        action->setData(goPosDiff_->value());
    }
    action->trigger();
}

// Showing also raises the window; hiding happens only when it is visible.
void TSync::ShowSyncTool(bool show) {
    if (show) {
        this->show();
        raise();
    } else if (isVisible()) {
        hide();
    }
}

void TSync::ShowEventText(const QString& text) {
    eventText_->setText(text);
}

// After the form translation, the three symbol buttons are set to empty text, and "Prv" and "Nxt"
// are set again.
void TSync::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    for (const char* name : {"Bt_PrevEvent", "Bt_NextEvent", "Bt_GoToTimeCode"}) {
        findChild<QPushButton*>(name)->setText({});
    }
    findChild<QPushButton*>("Bt_PrevEv")->setText("Prv");
    findChild<QPushButton*>("Bt_NextEv")->setText("Nxt");
}

// Each showing reloads and applies the current entry. Index 0 is chosen when the list has entries
// but none is selected.
void TSync::showEvent(QShowEvent* event) {
    if (!placed_) {
        // The tool comes back where it stood when the editor last closed, at its first showing.
        placed_ = true;
        LoadFormPlacement(*this, shared_.Folders());
    }
    QWidget::showEvent(event);
    if (selectList_->currentIndex() < 0 && selectList_->count() > 0) {
        selectList_->setCurrentIndex(0);
    }
    SelectListChange();
    // setChecked does not emit clicked, so the host is called directly here.
    if (PellitSettings().AutoHideInterfaceInSync != 0) {
        hideMainWindow_->setChecked(true);
        if (host_.HideMainWindow) {
            host_.HideMainWindow();
        }
    }
}

// Mirrors showEvent: with auto-hide on, hiding the tool brings the main window back.
void TSync::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (PellitSettings().AutoHideInterfaceInSync != 0) {
        hideMainWindow_->setChecked(false);
        if (host_.ShowMainWindow) {
            host_.ShowMainWindow();
        }
    }
}

// The offset is saved before the window closes, and sync mode is left after the base handling.
void TSync::closeEvent(QCloseEvent* event) {
    SaveOffset();
    QWidget::closeEvent(event);
    LeaveSyncMode();
}

// Always updates the in-memory setting; it is written to the configuration only when one exists.
void TSync::SaveOffset() {
    PellitSettings().SyncSubOffset = goPosDiff_->value();
    if (TPellitConf* config = shared_.Config()) {
        config->SaveSyncOffset();
    }
}

// setText emits textChanged, so the field's handler runs unless loading_ or recomputing_ is set.
void TSync::ShowTime(QLineEdit* field, int32_t ms) {
    std::u16string text;
    scrutils::FormatTimeMsW(ms, text);
    field->setText(QString::fromStdU16String(text));
}

// The time as the field shows it: each digit keeps its place, and a place not typed in counts as 0
// (the field's text would drop the blank places and shift the digits after them).
int32_t TSync::ParsedTime(const QLineEdit* field) {
    // Example: a shown "0:01:2 .5 " becomes "0:01:20.50".
    const QString shown = field->displayText().replace(QLatin1Char(' '), QLatin1Char('0'));
    // A negative parse result is returned as 0.
    return std::max(0, scrutils::ParseTimeTextW(shown.toStdU16String(), true));
}
