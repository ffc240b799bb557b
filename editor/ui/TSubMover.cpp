/*
 * Lets the user drag a subtitle across a picture widget. Attach installs the mover as the
 * picture's event filter, and eventFilter turns left-button presses, moves, releases, double
 * clicks and drags into MouseDown, MouseMove, Release and DoubleClick. MouseDown hit-tests the
 * display's slot and records the model and select as item references, the display event, a copy of
 * its record, the display's page generation and the grab offset. MoveTo rewrites that display
 * record's position or margins, lays it out again and redraws. Release works out a click and a
 * place, asks the owner's gate, then tells the callback and the sink, or puts the record back. A
 * change of page generation drops the grab.
 */
#include "editor/ui/TSubMover.h"

#include "editor/TMoverGeometry.h"
#include "editor/ui/TMoverPicture.h"
#include "editor/ui/TOnVideoSubMove.h"
#include "platform/gdi/ImageDc.h"
#include "platform/gdi/MemoryDc.h"
#include "shared_ui/buttons/DelayTimer.h"
#include "subtitles/display/TSubDisplay.h"
#include "subtitles/model/TFontPool.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TSelect.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

TSubMover::TSubMover() = default;

TSubMover::~TSubMover() {
    // Unbinding removes the event filter from the picture if it still exists; picture_ is a
    // QPointer.
    Attach(nullptr, nullptr);
}

void TSubMover::Attach(TSubDisplay* display, TMoverPicture* picture) {
    if (picture_ != nullptr) {
        picture_->removeEventFilter(this);
    }
    display_ = display;
    // A picture is kept only together with a display, so Attach(nullptr, anything) unbinds both.
    picture_ = display != nullptr ? picture : nullptr;
    if (picture_ != nullptr) {
        picture_->installEventFilter(this);
        picture_->setAcceptDrops(true);
    }
    // Rebuilt on each attach, so the timer exists only while the picture's parent is a
    // TOnVideoSubMove.
    moveTimer_.reset();
    // On the Sub Mover window every move lays the event out and shapes the window again: coalesce them.
    if (picture_ != nullptr && dynamic_cast<TOnVideoSubMove*>(picture_->parentWidget()) != nullptr) {
        moveTimer_ = DelayTimer::Create([this] { MoveTimerTick(); });
    }
}

void TSubMover::SetAspectRatio(double aspect) {
    // Zero keeps the stored ratio, so SetAspectRatio(0) reapplies the last ratio to the current
    // width.
    if (aspect != 0.0) {
        aspect_ = aspect;
    }
    if (aspect_ == 0.0 || picture_ == nullptr) {
        return;
    }
    const int width = picture_->width();
    // Height follows width, truncated: a width of 640 with an aspect of 16/9 gives 360, and with
    // 4/3 gives 480.
    const int height = static_cast<int>(width / aspect_);
    picture_->Resize(QSize(width, height));
    // The controller is reset before both of its rectangles get the whole picture.
    controller_ = TSubScreenControler();
    controller_.SetAreaRect(0, 0, width, height);
    controller_.SetFrameRect(0, 0, width, height);
}

void TSubMover::Refresh() {
    if (display_ == nullptr) {
        return;
    }
    // slot_ is handed to the display here; HitAt later returns the display to that slot before
    // hit-testing.
    display_->GoToSlot(-1, &slot_);
    Redraw(nullptr);
}

void TSubMover::SetBackground(const QImage* graphic) {
    background_.reset();
    if (graphic != nullptr && picture_ != nullptr) {
        // Stretched without keeping the aspect ratio, and stored as RGB888 with no alpha.
        background_ = std::make_unique<QImage>(
            graphic->scaled(picture_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB888));
    }
}

void TSubMover::Redraw(TSubEvents* event) {
    if (display_ == nullptr || picture_ == nullptr) {
        return;
    }
    // Rendering with the mover's controller is bracketed by SaveMapper and RestoreMapper.
    display_->SaveMapper();
    display_->RenderAll(&controller_, true);
    QImage& image = picture_->Picture();
    {
        QPainter painter(&image);
        if (background_ != nullptr) {
            painter.drawImage(0, 0, *background_);
        } else {
            painter.fillRect(image.rect(), QColor(BackgroundColour));
        }
        painter.setPen(QColor(255, 0, 0));
        painter.setBrush(Qt::NoBrush);
        // A red frame one pixel inside the edge: for a 640-pixel-wide image it spans x from 1 to
        // 638.
        painter.drawRect(1, 1, image.width() - 3, image.height() - 3);
    }
    {
        plat::gdi::ImageDc dc(image);
        // With DrawOnlyGrabbed, only the given event is painted; otherwise null is passed for the
        // whole slot.
        display_->Paint(&dc, true, DrawOnlyGrabbed ? event : nullptr);
    }
    display_->RestoreMapper();
    picture_->update();
    if (ShapeContainer && picture_->parentWidget() != nullptr && picture_->parentWidget()->isVisible()) {
        ShapeWindow();
    }
}

