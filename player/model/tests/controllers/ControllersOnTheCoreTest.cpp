// The hub's controllers against the real core: the test disc's streams with their languages, a stream
// and an angle selected through the controllers and reported back by the core, the volume and mute
// reaching the audio renderer as GStreamer's linear volume, and the filters of a playing clip read into
// filters and pins. The core plays with renderers that need no display or sound card.
#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "core/src/TCorePlayer.h"
#include "core/tests/ManualClocks.h"
#include "platform/testing/FakeDisplayModes.h"
#include "platform/testing/FakeRendererFactory.h"
#include "platform/text/CodePage.h"
#include "player/model/controllers/TAudioInfo.h"
#include "player/model/controllers/TPlayerControllerFactory.h"
#include "player/model/hub/LanguageNames.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/storage/TBookmarkControl.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/TCorePlayerBinding.h"

#include <gtest/gtest.h>

#include <gst/audio/streamvolume.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

namespace media = plat::media;

// Audio renderers as the fake factory makes them, each kept so the test can read its volume.
class TKeptRenderers : public media::RendererFactory {
public:
    // Only audio renderers are kept; video renderers are passed through from the fake factory.
    media::ElementRef CreateVideoRenderer() override { return fake_.CreateVideoRenderer(); }
    media::ElementRef CreateAudioRenderer() override {
        media::ElementRef renderer = fake_.CreateAudioRenderer();
        // Every audio renderer made is kept, and LinearVolume reads the latest one, which belongs
        // to the graph now playing.
        audio.push_back(renderer);
        return renderer;
    }
    // The linear volume of the last audio renderer's volume element; -1 without one.
    double LinearVolume() const {
        if (audio.empty()) {
            return -1;
        }
        // The element is found by its stream-volume interface inside the renderer's bin. The
        // reference it comes with is released after reading.
        GstElement* volume = gst_bin_get_by_interface(GST_BIN(audio.back().get()), GST_TYPE_STREAM_VOLUME);
        if (volume == nullptr) {
            return -1;
        }
        // If the property is not read, the -1 start value is returned.
        gdouble linear = -1;
        g_object_get(volume, "volume", &linear, nullptr);
        gst_object_unref(volume);
        return linear;
    }

    std::vector<media::ElementRef> audio;

private:
    media::FakeRendererFactory fake_;
};

// A disc graph description: one source filter whose pins 1, 0 and 2 are rendered, in that order.
const std::u16string kDiscGraph = u"<GRAPH version=\"1.0\">\r\n"
                                  u"<FILTER ID=\"DVD\" clsid=\"{9B8C4620-2C1A-11D0-8493-00A02438AD48}\"/>\r\n"
                                  u"<RENDER id=\"DVD\" pin=\"##1\"/>\r\n"
                                  u"<RENDER id=\"DVD\" pin=\"##0\"/>\r\n"
                                  u"<RENDER id=\"DVD\" pin=\"##2\"/>\r\n"
                                  u"</GRAPH>";
// Renders whatever file the FileName graph variable names, which Describe sets.
const std::u16string kRenderFile =
    u"<GRAPH version=\"1.0\"><RENDERFILE Filename=\"##TOVVAR:FileName##\"/></GRAPH>";

class ControllersOnTheCore : public testing::Test {
protected:
    // The core starts with the kept renderers and an empty temporary filter folder. The hub's
    // window is registered as both targets for the host notifications, so the core's reports reach
    // the controllers.
    ControllersOnTheCore() {
        TEngineSetup setup;
        setup.renderers = renderers_;
        setup.filterFolder = folder_.path().toStdString();
        player_->SetEngineSetup(std::move(setup));
        player_->PlayStart();
        EXPECT_EQ(hub_.CreatePlayer(), 0);
        player_->RegisterClient(hub_.Window(), hub_.Window(), kHostClientMask);
    }
    ~ControllersOnTheCore() override {
        // The hub lets go of its player before the core is closed.
        hub_.DestroyPlayer();
        player_->Close();
    }

