/*
 * Shows the events of a timed script, or of a select over one, in a grid backed by
 * TEventsGridModel, and keeps the event editor, multi-edit form, in-place cell editors, find,
 * filters, actions and popup menu in step with the grid. SetCursor picks the item to show and
 * RebuildRows refills the rows and selects one. Each selection move the view reports reaches
 * GridSelectionMoved, which calls UpdateEditors unless ownMoves_ marks it as the listing's own. An
 * edit pending in the event editor (editPending_, set through Notify) is settled by a question
 * before the grid leaves its event; an unanswered question sends the grid back to the edited row.
 * In-place edits start on a second click, a double click or Space, and are driven through
 * eventFilter.
 */
#include "editor/ui/TEventsListing.h"

#include "editor/IEditorDialogs.h"
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/ui/FormAction.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TDragTarget.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventMultiEdit.h"
#include "editor/ui/TEventsEditing.h"
#include "editor/ui/TEventsFilter.h"
#include "editor/ui/TEventsFindReplace.h"
#include "editor/ui/TEventsGridDelegate.h"
#include "editor/ui/TEventsGridHeader.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsGridView.h"
#include "editor/ui/TFindForm.h"
#include "editor/ui/TQtEditToolDialogs.h"
#include "foundation/ErrorReport.h"
#include "platform/text/Format.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

// The width a line edit needs to show its whole text unscrolled: the text, the 2 pixels the edit
// keeps on each side of it, its text margins, the caret and the style's frame.
int WholeTextWidth(const QLineEdit& edit) {
    constexpr int kSideSpace = 2;
    constexpr int kCaret = 1;
    const QMargins margins = edit.textMargins();
    // For a text 60 pixels wide with zero margins, inner is 60 + 4 + 1 = 65, which the style then
    // grows by its frame.
    const int inner = edit.fontMetrics().horizontalAdvance(edit.displayText()) + 2 * kSideSpace + kCaret +
                      margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // The frame width is filled in so that sizeFromContents counts the frame the style draws
    // around the edit.
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.height()), &edit)
        .width();
}

// Fixed height of every grid row in pixels, used as the vertical header's default section size.
constexpr int kRowHeight = 18;
// Default texts keyed by the names strings_ looks up; Translate may replace them. They supply the
// dialog lines and the column headers.
constexpr std::array<std::pair<const char*, const char16_t*>, 16> kStrings{{
    {"Inf_EventChanged_1", u"The event has been changed"},
    {"Inf_EventChanged_2", u"do you want to apply the modifications ?"},
    {"Inf_Replace_1", u"Are you sure you want to remplace all ?"},
    {"Inf_Replace_2", u"This change can't be undone ?"},
    {"Inf_StrNotFound", u"String not found"},
    {"Inf_StrFind", u"Find string"},
    {"Inf_StrReplacedCount", u"String replaced %d time%c"},
    {"Inf_StrReplaceAll", u"Replace All"},
    {"Inf_DelEvents", u"Delete all the selected events ?"},
    {"Inf_DelEvent", u"Delete the selected event ?"},
    {"Inf_NoStyle", u"The language has no style \"%s\": the event keeps its style \"%s\"."},
    {"Col_No", u"No."},
    {"Col_Start", u"Start"},
    {"Col_End", u"End"},
    {"Col_Style", u"Style"},
    {"Col_Text", u"Text"},
}};

// Copies the view into a QString; the view need not end in a null character.
QString Text(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

} // namespace

TEventsListing::TEventsListing(TShared& shared)
    : shared_(shared), model_(std::make_unique<TEventsGridModel>()),
      editor_(std::make_unique<TEventEditor>(shared, *this)),
      multiEdit_(std::make_unique<TEventMultiEdit>(*this)),
      screenToolDialogs_(std::make_unique<TQtEditToolDialogs>()), findForm_(std::make_unique<TFindForm>()),
      findEngine_(std::make_unique<TEventsFindReplace>(shared, *this, *findForm_)) {
    setObjectName("EventsListing");
    setWindowTitle("EventList Editor");
    // Registered before anything (Ask, Translate) reads them by key.
    for (const auto& [key, text] : kStrings) {
        strings_.Add(key, text);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    topBar_ = new QWidget(this);
    topBar_->setObjectName("Pn_Top");
    CreateTopBar(topBar_);
    layout->addWidget(topBar_);
    // Added after the top bar and before the product names, which sets the vertical order of the
    // three.
    grid_ = new TEventsGridView(this);
    grid_->setObjectName("NewEventList");
    grid_->setModel(model_.get());
    // Each change of the current row marks its event's wave range at once, apart from the report
    // that goes through GridSelectionMoved.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MarkWaveRange(model_->EventAt(current.row())); });
    grid_->setItemDelegate(new TEventsGridDelegate(*model_, grid_));
    grid_->setHorizontalHeader(new TEventsGridHeader(grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid never opens its own editors: cells are edited only through the listing's in-place
    // editors.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->setShowGrid(false);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
    // The grid's own key presses (Insert, Space) are caught in eventFilter.
    grid_->installEventFilter(this);
    // Rows are dragged onto the first/last targets; the grid itself takes no drop.
    grid_->setDragDropMode(QAbstractItemView::DragOnly);
    grid_->setDefaultDropAction(Qt::LinkAction);
    // The viewport accepts drops only so that drag enter and drag move events reach eventFilter,
    // which ignores them.
    grid_->viewport()->setAcceptDrops(true);
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_, 1);
    CreateProductNames(layout);
    // Entry 0 is never read because the loop starts at column 1; the number column's width comes
    // from ApplyNumberColumnWidth.
    const int widths[] = {0, 67, 67, 70, 900};
    for (int column = 1; column < TEventsGridModel::kColumnCount; ++column) {
        grid_->setColumnWidth(column, widths[column]);
    }
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { CellClicked(index); });
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { CellDoubleClicked(index); });

    // The in-place editors are children of the viewport, so the rectangles from visualRect place
    // them directly.
    timeEdit_ = new QLineEdit(grid_->viewport());
    timeEdit_->setObjectName("Ed_Time");
    // Each digit may be left blank; blanks read as 0.
    timeEdit_->setInputMask("0:00:00.00; ");
    styleEdit_ = new QComboBox(grid_->viewport());
    styleEdit_->setObjectName("Cb_Styles");
    styleEdit_->setEditable(true);
    textEdit_ = new QLineEdit(grid_->viewport());
    textEdit_->setObjectName("Ed_Text");
    for (QWidget* editor : std::initializer_list<QWidget*>{timeEdit_, styleEdit_, textEdit_}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    // The style box's keys arrive at its line.
    styleEdit_->lineEdit()->installEventFilter(this);
    // textEdited fires only on user edits, but currentTextChanged also fires while
    // StartInPlaceEdit fills the box; that method resets the three flags after filling.
    connect(timeEdit_, &QLineEdit::textEdited, this, [this] { timeChanged_ = true; });
    connect(textEdit_, &QLineEdit::textEdited, this, [this] { textChanged_ = true; });
    connect(styleEdit_, &QComboBox::currentTextChanged, this, [this] { styleChanged_ = true; });
    inPlaceTimer_ = new QTimer(this);
    inPlaceTimer_->setObjectName("Ti_InPlaceEdit");
    // Armed by a second click on the current cell and run after the double-click interval, so a
    // double click can stop it and take over.
    inPlaceTimer_->setSingleShot(true);
    connect(inPlaceTimer_, &QTimer::timeout, this, [this] { StartInPlaceEdit(); });
    CreateActions();
    // Made after CreateActions because the actions it binds must already exist.
    editing_ = std::make_unique<TEventsEditing>(shared_, *this);
    // Made after the actions because it takes them by name through Action.
    CreatePopupMenu();
    shared_.SetWaitInfo(u"Events Filter");
    filter_ = std::make_unique<TEventsFilter>();
    // Needs filter_, which is made on the line above.
    SetToolDialogs(screenToolDialogs_.get());
    // Find and replace work on the listing while it is the form in use.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // isAncestorOf holds only for this listing's descendants, so focus in a separate tool form
        // disables Find and Replace.
        const bool active = now != nullptr && isAncestorOf(now);
        Action("Ac_Find")->setEnabled(active);
        Action("Ac_Replace")->setEnabled(active);
    });
    // The editors follow the grid's moves once everything they use is made.
    static_cast<TEventsGridView*>(grid_)->OnSelectionMoved(
        [this](bool leftPress) { return GridSelectionMoved(leftPress); });
    // A null cursor starts the listing empty: RebuildRows hides the grid and top bar and shows the
    // product names.
    SetCursor(nullptr);
}