QRegion TSubMover::ShapeRegion(const QImage& picture, QRgb background) {
    // After conversion each pixel is three bytes, R, G, B, compared exactly with the background's
    // components.
    const QImage rows = picture.convertToFormat(QImage::Format_RGB888);
    const auto isBackground = [&](const uchar* pixel) {
        return pixel[0] == qRed(background) && pixel[1] == qGreen(background) &&
               pixel[2] == qBlue(background);
    };
    // Starts from the whole rectangle and cuts each run of background pixels out as a one-row
    // rectangle; for a row B B X X B it removes (0,y,2,1) and (4,y,1,1).
    QRegion region(0, 0, rows.width(), rows.height());
    for (int y = 0; y < rows.height(); ++y) {
        const uchar* line = rows.constScanLine(y);
        for (int x = 0; x < rows.width();) {
            if (!isBackground(line + 3 * x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < rows.width() && isBackground(line + 3 * x)) {
                ++x;
            }
            region -= QRegion(start, y, x - start, 1);
        }
    }
    return region;
}

void TSubMover::ShapeWindow() {
    QWidget* container = picture_->parentWidget();
    // An unmasked widget has an empty mask, so its whole rectangle stands for what it covered
    // before.
    const QRegion before = container->mask().isEmpty() ? QRegion(container->rect()) : container->mask();
    const QRegion shape = ShapeRegion(picture_->Picture(), BackgroundColour);
    container->setMask(shape);
    // before minus shape is what the old shape covered and the new one no longer does.
    RepaintBeneath(*container, before - shape);
}

// Each widget below is told, not only the container's parent: Qt repaints a parent's part only where no
// child paints every pixel of its own, so the video panel under the container would keep showing the
// subtitle where it was drawn before.
void TSubMover::RepaintBeneath(const QWidget& container, const QRegion& uncovered) {
    QWidget* parent = container.parentWidget();
    if (parent == nullptr || uncovered.isEmpty()) {
        return;
    }
    // Moves the region from container coordinates into the parent's.
    const QRegion area = uncovered.translated(container.pos());
    parent->update(area);
    for (QWidget* below : parent->findChildren<QWidget*>()) {
        // Skips the container, its descendants and widgets of other windows; each remaining widget
        // gets the area mapped to its own origin.
        if (below != &container && !container.isAncestorOf(below) && below->window() == parent->window()) {
            below->update(area.translated(-below->mapTo(parent, QPoint(0, 0))));
        }
    }
}

std::int32_t TSubMover::AreaWidth() const {
    return controller_.GetScreenWidth(false);
}

std::int32_t TSubMover::AreaHeight() const {
    return controller_.GetScreenHeight(false);
}

double TSubMover::PictureFactor(std::int32_t pictureHeight, const TSubScreenControler& displayMapping) {
    return TMoverGeometry::PictureFactor(pictureHeight, displayMapping.GetHeight(false));
}

double TSubMover::PictureFactor() const {
    return PictureFactor(picture_->height(), display_->Mapping());
}

bool TSubMover::HitAt(QPoint point, THitResult& hit) const {
    // Goes back to slot_ first, and fails if the display cannot.
    if (display_ == nullptr || picture_ == nullptr || !display_->GoToSlot(slot_, nullptr)) {
        return false;
    }
    const double factor = PictureFactor();
    TDisplayHit found;
    // Picture pixels are turned into display units through the picture factor.
    if (!display_->HitTest(TMoverGeometry::ToDisplay(point.x(), factor),
                           TMoverGeometry::ToDisplay(point.y(), factor), -1, found)) {
        return false;
    }
    hit.display = found.event;
    // Both keys are resolved through TItemRef, so either pointer can come out null.
    hit.model = TItemRef<TSubEvents>{found.key1}.Get();
    hit.select = TItemRef<TSelect>{found.key2}.Get();
    hit.x = found.x;
    hit.y = found.y;
    if (hit.model != nullptr) {
        // Pixel moves become script units through the scales the event was laid out with.
        hit.model->SetScale(found.event->GetScaleX(), found.event->GetScaleY());
    }
    return true;
}

void TSubMover::ClearGrab() {
    grabbedModel_ = {};
    grabbedSelect_ = {};
    grabbedDisplayEvent_ = nullptr;
    pressPoint_ = {};
    grabOffset_ = {};
}

TSubEvents* TSubMover::GrabbedEvent() const {
    // A different page generation means the display refilled its pages, so the stored raw pointer
    // is not handed out.
    return display_ != nullptr && display_->PagesGeneration() == grabbedGeneration_ ? grabbedDisplayEvent_
                                                                                    : nullptr;
}

void TSubMover::DropStaleGrab() {
    if (grabbedDisplayEvent_ != nullptr && GrabbedEvent() == nullptr) {
        ClearGrab();
    }
}

void TSubMover::MouseDown(QPoint point) {
    mousePressed_ = true;
    THitResult hit;
    if (!HitAt(point, hit)) {
        ClearGrab();
        return;
    }
    // Stored as item references, not pointers; MoveTo and PlaceAt resolve them again with Get.
    grabbedModel_ = TItemRef<TSubEvents>::Of(hit.model);
    grabbedSelect_ = TItemRef<TSelect>::Of(hit.select);
    grabbedDisplayEvent_ = hit.display;
    grabbedGeneration_ = display_->PagesGeneration();
    if (const auto* shown = dynamic_cast<const TTextEvent*>(hit.display)) {
        // Kept for PutBack, which restores it when the gate refuses.
        grabbedRecord_ = *shown->GetTextRecord();
    }
    pressPoint_ = point;
    const double factor = PictureFactor();
    // The offset between the press and the hit point keeps the subtitle from jumping to the
    // cursor.
    grabOffset_ = {TMoverGeometry::GrabOffset(point.x(), hit.x, factor),
                   TMoverGeometry::GrabOffset(point.y(), hit.y, factor)};
    Redraw(grabbedDisplayEvent_);
}

void TSubMover::MouseMove(QPoint point) {
    pendingPoint_ = point;
    // With a timer, only the latest point is kept and each tick moves to it; without one, every
    // changed point moves at once.
    if (moveTimer_ != nullptr) {
        if (!moveTimer_->IsActive()) {
            moveTimer_->Start(kMoveIntervalMs);
        }
        return;
    }
    if (point != lastPoint_) {
        lastPoint_ = point;
        MoveTo(point);
    }
}

void TSubMover::MoveTimerTick() {
    // Compared with lastPoint_ so that ticks without mouse movement do nothing.
    if (pendingPoint_ != lastPoint_) {
        lastPoint_ = pendingPoint_;
        MoveTo(pendingPoint_);
    }
}

void TSubMover::MoveTo(QPoint point) {
    DropStaleGrab();
    TSubEvents* model = grabbedModel_.Get();
    auto* shown = dynamic_cast<TTextEvent*>(grabbedDisplayEvent_);
    if (model == nullptr || shown == nullptr || picture_ == nullptr) {
        return;
    }
    // UnitFactor turns picture pixels into script units from the model's scale and the picture and
    // area sizes.
    const double kx = TMoverGeometry::UnitFactor(model->GetScaleX(), picture_->width(), AreaWidth());
    const double ky = TMoverGeometry::UnitFactor(model->GetScaleY(), picture_->height(), AreaHeight());
    const std::int32_t nx = TMoverGeometry::ToScript(point.x(), grabOffset_.x(), kx);
    const std::int32_t ny = TMoverGeometry::ToScript(point.y(), grabOffset_.y(), ky);
    TTextEventRecord& record = *shown->GetTextRecord();
    // Either an explicit position flagged as placed by position, or left and vertical margins with
    // a right margin of 1 and the top-left override alignment.
    if (ExplicitPosition) {
        record.head.posX = nx;
        record.head.posY = ny;
        record.head.placedByPosition = 1;
    } else {
        record.marginL = nx;
        record.marginV = ny;
        record.marginR = 1;
        record.alignment = kTopLeftOverride;
    }
    // Laid out before Redraw so that the picture shows the new place.
    LayOut(*shown);
    Redraw(grabbedDisplayEvent_);
}

void TSubMover::LayOut(TTextEvent& shown) {
    // Measured as the picture measures (the fonts of the screen's resolution), on a context of its own.
    plat::gdi::MemoryDc dc;
    TFontPool pool(&dc);
    shown.Layout(&dc, &pool);
}

// Unlike Release, this asks no gate and tells no click.
void TSubMover::MouseUp(QPoint point) {
    DropStaleGrab();
    Place(PlaceAt(point));
    ClearGrab();
}

std::optional<TSubMover::TPlace> TSubMover::PlaceAt(QPoint point) const {
    TSubEvents* model = grabbedModel_.Get();
    // Only a subtitle that was moved gets a new place: a click leaves the script as it is.
    if (model == nullptr || picture_ == nullptr || point == pressPoint_) {
        return std::nullopt;
    }
    const double sx = TMoverGeometry::UnitFactor(model->GetScaleX(), picture_->width(), AreaWidth());
    const double sy = TMoverGeometry::UnitFactor(model->GetScaleY(), picture_->height(), AreaHeight());
    // The same computation as in MoveTo, but the result goes to the sink instead of into the
    // display record.
    return TPlace{CursorOf(model, grabbedSelect_.Get()),
                  TMoverGeometry::ToScript(point.x(), grabOffset_.x(), sx),
                  TMoverGeometry::ToScript(point.y(), grabOffset_.y(), sy)};
}

void TSubMover::Place(const std::optional<TPlace>& place) {
    // The event is resolved again here, so a model deleted in the meantime gives null and the sink
    // is skipped.
    TSubEvents* model = place ? place->Target.Event.Get() : nullptr;
    if (model != nullptr && positionSink_) {
        positionSink_(model, place->X, place->Y);
    }
}

TProfileCursor TSubMover::CursorOf(TSubEvents* model, TSelect* select) {
    TProfileCursor cursor;
    cursor.Event = TItemRef<TSubEvents>::Of(model);
    // With a select, the cursor is of kind kSelect and carries the select's script; otherwise it
    // is kTimedScript.
    if (select != nullptr) {
        cursor.ItemKind = TProfileCursor::kSelect;
        cursor.Select = TItemRef<TSelect>::Of(select);
        cursor.Script = TItemRef<TScriptControl>::Of(select->Script);
    } else {
        cursor.ItemKind = TProfileCursor::kTimedScript;
    }
    return cursor;
}

void TSubMover::Click(QPoint point) {
    Tell(ClickAt(point));
    doubleClick_ = false;
    mousePressed_ = false;
}

std::optional<TSubMover::TClick> TSubMover::ClickAt(QPoint point) const {
    if (!mousePressed_ && !doubleClick_) {
        return std::nullopt;
    }
    THitResult hit;
    if (HitAt(point, hit)) {
        return TClick{doubleClick_ ? kDoubleClickOnSubtitle : kClickOnSubtitle,
                      CursorOf(hit.model, hit.select)};
    }
    // A single click on nothing stays silent; a double click on nothing is reported with an empty
    // cursor.
    if (doubleClick_) {
        return TClick{kDoubleClickOnNothing, TProfileCursor{}};
    }
    return std::nullopt;
}

void TSubMover::Tell(const std::optional<TClick>& click) {
    if (click && callback_) {
        callback_(click->Code, click->Target);
    }
}

void TSubMover::DoubleClick(QPoint point) {
    doubleClick_ = true;
    Click(point);
}

void TSubMover::Release(QPoint point) {
    // What the release does is taken before the owner is asked: settling its own matters may refill
    // the display and so let the grab go.
    DropStaleGrab();
    const std::optional<TClick> click = ClickAt(point);
    const std::optional<TPlace> place = PlaceAt(point);
    // A place wins over a click, and a click counts only when its cursor has an event. Example: a
    // press and release at the same point on a subtitle give no place and a kClickOnSubtitle
    // target.
    const TProfileCursor* target = place                          ? &place->Target
                                   : click && click->Target.Event ? &click->Target
                                                                  : nullptr;
    // With no target or no gate, the release proceeds.
    if (target != nullptr && releaseGate_ && !releaseGate_(*target)) {
        PutBack();
        return;
    }
    doubleClick_ = false;
    mousePressed_ = false;
    Tell(click);
    // The click is told before the place is given.
    Place(place);
    ClearGrab();
}

void TSubMover::PutBack() {
    // GrabbedEvent is null after a refill, so a saved record is never written into a stale event.
    if (auto* shown = dynamic_cast<TTextEvent*>(GrabbedEvent())) {
        *shown->GetTextRecord() = grabbedRecord_;
        LayOut(*shown);
    }
    ClearGrab();
    mousePressed_ = false;
    doubleClick_ = false;
    Redraw(nullptr);
}

bool TSubMover::eventFilter(QObject* watched, QEvent* event) {
    // Only the picture's events are handled; the rest pass on.
    if (watched != picture_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            MouseDown(mouse->position().toPoint());
        }
        break;
    }
    case QEvent::MouseMove:
        MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            Release(mouse->position().toPoint());
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Press again grabs what is under the cursor, then DoubleClick reports it through
            // Click, which clears both flags.
            MouseDown(mouse->position().toPoint());
            DoubleClick(mouse->position().toPoint());
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Drag enter and move carry the grabbed subtitle along and are consumed by returning true.
        MoveTo(drag->position().toPoint());
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop:
        // A drop ends the grab without giving a place.
        ClearGrab();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
