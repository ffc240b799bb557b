#include "platform/win/CursorArea.h"

#include <QMetaObject>
#include <QWidget>

namespace plat::win {

CursorArea::CursorArea(QWidget* area) : QObject(area), area_(area) {
    watch_ = WatchCursor([this] { QMetaObject::invokeMethod(this, [this] { Apply(); }); });
    Apply();
}

CursorArea::~CursorArea() {
    UnwatchCursor(watch_);
}

// Takes the count as it is now, so calls that arrive late or twice do no harm.
void CursorArea::Apply() {
    const bool blank = !IsCursorShown();
    if (blank == blanked_) {
        return;
    }
    blanked_ = blank;
    if (blank) {
        own_ = area_->testAttribute(Qt::WA_SetCursor) ? std::optional(area_->cursor()) : std::nullopt;
        area_->setCursor(Qt::BlankCursor);
    } else if (own_) {
        area_->setCursor(*own_);
    } else {
        area_->unsetCursor();
    }
}

} // namespace plat::win
