/*
 * Builds, inside the given bin, a GStreamer graph that turns the DVD program stream pushed through
 * PushBlock into a video output, an audio output and an always-ended subpicture pad, and steers it
 * while it plays. Bytes go from an appsrc into mpegpsdemux, whose pads are wired as they appear:
 * the video pad through a short queue, parser and decoder into dvdspu, each sound stream through
 * its own decoder chain into an audio input-selector, each subpicture stream into a second
 * selector feeding dvdspu. Probes on the two internal output pads hold each segment until the
 * first buffer after a flush, move both segments to one shared timeline start, and apply the
 * navigator's rate. Navigation markers are held and restamped with the next picture's timestamp,
 * stills add a pad offset to both outputs, and gaps let idle renderers preroll. State is split
 * over four locks (stream choice, timeline, flush and gaps, dvdspu state), and each FlushStart is
 * met by FlushStop, which waits for gaps under way.
 */
#include "platform/dvd/DvdStreamRouter.h"

#include "platform/dvd/DvdPresentation.h"
#include "platform/media/ThreadHandOff.h"

#include <gst/app/gstappsrc.h>
#include <gst/video/video-event.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace plat::dvd {

namespace {

using media::CapsRef;
using media::PadRef;

// Read-ahead is kept short, so that jumps are quick and the navigator's events keep close to what
// plays: a little in the appsrc, a third of a second in each branch.
constexpr guint64 kQueuedBytes = 32 * 1024;
constexpr guint64 kQueuedTime = 300 * GST_MSECOND;

// Makes an unlinked queue bounded only by time; the caller adds it to the bin, and null means the
// queue factory is missing.
GstElement* MakeShortQueue() {
    GstElement* queue = gst_element_factory_make("queue", nullptr);
    if (queue != nullptr) {
        // Zero turns the byte and buffer limits off, so kQueuedTime alone fills the queue;
        // VideoQueueIsFull compares against this same max-size-time.
        g_object_set(queue, "max-size-time", kQueuedTime, "max-size-bytes", 0u, "max-size-buffers", 0u,
                     nullptr);
    }
    return queue;
}
// Structure name of every custom event built here: the language codes sent down from the appsrc
// and the commands sent to dvdspu.
constexpr const char* kDvdEvent = "application/x-gst-dvd";
// The frame rate given to pictures whose caps have none.
constexpr gint kNtscFrameRate = 30000;
constexpr gint kNtscFrameRateDivisor = 1001;
// Field stamped on each still-frame event by SendStill with the flush generation;
// StaleStillProbeThunk reads it back to drop stills sent before the last FlushStart.
constexpr const char* kGeneration = "tovrin-generation";

// The highest-ranked element of the type that takes the caps, or null. One that takes all the caps
// allow goes first: a stream known before its data has caps open to what the data will say (MPEG sound
// of any layer, for one).
GstElement* MakeBest(GstElementFactoryListType type, GstCaps* caps) {
    // Every factory of the type with at least marginal rank; the list holds references and is
    // freed below.
    GList* all = gst_element_factory_list_get_elements(type, GST_RANK_MARGINAL);
    // TRUE keeps only factories whose sink template accepts every caps structure; the second pass,
    // with FALSE, settles for any that merely intersect.
    GList* fitting = gst_element_factory_list_filter(all, caps, GST_PAD_SINK, TRUE);
    if (fitting == nullptr) {
        fitting = gst_element_factory_list_filter(all, caps, GST_PAD_SINK, FALSE);
    }
    // The rank comparison sorts the highest rank first, so the head of the list is the one
    // created.
    fitting = g_list_sort(fitting, gst_plugin_feature_rank_compare_func);
    GstElement* element = fitting != nullptr
                              ? gst_element_factory_create(GST_ELEMENT_FACTORY(fitting->data), nullptr)
                              : nullptr;
    // The filtered list holds its own references, so both lists are freed whether or not an
    // element was made.
    gst_plugin_feature_list_free(fitting);
    gst_plugin_feature_list_free(all);
    return element;
}

// The demuxer's id of a sound stream in the coding the attributes give (0 AC-3, 2 and 3 MPEG, 4 LPCM,
// 6 DTS); -1 for another coding.
int AudioStreamId(int format, int physical) {
    // The physical number is added to the coding's base: AC-3 (0) with physical 2 gives 0x82, MPEG
    // (2 or 3) with physical 1 gives 0xC1.
    switch (format) {
    case 0:
        return 0x80 + physical;
    case 2:
    case 3:
        return 0xC0 + physical;
    case 4:
        return 0xA0 + physical;
    case 6:
        return 0x88 + physical;
    default:
        return -1;
    }
}

// What the audio output says it gives while no sound came yet: the disc's usual sound, as decoded.
constexpr const char* kSilenceCaps = "audio/x-raw, format=(string)F32LE, layout=(string)interleaved, "
                                     "rate=(int)48000, channels=(int)2, channel-mask=(bitmask)0x3";

// The sticky event comes back with a reference of its own, which is dropped at once since only its
// presence matters.
bool HasStickyEvent(GstPad* pad, GstEventType type) {
    GstEvent* event = gst_pad_get_sticky_event(pad, type, 0);
    if (event == nullptr) {
        return false;
    }
    gst_event_unref(event);
    return true;
}

// Null-tolerant, so the building code can chain links with && right after element creation.
bool Link(GstElement* from, GstElement* to) {
    return from != nullptr && to != nullptr && gst_element_link(from, to);
}

// A time in the output's segment as the renderer's running time (the outputs' offset added).
std::optional<GstClockTime> RunningTimeIn(const std::optional<GstSegment>& segment,
                                          const std::optional<GstClockTime>& time, GstClockTime offset) {
    // No answer without a time segment and a time; other formats have no running time to compare
    // with the renderer's clock.
    if (!segment || !time || segment->format != GST_FORMAT_TIME) {
        return std::nullopt;
    }
    // Times outside the segment give GST_CLOCK_TIME_NONE; for example start 10 s, base 0, rate 1
    // and time 12 s give 2 s, and an offset of 1 s makes 3 s.
    const GstClockTime running = gst_segment_to_running_time(&*segment, GST_FORMAT_TIME, *time);
    return GST_CLOCK_TIME_IS_VALID(running) ? std::optional(running + offset) : std::nullopt;
}

} // namespace

// The whole fixed part of the graph is built here; the demuxer's pads are wired later, from
// OnPadAdded.
DvdStreamRouter::DvdStreamRouter(GstBin* bin) : bin_(bin) {
    Build();
}

// Signals connected with this as data are cut so none of them calls into a destroyed router.
DvdStreamRouter::~DvdStreamRouter() {
    if (demuxer_ != nullptr) {
        g_signal_handlers_disconnect_by_data(demuxer_, this);
    }
    if (source_ != nullptr) {
        g_signal_handlers_disconnect_by_data(source_, this);
    }
    if (videoQueue_ != nullptr) {
        g_signal_handlers_disconnect_by_data(videoQueue_, this);
    }
}

