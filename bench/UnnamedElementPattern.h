#pragma once
// GStreamer's log names an element by its name. An element made without a name of its own is named
// after its type and a count (a pipeline of the type PlatGraphPipeline is "platgraphpipeline0", then
// "platgraphpipeline1", ...), so the log's name of any such element of that type matches the regular
// expression given here: "<", the name's stem, a count, ">". The stem is read from an element of the
// type made for it, so it follows GStreamer's own naming. GStreamer must be initialised.
#include <gst/gst.h>

#include <string>

std::string UnnamedElementPattern(GType elementType);
