/*
 * Lists the current language's timed scripts in a one-column grid whose last row invites a new
 * script, and turns clicks, keys and drags on it into calls on the shared editor state and the
 * profile flows. SetCursor rebuilds the rows from a profile cursor, and ClickRow opens the current
 * row's script through TShared::OpenItem, remembering it in current_ so it is not opened twice.
 * When an edit is pending, a single click is held by a TClickWait, and the script opens only once
 * the edit is settled. The row delegate paints every row from the list's state, while the event
 * filter handles keys, the context menu, double clicks, dragging and the wheel on the grid.
 */
#include "editor/ui/TToolScripts.h"

#include "editor/TProfileFlows.h"
#include "editor/TShared.h"
#include "editor/ui/RowListGrid.h"
#include "editor/ui/TClickWait.h"
#include "foundation/TMemoryObject.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Size handed to the memory object that a copied script is written into.
constexpr std::size_t kCopyGrowStep = 4096;
// Header every pasted text must start with. It is compared after upper-casing ASCII letters, so
// "[Script Info]" is accepted too.
constexpr std::u16string_view kScriptStart = u"[SCRIPT INFO]";

// Walks row steps along the language's script list from its head. A negative row, a null language
// or a row at or past the end gives null, so row Count (the invitation row) has no entry. With 3
// scripts, rows 0 to 2 give entries and row 3 gives null.
TScriptItems* EntryAt(const TLanguage* language, int row) {
    TScriptItems* entry = language != nullptr ? language->Scripts.Head : nullptr;
    for (int i = 0; entry != nullptr && i < row; ++i) {
        entry = entry->Next;
    }
    return row >= 0 ? entry : nullptr;
}

// Position of the script in the language's list, counted from 0. Gives -1 when the script is not
// there or the language is null.
int RowOf(const TLanguage* language, const TScriptControl* script) {
    int row = 0;
    for (const TScriptItems* entry = language != nullptr ? language->Scripts.Head : nullptr; entry != nullptr;
         entry = entry->Next, ++row) {
        if (entry->GetScript() == script) {
            return row;
        }
    }
    return -1;
}

// Shown name: the file name, or the path when the script has no file name.
QString ScriptName(const TScriptControl& script) {
    return QString::fromStdU16String(script.FileName.empty() ? script.Path : script.FileName);
}

} // namespace

