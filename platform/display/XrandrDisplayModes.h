#pragma once
// Display modes of an X11 screen through XRandR: the screen sizes with their refresh rates, at the
// screen's pixel depth (X cannot change the depth, so other depths fail the test). The list and the
// current mode come from the screen resources the server already holds (no new probe of the
// monitors), grouped as the server's size-and-rate configuration groups them, so that every listed
// mode is one that configuration can set.
#include "platform/display/DisplayModes.h"

#include <memory>
#include <string>
#include <vector>

namespace plat::display {

class XrandrDisplayModes : public DisplayModes {
public:
    // Connects to the named display (DISPLAY when empty); nullptr when it cannot be opened or has no
    // RandR extension of version 1.3 or later.
    static std::unique_ptr<XrandrDisplayModes> Open(const std::string& displayName = {});
    ~XrandrDisplayModes() override;

    std::optional<DisplayMode> StartMode() override { return start_; }
    std::optional<DisplayMode> CurrentMode() override;
    std::vector<DisplayMode> Modes() override;
    bool CanSwitch() const override { return true; }
    bool Test(const DisplayMode& mode) override;
    bool Apply(const DisplayMode& mode) override;

private:
    struct Connection;
    // Each size of the first output's modes in the order they first occur, with its distinct rates.
    struct Size {
        std::int32_t width;
        std::int32_t height;
        std::vector<std::int32_t> rates;
    };
    struct Listing {
        std::vector<Size> sizes;
        std::size_t currentSize = 0; // the size and rate of the mode on screen (the first when unknown)
        std::int32_t currentRate = 0;
    };

    explicit XrandrDisplayModes(std::unique_ptr<Connection> connection);
    // One read of the screen's resources, its first output and that output's CRTC.
    Listing Read() const;
    DisplayMode ModeOf(const Size& size, std::int32_t rate) const;

    std::unique_ptr<Connection> connection_;
    std::optional<DisplayMode> start_;
};

} // namespace plat::display
