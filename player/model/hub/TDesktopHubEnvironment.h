#pragma once
// The hub's environment in the programs: the Shift key from the keyboard's state at the moment it is
// asked, and the label of a disc from the disc's own file system.
#include "player/model/hub/THubEnvironment.h"

class TDesktopHubEnvironment : public THubEnvironment {
public:
    // False when the program runs no Qt Gui application, which alone knows the keyboard.
    bool IsShiftDown() const override;
    std::u16string VolumeLabel(std::u16string_view discPath) const override;
};