void TEventsListing::CreateProductNames(QVBoxLayout* layout) {
    productNames_ = new QWidget(this);
    productNames_->setObjectName("Pn_ProductNames");
    auto* names = new QVBoxLayout(productNames_);
    auto* product = new QLabel("Pellit", productNames_);
    product->setObjectName("Lb_Product");
    QFont large("Verdana");
    large.setPointSize(26);
    large.setBold(true);
    large.setItalic(true);
    product->setFont(large);
    auto* subtitle = new QLabel("The Subtitles Editor ", productNames_);
    subtitle->setObjectName("Lb_Subtitle");
    QFont plain("Verdana");
    plain.setPointSize(10);
    subtitle->setFont(plain);
    names->addStretch(1);
    names->addWidget(product, 0, Qt::AlignHCenter);
    names->addWidget(subtitle, 0, Qt::AlignHCenter);
    names->addStretch(1);
    // Given the same stretch as the grid; RebuildRows shows only one of the two at a time.
    layout->addWidget(productNames_, 1);
}

void TEventsListing::SetDialogs(IEditorDialogs* dialogs) {
    dialogs_ = dialogs;
    // Applies the current tool dialogs again so that the find engine also receives the new editor
    // dialogs.
    SetToolDialogs(toolDialogs_);
}

void TEventsListing::SetToolDialogs(IEditToolDialogs* dialogs) {
    toolDialogs_ = dialogs;
    findEngine_->SetDialogs(dialogs_, dialogs);
    filter_->SetDialogs(dialogs);
}

QList<QWidget*> TEventsListing::ToolForms() const {
    return {findForm_.get(), filter_.get(), multiEdit_.get()};
}

void TEventsListing::OpenFind(bool replace) {
    // The callback is set on each open and ties the form to this listing's engine.
    findForm_->SetEngine([this](const TFindAction& action) { return findEngine_->FindReplace(action); });
    findForm_->ShowMode(replace);
}

void TEventsListing::OpenFilter() {
    // Nothing opens without a script, and the rows are rebuilt with filters on only when Open
    // returns true.
    if (cursor_.Script && filter_->Open(cursor_)) {
        EnableFilters();
    }
}

TEventsListing::~TEventsListing() {
    // The grid gives up the focus while the base class destroys it, after the actions are gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // With no callback the view reports nothing, so selection changes during the grid's
    // destruction never reach GridSelectionMoved.
    static_cast<TEventsGridView*>(grid_)->OnSelectionMoved(nullptr);
    SaveFormPlacement(*this, shared_.Folders());
}

void TEventsListing::CreateTopBar(QWidget* bar) {
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    displayTime_ = new QCheckBox("Display Time", bar);
    displayTime_->setObjectName("Ch_RampedTime");
    displayTime_->setChecked(true);
    // The setting goes to the model, then the viewport repaints; no rebuild or editor update
    // follows.
    connect(displayTime_, &QCheckBox::toggled, this, [this](bool on) {
        model_->SetDisplayTime(on);
        RepaintGrid();
    });
    layout->addWidget(displayTime_);
    auto* first = new QPushButton("Set as First", bar);
    first->setObjectName("Bt_SetAsFirst");
    connect(first, &QPushButton::clicked, this, [this] { SetAsFirst(true, false); });
    auto* last = new QPushButton("Set as Last", bar);
    last->setObjectName("Bt_SetAsLast");
    connect(last, &QPushButton::clicked, this, [this] { SetAsFirst(false, true); });
    // A row dropped on a target clicks its button, so a drop acts as Set as First or Set as Last.
    layout->addWidget(new TDragTarget(bar, "Sh_DragFirst", [first] { first->click(); }));
    layout->addWidget(first);
    layout->addWidget(new TDragTarget(bar, "Sh_DragLast", [last] { last->click(); }));
    layout->addWidget(last);
    layout->addStretch(1);
    auto* filters = new QPushButton("Filters...", bar);
    filters->setObjectName("Bt_SetFilters");
    connect(filters, &QPushButton::clicked, this, [this] { OpenFilter(); });
    layout->addWidget(filters);
}

QAction* TEventsListing::AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                                   std::function<void()> handler) {
    // Read before the handler is moved into NewFormAction.
    const bool bound = static_cast<bool>(handler);
    QAction* action =
        NewFormAction(this, name, caption, shortcut, Qt::WidgetWithChildrenShortcut, std::move(handler));
    // Bound later by the code that carries it out (event creation and clipboard, find, filters).
    action->setEnabled(bound);
    // The shortcuts use WidgetWithChildrenShortcut, so they fire while the focus is on the grid or
    // on its in-place editors.
    grid_->addAction(action);
    // Action finds it by this name later.
    actions_[name] = action;
    return action;
}

