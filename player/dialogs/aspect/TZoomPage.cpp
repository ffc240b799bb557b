/*
 * Builds a zoom preview: a combo box of nine magnification factors above a fixed 320 x 240 preview
 * that holds a smaller boxed frame. Choosing a factor sizes the inner frame to the preview divided
 * by that factor, and ClampZoomFrame then pulls it back inside the preview. The page filters the
 * inner frame's mouse events itself, so a left-button press, then moves, then a release drag the
 * frame, which is clamped after every move; grab_ carries the drag between those events.
 */
#include "player/dialogs/aspect/TZoomPage.h"

#include <QComboBox>
#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Parallel to kFactorTexts: the combo box index picks the factor at the same position, so both
// arrays must keep the same length and order.
constexpr std::array<double, 9> kFactors = {1.0, 1.5, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<const char*, 9> kFactorTexts = {"x 1", "x 1.5", "x 2", "x 3", "x 4",
                                                     "x 5", "x 6",   "x 7", "x 8"};

} // namespace

TZoomPage::TZoomPage(QWidget* parent) : QWidget(parent) {
    setObjectName("Pg_Zoom");
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("Cb_Zoom");
    for (const char* text : kFactorTexts) {
        zoom_->addItem(QString::fromLatin1(text));
    }
    screen_ = new QFrame(this);
    screen_->setObjectName("Sh_Screen");
    screen_->setFixedSize(kPreviewWidth, kPreviewHeight);
    screen_->setAutoFillBackground(true);
    frame_ = new QFrame(screen_);
    frame_->setObjectName("Sh_Zoom");
    frame_->setFrameShape(QFrame::Box);
    frame_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zoom_);
    layout->addWidget(screen_);
    layout->addStretch(1);
    // Connected only after the items are added and both frames exist, because the first addItem
    // already changes the current index and Cb_ZoomChange dereferences frame_ and screen_.
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { Cb_ZoomChange(); });
}

double TZoomPage::Factor() const {
    const int index = zoom_->currentIndex();
    return index >= 0 && index < static_cast<int>(kFactors.size()) ? kFactors[static_cast<size_t>(index)]
                                                                   : 1.0;
}

void TZoomPage::Cb_ZoomChange() {
    // Each side is divided and truncated: x 1.5 on 320 x 240 gives 213 x 160, and x 8 gives 40 x
    // 30. Resizing keeps the top-left corner, so a frame that grows near an edge is clamped next.
    frame_->resize(static_cast<int>(screen_->width() / Factor()),
                   static_cast<int>(screen_->height() / Factor()));
    ClampZoomFrame();
}

void TZoomPage::ResetScreenPreview(uint32_t colourKey) {
    screen_->setFixedHeight(kPreviewHeight);
    Cb_ZoomChange();
    QPalette palette = screen_->palette();
    // Red comes from the low byte: 0x332211 gives red 0x11, green 0x22, blue 0x33. The colour
    // shows because the constructor turns on autoFillBackground.
    palette.setColor(QPalette::Window,
                     QColor(static_cast<int>(colourKey & 0xFF), static_cast<int>((colourKey >> 8) & 0xFF),
                            static_cast<int>((colourKey >> 16) & 0xFF)));
    screen_->setPalette(palette);
}

bool TZoomPage::MapZoomFrameToScreen() const {
    frame_->mapTo(screen_, QPoint(0, 0));
    return true;
}

void TZoomPage::ClampZoomFrame() {
    // The upper bound is floored at 0 so std::clamp keeps lo <= hi even when the frame is larger
    // than the preview; a 213-wide frame in a 320-wide preview keeps its left edge in 0..107.
    const int left = std::clamp(frame_->x(), 0, std::max(screen_->width() - frame_->width(), 0));
    const int top = std::clamp(frame_->y(), 0, std::max(screen_->height() - frame_->height(), 0));
    frame_->move(left, top);
}

bool TZoomPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != frame_) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (mouse == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // The press point in frame coordinates. Only the left button starts a drag, but every
            // press on the frame is consumed.
            grab_ = mouse->position().toPoint();
        }
        return true;
    case QEvent::MouseMove:
        if (grab_ != QPoint(-1, -1)) {
            // The cursor is measured in the frame's own coordinates, so its offset from the grab
            // point is how far to move: grabbed at (10, 10), a move to (15, 12) shifts the frame
            // by (5, 2).
            frame_->move(frame_->pos() + mouse->position().toPoint() - grab_);
            ClampZoomFrame();
        }
        return true;
    case QEvent::MouseButtonRelease:
        // The release of any button ends the drag.
        grab_ = QPoint(-1, -1);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
