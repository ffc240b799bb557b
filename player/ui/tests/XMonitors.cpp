/*
 * Opens its own connection to the display, sets two RandR monitors on the root window, then reads
 * the monitor list back and reports whether exactly two are there; the connection and screen
 * resources are freed on each path past a successful open.
 */
#include "tests/XMonitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

bool SplitIntoMonitors(const std::string& display, int monitorWidth, int height) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(x);
    XRRScreenResources* resources = XRRGetScreenResources(x, root);
    const bool haveOutput = resources != nullptr && resources->noutput > 0;
    // The non-primary "left" monitor is set first, then the primary "right" one at x =
    // monitorWidth.
    for (const bool primary : {false, true}) {
        // Only the primary monitor gets an output slot, and only when the screen has at least one
        // output.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(x, primary && haveOutput ? 1 : 0);
        monitor->name = XInternAtom(x, primary ? "right" : "left", False);
        monitor->primary = primary ? True : False;
        monitor->x = primary ? monitorWidth : 0;
        monitor->y = 0;
        monitor->width = monitorWidth;
        monitor->height = height;
        monitor->mwidth = monitorWidth / 4;
        monitor->mheight = height / 4;
        if (primary && haveOutput) {
            monitor->outputs[0] = resources->outputs[0];
        }
        XRRSetMonitor(x, root, monitor);
        XRRFreeMonitors(monitor);
    }
    int count = 0;
    // Passing True lists only active monitors, so the count confirms the server took both.
    XRRMonitorInfo* monitors = XRRGetMonitors(x, root, True, &count);
    XRRFreeMonitors(monitors);
    if (resources != nullptr) {
        XRRFreeScreenResources(resources);
    }
    XCloseDisplay(x);
    return count == 2;
}
