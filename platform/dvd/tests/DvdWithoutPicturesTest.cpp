// A disc whose video object files lost their pictures (navigation, sound and subpicture packs left): every
// jump the user makes returns. The video decoder, which never learns a frame rate, gives dvdspu caps without
// one; dvdspu stepped through the demuxer's gaps by frames of no length, for good, and the next jump waited
// on it for ever.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace plat::dvd::test {
namespace {

using media::HResult;
using media::S_OK;

// The command's result. A command that does not return in time holds the navigator for good, and its
// playback cannot be freed: the test program ends there, saying so, rather than hang or free it under it.
HResult ReturnsInTime(const std::function<HResult()>& command, const char* what) {
    auto done = std::make_shared<std::promise<HResult>>();
    std::future<HResult> result = done->get_future();
    std::thread([command, done] { done->set_value(command()); }).detach();
    if (result.wait_for(kWait) != std::future_status::ready) {
        std::fprintf(stderr, "FAILED: %s did not return in time; the navigator stays stuck\n", what);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    return result.get();
}

// Whether caps came out of the navigator's video output within the time.
bool VideoCapsCome(GstElement* navigator) {
    auto told = std::make_shared<std::promise<void>>();
    std::future<void> come = told->get_future();
    media::PadRef output = media::PadRef::Adopt(gst_element_get_static_pad(navigator, "video"));
    const gulong probe = gst_pad_add_probe(
        output.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer promise) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS) {
                auto& told = *static_cast<std::shared_ptr<std::promise<void>>*>(promise);
                if (told) {
                    told->set_value();
                    told.reset();
                }
            }
            return GST_PAD_PROBE_OK;
        },
        new std::shared_ptr<std::promise<void>>(told),
        [](gpointer promise) { delete static_cast<std::shared_ptr<std::promise<void>>*>(promise); });
    const bool came = come.wait_for(kWait) == std::future_status::ready;
    gst_pad_remove_probe(output.get(), probe);
    return came;
}

TEST(DvdWithoutPicturesTest, EveryJumpOnADiscWithoutPicturesReturns) {
    const TempDir folder;
    const std::filesystem::path disc = WithoutPictures(Fixture("disc"), folder.Folder() / "disc");
    DvdPlayback playback;
    ASSERT_EQ(playback.Open(disc.string()), S_OK);
    // With no picture to preroll on, the pause never completes: the reading goes on all the same.
    gst_element_set_state(playback.Pipeline(), GST_STATE_PLAYING);
    // The decoder makes up caps for the demuxer's first gap in the pictures.
    ASSERT_TRUE(VideoCapsCome(playback.NavigatorElement()));
    DvdNavigator& navigator = playback.Navigator();
    for (const std::uint32_t chapter : {3u, 2u, 1u}) {
        EXPECT_EQ(ReturnsInTime([&navigator, chapter] { return navigator.PlayChapterInTitle(1, chapter); },
                                "a chapter's play"),
                  S_OK)
            << chapter;
    }
    EXPECT_EQ(ReturnsInTime([&navigator] { return navigator.PlayTitle(2); }, "a title's play"), S_OK);
    EXPECT_EQ(ReturnsInTime([&navigator] { return navigator.ShowMenu(DvdMenuId::Title); }, "the title menu"),
              S_OK);
}

} // namespace
} // namespace plat::dvd::test
