// A disc whose video object files lost their pictures (navigation, sound and subpicture packs left): every
// jump the user makes returns. The video decoder, which never learns a frame rate, gives dvdspu caps without
// one; dvdspu stepped through the demuxer's gaps by frames of no length, for good, and the next jump waited
// on it for ever.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace plat::dvd::test {
namespace {

using media::HResult;
using media::S_OK;

// The command's result, or nothing when it did not return in time (it is left running then).
std::optional<HResult> ReturnsInTime(const std::function<HResult()>& command) {
    auto done = std::make_shared<std::promise<HResult>>();
    std::future<HResult> result = done->get_future();
    std::thread([command, done] { done->set_value(command()); }).detach();
    if (result.wait_for(kWait) != std::future_status::ready) {
        return std::nullopt;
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
    for (std::uint32_t chapter : {3u, 2u, 1u}) {
        EXPECT_EQ(ReturnsInTime([&] { return navigator.PlayChapterInTitle(1, chapter); }), S_OK) << chapter;
    }
    EXPECT_EQ(ReturnsInTime([&] { return navigator.PlayTitle(2); }), S_OK);
    EXPECT_EQ(ReturnsInTime([&] { return navigator.ShowMenu(DvdMenuId::Title); }), S_OK);
}

} // namespace
} // namespace plat::dvd::test
