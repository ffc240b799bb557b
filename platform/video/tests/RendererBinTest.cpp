// Renderer bins: their elements linked in a row behind the bin's "sink" pad, or none when an element
// is missing.
#include "platform/video/RendererBin.h"

#include <gtest/gtest.h>

#include <string>

namespace plat::video {
namespace {

using plat::media::ElementRef;
using plat::media::PadRef;

// The element the pad's peer belongs to, by name; empty without a peer.
std::string PeerElementName(GstElement* element, const char* pad) {
    PadRef own = PadRef::Adopt(gst_element_get_static_pad(element, pad));
    PadRef peer = PadRef::Adopt(own ? gst_pad_get_peer(own.get()) : nullptr);
    if (!peer) {
        return {};
    }
    ElementRef parent = ElementRef::Adopt(gst_pad_get_parent_element(peer.get()));
    return parent ? GST_OBJECT_NAME(parent.get()) : "";
}

TEST(RendererBinTest, TheElementsAreLinkedInARowBehindTheSinkPad) {
    ElementRef bin = MakeRendererBin({{"queue", "first"}, {"identity", "middle"}, {"fakesink", "last"}});
    ASSERT_TRUE(bin);
    PadRef sink = PadRef::Adopt(gst_element_get_static_pad(bin.get(), "sink"));
    ASSERT_TRUE(sink);
    PadRef target = PadRef::Adopt(gst_ghost_pad_get_target(GST_GHOST_PAD(sink.get())));
    ASSERT_TRUE(target);
    ElementRef first = ElementRef::Adopt(gst_pad_get_parent_element(target.get()));
    EXPECT_STREQ(GST_OBJECT_NAME(first.get()), "first");
    EXPECT_EQ(PeerElementName(first.get(), "src"), "middle");
    ElementRef middle = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(bin.get()), "middle"));
    ASSERT_TRUE(middle);
    EXPECT_EQ(PeerElementName(middle.get(), "src"), "last");
}

TEST(RendererBinTest, AMissingElementMakesNoBin) {
    EXPECT_FALSE(MakeRendererBin({{"queue"}, {"no-such-element-factory"}, {"fakesink"}}));
}

} // namespace
} // namespace plat::video
