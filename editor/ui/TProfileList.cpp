/*
 * Shows a profile as a flat list of rows. Every volume gets a row; under the one expanded volume
 * come its languages, and under the one open language come its titles and their selects. Each row
 * is a cursor record painted by the nested delegate. Clicks open the row's item: volume and
 * language rows refill the list around them, and select rows make that select current, open it
 * through the shared state and sync it through the flows object. A click made while an edit is
 * pending waits in the click-wait helper until SettleClick resolves it. Buttons, keys, the wheel
 * and dragging selects between rows drive the rest, and clickGuard_ keeps an open from re-entering
 * itself.
 */
#include "editor/ui/TProfileList.h"

#include "editor/TProfileFlows.h"
#include "editor/TShared.h"
#include "editor/ui/RowListGrid.h"
#include "editor/ui/TClickWait.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Builds a row record with the cursor's profile, the row kind and references to the four items.
// The script and event references keep their defaults.
TProfileCursor Record(uint8_t kind, const TProfileCursor& profile, TVolume* volume, TLanguage* language,
                      TTitle* title, TSelect* select) {
    TProfileCursor record;
    record.Profile = profile.Profile;
    record.ItemKind = kind;
    record.Volume = TItemRef<TVolume>::Of(volume);
    record.Language = TItemRef<TLanguage>::Of(language);
    record.Title = TItemRef<TTitle>::Of(title);
    record.Select = TItemRef<TSelect>::Of(select);
    return record;
}

// Walks the volume's language chain, so a language belonging to another volume is not opened under
// this one.
bool LanguageOf(const TVolume* volume, const TLanguage* language) {
    for (const TLanguage* l = volume->Languages.Head; l != nullptr; l = l->Next) {
        if (l == language) {
            return true;
        }
    }
    return false;
}

} // namespace

