/*
 * Walks a bin's sinks with GStreamer's sink iterator and hands each one to the visitor until it
 * answers false. Anything that is not a bin gets no visits.
 */
#include "platform/media/PipelineSinks.h"

namespace plat::media {

void ForEachSink(GstElement* bin, const std::function<bool(GstElement*)>& visit) {
    if (!GST_IS_BIN(bin)) {
        return;
    }
    GstIterator* sinks = gst_bin_iterate_sinks(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    for (bool more = true; more;) {
        switch (gst_iterator_next(sinks, &item)) {
        case GST_ITERATOR_OK:
            more = visit(GST_ELEMENT(g_value_get_object(&item)));
            g_value_reset(&item);
            break;
        case GST_ITERATOR_RESYNC:
            // The bin changed during the walk, so the walk starts again from its first sink.
            gst_iterator_resync(sinks);
            break;
        default:
            more = false;
            break;
        }
    }
    g_value_unset(&item);
    gst_iterator_free(sinks);
}

} // namespace plat::media
