/*
 * Edits one subtitle text event on a private copy (working_) and writes it back only when
 * ApplyEdit runs. LoadEvent fills the times, margins, layer, kind, style list and both text views
 * from the event. The rich WYSIWYG view and the plain source view are kept in step: SourceToRich
 * parses the source through parsed_ into the rich document, and RichToSource turns the rich
 * document back into tagged source. The guard_ counter, raised by Guard, marks the editor's own
 * updates so that the change handlers skip them. Each user change calls SetPending(true), which
 * shows the Apply panel and tells the listing. Apply, Cancel, Escape and closing all go through
 * listing_.Notify(kCommitOrDrop).
 */
#include "editor/ui/TEventEditor.h"

#include "editor/SelectTimeMapping.h"
#include "editor/TShared.h"
#include "editor/ui/FormAction.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TQtFormatDialogs.h"
#include "editor/ui/TRichView.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/scripts/TStyles.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <utility>

namespace {

// Alignment codes: the low two bits hold the horizontal place (1 left, 2 centre, 3 right), and
// kTop or kMiddle adds the vertical one; with neither bit the text is at the bottom. For example,
// 3 + 4 = 7 is top right.
constexpr int32_t kLeft = 1;
constexpr int32_t kCentre = 2;
constexpr int32_t kRight = 3;
constexpr int32_t kTop = 4;
constexpr int32_t kMiddle = 8;

// The rich view's background colours of the popup menu.
constexpr std::array<std::pair<const char*, QRgb>, 5> kBackColours{{
    {"Black", 0x000000},
    {"White", 0xFFFFFF},
    {"Silver", 0xC0C0C0},
    {"Yellow", 0xFFFF00},
    {"Navy Blue", 0x000080},
}};

// Upper-case hex padded to at least two digits, with no other padding: 0x5 gives "05" and 0x00FF00
// gives "FF00".
QString ColourHex(uint32_t bgr) {
    return QString::number(bgr, 16).toUpper().rightJustified(2, QChar('0'));
}

// The low byte is red, the next is green and the third is blue, so 0x0000FF gives pure red.
QColor ColourOf(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Negative times are clamped to 0 before formatting.
QString TimeText(int32_t ms) {
    std::string text;
    scrutils::FormatTimeMs(std::max(0, ms), text);
    return QString::fromStdString(text);
}

// Reads displayText, so the blanks of the input mask are passed to the parser as they are shown.
int32_t FieldTime(const QLineEdit* field) {
    return scrutils::ParseTimeTextW(field->displayText().toStdU16String(), true);
}

QToolButton* Toggle(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    return button;
}

// A guard that stops the change handlers from reacting to the editor's own updates.
class Guard {
public:
    // A counter rather than a flag: when guards nest, as when ApplyStyle runs inside LoadEvent,
    // the handlers stay blocked until the outermost guard ends.
    explicit Guard(int& depth) : depth_(depth) { ++depth_; }
    ~Guard() { --depth_; }

private:
    int& depth_;
};

} // namespace

// formatDialogs_ starts on the editor's own dialogs; SetFormatDialogs can swap them for others.
TEventEditor::TEventEditor(TShared& shared, TEventsListing& listing)
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), shared_(shared), listing_(listing),
      working_(std::make_unique<TTextEvent>()), parsed_(std::make_unique<TTextEvent>()),
      style_(std::make_unique<TSubtitleStyleRecord>(GlobalDefaultStyle())),
      ownDialogs_(std::make_unique<TQtFormatDialogs>(this)), formatDialogs_(ownDialogs_.get()) {
    setObjectName("EventEditor");
    setWindowTitle("Event editor");
    setMinimumSize(520, 126);
    working_->AttachRecord(nullptr);
    parsed_->AttachRecord(nullptr);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("PageControl1");
    auto* editPage = new QWidget(pages_);
    editPage->setObjectName("Ts_Edit");
    CreateEditPage(editPage);
    auto* syncPage = new QWidget(pages_);
    syncPage->setObjectName("Ts_Sync");
    CreateSyncPage(syncPage);
    pages_->addWidget(editPage);
    pages_->addWidget(syncPage);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CreateLeftStrip());
    layout->addWidget(pages_, 1);
    CreatePopupMenu();
    // A shortcut, so that the key never reaches the rich view as a typed letter.
    QAction* styleCombo = NewFormAction(this, "Ac_OpenStyleCombo", QString(), QKeySequence("Alt+S"),
                                        Qt::WindowShortcut, [this] { ToggleStyleComboFocus(); });
    addAction(styleCombo);
    resize(640, 300);
}

void TEventEditor::ToggleStyleComboFocus() {
    // The style combo, or back to the view in front when it has the focus already.
    if (stylesList_->hasFocus()) {
        // currentWidget is the rich view or the source view, whichever is in front.
        views_->currentWidget()->setFocus();
    } else {
        stylesList_->setFocus();
    }
}

TEventEditor::~TEventEditor() {
    // The window's placement is saved when the editor is destroyed.
    SaveFormPlacement(*this, shared_.Folders());
}

QTextEdit* TEventEditor::RichView() const {
    return rich_;
}

