/*
 * Builds the video window's own title bar: a fixed-height filled panel with a bold label. Presses
 * on both the bar and the label are handed to a TCaptionDrag made for the window, and a left
 * double click runs the callback the window set.
 */
#include "player/ui/TVideoCaption.h"

#include "shared_ui/windows/TCaptionDrag.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TVideoCaption::TVideoCaption(QWidget* window) : QWidget(window), label_(new QLabel("Video", this)) {
    setObjectName("Pn_Caption");
    label_->setObjectName("Lb_Caption");
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE2, 0xE4, 0xE1));
    setPalette(palette);
    QFont font("Verdana");
    font.setBold(true);
    label_->setFont(font);
    QPalette labelPalette = label_->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0xA2, 0xA3, 0xA1));
    label_->setPalette(labelPalette);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label_);
    auto* drag = new TCaptionDrag(window);
    drag->Watch(this);
    drag->Watch(label_);
}

// A double click on the label reaches the bar too: the label does not take it.
void TVideoCaption::mouseDoubleClickEvent(QMouseEvent* event) {
    // For any other button, or when no callback is set, the double click does nothing here.
    if (event->button() == Qt::LeftButton && onDoubleClick_) {
        onDoubleClick_();
    }
}