void TEventsListing::CreateActions() {
    AddAction("Ac_EditEvent", "Edit Event", QKeySequence(Qt::Key_Return), [this] { EditSelection(); });
    // Ctrl+N works from every form, and where the user works (the events preview, the video window)
    // chooses the new event's times; Insert works on the grid only.
    AddAction("Ac_NewEvent", "Add a New Event", QKeySequence("Ctrl+N"), nullptr)
        ->setShortcutContext(Qt::ApplicationShortcut);
    AddAction("Ac_DelEvents", "Delete Event", QKeySequence(Qt::Key_Delete),
              [this] { DeleteSelectedEvents(true); });
    // The editors follow the selection as they follow every other.
    AddAction("Ac_SelectAll", "Se&lect all events", QKeySequence("Ctrl+A"), [this] { grid_->selectAll(); });
    AddAction("Ac_NextEvent", "Next event", {}, [this] { MoveCurrent(1); });
    AddAction("Ac_PrevEvent", "Previous event", {}, [this] { MoveCurrent(-1); });
    AddAction("Ac_Find", "Find Text in Events", QKeySequence("Ctrl+F"), [this] { OpenFind(false); });
    AddAction("Ac_Replace", "Replace Text in Events", QKeySequence("Ctrl+H"), [this] { OpenFind(true); });
    AddAction("Ac_SetAsFirst", "Set as First Event", {}, [this] { SetAsFirst(true, false); });
    AddAction("Ac_SetAsLast", "Set as Last Event", {}, [this] { SetAsFirst(false, true); });
    AddAction("Ac_SetRange", "Set Range of Events", {}, [this] { SetAsFirst(true, true); });
    // Selects every row, then sets the select's window from the first row to the last.
    AddAction("Ac_SetAll", "Select All Events", {}, [this] {
        grid_->selectAll();
        SetAsFirst(true, true);
    });
    AddAction("Ac_MergeEvents", "Merge Two Events", {}, nullptr);
    AddAction("Ac_CopyEvents", "&Copy event(s)", QKeySequence("Ctrl+C"), nullptr);
    AddAction("Ac_CutEvents", "Cu&t event(s)", QKeySequence("Ctrl+X"), nullptr);
    AddAction("Ac_PasteEvents", "&Paste event(s)", QKeySequence("Ctrl+V"), nullptr);
    // Toggling it rebuilds the rows with or without the filter. It starts checked.
    AddAction("Ac_UseFilters", "Use Filters", {}, [this] { RebuildRows(false); })->setCheckable(true);
    Action("Ac_UseFilters")->setChecked(true);
    AddAction("Ac_GoToEvent", "Go To Event Timecode", QKeySequence("Ctrl+G"),
              [this] { GoToEventTime(Action("Ac_GoToEvent")); });
    // Moves first and then jumps. On the last row MoveCurrent does nothing, so the jump goes to
    // the same event.
    AddAction("Ac_GoToNextEvent", "Go To Next Event T.C.", QKeySequence("Shift+Ctrl+Right"), [this] {
        MoveCurrent(1);
        GoToEventTime(Action("Ac_GoToNextEvent"));
    });
    AddAction("Ac_GoToPrevEvent", "Go To The Previous Event T.C.", QKeySequence("Shift+Ctrl+Left"), [this] {
        MoveCurrent(-1);
        GoToEventTime(Action("Ac_GoToPrevEvent"));
    });
    AddAction("Ac_LocateEvent", "Locate Event in Preview", QKeySequence("Ctrl+L"), [this] { LocateEvent(); });
    CreateBookmarkActions();
}

void TEventsListing::CreateBookmarkActions() {
    // Bound by the event creation, clipboard and bookmark code (TEventsEditing).
    for (int key = 1; key <= 10; ++key) {
        // Keys 1 to 10 give numbers 1 to 9 and then 0, so the tenth pair of actions uses digit 0,
        // for example Ac_SetBook0 on Shift+Ctrl+0.
        const int number = key % 10;
        const QString caption = QString("Bookmark %1").arg(number);
        const QByteArray digit = QByteArray::number(number);
        AddAction(QByteArray("Ac_SetBook" + digit).constData(), caption,
                  QKeySequence("Shift+Ctrl+" + QString(digit)), nullptr)
            ->setData(number);
        AddAction(QByteArray("Ac_GoBook" + digit).constData(), caption,
                  QKeySequence("Ctrl+" + QString(digit)), nullptr)
            ->setData(number);
    }
}

void TEventsListing::CreatePopupMenu() {
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    // Builds one named submenu from actions looked up by name.
    const auto subMenu = [this](const char* name, const QString& caption,
                                std::initializer_list<const char*> items) {
        QMenu* menu = popup_->addMenu(caption);
        menu->setObjectName(name);
        for (const char* item : items) {
            menu->addAction(Action(item));
        }
    };
    popup_->addAction(Action("Ac_EditEvent"));
    popup_->addAction(Action("Ac_NewEvent"));
    subMenu("Mi_GoToEvent", "Go To Event Timecode", {"Ac_GoToEvent", "Ac_GoToNextEvent", "Ac_GoToPrevEvent"});
    popup_->addAction(Action("Ac_LocateEvent"));
    popup_->addSeparator();
    for (const char* name :
         {"Ac_CopyEvents", "Ac_CutEvents", "Ac_PasteEvents", "Ac_DelEvents", "Ac_SelectAll"}) {
        popup_->addAction(Action(name));
    }
    popup_->addSeparator();
    popup_->addAction(Action("Ac_Find"));
    popup_->addAction(Action("Ac_Replace"));
    popup_->addSeparator();
    subMenu("Mi_ToggleBookmarks", "Toggle Bookmarks",
            {"Ac_SetBook1", "Ac_SetBook2", "Ac_SetBook3", "Ac_SetBook4", "Ac_SetBook5", "Ac_SetBook6",
             "Ac_SetBook7", "Ac_SetBook8", "Ac_SetBook9", "Ac_SetBook0"});
    subMenu("Mi_GoToBookmarks", "Go To Bookmarks",
            {"Ac_GoBook1", "Ac_GoBook2", "Ac_GoBook3", "Ac_GoBook4", "Ac_GoBook5", "Ac_GoBook6", "Ac_GoBook7",
             "Ac_GoBook8", "Ac_GoBook9", "Ac_GoBook0"});
    popup_->addAction(Action("Ac_MergeEvents"));
    popup_->addSeparator();
    subMenu("Mi_EventsSelection", "Events Selection",
            {"Ac_SetAsFirst", "Ac_SetAsLast", "Ac_SetRange", "Ac_SetAll"});
}

QAction* TEventsListing::Action(const char* name) const {
    const auto found = actions_.find(name);
    return found != actions_.end() ? found->second : nullptr;
}

QList<QAction*> TEventsListing::MenuActions() const {
    QList<QAction*> list;
    // The actions offered to the main menu, in menu order.
    for (const char* name : {"Ac_NewEvent", "Ac_CopyEvents", "Ac_CutEvents", "Ac_PasteEvents", "Ac_DelEvents",
                             "Ac_SelectAll", "Ac_Find", "Ac_Replace", "Ac_NextEvent", "Ac_PrevEvent"}) {
        list.push_back(Action(name));
    }
    return list;
}

