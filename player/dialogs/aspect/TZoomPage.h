#pragma once
// The zoom page of the aspect dialog ("Pg_Zoom"): a screen preview with a frame the size of the
// preview divided by the chosen factor, dragged with the left button and kept inside the preview.
// Nothing applies the frame or the factor to the video, and the dialog never lets the page be shown.
#include <QPoint>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QFrame;

class TZoomPage : public QWidget {
public:
    static constexpr int kPreviewWidth = 320;
    static constexpr int kPreviewHeight = 240;

    explicit TZoomPage(QWidget* parent = nullptr);

    // The factor of the chosen entry; 1 when none is chosen.
    double Factor() const;
    void Cb_ZoomChange();
    // The preview back at its height, the factor applied again, the preview filled with the colour
    // (0x00BBGGRR).
    void ResetScreenPreview(uint32_t colourKey);
    // The frame's top-left corner in preview coordinates; always true.
    bool MapZoomFrameToScreen() const;
    void ClampZoomFrame();

    QComboBox* Zoom() const { return zoom_; }
    QFrame* Screen() const { return screen_; }
    QFrame* Frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* zoom_;
    QFrame* screen_;
    QFrame* frame_;
    // Where the frame was grabbed; (-1, -1) when it is not.
    QPoint grab_{-1, -1};
};
