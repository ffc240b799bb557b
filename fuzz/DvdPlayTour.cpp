/*
 * Drives the DVD navigator element through a fixed tour of user commands and waits after each one
 * for signs that the reading moved. Run starts the pipeline and sets a tour-wide deadline. It then
 * goes through first play, the menus with their buttons, and each title with its chapters, streams
 * and saved place, and ends with stop and restart. Every command goes through Step: Mark snapshots
 * progress_, the command is given, Settle waits, and then the place is queried. progress_ is
 * shared with pipeline threads: the event listener, the source-pad probe and the bus sync handler
 * each update it under mutex_ and notify changed_.
 */
#include "DvdPlayTour.h"

#include "platform/dvd/DvdNavigatorElement.h"

#include <gst/check/gsttestclock.h>

#include <algorithm>
#include <array>

namespace plat::dvd::fuzz {

namespace {

using namespace std::chrono_literals;
using media::Failed;
using media::GraphEvent;
using media::HResult;

// What each step may read at most, and how long it may take.
constexpr std::uint64_t kFirstPlayBlocks = 120;
constexpr std::uint64_t kMenuBlocks = 30;
constexpr std::uint64_t kJumpBlocks = 15;
// A zero count makes Step neither wait nor query the place after the command.
constexpr std::uint64_t kNoBlocks = 0;
constexpr auto kStepTime = 200ms;
// A command given while a still is held that does not end it leaves the reading waiting: told at once.
constexpr auto kStillStepTime = 10ms;
// Once this has passed, every Settle returns at once, because its step end is capped by the
// deadline.
constexpr auto kTourTime = 4s;

// How far the tour goes on a disc that holds many.
constexpr int kMostTimedStills = 4;
constexpr std::uint32_t kMostButtons = 4;
constexpr std::uint32_t kMostTitles = 4;
constexpr std::uint32_t kMostChapters = 3;
constexpr std::uint32_t kMostStreams = 2;

// A still of this length never ends by time, so EndTimedStill leaves it alone.
constexpr std::uint32_t kInfiniteStill = 0xFFFFFFFF;
// A point inside the picture, where a menu's buttons are often placed.
constexpr int kPictureMiddleX = 360;
constexpr int kPictureMiddleY = 240;

constexpr std::array kMenus{DvdMenuId::Root,  DvdMenuId::Title, DvdMenuId::Subpicture,
                            DvdMenuId::Audio, DvdMenuId::Angle, DvdMenuId::Chapter};
constexpr std::array kDirections{DvdRelativeButton::Upper, DvdRelativeButton::Lower, DvdRelativeButton::Left,
                                 DvdRelativeButton::Right};

GstElement* Sink() {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // With sync off the sinks do not wait on the frozen test clock. With async off they do not
    // hold the change to PLAYING waiting for preroll.
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    return sink;
}

} // namespace

DvdPlayTour::DvdPlayTour() {
    // Registration runs once per process, however many tours are made.
    static const bool registered = [] {
        DvdNavigatorElement::Register();
        return true;
    }();
    (void)registered;
    clock_ = media::GstRef<GstClock>::Adopt(gst_test_clock_new());
    pipeline_ = media::ElementRef::Sink(gst_pipeline_new(nullptr));
    // On the test clock, pipeline time moves only when EndTimedStill advances it.
    gst_pipeline_use_clock(GST_PIPELINE(pipeline_.get()), clock_.get());
    element_ = gst_element_factory_make(DvdNavigatorElement::kFactoryName, nullptr);
    GstElement* video = Sink();
    GstElement* audio = Sink();
    gst_bin_add_many(GST_BIN(pipeline_.get()), element_, video, audio, nullptr);
    gst_element_link_pads(element_, "video", video, "sink");
    gst_element_link_pads(element_, "audio", audio, "sink");
    navigator_ = DvdNavigatorElement::Navigator(element_);
    navigator_->SetEventListener([this](const GraphEvent& event) { OnEvent(event); });

    media::BusRef bus = media::BusRef::Adopt(gst_pipeline_get_bus(GST_PIPELINE(pipeline_.get())));
    // The sync handler runs on the posting thread and drops every message, so nothing queues on
    // the bus.
    gst_bus_set_sync_handler(bus.get(), &DvdPlayTour::OnBusMessage, this, nullptr);
    // The blocks read, as the disc's source in the navigator gives them on.
    if (GstElement* source = gst_bin_get_by_name(GST_BIN(element_), "disc")) {
        media::PadRef output = media::PadRef::Adopt(gst_element_get_static_pad(source, "src"));
        gst_pad_add_probe(output.get(), GST_PAD_PROBE_TYPE_BUFFER, &DvdPlayTour::CountBlock, this, nullptr);
        gst_object_unref(source);
    }
}

DvdPlayTour::~DvdPlayTour() {
    // Going to NULL first stops the streaming threads, and only then is the handler that holds
    // this cleared.
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    media::BusRef bus = media::BusRef::Adopt(gst_pipeline_get_bus(GST_PIPELINE(pipeline_.get())));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
}

void DvdPlayTour::Run() {
    if (gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        return;
    }
    // The deadline starts only once the pipeline has started, so start-up time does not count
    // against the tour.
    deadline_ = std::chrono::steady_clock::now() + kTourTime;
    FirstPlay();
    Menus();
    Titles();
    // Stop should read nothing, so the tour does not wait after it.
    Step([&] { return navigator_->StopPlayback(); }, kNoBlocks);
    Step([&] { return navigator_->Restart(); }, kJumpBlocks); // played again from the stop
}

void DvdPlayTour::FirstPlay() {
    // Lets the first-play chain read until it reaches a still, stops, or uses up its share.
    Settle(Mark(), kFirstPlayBlocks);
    // Each pass ends one timed still and lets the chain go on. The loop stops at an infinite
    // still, at no still, or after four passes.
    for (int still = 0; still < kMostTimedStills; ++still) {
        // The mark comes before the clock moves, so blocks read as soon as the still ends count
        // toward this pass.
        const Progress mark = Mark();
        if (!EndTimedStill()) {
            break;
        }
        Settle(mark, kFirstPlayBlocks);
    }
}

void DvdPlayTour::Menus() {
    for (const DvdMenuId menu : kMenus) {
        // Buttons are tried only in a menu the navigator agreed to show.
        if (!Failed(Step([&] { return navigator_->ShowMenu(menu); }, kMenuBlocks))) {
            Buttons(menu);
        }
    }
    Step([&] { return navigator_->Resume(); }, kJumpBlocks);
    Step([&] { return navigator_->ReturnFromSubmenu(); }, kJumpBlocks);
}

// Each button is selected, moved from in every direction and activated, and the menu called back.
void DvdPlayTour::Buttons(DvdMenuId menu) {
    std::uint32_t buttons = 0;
    std::uint32_t current = 0;
    navigator_->GetCurrentButton(&buttons, &current);
    // Buttons are numbered from 1. A menu reporting 6 buttons has buttons 1 to 4 tried; a failed
    // query leaves the count 0 and tries none.
    for (std::uint32_t button = 1; button <= std::min(buttons, kMostButtons); ++button) {
        Step([&] { return navigator_->SelectButton(button); }, kNoBlocks);
        for (const DvdRelativeButton direction : kDirections) {
            Step([&] { return navigator_->SelectRelativeButton(direction); }, kNoBlocks);
        }
        Step([&] { return navigator_->SelectAndActivateButton(button); }, kJumpBlocks);
        // Activation may jump away from the menu, so the menu is shown again before the next
        // button.
        Step([&] { return navigator_->ShowMenu(menu); }, kMenuBlocks);
    }
    // Selects the button under a point in the middle of the picture, where menus often place
    // buttons.
    Step([&] { return navigator_->SelectAtPosition(kPictureMiddleX, kPictureMiddleY); }, kNoBlocks);
    Step([&] { return navigator_->ActivateAtPosition(kPictureMiddleX, kPictureMiddleY); }, kJumpBlocks);
    Step([&] { return navigator_->ShowMenu(menu); }, kMenuBlocks);
    Step([&] { return navigator_->ActivateButton(); }, kJumpBlocks);
}

void DvdPlayTour::Titles() {
    std::uint32_t volumes = 0;
    std::uint32_t volume = 0;
    std::uint32_t side = 0;
    std::uint32_t titles = 0;
    navigator_->GetDvdVolumeInfo(&volumes, &volume, &side, &titles);
    // A disc reporting 10 titles has titles 1 to 4 played. If the query fails, titles stays 0 and
    // no title is played.
    for (std::uint32_t title = 1; title <= std::min(titles, kMostTitles); ++title) {
        PlayWithin(title);
    }
}

// The title from its start, its chapters, a time in its middle, the chapter after, before and again,
// its streams, the place saved and restored, and a fast forward.
void DvdPlayTour::PlayWithin(std::uint32_t title) {
    Step([&] { return navigator_->PlayTitle(title); }, kJumpBlocks);
    std::uint32_t chapters = 0;
    navigator_->GetNumberOfChapters(title, &chapters);
    for (std::uint32_t chapter = 1; chapter <= std::min(chapters, kMostChapters); ++chapter) {
        Step([&] { return navigator_->PlayChapterInTitle(title, chapter); }, kJumpBlocks);
    }
    DvdTimeCode length;
    std::uint32_t flags = 0;
    if (!Failed(navigator_->GetTotalTitleTime(&length, &flags))) {
        // Halves the length in ticks under the same flags, so a length of 3600 ticks gives 1800.
        const DvdTimeCode middle = DvdTimeCode::FromTicks(length.Ticks(flags) / 2, flags);
        Step([&] { return navigator_->PlayAtTimeInTitle(title, middle); }, kJumpBlocks);
        // A default time code asks for a time search in the current title.
        Step([&] { return navigator_->PlayAtTime(DvdTimeCode{}); }, kJumpBlocks);
    }
    Step([&] { return navigator_->PlayNextChapter(); }, kJumpBlocks);
    Step([&] { return navigator_->PlayPrevChapter(); }, kJumpBlocks);
    Step([&] { return navigator_->ReplayChapter(); }, kJumpBlocks);
    Step([&] { return navigator_->PlayChapter(chapters); }, kJumpBlocks);
    Streams();
    RestoreSavedPlace();
    // Double speed is expected to read, and going back to normal speed is not waited on.
    Step([&] { return navigator_->PlayForwards(2.0); }, kJumpBlocks);
    Step([&] { return navigator_->PlayForwards(1.0); }, kNoBlocks);
    std::vector<std::uint64_t> starts;
    navigator_->GetChapterTimes(title, &starts);
}

void DvdPlayTour::Streams() {
    std::uint32_t available = 0;
    std::uint32_t current = 0;
    bool disabled = false;
    navigator_->GetCurrentAudio(&available, &current);
    // Audio and subpicture streams are numbered from 0 here, while angles below start at 1.
    for (std::uint32_t stream = 0; stream < std::min(available, kMostStreams); ++stream) {
        Step([&] { return navigator_->SelectAudioStream(stream); }, kNoBlocks);
    }
    navigator_->GetCurrentSubpicture(&available, &current, &disabled);
    for (std::uint32_t stream = 0; stream < std::min(available, kMostStreams); ++stream) {
        Step([&] { return navigator_->SelectSubpictureStream(stream); }, kNoBlocks);
    }
    // Sets the subpicture state from the disabled flag that GetCurrentSubpicture reported.
    Step([&] { return navigator_->SetSubpictureState(disabled); }, kNoBlocks);
    navigator_->GetCurrentAngle(&available, &current);
    for (std::uint32_t angle = 1; angle <= std::min(available, kMostStreams); ++angle) {
        Step([&] { return navigator_->SelectAngle(angle); }, kJumpBlocks);
    }
    Step([&] { return navigator_->SelectVideoModePreference(DvdVideoPreference::PanScan); }, kNoBlocks);
}

void DvdPlayTour::RestoreSavedPlace() {
    DvdState state;
    if (!Failed(navigator_->GetState(&state))) {
        // Restores the state just saved, with a zero wait.
        Step([&] { return navigator_->SetState(state, std::chrono::milliseconds::zero()); }, kJumpBlocks);
    }
}

// What the engine asks as the navigator tells it of a new place.
void DvdPlayTour::AskPlace() const {
    DvdDomain domain = DvdDomain::Stop;
    DvdLocation location;
    DvdTimeCode length;
    std::uint32_t flags = 0;
    std::uint32_t available = 0;
    std::uint32_t current = 0;
    bool disabled = false;
    DvdState state;
    DvdVideoAttributes video{};
    // The queries share output variables, and the answers are not checked; only the calls are
    // exercised while the reading may still be going.
    navigator_->GetCurrentDomain(&domain);
    navigator_->GetCurrentLocation(&location);
    navigator_->GetTotalTitleTime(&length, &flags);
    navigator_->GetCurrentAudio(&available, &current);
    navigator_->GetCurrentSubpicture(&available, &current, &disabled);
    navigator_->GetCurrentAngle(&available, &current);
    navigator_->GetCurrentButton(&available, &current);
    navigator_->GetCurrentUOPS(&flags);
    navigator_->GetState(&state);
    navigator_->GetCurrentVideoAttributes(&video);
}

HResult DvdPlayTour::Step(const std::function<HResult()>& command, std::uint64_t blocks) {
    const Progress mark = Mark();
    const HResult hr = command();
    // A refused command, or one expected to read nothing, returns at once, with no wait and no
    // queries.
    if (!Failed(hr) && blocks > 0) {
        Settle(mark, blocks);
        AskPlace();
    }
    return hr;
}

DvdPlayTour::Progress DvdPlayTour::Mark() {
    // Copies under the lock, because pipeline threads write progress_ at any time.
    std::lock_guard lock(mutex_);
    return progress_;
}

void DvdPlayTour::Settle(const Progress& mark, std::uint64_t blocks) {
    const auto now = std::chrono::steady_clock::now();
    // Each step waits at most 200 ms, and never past the tour deadline.
    const auto stepEnd = std::min(now + kStepTime, deadline_);
    std::unique_lock lock(mutex_);
    const auto moved = [&] {
        // With mark.blocks 40 and a share of 15, this holds once 55 blocks are read or once any
        // idle has arrived since the mark.
        return progress_.blocks >= mark.blocks + blocks || progress_.idles != mark.idles;
    };
    // A command that leaves a held still held leaves the reading waiting for the next one.
    if (mark.still && !changed_.wait_until(lock, std::min(now + kStillStepTime, stepEnd),
                                           [&] { return moved() || !progress_.still; })) {
        // The still held at the mark is still held after 10 ms with nothing moved, so the command
        // left the reading waiting and a longer wait would only run to stepEnd.
        return;
    }
    // Otherwise the reading goes on, and the wait runs until it moves or the step ends.
    changed_.wait_until(lock, stepEnd, moved);
}

bool DvdPlayTour::EndTimedStill() {
    std::uint32_t seconds = 0;
    {
        std::lock_guard lock(mutex_);
        // Returns false when no still is held or the still is infinite, which ends the loop in
        // FirstPlay.
        if (!progress_.still || progress_.stillSeconds == kInfiniteStill) {
            return false;
        }
        seconds = progress_.stillSeconds;
    }
    // Moves one second past the still's length, so a 5 s still advances the clock by 6 s.
    gst_test_clock_advance_time(GST_TEST_CLOCK(clock_.get()), (seconds + 1) * GST_SECOND);
    return true;
}

void DvdPlayTour::OnEvent(const GraphEvent& event) {
    std::lock_guard lock(mutex_);
    switch (event.code) {
    case EC_DVD_STILL_ON:
        progress_.still = true;
        // The still's length in seconds comes from the event's second parameter, and holding it
        // counts as an idle.
        progress_.stillSeconds = static_cast<std::uint32_t>(event.param2);
        ++progress_.idles;
        break;
    case EC_DVD_STILL_OFF:
        // Ending a still is not an idle, so the reading is expected to go on.
        progress_.still = false;
        break;
    case EC_DVD_PLAYBACK_STOPPED:
        ++progress_.idles;
        break;
    default:
        // Other events change nothing, so waiters are not woken.
        return;
    }
    changed_.notify_all();
}

GstPadProbeReturn DvdPlayTour::CountBlock(GstPad*, GstPadProbeInfo*, gpointer self) {
    auto* tour = static_cast<DvdPlayTour*>(self);
    std::lock_guard lock(tour->mutex_);
    // Each buffer leaving the source counts as one block.
    ++tour->progress_.blocks;
    tour->changed_.notify_all();
    return GST_PAD_PROBE_OK;
}

// A failure of the disc ends the reading until the next command. Nothing else on the bus is looked at.
GstBusSyncReply DvdPlayTour::OnBusMessage(GstBus*, GstMessage* message, gpointer self) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        auto* tour = static_cast<DvdPlayTour*>(self);
        std::lock_guard lock(tour->mutex_);
        ++tour->progress_.idles;
        tour->changed_.notify_all();
    }
    gst_message_unref(message);
    // Every message is freed here and dropped, so nothing reaches the bus queue.
    return GST_BUS_DROP;
}

} // namespace plat::dvd::fuzz