// Makes the element and adds it to the bin, which takes its floating reference; null if the
// factory is missing.
GstElement* DvdStreamRouter::Add(const char* factory, const char* name) {
    GstElement* element = gst_element_factory_make(factory, name);
    if (element != nullptr) {
        gst_bin_add(bin_, element);
    }
    return element;
}

// The bin's class needs a pad template of the given name; the ghost pad belongs to the bin after
// it is added, and the returned pointer is borrowed.
GstPad* DvdStreamRouter::AddGhost(const char* name, GstElement* element, const char* pad) {
    PadRef target = PadRef::Adopt(gst_element_get_static_pad(element, pad));
    GstPadTemplate* templ = gst_element_class_get_pad_template(GST_ELEMENT_GET_CLASS(bin_), name);
    GstPad* ghost = gst_ghost_pad_new_from_template(name, target.get(), templ);
    gst_element_add_pad(GST_ELEMENT(bin_), ghost);
    return ghost;
}

// Creates every fixed element first and checks them together, so a missing plugin leaves the graph
// with no signals, probes or ghost pads.
void DvdStreamRouter::Build() {
    source_ = Add("appsrc", "disc");
    demuxer_ = Add("mpegpsdemux", "demuxer");
    // MakeShortQueue does not add to the bin, so this queue is added by hand, unlike the elements
    // made through Add.
    videoQueue_ = MakeShortQueue();
    if (videoQueue_ != nullptr) {
        gst_bin_add(bin_, videoQueue_);
    }
    GstElement* videoParser = Add("mpegvideoparse");
    CapsRef mpeg2 =
        CapsRef::Adopt(gst_caps_from_string("video/mpeg, mpegversion=(int)2, systemstream=(boolean)false"));
    // The decoder is chosen by rank among those that take MPEG-2 elementary video.
    GstElement* videoDecoder = AddDecoderFor(mpeg2.get(), GST_ELEMENT_FACTORY_TYPE_DECODER);
    subpictureUnit_ = Add("dvdspu", "subpicture-unit");
    audioSelector_ = Add("input-selector", "audio-selector");
    subpictureSelector_ = Add("input-selector", "subpicture-selector");
    // An appsrc that only gives subpicture caps and ends at once; it stands behind the bin's
    // subpicture ghost pad.
    subpicturePlaceholder_ = Add("appsrc", "subpicture-placeholder");
    if (source_ == nullptr || demuxer_ == nullptr || videoQueue_ == nullptr || videoParser == nullptr ||
        videoDecoder == nullptr || subpictureUnit_ == nullptr || audioSelector_ == nullptr ||
        subpictureSelector_ == nullptr || subpicturePlaceholder_ == nullptr) {
        return;
    }
    CapsRef program =
        CapsRef::Adopt(gst_caps_from_string("video/mpeg, mpegversion=(int)2, systemstream=(boolean)true"));
    // With block TRUE and max-bytes, gst_app_src_push_buffer in PushBlock waits while 32 KiB are
    // queued; emit-signals is needed for need-data.
    g_object_set(source_, "caps", program.get(), "format", GST_FORMAT_BYTES, "block", TRUE, "max-bytes",
                 kQueuedBytes, "emit-signals", TRUE, nullptr);
    // The signals and probes run on GStreamer's threads.
    media::HandOver(this);
    // need-data tells the appsrc ran low, which WaitUntilDrained waits for.
    g_signal_connect(source_, "need-data", G_CALLBACK(&DvdStreamRouter::NeedDataThunk), this);
    g_signal_connect(demuxer_, "pad-added", G_CALLBACK(&DvdStreamRouter::PadAddedThunk), this);
    // Once the first picture went out, a video queue that fills means the picture waits to be shown.
    g_signal_connect(videoQueue_, "overrun", G_CALLBACK(&DvdStreamRouter::QueueOverrunThunk), this);
    // Inactive inputs drop their data at once rather than wait for the active one.
    g_object_set(audioSelector_, "sync-streams", FALSE, nullptr);
    g_object_set(subpictureSelector_, "sync-streams", FALSE, nullptr);
    CapsRef subpictures = CapsRef::Adopt(gst_caps_from_string("subpicture/x-dvd"));
    g_object_set(subpicturePlaceholder_, "caps", subpictures.get(), "format", GST_FORMAT_TIME, nullptr);
    // Ending the placeholder right away gives downstream a subpicture pad that is finished from
    // the start.
    gst_app_src_end_of_stream(GST_APP_SRC(subpicturePlaceholder_));

    // Watches dvdspu's subpicture input for buffers, events and flushes, so the colour table,
    // shown state and highlight are sent again after a caps change or flush.
    PadRef spuInput = PadRef::Adopt(gst_element_get_static_pad(subpictureUnit_, "subpicture"));
    gst_pad_add_probe(spuInput.get(),
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                   GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                   GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      &DvdStreamRouter::SubpictureProbeThunk, this, nullptr);
    // Fills in a frame rate on caps reaching dvdspu's video input; this probe needs no router
    // pointer.
    PadRef spuVideoInput = PadRef::Adopt(gst_element_get_static_pad(subpictureUnit_, "video"));
    gst_pad_add_probe(spuVideoInput.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                      &DvdStreamRouter::GiveFrameRateThunk, nullptr, nullptr);
    PadRef selectorOutput = PadRef::Adopt(gst_element_get_static_pad(subpictureSelector_, "src"));
    PadRef queued = PadRef::Adopt(gst_element_get_static_pad(videoQueue_, "src"));
    // Stills from an earlier flush generation are dropped on their way out of the video queue,
    // ahead of parser and decoder.
    gst_pad_add_probe(queued.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                      &DvdStreamRouter::StaleStillProbeThunk, this, nullptr);
    // complete_ is true only if every fixed link succeeded, including the subpicture selector into
    // dvdspu; the demuxer's own pads are linked later.
    complete_ = Link(source_, demuxer_) && Link(videoQueue_, videoParser) &&
                Link(videoParser, videoDecoder) &&
                gst_element_link_pads(videoDecoder, "src", subpictureUnit_, "video") &&
                gst_pad_link(selectorOutput.get(), spuInput.get()) == GST_PAD_LINK_OK;
    const auto timeline = static_cast<GstPadProbeType>(
        GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH);
    // Index 0 is the video output (dvdspu) and index 1 the audio output (audio selector); the same
    // order is used by outputs_, OutputElement and the gap senders.
    GstElement* outputs[] = {subpictureUnit_, audioSelector_};
    for (int i = 0; i < 2; ++i) {
        PadRef pad = PadRef::Adopt(gst_element_get_static_pad(outputs[i], "src"));
        // Each probe gets its Output as data, which carries the router; the probes sit on the
        // internal src pads, so events sent to those pads' peers skip them.
        gst_pad_add_probe(pad.get(), timeline, &DvdStreamRouter::TimelineProbeThunk, &outputs_[i], nullptr);
    }
    // Before any video pad is linked, markers seen at the demuxer input are kept here for the
    // first picture.
    PadRef demuxerInput = PadRef::Adopt(gst_element_get_static_pad(demuxer_, "sink"));
    gst_pad_add_probe(demuxerInput.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                      &DvdStreamRouter::KeepMarkerThunk, this, nullptr);
    // No marker leaves through the audio output.
    PadRef audioOutput = PadRef::Adopt(gst_element_get_static_pad(audioSelector_, "src"));
    gst_pad_add_probe(audioOutput.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                      &DvdStreamRouter::DropMarkersThunk, nullptr, nullptr);
    // The two output ghost pads are kept so DelayOutputsLocked can set their offsets; the
    // subpicture ghost pad is not kept.
    videoOutput_ = AddGhost("video", subpictureUnit_, "src");
    audioOutput_ = AddGhost("audio", audioSelector_, "src");
    AddGhost("subpicture", subpicturePlaceholder_, "src");
}