// Paints each grid row from the list's state rather than from item text: a script's name and event
// count, or the invitation text for the row without a script.
class TToolScripts::TRowDelegate : public QStyledItemDelegate {
public:
    explicit TRowDelegate(TToolScripts& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Nothing is drawn while SetCursor is rebuilding the rows, so no row is painted from a
        // half-changed list.
        if (list_.drawGuard_) {
            return;
        }
        const QRect cell = option.rect;
        const int row = index.row();
        painter->save();
        // Odd rows are white and even rows are light grey, so row 0 is grey.
        painter->fillRect(cell, row % 2 == 1 ? QColor(Qt::white) : QColor(242, 244, 241));
        painter->setPen(QColor(162, 164, 161));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        QFont font = painter->font();
        const TScriptControl* script = list_.ScriptAt(row);
        // A row with no script is the invitation row at the end. It is drawn in plain blue and is
        // never marked.
        if (script == nullptr) {
            font.setBold(false);
            font.setItalic(false);
            painter->setFont(font);
            painter->setPen(Qt::blue);
            painter->drawText(QPoint(cell.left() + 4, cell.top() + 4 + QFontMetrics(font).ascent()),
                              QString::fromStdU16String(list_.strings_.GetText("AddNewScript")));
            painter->restore();
            return;
        }
        int indent = 0;
        // The current row is marked only while the list is in script mode. The blue band behind it
        // also needs keyboard focus.
        const bool marked = row == list_.grid_->currentRow() && list_.IsScriptMode();
        if (marked) {
            if (list_.grid_->hasFocus()) {
                painter->fillRect(cell.adjusted(0, 2, 0, -2), QColor(214, 223, 247));
            }
            // These three fills draw a bracket at the left edge: a vertical bar with short ticks
            // at its top and bottom. The name then moves 6 pixels right to clear it.
            painter->fillRect(QRect(cell.left() + 4, cell.top() + 2, 2, cell.height() - 4), Qt::black);
            painter->fillRect(QRect(cell.left() + 4, cell.top() + 2, 4, 2), Qt::black);
            painter->fillRect(QRect(cell.left() + 4, cell.bottom() - 3, 4, 2), Qt::black);
            indent = 6;
        }
        painter->setClipRect(cell);
        font.setBold(true);
        painter->setFont(font);
        // Modified scripts are drawn in red with a leading "* ".
        painter->setPen(script->Modified != 0 ? QColor(Qt::red) : QColor(0, 0, 128));
        const QFontMetrics metrics(font);
        painter->drawText(QPoint(cell.left() + indent + 4, cell.top() + 4 + metrics.ascent()),
                          (script->Modified != 0 ? "* " : "") + ScriptName(*script));
        // The event count goes on a second line, one line height plus 2 pixels below the name.
        // Scripts without events show only the name.
        if (script->Events.Count > 0) {
            font.setBold(false);
            painter->setFont(font);
            painter->drawText(
                QPoint(cell.left() + indent + 4, cell.top() + metrics.height() + 6 + metrics.ascent()),
                QString("%1 events").arg(script->Events.Count));
        }
        if (marked && list_.grid_->hasFocus()) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

private:
    TToolScripts& list_;
};

TToolScripts::TToolScripts(TShared& shared, TProfileFlows& flows, QWidget* parent)
    : QWidget(parent), shared_(shared), flows_(flows) {
    setObjectName("ToolScripts");
    setWindowTitle("Timed Scripts");
    strings_.Add("AddNewScript", u"Click to add a New Scripts...");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    grid_ = row_list::MakeGrid(*this, "Gr_ScriptsList", new TRowDelegate(*this));
    grid_->verticalHeader()->setDefaultSectionSize(34);
    column->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int, int) { RowClicked(); });
    // The delayed click opens the row that was current before the wait began, so a kept edit can
    // return to that row.
    clickWait_ = new TClickWait(this, [this](int) { return OpenClickedRow(rowBeforeWait_); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // The invitation row cannot be selected.
        if (row >= 0 && ScriptAt(row) == nullptr && previous >= 0 && ScriptAt(previous) != nullptr) {
            // Only a move away from a script row is undone. When no script row was current before,
            // the invitation row may stay current.
            grid_->setCurrentCell(previous, 0);
        }
    });

    AddAction("Ac_NewScript", "Create a new script", QKeySequence(Qt::Key_Insert), &TToolScripts::NewScript);
    AddAction("Ac_AddScript", "Insert an existing script", QKeySequence("Ctrl+Insert"),
              &TToolScripts::AddScript);
    AddAction("Ac_DelScript", "Remove script from profile", QKeySequence(Qt::Key_Delete),
              &TToolScripts::DeleteScript);
    AddAction("EditCut1", "Cu&t the script", QKeySequence("Ctrl+X"), &TToolScripts::CutScript);
    AddAction("EditCopy1", "&Copy the script", QKeySequence("Ctrl+C"), &TToolScripts::CopyScript);
    // Paste gets no member handler because PasteScript answers a bool, so it is connected on its
    // own below.
    AddAction("EditPaste1", "&Paste the script", QKeySequence("Ctrl+V"), nullptr);
    connect(Action("EditPaste1"), &QAction::triggered, this, [this] { PasteScript(); });
    AddAction("Ac_Properties", "Properties", QKeySequence("Ctrl+Return"), &TToolScripts::Properties);
    // Shortcuts fire only while focus is in this widget or its children, so Delete or Ctrl+C
    // elsewhere in the window do not act on the script list.
    for (QAction* action : actions_) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // Button i shows action bound[i].second with glyph glyphs[i]. Both arrays must keep the same
    // order and a length of 3.
    const std::pair<const char*, const char*> bound[] = {
        {"Bt_New", "Ac_NewScript"}, {"Bt_Add", "Ac_AddScript"}, {"Bt_Del", "Ac_DelScript"}};
    const QStyle::StandardPixmap glyphs[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                             QStyle::SP_TrashIcon};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(bound[i].first);
        // Glyphs only: the captions stay with the actions and their menu entries.
        Action(bound[i].second)->setIcon(style()->standardIcon(glyphs[i]));
        button->setDefaultAction(Action(bound[i].second));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    // Starts with no language: one invitation row, and the new, insert and remove actions
    // disabled.
    SetCursor(nullptr, true);
}