// Draws the rows as the list shows them: the grid paints nothing by itself.
class TProfileList::TRowDelegate : public QStyledItemDelegate {
public:
    explicit TRowDelegate(TProfileList& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        // Cells with no record behind them are left unpainted.
        if (row < 0 || row >= list_.RowCount()) {
            return;
        }
        QRect cell = option.rect;
        painter->save();
        // Every row gets the grey background first. The blue band, inset 2 pixels at top and
        // bottom, marks the current row only while the grid has focus.
        painter->fillRect(cell, QColor(242, 244, 241));
        const bool focused = list_.grid_->hasFocus();
        const bool current = row == list_.CurrentRow();
        if (current && focused) {
            painter->fillRect(cell.adjusted(0, 2, 0, -2), QColor(214, 223, 247));
        }
        const TProfileCursor& record = list_.Row(row);
        QFont font = painter->font();
        font.setItalic(false);
        font.setBold(true);
        QColor colour = Qt::black;
        int indent = 0;
        QString text;
        int top = 1;
        // Deeper levels indent further: volume 0, language 5, title 10 and select 20 pixels, plus
        // 7 when the select bracket is drawn.
        switch (list_.Tag(row)) {
        case u'V':
            colour = QColor(128, 0, 128);
            text = QString::fromStdString(record.Volume ? record.Volume.Get()->Name : std::string());
            break;
        case u'L':
            indent = 5;
            text = record.Language ? Text(record.Language.Get()->Name) : QString();
            break;
        case u'T':
            indent = 10;
            // A title row shows text only when it has both a title and a volume, since the chapter
            // flag comes from the volume.
            if (record.Title && record.Volume) {
                text = Text(list_.FormatTitleLabel(record.Title.Get()->Number,
                                                   record.Volume.Get()->ChapterChange != 0));
            }
            break;
        default: {
            const TSelect* select = record.Select.Get();
            indent = 20;
            top = 2;
            // Enabled selects are bold dark blue and disabled ones grey italic. A row whose select
            // is missing draws grey with empty text.
            colour = select != nullptr && select->Enabled != 0 ? QColor(0, 0, 128) : QColor(128, 128, 128);
            font.setBold(select != nullptr && select->Enabled != 0);
            font.setItalic(select != nullptr && select->Enabled == 0);
            text = select != nullptr ? QString::fromStdString(select->Name) : QString();
            // In select mode the current select gets a black bracket at its left: a 2-pixel bar
            // with 4-pixel ticks at the top and bottom.
            if (select != nullptr && list_.IsSelectMode() && select == list_.GetCurrentSelect()) {
                painter->fillRect(QRect(cell.left() + 4, cell.top() + 2, 2, cell.height() - 4), Qt::black);
                painter->fillRect(QRect(cell.left() + 4, cell.top() + 2, 4, 2), Qt::black);
                painter->fillRect(QRect(cell.left() + 4, cell.bottom() - 3, 4, 2), Qt::black);
                indent += 7;
            }
            break;
        }
        }
        // Text is clipped to the cell, so long names and the event-count line cannot spill into
        // the neighbouring rows.
        painter->setClipRect(cell);
        painter->setFont(font);
        painter->setPen(colour);
        const QFontMetrics metrics(font);
        // The baseline sits the ascent plus 1 pixel (2 for selects) below the cell's top, so the
        // glyphs start inside the cell.
        const QPoint origin(cell.left() + indent + 2, cell.top() + top + metrics.ascent());
        painter->drawText(origin, text);
        const TSelect* select = record.Select.Get();
        // Only a select that has an owner and a positive event count gets a second, non-bold line
        // one line height lower. A count of 0 prints nothing, and the clip cuts the line off when
        // the row is too short.
        if (list_.Tag(row) == u'S' && select != nullptr && select->Owner != nullptr) {
            const int32_t count = select->Stats.Count;
            if (count > 0) {
                font.setBold(false);
                painter->setFont(font);
                painter->drawText(origin + QPoint(0, metrics.height()), QString("%1 events").arg(count));
            }
        }
        // The dotted focus frame is inset so its right and bottom edges fall inside the cell.
        if (current && focused) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

private:
    TProfileList& list_;
};

TProfileList::TProfileList(TShared& shared, TProfileFlows& flows, QWidget* parent)
    : QWidget(parent), shared_(shared), flows_(flows) {
    setObjectName("ProfileList");
    // The label texts live in the string table so Translate can replace them.
    strings_.Add("Tree_Title", u"Title :");
    strings_.Add("Tree_Chapter", u"Chapter :");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto* syncRow = new QHBoxLayout;
    column->addLayout(syncRow);
    // The grid is built by the row-list helper with the row delegate, which does all of the
    // painting.
    grid_ = row_list::MakeGrid(*this, "Ch_ListTest", new TRowDelegate(*this));
    column->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRow(row); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DoubleClick(row); });
    // A click that has to wait for a pending edit comes back through SettleClick with the same
    // row.
    clickWait_ = new TClickWait(this, [this](int row) { return SettleClick(row); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // Moving onto the row of the current volume or language keeps the row at the next click.
        if (row < 0 || previous < 0 || row >= RowCount() || previous >= RowCount()) {
            return;
        }
        const TProfileCursor& now = rows_[row];
        const TProfileCursor& before = rows_[previous];
        // The flag is set only when the move keeps the same volume (onto a volume row) or the same
        // language (onto a language row). For example, moving from one of a volume's language rows
        // up to that volume's row sets it. OpenVolumeOrLanguage then refills without moving the
        // current cell.
        keepRow_ = (Tag(row) == u'V' && now.Volume == before.Volume) ||
                   (Tag(row) == u'L' && now.Language == before.Language);
    });

    // Buttons pair with actions by name. The glyph keeps its default only for the sync button,
    // which shows text.
    struct Button {
        const char* name;
        const char* action;
        QStyle::StandardPixmap glyph = QStyle::SP_CustomBase;
    };
    // The actions are registered first, because the buttons below find them by name. Each is given
    // an empty key sequence.
    AddAction("Ac_NewVolume", "Add a new Volume", "Add a new volume", {}, &TProfileList::NewVolume);
    AddAction("Ac_NewLanguage", "Add a new Language", "Add a new language", {}, &TProfileList::NewLanguage);
    AddAction("Ac_NewSelect", "Add a new Select", "Add a new select", {}, &TProfileList::NewSelect);
    AddAction("Ac_Delete", "Delete Selected", "Delete selected", {}, &TProfileList::Delete);
    AddAction("Ac_Sync", "Synchronize Subtitles", "Synchronize subtitles", {}, &TProfileList::Sync);
    AddAction("Ac_ExportTitleToSSA", "Export Title to a SSA Script", "Export Title to a SSA Script", {},
              &TProfileList::ExportTitle);
    for (const Button& b :
         {Button{"Bt_NewVolume", "Ac_NewVolume", QStyle::SP_DriveCDIcon},
          Button{"Bt_NewLanguage", "Ac_NewLanguage", QStyle::SP_FileDialogNewFolder},
          Button{"Bt_NewSelect", "Ac_NewSelect", QStyle::SP_FileIcon},
          Button{"Bt_Del", "Ac_Delete", QStyle::SP_TrashIcon}, Button{"Bt_Sync", "Ac_Sync"}}) {
        auto* button = new QToolButton(this);
        button->setObjectName(b.name);
        // The sync button sits on its own second row as text; the others sit on the top row as
        // icons.
        const bool sync = std::string_view(b.name) == "Bt_Sync";
        if (!sync) {
            // Glyphs only: the captions stay with the actions and the popup menu.
            Action(b.action)->setIcon(style()->standardIcon(b.glyph));
        }
        button->setDefaultAction(Action(b.action));
        button->setToolButtonStyle(sync ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        (sync ? syncRow : buttons)->addWidget(button);
    }
    buttons->addStretch(1);
    syncRow->addStretch(1);
}