    // The text pointer refers to graph, so graph must stay alive while SendRecord runs. FileName
    // is set after the description that refers to it.
    void Describe(const std::u16string& graph, const std::string& media) {
        TOrderGraphDescription description{};
        description.kind = 1;
        description.text = graph.c_str();
        hub_.SendRecord(kOrderGraphDescription, description);
        hub_.SetGraphVariable(u"FileName", plat::text::AnsiToWide(media).c_str());
    }
    // Plays the test disc into title 1 through its menu.
    void PlayTitleOne() {
        Describe(kDiscGraph, std::string(DVD_FIXTURES) + "/disc");
        ASSERT_EQ(hub_.Play(), 0);
        TGraphEngine& engine = *player_->Engine();
        ASSERT_TRUE(PumpUntil([&] { return engine.IsInDvdMenu(); })) << "the disc's menu";
        // The menu's buttons come with its first navigation packet, a little after the menu shows.
        ASSERT_TRUE(PumpUntil([&] { return hub_.MenuButton(4) == 0; }));
        // Pumping continues until the hub reports title 1 and the audio controller has both
        // streams.
        ASSERT_TRUE(PumpUntil([&] { return hub_.GetTitle() == 1 && Audio().GetCount() == 2; }))
            << "title 1 with its two audio streams";
    }
    IAudioInfo& Audio() { return *hub_.Controllers().Audio; }
    ISubsInfo& Subs() { return *hub_.Controllers().Subs; }
    IAngleInfo& Angles() { return *hub_.Controllers().Angles; }

    // player_ is built after the renderers and the folder it is given. globals_ binds the hub's
    // globals to it, and hub_ comes last, so it is destroyed before the player and its binding.
    QTemporaryDir folder_;
    std::shared_ptr<TKeptRenderers> renderers_ = std::make_shared<TKeptRenderers>();
    std::unique_ptr<TCorePlayer> player_ =
        std::make_unique<TCorePlayer>(nullptr, std::make_shared<ManualClocks>());
    TPlayerGlobalsScope globals_{std::make_unique<TCorePlayerBinding>(*player_)};
    plat::display::FakeDisplayModes modes_;
    TPlayerControllerFactory factory_{&modes_};
    TPlayControl hub_{&factory_};
};

