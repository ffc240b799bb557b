#pragma once
// The host's video panel as a Qt widget: it paints the video surface (frame, subtitle and message
// layers, border) at its own size, and paints again whenever the surface asks or a frame arrives; a
// frame that lands where the last one did repaints only the picture, not the border around it. It
// tells the surface the size it shows the picture at, so that large frames come already scaled to it.
// While the surface has no frame (media without video), its backdrop picture shows under the layers.
#include "platform/video/VideoSurface.h"

#include <QWidget>

#include <atomic>
#include <memory>

namespace plat::video {

class VideoPanel : public QWidget {
public:
    explicit VideoPanel(std::shared_ptr<VideoSurface> surface, QWidget* parent = nullptr);
    ~VideoPanel() override;
    VideoPanel(const VideoPanel&) = delete;
    VideoPanel& operator=(const VideoPanel&) = delete;

    // The picture stretched over the panel while there is no frame; null for none (black).
    void SetBackdrop(QImage backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Safe from any thread: the repaint runs on the panel's thread, and not after the panel is gone.
    // `whole`: the layers or the placement changed, not only the frame.
    void UpdateLater(bool whole);
    // On the panel's thread, the repaint queued is done now.
    void PaintIfDue();
    void RepaintDue();
    // The part to repaint: the picture when only the frame changed and it lies where the last paint put
    // it, else the whole panel.
    QRect DueRect() const;
    // Where the picture of the latest frame shows in the panel; null when there is no frame.
    QRect ShownPicture() const;
    void AskForShownSize();

    std::shared_ptr<VideoSurface> surface_;
    VideoSurface::ListenerId listener_ = 0;
    VideoSurface::ListenerId repaintListener_ = 0;
    VideoSurface::ListenerId duePaintListener_ = 0;
    QImage backdrop_;
    // A repaint is queued that has not painted yet: further requests wait for it.
    std::atomic<bool> repaintQueued_{false};
    // Something other than the frame changed since the last paint of the whole panel.
    std::atomic<bool> wholeDue_{true};
    QRect paintedPicture_; // ShownPicture() at the last paint of the whole panel; on its thread only
};

} // namespace plat::video
