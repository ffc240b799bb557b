/*
 * Serves TEventRows to Qt views. data turns each event into cell text per column and takes times
 * from the title's copy when Display Time applies. SetSelect and SetDisplayTime change what the
 * cells show without notifying views; Reset makes the views requery everything.
 */
#include "editor/ui/TEventsGridModel.h"

#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QMimeData>

// No signal is emitted here; the views see the change after the next Reset.
void TEventsGridModel::SetSelect(const TSelect* select, const TTitle* title) {
    select_ = select;
    title_ = title;
}

// The rows were already changed by the caller; the back-to-back pair only makes every view drop
// its state and read the model again.
void TEventsGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

// nullptr as well when the row is out of range, because EventAt then has no event.
const TSubEvents* TEventsGridModel::TitleCopy(int row) const {
    const TSubEvents* event = rows_.EventAt(row);
    if (event == nullptr || select_ == nullptr || title_ == nullptr) {
        return nullptr;
    }
    return title_->FindEventCopy(*event, *select_);
}

bool TEventsGridModel::InRange(int row) const {
    const TSubEvents* event = rows_.EventAt(row);
    return event != nullptr && select_ != nullptr && TEventRows::InSelectRange(*event, *select_);
}

// When Display Time is on and a title copy exists, the copy's times are used; otherwise the
// event's own. A missing event or record shows 0, and any column other than kStart gives the end
// time.
int32_t TEventsGridModel::ShownTime(int row, int column) const {
    const TSubEvents* event = rows_.EventAt(row);
    const TSubEvents* copy = displayTime_ ? TitleCopy(row) : nullptr;
    const TSubEvents* shown = copy != nullptr ? copy : event;
    if (shown == nullptr || shown->GetRecord() == nullptr) {
        return 0;
    }
    return column == kStart ? shown->GetRecord()->start : shown->GetRecord()->end;
}

int TEventsGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.Count();
}

int TEventsGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// Display and edit roles answer the same value. The number column is one-based, so row 0 shows 1.
QVariant TEventsGridModel::data(const QModelIndex& index, int role) const {
    const TSubEvents* event = rows_.EventAt(index.row());
    if (event == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    switch (index.column()) {
    case kNumber:
        return index.row() + 1;
    case kStart:
    case kEnd: {
        std::string text;
        scrutils::FormatTimeMs(ShownTime(index.row(), index.column()), text);
        return QString::fromStdString(text);
    }
    case kStyle: {
        const char16_t* name = nullptr;
        // name is read only when GetStyleName succeeds; otherwise the cell is empty.
        return event->GetStyleName(name) ? QString::fromStdU16String(std::u16string(name)) : QString();
    }
    case kText: {
        const auto* text = dynamic_cast<const TTextEvent*>(event);
        return text != nullptr ? QString::fromStdU16String(std::u16string(text->GetText())) : QString();
    }
    default:
        return {};
    }
}

Qt::ItemFlags TEventsGridModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Rows without an event stay undraggable.
    return index.isValid() && EventAt(index.row()) != nullptr ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList TEventsGridModel::mimeTypes() const {
    return {kDragSourceFormat};
}

// The indexes are ignored, so the payload is the same whatever rows are dragged.
QMimeData* TEventsGridModel::mimeData(const QModelIndexList& /*indexes*/) const {
    auto* data = new QMimeData;
    data->setData(kDragSourceFormat, kGridName);
    return data;
}

QVariant TEventsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size()) {
        return {};
    }
    return headers_[section];
}

void TEventsGridModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    // The change covers all five columns whatever the length of the list; a section past the
    // list's end shows no title.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}
