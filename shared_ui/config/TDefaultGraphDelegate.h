#pragma once
// Draws a row of the default media graph list: "DEFAULT" as " - Default - ", a "FOURCC:" row as a bold
// green "[FourCC]" with the code's characters and bytes, an "EXT:" row as a bold blue "[Ext]" with
// the extension.
#include <QColor>
#include <QString>
#include <QStyledItemDelegate>

class TDefaultGraphDelegate : public QStyledItemDelegate {
public:
    struct Caption {
        QString Tag; // drawn bold, empty for the default row
        QColor TagColour;
        QString Text;
    };
    // What a row shows for its text ("DEFAULT", "FOURCC:44495658", "EXT:avi").
    static Caption CaptionOf(const QString& row);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