TProfileList::~TProfileList() = default;

// Wraps the member handler in a lambda that captures this, then adds the tooltip the row-list
// helper does not take.
QAction* TProfileList::AddAction(const char* name, const QString& caption, const QString& hint,
                                 const QKeySequence& key, void (TProfileList::*handler)()) {
    QAction* action =
        row_list::AddAction(*grid_, actions_, name, caption, key, [this, handler] { (this->*handler)(); });
    action->setToolTip(hint);
    return action;
}

QAction* TProfileList::Action(const char* name) const {
    return row_list::FindAction(actions_, name);
}

// Maps ItemKind values 0 to 4, by index, onto the tags P, V, L, T and S. A row or kind out of
// range gives 0, which matches no tag test elsewhere.
char16_t TProfileList::Tag(int row) const {
    if (row < 0 || row >= RowCount()) {
        return 0;
    }
    static constexpr char16_t kTags[] = {u'P', u'V', u'L', u'T', u'S'};
    const uint8_t kind = rows_[row].ItemKind;
    return kind < 5 ? kTags[kind] : 0;
}

int TProfileList::CurrentRow() const {
    return grid_->currentRow();
}

// With chapter numbering, the number packs the title and chapter as number / 256 and number % 256.
// For example, 515 with the default strings gives "Title : 2 / Chapter : 3"; without chapters it
// gives "Title : 515".
std::u16string TProfileList::FormatTitleLabel(int32_t number, bool chapter) const {
    std::u16string label = strings_.GetText("Tree_Title") + u" ";
    const auto decimal = [](int32_t value) { return QString::number(value).toStdU16String(); };
    if (chapter) {
        return label + decimal(number / 256) + u" / " + strings_.GetText("Tree_Chapter") + u" " +
               decimal(number % 256);
    }
    return label + decimal(number);
}

// Only the cursor's profile is kept in profile_; the rest of the cursor only picks the row in
// Fill. A null cursor leaves no profile, and so an empty list.
void TProfileList::SetCursor(const TProfileCursor* cursor, bool report) {
    const bool hadFocus = grid_->hasFocus();
    profile_ = TProfileCursor{};
    if (cursor != nullptr) {
        profile_.Profile = cursor->Profile;
    }
    Fill(cursor, false);
    if (report) {
        const TProfileCursor item = GetCurrentItem();
        // An empty list reports null, so listeners see no selection.
        shared_.SelectionChanged(rows_.empty() ? nullptr : &item, false);
    }
    // Opening the current row after the fill opens its item and updates the actions, even when
    // nothing was reported.
    OpenRow(CurrentRow());
    // Focus goes back to the grid only if it had focus before and the list is visible.
    if (hadFocus && isVisible()) {
        grid_->setFocus();
    }
}

