/*
 * Reads the X screen's modes through the RandR 1.3 screen resources and switches them through the
 * older size-and-rate configuration. Open connects and records the root window and the stored
 * pixel depth, and the constructor then captures the start mode. CurrentMode, Modes and Test each
 * go through a fresh Read, which gathers the chosen output's modes into sizes with distinct
 * rounded rates. Apply instead reads the configuration and sets a size index and rate. The
 * Connection owns the Display and closes it when the object goes.
 */
#include "platform/display/XrandrDisplayModes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <optional>

namespace plat::display {

struct XrandrDisplayModes::Connection {
    ::Display* display = nullptr;
    ::Window root = 0;
    // The depth's storage size, read once in Open; every listed mode carries it, and Apply refuses
    // any other.
    std::int32_t bitsPerPixel = 0;

    // The display is closed only when XOpenDisplay succeeded, so a Connection dropped by a failed
    // Open closes nothing.
    ~Connection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

namespace {

// One deleter serves all four RandR types; overloading picks the matching free function for each
// unique_ptr alias.
struct XrandrDeleter {
    void operator()(XRRScreenConfiguration* config) const { XRRFreeScreenConfigInfo(config); }
    void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
    void operator()(XRROutputInfo* output) const { XRRFreeOutputInfo(output); }
    void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};
using ConfigRef = std::unique_ptr<XRRScreenConfiguration, XrandrDeleter>;
using ResourcesRef = std::unique_ptr<XRRScreenResources, XrandrDeleter>;
using OutputRef = std::unique_ptr<XRROutputInfo, XrandrDeleter>;
using CrtcRef = std::unique_ptr<XRRCrtcInfo, XrandrDeleter>;

// Bits per pixel of the screen's depth as pixmaps store it (24-bit colour takes 32 bits).
std::int32_t BitsPerPixel(::Display* display, int screen) {
    const int depth = DefaultDepth(display, screen);
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    std::int32_t bits = depth;
    // The last format whose depth matches wins; with no match the depth itself is returned, so
    // depth 24 stored in 32 bits gives 32, and an unlisted depth 24 gives 24.
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return bits;
}

// The output the server's size-and-rate configuration describes: the primary output when it is
// lit, else the first output (in the resources' order) of the first CRTC that drives one.
OutputRef FirstOutput(::Display* display, ::Window root, XRRScreenResources* resources) {
    // A primary output counts only when it has a CRTC, that is, when it is lit; an unlit primary
    // falls through to the scan.
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary != None) {
        OutputRef info(XRRGetOutputInfo(display, resources, primary));
        if (info && info->crtc != None) {
            return info;
        }
    }
    // All output infos are fetched first so that the scan can go in CRTC order; those not returned
    // are freed with the vector, and null ones from failed fetches are skipped.
    std::vector<OutputRef> outputs;
    for (int o = 0; o < resources->noutput; ++o) {
        outputs.emplace_back(XRRGetOutputInfo(display, resources, resources->outputs[o]));
    }
    for (int c = 0; c < resources->ncrtc; ++c) {
        for (OutputRef& output : outputs) {
            if (output && output->crtc == resources->crtcs[c]) {
                return std::move(output);
            }
        }
    }
    // No output is on any CRTC, so Read returns an empty listing.
    return nullptr;
}

const XRRModeInfo* FindMode(const XRRScreenResources& resources, RRMode id) {
    for (int m = 0; m < resources.nmode; ++m) {
        if (resources.modes[m].id == id) {
            return &resources.modes[m];
        }
    }
    return nullptr;
}

// The refresh rate in whole Hz, rounded, as the server's configuration gives it.
std::int32_t VerticalRefresh(const XRRModeInfo& mode) {
    // Rate = dotClock / (hTotal * vTotal), rounded by adding half the divisor: hTotal 960, vTotal
    // 630 and dotClock 36408960 give (36408960 + 302400) / 604800 = 60. Zero totals give 0, the
    // unknown rate, and the result is capped at 0xFFFF.
    const unsigned long dots = static_cast<unsigned long>(mode.hTotal) * mode.vTotal;
    if (dots == 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min<unsigned long>((mode.dotClock + dots / 2) / dots, 0xFFFF));
}

// The size index of the configuration that holds the mode's size and rate.
std::optional<int> SizeIndex(XRRScreenConfiguration* config, const DisplayMode& mode) {
    // Matches the size by width and height, then the rate among that size's rates; a size with no
    // rates matches only frequency 0. Depth is not checked here, because Apply checks it first.
    int sizeCount = 0;
    const XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
    for (int s = 0; s < sizeCount; ++s) {
        if (sizes[s].width != mode.width || sizes[s].height != mode.height) {
            continue;
        }
        int rateCount = 0;
        const short* rates = XRRConfigRates(config, s, &rateCount);
        if (rateCount == 0 && mode.frequency == 0) {
            return s;
        }
        for (int r = 0; r < rateCount; ++r) {
            if (rates[r] == mode.frequency) {
                return s;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<XrandrDisplayModes> XrandrDisplayModes::Open(const std::string& displayName) {
    // The Connection exists before the open, so every early return below closes whatever display
    // did open.
    auto connection = std::make_unique<Connection>();
    // An empty name passes nullptr, which Xlib resolves from the DISPLAY variable.
    connection->display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (connection->display == nullptr) {
        return nullptr;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Read needs XRRGetScreenResourcesCurrent and XRRGetOutputPrimary, which RandR 1.3 introduced.
    if (!XRRQueryExtension(connection->display, &eventBase, &errorBase) ||
        !XRRQueryVersion(connection->display, &major, &minor) || major < 1 || (major == 1 && minor < 3)) {
        return nullptr;
    }
    const int screen = DefaultScreen(connection->display);
    connection->root = RootWindow(connection->display, screen);
    connection->bitsPerPixel = BitsPerPixel(connection->display, screen);
    return std::unique_ptr<XrandrDisplayModes>(new XrandrDisplayModes(std::move(connection)));
}

XrandrDisplayModes::XrandrDisplayModes(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {
    // Runs after connection_ is set, since CurrentMode reads through it; a screen with no readable
    // output leaves start_ empty.
    start_ = CurrentMode();
}

// Defined here, where Connection is complete, so that the unique_ptr can destroy it.
XrandrDisplayModes::~XrandrDisplayModes() = default;

XrandrDisplayModes::Listing XrandrDisplayModes::Read() const {
    Listing listing;
    ::Display* display = connection_->display;
    // Any failure from here to the output leaves the listing empty, which CurrentMode turns into
    // nothing and Modes into an empty list.
    const ResourcesRef resources(XRRGetScreenResourcesCurrent(display, connection_->root));
    if (!resources) {
        return listing;
    }
    const OutputRef output = FirstOutput(display, connection_->root, resources.get());
    if (!output) {
        return listing;
    }
    const CrtcRef crtc(XRRGetCrtcInfo(display, resources.get(), output->crtc));
    // Without CRTC info, shown is None, which no real mode id equals, so currentSize and
    // currentRate keep their defaults of 0.
    const RRMode shown = crtc ? crtc->mode : None;
    for (int m = 0; m < output->nmode; ++m) {
        const XRRModeInfo* mode = FindMode(*resources, output->modes[m]);
        // A mode the output lists but the resources lack is skipped.
        if (mode == nullptr) {
            continue;
        }
        const auto width = static_cast<std::int32_t>(mode->width);
        const auto height = static_cast<std::int32_t>(mode->height);
        // Sizes keep the order of first occurrence: modes 800x600, 640x480 and 800x600 give the
        // sizes 800x600 and then 640x480.
        auto size = std::find_if(listing.sizes.begin(), listing.sizes.end(),
                                 [&](const Size& s) { return s.width == width && s.height == height; });
        if (size == listing.sizes.end()) {
            size = listing.sizes.insert(listing.sizes.end(), Size{width, height, {}});
        }
        const std::int32_t rate = VerticalRefresh(*mode);
        // Rates that round alike merge: 60.2 Hz and 60.4 Hz both give 60 and make one entry.
        if (std::find(size->rates.begin(), size->rates.end(), rate) == size->rates.end()) {
            size->rates.push_back(rate);
        }
        if (mode->id == shown) {
            // An index is stored rather than the iterator, because later inserts can reallocate
            // sizes.
            listing.currentSize = static_cast<std::size_t>(size - listing.sizes.begin());
            listing.currentRate = rate;
        }
    }
    return listing;
}

DisplayMode XrandrDisplayModes::ModeOf(const Size& size, std::int32_t rate) const {
    return {size.width, size.height, connection_->bitsPerPixel, rate};
}

std::optional<DisplayMode> XrandrDisplayModes::CurrentMode() {
    const Listing listing = Read();
    if (listing.sizes.empty()) {
        return std::nullopt;
    }
    return ModeOf(listing.sizes[listing.currentSize], listing.currentRate);
}

std::vector<DisplayMode> XrandrDisplayModes::Modes() {
    std::vector<DisplayMode> modes;
    for (const Size& size : Read().sizes) {
        for (const std::int32_t rate : size.rates) {
            modes.push_back(ModeOf(size, rate));
        }
    }
    return modes;
}

bool XrandrDisplayModes::Test(const DisplayMode& mode) {
    // Membership in a freshly read list, so a depth other than the screen's, or a rate the size
    // lacks, fails.
    const std::vector<DisplayMode> modes = Modes();
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

bool XrandrDisplayModes::Apply(const DisplayMode& mode) {
    // X cannot change the depth, so only the screen's own depth goes on.
    if (mode.bitsPerPixel != connection_->bitsPerPixel) {
        return false;
    }
    // Setting takes the configuration's size index and its time stamp, so the configuration is read
    // here, once per switch.
    const ConfigRef config(XRRGetScreenInfo(connection_->display, connection_->root));
    if (!config) {
        return false;
    }
    const std::optional<int> size = SizeIndex(config.get(), mode);
    if (!size) {
        return false;
    }
    Rotation rotation = 0;
    // The current rotation is kept, so only the size and rate change.
    XRRConfigCurrentConfiguration(config.get(), &rotation);
    // A frequency of 0 sets the size alone and leaves the rate to the server.
    const Status status =
        mode.frequency != 0
            ? XRRSetScreenConfigAndRate(connection_->display, config.get(), connection_->root, *size,
                                        rotation, static_cast<short>(mode.frequency), CurrentTime)
            : XRRSetScreenConfig(connection_->display, config.get(), connection_->root, *size, rotation,
                                 CurrentTime);
    // Waits until the server has handled every request sent, so a Read that follows sees the
    // switch.
    XSync(connection_->display, False);
    return status == RRSetConfigSuccess;
}

} // namespace plat::display
