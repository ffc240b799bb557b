/*
 * Answers from fields the test sets. Test and Apply accept only modes in the list, unless
 * refuseAll is set, and Apply also makes the mode current. Both record the call first, whether it
 * is refused or not.
 */
#include "platform/testing/FakeDisplayModes.h"

#include <algorithm>

namespace plat::display {

namespace {

// For example "apply 1920x1080x32@60".
std::string Describe(const char* what, const DisplayMode& m) {
    return std::string(what) + " " + std::to_string(m.width) + "x" + std::to_string(m.height) + "x" +
           std::to_string(m.bitsPerPixel) + "@" + std::to_string(m.frequency);
}

} // namespace

std::vector<DisplayMode> FakeDisplayModes::Modes() {
    ++reads;
    return modes;
}

bool FakeDisplayModes::Test(const DisplayMode& mode) {
    calls.push_back(Describe("test", mode));
    return !refuseAll && std::find(modes.begin(), modes.end(), mode) != modes.end();
}

bool FakeDisplayModes::Apply(const DisplayMode& mode) {
    calls.push_back(Describe("apply", mode));
    if (refuseAll || std::find(modes.begin(), modes.end(), mode) == modes.end()) {
        return false;
    }
    current = mode;
    return true;
}

} // namespace plat::display
