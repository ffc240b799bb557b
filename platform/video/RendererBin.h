#pragma once
// A renderer bin: its elements linked in a row, the first one's sink pad ghosted as the bin's "sink"
// pad.
#include "platform/media/GstRef.h"

#include <initializer_list>

namespace plat::video {

// One element of a renderer bin: its factory, and its name in the bin (none: GStreamer's own).
struct RendererElement {
    const char* factory;
    const char* name = nullptr;
};

// Null when an element is missing. The links are made without asking the elements which formats they
// take: a renderer's elements take what the one before gives, and the formats are agreed as data flows
// (asking a converter for every format it can make costs about a millisecond per link).
plat::media::ElementRef MakeRendererBin(std::initializer_list<RendererElement> elements);

} // namespace plat::video
