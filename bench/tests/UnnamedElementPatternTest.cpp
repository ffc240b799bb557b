// The log's name of an element made without a name of its own, read from its type: it matches every
// graph pipeline the media layer makes, however many came before it, and no other pipeline.
#include "bench/UnnamedElementPattern.h"
#include "platform/media/GraphPipeline.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using plat::media::ElementRef;
using plat::media::GraphPipeline;

std::string LogName(GstElement* element) {
    gchar* name = gst_element_get_name(element);
    const std::string text = "<" + std::string(name) + ">";
    g_free(name);
    return text;
}

TEST(UnnamedElementPattern, NamesEveryGraphPipelineAndNoOtherPipeline) {
    gst_init(nullptr, nullptr);
    const std::regex graph(UnnamedElementPattern(GraphPipeline::Type()));
    for (int made = 0; made < 12; ++made) {
        const ElementRef pipeline = GraphPipeline::Create(nullptr);
        EXPECT_TRUE(
            std::regex_search(":" + LogName(pipeline.get()) + " completed state change to PLAYING", graph))
            << LogName(pipeline.get());
    }
    const ElementRef plain = ElementRef::Sink(gst_pipeline_new(nullptr));
    EXPECT_FALSE(std::regex_search(LogName(plain.get()), graph)) << LogName(plain.get());
    const ElementRef playbin = ElementRef::Sink(gst_element_factory_make("playbin", nullptr));
    ASSERT_NE(playbin.get(), nullptr);
    EXPECT_FALSE(std::regex_search(LogName(playbin.get()), graph)) << LogName(playbin.get());
}

TEST(UnnamedElementPattern, TakesTheStemOfATypeNameEndingInADigitAsItIs) {
    gst_init(nullptr, nullptr);
    // GStreamer names such an element "queue2-0": the stem keeps its dash.
    const ElementRef queue = ElementRef::Sink(gst_element_factory_make("queue2", nullptr));
    ASSERT_NE(queue.get(), nullptr);
    const std::regex pattern(UnnamedElementPattern(G_OBJECT_TYPE(queue.get())));
    EXPECT_TRUE(std::regex_search(LogName(queue.get()), pattern)) << LogName(queue.get());
    const ElementRef plainQueue = ElementRef::Sink(gst_element_factory_make("queue", nullptr));
    EXPECT_FALSE(std::regex_search(LogName(plainQueue.get()), pattern)) << LogName(plainQueue.get());
}

} // namespace