void TEventsListing::SetCursor(const TProfileCursor* cursor) {
    // An edit pending on an event of the item left is settled while that item is still shown; a
    // question closed without an answer keeps it (and the editor on its event) while the rows change.
    const bool kept = LeavesEditedItem(cursor) && !SettlePendingEdit();
    TScriptControl* script = cursor != nullptr ? cursor->Script.Get() : nullptr;
    // Only a select that has its TSelect, or a timed script, is shown; anything else, or no script
    // at all, empties the listing.
    const bool select = cursor != nullptr && cursor->ItemKind == TProfileCursor::kSelect && cursor->Select;
    const bool timedScript = cursor != nullptr && cursor->ItemKind == TProfileCursor::kTimedScript;
    if (script == nullptr || (!select && !timedScript)) {
        // The cleared cursor sends RebuildRows down its no-script path.
        cursor_ = TProfileCursor{};
        model_->SetSelect(nullptr, nullptr);
        RebuildRows(false);
        shared_.SetMainCaption(windowTitle().toStdU16String());
        // When the user kept the pending edit, the editors stay on its event instead of being
        // reloaded.
        if (!kept) {
            UpdateEditors(false, false);
        }
        return;
    }
    show();
    cursor_ = *cursor;
    // A script with no file name is named by its path.
    std::u16string caption = script->FileName.empty() ? script->Path : script->FileName;
    if (select) {
        const TSelect* selection = cursor->Select.Get();
        // A select named A over b.ass gives the caption "A - (b.ass)".
        caption = QString::fromStdString(selection->Name).toStdU16String() + u" - (" + caption + u")";
        model_->SetSelect(selection, cursor->Title.Get());
    } else {
        model_->SetSelect(nullptr, nullptr);
    }
    shared_.SetMainCaption(caption);
    for (const char* name :
         {"Sh_DragFirst", "Sh_DragLast", "Bt_SetAsFirst", "Bt_SetAsLast", "Ch_RampedTime"}) {
        // The drag targets, Set as First/Last buttons and the display-time box are shown for
        // selects only.
        if (auto* widget = findChild<QWidget*>(name)) {
            widget->setVisible(select);
        }
    }
    // True: with no event to restore, the first row in the select's range is chosen.
    RebuildRows(true);
    if (!kept) {
        UpdateEditors(false, false);
    }
}

bool TEventsListing::RebuildRows(bool rangeSelection) {
    // Counts as the listing's own move, so the selection changes made here, including SelectRow's
    // own report, return at once from GridSelectionMoved. Callers update the editors themselves.
    const QScopedValueRollback ownMove(ownMoves_, ownMoves_ + 1);
    // An open in-place editor belongs to a row that is about to change, so it is dropped first.
    DropInPlaceEdit();
    TScriptControl* script = cursor_.Script.Get();
    if (script == nullptr) {
        model_->Rows().Clear();
        model_->Reset();
        grid_->hide();
        topBar_->hide();
        productNames_->show();
        return false;
    }
    const TSubEvents* cursorEvent = cursor_.Event.Get();
    // The cursor's event is used once, as the row to select again, and then cleared.
    cursor_.Event = {};
    TEventRows::TFilter filter;
    if (Action("Ac_UseFilters")->isChecked()) {
        // Filtering applies only while Use Filters is checked; an empty filter keeps every event.
        filter = [this](const TSubEvents& event) { return filter_->Accepts(event); };
    }
    const auto result = model_->Rows().Rebuild(script->Events, cursorEvent, cursor_.Select.Get(), filter);
    model_->Reset();
    ApplyNumberColumnWidth();
    // With CursorRow -1, rangeSelection true and FirstRowInRange 12, row 12 is selected; with
    // FirstRowInRange -1 the next line falls back to row 0.
    const int row = result.CursorRow >= 0 ? result.CursorRow : rangeSelection ? result.FirstRowInRange : -1;
    SelectRow(row >= 0 ? row : 0);
    productNames_->hide();
    grid_->show();
    topBar_->show();
    // Tells the caller whether at least two rows are shown.
    return model_->Rows().Count() >= 2;
}

void TEventsListing::ApplyNumberColumnWidth() {
    // The letter count comes from NumberColumnLetters for one more than the row count; a string of
    // that many Qs is measured and 2 pixels are added.
    const QString letters(TEventRows::NumberColumnLetters(model_->Rows().Count() + 1), QChar('Q'));
    grid_->setColumnWidth(TEventsGridModel::kNumber, grid_->fontMetrics().horizontalAdvance(letters) + 2);
}