void TEventEditor::SetFormatDialogs(IFormatDialogs* dialogs) {
    // Passing null goes back to the editor's own dialogs.
    formatDialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

QWidget* TEventEditor::CreateLeftStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName("Pn_Left");
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::array<std::pair<const char*, const char*>, 4> labels{
        {{"Lb_EditPage", "Ed"}, {"Lb_SyncPage", "Sy"}, {"Lb_Prev", "Prv"}, {"Lb_Next", "Nxt"}}};
    for (const auto& [name, caption] : labels) {
        auto* label = new QToolButton(strip);
        label->setObjectName(name);
        label->setText(caption);
        label->setAutoRaise(true);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    // findChild looks the buttons up by the names set in the loop above, so each name here has to
    // match one in labels.
    connect(strip->findChild<QToolButton*>("Lb_EditPage"), &QToolButton::clicked, this,
            [this] { ShowSyncPage(false); });
    connect(strip->findChild<QToolButton*>("Lb_SyncPage"), &QToolButton::clicked, this,
            [this] { ShowSyncPage(true); });
    connect(strip->findChild<QToolButton*>("Lb_Prev"), &QToolButton::clicked, this,
            [this] { listing_.Action("Ac_PrevEvent")->trigger(); });
    connect(strip->findChild<QToolButton*>("Lb_Next"), &QToolButton::clicked, this,
            [this] { listing_.Action("Ac_NextEvent")->trigger(); });
    return strip;
}

void TEventEditor::ShowSyncPage(bool sync) {
    // Index 0 is the edit page and 1 is the sync page, in the order the constructor adds them.
    pages_->setCurrentIndex(sync ? 1 : 0);
}

QLineEdit* TEventEditor::AddTimeField(const char* name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    // Unfilled digits show as spaces, and displayText keeps those spaces; CopyTime and FieldTime
    // rely on this.
    field->setInputMask("0:00:00.00; ");
    // The width fits the longer pattern "00:00:00.000" plus 8 pixels.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance("00:00:00.000") + 8);
    return field;
}

QLineEdit* TEventEditor::AddNumberField(const char* name, const QString& mask) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setInputMask(mask);
    field->setMaximumWidth(50);
    // Every number field goes through FieldEdited, which reads all of the override fields back
    // into the record.
    connect(field, &QLineEdit::textEdited, this, [this] { FieldEdited(); });
    return field;
}

void TEventEditor::CreateEditPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* times = new QHBoxLayout;
    start_ = AddTimeField("Ed_Start");
    end_ = AddTimeField("Ed_End");
    duration_ = AddTimeField("Ed_Duration");
    auto* takeStart = new QToolButton(this);
    takeStart->setObjectName("Lb_S");
    takeStart->setText("S");
    auto* takeEnd = new QToolButton(this);
    takeEnd->setObjectName("Lb_E");
    takeEnd->setText("E");
    // S and E ask the listing for the player's time: true for the start, false for the end.
    connect(takeStart, &QToolButton::clicked, this,
            [this] { listing_.Notify(TEventsListing::kTakePlayerTime, true); });
    connect(takeEnd, &QToolButton::clicked, this,
            [this] { listing_.Notify(TEventsListing::kTakePlayerTime, false); });
    for (QWidget* widget : std::initializer_list<QWidget*>{takeStart, start_, takeEnd, end_, duration_}) {
        times->addWidget(widget);
    }
    // textEdited fires only on user edits and not on setText, so ShowTimes and CopyTime do not
    // loop back into these handlers.
    connect(start_, &QLineEdit::textEdited, this, [this] { TimeEdited(start_); });
    connect(end_, &QLineEdit::textEdited, this, [this] { TimeEdited(end_); });
    connect(duration_, &QLineEdit::textEdited, this, [this] { DurationEdited(); });
    dialogue_ = Toggle(this, "Bt_Dialogue", "D");
    comment_ = Toggle(this, "Bt_Comment", "#");
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(dialogue_);
    kinds->addButton(comment_);
    // The group is exclusive, so exactly one of dialogue and comment stays checked once LoadEvent
    // has checked one.
    connect(kinds, &QButtonGroup::buttonClicked, this, [this] { FieldEdited(); });
    times->addWidget(dialogue_);
    times->addWidget(comment_);
    stylesList_ = new QComboBox(this);
    stylesList_->setObjectName("Cb_StylesList");
    // activated fires only on a user choice. The style is applied first, so the text is redrawn
    // before the fields are read.
    connect(stylesList_, &QComboBox::activated, this, [this] {
        ApplyStyle(stylesList_->currentText());
        FieldEdited();
    });
    times->addWidget(stylesList_, 1);
    layout->addLayout(times);
    // The overrides and the speaker on a second row.
    auto* overrides = new QHBoxLayout;
    layer_ = AddNumberField("Ed_Layer", "000");
    marginL_ = AddNumberField("Ed_LeftMargin", "0000");
    marginR_ = AddNumberField("Ed_RightMargin", "0000");
    marginV_ = AddNumberField("Ed_VertMargin", "0000");
    for (QWidget* widget : std::initializer_list<QWidget*>{layer_, marginL_, marginR_, marginV_}) {
        overrides->addWidget(widget);
    }
    name_ = new QLineEdit(this);
    name_->setObjectName("Ed_Name");
    name_->setMaxLength(80);
    name_->setPlaceholderText("Speaker Name");
    connect(name_, &QLineEdit::textEdited, this, [this] { SetPending(true); });
    overrides->addWidget(name_, 1);
    layout->addLayout(overrides);
    layout->addLayout(CreateFormatBar());
    layout->addLayout(CreateViews(), 1);
    layout->addWidget(CreateApplyPanel());
}

