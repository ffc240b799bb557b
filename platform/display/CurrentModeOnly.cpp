/*
 * Reports one display mode, the primary screen's as Qt gives it, and accepts only that mode. Modes
 * lists it, while Test and Apply succeed only on an equal mode. With no mode, Modes is empty and
 * every check fails.
 */
#include "platform/display/CurrentModeOnly.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace plat::display {

std::optional<DisplayMode> CurrentModeOnly::PrimaryScreenMode() {
    // Only a QGuiApplication has screens, so a core-only application, or none at all, gives no
    // mode.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return std::nullopt;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    // The size is scaled to physical pixels, so 1280x720 at ratio 1.5 gives 1920x1080.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return DisplayMode{size.width(), size.height(), screen->depth(),
                       static_cast<std::int32_t>(std::lround(screen->refreshRate()))};
}

CurrentModeOnly::CurrentModeOnly(std::optional<DisplayMode> current) : current_(current) {}

std::vector<DisplayMode> CurrentModeOnly::Modes() {
    return current_ ? std::vector<DisplayMode>{*current_} : std::vector<DisplayMode>{};
}

bool CurrentModeOnly::Test(const DisplayMode& mode) {
    return current_ && *current_ == mode;
}

bool CurrentModeOnly::Apply(const DisplayMode& mode) {
    // Changes nothing; it succeeds only when the mode is the current one.
    return Test(mode);
}

} // namespace plat::display
