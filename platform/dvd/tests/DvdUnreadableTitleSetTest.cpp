// Discs whose title sets cannot be read, from their .IFO file nor from its .BUP copy: the title set the
// disc plays first fails the graph as it prerolls, at once, with an error of its own; one reached later
// fails it then; a title set whose .BUP copy can be read plays.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "foundation/tests/TempDir.h"

#include "platform/media/MediaGraph.h"
#include "platform/testing/FakeRendererFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat::dvd::test {
namespace {

namespace fs = std::filesystem;
using media::HResult;
using media::S_OK;

// Far longer than a test runs: a wait that ends with an error instead ended at that error.
constexpr std::chrono::minutes kNeverReached{2};

const std::vector<DamagedFile> kTitleSet1Missing = {{"VTS_01_0.IFO", Damage::Missing},
                                                    {"VTS_01_0.BUP", Damage::Missing}};
const std::vector<DamagedFile> kTitleSet2Missing = {{"VTS_02_0.IFO", Damage::Missing},
                                                    {"VTS_02_0.BUP", Damage::Missing}};

// The disc graph as descriptions build it, the navigator's pins rendered to fake renderers.
class DiscGraph {
public:
    explicit DiscGraph(const std::string& disc) {
        const media::Guid navigatorId = *media::Guid::Parse("{9B8C4620-2C1A-11D0-8493-00A02438AD48}");
        EXPECT_EQ(graph_.AddFilter(navigatorId, "DVD_Navigator"), S_OK);
        DvdNavigator* navigator = DvdNavigatorElement::Navigator(graph_.FindFilter("DVD_Navigator"));
        EXPECT_NE(navigator, nullptr);
        if (navigator != nullptr) {
            EXPECT_EQ(navigator->SetDvdDirectory(disc), S_OK);
        }
        for (const char* pin : {"audio", "video", "subpicture"}) {
            EXPECT_TRUE(media::Succeeded(graph_.Render({"DVD_Navigator", pin}))) << pin;
        }
    }
    media::MediaGraph& Graph() { return graph_; }

private:
    // The catalogue lists the navigator once it is registered.
    static bool Registered() {
        DvdNavigatorElement::Register();
        return true;
    }

