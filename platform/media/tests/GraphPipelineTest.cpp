// The graph's pipeline shows its elements' messages to the graph before it handles them: an error is seen
// while the pipeline's state change is still under way, before the pipeline marks it failed.
#include "platform/media/GraphPipeline.h"
#include "platform/media/GstInit.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat::media {
namespace {

TEST(GraphPipelineTest, AnElementsErrorIsSeenBeforeThePipelineMarksItsChangeFailed) {
    EnsureGstInitialized();
    std::vector<GstStateChangeReturn> seenWith; // the pipeline's state change as each error was seen
    GstElement* observed = nullptr;
    ElementRef pipeline = GraphPipeline::Create([&](GstMessage* message) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            seenWith.push_back(GST_STATE_RETURN(observed));
        }
    });
    observed = pipeline.get();
    // A sink that gets no data keeps the change to paused under way.
    GstElement* source = gst_element_factory_make("identity", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    gst_bin_add_many(GST_BIN(pipeline.get()), source, sink, nullptr);
    ASSERT_TRUE(gst_element_link(source, sink));
    ASSERT_EQ(gst_element_set_state(pipeline.get(), GST_STATE_PAUSED), GST_STATE_CHANGE_ASYNC);

    GST_ELEMENT_ERROR(source, STREAM, FAILED, ("broken"), (nullptr));
    ASSERT_EQ(seenWith.size(), 1u);
    EXPECT_EQ(seenWith.front(), GST_STATE_CHANGE_ASYNC);
    EXPECT_EQ(gst_element_get_state(pipeline.get(), nullptr, nullptr, 0), GST_STATE_CHANGE_FAILURE);

    GraphPipeline::StopWatching(pipeline.get());
    GST_ELEMENT_ERROR(source, STREAM, FAILED, ("broken again"), (nullptr));
    EXPECT_EQ(seenWith.size(), 1u) << "no message reaches a watcher that stopped";
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
}

} // namespace
} // namespace plat::media
