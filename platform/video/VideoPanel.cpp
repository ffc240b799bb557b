#include "platform/video/VideoPanel.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QThread>

#include <utility>

namespace plat::video {

VideoPanel::VideoPanel(std::shared_ptr<VideoSurface> surface, QWidget* parent)
    : QWidget(parent), surface_(std::move(surface)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaintListener_ = surface_->AddRepaintListener([this] { UpdateLater(true); });
    listener_ = surface_->AddFrameListener([this](const VideoFrame&) { UpdateLater(false); });
    duePaintListener_ = surface_->AddDuePaintListener([this] { PaintIfDue(); });
}

VideoPanel::~VideoPanel() {
    surface_->RemoveDuePaintListener(duePaintListener_);
    surface_->RemoveFrameListener(listener_);
    surface_->RemoveRepaintListener(repaintListener_);
    surface_->SetShownSize({});
}

// Called on the streaming threads: the repaint is queued to the panel's thread, which drops it when the
// panel is gone. One is queued at a time, and it paints as soon as the panel's thread takes it, not
// after the events queued behind it: a new picture shows the moment that thread is free.
void VideoPanel::UpdateLater(bool whole) {
    if (whole) {
        wholeDue_ = true;
    }
    if (!repaintQueued_.exchange(true)) {
        QMetaObject::invokeMethod(this, &VideoPanel::RepaintDue, Qt::QueuedConnection);
    }
}

void VideoPanel::PaintIfDue() {
    if (repaintQueued_ && QThread::currentThread() == thread() && isVisible()) {
        RepaintDue();
    }
}

void VideoPanel::RepaintDue() {
    repaint(DueRect());
}

QRect VideoPanel::DueRect() const {
    const QRect picture = ShownPicture();
    const bool pictureOnly = !wholeDue_ && !picture.isNull() && picture == paintedPicture_;
    return pictureOnly ? picture : rect();
}

QRect VideoPanel::ShownPicture() const {
    if (!surface_->Frame().HasPicture()) {
        return {};
    }
    const QRect video = surface_->VideoRectIn(size());
    return surface_->PictureRect(video).intersected(video);
}

void VideoPanel::SetBackdrop(QImage backdrop) {
    backdrop_ = std::move(backdrop);
    update();
}

void VideoPanel::paintEvent(QPaintEvent* event) {
    repaintQueued_ = false; // what asks from now on is painted by the next repaint
    // A paint of a part leaves the border as the last whole paint made it.
    if ((QRegion(rect()) - event->region()).isEmpty()) {
        wholeDue_ = false;
        paintedPicture_ = ShownPicture();
    }
    AskForShownSize();
    QPainter painter(this);
    surface_->Paint(painter, size(), backdrop_);
}

// Frames larger than the picture shown come scaled to it; smaller ones are scaled up as painted.
void VideoPanel::AskForShownSize() {
    const QSize native = surface_->Frame().NativeSize();
    const QSize shown =
        (QSizeF(surface_->PictureRect(surface_->VideoRectIn(size())).size()) * devicePixelRatioF()).toSize();
    const bool smaller = shown.width() < native.width() && shown.height() < native.height();
    surface_->SetShownSize(smaller ? shown : QSize());
}

} // namespace plat::video