void TEventsListing::SelectRow(int row) {
    // An out-of-range row, including any row of an empty grid, clears the selection and reports
    // nothing.
    if (row < 0 || row >= model_->Rows().Count()) {
        grid_->clearSelection();
        return;
    }
    // The current column stays (the start column at first), so the grid does not scroll sideways. The
    // selection is set outright: the view's own commands follow the keys held (Ctrl would toggle the
    // row off again).
    const QModelIndex current = grid_->currentIndex();
    const int column = current.isValid() ? current.column() : TEventsGridModel::kStart;
    {
        // The editors follow once the row is both current and selected.
        const QScopedValueRollback ownMove(ownMoves_, ownMoves_ + 1);
        grid_->selectionModel()->setCurrentIndex(
            model_->index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Reported after ownMoves_ is restored, so the editors see the row both current and selected.
    // Inside another own move, such as RebuildRows, this report returns at once.
    GridSelectionMoved(false);
}

void TEventsListing::SetCursorEvent(TSubEvents* event) {
    cursor_.Event = TItemRef<TSubEvents>::Of(event);
}

int TEventsListing::RowOf(const TSubEvents* event) const {
    // A null event, or one with no row, gives -1 after a linear scan.
    for (int row = 0; event != nullptr && row < model_->Rows().Count(); ++row) {
        if (model_->EventAt(row) == event) {
            return row;
        }
    }
    return -1;
}

int TEventsListing::CurrentRow() const {
    const QModelIndex current = grid_->currentIndex();
    // Gives -1 for a current index left beyond the rows.
    return current.isValid() && current.row() < model_->Rows().Count() ? current.row() : -1;
}

std::vector<int> TEventsListing::SelectedRows() const {
    // selectedIndexes holds one index per selected cell; the set keeps each row once, in ascending
    // order. Rows 3 and 1 selected across 5 columns give 10 indexes and the result {1, 3}.
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) {
        if (index.row() < model_->Rows().Count()) {
            rows.insert(index.row());
        }
    }
    return {rows.begin(), rows.end()};
}

bool TEventsListing::UpdateEditors(bool noRefresh, bool forceLoad) {
    // Settling an edit can select rows or rebuild them, which would call back in here; the flag
    // returns those calls at once.
    if (updatingEditors_) {
        return false;
    }
    const QScopedValueRollback updating(updatingEditors_, true);
    // An edit the editor reports as lost is dropped without asking.
    DropLostEdit();
    bool applied = false;
    // The question is asked only when the pending edit's event is not the one current row that is
    // also the only one selected.
    if (editPending_ && !EditorOnCurrentRow()) {
        const int answer = AskToSettle();
        if (answer != IEditorDialogs::kYes && answer != IEditorDialogs::kNo) {
            // The question closed without an answer: the edit stays, and the grid on its row when
            // it shows it.
            ReturnToEditedRow();
            return false;
        }
        applied = answer == IEditorDialogs::kYes;
    }
    // An edit still pending is on the only selected row: the editors show it already.
    const bool loaded = editPending_ || LoadEditors(forceLoad);
    // The wave mark follows the current row, whether or not the editors were loaded.
    MarkWaveRange(model_->EventAt(CurrentRow()));
    if (!noRefresh) {
        grid_->viewport()->update();
    }
    // Records the row and selection now shown, so GridSelectionMoved can skip moves that end where
    // they began.
    NoteSelectionShown();
    // True when the editors loaded an event or a pending edit was applied.
    return loaded || applied;
}

bool TEventsListing::SettlePendingEdit() {
    DropLostEdit();
    if (!editPending_) {
        // With nothing pending there is nothing to ask, and the caller may go on.
        return true;
    }
    const int answer = AskToSettle();
    // Yes and No both settle the edit; any other answer leaves it pending and returns false.
    return answer == IEditorDialogs::kYes || answer == IEditorDialogs::kNo;
}

bool TEventsListing::SettlePendingEditBefore(const TProfileCursor* cursor) {
    // True without asking while the cursor keeps the edited event shown.
    return !LeavesEditedEvent(cursor) || SettlePendingEdit();
}

int TEventsListing::AskToSettle() {
    // Yes applies the edit and selects the same events again, No drops it, and any other answer
    // changes nothing.
    const int answer = Ask("Inf_EventChanged_1", "Inf_EventChanged_2");
    if (answer == IEditorDialogs::kYes) {
        ApplyPendingEdit();
    } else if (answer == IEditorDialogs::kNo) {
        Commit(false);
    }
    return answer;
}

void TEventsListing::DropLostEdit() {
    if (editPending_ && editor_->EditLost()) {
        // ApplyEdit(true) is the same call Commit(false) uses to drop an edit.
        editor_->ApplyEdit(true);
        editPending_ = false;
    }
}

bool TEventsListing::EditorOnCurrentRow() const {
    const int row = CurrentRow();
    const TSubEvents* edited = editor_->EditedEvent();
    return row >= 0 && edited != nullptr && model_->EventAt(row) == edited &&
           SelectedRows() == std::vector{row};
}

bool TEventsListing::ShowsEditedItem() const {
    // Compares script, kind and select with the item where the edit began; the event and title are
    // not compared.
    return cursor_.Script && cursor_.Script == editedIn_.Script && cursor_.ItemKind == editedIn_.ItemKind &&
           cursor_.Select == editedIn_.Select;
}

bool TEventsListing::LeavesEditedItem(const TProfileCursor* cursor) const {
    // A null cursor, or one with no script, counts as leaving.
    return editPending_ && (cursor == nullptr || !cursor->Script || cursor->Script != editedIn_.Script ||
                            cursor->ItemKind != editedIn_.ItemKind || cursor->Select != editedIn_.Select);
}

bool TEventsListing::LeavesEditedEvent(const TProfileCursor* cursor) const {
    if (!editPending_ || LeavesEditedItem(cursor)) {
        // Gives false when nothing is pending and true when the item itself changes.
        return editPending_;
    }
    const TSubEvents* shown = cursor->Event.Get();
    // Walks Next from the cursor's event to the first event that has a row in the grid. If there
    // is none, or it is not the edited event, the edit is left.
    while (shown != nullptr && RowOf(shown) < 0) {
        shown = shown->Next;
    }
    return shown == nullptr || shown != editor_->EditedEvent();
}

void TEventsListing::ApplyPendingEdit() {
    // The selected and current events are taken before Commit, whose rebuild may reorder the rows,
    // and are selected again by identity afterwards.
    std::vector<const TSubEvents*> selected;
    for (const int row : SelectedRows()) {
        selected.push_back(model_->EventAt(row));
    }
    const TSubEvents* current = model_->EventAt(CurrentRow());
    Commit(true);
    SelectEvents(selected, current);
}

bool TEventsListing::ReturnToEditedRow() {
    const int row = RowOf(editor_->EditedEvent());
    // No row means the edited event is not in the rows shown.
    if (row < 0) {
        return false;
    }
    SelectRow(row);
    // Recorded as shown, so the move back does not raise the question again.
    NoteSelectionShown();
    return true;
}

bool TEventsListing::LoadEditors(bool forceLoad) {
    const std::vector<int> rows = SelectedRows();
    TSubEvents* event = model_->EventAt(CurrentRow());
    auto* textEvent = dynamic_cast<TTextEvent*>(event);
    TLanguage* language = cursor_.Language.Get();
    TScriptControl* script = cursor_.Script.Get();
    // One or no selected row: the single-event editor and the synced event text apply.
    if (rows.size() <= 1) {
        multiEdit_->hide();
        shared_.ShowSyncEventText(script != nullptr ? event : nullptr);
        if (script != nullptr && textEvent != nullptr && language != nullptr &&
            (editor_->isVisible() || forceLoad)) {
            editedIn_ = cursor_;
            return editor_->LoadEvent(textEvent, &language->Styles, script->V4Plus != 0);
        }
        // With a script and a text event but no language, or with the editor closed, the editor is
        // left as it was.
        if (script == nullptr || textEvent == nullptr) {
            editor_->hide();
        }
        return false;
    }
    // Several rows: the multi-edit form takes over and the single editor and synced text are
    // cleared.
    editor_->hide();
    shared_.ShowSyncEventText(nullptr);
    if (script != nullptr) {
        multiEdit_->Load(language != nullptr ? &language->Styles : nullptr, script->V4Plus != 0);
        return true;
    }
    // Several rows but no script: any pending edit is dropped.
    editor_->ApplyEdit(true);
    editPending_ = false;
    multiEdit_->hide();
    return false;
}

void TEventsListing::SelectEvents(const std::vector<const TSubEvents*>& events, const TSubEvents* current) {
    const int currentRow = RowOf(current);
    // One event or none, or a current event with no row, leaves the selection alone;
    // ApplyPendingEdit relies on Commit's rebuild for the single-row case.
    if (events.size() <= 1 || currentRow < 0) {
        return;
    }
    const std::unordered_set<const TSubEvents*> wanted(events.begin(), events.end());
    QItemSelection selection;
    const int last = TEventsGridModel::kColumnCount - 1;
    // Runs one past the last row so that a run reaching the end is closed. Each run of wanted rows
    // becomes one range: wanted rows 2, 3, 4 and 7 give 2–4 and 7–7.
    for (int row = 0, top = -1; row <= model_->Rows().Count(); ++row) {
        const bool selected = row < model_->Rows().Count() && wanted.count(model_->EventAt(row)) > 0;
        if (selected && top < 0) {
            top = row;
        } else if (!selected && top >= 0) {
            selection.select(model_->index(top, 0), model_->index(row - 1, last));
            top = -1;
        }
    }
    grid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index without changing the selection just set, and keeps the
    // current column.
    grid_->selectionModel()->setCurrentIndex(model_->index(currentRow, grid_->currentIndex().column()),
                                             QItemSelectionModel::NoUpdate);
}

void TEventsListing::NoteSelectionShown() {
    shownRow_ = CurrentRow();
    shownSelection_ = grid_->selectionModel()->selection();
}

bool TEventsListing::SelectionShown() const {
    // True only when both the current row and the whole selection match what the editors last
    // showed.
    return shownRow_ == CurrentRow() && shownSelection_ == grid_->selectionModel()->selection();
}

bool TEventsListing::GridSelectionMoved(bool leftPress) {
    // Own moves, and moves made while the editors update, are accepted without reloading.
    if (ownMoves_ > 0 || updatingEditors_) {
        return true;
    }
    // A move never starts an in-place edit: neither the one a click has armed nor, by coming back to
    // the row clicked, a later click.
    inPlaceTimer_->stop();
    // Leaving the last clicked row forgets it, so a later click there counts as a first click.
    if (CurrentRow() != lastRow_) {
        lastRow_ = -1;
    }
    if (SelectionShown()) {
        return true;
    }
    // Whether UpdateEditors will question the pending edit for this move.
    const bool asks = editPending_ && !EditorOnCurrentRow();
    UpdateEditors(true, false);
    if (asks && editPending_) {
        // The question closed: the grid is back on the edited row, and the move refused.
        return false;
    }
    if (leftPress && asks) {
        // The question took the button's release, so the grid saw no click: the events preview
        // follows the row pressed as it follows a click.
        LocateEvent();
    }
    return true;
}

void TEventsListing::MarkWaveRange(const TSubEvents* event) {
    const TSubEventRecord* record = event != nullptr ? event->GetRecord() : nullptr;
    if (record == nullptr) {
        // -1, -1 clears the mark when there is no event or it has no record.
        shared_.MarkWaveRange(-1, -1);
    } else {
        shared_.MarkWaveRange(record->start, record->end);
    }
}

void TEventsListing::EditSelection() {
    // forceLoad loads the editor even while it is closed. The form shown depends on how many rows
    // are selected.
    if (UpdateEditors(false, true)) {
        QWidget* form = SelectedRows().size() <= 1 ? static_cast<QWidget*>(editor_.get()) : multiEdit_.get();
        form->show();
        form->raise();
    }
}

void TEventsListing::ApplyMultiEdit() {
    // The changes go into the script of the pending edit: it is settled first, with its own times.
    if (!SettlePendingEdit()) {
        return;
    }
    std::vector<TSubEvents*> events;
    for (const int row : SelectedRows()) {
        events.push_back(model_->EventAt(row));
    }
    const TLanguage* language = cursor_.Language.Get();
    if (!multiEdit_->ApplyToEvents(events, language != nullptr ? &language->Styles : nullptr)) {
        return;
    }
    // The current row's event is stored so the rebuild selects it again.
    cursor_.Event = TItemRef<TSubEvents>::Of(model_->EventAt(CurrentRow()));
    Changed();
    RebuildRows(false);
    UpdateEditors(false, false);
    multiEdit_->Reset();
}

void TEventsListing::Notify(int code, bool flag) {
    // Codes the editors send: the pending flag, commit or drop, an applied edit, multi-edit,
    // delete, and taking the player's time.
    switch (code) {
    case kEditPending:
        editPending_ = flag;
        break;
    case kCommitOrDrop:
        Commit(flag);
        break;
    case kEditorApplied:
        if (ShowsEditedItem()) {
            RebuildRows(false);
        }
        break;
    case kMultiEdit:
        ApplyMultiEdit();
        break;
    case kDeleteEvents:
        DeleteSelectedEvents(true);
        break;
    case kTakePlayerTime: {
        const int32_t time = shared_.Video().GetTime();
        // flag true passes the player's time as the start and -1 as the end; false does the
        // reverse. noCommit is true, so the times are not committed here.
        SetCurrentEventTimes(flag ? time : -1, flag ? -1 : time, true);
        break;
    }
    default:
        break;
    }
}

void TEventsListing::Commit(bool apply) {
    // The drop path: the editor is reset, and the editors are brought in line with the grid.
    if (!apply) {
        // The editors show the event as it stands again.
        editor_->ApplyEdit(true);
        editPending_ = false;
        UpdateEditors(false, false);
        return;
    }
    TSubEvents* event = editor_->EditedEvent();
    // Cleared before ApplyEdit, whose notification rebuilds the rows.
    editPending_ = false;
    // The rows the editor's notification rebuilds select the current row's event again (the applied
    // start may move it), so that the editors brought in line by the change stay on it.
    const bool shown = ShowsEditedItem();
    if (shown) {
        cursor_.Event = TItemRef<TSubEvents>::Of(model_->EventAt(CurrentRow()));
    }
    // On failure, the cursor event set for the rebuild is cleared again.
    if (!editor_->ApplyEdit(false)) {
        if (shown) {
            cursor_.Event = {};
        }
        return;
    }
    // The item shown is reported through Changed; an item left behind is reported through
    // EditedItemChanged.
    if (shown) {
        Changed();
    } else {
        EditedItemChanged(event);
    }
}

void TEventsListing::EditedItemChanged(TSubEvents* event) {
    // The listing has gone on to another item: that item is left where it is, the select's merged
    // events are built again and the edited script is modified.
    if (TTitle* title = editedIn_.Title.Get()) {
        title->BuildEvents();
    }
    TProfileCursor item = editedIn_;
    // Reported as the timed script itself, with no title or select, flagged changed and pointing
    // at the edited event.
    item.ItemKind = TProfileCursor::kTimedScript;
    item.Title = {};
    item.Select = {};
    item.Event = TItemRef<TSubEvents>::Of(event);
    item.Changed = 1;
    shared_.ItemModified(&item, false);
}

int TEventsListing::Ask(std::string_view line1, std::string_view line2) {
    // An empty key reads as an empty line; DeleteSelectedEvents passes only a second line.
    const auto text = [this](std::string_view key) { return key.empty() ? u"" : strings_.GetText(key); };
    // With no dialogs set, every question is answered No: a pending edit is dropped and a deletion
    // is not confirmed.
    return dialogs_ != nullptr ? dialogs_->Ask(text(line1), text(line2), u"") : IEditorDialogs::kNo;
}

bool TEventsListing::Confirm(std::string_view line1, std::string_view line2) {
    return Ask(line1, line2) == IEditorDialogs::kYes;
}

void TEventsListing::Changed() {
    cursor_.Changed = 1;
    // A copy is passed, so cursor_ is not touched through the pointer.
    const TProfileCursor copy = cursor_;
    shared_.ItemModified(&copy, false);
}

void TEventsListing::NewEvent(int32_t start, int32_t end, int32_t bookmark) {
    editing_->NewEvent(start, end, bookmark);
}

void TEventsListing::SetCurrentEventTimes(int32_t start, int32_t end, bool noCommit) {
    // forceLoad puts the current event into the editor even while it is closed, before the times
    // are set on it.
    UpdateEditors(false, true);
    editor_->SetTimes(start, end);
    if (!noCommit) {
        Commit(true);
    }
}

void TEventsListing::SetEventPosition(TSubEvents* event, int32_t x, int32_t y) {
    const int row = RowOf(event);
    if (row < 0) {
        return;
    }
    if (row != CurrentRow()) {
        SelectRow(row);
        if (row != CurrentRow()) {
            // The user kept the event editor's pending edit of another event.
            return;
        }
    }
    // The editor is loaded with the event even if it is closed, then the position is set and
    // committed at once.
    UpdateEditors(false, true);
    editor_->SetPosition(x, y);
    Commit(true);
}

void TEventsListing::DeleteSelectedEvents(bool ask) {
    TScriptControl* script = cursor_.Script.Get();
    const std::vector<int> rows = SelectedRows();
    if (script == nullptr || rows.empty()) {
        return;
    }
    std::vector<TSubEvents*> events;
    for (const int row : rows) {
        TSubEvents* event = model_->EventAt(row);
        // A row with no event stops the whole deletion before anything changes.
        if (event == nullptr) {
            return;
        }
        events.push_back(event);
    }
    if (ask && !Confirm("", rows.size() > 1 ? "Inf_DelEvents" : "Inf_DelEvent")) {
        return;
    }
    if (std::find(events.begin(), events.end(), editor_->EditedEvent()) != events.end()) {
        // The edited event goes: an edit pending on it goes with it.
        editor_->ApplyEdit(true);
        editPending_ = false;
    }
    // SelectedRows is ascending, so these are the top and bottom selected rows.
    const int top = rows.front();
    const int bottom = rows.back();
    const int current = CurrentRow();
    for (TSubEvents* event : events) {
        // Each event leaves the item registry before it is deleted from the script.
        TItemRegistry::Instance().Forget(event);
        script->Events.Delete(event);
    }
    // The titles' merged copies refer to the deleted events: rebuild the title before anything
    // draws it.
    if (TTitle* title = cursor_.Title.Get()) {
        title->BuildEvents();
    }
    RebuildRows(false);
    // The selection keeps its place, clamped to the rows left; a deletion of every row leaves an
    // empty grid and no current row. The editors follow once it is in place.
    const int last = model_->Rows().Count() - 1;
    {
        // Keeps SelectRow's report silent; the editors follow at the end.
        const QScopedValueRollback ownMove(ownMoves_, ownMoves_ + 1);
        SelectRow(std::min(top, last));
        if (last >= 0) {
            grid_->selectionModel()->select(
                QItemSelection(model_->index(std::min(top, last), 0),
                               model_->index(std::min(bottom, last), TEventsGridModel::kColumnCount - 1)),
                QItemSelectionModel::Select);
            grid_->selectionModel()->setCurrentIndex(
                model_->index(std::min(current, last), grid_->currentIndex().column()),
                QItemSelectionModel::NoUpdate);
        }
    }
    Changed();
    UpdateEditors(false, false);
}

void TEventsListing::SetAsFirst(bool first, bool last) {
    TSelect* select = cursor_.Select.Get();
    // A new window changes the times the select shows: a pending edit is settled with the old ones.
    if (select == nullptr || SelectedRows().empty() || !SettlePendingEdit()) {
        return;
    }
    // Read again after settling, because applying an edit can change the selection.
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        return;
    }
    if (first) {
        // The window's bounds are the start times of the first and last selected rows.
        select->FirstSub = model_->EventAt(rows.front())->GetRecord()->start;
    }
    if (last) {
        select->LastSub = model_->EventAt(rows.back())->GetRecord()->start;
    }
    TProfileCursor copy = cursor_;
    // Reported with Changed cleared, through SelectEdited rather than ItemModified.
    copy.Changed = 0;
    shared_.SelectEdited(&copy);
    RepaintGrid();
}

