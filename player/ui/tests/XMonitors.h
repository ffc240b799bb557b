#pragma once
// Monitors of an X server (RandR 1.5), for tests of windows on more than one monitor.
#include <string>

// Replaces the screen's one monitor by two side by side, each `monitorWidth` x `height`: "left" at the
// origin and the primary "right" beside it, which keeps the screen's output. False when the server
// does not take them.
bool SplitIntoMonitors(const std::string& display, int monitorWidth, int height);
