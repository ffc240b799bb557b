// Tearing a graph down leaves nothing of it behind: GStreamer's leaks tracer lists the objects made
// and freed while graphs are built, played and destroyed, and every element, pad, bus, frame and
// buffer pool made for them is gone once the graph is. The tracer is switched on before GStreamer
// starts, so this program runs on its own.
#include "MediaTestSupport.h"
#include "platform/media/MediaGraph.h"
#include "platform/media/SampleGrabber.h"
#include "platform/media/Transport.h"
#include "platform/testing/LiveGstObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace plat::media::test {
namespace {

const bool kTracing = ::setenv("GST_TRACERS", "leaks", 1) == 0;

constexpr const char* kSampleGrabberId = "{C1F400A0-3F08-11D3-9F0B-006008039E37}";

struct GraphCase {
    const char* name;
    // Builds the graph and takes it as far as the case goes.
    std::function<void(MediaGraph&)> run;
};

// Running: the graph is torn down while data flows.
void Run(MediaGraph& graph) {
    Transport transport(graph, kDeadline);
    ASSERT_EQ(transport.Run(), S_OK);
}

const GraphCase kCases[] = {
    {"a rendered file, prerolled",
     [](MediaGraph& graph) {
         ASSERT_EQ(graph.RenderFile(Fixture("clip.ogg")), S_OK);
         ASSERT_EQ(graph.Preroll(kDeadline), S_OK);
     }},
    {"a rendered file, running",
     [](MediaGraph& graph) {
         ASSERT_EQ(graph.RenderFile(Fixture("clip.mp4")), S_OK);
         ASSERT_EQ(graph.Preroll(kDeadline), S_OK);
         Run(graph);
     }},
    {"a grabber handing frames over, running",
     [](MediaGraph& graph) {
         ASSERT_EQ(graph.AddSourceFilter(Fixture("clip.mp4"), "Source"), S_OK);
         ASSERT_EQ(graph.AddFilter(FactoryId("qtdemux"), "Demux"), S_OK);
         ASSERT_EQ(graph.AddFilter(WindowsId(kSampleGrabberId), "Grabber"), S_OK);
         ASSERT_EQ(graph.AddFilter(WindowsId(kVideoRendererId), "Video Renderer"), S_OK);
         SampleGrabber* grabber = SampleGrabber::From(graph.FindFilter("Grabber"));
         ASSERT_EQ(grabber->SetMediaType("video/x-raw,format=BGRx"), S_OK);
         grabber->SetBufferSamples(true);
         ASSERT_EQ(graph.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
         ASSERT_EQ(graph.ConnectDirect({"Grabber", "src"}, {"Video Renderer", "sink"}), S_OK);
         ASSERT_EQ(graph.Connect({"Demux", "video_0"}, {"Grabber", "sink"}), S_OK);
         ASSERT_EQ(graph.Preroll(kDeadline), S_OK);
         Run(graph);
         EXPECT_TRUE(grabber->WaitForFrame(grabber->FrameCount(), kDeadline));
     }},
};

TEST(GraphTeardownTest, NothingOfAGraphOutlivesIt) {
    ASSERT_TRUE(kTracing);
    LiveGstObjects live;
    if (!live.Tracing()) {
        GTEST_SKIP() << "GStreamer's leaks tracer is not available (core tracers plug-in missing)";
    }
    for (const GraphCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The first graph of a kind loads plug-ins and fills caches that live as long as the process.
        for (int round = 0; round < 3; ++round) {
            FakeRendererFactory renderers;
            auto graph = std::make_unique<MediaGraph>(Catalogue(), renderers);
            c.run(*graph);
            graph.reset();
            if (round == 0) {
                live.GraphObjects();
                continue;
            }
            std::string outliving;
            for (const auto& [type, count] : LiveGstObjects::ByType(live.GraphObjects())) {
                outliving += " " + type + " x" + std::to_string(count);
            }
            EXPECT_EQ(outliving, "") << "round " << round;
        }
    }
}

} // namespace
} // namespace plat::media::test