// Used for parsers as well as decoders; the media class comes from the first caps structure's
// name, so video/mpeg picks video factories and anything else, such as audio/x-ac3, picks audio
// ones.
GstElement* DvdStreamRouter::AddDecoderFor(GstCaps* caps, GstElementFactoryListType type) {
    const GstElementFactoryListType media =
        gst_structure_has_name(gst_caps_get_structure(caps, 0), "video/mpeg")
            ? GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO
            : GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO;
    GstElement* element = MakeBest(type | media, caps);
    if (element != nullptr) {
        gst_bin_add(bin_, element);
    }
    return element;
}

// Demuxer pad names end in a hex id: any video pad is stream 0, audio keeps its whole id (audio_82
// gives 0x82), and subpicture ids 0x20 to 0x3f become 0 to 31 (subpicture_23 gives 3); anything
// else is ignored.
DvdStreamRouter::Branch DvdStreamRouter::Classify(const char* padName) {
    unsigned id = 0;
    if (std::sscanf(padName, "video_%x", &id) == 1) {
        return {Kind::Video, 0};
    }
    if (std::sscanf(padName, "audio_%x", &id) == 1) {
        return {Kind::Audio, static_cast<int>(id)};
    }
    if (std::sscanf(padName, "subpicture_%x", &id) == 1 && id >= 0x20 && id < 0x40) {
        return {Kind::Subpicture, static_cast<int>(id - 0x20)};
    }
    return {Kind::Other, 0};
}

// Each GStreamer-thread entry calls TakeOver first, pairing with the HandOver in Build.
void DvdStreamRouter::PadAddedThunk(GstElement*, GstPad* pad, gpointer self) {
    media::TakeOver(self);
    static_cast<DvdStreamRouter*>(self)->OnPadAdded(pad);
}

// Signals that the appsrc ran low, which counts as drained; waiters in WaitUntilDrained wake.
void DvdStreamRouter::NeedDataThunk(GstElement*, guint, gpointer self) {
    media::TakeOver(self);
    auto* router = static_cast<DvdStreamRouter*>(self);
    std::lock_guard lock(router->drainMutex_);
    router->empty_ = true;
    router->drained_.notify_all();
}

// Every demuxer pad, of any kind, gets its segment positions reset to their start.
void DvdStreamRouter::OnPadAdded(GstPad* pad) {
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &DvdStreamRouter::PositionAtStartThunk,
                      nullptr, nullptr);
    gchar* name = gst_pad_get_name(pad);
    const Branch branch = Classify(name);
    g_free(name);
    switch (branch.kind) {
    case Kind::Video: {
        PadRef input = PadRef::Adopt(gst_element_get_static_pad(videoQueue_, "sink"));
        // Only the first video pad links; a later one finds the queue's input taken and stays
        // unlinked.
        if (!gst_pad_is_linked(input.get()) && gst_pad_link(pad, input.get()) == GST_PAD_LINK_OK) {
            std::lock_guard lock(mutex_);
            // From here KeepMarkerThunk stops keeping markers and StampMarkerThunk on the video
            // pad holds them instead; a marker kept earlier waits in heldMarker_ for the first
            // picture.
            videoLinked_ = true;
            const auto types =
                static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                             GST_PAD_PROBE_TYPE_EVENT_FLUSH);
            gst_pad_add_probe(pad, types, &DvdStreamRouter::StampMarkerThunk, this, nullptr);
        }
        break;
    }
    case Kind::Audio:
        LinkAudio(pad, branch.stream);
        break;
    case Kind::Subpicture:
        LinkSubpicture(pad, branch.stream);
        break;
    case Kind::Other:
        break;
    }
}

// queue ! [parser] ! decoder ! audioconvert ! audioresample into a new input of the audio selector.
void DvdStreamRouter::LinkAudio(GstPad* pad, int streamId) {
    // The demuxer pad's caps (for instance audio/x-ac3 or audio/mpeg) pick the parser and, without
    // one, the decoder.
    CapsRef caps = CapsRef::Adopt(gst_pad_query_caps(pad, nullptr));
    GstElement* queue = MakeShortQueue();
    if (queue != nullptr) {
        gst_bin_add(bin_, queue);
    }
    // A parser is optional; when there is one, the decoder is chosen from what the parser gives
    // out.
    GstElement* parser = AddDecoderFor(caps.get(), GST_ELEMENT_FACTORY_TYPE_PARSER);
    GstElement* decoder = nullptr;
    if (parser != nullptr) {
        PadRef parsed = PadRef::Adopt(gst_element_get_static_pad(parser, "src"));
        CapsRef parsedCaps = CapsRef::Adopt(gst_pad_query_caps(parsed.get(), nullptr));
        decoder = AddDecoderFor(parsedCaps.get(), GST_ELEMENT_FACTORY_TYPE_DECODER);
    } else {
        decoder = AddDecoderFor(caps.get(), GST_ELEMENT_FACTORY_TYPE_DECODER);
    }
    GstElement* convert = Add("audioconvert");
    GstElement* resample = Add("audioresample");
    PadRef queueInput =
        queue != nullptr ? PadRef::Adopt(gst_element_get_static_pad(queue, "sink")) : PadRef();
    // Links are tried in this order and stop at the first failure: into the decoder (from parser
    // or queue), queue to parser when there is one, then decoder, convert, resample.
    const bool linked = decoder != nullptr && Link(parser != nullptr ? parser : queue, decoder) &&
                        (parser == nullptr || Link(queue, parser)) && Link(decoder, convert) &&
                        Link(convert, resample);
    // The selector gets a new input only once the chain is linked; the request pad comes back with
    // a reference.
    GstPad* input = linked ? gst_element_request_pad_simple(audioSelector_, "sink_%u") : nullptr;
    PadRef output = linked ? PadRef::Adopt(gst_element_get_static_pad(resample, "src")) : PadRef();
    if (input == nullptr || gst_pad_link(output.get(), input) != GST_PAD_LINK_OK ||
        gst_pad_link(pad, queueInput.get()) != GST_PAD_LINK_OK) {
        GST_WARNING_OBJECT(bin_, "no decoder for audio stream 0x%02x", streamId);
        return;
    }
    // The bin may already be playing, so each new element is brought to its state.
    for (GstElement* element : {queue, parser, decoder, convert, resample}) {
        if (element != nullptr) {
            gst_element_sync_state_with_parent(element);
        }
    }
    std::lock_guard lock(mutex_);
    // Inputs are keyed by the demuxer's stream id; a repeated id replaces the earlier input.
    audioPads_[streamId] = input;
    gst_object_unref(input); // the selector keeps its pad
    // A newly linked stream may be the chosen one, or the only one so far.
    ActivateAudioLocked();
}

