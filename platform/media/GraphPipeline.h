#pragma once
// The pipeline of a graph: a GstPipeline that shows each message of its elements to a watcher before it
// handles the message itself. A bin marks its state change failed as it handles an element's error,
// before that error reaches the bus; a graph that records the error as the watcher finds, whenever it
// sees the change failed, the error that failed it.
#include "platform/media/GstRef.h"

#include <gst/gst.h>

#include <functional>

namespace plat::media {

class GraphPipeline {
public:
    // Called on the thread that posts the message, which the pipeline then handles as any pipeline does.
    using Watcher = std::function<void(GstMessage*)>;

    static ElementRef Create(Watcher watcher);
    // The type of every graph's pipeline.
    static GType Type();
    // No message reaches the watcher any more once this returns.
    static void StopWatching(GstElement* pipeline);
};

} // namespace plat::media
