#pragma once
// The Sub Mover window ("OnVideoSubMove"): laid exactly over the video picture so that the current
// subtitles can be dragged on the video itself. On Linux it is a child overlay of the editor's video
// window (a top-level window cannot be laid over another one everywhere); its shape is cut to the
// drawn pixels, so the video stays visible around them. Its one component is the picture Im_Sub,
// filling it; the subtitle mover draws on it. Hidden until shown.
#include "editor/ISubMoverWindow.h"
#include "editor/ui/TSubMover.h"

#include <QPointer>
#include <QWidget>

class TMoverPicture;

class TOnVideoSubMove : public QWidget, public ISubMoverWindow {
public:
    // Form colour RGB (255, 128, 64).
    static constexpr QRgb kFormColour = 0xFFFF8040;

    // Over the video area of `video` (its parent).
    TOnVideoSubMove(QWidget* video, QWidget* area);
    ~TOnVideoSubMove() override;

    // The mapping covers the picture: area and frame (0, 0, width, height).
    void SetupController(TSubScreenControler& controller) const;
    TMoverPicture* Picture() const { return picture_; }
    TSubMover& Mover() { return mover_; }
    // Called when the window goes (the owner detaches its mover).
    void SetOnDestroy(std::function<void()> onDestroy) { onDestroy_ = std::move(onDestroy); }

    // ISubMoverWindow
    plat::win::RECT PanelRect() const override;
    TSubScreenControler& PlaceOver(const plat::win::RECT& rect) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return isVisible(); }
    bool IsVideoOrMoverActive() const override;
    void AttachMover(TSubDisplay* display, std::uint32_t colourKey) override;
    void SetMoverAspectRatio(double aspect) override { mover_.SetAspectRatio(aspect); }
    void RefreshMover() override { mover_.Refresh(); }
    void SetMoverCallback(MoverCallback callback) override { mover_.SetCallback(std::move(callback)); }
    void SetPositionSink(PositionSink sink) override { mover_.SetPositionSink(std::move(sink)); }
    void SetReleaseGate(ReleaseGate gate) override { mover_.SetReleaseGate(std::move(gate)); }
    void SetMoverExplicitPosition(bool explicitPosition) override {
        mover_.ExplicitPosition = explicitPosition;
    }

private:
    QPointer<QWidget> area_;
    TMoverPicture* picture_;
    TSubMover mover_;
    std::function<void()> onDestroy_;
};