// Rebuilds rows_ from profile_ and the cursor. Returns the row chosen as current, or -1 when there
// is no profile or the profile has no volume.
int TProfileList::Fill(const TProfileCursor* cursor, bool keepRow) {
    // A click still waiting for an edit refers to the old rows, so it is dropped before they are
    // rebuilt.
    clickWait_->Drop();
    TVolume* volume = cursor != nullptr ? cursor->Volume.Get() : nullptr;
    TLanguage* language = cursor != nullptr ? cursor->Language.Get() : nullptr;
    TTitle* title = cursor != nullptr ? cursor->Title.Get() : nullptr;
    TSelect* select = cursor != nullptr ? cursor->Select.Get() : nullptr;
    // With no cursor, the kind counts as select with no select, so the first select becomes the
    // target.
    const uint8_t kind = cursor != nullptr ? cursor->ItemKind : uint8_t{TProfileCursor::kSelect};
    rows_.clear();
    TDVDProfile* profile = profile_.Profile.Get();
    int target = -1;
    if (profile != nullptr && profile->Volumes.Head != nullptr) {
        // Exactly one volume is expanded, the cursor's or else the first. Within it one language
        // is open: the cursor's if it belongs to that volume, otherwise the first.
        TVolume* expanded = volume != nullptr ? volume : profile->Volumes.Head;
        TLanguage* open =
            language != nullptr && LanguageOf(expanded, language) ? language : expanded->Languages.Head;
        // Later matches overwrite target, so the deepest match wins. A title cursor lands on that
        // title's first select, or on the title row when it has none. A select cursor lands on
        // that select. Any other cursor lands on the open language's first select, else the
        // language row, else the volume row.
        bool firstSelectTaken = false;
        bool afterWantedTitle = false;
        for (TVolume* v = profile->Volumes.Head; v != nullptr; v = v->Next) {
            if (v == expanded) {
                target = RowCount();
            }
            rows_.push_back(Record(TProfileCursor::kVolume, profile_, v, nullptr, nullptr, nullptr));
            // Languages are listed only under the expanded volume and titles only under the open
            // language. Every title's selects are listed.
            for (TLanguage* l = v == expanded ? v->Languages.Head : nullptr; l != nullptr; l = l->Next) {
                if (l == open) {
                    target = RowCount();
                }
                rows_.push_back(Record(TProfileCursor::kLanguage, profile_, v, l, nullptr, nullptr));
                for (TTitle* t = l == open ? l->Titles.Head : nullptr; t != nullptr; t = t->Next) {
                    if (kind == TProfileCursor::kTitle && t == title) {
                        target = RowCount();
                        afterWantedTitle = true;
                    }
                    rows_.push_back(Record(TProfileCursor::kTitle, profile_, v, l, t, nullptr));
                    for (TSelect* s = t->Selects.Head; s != nullptr; s = s->Next) {
                        if (!firstSelectTaken || afterWantedTitle ||
                            (kind == TProfileCursor::kSelect && s == select)) {
                            target = RowCount();
                            firstSelectTaken = true;
                            afterWantedTitle = false;
                        }
                        rows_.push_back(Record(TProfileCursor::kSelect, profile_, v, l, t, s));
                        // Select rows also carry the select's script, which the other rows leave
                        // empty.
                        rows_.back().Script = TItemRef<TScriptControl>::Of(s->Script);
                    }
                }
            }
        }
    }
    // Signals are blocked while the row count and heights change, so the cell-change handler does
    // not run on half-built rows.
    grid_->blockSignals(true);
    grid_->setRowCount(RowCount());
    for (int row = 0; row < RowCount(); ++row) {
        grid_->setRowHeight(row, kRowHeight);
    }
    grid_->blockSignals(false);
    // The target's select (none for volume, language or title targets) becomes current without
    // force. Inside OpenRow this only resizes and marks it; otherwise it is also opened.
    TSelect* targetSelect = target >= 0 ? rows_[target].Select.Get() : nullptr;
    SetCurrentSelect(targetSelect, false);
    // With keepRow the grid's current cell stays where the user put it. Otherwise the target
    // becomes current without emitting signals.
    if (!keepRow && target >= 0) {
        grid_->blockSignals(true);
        grid_->setCurrentCell(target, 0);
        grid_->blockSignals(false);
    }
    grid_->viewport()->update();
    return target;
}

