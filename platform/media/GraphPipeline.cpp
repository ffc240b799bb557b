/*
 * Registers a GstPipeline subclass whose handle_message shows each message to a std::function
 * watcher, then passes it to the pipeline's own handling. The mutex and watcher are heap objects
 * made in instance init and deleted in finalize, since GObject allocates the instance struct
 * without running C++ constructors. StopWatching clears the watcher under the same mutex.
 */
#include "platform/media/GraphPipeline.h"

#include "platform/media/ThreadHandOff.h"

#include <mutex>
#include <new>
#include <utility>

namespace {

struct PlatGraphPipeline {
    GstPipeline parent;
    std::mutex* mutex; // the watcher is let go while elements' threads post messages
    plat::media::GraphPipeline::Watcher* watcher;
};

struct PlatGraphPipelineClass {
    GstPipelineClass parentClass;
};

G_DEFINE_TYPE(PlatGraphPipeline, plat_graph_pipeline, GST_TYPE_PIPELINE)

PlatGraphPipeline* Self(gpointer object) {
    return reinterpret_cast<PlatGraphPipeline*>(object);
}

void HandleMessage(GstBin* bin, GstMessage* message) {
    {
        PlatGraphPipeline* self = Self(bin);
        plat::media::TakeOver(self);
        // The watcher runs with the mutex held, which is what lets StopWatching wait for a call
        // already running.
        std::lock_guard lock(*self->mutex);
        if (*self->watcher) {
            (*self->watcher)(message);
        }
    }
    GST_BIN_CLASS(plat_graph_pipeline_parent_class)->handle_message(bin, message);
}

void Finalize(GObject* object) {
    delete Self(object)->watcher;
    delete Self(object)->mutex;
    G_OBJECT_CLASS(plat_graph_pipeline_parent_class)->finalize(object);
}

void plat_graph_pipeline_class_init(PlatGraphPipelineClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = &Finalize;
    GST_BIN_CLASS(klass)->handle_message = &HandleMessage;
}

void plat_graph_pipeline_init(PlatGraphPipeline* self) {
    self->mutex = new std::mutex;
    self->watcher = new plat::media::GraphPipeline::Watcher;
}

} // namespace

namespace plat::media {

ElementRef GraphPipeline::Create(Watcher watcher) {
    // g_object_new returns a floating pipeline, which Sink at the end takes ownership of.
    auto* pipeline = static_cast<GstElement*>(g_object_new(Type(), nullptr));
    {
        std::lock_guard lock(*Self(pipeline)->mutex);
        *Self(pipeline)->watcher = std::move(watcher);
    }
    // Elements' threads reach the watcher through GStreamer's own locks.
    HandOver(Self(pipeline));
    return ElementRef::Sink(pipeline);
}

GType GraphPipeline::Type() {
    return plat_graph_pipeline_get_type();
}

void GraphPipeline::StopWatching(GstElement* pipeline) {
    PlatGraphPipeline* self = Self(pipeline);
    std::lock_guard lock(*self->mutex);
    *self->watcher = nullptr;
}

} // namespace plat::media
