#pragma once
// The streams of the navigator bin: disc blocks go into an appsrc, the program-stream demuxer splits
// them, and each elementary stream is decoded on its own branch. Video runs through dvdspu, which
// draws the chosen subpicture stream and the menu highlights onto the picture; the audio branches and
// the subpicture streams meet in selectors that pick the disc's current streams. Controls the dvdspu
// custom events (colour table, highlight, forced-only display) and still frames.
#include "platform/dvd/CoalescingTaskThread.h"
#include "platform/dvd/DvdDiscStreams.h"
#include "platform/media/GstRef.h"

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace plat::dvd {

struct DvdHighlight {
    int button = 0;
    std::uint32_t palette = 0; // four colour indexes and four contrasts, as the disc gives them
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    bool operator==(const DvdHighlight&) const = default;
};

class DvdStreamRouter {
public:
    // Builds the elements inside the bin and its three output pins (video, audio, subpicture).
    explicit DvdStreamRouter(GstBin* bin);
    ~DvdStreamRouter();
    DvdStreamRouter(const DvdStreamRouter&) = delete;
    DvdStreamRouter& operator=(const DvdStreamRouter&) = delete;

    bool Complete() const { return complete_; }

    // Queues one block; GST_FLOW_FLUSHING while a flush is under way (the block is dropped then).
    GstFlowReturn PushBlock(const std::uint8_t* data, std::size_t size);
    // Queues an event after the blocks queued so far; it travels with the video only.
    void PushEvent(GstEvent* event);
    // Tells the demuxer, ahead of the blocks, every stream the disc may play, so that each has its
    // branch before its first block: the demuxer takes no stream it first meets after two seconds.
    void AnnounceStreams(const DvdDiscStreams& streams);
    // The rate the video and audio play at from the next flush on (the timelines start over there).
    void SetRate(double rate);
    double Rate() const { return rate_.load(); }
    // The timelines after the flush under way begin this long after their first frame: what comes
    // before is decoded but not shown.
    void SkipAtStart(GstClockTime skip);
    GstPad* VideoOutput() const { return videoOutput_; }
    // Drops everything queued and unblocks a waiting push, and the gap senders' waits on renderers that
    // hold their gaps; FlushStop lets data flow again with time starting over. A FlushStop without a flush
    // in effect does nothing: the source would hold it until its next data, which only the caller can push.
    void FlushStart();
    void FlushStop();
    // Waits until every queued block went into the demuxer; false when CancelWaits was called.
    bool WaitUntilDrained();
    // Ends WaitUntilDrained's waits as streaming stops (a flush follows); ResumeWaits lets it wait again.
    void CancelWaits();
    void ResumeWaits();

    // Tells the decoders and dvdspu that a still frame starts or ends (after the last queued block).
    void SendStill(bool still);
    // The running time at which the last picture the demuxer gave out is shown; `now` (the graph's running
    // time) when it is shown already or its time is not known. A still holds that picture from then on.
    GstClockTime LastPictureShownAt(GstClockTime now);
    // A still that held the last picture until now, with no flush after it: what comes next is due
    // from now on, not from the held picture's time (which the clock passed while the still lasted).
    // The video and audio timelines run later by the time the picture was held, until the next flush.
    void ResumeAfterStill(GstClockTime now);
    // The graph pauses at the running time: an output whose renderer has been given nothing that is still
    // to come (a still picture, sound that ended or never came) gets a gap where it ended, to preroll on,
    // so that the pause completes. The gaps are sent from threads of the router's own, as a renderer
    // holds a gap it prerolled on until the graph plays or flushes.
    void PrerollIdleOutputs(GstClockTime now);
    // The disc's physical stream numbers (audio 0-7, subpicture 0-31). Title sets and menus may code
    // their sound apart under one number: the coding as the attributes give it picks among those (-1
    // when unknown: the first). Another subpicture stream drops the picture of the one before at once;
    // its own pictures show from its next unit.
    void SelectAudio(int physical, int format);
    void SelectSubpicture(int physical);
    // Off: only forced subpictures (menus, forced captions) are drawn.
    void ShowSubpictures(bool shown);
    void SendColourTable(const std::uint32_t (&colours)[16]);
    void SendHighlight(const DvdHighlight& highlight);
    void ResetHighlight();

private:
    enum class Kind { Video, Audio, Subpicture, Other };
    struct Branch {
        Kind kind;
        int stream; // the demuxer's id for sound, the physical number for subpictures
    };

    void Build();
    GstElement* Add(const char* factory, const char* name = nullptr);
    GstElement* AddDecoderFor(GstCaps* caps, GstElementFactoryListType type);
    GstPad* AddGhost(const char* name, GstElement* element, const char* pad);
    void OnPadAdded(GstPad* pad);
    void LinkAudio(GstPad* pad, int streamId);
    void ActivateAudioLocked();
    void LinkSubpicture(GstPad* pad, int physical);
    // False when the stream has no input (yet).
    // True when the selector passed another subpicture stream before; the maps' lock is held.
    bool ActivateSubpictureLocked(int physical);
    // dvdspu keeps drawing the picture of a unit until the unit ends, and holds the units that came
    // after it until then, whichever stream they came from: only a flush of its subpicture input makes it
    // drop them. The flush's stop alone does that without making the input refuse data (which would
    // stop the stream feeding it, and the demuxer with it). It is given between two units, with the
    // input's stream lock held, and the segment the flush drops is given back.
    void DropShownSubpicture();
    void SendToSubpictureUnit(GstStructure* structure);
    void SendHighlightLocked();
    void SendColoursLocked();
    void SendShownLocked();
    // dvdspu forgets colours, display mode and highlight when new subpicture caps arrive, and refuses
    // them while a flush passes its input: they are given again before the first subpicture after a
    // caps change, a flush or a refusal.
    void OnSubpictureData(GstPadProbeInfo* info);
    static GstPadProbeReturn SubpictureProbeThunk(GstPad*, GstPadProbeInfo* info, gpointer self);
    // A still that a flush overtook must not freeze the picture after the jump: each still carries
    // the flush generation it was sent in, and older ones are dropped before the decoder.
    static GstPadProbeReturn StaleStillProbeThunk(GstPad*, GstPadProbeInfo* info, gpointer self);
    // dvdspu moves its picture on through a gap, or up to a segment that starts later, one frame at a time:
    // with no frame rate (a decoder that had no picture to learn it from sets 0) it would step in place for
    // good, holding the video branch and every jump after it. Such caps get the NTSC rate.
    static GstPadProbeReturn GiveFrameRateThunk(GstPad*, GstPadProbeInfo* info, gpointer);
    // Markers of the place belong to the video: the demuxer hands them to every stream it has made.
    // On the video each is held until the next timestamped picture and sent on with that timestamp
    // (the parser after the demuxer lets events overtake the picture it is still gathering), and one
    // that came before the video stream existed is kept for it.
    static GstPadProbeReturn DropMarkersThunk(GstPad*, GstPadProbeInfo* info, gpointer);
    static GstPadProbeReturn KeepMarkerThunk(GstPad*, GstPadProbeInfo* info, gpointer self);
    static GstPadProbeReturn StampMarkerThunk(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    // The demuxer's segments after a jump carry the position it had reached before the jump, far past
    // their start. A queue counts a segment's position as queued time, so a short branch queue takes
    // itself for full before any data came; and GStreamer's queue may, after a flush, leave that segment
    // off its output side, so that it stays full with nothing in it and holds the demuxer (and every
    // stream) for good. The demuxer's segments go on positioned at their start.
    static GstPadProbeReturn PositionAtStartThunk(GstPad*, GstPadProbeInfo* info, gpointer);
    // The timelines of the video and audio leaving the bin: at the playback rate, and after a flush
    // (or at the start) beginning with the first picture rather than with the disc's clock, so that the
    // first picture is not held while the clock runs up to it. They start at the earlier of the first
    // frame out of the decoders and the first picture time the demuxer gave out: sound that starts
    // after the picture is often decoded before it, and must not cut the pictures before the sound;
    // pictures the demuxer gave out without a time (their decoder reckons it) keep the decoders' first
    // frame, as after the unit jumps of a backward scan.
    struct Output {
        explicit Output(DvdStreamRouter* owner) : router(owner) {}
        DvdStreamRouter* router;
        bool fresh = true;                 // a flush passed: the next segment waits for the first frame
        std::optional<GstSegment> held;    // that segment
        std::optional<GstSegment> sent;    // the segment the output gave last, since the flush
        std::optional<GstClockTime> start; // where in it the last frame (or the gap) given starts
        std::optional<GstClockTime> end;   // and where it ends
        bool gapWanted = false;            // to preroll a pause on
    };
    // Sound may start long after the picture, or never (a title without sound): the demuxer makes
    // the sound's stream only when its first data comes, and the picture read ahead fills the video
    // queue first, so the audio output would get nothing to preroll on and the graph would never
    // play. When the video queue is full after the first picture went out and no sound came out since
    // the flush, the audio output is told there is no sound yet at the timeline's start (a gap): its
    // renderer prerolls, and the sound plays in step when it comes. The gap is sent from a thread of
    // the router's own, as the renderer may hold it until the graph plays: no streaming thread waits for
    // that, and nothing outside the bin holds it meanwhile (the thread is joined as the router goes).
    bool VideoQueueIsFull() const;
    void SendAudioGapSoonIfQueueFull();
    static void QueueOverrunThunk(GstElement*, gpointer self);
    void SendAudioGapIfSilent();
    static GstPadProbeReturn TimelineProbeThunk(GstPad* pad, GstPadProbeInfo* info, gpointer output);
    GstPadProbeReturn OnOutput(GstPad* pad, GstPadProbeInfo* info, Output& output);
    // The bin's video and audio outputs run that much later than the timelines inside (as segments
    // going out and quality reports coming back show it); the timeline lock is held.
    void DelayOutputsLocked(GstClockTime delay);
    // The running time at which the bin gives out the last picture the demuxer gave out; none when not
    // known. The timeline lock is held.
    std::optional<GstClockTime> LastPictureRunningTimeLocked() const;
    // The running time at which what the output gave last starts; none when not known. The lock is held.
    std::optional<GstClockTime> StartRunningTimeLocked(const Output& output) const;
    // How far ahead of the clock the renderer the output leads to takes what it is given: a renderer in
    // time with the clock takes a frame as the clock reaches its start, a sound renderer as far ahead
    // as its device's buffer holds; none for a renderer that takes everything at once.
    static std::optional<GstClockTime> RendererLead(GstPad* output);
    // The element whose source pad the output's frames leave the bin by.
    GstElement* OutputElement(const Output& output) const;
    // Sends the output's renderer the gap a pause asked for.
    void SendPauseGap(Output& output);
    // A gap may go to a renderer unless a flush started since the generation its place was read in;
    // FlushStop waits until the gaps under way have landed or been refused by the flush, so that none
    // reaches a renderer after the flush (where it would hold the renderer with a place long gone).
    bool BeginGap(unsigned generation);
    void EndGap();
    static Branch Classify(const char* padName);
    static void PadAddedThunk(GstElement*, GstPad* pad, gpointer self);
    static void NeedDataThunk(GstElement*, guint, gpointer self);

    GstBin* bin_;
    bool complete_ = false;
    GstElement* source_ = nullptr;
    GstElement* demuxer_ = nullptr;
    GstElement* videoQueue_ = nullptr;
    GstElement* subpictureUnit_ = nullptr;
    GstElement* audioSelector_ = nullptr;
    GstElement* subpictureSelector_ = nullptr;
    GstElement* subpicturePlaceholder_ = nullptr;
    GstPad* videoOutput_ = nullptr; // the bin's "video" pad (owned by the bin)
    GstPad* audioOutput_ = nullptr; // the bin's "audio" pad
    std::atomic<double> rate_{1.0};
    Output outputs_[2] = {Output{this}, Output{this}}; // video, audio
    // The timeline and the outputs' state: an output's events may come on another thread than its frames.
    std::mutex timelineMutex_;
    std::optional<GstClockTime> timelineStart_; // the first timestamp after the last flush
    std::optional<GstClockTime> firstPicture_;  // as the demuxer gave it out since then
    std::optional<GstClockTime> lastPicture_;   // the latest picture time the demuxer gave out since then
    GstClockTime skipAtStart_ = 0;              // added to that timestamp
    GstClockTime stillDelay_ = 0;               // how long stills held the picture since then: the
                                                // outputs' offset
    bool audioGapSent_ = false;                 // since then

    std::mutex mutex_;                 // the maps and the selections; pads appear on the demuxer's thread
    std::map<int, GstPad*> audioPads_; // demuxer's stream id -> selector input (owned by the selector)
    std::map<int, GstPad*> subpicturePads_; // physical stream -> selector input
    int audio_ = 0;
    int audioFormat_ = -1;
    GstPad* activeAudio_ = nullptr; // the audio selector's active input
    int subpicture_ = 0;
    int activeSubpicture_ = -1; // the stream whose input the subpicture selector passes
    bool videoLinked_ = false;
    media::GstRef<GstEvent> heldMarker_;

    std::recursive_mutex unitMutex_; // what dvdspu was last told (its events pass the probe again)
    bool haveColours_ = false;
    std::uint32_t colours_[16] = {};
    bool shown_ = false;
    bool highlighted_ = false;
    DvdHighlight highlight_;
    bool replay_ = false;

    std::atomic<unsigned> generation_{0};

    std::mutex flushMutex_; // held while a flush is started or stopped, so the two come in order
    bool flushing_ = false;
    unsigned gapsUnderWay_ = 0;
    std::condition_variable gapsLanded_;

    std::mutex drainMutex_;
    std::condition_variable drained_;
    bool empty_ = true;
    bool cancelled_ = false;

    // Last: their threads end before anything they read goes.
    CoalescingTaskThread audioGapSender_{[this] {
        SendAudioGapIfSilent();
        SendPauseGap(outputs_[1]);
    }};
    CoalescingTaskThread videoGapSender_{[this] { SendPauseGap(outputs_[0]); }};
};

} // namespace plat::dvd