void TProfileList::SetCurrentSelect(TSelect* select, bool force) {
    SetCurrentSelect(select, force, {});
}

// Makes only the chosen select's row tall, then opens the select through the shared state and
// syncs it through the flows.
void TProfileList::SetCurrentSelect(TSelect* select, bool force, const TItemRef<TSubEvents>& event) {
    // Choosing the select that is already current is skipped unless forced, and an empty list
    // changes nothing.
    if ((select == currentSelect_.Get() && select != nullptr && !force) || rows_.empty()) {
        return;
    }
    int found = -1;
    for (int row = 0; row < RowCount(); ++row) {
        if (Tag(row) != u'S') {
            continue;
        }
        const bool mine = select != nullptr && rows_[row].Select.Get() == select;
        grid_->setRowHeight(row, mine ? kSelectRowHeight : kRowHeight);
        // found keeps the first row that holds the select.
        found = mine && found < 0 ? row : found;
    }
    // A null select, or one not among the rows, clears the current select and opens nothing. All
    // select rows are then short.
    if (found < 0) {
        currentSelect_ = {};
        return;
    }
    currentSelect_ = TItemRef<TSelect>::Of(select);
    grid_->viewport()->update();
    // Inside OpenRow a non-forced call stops after marking the select, because the forced call
    // that follows does the opening. A forced call from there leaves the current cell alone, since
    // the click already placed it.
    if (clickGuard_ && !force) {
        return;
    }
    if (!clickGuard_) {
        grid_->blockSignals(true);
        grid_->setCurrentCell(found, 0);
        grid_->blockSignals(false);
    }
    // The opened record carries the select's script and the optional event reference.
    TProfileCursor record = rows_[found];
    record.Script = TItemRef<TScriptControl>::Of(select->Script);
    record.Event = event;
    shared_.OpenItem(&record);
    flows_.SyncSelect(record);
}

TTitle* TProfileList::GetCurrentSelectTitle() const {
    const TSelect* select = currentSelect_.Get();
    return select != nullptr ? select->Owner : nullptr;
}

// Fills in what the current row lacks. The volume comes from the profile's selected volume or its
// first one, the language from the volume's first, the select from the current select and the
// script from that select. Without a valid row the result is an empty cursor.
TProfileCursor TProfileList::GetCurrentItem() const {
    const int row = CurrentRow();
    if (rows_.empty() || row < 0 || row >= RowCount()) {
        return {};
    }
    TProfileCursor item = rows_[row];
    TDVDProfile* profile = item.Profile.Get();
    if (!item.Volume && profile != nullptr) {
        // Only rows that have no volume reference take the profile's volume.
        item.Volume = TItemRef<TVolume>::Of(profile->SelectedVolume != nullptr ? profile->SelectedVolume
                                                                               : profile->Volumes.Head);
    }
    if (!item.Language && item.Volume) {
        item.Language = TItemRef<TLanguage>::Of(item.Volume.Get()->Languages.Head);
    }
    if (!item.Select) {
        item.Select = currentSelect_;
    }
    if (!item.Script && item.Select) {
        item.Script = TItemRef<TScriptControl>::Of(item.Select.Get()->Script);
    }
    return item;
}

void TProfileList::SetSelectMode(const TProfileCursor* cursor) {
    // Select mode is on only for a select cursor. The delegate then draws the bracket beside the
    // current select.
    selectMode_ = cursor != nullptr && cursor->ItemKind == TProfileCursor::kSelect;
    Repaint();
}