QLayout* TEventEditor::CreateFormatBar() {
    auto* format = new QHBoxLayout;
    auto* wysiwyg = Toggle(this, "Bt_WYSIWYG", "W");
    auto* sourceMode = Toggle(this, "Bt_Source", "S");
    auto* modes = new QButtonGroup(this);
    // The ids 0 and 1 equal the indexes of rich_ and source_ in views_, so idClicked switches the
    // view directly.
    modes->addButton(wysiwyg, 0);
    modes->addButton(sourceMode, 1);
    wysiwyg->setChecked(true);
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) { views_->setCurrentIndex(id); });
    bold_ = Toggle(this, "Bt_Bold", "B");
    italic_ = Toggle(this, "Bt_Italic", "I");
    connect(bold_, &QToolButton::clicked, this, [this] { ToggleFormat(true); });
    connect(italic_, &QToolButton::clicked, this, [this] { ToggleFormat(false); });
    const char* horizontalNames[] = {"Bt_Left", "Bt_Center", "Bt_Right"};
    const char* verticalNames[] = {"Bt_Top", "Bt_Mid", "Bt_Sub"};
    auto* horizontal = new QButtonGroup(this);
    auto* vertical = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        horizontal_[i] = Toggle(this, horizontalNames[i], QString("LCR")[i]);
        vertical_[i] = Toggle(this, verticalNames[i], QString("TMB")[i]);
        horizontal->addButton(horizontal_[i]);
        vertical->addButton(vertical_[i]);
    }
    // Alignment clicks rewrite the source from the rich view; RichToSource reads the buttons
    // through Alignment().
    connect(horizontal, &QButtonGroup::buttonClicked, this, [this] { RichToSource(); });
    connect(vertical, &QButtonGroup::buttonClicked, this, [this] { RichToSource(); });
    // The face and size labels open the font dialog, the colour label and the swatch the colour dialog.
    fontFace_ = new QLabel(this);
    fontFace_->setObjectName("Lb_FontFace");
    fontSize_ = new QLabel(this);
    fontSize_->setObjectName("Lb_FontSize");
    colourLabel_ = new QLabel("Color", this);
    colourLabel_->setObjectName("Lb_Color");
    colourSwatch_ = new QFrame(this);
    colourSwatch_->setObjectName("Sh_FnColor");
    colourSwatch_->setFixedSize(16, 16);
    colourSwatch_->setFrameShape(QFrame::Box);
    colourSwatch_->setAutoFillBackground(true);
    for (QFrame* frame : std::initializer_list<QFrame*>{fontFace_, fontSize_, colourLabel_, colourSwatch_}) {
        frame->setFrameShape(QFrame::Box);
        frame->setCursor(Qt::PointingHandCursor);
        // The editor filters these frames: a mouse release on them opens the font or colour dialog
        // (see eventFilter).
        frame->installEventFilter(this);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{
             wysiwyg, sourceMode, bold_, italic_, horizontal_[0], horizontal_[1], horizontal_[2],
             vertical_[0], vertical_[1], vertical_[2], fontFace_, fontSize_, colourLabel_, colourSwatch_}) {
        format->addWidget(widget);
    }
    format->addStretch(1);
    return format;
}

QLayout* TEventEditor::CreateViews() {
    auto* layout = new QVBoxLayout;
    views_ = new QStackedWidget(this);
    rich_ = new TRichView(this);
    rich_->setObjectName("RichEdit1");
    rich_->setLineWrapMode(QTextEdit::NoWrap);
    source_ = new QPlainTextEdit(this);
    source_->setObjectName("Memo1");
    // The black default matches the back colour the popup checks at first (rgb 0).
    SetBackColour(Qt::black);
    views_->addWidget(rich_);
    views_->addWidget(source_);
    // Only the rich view's handler checks the guard here; SourceEdited checks it itself.
    connect(rich_, &QTextEdit::textChanged, this, [this] {
        if (guard_ == 0) {
            RichToSource();
        }
    });
    connect(rich_, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChanged(); });
    connect(rich_, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChanged(); });
    connect(source_, &QPlainTextEdit::textChanged, this, [this] { SourceEdited(); });
    for (QWidget* view : std::initializer_list<QWidget*>{rich_, source_}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Both views open the same popup, placed at the clicked point.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { popup_->popup(view->mapToGlobal(at)); });
    }
    layout->addWidget(views_);
    return layout;
}

QWidget* TEventEditor::CreateApplyPanel() {
    applyPanel_ = new QWidget(this);
    applyPanel_->setObjectName("Pn_Apply");
    auto* applyLayout = new QHBoxLayout(applyPanel_);
    auto* apply = new QPushButton("&Apply", applyPanel_);
    apply->setObjectName("Bt_Apply");
    auto* cancel = new QPushButton("Cancel", applyPanel_);
    cancel->setObjectName("Bt_Cancel");
    connect(apply, &QPushButton::clicked, this,
            [this] { listing_.Notify(TEventsListing::kCommitOrDrop, true); });
    connect(cancel, &QPushButton::clicked, this,
            [this] { listing_.Notify(TEventsListing::kCommitOrDrop, false); });
    applyLayout->addStretch(1);
    applyLayout->addWidget(apply);
    applyLayout->addWidget(cancel);
    // Hidden until SetPending(true) shows it.
    applyPanel_->hide();
    return applyPanel_;
}

