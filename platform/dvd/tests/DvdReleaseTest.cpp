// A graph released while its audio renderer holds what the navigator sent it: the navigator goes with
// the graph, on the releasing thread, and nothing it started is left waiting.
#include "DvdPlayback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace plat::dvd::test {
namespace {

using media::S_OK;

// Stands for an audio renderer in preroll: the gap that tells it no sound came yet is held on the
// navigator's audio output until a flush passes there (or the test lets it go).
class HeldGap {
public:
    explicit HeldGap(GstElement* navigator) {
        output_ = gst_element_get_static_pad(navigator, "audio");
        probe_ = gst_pad_add_probe(output_,
                                   static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                                GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                                   &HeldGap::Thunk, this, nullptr);
    }
    ~HeldGap() {
        LetGo();
        gst_pad_remove_probe(output_, probe_);
        gst_object_unref(output_);
    }
    HeldGap(const HeldGap&) = delete;
    HeldGap& operator=(const HeldGap&) = delete;

    bool WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kWait, [this] { return held_; });
    }
    void LetGo() {
        std::lock_guard lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }
    // Whether the gap was held until the holder gave up waiting for a flush.
    bool GaveUp() {
        std::lock_guard lock(mutex_);
        return gaveUp_;
    }

private:
    static GstPadProbeReturn Thunk(GstPad*, GstPadProbeInfo* info, gpointer self) {
        static_cast<HeldGap*>(self)->Hold(GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)));
        return GST_PAD_PROBE_OK;
    }
    void Hold(GstEventType type) {
        if (type == GST_EVENT_FLUSH_START) {
            LetGo();
            return;
        }
        if (type != GST_EVENT_GAP) {
            return;
        }
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        // Not for ever: a navigator that never lets go fails the test rather than hang it.
        gaveUp_ = !changed_.wait_for(lock, 3 * kWait, [this] { return letGo_; });
    }

    GstPad* output_;
    gulong probe_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool letGo_ = false;
    bool gaveUp_ = false;
};

// Tells when an object is finalised, and on which thread.
class Finalised {
public:
    explicit Finalised(GstElement* element) { g_object_weak_ref(G_OBJECT(element), &Finalised::Thunk, this); }
    bool WaitFor() {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, 3 * kWait, [this] { return finalised_; });
    }
    bool OnThisThread() const { return finalised_ && thread_ == std::this_thread::get_id(); }
    bool Now() {
        std::lock_guard lock(mutex_);
        return finalised_;
    }

private:
    static void Thunk(gpointer self, GObject*) {
        auto* finalised = static_cast<Finalised*>(self);
        std::lock_guard lock(finalised->mutex_);
        finalised->finalised_ = true;
        finalised->thread_ = std::this_thread::get_id();
        finalised->done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    bool finalised_ = false;
    std::thread::id thread_;
};

// The later-sound disc's title 1 has no sound for its first 1.5 s: while the graph prerolls, the
// navigator tells the audio renderer there is no sound yet, and the renderer holds that.
TEST(DvdReleaseTest, AGraphReleasedWhileTheAudioRendererHoldsTheGapTakesTheNavigatorAlong) {
    auto playback = std::make_unique<DvdPlayback>();
    GstElement* navigator = playback->NavigatorElement();
    HeldGap gap(navigator);
    Finalised gone(navigator);
    ASSERT_EQ(playback->Open(Fixture("latersound")), S_OK);
    ASSERT_NE(gst_element_set_state(playback->Pipeline(), GST_STATE_PAUSED), GST_STATE_CHANGE_FAILURE);
    ASSERT_TRUE(gap.WaitUntilHeld()) << "no gap was sent";
    playback.reset();
    const bool goneInRelease = gone.Now();
    gap.LetGo();
    ASSERT_TRUE(gone.WaitFor()) << "the navigator was never destroyed";
    EXPECT_TRUE(goneInRelease) << "the navigator outlived the graph's release";
    EXPECT_TRUE(gone.OnThisThread()) << "the navigator was destroyed on another thread";
    EXPECT_FALSE(gap.GaveUp()) << "the release waited for the renderer to give the gap up";
}

} // namespace
} // namespace plat::dvd::test