// The input of the chosen stream in the chosen coding, else the first with the chosen number, else the
// only input there is.
void DvdStreamRouter::ActivateAudioLocked() {
    // -1 for an unknown coding, which matches no id, so only the physical number can pick an
    // input.
    const int exact = AudioStreamId(audioFormat_, audio_);
    GstPad* chosen = nullptr;
    for (const auto& [id, input] : audioPads_) {
        if (id == exact) {
            chosen = input;
            break;
        }
        // The low three bits give the physical number in every coding: with audio_ 1 and AC-3
        // chosen, 0x81 is wanted, and with only 0x80 and 0xC1 present, 0xC1 is taken.
        if (chosen == nullptr && (id & 0x07) == audio_) {
            chosen = input;
        }
    }
    if (chosen == nullptr && audioPads_.size() == 1) {
        chosen = audioPads_.begin()->second;
    }
    // The selector's active pad is only set on a change.
    if (chosen != nullptr && chosen != activeAudio_) {
        activeAudio_ = chosen;
        g_object_set(audioSelector_, "active-pad", chosen, nullptr);
    }
}

// Markers are dropped before the queue; unlike the sound branches this queue keeps its default
// limits.
void DvdStreamRouter::LinkSubpicture(GstPad* pad, int physical) {
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &DvdStreamRouter::DropMarkersThunk, nullptr,
                      nullptr);
    GstElement* queue = Add("queue");
    GstPad* input = gst_element_request_pad_simple(subpictureSelector_, "sink_%u");
    PadRef queueInput = PadRef::Adopt(gst_element_get_static_pad(queue, "sink"));
    PadRef queueOutput = PadRef::Adopt(gst_element_get_static_pad(queue, "src"));
    if (input == nullptr || gst_pad_link(queueOutput.get(), input) != GST_PAD_LINK_OK ||
        gst_pad_link(pad, queueInput.get()) != GST_PAD_LINK_OK) {
        return;
    }
    gst_element_sync_state_with_parent(queue);
    bool switched = false;
    {
        std::lock_guard lock(mutex_);
        // Keyed by physical number, 0 to 31; a repeated number replaces the earlier input.
        subpicturePads_[physical] = input;
        gst_object_unref(input);
        // The first subpicture stream to appear is shown until the chosen one is linked.
        if (physical == subpicture_ || subpicturePads_.size() == 1) {
            switched = ActivateSubpictureLocked(physical);
        }
    }
    if (switched) {
        DropShownSubpicture(); // the first stream's, shown until the chosen one came
    }
}

// The selector switches whenever the input is known; true only if another stream was active
// before, so the first activation drops nothing.
bool DvdStreamRouter::ActivateSubpictureLocked(int physical) {
    const auto it = subpicturePads_.find(physical);
    if (it == subpicturePads_.end()) {
        return false;
    }
    g_object_set(subpictureSelector_, "active-pad", it->second, nullptr);
    const int previous = std::exchange(activeSubpicture_, physical);
    return previous >= 0 && previous != physical;
}

// Clears what dvdspu shows without a real flush: the stream lock keeps data out while a lone
// flush-stop reaches its subpicture input, and the segment, which flush-stop removes from the pad,
// is sent back right after.
void DvdStreamRouter::DropShownSubpicture() {
    PadRef input = PadRef::Adopt(gst_element_get_static_pad(subpictureUnit_, "subpicture"));
    GST_PAD_STREAM_LOCK(input.get());
    GST_OBJECT_LOCK(input.get());
    const bool flushing = GST_PAD_IS_FLUSHING(input.get()); // a flush under way clears it as it stops
    GST_OBJECT_UNLOCK(input.get());
    if (!flushing) {
        // The sticky segment comes back with a reference, which gst_pad_send_event takes.
        GstEvent* segment = gst_pad_get_sticky_event(input.get(), GST_EVENT_SEGMENT, 0);
        gst_pad_send_event(input.get(), gst_event_new_flush_stop(FALSE));
        if (segment != nullptr) {
            gst_pad_send_event(input.get(), segment);
        }
    }
    GST_PAD_STREAM_UNLOCK(input.get());
}

// format uses the coding numbers of AudioStreamId; if no input matches yet, the choice applies
// when a fitting stream is linked.
void DvdStreamRouter::SelectAudio(int physical, int format) {
    std::lock_guard lock(mutex_);
    audio_ = physical;
    audioFormat_ = format;
    ActivateAudioLocked();
}

// The choice is kept even when the stream is not linked yet; LinkSubpicture activates it once its
// pad appears.
void DvdStreamRouter::SelectSubpicture(int physical) {
    bool switched = false;
    {
        std::lock_guard lock(mutex_);
        subpicture_ = physical;
        switched = ActivateSubpictureLocked(physical);
    }
    if (switched) {
        DropShownSubpicture();
    }
}

// Sent through the appsrc, which takes the event, so it goes downstream in order with the data.
void DvdStreamRouter::PushEvent(GstEvent* event) {
    gst_element_send_event(source_, event);
}

// Keys are made of kind, index and field, so the first sound with format 0 and physical 1 gives
// audio-0-format 0 and audio-0-stream 1; every subpicture entry has format 0.
void DvdStreamRouter::AnnounceStreams(const DvdDiscStreams& streams) {
    GstStructure* codes = gst_structure_new(kDvdEvent, "event", G_TYPE_STRING, "dvd-lang-codes", nullptr);
    const auto set = [codes](const char* kind, std::size_t index, const char* field, int value) {
        const std::string key = std::string(kind) + "-" + std::to_string(index) + "-" + field;
        gst_structure_set(codes, key.c_str(), G_TYPE_INT, value, nullptr);
    };
    for (std::size_t i = 0; i < streams.audio.size(); ++i) {
        set("audio", i, "format", streams.audio[i].format);
        set("audio", i, "stream", streams.audio[i].physical);
    }
    for (std::size_t i = 0; i < streams.subpictures.size(); ++i) {
        set("subpicture", i, "format", 0);
        set("subpicture", i, "stream", streams.subpictures[i]);
    }
    PushEvent(gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM, codes));
}

