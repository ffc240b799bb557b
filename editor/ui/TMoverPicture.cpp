/*
 * Keeps a white 24-bit image exactly the widget's size and paints it at the top-left corner.
 */
#include "editor/ui/TMoverPicture.h"

#include <QPainter>
#include <QResizeEvent>

TMoverPicture::TMoverPicture(QWidget* parent)
    : QWidget(parent), picture_(std::max(1, width()), std::max(1, height()), QImage::Format_RGB888) {
    picture_.fill(Qt::white);
}

void TMoverPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TMoverPicture::Resize(QSize size) {
    resize(size);
    // A zero width or height becomes 1, so the image is never null; for example, a 0×40 size gives
    // a 1×40 image.
    size = size.expandedTo(QSize(1, 1));
    // The image is rebuilt and whitened only when its size changes, so resizing to the same size
    // keeps what was drawn.
    if (picture_.size() != size) {
        picture_ = QImage(size, QImage::Format_RGB888);
        picture_.fill(Qt::white);
    }
}

void TMoverPicture::resizeEvent(QResizeEvent* event) {
    Resize(event->size());
    QWidget::resizeEvent(event);
}
