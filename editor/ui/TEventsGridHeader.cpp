/*
 * Paints every header section itself with the fill and text colours defined here.
 */
#include "editor/ui/TEventsGridHeader.h"

#include <QPainter>

const QColor TEventsGridHeader::kFill(0xA2, 0xA4, 0xA1);
const QColor TEventsGridHeader::kText(0xFB, 0xFC, 0xF9);

// save and restore keep this section's pen, brush and font from reaching other painting, and the
// title is empty while no model is set.
void TEventsGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) {
        return;
    }
    painter->save();
    painter->setPen(kFill);
    painter->setBrush(kFill);
    painter->drawRect(rect.adjusted(-1, -1, 0, 0));
    QFont font("Verdana");
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(kText);
    const QString title =
        model() != nullptr ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
    painter->restore();
}