TToolScripts::~TToolScripts() = default;

// Wraps the member handler in a function for row_list::AddAction. A null handler leaves the
// function empty, so the action is created unconnected.
QAction* TToolScripts::AddAction(const char* name, const QString& caption, const QKeySequence& key,
                                 void (TToolScripts::*handler)()) {
    std::function<void()> run;
    if (handler != nullptr) {
        run = [this, handler] { (this->*handler)(); };
    }
    return row_list::AddAction(*grid_, actions_, name, caption, key, std::move(run));
}

QAction* TToolScripts::Action(const char* name) const {
    return row_list::FindAction(actions_, name);
}

void TToolScripts::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    translator.TranslateStrings(&strings_);
}

int TToolScripts::RowCount() const {
    return grid_->rowCount();
}

TScriptControl* TToolScripts::ScriptAt(int row) const {
    const TScriptItems* entry = EntryAt(Language(), row);
    return entry != nullptr ? entry->GetScript() : nullptr;
}

// Rebuilds the rows for the cursor's language and picks the current row. With noFollowUp false, it
// then opens that row's script. Both guards stay set while the rows change, so no click opens a
// script and no row is painted. For a language of 3 scripts with the cursor on the second, the
// grid gets 4 rows and row 1 becomes current.
void TToolScripts::SetCursor(const TProfileCursor* cursor, bool noFollowUp) {
    // A click still waiting for a double click belongs to the old rows, so it is dropped.
    clickWait_->Drop();
    clickGuard_ = true;
    drawGuard_ = true;
    // Forgetting the open script makes the next ClickRow open the current row again, even when
    // that row holds the same script.
    current_ = {};
    TLanguage* language = cursor != nullptr ? cursor->Language.Get() : nullptr;
    int row = 0;
    if (language != nullptr) {
        cursor_ = *cursor;
        // Only the language part of the cursor is kept; its title, style and selection parts are
        // cleared.
        cursor_.Title = {};
        cursor_.Style = {};
        cursor_.Select = {};
        // One row per script, plus the invitation row.
        grid_->setRowCount(language->Scripts.Count + 1);
        if (cursor->ItemKind == TProfileCursor::kTimedScript) {
            // A script that is missing from the list falls back to row 0.
            row = std::max(RowOf(language, cursor->Script.Get()), 0);
        }
    } else {
        cursor_ = TProfileCursor{};
        grid_->setRowCount(1);
    }
    for (int i = 0; i + 1 < grid_->rowCount(); ++i) {
        grid_->setRowHeight(i, grid_->verticalHeader()->defaultSectionSize());
    }
    // The last row is the invitation row, drawn lower than the script rows.
    grid_->setRowHeight(grid_->rowCount() - 1, kInviteRowHeight);
    Action("Ac_NewScript")->setEnabled(language != nullptr);
    Action("Ac_AddScript")->setEnabled(language != nullptr);
    Action("Ac_DelScript")->setEnabled(language != nullptr && language->Scripts.Count > 0);
    // Signals are blocked so the current-cell handler does not run for the new row. With no
    // scripts, row 0 is the invitation row, so no row is made current.
    grid_->blockSignals(true);
    grid_->setCurrentCell(ScriptAt(row) != nullptr ? row : -1, 0);
    grid_->blockSignals(false);
    clickGuard_ = false;
    drawGuard_ = false;
    if (language != nullptr && !noFollowUp) {
        Refresh(false);
    }
    grid_->viewport()->update();
}

TProfileCursor TToolScripts::GetCurrentItem() const {
    TProfileCursor item = cursor_;
    item.ItemKind = TProfileCursor::kTimedScript;
    item.Script = TItemRef<TScriptControl>::Of(ScriptAt(grid_->currentRow()));
    return item;
}