void TEventEditor::CreateSyncPage(QWidget* page) {
    auto* layout = new QGridLayout(page);
    subText_ = new QLabel(page);
    subText_->setObjectName("Lb_SubText");
    subText_->setTextFormat(Qt::PlainText);
    layout->addWidget(subText_, 0, 0, 1, 6);
    syncStart_ = AddTimeField("Ed_SyncStart");
    syncEnd_ = AddTimeField("Ed_SyncEnd");
    syncDuration_ = AddTimeField("Ed_SyncDuration");
    // Each sync field mirrors a field of the edit page; SyncFieldEdited copies it over, then runs
    // that field's handler.
    connect(syncStart_, &QLineEdit::textEdited, this, [this] { SyncFieldEdited(syncStart_, start_); });
    connect(syncEnd_, &QLineEdit::textEdited, this, [this] { SyncFieldEdited(syncEnd_, end_); });
    connect(syncDuration_, &QLineEdit::textEdited, this,
            [this] { SyncFieldEdited(syncDuration_, duration_); });
    const std::array<std::pair<const char*, QLineEdit*>, 3> rows{
        {{"Start", syncStart_}, {"End", syncEnd_}, {"Duration", syncDuration_}}};
    for (int row = 0; row < 3; ++row) {
        layout->addWidget(new QLabel(rows[row].first, page), row + 1, 0);
        layout->addWidget(rows[row].second, row + 1, 1);
    }
    // Steps in milliseconds. Start steps go on the Start row (grid row 1) and duration steps on
    // the Duration row (row 3).
    const std::array<std::pair<const char*, int32_t>, 4> steps{
        {{"M05", -500}, {"M02", -200}, {"P02", 200}, {"P05", 500}}};
    for (int i = 0; i < 4; ++i) {
        const QByteArray suffix = steps[i].first;
        layout->addWidget(AddStepLabel(page, "Lb_Start" + suffix, steps[i].second, false), 1, 2 + i);
        layout->addWidget(AddStepLabel(page, "Lb_Dur" + suffix, steps[i].second, true), 3, 2 + i);
    }
    goOffset_ = new QSpinBox(page);
    goOffset_->setObjectName("Ed_GoPos2Diff");
    // The offset in seconds that GoToSubtitle adds to the start time.
    goOffset_->setRange(-100, 100);
    goOffset_->setValue(0);
    auto* go = new QPushButton("Go to subtitle", page);
    go->setObjectName("Bt_GoToSubTimecode");
    connect(go, &QPushButton::clicked, this, [this] { GoToSubtitle(); });
    auto* goRow = new QHBoxLayout;
    goRow->addWidget(go);
    goRow->addWidget(goOffset_);
    goRow->addWidget(new QLabel("secondes", page));
    goRow->addStretch(1);
    layout->addLayout(goRow, 4, 0, 1, 6);
    layout->setRowStretch(5, 1);
}

QToolButton* TEventEditor::AddStepLabel(QWidget* parent, const char* name, int32_t step, bool duration) {
    auto* label = new QToolButton(parent);
    label->setObjectName(name);
    // The step in seconds with one decimal, with "+" for positive steps: 200 shows "+0.2" and -500
    // shows "-0.5".
    label->setText(QString::number(step / 1000.0, 'f', 1).prepend(step > 0 ? "+" : ""));
    label->setAutoRaise(true);
    connect(label, &QToolButton::clicked, this, [this, step, duration] { StepTime(step, duration); });
    return label;
}

void TEventEditor::CreatePopupMenu() {
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys,
                            std::function<void()> handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, std::move(handler));
        return action;
    };
    const auto onFocused = [this](const char* slot) {
        return [this, slot] {
            // The slot is called by name on whatever has the focus. A widget without that slot
            // makes the call fail, so nothing happens.
            if (QWidget* focused = focusWidget()) {
                QMetaObject::invokeMethod(focused, slot);
            }
        };
    };
    // The edit actions act on the focused field; the views and the fields handle their own keys.
    add(popup_, "Ac_EditCut", "Cu&t", QKeySequence("Ctrl+X"), onFocused("cut"));
    add(popup_, "Ac_EditCopy", "&Copy", QKeySequence("Ctrl+C"), onFocused("copy"));
    add(popup_, "Ac_EditPaste", "&Paste", QKeySequence("Ctrl+V"), onFocused("paste"));
    add(popup_, "Ac_EditSelectAll", "Select &All", QKeySequence("Ctrl+A"), onFocused("selectAll"));
    add(popup_, "Ac_EditUndo", "&Undo", QKeySequence("Ctrl+Z"), onFocused("undo"));
    // The text views get no del call; the selection is removed through a cursor, taken from
    // whichever view is in front.
    add(popup_, "Ac_EditDelete", "&Delete", QKeySequence("Ctrl+Del"), [this] {
        if (auto* line = qobject_cast<QLineEdit*>(focusWidget())) {
            line->del();
        } else if (focusWidget() == rich_ || focusWidget() == source_) {
            QTextCursor cursor = SourceMode() ? source_->textCursor() : rich_->textCursor();
            cursor.removeSelectedText();
        }
    });
    popup_->addSeparator();
    QMenu* effects = popup_->addMenu("Events Effects");
    effects->setObjectName("Mi_EventsEffects");
    add(effects, "Mi_MakeVertical", "Make Text Vertical", {}, [this] { MakeTextVertical(); });
    add(effects, "Mi_RemoveOverride", "Remove Styles Override", {}, [this] { RemoveStylesOverride(); });
    add(popup_, "Mi_DeleteEvent", "Delete Actual Event", {},
        [this] { listing_.Notify(TEventsListing::kDeleteEvents, true); });
    QMenu* back = popup_->addMenu("WYSIWYG Backcolor");
    back->setObjectName("Mi_Backcolor");
    auto* colours = new QActionGroup(back);
    for (const auto& [caption, rgb] : kBackColours) {
        // rgb is captured by init-capture because a structured binding cannot be captured
        // directly. The object name is the caption without spaces, so "Navy Blue" gives
        // "Mi_Back_NavyBlue".
        QAction* action = add(back, "", caption, {}, [this, rgb = rgb] { SetBackColour(QColor(rgb)); });
        action->setObjectName(QString("Mi_Back_%1").arg(QString(caption).remove(' ')));
        action->setCheckable(true);
        action->setChecked(rgb == 0);
        colours->addAction(action);
    }
    // Only the popup's own actions are added, so their shortcuts work without the menu open; the
    // submenu items carry no shortcut.
    for (QAction* action : popup_->actions()) {
        addAction(action);
    }
}

