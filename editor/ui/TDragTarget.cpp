/*
 * The frame is a fixed 18 × 18 box. It accepts only drags whose source-format data equals the
 * events grid's name, and checks again at entry, at each move and at the drop.
 */
#include "editor/ui/TDragTarget.h"

#include "editor/ui/TEventsGridModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

TDragTarget::TDragTarget(QWidget* parent, const char* name, std::function<void()> dropped)
    : QFrame(parent), dropped_(std::move(dropped)) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(18, 18);
    setAcceptDrops(true);
}

bool TDragTarget::Accepts(const QMimeData* data) {
    // Both sides are compared as bytes: data missing for that format cannot match.
    return data != nullptr && data->data(TEventsGridModel::kDragSourceFormat) == TEventsGridModel::kGridName;
}

void TDragTarget::dragEnterEvent(QDragEnterEvent* event) {
    event->setAccepted(Accepts(event->mimeData()));
}

void TDragTarget::dragMoveEvent(QDragMoveEvent* event) {
    event->setAccepted(Accepts(event->mimeData()));
}

void TDragTarget::dropEvent(QDropEvent* event) {
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    // The check passed before the action runs, so refused drops never run it.
    event->acceptProposedAction();
    dropped_();
}