// Script mode follows the kind of the cursor. Leaving it forgets the open script, so returning to
// it reopens the current row. Refresh(true) only repaints, which shows or hides the mark.
void TToolScripts::SetScriptMode(const TProfileCursor* cursor) {
    scriptMode_ = cursor != nullptr && cursor->ItemKind == TProfileCursor::kTimedScript;
    if (!scriptMode_) {
        current_ = {};
    }
    Refresh(true);
}

// Repaints the grid. Unless noFollowUp is set, it also opens the current row's script when that
// script is not open already.
void TToolScripts::Refresh(bool noFollowUp) {
    grid_->viewport()->update();
    if (!noFollowUp) {
        ClickRow();
    }
}

bool TToolScripts::CurrentRowOpens() const {
    // A language without scripts opens as nothing, so that the views leave the script they showed,
    // which belongs to another language.
    return !clickGuard_ && (ScriptAt(grid_->currentRow()) != current_.Get() || !current_);
}

void TToolScripts::ClickRow() {
    if (!CurrentRowOpens()) {
        return;
    }
    const TProfileCursor item = GetCurrentItem();
    // Taken as open first: what the opening changes comes back here, and must not open it again.
    const TItemRef<TScriptControl> open = current_;
    current_ = item.Script;
    // If OpenItem refuses, the previous script stays the open one.
    if (!shared_.OpenItem(&item)) {
        current_ = open;
    }
}

// When the click would open a script while an edit is pending, the opening waits in clickWait_,
// where a double click can still take over.
void TToolScripts::RowClicked() {
    if (CurrentRowOpens() && shared_.EditPending()) {
        // Only the first click of a wait records the row before it, so a second click cannot
        // replace it with the row that the first click made current.
        if (!clickWait_->Waiting()) {
            rowBeforeWait_ = rowBeforePress_;
        }
        clickWait_->Wait(grid_->currentRow());
        return;
    }
    ClickRow();
}

bool TToolScripts::OpenClickedRow(int rowBefore) {
    // The pending edit is settled only when the row would open a script. Otherwise ClickRow alone
    // runs and returns at once.
    if (CurrentRowOpens() && !shared_.SettlePendingEdit()) {
        // The user kept the edit: the script it belongs to stays open, and its row current.
        row_list::ReturnToRow(*grid_, rowBefore);
        grid_->viewport()->update();
        return false;
    }
    ClickRow();
    return true;
}

void TToolScripts::NewScript() {
    flows_.NewScript(cursor_);
}

void TToolScripts::AddScript() {
    flows_.AddScripts(cursor_);
}

// Nothing is removed when the current row is the invitation row or no row is current.
void TToolScripts::DeleteScript() {
    const TProfileCursor item = GetCurrentItem();
    if (item.Script) {
        flows_.DeleteScript(item);
    }
}

void TToolScripts::CutScript() {
    // The script is copied before the flow removes it from the language.
    CopyScript();
    DeleteScript();
}

void TToolScripts::Properties() {
    OpenProperties(ScriptAt(grid_->currentRow()));
}

void TToolScripts::OpenProperties(TScriptControl* script) {
    if (script == nullptr) {
        return;
    }
    TProfileCursor item = cursor_;
    item.ItemKind = TProfileCursor::kTimedScript;
    item.Script = TItemRef<TScriptControl>::Of(script);
    // Blocks StartDrag until the next mouse release on the grid, so the presses around a double
    // click do not start a drag.
    doubleClickGuard_ = true;
    flows_.EditTimedScript(item);
}

void TToolScripts::CopyScript() {
    TLanguage* language = Language();
    const TScriptControl* script = ScriptAt(grid_->currentRow());
    if (language == nullptr || script == nullptr) {
        return;
    }
    TMemoryObject text(kCopyGrowStep);
    // The script is written as UTF-16 text, together with the language's styles, into the memory
    // object.
    script->WriteUnicode(language->Styles, text);
    std::u16string copied(text.Text(), text.TextLength());
    // Trailing NUL characters left in the buffer are dropped so they do not reach the clipboard.
    while (!copied.empty() && copied.back() == u'\0') {
        copied.pop_back();
    }
    QApplication::clipboard()->setText(QString::fromStdU16String(copied));
}