void TEventsListing::GoToEventTime(QAction* action) {
    // The sync tool lends its offset to one jump through the action's data; it never outlives that jump.
    const int offsetSeconds = action->data().toInt();
    action->setData(0);
    const std::vector<int> rows = SelectedRows();
    // The jump needs exactly one selected row.
    if (rows.size() != 1) {
        return;
    }
    shared_.ShowVideo();
    const TSubEvents* copy = model_->TitleCopy(rows.front());
    // A title's merged copy gives the time when the row has one. A start of 61000 ms with offset 2
    // gives 63000 ms, passed through MsToPackedHms.
    const TSubEvents* event = copy != nullptr ? copy : model_->EventAt(rows.front());
    const int32_t time = event->GetRecord()->start + offsetSeconds * 1000;
    const TSelect* select = cursor_.Select.Get();
    // -1 is passed as the title number when no select is shown.
    shared_.Video().PlayAtTitleTime(select != nullptr ? select->TitleNumber : -1, -1,
                                    scrutils::MsToPackedHms(time));
}

void TEventsListing::MoveCurrent(int step) {
    // With no current row, -1 + step is used: step 1 selects row 0 and step -1 does nothing.
    const int row = CurrentRow() + step;
    if (row >= 0 && row < model_->Rows().Count()) {
        SelectRow(row);
    }
}

