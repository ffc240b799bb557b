#include "player/ui/skin/SkinDocking.h"

namespace {

bool OverlapsHorizontally(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && a.right() >= b.left();
}

bool OverlapsVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

} // namespace

std::optional<QPoint> SkinDocking::DockedPlace(const QRect& form, const QRect& before, const QRect& after) {
    if (!form.isValid() || !before.isValid() || !after.isValid()) {
        return std::nullopt;
    }
    const int dx = after.left() - before.left();
    const int dy = after.top() - before.top();
    if (OverlapsHorizontally(form, before)) {
        if (form.top() == before.bottom() + 1) {
            return QPoint(form.left() + dx, after.bottom() + 1);
        }
        if (form.bottom() + 1 == before.top()) {
            return QPoint(form.left() + dx, after.top() - form.height());
        }
    }
    if (OverlapsVertically(form, before)) {
        if (form.left() == before.right() + 1) {
            return QPoint(after.right() + 1, form.top() + dy);
        }
        if (form.right() + 1 == before.left()) {
            return QPoint(after.left() - form.width(), form.top() + dy);
        }
    }
    return std::nullopt;
}
