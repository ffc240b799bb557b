#include "editor/ui/FormPlacement.h"

#include "editor/TEditorFolders.h"
#include "editor/TFormPlacement.h"
#include "foundation/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool Sizeable(const QWidget& form) {
    return form.minimumSize() != form.maximumSize();
}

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

} // namespace

void LoadFormPlacement(QWidget& form, const TEditorFolders& folders) {
    IniFile ini;
    if (folders.Ini.empty() || !ini.Load(folders.SettingsFile().c_str())) {
        return;
    }
    const std::string section = form.objectName().toStdString();
    if (!ini.SectionExists(section)) {
        return;
    }
    const bool sizeable = Sizeable(form);
    const TFormPlacement placement = TFormPlacement::Read(ini, section, sizeable, form.width(), form.height())
                                         .FitInto(WorkAreas(), form.minimumWidth(), form.minimumHeight());
    form.move(placement.X, placement.Y);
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
    default:
        form.setWindowState(Qt::WindowNoState);
        break;
    }
}

bool SaveFormPlacement(const QWidget& form, const TEditorFolders& folders) {
    const std::string settingsFile = folders.SettingsFile();
    IniFile ini;
    if (folders.Ini.empty() || !ini.Load(settingsFile.c_str())) {
        return false;
    }
    TFormPlacement placement;
    // A maximised or minimised form keeps the place it comes back to when restored.
    const bool normal = !form.isMaximized() && !form.isMinimized();
    const QRect geometry = normal ? QRect(form.pos(), form.size()) : form.normalGeometry();
    placement.X = geometry.x();
    placement.Y = geometry.y();
    placement.Width = geometry.width();
    placement.Height = geometry.height();
    placement.State = form.isMaximized()   ? TFormPlacement::TState::kMaximized
                      : form.isMinimized() ? TFormPlacement::TState::kMinimized
                                           : TFormPlacement::TState::kNormal;
    return placement.Write(ini, form.objectName().toStdString()) && ini.Save(settingsFile.c_str());
}