    const bool registered_ = Registered();
    media::FilterCatalogue catalogue_;
    media::FakeRendererFactory renderers_;
    media::MediaGraph graph_{catalogue_, renderers_};
};

// The result of the first error posted on the pipeline's bus, waiting for it; E_FAIL for none.
HResult NextBusError(GstElement* pipeline, std::chrono::milliseconds timeout = kWait) {
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, static_cast<GstClockTime>(timeout.count()) * GST_MSECOND, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (message == nullptr) {
        return media::E_FAIL;
    }
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    const HResult hr = media::ResultFromGError(error);
    g_error_free(error);
    gst_message_unref(message);
    return hr;
}

// A disc whose first title set can be read neither way fails as the graph prerolls, whatever the damage,
// folder or image; one whose title data cannot be read fails as the reading one. The preroll's time
// limit is far off: the wait ends at the error.
TEST(DvdUnreadableTitleSetTest, TheTitleSetPlayedFirstFailsThePrerollAtOnce) {
    const TempDir folder;
    struct Case {
        const char* name;
        std::vector<DamagedFile> damaged;
        bool image;
        HResult expected;
    };
    const Case cases[] = {
        {"both missing", kTitleSet1Missing, false, DVD_E_TITLESET_UNREADABLE},
        {"both unreadable",
         {{"VTS_01_0.IFO", Damage::Unreadable}, {"VTS_01_0.BUP", Damage::Unreadable}},
         false,
         DVD_E_TITLESET_UNREADABLE},
        {"both garbage",
         {{"VTS_01_0.IFO", Damage::Garbage}, {"VTS_01_0.BUP", Damage::Garbage}},
         false,
         DVD_E_TITLESET_UNREADABLE},
        {"missing and garbage",
         {{"VTS_01_0.IFO", Damage::Missing}, {"VTS_01_0.BUP", Damage::Garbage}},
         false,
         DVD_E_TITLESET_UNREADABLE},
        {"both missing in an image", kTitleSet1Missing, true, DVD_E_TITLESET_UNREADABLE},
        {"the title's video missing", {{"VTS_01_1.VOB", Damage::Missing}}, false, DVD_E_READ_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path disc = DamagedDisc(Fixture("chained"), folder.Folder() / c.name, c.damaged);
        if (c.image) {
            disc = DiscImage(disc, folder.Folder() / (std::string(c.name) + ".iso"));
            ASSERT_FALSE(disc.empty()) << "genisoimage made no image";
        }
        DiscGraph graph(disc.string());
        EXPECT_EQ(graph.Graph().Preroll(kNeverReached), c.expected);
        const auto event = graph.Graph().Events().WaitFor(media::EC_ERRORABORT, kWait);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->param1, c.expected);
    }
}

// The .BUP copy stands in for an .IFO file that is gone, unreadable or garbage: the disc plays.
TEST(DvdUnreadableTitleSetTest, ATitleSetReadFromItsBupCopyPlays) {
    const TempDir folder;
    for (const Damage damage : {Damage::Missing, Damage::Unreadable, Damage::Garbage}) {
        const std::string name = "damage " + std::to_string(static_cast<int>(damage));
        SCOPED_TRACE(name);
        const fs::path disc =
            DamagedDisc(Fixture("chained"), folder.Folder() / name, {{"VTS_01_0.IFO", damage}});
        {
            DiscGraph graph(disc.string());
            EXPECT_TRUE(media::Succeeded(graph.Graph().Preroll(kWait)));
        }
        DvdPlayback playback;
        ASSERT_EQ(playback.Open(disc.string()), S_OK);
        ASSERT_TRUE(playback.Play());
        EXPECT_TRUE(playback.WaitFor(EC_DVD_TITLE_CHANGE, 1));
        EXPECT_TRUE(playback.WaitFor(EC_DVD_CURRENT_HMSF_TIME)) << "the title plays";
    }
}

// The number a picture of the late-sound discs carries in twelve 60-pixel blocks across its top, white
// for a set bit (bits 10 and 11 always set); nothing for a picture without one.
std::optional<int> PictureNumber(const Frame& frame) {
    if (frame.width < 720 || frame.height < 96) {
        return std::nullopt;
    }
    int number = 0;
    for (int bit = 0; bit < 12; ++bit) {
        number |= frame.Brightness(60 * bit + 30, 48) > 128 ? 1 << bit : 0;
    }
    return (number & 0xC00) == 0xC00 ? std::optional<int>(number & 0x3FF) : std::nullopt;
}

// The second title set of the disc cannot be read. Its first title plays; where the disc's own program
// leads on from its end, the disc fails once the picture has shown that title to its last pictures; a jump
// there fails it at once.
TEST(DvdUnreadableTitleSetTest, ATitleSetReachedLaterFailsTheDiscThen) {
    const TempDir folder;
    const fs::path disc = DamagedDisc(Fixture("latersound"), folder.Folder() / "disc", kTitleSet2Missing);
    struct Case {
        const char* name;
        std::function<HResult(DvdNavigator&)> jump; // none: the disc goes on by itself
    };
    const Case cases[] = {
        {"the first title's end", nullptr},
        {"a title jump", [](DvdNavigator& nav) { return nav.PlayTitle(2); }},
        {"a chapter jump", [](DvdNavigator& nav) { return nav.PlayChapterInTitle(2, 1); }},
        {"a time jump",
         [](DvdNavigator& nav) {
             return nav.PlayAtTimeInTitle(2, DvdTimeCode{0, 0, 1, 0});
         }},
        {"a saved place",
         [](DvdNavigator& nav) { return nav.SetState(DvdState{.title = 2, .chapter = 1}, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the manual clock the first title plays out as fast as the machine goes.
        DvdPlayback playback(PipelineClock::Manual);
        // Title 1 lasts 3 s at 25 pictures a second: pictures 256 + 0 to 74.
        playback.WatchShown({[](const Frame& frame) { return PictureNumber(frame) >= 256 + 72; }});
        ASSERT_EQ(playback.Open(disc.string()), S_OK);
        ASSERT_TRUE(playback.Play()) << "the title set played first can be read";
        ASSERT_TRUE(playback.WaitFor(EC_DVD_TITLE_CHANGE, 1));
        if (c.jump) {
            EXPECT_EQ(c.jump(playback.Navigator()), DVD_E_TITLESET_UNREADABLE);
        }
        EXPECT_EQ(NextBusError(playback.Pipeline()), DVD_E_TITLESET_UNREADABLE);
        if (!c.jump) {
            EXPECT_TRUE(playback.WhenShown(std::chrono::milliseconds(0)).front())
                << "the disc failed before the picture reached the end of the first title";
        }
    }
}

// A disc that stops because it was told to has not failed, though a title set of it cannot be read.
TEST(DvdUnreadableTitleSetTest, AStopAskedForIsNoFailure) {
    const TempDir folder;
    const fs::path disc = DamagedDisc(Fixture("latersound"), folder.Folder() / "disc", kTitleSet2Missing);
    DvdPlayback playback;
    ASSERT_EQ(playback.Open(disc.string()), S_OK);
    ASSERT_TRUE(playback.Play());
    ASSERT_TRUE(playback.WaitFor(EC_DVD_TITLE_CHANGE, 1));
    ASSERT_EQ(playback.Navigator().StopPlayback(), S_OK);
    // A failure would be posted before the picture's stop is told.
    ASSERT_TRUE(playback.WaitFor(EC_DVD_DOMAIN_CHANGE, static_cast<std::int64_t>(DvdDomain::Stop)));
    EXPECT_EQ(NextBusError(playback.Pipeline(), std::chrono::milliseconds(0)), media::E_FAIL);
}

} // namespace
} // namespace plat::dvd::test