// Every later segment at both outputs takes this rate, whatever rate the segment had.
void DvdStreamRouter::SetRate(double rate) {
    rate_.store(rate);
}

// Only counts before the timeline start is fixed; OnOutput adds it once, and a flush start sets it
// back to zero.
void DvdStreamRouter::SkipAtStart(GstClockTime skip) {
    std::lock_guard lock(timelineMutex_);
    if (!timelineStart_) {
        skipAtStart_ = skip;
    }
}

// Shared by the audio output and each subpicture pad, so markers go on only through the video
// branch.
GstPadProbeReturn DvdStreamRouter::DropMarkersThunk(GstPad*, GstPadProbeInfo* info, gpointer) {
    return DvdPresentation::IsMarker(GST_PAD_PROBE_INFO_EVENT(info)) ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
}

// Time segments going forward get their position set to their start; the seqnum is kept so
// downstream can match the event.
GstPadProbeReturn DvdStreamRouter::PositionAtStartThunk(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT) {
        return GST_PAD_PROBE_OK;
    }
    GstSegment segment;
    gst_event_copy_segment(event, &segment);
    if (segment.format != GST_FORMAT_TIME || segment.rate < 0.0 || segment.position == segment.start) {
        return GST_PAD_PROBE_OK;
    }
    segment.position = segment.start;
    GstEvent* positioned = gst_event_new_segment(&segment);
    gst_event_set_seqnum(positioned, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = positioned;
    return GST_PAD_PROBE_OK;
}

// The marker passes on as well; only a shared reference is kept, and a later marker replaces an
// earlier one.
GstPadProbeReturn DvdStreamRouter::KeepMarkerThunk(GstPad*, GstPadProbeInfo* info, gpointer self) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    auto* router = static_cast<DvdStreamRouter*>(self);
    std::lock_guard lock(router->mutex_);
    if (!router->videoLinked_ && DvdPresentation::IsMarker(event)) {
        router->heldMarker_ = media::GstRef<GstEvent>::Share(event);
    }
    return GST_PAD_PROBE_OK;
}

// On the video pad each picture's timestamp is noted, and a held marker is pushed stamped with it
// just before that picture.
GstPadProbeReturn DvdStreamRouter::StampMarkerThunk(GstPad* pad, GstPadProbeInfo* info, gpointer self) {
    auto* router = static_cast<DvdStreamRouter*>(self);
    if ((info->type & GST_PAD_PROBE_TYPE_BUFFER) != 0) {
        const GstClockTime timestamp = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
        media::GstRef<GstEvent> marker;
        if (GST_CLOCK_TIME_IS_VALID(timestamp)) {
            {
                std::lock_guard lock(router->timelineMutex_);
                if (!router->firstPicture_) {
                    router->firstPicture_ = timestamp;
                }
                // Pictures leave the demuxer in decoding order, so timestamps can go back; the
                // largest one is kept.
                if (!router->lastPicture_ || *router->lastPicture_ < timestamp) {
                    router->lastPicture_ = timestamp;
                }
            }
            // The two locks are taken one after the other, never together.
            std::lock_guard lock(router->mutex_);
            marker = std::move(router->heldMarker_);
        }
        if (marker) {
            gst_pad_push_event(pad, DvdPresentation::Stamped(marker.get(), timestamp));
        }
        return GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
        {
            // A picture that was on its way out as the flush started may have been noted after the
            // outputs forgot the last one; nothing of before the flush follows this event.
            std::lock_guard lock(router->timelineMutex_);
            router->firstPicture_.reset();
            router->lastPicture_.reset();
        }
        std::lock_guard lock(router->mutex_);
        router->heldMarker_ = {}; // it came before data that is gone
        return GST_PAD_PROBE_OK;
    }
    // Stamped markers pass, including the one this probe pushes, which goes through it again; an
    // unstamped marker is held and dropped until the next picture stamps it.
    if (!DvdPresentation::IsMarker(event) || DvdPresentation::IsStamped(event)) {
        return GST_PAD_PROBE_OK;
    }
    std::lock_guard lock(router->mutex_);
    router->heldMarker_ = media::GstRef<GstEvent>::Share(event);
    return GST_PAD_PROBE_DROP;
}

// output is the Output the probe was given in Build, whose router field leads back here.
GstPadProbeReturn DvdStreamRouter::TimelineProbeThunk(GstPad* pad, GstPadProbeInfo* info, gpointer output) {
    Output& out = *static_cast<Output*>(output);
    return out.router->OnOutput(pad, info, out);
}

