#include "platform/media/DecoderThreads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

namespace plat::media {

namespace {

// The property of the libav decoders; 0 lets the decoder count the machine's processors.
constexpr const char* kThreadsProperty = "max-threads";
// The most threads those decoders take when they count for themselves.
constexpr int kMostThreads = 16;

int OnlineProcessors() {
    return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer) {
    const GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(element), kThreadsProperty);
    if (spec == nullptr || spec->value_type != G_TYPE_INT) {
        return;
    }
    gint threads = 0;
    g_object_get(element, kThreadsProperty, &threads, nullptr);
    const int usable = UsableProcessors();
    if (threads == 0 && usable < OnlineProcessors()) {
        g_object_set(element, kThreadsProperty, std::min(usable, kMostThreads), nullptr);
    }
}

} // namespace

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(getpid(), sizeof set, &set) != 0) {
        return OnlineProcessors();
    }
    return std::max(1, CPU_COUNT(&set));
}

void FitDecoderThreads(GstElement* pipeline) {
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(&OnElementAdded), nullptr);
}

} // namespace plat::media
