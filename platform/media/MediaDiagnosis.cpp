#include "platform/media/MediaDiagnosis.h"

#include "platform/media/GstInit.h"
#include "platform/media/GstRef.h"

#include <gst/base/gsttypefindhelper.h>
#include <gst/pbutils/pbutils.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace plat::media {

namespace {

// How much of the file type finding reads.
constexpr std::size_t kTypeFindBytes = 1 << 20;

struct FactoryListDeleter {
    void operator()(GList* list) const { gst_plugin_feature_list_free(list); }
};
using FactoryList = std::unique_ptr<GList, FactoryListDeleter>;

struct CapsDeleter {
    void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
};

// What kind of data the file holds, found from its first bytes; null when GStreamer knows of none.
std::unique_ptr<GstCaps, CapsDeleter> FindType(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string head(kTypeFindBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return std::unique_ptr<GstCaps, CapsDeleter>(gst_type_find_helper_for_data(
        nullptr, reinterpret_cast<const guint8*>(head.data()), head.size(), nullptr));
}

// The best ranked demuxer, parser or decoder that reads that kind of data; null when none is installed.
GstElementFactory* ReaderOf(const GstCaps* caps) {
    const FactoryList all(gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DEMUXER | GST_ELEMENT_FACTORY_TYPE_PARSER | GST_ELEMENT_FACTORY_TYPE_DECODER,
        GST_RANK_MARGINAL));
    const FactoryList readers(
        g_list_sort(gst_element_factory_list_filter(all.get(), caps, GST_PAD_SINK, FALSE),
                    gst_plugin_feature_rank_compare_func));
    return readers ? GST_ELEMENT_FACTORY(gst_object_ref(readers->data)) : nullptr;
}

// The first data a sink takes tells that the file reads.
void TellRead(GstElement* sink, GstBuffer* /*buffer*/, GstPad* /*pad*/, gpointer /*data*/) {
    gst_element_post_message(sink,
                             gst_message_new_application(GST_OBJECT(sink), gst_structure_new_empty("read")));
}

// Each stream the reader gives goes into a sink of its own that takes anything.
void SinkStream(GstElement* pipeline, GstPad* pad) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink == nullptr) {
        return;
    }
    g_object_set(sink, "sync", FALSE, "signal-handoffs", TRUE, nullptr);
    g_signal_connect(sink, "preroll-handoff", G_CALLBACK(TellRead), nullptr);
    gst_bin_add(GST_BIN(pipeline), sink);
    gst_element_sync_state_with_parent(sink);
    const PadRef sinkPad = PadRef::Adopt(gst_element_get_static_pad(sink, "sink"));
    gst_pad_link(pad, sinkPad.get());
}

void SinkAppearedStream(GstElement* /*reader*/, GstPad* pad, gpointer pipeline) {
    SinkStream(static_cast<GstElement*>(pipeline), pad);
}

// GStreamer's error while the reader reads the file up to its first data; empty when it reads well or
// has not read that far within the time limit.
// The reader is made here rather than chosen by an automatic decoder, whose trying of readers can lose
// the error of the reader that fails.
std::string ReadWith(GstElementFactory* factory, const std::string& path, std::chrono::milliseconds timeout) {
    const ElementRef pipeline = ElementRef::Sink(gst_pipeline_new(nullptr));
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* reader = gst_element_factory_create(factory, nullptr);
    if (!pipeline || source == nullptr || reader == nullptr) {
        return {};
    }
    g_object_set(source, "location", path.c_str(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), source, reader, nullptr);
    gst_element_link(source, reader);
    GstIterator* pads = gst_element_iterate_src_pads(reader);
    gst_iterator_foreach(
        pads,
        [](const GValue* pad, gpointer data) {
            SinkStream(static_cast<GstElement*>(data), GST_PAD(g_value_get_object(pad)));
        },
        pipeline.get());
    gst_iterator_free(pads);
    g_signal_connect(reader, "pad-added", G_CALLBACK(SinkAppearedStream), pipeline.get());
    const BusRef bus = BusRef::Adopt(gst_element_get_bus(pipeline.get()));
    gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus.get(), static_cast<GstClockTime>(timeout.count()) * GST_MSECOND,
        static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_APPLICATION | GST_MESSAGE_EOS));
    // A read that does not finish in time finds nothing wrong with the file.
    std::string reason;
    if (message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        reason = error != nullptr && error->message != nullptr ? error->message : "";
        g_clear_error(&error);
    }
    if (message != nullptr) {
        gst_message_unref(message);
    }
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return reason;
}

std::string WordsOf(GQuark domain, gint code) {
    std::unique_ptr<gchar, GFreeDeleter> text(gst_error_get_message(domain, code));
    return text ? text.get() : "";
}

} // namespace

std::string MediaDiagnosis::WhyUnplayable(const std::string& path, std::chrono::milliseconds timeout) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return "It is a folder.";
    }
    if (!fs::is_regular_file(path, error)) {
        return "It cannot be found.";
    }
    if (fs::file_size(path, error) == 0 && !error) {
        return "The file is empty.";
    }
    EnsureGstInitialized();
    const auto type = FindType(path);
    if (!type) {
        return WordsOf(GST_STREAM_ERROR, GST_STREAM_ERROR_TYPE_NOT_FOUND);
    }
    const FactoryRef reader = FactoryRef::Adopt(ReaderOf(type.get()));
    if (!reader) {
        gst_pb_utils_init();
        std::unique_ptr<gchar, GFreeDeleter> kind(gst_pb_utils_get_decoder_description(type.get()));
        return "A plug-in it needs is not installed: " + std::string(kind ? kind.get() : "") + ".";
    }
    return ReadWith(reader.get(), path, timeout);
}

} // namespace plat::media