GstPadProbeReturn DvdStreamRouter::OnOutput(GstPad* pad, GstPadProbeInfo* info, Output& output) {
    // On a buffer the output's start and end are updated, and a segment held since a flush goes
    // out first.
    if ((info->type & GST_PAD_PROBE_TYPE_BUFFER) != 0) {
        const GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        const GstClockTime first = GST_BUFFER_PTS(buffer);
        GstSegment segment;
        {
            std::lock_guard lock(timelineMutex_);
            if (GST_CLOCK_TIME_IS_VALID(first)) {
                const GstClockTime duration = GST_BUFFER_DURATION(buffer);
                output.start = first;
                output.end = first + (GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0);
            }
            // Nothing held: the segment already went out on its own.
            if (!output.held) {
                return GST_PAD_PROBE_OK;
            }
            segment = *std::exchange(output.held, std::nullopt);
            output.fresh = false;
            // The first output to let its segment go fixes the timeline start for both: the
            // earlier of its first timestamp (or segment start) and the first picture, plus the
            // skip; for example 1.2 s, 1.0 s and a 0.5 s skip give 1.5 s.
            if (!timelineStart_) {
                GstClockTime start = GST_CLOCK_TIME_IS_VALID(first) ? first : segment.start;
                if (firstPicture_ && *firstPicture_ < start) {
                    start = *firstPicture_;
                }
                timelineStart_ = start + std::exchange(skipAtStart_, 0);
            }
            // A segment that begins earlier is moved to the timeline start: with start 1.0 s, time
            // 0 and timeline start 1.5 s it becomes start 1.5 s, time 0.5 s, so data before 1.5 s
            // falls outside it.
            if (*timelineStart_ > segment.start) {
                segment.time += *timelineStart_ - segment.start;
                segment.start = *timelineStart_;
                segment.position = segment.start;
            }
            output.sent = segment;
        }
        // Pushed from the buffer probe, so the segment reaches downstream before this buffer.
        gst_pad_push_event(pad, gst_event_new_segment(&segment));
        // The first video segment after a flush is a moment to look at the video queue, which
        // signals overrun only once.
        if (&output == &outputs_[0]) {
            SendAudioGapSoonIfQueueFull();
        }
        return GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    // Either output's flush start clears the shared timeline, the skip, the silent-gap flag and
    // the still delay, and its own times.
    case GST_EVENT_FLUSH_START: {
        std::lock_guard lock(timelineMutex_);
        output.start.reset();
        output.end.reset();
        output.gapWanted = false;
        timelineStart_.reset();
        firstPicture_.reset();
        lastPicture_.reset();
        skipAtStart_ = 0;
        audioGapSent_ = false;
        DelayOutputsLocked(0);
        return GST_PAD_PROBE_OK;
    }
    case GST_EVENT_FLUSH_STOP: {
        std::lock_guard lock(timelineMutex_);
        // The next time segment is held until this output's first buffer.
        output.fresh = true;
        output.held.reset();
        output.sent.reset();
        output.start.reset();
        output.end.reset();
        output.gapWanted = false;
        return GST_PAD_PROBE_OK;
    }
    case GST_EVENT_SEGMENT:
        break;
    default:
        return GST_PAD_PROBE_OK;
    }
    GstSegment segment;
    gst_event_copy_segment(event, &segment);
    // The rate is replaced on every segment, time or not.
    segment.rate = rate_.load();
    if (segment.format == GST_FORMAT_TIME) {
        std::lock_guard lock(timelineMutex_);
        if (output.fresh) {
            output.held = segment; // given with the first frame
            return GST_PAD_PROBE_DROP;
        }
        // What downstream has is kept for running-time sums and for SendAudioGapIfSilent.
        output.sent = segment;
    }
    GstEvent* paced = gst_event_new_segment(&segment);
    gst_event_set_seqnum(paced, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = paced;
    return GST_PAD_PROBE_OK;
}

// Called under timelineMutex_; the ghost pad offset moves both outputs' running times, and
// RunningTimeIn adds the same stillDelay_.
void DvdStreamRouter::DelayOutputsLocked(GstClockTime delay) {
    stillDelay_ = delay;
    for (GstPad* output : {videoOutput_, audioOutput_}) {
        if (output != nullptr) {
            gst_pad_set_offset(output, static_cast<gint64>(delay));
        }
    }
}

// The latest picture's running time, through the video output's last segment.
std::optional<GstClockTime> DvdStreamRouter::LastPictureRunningTimeLocked() const {
    return RunningTimeIn(outputs_[0].sent, lastPicture_, stillDelay_);
}

std::optional<GstClockTime> DvdStreamRouter::StartRunningTimeLocked(const Output& output) const {
    return RunningTimeIn(output.sent, output.start, stillDelay_);
}

// Never earlier than now, and now when no picture is known.
GstClockTime DvdStreamRouter::LastPictureShownAt(GstClockTime now) {
    std::lock_guard lock(timelineMutex_);
    return std::max(LastPictureRunningTimeLocked().value_or(now), now);
}

// Grows the delay by how long the still lasted: with the last picture at running time 5 s and now
// at 8 s, a delay of 0 becomes 3 s.
void DvdStreamRouter::ResumeAfterStill(GstClockTime now) {
    std::lock_guard lock(timelineMutex_);
    const std::optional<GstClockTime> running = LastPictureRunningTimeLocked();
    if (running && now > *running) {
        DelayOutputsLocked(stillDelay_ + now - *running);
    }
}

// A renderer that has taken the last frame it was given has nothing left to preroll a pause on: it gets
// a gap where that frame ends. One still waiting to take its frame prerolls on it.
void DvdStreamRouter::PrerollIdleOutputs(GstClockTime now) {
    const std::optional<GstClockTime> lead[2] = {RendererLead(videoOutput_), RendererLead(audioOutput_)};
    bool idle[2] = {};
    {
        std::lock_guard lock(timelineMutex_);
        for (int i = 0; i < 2; ++i) {
            const std::optional<GstClockTime> start = StartRunningTimeLocked(outputs_[i]);
            // An output is idle if its start and end are known and its renderer keeps no time or
            // its start is due within the lead: with 200 ms lead at 10 s, start 10.1 s is idle and
            // 10.3 s is not; gapWanted is set either way.
            idle[i] = outputs_[i].gapWanted =
                start && outputs_[i].end && (!lead[i] || *start <= now + *lead[i]);
        }
    }
    if (idle[0]) {
        videoGapSender_.Ask();
    }
    if (idle[1]) {
        audioGapSender_.Ask();
    }
}

// No renderer gives zero lead; a renderer that does not keep time gives none.
std::optional<GstClockTime> DvdStreamRouter::RendererLead(GstPad* output) {
    const PadRef input = DvdPresentation::FindSinkInput(output);
    const media::ElementRef renderer =
        input ? media::ElementRef::Adopt(gst_pad_get_parent_element(input.get())) : media::ElementRef();
    if (!renderer) {
        return GstClockTime{0};
    }
    if (!DvdPresentation::KeepsTime(renderer.get())) {
        return std::nullopt;
    }
    gint64 bufferMicroseconds = 0;
    // buffer-time is read in microseconds where the renderer has it, so 200000 gives 200 ms; a
    // negative value counts as zero.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(renderer.get()), "buffer-time") != nullptr) {
        g_object_get(renderer.get(), "buffer-time", &bufferMicroseconds, nullptr);
    }
    return static_cast<GstClockTime>(std::max<gint64>(bufferMicroseconds, 0)) * GST_USECOND;
}

// Maps an Output to its element by address, in the order of outputs_.
GstElement* DvdStreamRouter::OutputElement(const Output& output) const {
    return &output == &outputs_[0] ? subpictureUnit_ : audioSelector_;
}

// Goes past the output's timeline probe, as the gap belongs to the segment the output gave last.
void DvdStreamRouter::SendPauseGap(Output& output) {
    // gapWanted is used up here, so one Ask sends at most one gap.
    GstClockTime at = GST_CLOCK_TIME_NONE;
    unsigned generation = 0;
    {
        std::lock_guard lock(timelineMutex_);
        if (!std::exchange(output.gapWanted, false) || !output.end) {
            return;
        }
        at = *output.end;
        // The generation is taken under the timeline lock, so a flush started after this makes
        // BeginGap refuse.
        generation = generation_.load();
    }
    const PadRef inner = PadRef::Adopt(gst_element_get_static_pad(OutputElement(output), "src"));
    PadRef peer = PadRef::Adopt(gst_pad_get_peer(inner.get()));
    // The gap is sent to the peer of the internal src pad, so it leaves through the ghost pad with
    // its offset; its duration is zero.
    if (peer && BeginGap(generation)) {
        GST_DEBUG_OBJECT(bin_, "pausing: a gap on an idle output at %" GST_TIME_FORMAT, GST_TIME_ARGS(at));
        gst_pad_send_event(peer.get(), gst_event_new_gap(at, 0));
        EndGap();
    }
}

