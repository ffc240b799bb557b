/*
 * Answers the hub's two questions from the machine: Shift from Qt's live modifier query, and a
 * disc label by narrowing the path to 8-bit text, reading the volume and widening the label back.
 */
#include "player/model/hub/TDesktopHubEnvironment.h"

#include "platform/dvd/DvdVolume.h"
#include "platform/text/CodePage.h"

#include <QGuiApplication>

bool TDesktopHubEnvironment::IsShiftDown() const {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

std::u16string TDesktopHubEnvironment::VolumeLabel(std::u16string_view discPath) const {
    namespace text = plat::text;
    return text::AnsiToWide(plat::dvd::VolumeLabel(plat::dvd::DiscLocation(text::WideToAnsi(discPath))));
}