void TEventsListing::RepaintGrid() {
    grid_->viewport()->update();
}

void TEventsListing::EnableFilters() {
    Action("Ac_UseFilters")->setChecked(true);
    RebuildRows(false);
}

void TEventsListing::DisableFilters() {
    Action("Ac_UseFilters")->setChecked(false);
    RebuildRows(false);
}

void TEventsListing::SuspendDrawing() {
    grid_->setUpdatesEnabled(false);
}

void TEventsListing::ResumeDrawing() {
    // Drawing resumes with a repaint, which shows any change made while it was suspended.
    grid_->setUpdatesEnabled(true);
    RepaintGrid();
}

void TEventsListing::Translate(TTranslator& translator) {
    translator.TranslateStrings(&strings_);
    findForm_->Translate(translator);
    translator.TranslateForm(multiEdit_.get());
    filter_->Translate(translator);
    // Headers are given in the model's column order.
    model_->SetHeaders({Text(strings_.GetText("Col_No")), Text(strings_.GetText("Col_Start")),
                        Text(strings_.GetText("Col_End")), Text(strings_.GetText("Col_Style")),
                        Text(strings_.GetText("Col_Text"))});
}

void TEventsListing::CellClicked(const QModelIndex& index) {
    if (index.row() != CurrentRow()) {
        // The press's move was refused: the grid went back to the row of the edit the user kept.
        return;
    }
    inPlaceTimer_->stop();
    // Only a second click on the cell last clicked, in the current row, arms the in-place edit.
    // The wait lets a double click stop it first.
    if (index.column() == lastColumn_ && index.row() == lastRow_ && index.row() == CurrentRow()) {
        inPlaceTimer_->start(QApplication::styleHints()->mouseDoubleClickInterval());
    }
    lastColumn_ = index.column();
    lastRow_ = index.row();
    // noRefresh: the editors follow the click without a repaint.
    UpdateEditors(true, false);
    // Triggered through the action, so its handler runs LocateEvent.
    Action("Ac_LocateEvent")->trigger();
}

void TEventsListing::LocateEvent() {
    // Only a single selected row is shown in the preview.
    if (SelectedRows().size() != 1) {
        return;
    }
    TProfileCursor located = cursor_;
    located.Event = TItemRef<TSubEvents>::Of(model_->EventAt(CurrentRow()));
    if (located.Event) {
        shared_.ShowEventInPreview(located);
    }
}

void TEventsListing::CellDoubleClicked(const QModelIndex& index) {
    inPlaceTimer_->stop();
    lastColumn_ = index.column();
    lastRow_ = index.row();
    // A non-zero setting edits the cell in place; 0 opens the event editor.
    if (PellitSettings().EventDoubleClickMode != 0) {
        StartInPlaceEdit();
    } else {
        EditSelection();
    }
}