void TProfileList::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    // The form texts and the label strings are translated, then everything is repainted so title
    // labels pick up the new words.
    translator.TranslateStrings(&strings_);
    Repaint();
}

void TProfileList::Repaint() {
    update();
    // The viewport is updated too, since the delegate paints the rows there.
    grid_->viewport()->update();
}

// Volume, language and select clicks open items. While an edit is pending they wait instead, and
// title clicks only update the actions through OpenRow.
void TProfileList::ClickRow(int row) {
    const char16_t tag = Tag(row);
    const bool opens = tag == u'V' || tag == u'L' || tag == u'S';
    if (!clickGuard_ && opens && shared_.EditPending()) {
        // Repeated clicks during one wait keep the row from before the first of them, which
        // SettleClick returns to.
        if (!clickWait_->Waiting()) {
            rowBeforeWait_ = rowBeforePress_;
        }
        clickWait_->Wait(row);
        return;
    }
    OpenRow(row);
}

// Returns whether the click went ahead. It is false when the user kept the pending edit.
bool TProfileList::SettleClick(int row) {
    if (!shared_.SettlePendingEdit()) {
        // The user kept the edit: the item it belongs to stays open, and its row current.
        row_list::ReturnToRow(*grid_, rowBeforeWait_);
        // Any keepRow_ left by the abandoned click's cell move is discarded.
        keepRow_ = false;
        FollowRow(CurrentRow());
        return false;
    }
    OpenRow(row);
    return true;
}

// clickGuard_ makes nested calls, triggered by refills or reports during an open, return at once.
void TProfileList::OpenRow(int row) {
    if (clickGuard_ || row < 0 || row >= RowCount()) {
        return;
    }
    clickGuard_ = true;
    // The record is copied because opening refills rows_.
    const TProfileCursor record = rows_[row];
    if (Tag(row) == u'V' || Tag(row) == u'L') {
        OpenVolumeOrLanguage(record);
    } else if (Tag(row) == u'S') {
        SetCurrentSelect(record.Select.Get(), true);
    }
    clickGuard_ = false;
    // The open may have moved the current row, so the actions follow the row that is current now.
    FollowRow(CurrentRow());
}

void TProfileList::FollowRow(int row) {
    const TProfileCursor record = row >= 0 && row < RowCount() ? rows_[row] : TProfileCursor{};
    // Each action needs its level in the row. A new language needs a volume, export needs a title,
    // a new select needs a language and sync needs a select row.
    Action("Ac_NewLanguage")->setEnabled(static_cast<bool>(record.Volume));
    Action("Ac_ExportTitleToSSA")->setEnabled(static_cast<bool>(record.Title));
    Action("Ac_NewSelect")->setEnabled(static_cast<bool>(record.Language));
    Action("Ac_Sync")->setEnabled(Tag(row) == u'S');
    Repaint();
}

void TProfileList::OpenVolumeOrLanguage(TProfileCursor record) {
    // Refilling around the record expands its volume and language. keepRow_ is used once and then
    // cleared.
    Fill(&record, keepRow_);
    keepRow_ = false;
    if (!record.Volume) {
        return;
    }
    if (!record.Language) {
        record.Language = TItemRef<TLanguage>::Of(record.Volume.Get()->Languages.Head);
    }
    // The reported record carries the select the fill made current, as a select cursor with its
    // owning title. Without one, the select and title are cleared.
    if (TSelect* select = currentSelect_.Get(); select != nullptr) {
        record.Select = currentSelect_;
        record.ItemKind = TProfileCursor::kSelect;
        record.Title = TItemRef<TTitle>::Of(select->Owner);
    } else {
        record.Select = {};
        record.Title = {};
    }
    // Opening a volume or language leaves sync mode when a sync service exists.
    if (flows_.Services().Sync != nullptr) {
        flows_.Services().Sync->LeaveSyncMode();
    }
    shared_.SelectionChanged(&record, false);
    // Forced so the current select is opened, since the fill ran under clickGuard_ and only marked
    // it.
    SetCurrentSelect(currentSelect_.Get(), true);
}