// Refuses while a flush is under way or once the generation moved on; a started gap is counted so
// FlushStop can wait for it.
bool DvdStreamRouter::BeginGap(unsigned generation) {
    std::lock_guard flush(flushMutex_);
    if (flushing_ || generation != generation_.load()) {
        return false;
    }
    ++gapsUnderWay_;
    return true;
}

// Wakes FlushStop, which waits for the count to reach zero.
void DvdStreamRouter::EndGap() {
    std::lock_guard flush(flushMutex_);
    --gapsUnderWay_;
    gapsLanded_.notify_all();
}

// Full once the queued time reaches max-size-time, 300 ms here.
bool DvdStreamRouter::VideoQueueIsFull() const {
    guint64 level = 0;
    guint64 limit = 0;
    g_object_get(videoQueue_, "current-level-time", &level, "max-size-time", &limit, nullptr);
    return level >= limit;
}

// The queue tells once as it fills and then waits for room: if it filled before the first picture
// went out, the picture's thread looks as the picture passes.
void DvdStreamRouter::SendAudioGapSoonIfQueueFull() {
    if (VideoQueueIsFull()) {
        audioGapSender_.Ask();
    }
}

// Runs on the queue's thread as it fills; only a request is made here.
void DvdStreamRouter::QueueOverrunThunk(GstElement*, gpointer self) {
    media::TakeOver(self);
    static_cast<DvdStreamRouter*>(self)->audioGapSender_.Ask();
}

// The gap goes past the audio output's timeline probe, which would hold its segment for the first sound.
// Once a flush started, the timeline is unset until its first picture: no stale gap follows a flush.
void DvdStreamRouter::SendAudioGapIfSilent() {
    GstSegment segment;
    unsigned generation = 0;
    {
        std::lock_guard lock(timelineMutex_);
        const Output& video = outputs_[0];
        const Output& audio = outputs_[1];
        // Only when video sent a segment, the timeline is fixed, no sound segment went out since
        // the flush, and no silent gap was sent since the last flush start.
        if (!video.sent || !timelineStart_ || !audio.fresh || audioGapSent_) {
            return;
        }
        audioGapSent_ = true;
        segment = *video.sent;
        // Audio takes video's segment, and its start and end are that segment's start, so
        // PrerollIdleOutputs can later treat audio as idle.
        outputs_[1].sent = segment;
        outputs_[1].start = segment.start;
        outputs_[1].end = segment.start;
        generation = generation_.load();
    }
    PadRef selectorOutput = PadRef::Adopt(gst_element_get_static_pad(audioSelector_, "src"));
    PadRef output = PadRef::Adopt(gst_pad_get_peer(selectorOutput.get()));
    if (!output || !BeginGap(generation)) {
        return;
    }
    GST_DEBUG_OBJECT(bin_, "no sound yet: a gap on the audio output at %" GST_TIME_FORMAT,
                     GST_TIME_ARGS(segment.start));
    // Stream-start must come first, and the pad may never have had one while no sound stream led
    // here.
    if (!HasStickyEvent(output.get(), GST_EVENT_STREAM_START)) {
        gchar* id = gst_pad_create_stream_id(selectorOutput.get(), GST_ELEMENT(bin_), "no-sound");
        gst_pad_send_event(output.get(), gst_event_new_stream_start(id));
        g_free(id);
    }
    // Caps come before the segment: the renderer would otherwise get the sound's caps after it.
    if (!HasStickyEvent(output.get(), GST_EVENT_CAPS)) {
        CapsRef silence = CapsRef::Adopt(gst_caps_from_string(kSilenceCaps));
        gst_pad_send_event(output.get(), gst_event_new_caps(silence.get()));
    }
    gst_pad_send_event(output.get(), gst_event_new_segment(&segment));
    gst_pad_send_event(output.get(), gst_event_new_gap(segment.start, 0));
    EndGap();
}

// empty_ is cleared before the push, so WaitUntilDrained waits for the appsrc to ask again; the
// data is copied, and the push can wait while 32 KiB are queued.
GstFlowReturn DvdStreamRouter::PushBlock(const std::uint8_t* data, std::size_t size) {
    {
        std::lock_guard lock(drainMutex_);
        empty_ = false;
    }
    GstBuffer* buffer = gst_buffer_new_memdup(data, size);
    return gst_app_src_push_buffer(GST_APP_SRC(source_), buffer);
}

// A gap the router sent may be held by the audio renderer, which the flush through the demuxer does not
// reach while no sound stream leads to the audio output: the output flushes too. It stays flushing until
// the flush stops, so a gap sent meanwhile is refused.
void DvdStreamRouter::FlushStart() {
    {
        // The generation moves on under the flush lock, so BeginGap sees it and flushing_
        // together; the flush start also goes straight out of the audio ghost pad.
        std::lock_guard flush(flushMutex_);
        ++generation_;
        gst_element_send_event(source_, gst_event_new_flush_start());
        if (audioOutput_ != nullptr) {
            gst_pad_push_event(audioOutput_, gst_event_new_flush_start());
        }
        flushing_ = true;
    }
    // A PushBlock waiting in the appsrc is let go by the flush, and drain waiters wake at once.
    std::lock_guard lock(drainMutex_);
    empty_ = true; // what was queued is gone
    drained_.notify_all();
}

void DvdStreamRouter::FlushStop() {
    {
        // Without a FlushStart first there is nothing to stop.
        std::unique_lock flush(flushMutex_);
        if (!flushing_) {
            return;
        }
        gapsLanded_.wait(flush, [this] { return gapsUnderWay_ == 0; }); // the flush refuses them, or lets go
        flushing_ = false;
        // TRUE resets running time; the appsrc's flush stop flows through the demuxer to both
        // outputs.
        gst_element_send_event(source_, gst_event_new_flush_stop(TRUE));
        if (audioOutput_ != nullptr) {
            gst_pad_push_event(audioOutput_,
                               gst_event_new_flush_stop(TRUE)); // no data came after the flush yet
        }
    }
    // Nothing is queued after the flush, so empty_ is set without waking anyone.
    std::lock_guard lock(drainMutex_);
    empty_ = true;
}

// Returns false once CancelWaits was called; it stays cancelled until ResumeWaits.
bool DvdStreamRouter::WaitUntilDrained() {
    std::unique_lock lock(drainMutex_);
    drained_.wait(lock, [this] { return empty_ || cancelled_; });
    return !cancelled_;
}

void DvdStreamRouter::CancelWaits() {
    std::lock_guard lock(drainMutex_);
    cancelled_ = true;
    drained_.notify_all();
}

// The source starts again unflushed when the navigator starts.
void DvdStreamRouter::ResumeWaits() {
    {
        // Only the flag is cleared; no flush-stop event is sent.
        std::lock_guard flush(flushMutex_);
        flushing_ = false;
    }
    std::lock_guard lock(drainMutex_);
    cancelled_ = false;
}

