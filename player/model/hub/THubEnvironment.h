#pragma once
// What the hub asks of the machine it runs on. The defaults suit a program without a keyboard or
// discs: the Shift key is never down and no disc has a label. The programs install
// TDesktopHubEnvironment, which asks the keyboard and the disc.
#include <cstdint>
#include <string>
#include <string_view>

class THubEnvironment {
public:
    virtual ~THubEnvironment() = default;
    // True while a Shift key is held down.
    virtual bool IsShiftDown() const;
    // The label of the disc the core opened from this path (the graph variable "FileName": an image, a
    // device, a folder where a disc is mounted or the VIDEO_TS folder in one; empty names the default
    // drive); empty when the disc has none or it cannot be read.
    virtual std::u16string VolumeLabel(std::u16string_view discPath) const;
    // The English name of a language (LCID); empty when it has none.
    virtual std::u16string LanguageName(uint32_t lcid) const;
};
