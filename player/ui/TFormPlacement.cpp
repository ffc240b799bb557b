/*
 * Saves and restores each form's place in an ini file at path_. Save loads the whole file,
 * rewrites only the form's section and writes the file back, so other forms' sections are kept.
 * Load reads the position, then the state and size of forms the user can size, and finally checks
 * the frame against the union of all screen geometries. A frame they do not cover wholly is
 * clamped onto the screen nearest its centre.
 */
#include "player/ui/TFormPlacement.h"

#include "foundation/IniFile.h"
#include "shared_ui/windows/FramePosition.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace {

constexpr const char* kNormal = "Normal";
constexpr const char* kMinimized = "Minimized";
constexpr const char* kMaximized = "Maximized";
// The longest State text read.
constexpr size_t kMaxState = 30;

// For this form Save writes nothing and still reports success.
bool KeepsNoPlace(const QWidget& form) {
    return form.objectName() == "EditProfile";
}

// The video window is minimised only with the whole player, which starts again shown.
bool KeepsNormalWhenMinimized(const QWidget& form) {
    return form.objectName() == "Video";
}

const char* StateText(const QWidget& form) {
    if (form.isMaximized()) {
        return kMaximized;
    }
    // Maximised wins over minimised. A minimised "Video" form is written as "Normal".
    return form.isMinimized() && !KeepsNormalWhenMinimized(form) ? kMinimized : kNormal;
}

// A width or height from the file, kept to what a window can have.
int Extent(int32_t value) {
    // A 0 or negative value becomes 1, and a huge one becomes QWIDGETSIZE_MAX.
    return std::clamp(value, 1, QWIDGETSIZE_MAX);
}

// The squared distance from the point to the rectangle (0 inside).
long long DistanceSquared(const QRect& rect, QPoint point) {
    // Each axis takes the gap on whichever side the point lies, or 0 between the edges. For
    // example, with left 0, right 99 and x 150, dx is 51.
    const long long dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const long long dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

bool TFormPlacement::Save(const QWidget* form) const {
    if (form == nullptr || KeepsNoPlace(*form)) {
        return true;
    }
    IniFile ini;
    // A file that cannot be loaded is left alone, and Save fails without writing.
    if (!ini.Load(path_.c_str())) {
        return false;
    }
    // The settings folder of a new program folder may not exist yet.
    std::error_code error;
    // The error_code overload does not throw. A folder that still cannot be made shows up as a
    // failed ini.Save.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    const std::string section = form->objectName().toStdString();
    // While maximised, X, Y, Width and Height keep what was last written for the normal window.
    if (!form->isMaximized()) {
        const QPoint corner = NormalFramePosition(*form);
        ini.WriteInteger(section, "X", corner.x());
        ini.WriteInteger(section, "Y", corner.y());
        ini.WriteInteger(section, "Height", form->height());
        ini.WriteInteger(section, "Width", form->width());
    }
    ini.WriteString(section, "State", StateText(*form));
    return ini.Save(path_.c_str());
}

void TFormPlacement::Load(QWidget* form) const {
    if (form == nullptr) {
        return;
    }
    IniFile ini;
    const std::string section = form->objectName().toStdString();
    // Without the file or the form's section, the form keeps its place.
    if (!ini.Load(path_.c_str()) || !ini.SectionExists(section)) {
        return;
    }
    // A missing X or Y reads as kMissing, 250.
    MoveFrameTo(*form,
                QPoint(ini.ReadInteger(section, "X", kMissing), ini.ReadInteger(section, "Y", kMissing)));
    if (IsSizeable(*form)) {
        // Compared exactly: "normal" is not a state.
        const std::string state = ini.ReadString(section, "State", kNormal).substr(0, kMaxState);
        if (state == kNormal) {
            // "Normal" clears minimised and maximised before the resize. "Minimized" and
            // "Maximized" are set only after it.
            form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        }
        form->resize(Extent(ini.ReadInteger(section, "Width", kMissing)),
                     Extent(ini.ReadInteger(section, "Height", kMissing)));
        if (state == kMinimized) {
            form->setWindowState((form->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        } else if (state == kMaximized) {
            form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        }
    }
    // A place the monitors show whole stays; one partly or wholly off them comes back onto one.
    if (!IsOnMonitors(QRect(FramePositionNow(*form), form->frameGeometry().size()))) {
        MoveOntoMonitor(*form);
    }
}

bool TFormPlacement::IsOnMonitors(const QRect& frame) {
    QRegion monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Adjacent screens join into one region, so a frame spanning two touching monitors counts
        // as on them, while one over a gap does not.
        monitors += screen->geometry();
    }
    // An empty remainder means the screens cover the frame wholly.
    return QRegion(frame).subtracted(monitors).isEmpty();
}

bool TFormPlacement::IsSizeable(const QWidget& form) {
    return form.minimumSize() != form.maximumSize();
}

QRect TFormPlacement::NearestMonitor(const QRect& frame) {
    QRect nearest;
    // With no screens the result stays a null QRect, and MoveOntoMonitor then does nothing.
    long long best = LLONG_MAX;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const long long distance = DistanceSquared(screen->geometry(), frame.center());
        // A strict comparison keeps the first screen listed when two are equally near.
        if (distance < best) {
            best = distance;
            nearest = screen->geometry();
        }
    }
    return nearest;
}

QRect TFormPlacement::ClampOnto(const QRect& frame, const QRect& monitor) {
    QRect moved = frame;
    // Take a monitor at 0 and 1920 wide, with a frame 800 wide at 1500: min(1500, 1120) gives
    // 1120. A frame wider than the monitor gets a negative bound, and max puts it at the monitor's
    // left edge.
    moved.moveLeft(
        std::max(monitor.left(), std::min(frame.left(), monitor.left() + monitor.width() - frame.width())));
    moved.moveTop(
        std::max(monitor.top(), std::min(frame.top(), monitor.top() + monitor.height() - frame.height())));
    return moved;
}

void TFormPlacement::MoveOntoMonitor(QWidget& form) {
    const QRect frame(FramePositionNow(form), form.frameGeometry().size());
    const QRect monitor = NearestMonitor(frame);
    // Not valid only when no screen was found.
    if (monitor.isValid()) {
        MoveFrameTo(form, ClampOnto(frame, monitor).topLeft());
    }
}