// Adds the clipboard's SubStation text to the current language as a new, modified script. Answers
// false when no language is shown, the text lacks the header, parsing fails, or no name or entry
// can be made.
bool TToolScripts::PasteScript() {
    TLanguage* language = Language();
    std::u16string text = QApplication::clipboard()->text().toStdU16String();
    // The copy begins with the byte-order mark: the check looks at the text after it.
    if (!text.empty() && text.front() == u'\uFEFF') {
        text.erase(0, 1);
    }
    std::u16string start = text.substr(0, kScriptStart.size());
    // Upper-cases ASCII letters only, which makes the header check case-insensitive.
    for (char16_t& c : start) {
        c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    }
    if (language == nullptr || start != kScriptStart) {
        return false;
    }
    auto script = std::make_unique<TScriptControl>();
    // Parse takes bytes, so the text gets its byte-order mark back and is passed as raw UTF-16
    // bytes, two per character.
    const std::u16string marked = u"\uFEFF" + text;
    if (!script->Parse(std::string_view(reinterpret_cast<const char*>(marked.data()), marked.size() * 2),
                       0)) {
        return false;
    }
    std::u16string name = script->FileName;
    // A missing or taken name is replaced. The base is the default untitled name, or, when
    // "intro.ssa" already exists, "Copy of intro - ". MakeScriptName then completes the base into
    // a free name.
    if (name.empty() || language->ScriptNameExists(name, false)) {
        std::u16string base = shared_.Strings.GetText("Def_NoName");
        if (!name.empty()) {
            scrutils::ChangeFileExtension(name, u"");
            base = u"Copy of " + name + u" - ";
        }
        if (!language->MakeScriptName(base, name)) {
            return false;
        }
    }
    script->Path = name;
    script->FileName = name;
    script->Type = "SSA4";
    // Marked as modified, so the new script is drawn in red with "* ".
    script->Modified = 1;
    if (language->AddScript(std::move(script)) == nullptr) {
        return false;
    }
    // Rebuilds the rows to include the new script, opens the current row's script, and then
    // reports the language as modified.
    const TProfileCursor cursor = cursor_;
    SetCursor(&cursor, false);
    shared_.ItemModified(&cursor, false);
    return true;
}

// Arms a drag on a press over the current row's script. The armed script is cleared first, so a
// refused press drags nothing.
bool TToolScripts::StartDrag(int row) {
    dragged_ = {};
    TScriptControl* script = ScriptAt(row);
    if (doubleClickGuard_ || script == nullptr || row != grid_->currentRow()) {
        return false;
    }
    dragged_ = TItemRef<TScriptControl>::Of(script);
    return true;
}

// Any script row other than the dragged one accepts a drop. The invitation row and rows outside
// the list refuse.
bool TToolScripts::AcceptsDrop(int row) const {
    const TScriptControl* script = ScriptAt(row);
    return dragged_ && script != nullptr && script != dragged_.Get();
}

// Moves the dragged script onto the target's row. Renumbering first makes Index match list order.
// Moving down inserts after the target and moving up inserts before it. With A, B, C: dropping A
// on C gives B, C, A, and dropping C on A gives C, A, B.
void TToolScripts::DropOn(int row) {
    TLanguage* language = Language();
    if (!AcceptsDrop(row) || language == nullptr) {
        return;
    }
    language->Scripts.Renumber();
    TScriptItems* target = EntryAt(language, row);
    TScriptItems* moved = EntryAt(language, RowOf(language, dragged_.Get()));
    const bool after = moved->Index < target->Index;
    std::unique_ptr<TScriptItems> entry = language->Scripts.Unlink(moved);
    if (after) {
        language->Scripts.Insert(target, std::move(entry));
    } else {
        language->Scripts.InsertBefore(target, std::move(entry));
    }
    language->Scripts.Renumber();
    const TProfileCursor cursor = cursor_;
    // The rows are rebuilt without opening anything. Refresh(false) then opens the current row,
    // which is the cursor's script or row 0.
    clickGuard_ = true;
    SetCursor(&cursor, true);
    clickGuard_ = false;
    dragged_ = {};
    Refresh(false);
    shared_.ItemModified(&cursor, false);
}

