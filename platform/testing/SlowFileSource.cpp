#include "platform/testing/SlowFileSource.h"

#include "platform/media/GstInit.h"

#include <gst/base/gstbasesrc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat::media::test {

namespace {

// The gate of the reads, shared by every source of the slow kind.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdingNew = false; // sources made now are held, but for the first `passing`
    int made = 0;            // sources made since the hold was last set
    int passing = 0;
    // Each hold has a number; the sources held by those up to `released` read.
    std::intptr_t hold = 0;
    std::intptr_t released = 0;
    int waiting = 0;
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

// Both kinds of file source stay alive for the process: their classes point at their factories.
GstPluginFeature* originalFactory = nullptr;
GstPluginFeature* slowFactory = nullptr;
GType originalType = 0;
using CreateFunction = GstFlowReturn (*)(GstBaseSrc*, guint64, guint, GstBuffer**);
// Set as the class is made, read on streaming threads: GLib's locks between them are unseen by sanitizers.
std::atomic<CreateFunction> originalCreate{nullptr};

GQuark HeldQuark() {
    static const GQuark quark = g_quark_from_static_string("tovrin-slow-source-held");
    return quark;
}

GstFlowReturn SlowCreate(GstBaseSrc* source, guint64 offset, guint size, GstBuffer** buffer) {
    Gate& gate = TheGate();
    const auto hold = reinterpret_cast<std::intptr_t>(g_object_get_qdata(G_OBJECT(source), HeldQuark()));
    if (hold != 0) {
        std::unique_lock lock(gate.mutex);
        ++gate.waiting;
        gate.changed.notify_all();
        gate.changed.wait(lock, [&] { return gate.released >= hold; });
        --gate.waiting;
        gate.changed.notify_all();
    }
    return originalCreate.load()(source, offset, size, buffer);
}

void SlowInit(GTypeInstance* instance, gpointer) {
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    if (gate.holdingNew && ++gate.made > gate.passing) {
        g_object_set_qdata(G_OBJECT(instance), HeldQuark(), reinterpret_cast<gpointer>(gate.hold));
    }
}

void SlowClassInit(gpointer klass, gpointer) {
    auto* base = GST_BASE_SRC_CLASS(klass);
    originalCreate.store(base->create);
    base->create = &SlowCreate;
}

GType SlowType() {
    static const GType type = [] {
        GTypeQuery query{};
        g_type_query(originalType, &query);
        const GTypeInfo info{
            static_cast<guint16>(query.class_size),    nullptr, nullptr,   &SlowClassInit, nullptr, nullptr,
            static_cast<guint16>(query.instance_size), 0,       &SlowInit, nullptr};
        return g_type_register_static(originalType, "TovrinSlowFileSrc", &info, GTypeFlags(0));
    }();
    return type;
}

// The factory of that name from now on.
void Install(GstPluginFeature* factory) {
    gst_registry_add_feature(gst_registry_get(), factory);
}

} // namespace

SlowFileSource::SlowFileSource() {
    EnsureGstInitialized();
    if (slowFactory == nullptr) {
        GstPluginFeature* found = GST_PLUGIN_FEATURE(gst_element_factory_find("filesrc"));
        originalFactory = gst_plugin_feature_load(found);
        gst_object_unref(found);
        originalType = gst_element_factory_get_element_type(GST_ELEMENT_FACTORY(originalFactory));
        gst_element_register(nullptr, "filesrc", GST_RANK_PRIMARY, SlowType());
        slowFactory = gst_registry_lookup_feature(gst_registry_get(), "filesrc");
    } else {
        Install(slowFactory);
    }
    HoldFrom(0);
}

SlowFileSource::~SlowFileSource() {
    Release();
    Install(originalFactory);
}

void SlowFileSource::HoldFrom(int passing) {
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    gate.holdingNew = true;
    ++gate.hold;
    gate.made = 0;
    gate.passing = passing;
}

void SlowFileSource::LetNewSourcesRead() {
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    gate.holdingNew = false;
}

void SlowFileSource::Release() {
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.mutex);
        gate.holdingNew = false;
        gate.released = gate.hold;
    }
    gate.changed.notify_all();
}

bool SlowFileSource::AwaitWaitingReads(int count, std::chrono::milliseconds limit) const {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    return gate.changed.wait_for(lock, limit, [&] { return gate.waiting == count; });
}

int SlowFileSource::WaitingReads() const {
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    return gate.waiting;
}

} // namespace plat::media::test
