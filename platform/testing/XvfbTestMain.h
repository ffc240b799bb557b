#pragma once
// The X server display of a test program that looks at real windows (see XvfbTestMain.cpp).
#include <string>

// ":<number>" of the program's own X server; empty when Xvfb is missing, did not start, or the tests are
// only listed: the program then runs on the offscreen platform.
const std::string& XvfbDisplay();