bool TEventEditor::LoadEvent(TTextEvent* event, const TPointer<TStyles>* styles, bool advanced) {
    // Without an event or a style list, the editor hides and loads nothing.
    if (event == nullptr || styles == nullptr) {
        hide();
        return false;
    }
    // The guard is held for the whole load, so the field and text updates below do not reach the
    // change handlers or mark the edit pending.
    Guard guard(guard_);
    layer_->setVisible(advanced);
    // The event is kept through an item reference; EditLost checks later whether it is still
    // there.
    edited_ = TItemRef<TSubEvents>::Of(event);
    const TSelect* select = shared_.IsEditingSelect() ? shared_.CurrentSelect() : nullptr;
    timesSelect_ = TItemRef<TSelect>::Of(select);
    selectTimes_ = select != nullptr;
    styles_ = styles;
    advanced_ = advanced;
    SetPending(false);
    working_->Assign(*event);
    TTextEventRecord* record = working_->GetTextRecord();
    // When editing through a select, the times are shown as video times; TakeBackSelectTimes
    // converts them back on apply.
    if (select != nullptr) {
        record->head.start = SelectToVideoTime(*select, record->head.start);
        record->head.end = SelectToVideoTime(*select, record->head.end);
    }
    if (record->styleName[0] == 0) {
        // Eight characters copy "Default" together with its terminating zero.
        std::copy_n(u"Default", 8, record->styleName);
    }
    const QString styleName = QString::fromStdU16String(std::u16string(record->styleName));
    stylesList_->clear();
    for (const TStyles* style = styles->Head; style != nullptr; style = style->Next) {
        stylesList_->addItem(QString::fromStdU16String(std::u16string(style->Record.name)));
    }
    // If the name is not in the list, findText gives -1 and the combo shows no current item.
    stylesList_->setCurrentIndex(stylesList_->findText(styleName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ShowTimes();
    marginL_->setText(QString::number(record->marginL));
    marginR_->setText(QString::number(record->marginR));
    marginV_->setText(QString::number(record->marginV));
    layer_->setText(QString::number(record->head.layer));
    (record->head.comment != 0 ? comment_ : dialogue_)->setChecked(true);
    const QString text = QString::fromStdU16String(std::u16string(working_->GetText()));
    source_->setPlainText(text);
    subText_->setText(text);
    ApplyStyle(styleName);
    rich_->moveCursor(QTextCursor::End);
    // The view shows the text from its start, even where a large style makes it wider than the view and
    // the caret at its end is out of sight until the user moves or types.
    rich_->horizontalScrollBar()->setValue(rich_->horizontalScrollBar()->minimum());
    rich_->verticalScrollBar()->setValue(rich_->verticalScrollBar()->minimum());
    // The load ends not pending, whatever the steps above set.
    SetPending(false);
    return true;
}

const TSubtitleStyleRecord& TEventEditor::CurrentStyle() const {
    return *style_;
}

void TEventEditor::ApplyStyle(const QString& name) {
    const TSubtitleStyleRecord* found = nullptr;
    const TSubtitleStyleRecord* fallback = nullptr;
    for (const TStyles* style = styles_ != nullptr ? styles_->Head : nullptr; style != nullptr;
         style = style->Next) {
        const QString styleName = QString::fromStdU16String(std::u16string(style->Record.name));
        // The first style whose name matches, case ignored, is used; otherwise the first one named
        // Default; otherwise the global default.
        found =
            found == nullptr && styleName.compare(name, Qt::CaseInsensitive) == 0 ? &style->Record : found;
        fallback = fallback == nullptr && styleName.compare("Default", Qt::CaseInsensitive) == 0
                       ? &style->Record
                       : fallback;
    }
    *style_ = found != nullptr ? *found : fallback != nullptr ? *fallback : GlobalDefaultStyle();
    TTextEventRecord* record = working_->GetTextRecord();
    const std::u16string chosen = name.toStdU16String();
    // The name is zero-filled and then copied with room for at least one zero, so it is always
    // terminated and a name that is too long is cut short.
    std::fill(std::begin(record->styleName), std::end(record->styleName), u'\0');
    std::copy_n(chosen.begin(), std::min(chosen.size(), std::size(record->styleName) - 1), record->styleName);
    SourceToRich();
    // An alignment override in the text (at or above kOverrideTagBit) beats the style's alignment;
    // the bit is removed to get the code.
    const int32_t alignment = parsed_->GetTextRecord()->alignment >= kOverrideTagBit
                                  ? parsed_->GetTextRecord()->alignment - kOverrideTagBit
                                  : style_->alignment;
    Guard guard(guard_);
    const int32_t horizontal = alignment & 3;
    // Horizontal 0 (no bits) and 2 both select the centre button.
    horizontal_[horizontal == kLeft ? 0 : horizontal == kRight ? 2 : 1]->setChecked(true);
    vertical_[(alignment & kTop) != 0 ? 0 : (alignment & kMiddle) != 0 ? 1 : 2]->setChecked(true);
}

void TEventEditor::SourceToRich() {
    Guard guard(guard_);
    // parsed_ takes the working record and then the source view's text, so the rich view shows
    // what the source says, drawn with the current style's font.
    parsed_->Assign(*working_);
    parsed_->SetText(source_->toPlainText().toStdU16String(), false);
    parsed_->BuildRuns();
    // This runs under the guard, so the rich view's textChanged does not turn around and call
    // RichToSource.
    TRichText::SourceToRich(*parsed_, TRichText::StyleFont(*style_), *rich_->document());
}

void TEventEditor::RichToSource() {
    const TTextEventRecord* record = working_->GetTextRecord();
    TRichText::TLayout layout;
    // The layout comes from the alignment buttons, the style's alignment and the record's
    // position, plus the advanced flag.
    layout.Alignment = Alignment();
    layout.StyleAlignment = style_->alignment;
    layout.Positioned = record->head.positioned != 0;
    layout.X = record->head.posX;
    layout.Y = record->head.posY;
    layout.Advanced = advanced_;
    const std::u16string source =
        TRichText::RichToSource(*rich_->document(), TRichText::StyleFont(*style_), layout);
    {
        // Guarded so that SourceEdited does not parse the text that was just generated back into
        // the rich view.
        Guard guard(guard_);
        source_->setPlainText(QString::fromStdU16String(source));
    }
    SetPending(true);
}

int32_t TEventEditor::Alignment() const {
    const int32_t horizontal = horizontal_[0]->isChecked()   ? kLeft
                               : horizontal_[2]->isChecked() ? kRight
                                                             : kCentre;
    // Bottom adds 0; for example, right + middle gives 3 + 8 = 11.
    return horizontal + (vertical_[0]->isChecked() ? kTop : vertical_[1]->isChecked() ? kMiddle : 0);
}

void TEventEditor::SetAlignment(int32_t alignment) {
    {
        // The buttons change under the guard; the single RichToSource afterwards writes the new
        // alignment into the source.
        Guard guard(guard_);
        const int32_t horizontal = alignment & 3;
        horizontal_[horizontal == kLeft ? 0 : horizontal == kRight ? 2 : 1]->setChecked(true);
        vertical_[(alignment & kTop) != 0 ? 0 : (alignment & kMiddle) != 0 ? 1 : 2]->setChecked(true);
    }
    RichToSource();
}

void TEventEditor::SourceEdited() {
    if (guard_ > 0) {
        return;
    }
    SourceToRich();
    SetPending(true);
}

QString TEventEditor::SourceText() const {
    return source_->toPlainText();
}

TTextEvent* TEventEditor::EditedEvent() const {
    return static_cast<TTextEvent*>(edited_.Get());
}

bool TEventEditor::EditLost() const {
    // The edit is lost when the event is gone, or when it was loaded through a select that no
    // longer exists.
    return EditedEvent() == nullptr || (selectTimes_ && !timesSelect_);
}

bool TEventEditor::ApplyEdit(bool drop) {
    if (!pending_) {
        return false;
    }
    // Pending is cleared before the drop check, so a cancel also hides the Apply panel and tells
    // the listing.
    SetPending(false);
    TTextEvent* edited = EditedEvent();
    if (drop || EditLost()) {
        return false;
    }
    TTextEventRecord* record = working_->GetTextRecord();
    if (const TSelect* select = timesSelect_.Get()) {
        // record->head still holds the shown video times; this puts select times back before the
        // copy.
        TakeBackSelectTimes(*select, *edited, record->head);
    }
    edited->Assign(*working_);
    // The source view's text, not the working copy's, becomes the event's text.
    edited->SetText(source_->toPlainText().toStdU16String(), false);
    listing_.Notify(TEventsListing::kEditorApplied, true);
    return true;
}

void TEventEditor::TakeBackSelectTimes(const TSelect& select, const TTextEvent& edited,
                                       TSubEventRecord& head) {
    const TSubEventRecord& loaded = edited.GetTextRecord()->head;
    const int32_t shownStart = head.start;
    const int32_t shownEnd = head.end;
    // Times the user did not change keep their loaded values exactly, so an apply does not move
    // them through a round trip. Only a field whose shown time differs from the converted loaded
    // time is converted back.
    head.start = loaded.start;
    head.end = loaded.end;
    if (shownStart != SelectToVideoTime(select, loaded.start)) {
        head.start = VideoToSelectTime(select, shownStart, &edited, head, TEventTime::Start);
    }
    if (shownEnd != SelectToVideoTime(select, loaded.end)) {
        head.end = VideoToSelectTime(select, shownEnd, &edited, head, TEventTime::End);
    }
}

void TEventEditor::SetTimes(int32_t start, int32_t end) {
    TTextEventRecord* record = working_->GetTextRecord();
    // A negative value leaves that time as it is: SetTimes(-1, 5000) moves only the end. The edit
    // is marked pending only if one of them changed.
    if (start >= 0) {
        record->head.start = start;
    }
    if (end >= 0) {
        record->head.end = end;
    }
    ShowTimes();
    if (start >= 0 || end >= 0) {
        SetPending(true);
    }
}

void TEventEditor::SetPosition(int32_t x, int32_t y) {
    TTextEventRecord* record = working_->GetTextRecord();
    // In advanced mode the point becomes the event's position and RichToSource writes it into the
    // source.
    if (advanced_) {
        record->head.posX = x;
        record->head.posY = y;
        record->head.positioned = 1;
        RichToSource();
        return;
    }
    // Otherwise the point is given as margins (left x, right 1, vertical y) with top-left
    // alignment.
    record->marginL = x;
    record->marginR = 1;
    record->marginV = y;
    marginL_->setText(QString::number(x));
    marginR_->setText("1");
    marginV_->setText(QString::number(y));
    SetAlignment(kLeft + kTop);
}

void TEventEditor::ShowTimes() {
    // Guarded so that the handlers stay quiet while the fields are refilled; the sync fields are
    // copied from the edit fields.
    Guard guard(guard_);
    const TTextEventRecord* record = working_->GetTextRecord();
    start_->setText(TimeText(record->head.start));
    CopyTime(start_, syncStart_);
    end_->setText(TimeText(record->head.end));
    CopyTime(end_, syncEnd_);
    ShowDuration();
}

void TEventEditor::CopyTime(const QLineEdit* from, QLineEdit* to) {
    // The shown text, blanks included: a field being typed into is left alone when it agrees.
    if (to->displayText() != from->displayText()) {
        to->setText(from->displayText());
    }
}

void TEventEditor::ShowDuration() {
    const TTextEventRecord* record = working_->GetTextRecord();
    const int32_t duration = record->head.end - record->head.start;
    for (QLineEdit* field : {duration_, syncDuration_}) {
        // A negative duration shows as 0 in red: start 5000 and end 4000 show 0:00:00.00 in red.
        field->setText(TimeText(duration < 0 ? 0 : duration));
        field->setStyleSheet(duration < 0 ? "color: red;" : "color: black;");
    }
}

void TEventEditor::TimeEdited(QLineEdit* field) {
    const int32_t time = FieldTime(field);
    TTextEventRecord* record = working_->GetTextRecord();
    (field == start_ ? record->head.start : record->head.end) = time;
    CopyTime(field, field == start_ ? syncStart_ : syncEnd_);
    ShowDuration();
    SetPending(true);
}

void TEventEditor::DurationEdited() {
    TTextEventRecord* record = working_->GetTextRecord();
    // The end follows the start plus the duration, and never comes before the start: start 1000
    // with duration 2500 gives end 3500.
    record->head.end = record->head.start + std::max(0, FieldTime(duration_));
    CopyTime(duration_, syncDuration_);
    end_->setText(TimeText(record->head.end));
    CopyTime(end_, syncEnd_);
    SetPending(true);
}

void TEventEditor::SyncFieldEdited(QLineEdit* field, QLineEdit* twin) {
    // The edit page twin is updated first, because the handlers read the edit page fields.
    CopyTime(field, twin);
    if (twin == duration_) {
        DurationEdited();
    } else {
        TimeEdited(twin);
    }
}

void TEventEditor::StepTime(int32_t step, bool duration) {
    QLineEdit* field = duration ? duration_ : start_;
    // Steps the start or the duration, clamped at 0. A start step leaves the end where it is, so
    // the duration changes by the opposite amount: start 1.00 s with -500 gives 0.50 s.
    field->setText(TimeText(std::max(0, FieldTime(field) + step)));
    if (duration) {
        DurationEdited();
    } else {
        TimeEdited(start_);
    }
}

void TEventEditor::GoToSubtitle() {
    shared_.Video().ShowVideoWindow();
    // The start plus the offset in seconds, clamped at 0: a start of 10.00 s with an offset of -3
    // plays from 7000 ms.
    const int32_t time = std::max(0, FieldTime(start_)) + goOffset_->value() * 1000;
    shared_.Video().PlayAtTitleTime(-1, -1, scrutils::MsToPackedHms(std::max(0, time)));
}

void TEventEditor::FieldEdited() {
    if (guard_ > 0) {
        return;
    }
    TTextEventRecord* record = working_->GetTextRecord();
    // A field that is empty or cannot be converted gives 0. All five values are read back,
    // whichever field changed.
    record->marginL = marginL_->text().toInt();
    record->marginR = marginR_->text().toInt();
    record->marginV = marginV_->text().toInt();
    record->head.layer = layer_->text().toInt();
    record->head.comment = comment_->isChecked() ? 1 : 0;
    SetPending(true);
}

void TEventEditor::SelectionChanged() {
    // The labels, swatch and bold and italic buttons follow the format at the caret. setChecked
    // does not emit clicked, so ToggleFormat is not triggered here.
    const TRichText::TFont font = TRichText::FontOf(rich_->currentCharFormat());
    fontFace_->setText(font.Face);
    fontSize_->setText(QString::number(font.Size));
    QPalette palette = colourSwatch_->palette();
    palette.setColor(QPalette::Window, ColourOf(font.Colour));
    colourSwatch_->setPalette(palette);
    bold_->setChecked(font.Bold);
    italic_->setChecked(font.Italic);
}

void TEventEditor::ToggleFormat(bool bold) {
    QToolButton* button = bold ? bold_ : italic_;
    // The button has already flipped. In source mode a tag such as {\b1} or {\i0} goes in at the
    // cursor; otherwise the rich format is merged and the source rewritten.
    if (SourceMode()) {
        InsertSource(QString(bold ? "{\\b%1}" : "{\\i%1}").arg(button->isChecked() ? 1 : 0));
        return;
    }
    QTextCharFormat format;
    if (bold) {
        format.setFontWeight(button->isChecked() ? QFont::Bold : QFont::Normal);
    } else {
        format.setFontItalic(button->isChecked());
    }
    rich_->mergeCurrentCharFormat(format);
    RichToSource();
}

bool TEventEditor::SourceMode() const {
    return views_->currentWidget() == source_;
}

void TEventEditor::InsertSource(const QString& tags) {
    source_->insertPlainText(tags);
}

void TEventEditor::ChooseFont() {
    TRichText::TFont font = TRichText::FontOf(rich_->currentCharFormat());
    // A cancelled dialog changes nothing.
    if (!formatDialogs_->ChooseFont(font)) {
        return;
    }
    if (SourceMode()) {
        // For example, face Arial, size 20 and charset 0 insert "{\fnArial\fs20\fe0}".
        InsertSource(QString("{\\fn%1\\fs%2\\fe%3}").arg(font.Face).arg(font.Size).arg(font.Charset));
        return;
    }
    QTextCharFormat format;
    format.setFontFamilies({font.Face});
    // The point size is kept at 1 or more; only the low byte of the charset is stored on the
    // format.
    format.setFontPointSize(std::max(1, font.Size));
    format.setProperty(TRichText::kCharsetProperty, font.Charset & 0xFF);
    rich_->mergeCurrentCharFormat(format);
    RichToSource();
    SelectionChanged();
}

void TEventEditor::ChooseColour() {
    uint32_t colour = TRichText::FontOf(rich_->currentCharFormat()).Colour;
    if (!formatDialogs_->ChooseColour(colour)) {
        return;
    }
    // Only the low 24 bits are kept, so 0x0000FF inserts "{\c&HFF&}" and shows as red.
    colour &= 0xFFFFFF;
    if (SourceMode()) {
        InsertSource("{\\c&H" + ColourHex(colour) + "&}");
        return;
    }
    QTextCharFormat format;
    format.setForeground(ColourOf(colour));
    rich_->mergeCurrentCharFormat(format);
    RichToSource();
    SelectionChanged();
}

void TEventEditor::MakeTextVertical() {
    {
        // The document changes under the guard, so its textChanged signals do not rewrite the
        // source partway; one RichToSource follows.
        Guard guard(guard_);
        TRichText::MakeVertical(*rich_->document());
    }
    RichToSource();
}

void TEventEditor::RemoveStylesOverride() {
    const std::u16string plain = TRichText::PlainSource(*rich_->document());
    {
        Guard guard(guard_);
        // The source becomes the plain text, the rich view is redrawn from it, and RichToSource
        // then rebuilds the source with the current alignment and position and marks the edit
        // pending.
        source_->setPlainText(QString::fromStdU16String(plain));
    }
    SourceToRich();
    RichToSource();
}

void TEventEditor::SetBackColour(const QColor& colour) {
    QPalette palette = rich_->palette();
    // The Base role is the background of the text area.
    palette.setColor(QPalette::Base, colour);
    rich_->setPalette(palette);
}

QColor TEventEditor::BackColour() const {
    return rich_->palette().color(QPalette::Base);
}

void TEventEditor::CycleAlignment(int key) {
    const int32_t alignment = Alignment();
    int32_t horizontal = alignment & 3;
    int32_t vertical = alignment & (kTop | kMiddle);
    switch (key) {
    case Qt::Key_Left:
        // Left and right cycle through 1, 2 and 3 and wrap: left from left gives right.
        horizontal = horizontal == kLeft ? kRight : horizontal - 1;
        break;
    case Qt::Key_Right:
        horizontal = horizontal == kRight ? kLeft : horizontal + 1;
        break;
    case Qt::Key_Up:
        // Up goes bottom, middle, top, then back to bottom; Down goes the other way. Other keys
        // change nothing.
        vertical = vertical == kTop ? 0 : vertical == kMiddle ? kTop : kMiddle;
        break;
    case Qt::Key_Down:
        vertical = vertical == kTop ? kMiddle : vertical == kMiddle ? 0 : kTop;
        break;
    default:
        return;
    }
    SetAlignment(horizontal + vertical);
}

void TEventEditor::SetPending(bool pending) {
    // The listing is told only when the state changes; the panel's visibility is set on each call.
    if (pending_ != pending) {
        pending_ = pending;
        listing_.Notify(TEventsListing::kEditPending, pending);
    }
    applyPanel_->setVisible(pending_);
}

void TEventEditor::showEvent(QShowEvent* event) {
    if (!placed_) {
        // The folders are known once the forms are made, so the placement comes back at the first show.
        placed_ = true;
        LoadFormPlacement(*this, shared_.Folders());
    }
    QDialog::showEvent(event);
    // The listing is told after the base class has handled the show.
    listing_.Notify(TEventsListing::kEditorShown, true);
}

void TEventEditor::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // When the window becomes active on the edit page, the focus goes to the view in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && pages_->currentIndex() == 0) {
        views_->currentWidget()->setFocus();
    }
}

