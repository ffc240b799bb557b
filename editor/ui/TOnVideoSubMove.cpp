/*
 * A child widget laid over the video area that holds a TMoverPicture and a TSubMover. PlaceOver
 * maps a rectangle from the area's coordinates into the parent's, sizes the window and picture to
 * it, raises it and resets the mover's controller to the picture's size. AttachMover connects the
 * mover to a display, or disconnects it, and sets its drawing options. The destructor detaches the
 * mover before it calls the owner's callback.
 */
#include "editor/ui/TOnVideoSubMove.h"

#include "editor/ui/TMoverPicture.h"
#include "subtitles/model/TSubScreenControler.h"

#include <cstdlib>

TOnVideoSubMove::TOnVideoSubMove(QWidget* video, QWidget* area)
    : QWidget(video), area_(area), picture_(new TMoverPicture(this)) {
    setObjectName("OnVideoSubMove");
    setWindowTitle("OnVideoSubMove");
    // The form colour is its palette's; it is not filled in: the picture covers the whole window, and a
    // window that fills itself would keep the video below from repainting where its shape shrinks.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(kFormColour));
    setPalette(palette);
    picture_->setObjectName("Im_Sub");
    hide();
}

TOnVideoSubMove::~TOnVideoSubMove() {
    mover_.Attach(nullptr, nullptr);
    if (onDestroy_) {
        onDestroy_();
    }
}

void TOnVideoSubMove::SetupController(TSubScreenControler& controller) const {
    controller.SetAreaRect(0, 0, picture_->width(), picture_->height());
    controller.SetFrameRect(0, 0, picture_->width(), picture_->height());
}

plat::win::RECT TOnVideoSubMove::PanelRect() const {
    // The rectangle is in the area's own coordinates, so its origin is always 0,0. Once the area
    // is gone, the QPointer is null and an empty rectangle is returned.
    return area_ != nullptr ? plat::win::RECT{0, 0, area_->width(), area_->height()} : plat::win::RECT{};
}

TSubScreenControler& TOnVideoSubMove::PlaceOver(const plat::win::RECT& rect) {
    // The window is positioned inside its parent, so the area point is mapped into parent
    // coordinates. Without an area or a parent the point is used unchanged.
    const QPoint origin = area_ != nullptr && parentWidget() != nullptr
                              ? area_->mapTo(parentWidget(), QPoint(rect.left, rect.top))
                              : QPoint(rect.left, rect.top);
    // Taking the absolute value gives an inverted rectangle the same size. For example, left 300
    // and right 100 give a width of 200, while the origin still comes from left and top.
    const QSize size(std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top));
    setGeometry(QRect(origin, size));
    picture_->Resize(size);
    raise();
    // The controller is set again after every placement, so its area and frame follow the new
    // picture size.
    SetupController(mover_.Controller());
    return mover_.Controller();
}

void TOnVideoSubMove::SetVisible(bool visible) {
    setVisible(visible);
    if (visible) {
        raise();
    }
}

bool TOnVideoSubMove::IsVideoOrMoverActive() const {
    // True when the top-level window holding this overlay is the active window.
    return window()->isActiveWindow();
}

void TOnVideoSubMove::AttachMover(TSubDisplay* display, std::uint32_t colourKey) {
    // With a null display the picture is passed as null too, and the drawing options below are
    // left unchanged.
    mover_.Attach(display, display != nullptr ? picture_ : nullptr);
    if (display != nullptr) {
        // The colour key is 0x00BBGGRR.
        mover_.BackgroundColour = qRgb(colourKey & 0xFF, (colourKey >> 8) & 0xFF, (colourKey >> 16) & 0xFF);
        mover_.DrawOnlyGrabbed = true;
        mover_.ShapeContainer = true;
    }
}
