/*
 * Makes each listed element by its factory, adds it to a new bin, ghosts the first one's sink pad
 * as the bin's "sink" pad and links each later element's "sink" to the previous one's "src".
 */
#include "platform/video/RendererBin.h"

#include "platform/media/GstInit.h"

namespace plat::video {

plat::media::ElementRef MakeRendererBin(std::initializer_list<RendererElement> elements) {
    plat::media::EnsureGstInitialized();
    plat::media::ElementRef bin = plat::media::ElementRef::Sink(gst_bin_new(nullptr));
    GstElement* previous = nullptr;
    // An empty list gives a bin with no pads at all.
    for (const RendererElement& wanted : elements) {
        GstElement* element = gst_element_factory_make(wanted.factory, wanted.name);
        if (element == nullptr) {
            return {};
        }
        // The bin takes ownership of the element once it is added.
        gst_bin_add(GST_BIN(bin.get()), element);
        if (previous == nullptr) {
            plat::media::PadRef sink =
                plat::media::PadRef::Adopt(gst_element_get_static_pad(element, "sink"));
            gst_element_add_pad(bin.get(), gst_ghost_pad_new("sink", sink.get()));
        } else if (!gst_element_link_pads_full(previous, "src", element, "sink",
                                               GST_PAD_LINK_CHECK_NOTHING)) {
            return {};
        }
        previous = element;
    }
    return bin;
}

} // namespace plat::video
