// The peer of the hand-over benchmark: a player that is already running and switches files, as a
// running player does when it is handed one. It keeps one playbin (its video in an X window of
// ximagesink at the screen's top left, its audio to fakeaudiosink) and, for each line of its standard
// input (a file's path), stops what plays (to READY, which keeps the window), gives playbin the file's
// URI and plays it. The end of a file leaves its last picture. It ends at the end of its input, with
// status 1 after a playback error, which it reports on its error output.
#include <gst/gst.h>

#include <cstdio>
#include <string>

namespace {

struct Switcher {
    GstElement* playbin = nullptr;
    GMainLoop* loop = nullptr;
    int status = 0;
};

void Play(Switcher& switcher, const std::string& path) {
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), &error);
    if (uri == nullptr) {
        std::fprintf(stderr, "bench_playbin_switcher: %s: %s\n", path.c_str(), error->message);
        g_error_free(error);
        return;
    }
    gst_element_set_state(switcher.playbin, GST_STATE_READY);
    g_object_set(switcher.playbin, "uri", uri, nullptr);
    g_free(uri);
    if (gst_element_set_state(switcher.playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        std::fprintf(stderr, "bench_playbin_switcher: %s does not play\n", path.c_str());
    }
}

gboolean OnInput(GIOChannel* input, GIOCondition, gpointer data) {
    auto& switcher = *static_cast<Switcher*>(data);
    gchar* line = nullptr;
    gsize length = 0;
    gsize lineEnd = 0;
    if (g_io_channel_read_line(input, &line, &length, &lineEnd, nullptr) != G_IO_STATUS_NORMAL) {
        g_main_loop_quit(switcher.loop);
        return G_SOURCE_REMOVE;
    }
    const std::string path(line, lineEnd);
    g_free(line);
    if (!path.empty()) {
        Play(switcher, path);
    }
    return G_SOURCE_CONTINUE;
}

gboolean OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto& switcher = *static_cast<Switcher*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        std::fprintf(stderr, "bench_playbin_switcher: %s\n", error->message);
        g_error_free(error);
        switcher.status = 1;
        g_main_loop_quit(switcher.loop);
    }
    return G_SOURCE_CONTINUE;
}

GstElement* MakeElement(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (element == nullptr) {
        std::fprintf(stderr, "bench_playbin_switcher: no element %s\n", factory);
    }
    return element;
}

} // namespace

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    Switcher switcher;
    switcher.playbin = MakeElement("playbin");
    GstElement* video = MakeElement("ximagesink");
    GstElement* audio = MakeElement("fakeaudiosink");
    if (switcher.playbin == nullptr || video == nullptr || audio == nullptr) {
        return 1;
    }
    g_object_set(switcher.playbin, "video-sink", video, "audio-sink", audio, nullptr);
    switcher.loop = g_main_loop_new(nullptr, FALSE);
    GstBus* bus = gst_element_get_bus(switcher.playbin);
    const guint busWatch = gst_bus_add_watch(bus, OnBusMessage, &switcher);
    gst_object_unref(bus);
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &switcher);
    g_main_loop_run(switcher.loop);
    g_io_channel_unref(input);
    g_source_remove(busWatch);
    gst_element_set_state(switcher.playbin, GST_STATE_NULL);
    gst_object_unref(switcher.playbin);
    g_main_loop_unref(switcher.loop);
    return switcher.status;
}
