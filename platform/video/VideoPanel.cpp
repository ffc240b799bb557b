#include "platform/video/VideoPanel.h"

#include <QMetaObject>
#include <QPainter>
#include <QThread>

#include <utility>

namespace plat::video {

VideoPanel::VideoPanel(std::shared_ptr<VideoSurface> surface, QWidget* parent)
    : QWidget(parent), surface_(std::move(surface)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaintListener_ = surface_->AddRepaintListener([this] { UpdateLater(); });
    listener_ = surface_->AddFrameListener([this](const VideoFrame&) { UpdateLater(); });
    duePaintListener_ = surface_->AddDuePaintListener([this] { PaintIfDue(); });
}

VideoPanel::~VideoPanel() {
    surface_->RemoveDuePaintListener(duePaintListener_);
    surface_->RemoveFrameListener(listener_);
    surface_->RemoveRepaintListener(repaintListener_);
    surface_->SetShownSize({});
}

// Called on the streaming threads: the repaint is queued to the panel's thread by name, so that
// nothing of ours is made on one thread and read on the other behind Qt's queue. One is queued at a
// time, and it paints as soon as the panel's thread takes it, not after the events queued behind it:
// a new picture shows the moment that thread is free.
void VideoPanel::UpdateLater() {
    if (!repaintQueued_.exchange(true)) {
        QMetaObject::invokeMethod(this, "repaint", Qt::QueuedConnection);
    }
}

void VideoPanel::PaintIfDue() {
    if (repaintQueued_ && QThread::currentThread() == thread() && isVisible()) {
        repaint();
    }
}

void VideoPanel::SetBackdrop(QImage backdrop) {
    backdrop_ = std::move(backdrop);
    update();
}

void VideoPanel::paintEvent(QPaintEvent*) {
    repaintQueued_ = false; // what asks from now on is painted by the next repaint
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
