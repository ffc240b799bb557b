/*
 * Paints each row of a filter mark list by hand. It reads the row's marks from the item's
 * Qt::UserRole data, and FilterMarks decides which boxes carry a check and whether the Block box
 * is drawn at all. Boxes and text are placed at the pixel offsets TFilterMarkList defines, so the
 * areas its click tests use match what is drawn. The optional bold prefix comes after the boxes,
 * from the text indent on, and the item's display text follows it.
 */
#include "shared_ui/config/TFilterMarkDelegate.h"

#include "shared_ui/config/FilterMarks.h"
#include "shared_ui/config/TFilterMarkList.h"

#include <QPainter>

namespace {

// Centres a kBoxSize square vertically in the row, `left` pixels in from the row's left; for
// example a 20-pixel row and an 11-pixel box give a top offset of 4 (9 / 2 in integer division).
// The outline is drawn one pixel smaller so it stays inside the square. The check is a three-point
// tick drawn with a 2-pixel black pen.
void DrawBox(QPainter& painter, const QRect& row, int left, const QColor& colour, bool checked) {
    const int top = row.top() + (row.height() - TFilterMarkList::kBoxSize) / 2;
    const QRect box(row.left() + left, top, TFilterMarkList::kBoxSize, TFilterMarkList::kBoxSize);
    painter.setPen(colour);
    painter.setBrush(Qt::white);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(QPolygon(
            {box.topLeft() + QPoint(2, 5), box.topLeft() + QPoint(4, 8), box.topLeft() + QPoint(9, 2)}));
    }
}

} // namespace

void TFilterMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const std::int32_t number = index.data(Qt::UserRole).toInt();
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QRect& row = option.rect;
    // Pen, brush and font all change below, so the painter's state is saved here and restored at
    // the end.
    painter->save();
    QColor text = enabled ? option.palette.color(QPalette::Text) : QColor(0x80, 0x80, 0x80);
    if (selected) {
        painter->fillRect(row,
                          enabled ? option.palette.color(QPalette::Highlight) : QColor(0xC0, 0xC0, 0xC0));
        // On a selected row the text takes the highlighted-text colour even in a disabled list;
        // only the fill differs (highlight or light grey).
        text = option.palette.color(QPalette::HighlightedText);
    }
    const QColor grey(0x80, 0x80, 0x80);
    DrawBox(*painter, row, TFilterMarkList::kAddBox, enabled ? QColor(Qt::blue) : grey,
            FilterMarks::HasAdd(number));
    // A patch gets no Block box, but its Add box is still drawn.
    if (!FilterMarks::IsPatch(number)) {
        DrawBox(*painter, row, TFilterMarkList::kBlockBox, enabled ? QColor(Qt::red) : grey,
                FilterMarks::HasBlock(number));
    }
    QRect textArea = row.adjusted(TFilterMarkList::kTextIndent, 0, 0, 0);
    // Add wins when both marks are set, so a row with both shows "[Add] ".
    const QString prefix = FilterMarks::HasAdd(number)     ? QStringLiteral("[Add] ")
                           : FilterMarks::HasBlock(number) ? QStringLiteral("[Block] ")
                                                           : QString();
    if (!prefix.isEmpty()) {
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(FilterMarks::HasAdd(number) ? QColor(Qt::blue) : QColor(Qt::red));
        painter->drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, prefix);
        // The name starts where the bold prefix ends, measured with the bold font's advance, so
        // the two do not overlap.
        textArea.setLeft(textArea.left() + QFontMetrics(bold).horizontalAdvance(prefix));
    }
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