void TEventEditor::closeEvent(QCloseEvent* event) {
    // Closing drops any pending edit before the listing is told the editor is closing.
    listing_.Notify(TEventsListing::kCommitOrDrop, false);
    listing_.Notify(TEventsListing::kEditorClosing, false);
    QDialog::closeEvent(event);
}

bool TEventEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == fontFace_ || watched == fontSize_) {
            ChooseFont();
            // Returning true consumes the release, so the frame does not handle it further.
            return true;
        }
        if (watched == colourLabel_ || watched == colourSwatch_) {
            ChooseColour();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEventEditor::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt+Up, Alt+Down and Alt+G act only on the sync page; other Alt keys fall through to the
    // checks below.
    if (modifiers == Qt::AltModifier && pages_->currentIndex() == 1) {
        switch (event->key()) {
        case Qt::Key_Up:
            listing_.Action("Ac_PrevEvent")->trigger();
            return;
        case Qt::Key_Down:
            listing_.Action("Ac_NextEvent")->trigger();
            return;
        case Qt::Key_G:
            GoToSubtitle();
            return;
        default:
            break;
        }
    }
    // Any Ctrl+Alt key ends here, including the ones CycleAlignment ignores, so Ctrl+Alt+Enter
    // does not commit. Only Ctrl+Enter or Alt+Enter reach the commit below.
    if ((modifiers & Qt::ControlModifier) != 0 && (modifiers & Qt::AltModifier) != 0) {
        CycleAlignment(event->key());
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        listing_.Notify(TEventsListing::kCommitOrDrop, true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // close() goes through closeEvent, which drops the pending edit.
        close();
        return;
    }
    if ((modifiers & Qt::ControlModifier) != 0 && (event->key() == Qt::Key_B || event->key() == Qt::Key_I)) {
        QToolButton* button = event->key() == Qt::Key_B ? bold_ : italic_;
        // toggle flips the button as a click would, and ToggleFormat then reads its new state.
        button->toggle();
        ToggleFormat(button == bold_);
        return;
    }
    QDialog::keyPressEvent(event);
}
