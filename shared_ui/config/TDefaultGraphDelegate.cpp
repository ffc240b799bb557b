/*
 * Turns a default graph list row into a tag, a tag colour and a text, then paints them. The tag is
 * drawn bold at the left, and the text is indented by the bold width of "[FourCC]   " on every
 * row, so the texts line up whether or not a row has a tag.
 */
#include "shared_ui/config/TDefaultGraphDelegate.h"

#include "player/model/settings/AviFourCC.h"
#include "shared_ui/config/FourCCEdits.h"

#include <QPainter>

TDefaultGraphDelegate::Caption TDefaultGraphDelegate::CaptionOf(const QString& row) {
    if (row.startsWith(QStringLiteral("FOURCC:"), Qt::CaseInsensitive)) {
        // The hex digits after "FOURCC:" give the code. It is shown as its characters,
        // right-justified to four, followed by each byte from the lowest up; 0x44495658 gives "[
        // 58 56 49 44 ]".
        const std::uint32_t value = FourCCEdits::ParseHex(row.mid(7));
        QString text = QString::fromStdU16String(FourCCToText(value)).rightJustified(4);
        text += QStringLiteral(" - [");
        for (int shift = 0; shift < 32; shift += 8) {
            text += QStringLiteral(" %1").arg((value >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
        }
        return {QStringLiteral("[FourCC]"), QColor(0x00, 0x80, 0x00), text + QStringLiteral(" ]")};
    }
    if (row.startsWith(QStringLiteral("EXT:"), Qt::CaseInsensitive)) {
        return {QStringLiteral("[Ext]"), QColor(Qt::blue), QLatin1Char('.') + row.mid(4)};
    }
    // Any other text, "DEFAULT" included, is the untagged default row.
    return {QString(), QColor(Qt::black), QStringLiteral(" - Default - ")};
}

void TDefaultGraphDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const Caption caption = CaptionOf(index.data(Qt::DisplayRole).toString());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    if (selected) {
        painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    }
    QFont bold = option.font;
    bold.setBold(true);
    const QRect area = option.rect.adjusted(2, 0, 0, 0);
    if (!caption.Tag.isEmpty()) {
        painter->setFont(bold);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : caption.TagColour);
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, caption.Tag);
    }
    // The indent is measured in the bold font so the text starts past the widest tag.
    const int indent = QFontMetrics(bold).horizontalAdvance(QStringLiteral("[FourCC]   "));
    painter->setFont(option.font);
    painter->setPen(selected
                        ? option.palette.color(QPalette::HighlightedText)
                        : (caption.Tag.isEmpty() ? caption.TagColour : option.palette.color(QPalette::Text)));
    painter->drawText(area.adjusted(indent, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption.Text);
    painter->restore();
}
