#pragma once
// Walking the sinks of a pipeline.
#include <gst/gst.h>

#include <functional>

namespace plat::media {

// Calls `visit` with each sink of the bin until it answers false. A bin that changes while it is walked
// is walked again from its start, so a sink may be visited twice.
void ForEachSink(GstElement* bin, const std::function<bool(GstElement*)>& visit);

} // namespace plat::media