void TProfileList::NewVolume() {
    const int row = CurrentRow();
    // The action runs only from a row that has a volume, which it passes to the flows as the place
    // for the new one.
    if (row >= 0 && row < RowCount() && rows_[row].Volume) {
        flows_.NewVolume(rows_[row], true);
    }
}

void TProfileList::NewLanguage() {
    const int row = CurrentRow();
    if (row < 0 || row >= RowCount() || !rows_[row].Volume) {
        return;
    }
    TProfileCursor record = rows_[row];
    // A volume row has no language, so the volume's first language is passed instead.
    if (!record.Language) {
        record.Language = TItemRef<TLanguage>::Of(record.Volume.Get()->Languages.Head);
    }
    flows_.NewLanguage(record, true);
}

void TProfileList::NewSelect() {
    TProfileCursor item = GetCurrentItem();
    // GetCurrentItem has already filled in the defaults, so this fails only without a row, a
    // profile or languages.
    if (!item.Profile || !item.Volume || !item.Language) {
        return;
    }
    item.ItemKind = TProfileCursor::kProfile;
    flows_.NewSelect(item, false);
}

void TProfileList::Delete() {
    const int row = CurrentRow();
    if (row < 0 || row >= RowCount()) {
        return;
    }
    TProfileCursor record = rows_[row];
    // Title rows delete nothing.
    if (Tag(row) == u'V' || Tag(row) == u'L') {
        flows_.DeleteVolumeOrLanguage(record);
    } else if (Tag(row) == u'S') {
        flows_.DeleteSelect(record);
    }
}

void TProfileList::Sync() {
    const TProfileCursor item = GetCurrentItem();
    if (item.Select) {
        flows_.SetSyncSelect(&item);
    }
}

void TProfileList::ExportTitle() {
    const TProfileCursor item = GetCurrentItem();
    if (item.Language && item.Title) {
        flows_.ExportTitleScript(u"", item.Language.Get(), item.Title.Get());
    }
}

void TProfileList::DoubleClick(int row) {
    if (row < 0 || row >= RowCount()) {
        return;
    }
    // Taken before the click that waited for the double click opens its item, which fills the rows
    // again.
    TProfileCursor record = rows_[row];
    // The tag is read now for the same reason, before TakeBefore can let the waiting click refill
    // the rows.
    const char16_t tag = Tag(row);
    // When TakeBefore refuses, the double click edits nothing.
    if (!clickWait_->TakeBefore(row)) {
        return;
    }
    if (tag == u'V' || tag == u'L') {
        flows_.EditVolumeOrLanguage(record);
    } else if (tag == u'S') {
        // The guard blocks drags until the mouse is released, and any drag begun by the first
        // press is cancelled.
        doubleClickGuard_ = true;
        dragRow_ = -1;
        dragging_ = false;
        record.ItemKind = TProfileCursor::kSelect;
        flows_.EditSelect(record);
    }
}

void TProfileList::ChangeKind(int step) {
    const int row = CurrentRow();
    if (row < 0 || row >= RowCount()) {
        return;
    }
    TProfileCursor record = rows_[row];
    // The kind is clamped to 1 to 4, so Right on a select row or Left on a volume row does
    // nothing. Otherwise a pending edit must settle before the list refills with the record read
    // at its new depth.
    const int kind = std::clamp(static_cast<int>(record.ItemKind) + step, 1, 4);
    if (kind == record.ItemKind || !shared_.SettlePendingEdit()) {
        return;
    }
    record.ItemKind = static_cast<uint8_t>(kind);
    Fill(&record, false);
}

int TProfileList::RowAt(int y) const {
    return grid_->rowAt(y);
}

// Only the current select's row can be dragged, and not after a double click. dragRow_ is reset
// first so a refused press leaves no stale drag.
bool TProfileList::StartDrag(int row) {
    dragRow_ = -1;
    if (doubleClickGuard_ || Tag(row) != u'S' || rows_[row].Select.Get() != currentSelect_.Get()) {
        return false;
    }
    dragRow_ = row;
    return true;
}

