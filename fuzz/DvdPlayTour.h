#pragma once
// Plays a disc with the navigator the way the player drives it, through every road a user can take:
// the first-play chain (timed stills waited out), each menu and each of its buttons selected, moved
// between and activated, every title and its chapters played, a time search, the next, previous and
// same chapter, stream and angle choices, a saved place restored, a fast forward, and the stop. The
// navigator runs in a pipeline of its own (its outputs into sinks that take what comes at once) on a
// clock that moves only when the tour moves it, so that a still lasts until the tour ends it.
//
// Each step lets the reading go on until it has read its share of blocks, holds a still, has stopped
// or failed, or a moment has passed; the whole tour stops waiting after a few seconds, so that a disc
// whose programs loop for ever is toured in bounded time.
#include "platform/dvd/DvdNavigator.h"
#include "platform/media/GstRef.h"

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace plat::dvd::fuzz {

class DvdPlayTour {
public:
    DvdPlayTour();
    ~DvdPlayTour();
    DvdPlayTour(const DvdPlayTour&) = delete;
    DvdPlayTour& operator=(const DvdPlayTour&) = delete;

    // The navigator, to be given its disc before the tour.
    DvdNavigator& Navigator() { return *navigator_; }
    // Plays the disc given to the navigator; nothing when the pipeline does not start.
    void Run();

private:
    // What the reading has shown of itself: blocks read, stills held and ended, stops, failures.
    struct Progress {
        std::uint64_t blocks = 0;
        std::uint64_t idles = 0; // stills held, stops and failures: the reading waits for a command
        bool still = false;      // a still is held
        std::uint32_t stillSeconds = 0;
    };

    void FirstPlay();
    void Menus();
    void Buttons(DvdMenuId menu);
    void Titles();
    void PlayWithin(std::uint32_t title);
    void Streams();
    void RestoreSavedPlace();
    void AskPlace() const;
    // Gives the command; one the navigator took lets the reading go on for the blocks (a refused one left
    // it as it was), and the place is asked after it.
    media::HResult Step(const std::function<media::HResult()>& command, std::uint64_t blocks);
    Progress Mark();
    // Waits until the reading went on for the blocks from the mark, or came to wait for a command.
    void Settle(const Progress& mark, std::uint64_t blocks);
    // Moves the clock past the still held, so that a still that ends ends; false when none is held.
    bool EndTimedStill();
    void OnEvent(const media::GraphEvent& event);
    static GstPadProbeReturn CountBlock(GstPad*, GstPadProbeInfo*, gpointer self);
    static GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer self);

    // Told by the pipeline's threads until it is taken down.
    std::mutex mutex_;
    std::condition_variable changed_;
    Progress progress_;

    media::GstRef<GstClock> clock_;
    media::ElementRef pipeline_;
    GstElement* element_ = nullptr;
    DvdNavigator* navigator_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace plat::dvd::fuzz
