/*
 * Finds GStreamer's leaks tracer among the active tracers, keeps a reference of its own and starts
 * its activity tracking; the destructor stops tracking and drops that reference. GraphObjects asks
 * the tracer for a checkpoint, adds the objects it reports made to made_ and strikes those it
 * reports removed, then keeps the ones whose type is part of a graph. made_ keeps what earlier
 * calls gathered, so later calls build on it. GraphObjects needs a tracer, so it is called only
 * while Tracing() is true.
 */
#include "platform/testing/LiveGstObjects.h"

#include "platform/media/GstInit.h"

namespace plat::media::test {

LiveGstObjects::LiveGstObjects() {
    EnsureGstInitialized();
    GList* tracers = gst_tracing_get_active_tracers();
    for (GList* item = tracers; item != nullptr; item = item->next) {
        // Only the first leaks tracer found is kept; the reference is taken here because the
        // list's own references are dropped below.
        if (tracer_ == nullptr && std::string(G_OBJECT_TYPE_NAME(item->data)) == "GstLeaksTracer") {
            tracer_ = static_cast<GstTracer*>(gst_object_ref(item->data));
        }
    }
    // The list and each reference in it belong to the caller, so both are freed once the tracer
    // has its own reference.
    g_list_free_full(tracers, gst_object_unref);
    if (tracer_ != nullptr) {
        g_signal_emit_by_name(tracer_, "activity-start-tracking");
    }
}

LiveGstObjects::~LiveGstObjects() {
    if (tracer_ != nullptr) {
        g_signal_emit_by_name(tracer_, "activity-stop-tracking");
        gst_object_unref(tracer_);
    }
}

std::set<std::string> LiveGstObjects::GraphObjects() {
    GstStructure* checkpoint = nullptr;
    g_signal_emit_by_name(tracer_, "activity-get-checkpoint", &checkpoint);
    Collect(checkpoint, "objects-created-list", &made_);
    std::set<std::string> removed;
    Collect(checkpoint, "objects-removed-list", &removed);
    gst_structure_free(checkpoint);
    // Removals are struck after the new objects are added, so an object made and freed since the
    // last checkpoint drops out here.
    for (const std::string& object : removed) {
        made_.erase(object);
    }
    std::set<std::string> graph;
    for (const std::string& object : made_) {
        // The type is the text before the '@': "GstPad@0x1234" gives "GstPad".
        if (BelongsToAGraph(object.substr(0, object.find('@')))) {
            graph.insert(object);
        }
    }
    return graph;
}

std::map<std::string, int> LiveGstObjects::ByType(const std::set<std::string>& objects) {
    std::map<std::string, int> byType;
    for (const std::string& object : objects) {
        // {"GstPad@0x1", "GstPad@0x2", "GstBus@0x3"} gives {GstBus: 1, GstPad: 2}.
        ++byType[object.substr(0, object.find('@'))];
    }
    return byType;
}

// Each entry as "type@address"; the tracer writes the address as text ("0x...").
void LiveGstObjects::Collect(const GstStructure* checkpoint, const char* field, std::set<std::string>* into) {
    const GValue* list = gst_structure_get_value(checkpoint, field);
    for (guint i = 0; list != nullptr && i < gst_value_list_get_size(list); ++i) {
        const GstStructure* entry = gst_value_get_structure(gst_value_list_get_value(list, i));
        const char* type = gst_structure_get_string(entry, "type-name");
        const char* address = gst_structure_get_string(entry, "address");
        if (type != nullptr && address != nullptr) {
            into->insert(std::string(type) + "@" + address);
        }
    }
}

bool LiveGstObjects::BelongsToAGraph(const std::string& typeName) {
    // A name no registered type has gives 0, which matches no graph type, so such objects are left
    // out.
    const GType type = g_type_from_name(typeName.c_str());
    for (GType graphType : {GST_TYPE_ELEMENT, GST_TYPE_PAD, GST_TYPE_BUS, GST_TYPE_BUFFER, GST_TYPE_BUFFER_POOL,
                            GST_TYPE_SAMPLE, GST_TYPE_MEMORY, GST_TYPE_BUFFER_LIST}) {
        if (type != 0 && g_type_is_a(type, graphType)) {
            return true;
        }
    }
    return false;
}

} // namespace plat::media::test
