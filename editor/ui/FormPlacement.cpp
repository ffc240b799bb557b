/*
 * A form's place and size are kept in the settings ini, in the section named after its objectName.
 * TFormPlacement reads and writes them and fits them into the screens' work areas. FitOnScreen
 * reckons with the outer frame rectangle: it fits that, takes the frame back off to resize the
 * client area, then moves the frame's corner. Fixed-size forms have only their position restored.
 */
#include "editor/ui/FormPlacement.h"

#include "editor/TEditorFolders.h"
#include "editor/TFormPlacement.h"
#include "foundation/IniFile.h"
#include "shared_ui/windows/FramePosition.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// A fixed-size form has equal minimum and maximum sizes.
bool Sizeable(const QWidget& form) {
    return form.minimumSize() != form.maximumSize();
}

// The primary screen comes first, then each other screen once. The list is empty when there is no
// screen.
std::vector<QRect> WorkAreas() {
    std::vector<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        areas.push_back(primary->availableGeometry());
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            areas.push_back(screen->availableGeometry());
        }
    }
    return areas;
}

// The frame the window manager puts around the window: its own when framed, else that of another
// framed window of the program, else the style's title bar and frame widths.
QMargins FrameOf(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    if (window.windowHandle() != nullptr && !window.windowHandle()->frameMargins().isNull()) {
        return window.windowHandle()->frameMargins();
    }
    // The first visible top-level window whose frame is known lends its margins.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && other->windowHandle() != nullptr &&
            !other->windowHandle()->frameMargins().isNull()) {
            return other->windowHandle()->frameMargins();
        }
    }
    // The estimate puts the title bar above the window and the border on every side.
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

} // namespace

void FitOnScreen(QWidget& window, bool keepPlace) {
    const QMargins frame = FrameOf(window);
    const QRect outer = window.geometry().marginsAdded(frame);
    // `extra` is the frame's added size: margins of 4, 30, 4 and 4 give 8 × 34.
    const QSize extra = outer.size() - window.geometry().size();
    TFormPlacement placement;
    placement.X = outer.x();
    placement.Y = outer.y();
    placement.Width = outer.width();
    placement.Height = outer.height();
    // The minimum sizes get the frame added too, so FitInto compares outer sizes.
    const TFormPlacement fitted = placement.FitInto(WorkAreas(), window.minimumWidth() + extra.width(),
                                                    window.minimumHeight() + extra.height());
    if (fitted.Width != placement.Width || fitted.Height != placement.Height) {
        // resize takes the client size, so the frame is taken back off the fitted size.
        window.resize(fitted.Width - extra.width(), fitted.Height - extra.height());
    }
    // With keepPlace, a window without WA_Moved may still be resized but is not moved.
    const bool placed = !keepPlace || window.testAttribute(Qt::WA_Moved);
    if (placed && (fitted.X != placement.X || fitted.Y != placement.Y)) {
        MoveFrameTo(window, QPoint(fitted.X, fitted.Y));
    }
}

void LoadFormPlacement(QWidget& form, const TEditorFolders& folders) {
    IniFile ini;
    // No ini folder, or a file that cannot be loaded, leaves the form unchanged.
    if (folders.Ini.empty() || !ini.Load(folders.SettingsFile().c_str())) {
        return;
    }
    const std::string section = form.objectName().toStdString();
    if (!ini.SectionExists(section)) {
        return;
    }
    const bool sizeable = Sizeable(form);
    // The placement read from the file is fitted before use, so a saved place on a screen no
    // longer present lands on one that is.
    const TFormPlacement placement = TFormPlacement::Read(ini, section, sizeable, form.width(), form.height())
                                         .FitInto(WorkAreas(), form.minimumWidth(), form.minimumHeight());
    // The position applies to every form; the size and window state apply only to sizeable forms.
    MoveFrameTo(form, QPoint(placement.X, placement.Y));
    if (!sizeable) {
        return;
    }
    form.resize(placement.Width, placement.Height);
    switch (placement.State) {
    case TFormPlacement::TState::kMinimized:
        form.setWindowState(Qt::WindowMinimized);
        break;
    case TFormPlacement::TState::kMaximized:
        form.setWindowState(Qt::WindowMaximized);
        break;
    // kNormal and any other state restore the normal window state.
    default:
        form.setWindowState(Qt::WindowNoState);
        break;
    }
}

bool SaveFormPlacement(const QWidget& form, const TEditorFolders& folders) {
    const std::string settingsFile = folders.SettingsFile();
    IniFile ini;
    // The file must load, so no settings file is made when none can be read.
    if (folders.Ini.empty() || !ini.Load(settingsFile.c_str())) {
        return false;
    }
    TFormPlacement placement;
    // A maximised or minimised form keeps the place it comes back to when restored.
    const QPoint frame = NormalFramePosition(form);
    placement.X = frame.x();
    placement.Y = frame.y();
    // normalGeometry is the restored size, matching the restored position above.
    placement.Width = form.normalGeometry().width();
    placement.Height = form.normalGeometry().height();
    placement.State = form.isMaximized()   ? TFormPlacement::TState::kMaximized
                      : form.isMinimized() ? TFormPlacement::TState::kMinimized
                                           : TFormPlacement::TState::kNormal;
    // Save runs only when Write succeeded.
    return placement.Write(ini, form.objectName().toStdString()) && ini.Save(settingsFile.c_str());
}