void TEventsListing::StartInPlaceEdit() {
    auto* event = dynamic_cast<TTextEvent*>(model_->EventAt(lastRow_));
    // Columns before kStart are not edited in place, nor is a multi-row selection or a row that is
    // not a text event.
    if (SelectedRows().size() != 1 || event == nullptr || lastColumn_ < TEventsGridModel::kStart) {
        return;
    }
    editColumn_ = lastColumn_;
    editRow_ = lastRow_;
    const QRect cell = grid_->visualRect(model_->index(editRow_, editColumn_));
    QWidget* editor = textEdit_;
    if (editColumn_ == TEventsGridModel::kStart || editColumn_ == TEventsGridModel::kEnd) {
        const int32_t time =
            editColumn_ == TEventsGridModel::kStart ? event->GetRecord()->start : event->GetRecord()->end;
        std::string text;
        // While a select is edited, the time is shown converted by SelectToVideoTime.
        scrutils::FormatTimeMs(shared_.IsEditingSelect() ? shared_.SelectToVideoTime(time) : time, text);
        timeEdit_->setText(QString::fromStdString(text));
        editor = timeEdit_;
    } else if (editColumn_ == TEventsGridModel::kStyle) {
        styleEdit_->clear();
        if (const TLanguage* language = cursor_.Language.Get()) {
            for (const TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
                styleEdit_->addItem(Text(style->Record.name));
            }
        }
        const char16_t* name = nullptr;
        // The event's style is chosen by exact name; a missing name gives index -1.
        styleEdit_->setCurrentIndex(
            event->GetStyleName(name) ? styleEdit_->findText(Text(name), Qt::MatchExactly) : -1);
        // A name typed replaces the one shown.
        styleEdit_->lineEdit()->selectAll();
        editor = styleEdit_;
    } else {
        textEdit_->setText(Text(event->GetText()));
    }
    QRect bounds = cell;
    if (editor == timeEdit_) {
        // A column narrower than a time in the grid's font would scroll the hour out of sight: the
        // editor reaches past the cell's right edge instead.
        bounds.setWidth(std::max(cell.width(), WholeTextWidth(*timeEdit_)));
    }
    editor->setGeometry(bounds);
    editor->show();
    editor->setFocus();
    // Cleared after the editor is filled, so the signals fired while filling do not count as user
    // changes.
    textChanged_ = timeChanged_ = styleChanged_ = false;
}

void TEventsListing::LeaveInPlaceEdit() {
    auto* event = dynamic_cast<TTextEvent*>(model_->EventAt(editRow_));
    bool changed = textChanged_ || timeChanged_ || styleChanged_;
    if (event != nullptr && changed) {
        TTextEventRecord* record = event->GetTextRecord();
        // Only the visible editor's own flag counts.
        if (timeEdit_->isVisible() && timeChanged_) {
            const int32_t time = scrutils::ParseTimeTextW(timeEdit_->displayText().toStdU16String(), true);
            // A negative parse result leaves the stored time unchanged.
            if (time >= 0) {
                const TEventTime which =
                    editColumn_ == TEventsGridModel::kStart ? TEventTime::Start : TEventTime::End;
                // While a select is edited, the typed video time is converted back to the time the
                // record keeps.
                const int32_t stored = shared_.IsEditingSelect()
                                           ? shared_.VideoToSelectTime(time, event, record->head, which)
                                           : time;
                (which == TEventTime::Start ? record->head.start : record->head.end) = stored;
            }
        } else if (styleEdit_->isVisible() && styleChanged_) {
            // A style the language lacks leaves the record as it was. changed is then false, so no
            // rebuild follows.
            changed = TakeStyleName(*record, styleEdit_->currentText().toStdU16String());
        } else if (textEdit_->isVisible() && textChanged_) {
            event->SetText(textEdit_->text().toStdU16String(), false);
        }
        // Stored so the rebuild selects this event again.
        cursor_.Event = TItemRef<TSubEvents>::Of(event);
    }
    // Dropped before the rebuild, which would otherwise drop it again.
    DropInPlaceEdit();
    if (event != nullptr && changed) {
        Changed();
        RebuildRows(false);
    }
    grid_->setFocus();
}

bool TEventsListing::FocusStaysInPlace(Qt::FocusReason reason) const {
    // The style box hands the focus to its line, and its list pops up.
    const QWidget* focus = QApplication::focusWidget();
    // A popup, or focus moving within the style box, does not end the edit.
    return reason == Qt::PopupFocusReason || (styleEdit_->isVisible() && focus != nullptr &&
                                              (focus == styleEdit_ || styleEdit_->isAncestorOf(focus)));
}

bool TEventsListing::TakeStyleName(TTextEventRecord& record, std::u16string_view typed) {
    // Spaces are trimmed at both ends: "  Main " gives first 2, last 5, length 5 + 1 - 2 = 4,
    // which is "Main". A name made only of spaces becomes empty.
    const std::size_t first = typed.find_first_not_of(u' ');
    const std::u16string_view name = first == std::u16string_view::npos
                                         ? std::u16string_view()
                                         : typed.substr(first, typed.find_last_not_of(u' ') + 1 - first);
    TLanguage* language = cursor_.Language.Get();
    const TSubtitleStyleRecord* style = language != nullptr ? language->FindStyle(name) : nullptr;
    if (style == nullptr) {
        // The message names the typed text and the style the record keeps.
        const std::u16string format(strings_.GetText("Inf_NoStyle"));
        ReportError(
            5, u"%s",
            plat::text::Format(plat::text::Runtime(format.c_str()), std::u16string(typed),
                               std::u16string(FixedTextView(record.styleName, std::size(record.styleName)))));
        return false;
    }
    // The style's own name, as the language writes it.
    SetFixedText(record.styleName, std::size(record.styleName), GetStyleName(*style));
    return true;
}

void TEventsListing::DropInPlaceEdit() {
    // A pending in-place edit started by a click must not start after the drop.
    inPlaceTimer_->stop();
    textChanged_ = timeChanged_ = styleChanged_ = false;
    // An editor hidden while it has the focus hands the focus on as Tab does, which moves the grid's
    // current cell (from the last column to the next row): the grid takes the focus back first.
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && grid_->viewport()->isAncestorOf(focus)) {
        grid_->setFocus();
    }
    for (QWidget* editor : std::initializer_list<QWidget*>{textEdit_, timeEdit_, styleEdit_}) {
        editor->hide();
    }
}

bool TEventsListing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // Nothing is dropped on the grid; a drag over it does not start an in-place edit.
        inPlaceTimer_->stop();
        event->ignore();
        return true;
    }
    // The grid and viewport are filtered from the constructor on, before the style box exists,
    // hence its null check.
    const bool inPlace =
        watched == timeEdit_ || watched == textEdit_ ||
        (styleEdit_ != nullptr && (watched == styleEdit_ || watched == styleEdit_->lineEdit()));
    if (inPlace && event->type() == QEvent::ShortcutOverride) {
        // Enter and Esc belong to the in-place editor, not to the grid's shortcuts.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc drops the edit without applying it.
        if (inPlace && key->key() == Qt::Key_Escape) {
            DropInPlaceEdit();
            grid_->setFocus();
            return true;
        }
        if (inPlace && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            LeaveInPlaceEdit();
            return true;
        }
        // Insert only without modifiers, and only on the grid itself.
        if (watched == grid_ && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            Action("Ac_NewEvent")->trigger();
            return true;
        }
        // Space starts an in-place edit on the current cell at once, with no click needed.
        if (watched == grid_ && key->key() == Qt::Key_Space) {
            lastRow_ = CurrentRow();
            lastColumn_ = grid_->currentIndex().column();
            StartInPlaceEdit();
            return true;
        }
    }
    if (inPlace && event->type() == QEvent::FocusOut && static_cast<QWidget*>(watched)->isVisible() &&
        !FocusStaysInPlace(static_cast<QFocusEvent*>(event)->reason())) {
        // Leaving the editor applies it; leaving the window (another one activated) drops it, as Esc.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
            DropInPlaceEdit();
        } else {
            LeaveInPlaceEdit();
        }
    }
    // Every event not consumed above goes on to its target.
    return QWidget::eventFilter(watched, event);
}