bool TToolScripts::eventFilter(QObject* watched, QEvent* event) {
    // Keys on the grid run the handlers directly and are consumed. Other keys, Ctrl+X among them,
    // are not consumed here.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = (key->modifiers() & Qt::ControlModifier) != 0;
        if (key->key() == Qt::Key_Delete) {
            DeleteScript();
        } else if (key->key() == Qt::Key_Insert) {
            control ? AddScript() : NewScript();
        } else if (control && key->key() == Qt::Key_C) {
            CopyScript();
        } else if (control && key->key() == Qt::Key_V) {
            PasteScript();
        } else {
            return false;
        }
        return true;
    }
    // Below this point, only events on the grid's viewport are handled.
    if (watched != grid_->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    const bool isMouse = event->type() == QEvent::MouseButtonPress ||
                         event->type() == QEvent::MouseButtonRelease ||
                         event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove;
    const auto* mouse = isMouse ? static_cast<QMouseEvent*>(event) : nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int row = grid_->rowAt(static_cast<int>(mouse->position().y()));
        // Remembered so that a deferred or refused opening can return to the row that was current
        // before this press.
        rowBeforePress_ = grid_->currentRow();
        menuRefused_ = false;
        // A right press on a script row first makes that row current and opens its script, so the
        // row under the pointer is current before its menu opens.
        if (mouse->button() == Qt::RightButton && ScriptAt(row) != nullptr) {
            grid_->setCurrentCell(row, 0);
            grid_->viewport()->update();
            // A question closed ends the gesture: the press neither moves the grid nor opens the menu.
            menuRefused_ = !OpenClickedRow(rowBeforePress_);
            if (menuRefused_) {
                return true;
            }
        } else if (mouse->button() == Qt::LeftButton) {
            // A left press resets the drag state and arms a drag only when StartDrag accepts the
            // row.
            dragging_ = false;
            dragStart_ = mouse->position().toPoint();
            StartDrag(row);
        }
        break;
    }
    case QEvent::ContextMenu:
        // Only a menu raised by the mouse is swallowed, and only once, because the flag is cleared
        // as it is read.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse &&
            std::exchange(menuRefused_, false)) {
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick: {
        const int row = grid_->rowAt(static_cast<int>(mouse->position().y()));
        TScriptControl* script = ScriptAt(row);
        // Properties open only when the wait gives up its click for this row. The double click is
        // consumed either way, so the grid does not act on it.
        if (clickWait_->TakeBefore(row)) {
            OpenProperties(script);
        }
        return true;
    }
    case QEvent::MouseMove:
        if (dragged_) {
            // The drag starts once the pointer has moved 10 pixels or more from the press,
            // measured as Manhattan distance, and then stays started. Moves during a drag are
            // consumed so the grid's selection does not follow the pointer.
            dragging_ =
                dragging_ || (mouse->position().toPoint() - dragStart_).manhattanLength() >= kDragDistance;
            if (dragging_) {
                grid_->viewport()->setCursor(
                    AcceptsDrop(grid_->rowAt(static_cast<int>(mouse->position().y()))) ? Qt::DragMoveCursor
                                                                                       : Qt::ForbiddenCursor);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease: {
        // Every release ends the double-click guard and restores the pointer shape.
        doubleClickGuard_ = false;
        grid_->viewport()->unsetCursor();
        const int row = grid_->rowAt(static_cast<int>(mouse->position().y()));
        if (dragging_) {
            dragging_ = false;
            DropOn(row);
            dragged_ = {};
            return true;
        }
        dragged_ = {};
        // A left release on the last row, the invitation row, creates a new script when a language
        // is shown. A release below all rows gives row -1 and does nothing.
        if (mouse->button() == Qt::LeftButton && row == RowCount() - 1 && Language() != nullptr) {
            NewScript();
            return true;
        }
        break;
    }
    case QEvent::Wheel: {
        QScrollBar* bar = grid_->verticalScrollBar();
        // Each wheel event scrolls one scroll-bar step, up or down by the sign of the vertical
        // delta, however large the delta is.
        bar->setValue(bar->value() + (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? -1 : 1));
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
