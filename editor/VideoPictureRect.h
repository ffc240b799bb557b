#pragma once
// The rectangle of the picture on the video panel, asked from the core (order 308).
#include "platform/win/Types.h"

class TPlayControl;

// False when there is no video controller, the order fails or the rectangle is empty.
bool QueryVideoPictureRect(TPlayControl* playControl, plat::win::RECT& rect);