void DvdStreamRouter::SendStill(bool still) {
    // Pushed on the appsrc's src pad, so it does not wait behind the appsrc's queue.
    PadRef output = PadRef::Adopt(gst_element_get_static_pad(source_, "src"));
    GstEvent* event = gst_video_event_new_still_frame(still);
    // The current generation rides on the event; a still sent before a later FlushStart is dropped
    // at the video queue's output.
    gst_structure_set(gst_event_writable_structure(event), kGeneration, G_TYPE_UINT, generation_.load(),
                      nullptr);
    gst_pad_push_event(output.get(), event);
}

GstPadProbeReturn DvdStreamRouter::StaleStillProbeThunk(GstPad*, GstPadProbeInfo* info, gpointer self) {
    media::TakeOver(self);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    gboolean still = FALSE;
    guint generation = 0;
    if (gst_video_event_parse_still_frame(event, &still) && still &&
        gst_structure_get_uint(gst_event_get_structure(event), kGeneration, &generation) &&
        generation != static_cast<DvdStreamRouter*>(self)->generation_.load()) {
        return GST_PAD_PROBE_DROP;
    }
    return GST_PAD_PROBE_OK;
}

// Caps without a positive frame rate reaching dvdspu's video input are given 30000/1001; empty
// caps pass as they are.
GstPadProbeReturn DvdStreamRouter::GiveFrameRateThunk(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) {
        return GST_PAD_PROBE_OK;
    }
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    gint numerator = 0;
    gint denominator = 0;
    if (caps == nullptr || gst_caps_get_size(caps) == 0 ||
        (gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", &numerator, &denominator) &&
         numerator > 0 && denominator > 0)) {
        return GST_PAD_PROBE_OK;
    }
    // Caps in an event are not writable, so a copy gets the rate and a new event with the same
    // seqnum replaces the old one.
    CapsRef rated = CapsRef::Adopt(gst_caps_copy(caps));
    gst_caps_set_simple(rated.get(), "framerate", GST_TYPE_FRACTION, kNtscFrameRate, kNtscFrameRateDivisor,
                        nullptr);
    GstEvent* replaced = gst_event_new_caps(rated.get());
    gst_event_set_seqnum(replaced, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = replaced;
    return GST_PAD_PROBE_OK;
}

// A flushing input refuses the event: what dvdspu was told is given again before its next data.
void DvdStreamRouter::SendToSubpictureUnit(GstStructure* structure) {
    PadRef input = PadRef::Adopt(gst_element_get_static_pad(subpictureUnit_, "subpicture"));
    // The structure goes with the event; refusal marks the state for sending again before the next
    // subpicture buffer.
    if (!gst_pad_send_event(input.get(), gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM_OOB, structure))) {
        replay_ = true;
    }
}

// Never holds anything back; it only notes when dvdspu's state must be sent again.
GstPadProbeReturn DvdStreamRouter::SubpictureProbeThunk(GstPad*, GstPadProbeInfo* info, gpointer self) {
    media::TakeOver(self);
    static_cast<DvdStreamRouter*>(self)->OnSubpictureData(info);
    return GST_PAD_PROBE_OK;
}

void DvdStreamRouter::OnSubpictureData(GstPadProbeInfo* info) {
    std::lock_guard lock(unitMutex_);
    // A caps or flush-stop event on the input marks the state for sending again; other events
    // leave the mark as it is.
    if ((info->type & (GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH)) != 0) {
        const GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
        replay_ = replay_ || type == GST_EVENT_CAPS || type == GST_EVENT_FLUSH_STOP;
        return;
    }
    // On the first buffer after the mark, the colours (if any came), the shown state and the
    // highlight (if one is set) go out ahead of it.
    if (!std::exchange(replay_, false)) {
        return;
    }
    if (haveColours_) {
        SendColoursLocked();
    }
    SendShownLocked();
    if (highlighted_) {
        SendHighlightLocked();
    }
}

void DvdStreamRouter::ShowSubpictures(bool shown) {
    std::lock_guard lock(unitMutex_);
    // Hidden subpictures still show forced ones: forced-only is the negation of shown_.
    shown_ = shown;
    SendShownLocked();
}

void DvdStreamRouter::SendShownLocked() {
    SendToSubpictureUnit(gst_structure_new(kDvdEvent, "event", G_TYPE_STRING, "dvd-set-subpicture-track",
                                           "forced-only", G_TYPE_BOOLEAN, !shown_, nullptr));
}

void DvdStreamRouter::SendColourTable(const std::uint32_t (&colours)[16]) {
    std::lock_guard lock(unitMutex_);
    // The table is kept so it can be sent again after dvdspu loses it.
    std::copy(std::begin(colours), std::end(colours), colours_);
    haveColours_ = true;
    SendColoursLocked();
}

void DvdStreamRouter::SendColoursLocked() {
    GstStructure* structure =
        gst_structure_new(kDvdEvent, "event", G_TYPE_STRING, "dvd-spu-clut-change", nullptr);
    for (int i = 0; i < 16; ++i) {
        char name[8];
        // Fields clut00 to clut15, each entry cast to a gint.
        std::snprintf(name, sizeof name, "clut%02d", i);
        gst_structure_set(structure, name, G_TYPE_INT, static_cast<gint>(colours_[i]), nullptr);
    }
    SendToSubpictureUnit(structure);
}

void DvdStreamRouter::SendHighlight(const DvdHighlight& highlight) {
    std::lock_guard lock(unitMutex_);
    // Kept with highlighted_ so OnSubpictureData can send it again.
    highlight_ = highlight;
    highlighted_ = true;
    SendHighlightLocked();
}

void DvdStreamRouter::SendHighlightLocked() {
    GST_INFO_OBJECT(bin_, "highlight of button %d: palette %08x, (%d,%d)-(%d,%d)", highlight_.button,
                    highlight_.palette, highlight_.startX, highlight_.startY, highlight_.endX,
                    highlight_.endY);
    SendToSubpictureUnit(
        gst_structure_new(kDvdEvent, "event", G_TYPE_STRING, "dvd-spu-highlight", "button", G_TYPE_INT,
                          highlight_.button, "palette", G_TYPE_INT, static_cast<gint>(highlight_.palette),
                          "sx", G_TYPE_INT, highlight_.startX, "sy", G_TYPE_INT, highlight_.startY, "ex",
                          G_TYPE_INT, highlight_.endX, "ey", G_TYPE_INT, highlight_.endY, nullptr));
}

// Clearing highlighted_ keeps the old highlight from being sent again after a flush.
void DvdStreamRouter::ResetHighlight() {
    std::lock_guard lock(unitMutex_);
    highlighted_ = false;
    SendToSubpictureUnit(
        gst_structure_new(kDvdEvent, "event", G_TYPE_STRING, "dvd-spu-reset-highlight", nullptr));
}

} // namespace plat::dvd