// One disc playback for the three checks: the core's graph build waits a few seconds for a first
// frame when the hub sets up its capture ring.
TEST_F(ControllersOnTheCore, TheDiscsStreamsAnglesAndVolume) {
    ASSERT_NO_FATAL_FAILURE(PlayTitleOne());
    {
        SCOPED_TRACE("streams and their languages; a stream change the core reports back");
        // value_or(0) turns a missing language into 0, so a missing language fails the name check
        // instead of throwing.
        EXPECT_EQ(EnglishLanguageName(Audio().GetTrackLanguage(0).value_or(0)), u"English");
        EXPECT_EQ(EnglishLanguageName(Audio().GetTrackLanguage(1).value_or(0)), u"French");
        ASSERT_TRUE(PumpUntil([&] { return Subs().GetCount() == 2; }));
        EXPECT_EQ(EnglishLanguageName(Subs().GetTrackLanguage(0).value_or(0)), u"English");
        EXPECT_EQ(EnglishLanguageName(Subs().GetTrackLanguage(1).value_or(0)), u"German");
        EXPECT_EQ(Audio().GetCurrent(), 0);
        EXPECT_EQ(Audio().SelectStream(1), 1) << "order 120 answers 1 for a stream it took";
        EXPECT_TRUE(PumpUntil([&] { return Audio().GetCurrent() == 1; }))
            << "the core reports the new stream";
        // A fresh read of the title's information must agree with the stream the core reported.
        EXPECT_EQ(hub_.RefreshStreams(1), 0);
        EXPECT_EQ(Audio().GetCurrent(), 1) << "and the title's information says so";
    }
    {
        SCOPED_TRACE("angles, numbered from 1 by the disc");
        // The controller counts angles from 0 while the disc counts from 1. Index 0 is therefore
        // the only valid angle, and NextAngle wraps around to it.
        ASSERT_TRUE(PumpUntil([&] { return Angles().GetCount() == 1; })) << "the title has one angle";
        EXPECT_EQ(Angles().GetCurrent(), 0);
        EXPECT_EQ(Angles().SelectAngle(0), 0) << "the first angle is angle 1 of the disc";
        EXPECT_EQ(Angles().NextAngle(), 0) << "with one angle, the next is the first again";
        EXPECT_EQ(Angles().SelectAngle(1), -1) << "there is no second angle";
    }
    {
        SCOPED_TRACE("volume and mute at the audio renderer");
        ASSERT_FALSE(renderers_->audio.empty());
        struct Case {
            int32_t volume;
            double linear;
        };
        // The attenuation in hundredths of a decibel becomes 10^(attenuation / 2000).
        for (const Case c : {Case{100, 1.0}, Case{50, std::pow(10.0, -1250.0 / 2000)},
                             Case{1, std::pow(10.0, -2475.0 / 2000)}, Case{0, 0.0}}) {
            EXPECT_EQ(Audio().SetVolume(c.volume, true), 0);
            EXPECT_NEAR(renderers_->LinearVolume(), c.linear, 1e-6) << c.volume;
            EXPECT_EQ(Audio().GetVolume(), c.volume) << "read back through the core";
        }
        Audio().SetVolume(60, true);
        // Mute(-1) toggles. The first call mutes to 0.0, and the second restores volume 60: -1000,
        // about 0.316 linear.
        Audio().Mute(-1);
        EXPECT_TRUE(Audio().IsMuted());
        EXPECT_EQ(renderers_->LinearVolume(), 0.0);
        Audio().Mute(-1);
        EXPECT_NEAR(renderers_->LinearVolume(), std::pow(10.0, -1000.0 / 2000), 1e-6) << "volume 60 again";
    }
}

// A bookmark added in a title of the disc goes into the disc's own storage file, in a folder of the
// disc's below the disc bookmarks folder, and plays that place again.
TEST_F(ControllersOnTheCore, ABookmarkOnTheDiscIsStoredWithTheDiscAndPlaysItsPlaceAgain) {
    const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / "DVD/Bookmarks";
    std::filesystem::create_directories(root);
    // The bookmarks folder is given with a trailing separator here.
    hub_.SetBookmarksFolder(plat::text::AnsiToWide(root.string() + "/").c_str());
    ASSERT_NO_FATAL_FAILURE(PlayTitleOne());
    // This answers true once the core has announced a disc id; both outputs may be null.
    ASSERT_TRUE(hub_.GetDiscId(nullptr, nullptr)) << "the disc was announced";
    int32_t title = 0;
    int32_t chapter = 0;
    int32_t timeMs = 0;
    ASSERT_TRUE(PumpUntil([&] {
        hub_.GetPosition(&title, &chapter, &timeMs, nullptr);
        return title == 1 && timeMs >= 2000;
    }));
    // AddBookmark and the entry list belong to TBookmarkControl, so the controller is cast down to
    // it.
    auto& bookmarks = dynamic_cast<TBookmarkControl&>(*hub_.Controllers().Bookmarks);
    ASSERT_EQ(bookmarks.AddBookmark(u"Two seconds in"), 0);
    ASSERT_EQ(bookmarks.Count(), 1);
    const TBookmarksEntry& entry = *bookmarks.GetBookmark(0);
    EXPECT_STREQ(entry.Name, "Two seconds in");
    EXPECT_EQ(entry.Title, 1);
    EXPECT_GE(entry.Time, 2000u);
    std::vector<std::filesystem::path> files;
    for (const auto& found : std::filesystem::recursive_directory_iterator(root)) {
        if (found.path().extension() == ".dsi") {
            files.push_back(found.path());
        }
    }
    ASSERT_EQ(files.size(), 1u) << "one storage file, in the disc's folder";
    // The storage file's grandparent is the root, so it lies in a per-disc folder exactly one
    // level below.
    EXPECT_EQ(files.front().parent_path().parent_path(), root);

    // The test moves to title 2, chapter 1 first, so the bookmark's jump back to title 1 can be
    // told apart from simply staying put.
    TOrderTitleChapter elsewhere{{0, sizeof(elsewhere)}, 2, 1};
    ASSERT_EQ(hub_.SendRecord(kOrderTitleChapter, elsewhere), 0);
    ASSERT_TRUE(PumpUntil([&] { return hub_.GetTitle() == 2; }));
    ASSERT_EQ(bookmarks.GoToBookmark(0), 0);
    EXPECT_TRUE(PumpUntil([&] {
        hub_.GetPosition(&title, &chapter, &timeMs, nullptr);
        // Playback may resume up to a second before the stored time.
        return title == 1 && timeMs >= static_cast<int32_t>(entry.Time) - 1000;
    })) << "title "
        << title << " at " << timeMs << " ms";
}