// A drop needs a live drag and a select row holding a different select than the dragged one.
bool TProfileList::AcceptsDrop(int row) const {
    return dragRow_ >= 0 && dragRow_ < RowCount() && Tag(row) == u'S' && rows_[row].Select &&
           rows_[row].Select.Get() != rows_[dragRow_].Select.Get();
}

void TProfileList::DropOn(int row) {
    if (!AcceptsDrop(row)) {
        return;
    }
    const TProfileCursor dragged = rows_[dragRow_];
    const TProfileCursor target = rows_[row];
    TSelect* select = dragged.Select.Get();
    TSelect* onto = target.Select.Get();
    // Both selects need an owning title, since the move happens in the titles' select lists.
    TTitle* from = select->Owner;
    TTitle* to = onto->Owner;
    if (from == nullptr || to == nullptr) {
        return;
    }
    // Both lists are renumbered first so the two Index values compared next are current.
    from->Selects.Renumber();
    to->Selects.Renumber();
    // A select with a lower index goes after the target and one with a higher index goes before
    // it, so dragging down lands below and dragging up lands above. Across titles, positions in
    // the two lists are compared as plain numbers.
    const bool after = select->Index < onto->Index;
    std::unique_ptr<TSelect> node = from->Selects.Unlink(select);
    if (after) {
        to->Selects.Insert(onto, std::move(node));
    } else {
        to->Selects.InsertBefore(onto, std::move(node));
    }
    to->Selects.Renumber();
    // A move between titles rehomes the select, renumbers the old list and rebuilds its events.
    // The target title's events are rebuilt in every case.
    if (to != from) {
        select->Owner = to;
        select->TitleNumber = to->Number;
        from->Selects.Renumber();
        from->BuildEvents();
    }
    to->BuildEvents();
    // The list refills around the dragged select so it stays the row shown as current. The change
    // is reported with the target's record.
    Fill(&dragged, false);
    dragRow_ = -1;
    Repaint();
    shared_.ItemModified(&target, false);
}

bool TProfileList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Left and Right change the depth and Delete deletes. Other keys reach the grid.
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            ChangeKind(key->key() == Qt::Key_Left ? -1 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            Delete();
            return true;
        }
        return false;
    }
    // Only the grid and its viewport are handled here; anything else goes to the base filter.
    if (watched != grid_->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = RowAt(static_cast<int>(mouse->position().y()));
        // Recorded at every press, because ClickRow, which runs later, reads it when a click has
        // to wait.
        rowBeforePress_ = CurrentRow();
        if (mouse->button() == Qt::RightButton && row >= 0) {
            // A right press makes the row under the mouse current, so the actions apply to it.
            grid_->setCurrentCell(row, 0);
            Repaint();
        } else if (mouse->button() == Qt::LeftButton && row >= 0 && !doubleClickGuard_) {
            dragging_ = false;
            dragStart_ = mouse->position().toPoint();
            StartDrag(row);
        }
    } else if (event->type() == QEvent::MouseMove && dragRow_ >= 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag starts once the pointer has moved kDragDistance (Manhattan) from the press. Until
        // then the moves pass on to the grid.
        dragging_ =
            dragging_ || (mouse->position().toPoint() - dragStart_).manhattanLength() >= kDragDistance;
        if (dragging_) {
            const int row = RowAt(static_cast<int>(mouse->position().y()));
            grid_->viewport()->setCursor(AcceptsDrop(row) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Any release ends the double-click guard and restores the cursor.
        doubleClickGuard_ = false;
        grid_->viewport()->unsetCursor();
        if (dragging_) {
            dragging_ = false;
            // Consuming the release after a drop keeps the grid from treating it as a click.
            DropOn(RowAt(static_cast<int>(mouse->position().y())));
            dragRow_ = -1;
            return true;
        }
        dragRow_ = -1;
    } else if (event->type() == QEvent::Wheel) {
        // One row per notch, within the range (the scroll bar clamps).
        QScrollBar* bar = grid_->verticalScrollBar();
        // Only the sign of the vertical delta counts, so any turn moves exactly one row.
        bar->setValue(bar->value() + (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? -1 : 1));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
