#pragma once
// The thread count of video decoders. A decoder left to pick its own counts every processor of the
// machine, also when the process may run on fewer; each thread it adds beyond those brings no speed,
// only a frame of delay and the pictures that thread holds (about 12 MB a thread at 1080p).
#include <gst/gst.h>

namespace plat::media {

// The processors the process may run on (its main thread's affinity), at least 1.
int UsableProcessors();

// From now on each decoder added anywhere inside `pipeline` that would pick its own thread count decodes
// with UsableProcessors() threads (no more than it would take itself) when those are fewer than the
// machine's.
void FitDecoderThreads(GstElement* pipeline);

} // namespace plat::media