TEST_F(ControllersOnTheCore, TheFiltersOfAPlayingClipWithTheirPins) {
    Describe(kRenderFile, std::string(MEDIA_FIXTURES) + "/clip.ogg");
    ASSERT_EQ(hub_.Play(), 0);
    const IFiltersInfo& filters = *hub_.Controllers().Filters;
    ASSERT_TRUE(PumpUntil([&] { return filters.GetCount() > 0; })) << "the hub read the filter list";
    ASSERT_GE(filters.GetCount(), 4) << "source, demuxer, decoders and renderers";
    int connected = 0;
    std::set<std::u16string> classes;
    bool sharedClass = false;
    // The loop ends at the first index for which GetFilter returns null.
    for (int32_t i = 0; const TFiltersEntry* filter = filters.GetFilter(i); ++i) {
        ASSERT_TRUE(filter->Name.has_value());
        ASSERT_TRUE(filter->Clsid.has_value());
        // insert reports false when this class was already seen, which marks a class shared by two
        // filters.
        sharedClass = sharedClass || !classes.insert(*filter->Clsid).second;
        EXPECT_EQ(filters.FindByName(filter->Name->c_str(), false)->Index, filter->Index)
            << "names are unique";
        for (const TPinEntry& pin : filter->Pins) {
            if (!pin.ConnectedPin) {
                continue;
            }
            ++connected;
            // Each connection leads to a filter whose pin of that name leads back here.
            ASSERT_NE(pin.ConnectedFilter, nullptr);
            // The peer pin is found by the name this pin records for its connection.
            const auto back = std::find_if(pin.ConnectedFilter->Pins.begin(), pin.ConnectedFilter->Pins.end(),
                                           [&](const TPinEntry& p) { return p.Name == *pin.ConnectedPin; });
            ASSERT_NE(back, pin.ConnectedFilter->Pins.end());
            EXPECT_EQ(back->ConnectedFilter, filter);
            EXPECT_EQ(back->ConnectedPin, pin.Name);
            // The two ends of a link are one input and one output.
            EXPECT_NE(back->Input, pin.Input);
        }
    }
    EXPECT_GE(connected, 6) << "three links, seen from both ends";
    EXPECT_TRUE(sharedClass) << "the clip's graph has two filters of one class (the renderers' bins)";
    // The source and what decodes have settings to show; the renderers' bins have none.
    std::map<std::u16string, int> perClass;
    for (int32_t i = 0; const TFiltersEntry* filter = filters.GetFilter(i); ++i) {
        ++perClass[*filter->Clsid];
    }
    int withProperties = 0;
    for (int32_t i = 0; const TFiltersEntry* filter = filters.GetFilter(i); ++i) {
        withProperties += filter->HasPropertyPages ? 1 : 0;
        // No filter of a class that appears more than once offers property pages.
        EXPECT_FALSE(perClass[*filter->Clsid] > 1 && filter->HasPropertyPages)
            << plat::text::WideToAnsi(*filter->Name);
    }
    EXPECT_GE(withProperties, 2) << "the source and what decodes";
}

} // namespace
