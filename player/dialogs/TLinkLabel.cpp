/*
 * Makes link labels and switches their look through the label's own font and palette: underlined
 * green when hovered, plain blue otherwise.
 */
#include "player/dialogs/TLinkLabel.h"

QLabel* TLinkLabel::Make(const QString& text, const char* name, QWidget* parent, QObject* watcher) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(watcher);
    // Starting unhovered gives each new label its plain blue look.
    SetHovered(label, false);
    return label;
}

void TLinkLabel::SetHovered(QLabel* label, bool hovered) {
    QFont font = label->font();
    font.setUnderline(hovered);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, hovered ? QColor(0, 128, 0) : QColor(0, 0, 255));
    label->setPalette(palette);
}
