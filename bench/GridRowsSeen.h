#pragma once
// How many rows of an events grid a grab of the screen shows, for events whose text begins with a run
// of lower half blocks (U+2584): any grid draws that run as a dark bar at the left of its text column,
// on the lower half of the row's line. A grid's rows are the bars that start at one place across, one
// below another; the answer is the most bars found starting at one place. Dark areas taller than a
// line of text are not bars.
#include "ScreenGrab.h"

#include <string>

// The text that starts every event of the grids watched.
extern const std::string kGridRowMark;

int GridRowsSeen(const ScreenGrab& grab);
