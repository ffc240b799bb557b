/*
 * Builds and runs a filter graph on a GStreamer pipeline: filters are elements added to the
 * pipeline and recorded in filters_ with an identifier, class id and role, and pins are pads. A
 * link is made at once when its pad exists, or recorded in pending_ and made from the pad-added
 * signal on a streaming thread; rendering sends raw audio and video to renderers and anything else
 * through a decodebin. Bus messages, element signals and errors bump a generation counter under
 * stateMutex_ and wake waiters. Preroll, ChangeState and WaitForState loop on that counter until
 * the pipeline reaches the wanted state, a failure is recorded or the deadline passes, while
 * modelMutex_ guards the filter model against the streaming threads.
 */
#include "platform/media/MediaGraph.h"

#include "platform/media/DecoderThreads.h"
#include "platform/media/GraphPipeline.h"
#include "platform/media/GstInit.h"
#include "platform/media/SampleGrabber.h"
#include "platform/media/ThreadHandOff.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace plat::media {

namespace {

// A pending link whose source pin is this matches every pad its element adds; it stays in pending_
// and counts its links, where a named one is used up by its first match.
constexpr const char* kAnyPin = "*";
// How long a splice may wait for the streaming thread to be held, and a paused graph to preroll again.
constexpr std::chrono::seconds kSpliceLimit{5};

const char* RoleIdentifier(FilterRole role) {
    // Every role but the video renderer's gets the audio name; both callers here pass one of the
    // two renderer roles.
    return role == FilterRole::VideoRenderer ? "Video Renderer" : "Audio Renderer";
}

std::string FirstStructureName(GstCaps* caps) {
    // Empty for missing, any or empty caps; otherwise the media type of the first structure, such
    // as "video/x-raw".
    if (caps == nullptr || gst_caps_is_any(caps) || gst_caps_is_empty(caps)) {
        return {};
    }
    return gst_structure_get_name(gst_caps_get_structure(caps, 0));
}

CapsRef PadCaps(GstPad* pad) {
    // Negotiated caps when there are any; before negotiation, what a caps query says the pad could
    // carry. Both calls hand back a reference, which Adopt takes over.
    GstCaps* current = gst_pad_get_current_caps(pad);
    return CapsRef::Adopt(current != nullptr ? current : gst_pad_query_caps(pad, nullptr));
}

// A demuxer marks an elementary stream it did not frame with parsed=false (or framed=false).
bool NeedsParser(GstPad* pad) {
    CapsRef caps = PadCaps(pad);
    if (!caps || gst_caps_is_empty(caps.get()) || gst_caps_is_any(caps.get())) {
        return false;
    }
    const GstStructure* structure = gst_caps_get_structure(caps.get(), 0);
    // Starting from TRUE, a missing field reads as parsed: only a field that is present and false
    // asks for a parser.
    gboolean value = TRUE;
    return (gst_structure_get_boolean(structure, "parsed", &value) && !value) ||
           (gst_structure_get_boolean(structure, "framed", &value) && !value);
}

HResult FromLinkReturn(GstPadLinkReturn result) {
    // Format mismatches map to VFW_E_NO_ACCEPTABLE_TYPES on their own, because LinkPads tries a
    // decoder only on that code; every other failure is VFW_E_CANNOT_CONNECT.
    switch (result) {
    case GST_PAD_LINK_OK:
        return S_OK;
    case GST_PAD_LINK_WAS_LINKED:
        return VFW_E_ALREADY_CONNECTED;
    case GST_PAD_LINK_WRONG_DIRECTION:
        return VFW_E_INVALID_DIRECTION;
    case GST_PAD_LINK_NOFORMAT:
        return VFW_E_NO_ACCEPTABLE_TYPES;
    default:
        return VFW_E_CANNOT_CONNECT;
    }
}

bool IsDecoderBinPad(GstPad* pad) {
    // A pad counts as a decoder bin's when its parent element's factory is named decodebin; a pad
    // with no parent or factory does not.
    GstRef<GstElement> parent = GstRef<GstElement>::Adopt(gst_pad_get_parent_element(pad));
    GstElementFactory* factory = parent ? gst_element_get_factory(parent.get()) : nullptr;
    return factory != nullptr && std::string_view(GST_OBJECT_NAME(factory)) == "decodebin";
}

HResult CheckFile(const std::string& path) {
    // Empty path is an invalid argument and an existing regular file passes; otherwise the parent
    // folder decides, so a missing "/films/a.mkv" gives FILE_NOT_FOUND_RESULT when /films exists
    // and PATH_NOT_FOUND_RESULT when it does not. A bare name looks in the current folder.
    std::error_code error;
    const std::filesystem::path file(path);
    if (path.empty()) {
        return E_INVALIDARG;
    }
    if (std::filesystem::is_regular_file(file, error)) {
        return S_OK;
    }
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return std::filesystem::is_directory(folder, error) ? FILE_NOT_FOUND_RESULT : PATH_NOT_FOUND_RESULT;
}

// Removes an element that could not be used from the bin it was added to.
void Discard(GstElement* pipeline, GstElement* element) {
    // Going to null first stops the element's streaming before the bin lets go of it.
    gst_element_set_state(element, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(pipeline), element);
}

// A blocking probe on a pin, with a wait until the streaming thread is held there. The probe's state
// is shared with the probe itself, which may still run while the block is being released.
class PadBlock {
public:
    // The probe holds its own heap copy of the shared state, deleted by the destroy notify when
    // the probe is removed, so a probe still running during Release finds the state alive even
    // after this object is gone.
    explicit PadBlock(GstPad* pad) : pad_(pad), state_(std::make_shared<State>()) {
        auto* shared = new std::shared_ptr<State>(state_);
        HandOver(shared);
        id_ = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, &PadBlock::Blocked, shared,
                                [](gpointer data) {
                                    TakeOver(data);
                                    delete static_cast<std::shared_ptr<State>*>(data);
                                });
    }
    ~PadBlock() { Release(); }
    PadBlock(const PadBlock&) = delete;
    PadBlock& operator=(const PadBlock&) = delete;

    bool Wait(std::chrono::milliseconds limit) {
        // True once the probe has run, meaning the streaming thread is held at the pin; false when
        // the limit passes first.
        std::unique_lock lock(state_->mutex);
        return state_->held.wait_for(lock, limit, [&] { return state_->blocked; });
    }
    void Release() {
        // Resetting id_ to 0 makes Release idempotent, so the destructor after an explicit Release
        // does nothing, and an early return still unblocks the pin.
        if (id_ != 0) {
            gst_pad_remove_probe(pad_, id_);
            id_ = 0;
        }
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable held;
        bool blocked = false;
    };
    static GstPadProbeReturn Blocked(GstPad*, GstPadProbeInfo*, gpointer data) {
        TakeOver(data);
        State& state = **static_cast<std::shared_ptr<State>*>(data);
        {
            std::lock_guard lock(state.mutex);
            state.blocked = true;
        }
        state.held.notify_all();
        // A block probe returning OK keeps the streaming thread blocked until the probe is
        // removed.
        return GST_PAD_PROBE_OK;
    }

    GstPad* pad_;
    std::shared_ptr<State> state_;
    gulong id_ = 0;
};

ElementRef NewPipeline(GraphPipeline::Watcher watcher) {
    EnsureGstInitialized();
    ElementRef pipeline = GraphPipeline::Create(std::move(watcher));
    // Set before any element is added, so it covers decoders added later on.
    FitDecoderThreads(pipeline.get());
    return pipeline;
}

} // namespace

// The watcher captures this and runs on the thread posting each message, ahead of the pipeline's
// own handling.
MediaGraph::MediaGraph(const FilterCatalogue& catalogue, RendererFactory& renderers)
    : catalogue_(catalogue), renderers_(renderers),
      pipeline_(NewPipeline([this](GstMessage* message) { OnElementMessage(message); })),
      repair_(pipeline_.get()) {
    BusRef bus = BusRef::Adopt(gst_element_get_bus(pipeline_.get()));
    // The bus handler and the element signals run on GStreamer's threads.
    HandOver(this);
    // A sync handler runs on the posting thread, and BusThunk drops every message, so nothing
    // queues on the bus: the host sees messages only through events_ and the generation counter.
    gst_bus_set_sync_handler(bus.get(), &MediaGraph::BusThunk, this, nullptr);
}

// Streaming threads end with the pipeline's change to null; then the repair's checks end, so that only
// this graph holds the pipeline and its elements, and the bus handler and the signals let go of it.
MediaGraph::~MediaGraph() {
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    repair_.Stop();
    BusRef bus = BusRef::Adopt(gst_element_get_bus(pipeline_.get()));
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
    GraphPipeline::StopWatching(pipeline_.get());
    // Every signal here was connected with this graph as its data, so disconnecting by data
    // removes this graph's handlers.
    for (const ElementRef& element : owned_) {
        g_signal_handlers_disconnect_by_data(element.get(), this);
    }
}

HResult MediaGraph::AddFilter(const Guid& classId, const std::string& identifier) {
    const FilterResolution resolution = catalogue_.Resolve(classId);
    ElementRef element;
    // The role decides who makes the element: the catalogue's factory, the renderer factory or
    // SampleGrabber; a maker that returns nothing gives E_FAIL below.
    switch (resolution.role) {
    case FilterRole::Factory:
        element = ElementRef::Sink(gst_element_factory_make(resolution.info->factoryName.c_str(), nullptr));
        break;
    case FilterRole::VideoRenderer:
        element = renderers_.CreateVideoRenderer();
        break;
    case FilterRole::AudioRenderer:
        element = renderers_.CreateAudioRenderer();
        break;
    case FilterRole::SampleGrabber:
        element = SampleGrabber::Create();
        break;
    case FilterRole::NotAvailable:
        return REGDB_E_CLASSNOTREG;
    }
    if (!element) {
        return E_FAIL;
    }
    return AddElement(std::move(element), classId, resolution.role, identifier);
}

HResult MediaGraph::AddElement(ElementRef element, const Guid& classId, FilterRole role,
                               const std::string& identifier) {
    std::lock_guard lock(modelMutex_);
    // gst_bin_add refuses an element that already has a parent or whose name clashes in the bin;
    // nothing is recorded then.
    if (!gst_bin_add(GST_BIN(pipeline_.get()), element.get())) {
        return E_FAIL;
    }
    // Signals are connected before the element follows the pipeline's state, so pads made during
    // that change are not missed.
    g_signal_connect(element.get(), "pad-added", G_CALLBACK(&MediaGraph::PadAddedThunk), this);
    g_signal_connect(element.get(), "no-more-pads", G_CALLBACK(&MediaGraph::NoMorePadsThunk), this);
    // filters_ keeps a raw pointer while owned_ holds a reference, which keeps that pointer valid
    // until RemoveInserted drops both.
    filters_.push_back({identifier, classId, role, element.get()});
    owned_.push_back(element);
    gst_element_sync_state_with_parent(element.get());
    return S_OK;
}

HResult MediaGraph::AddSourceFilter(const std::string& path, const std::string& identifier) {
    // The path is checked before a source is added, so a missing file adds nothing to the graph.
    if (const HResult hr = CheckFile(path); Failed(hr)) {
        return hr;
    }
    // Parsed once; Resolve maps this class id to whatever element the catalogue or FilterAliases
    // gives it.
    static const Guid fileSource = *Guid::Parse("{E436EBB5-524F-11CE-9F53-0020AF0BA770}");
    if (const HResult hr = AddFilter(fileSource, identifier); Failed(hr)) {
        return hr;
    }
    std::lock_guard lock(modelMutex_);
    // AddFilter appends on success, so the last filter is the source just added.
    return LoadInto(filters_.back().element, path);
}

std::string MediaGraph::UniqueIdentifier(const std::string& base) const {
    // Adds a counter until the name is free: with "Decoder" taken the first try is "Decoder 0001",
    // and with that taken too, "Decoder 0002".
    std::string identifier = base;
    for (int n = 1; Find(identifier) != nullptr; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, " %04d", n);
        identifier = base + suffix;
    }
    return identifier;
}

const GraphFilter* MediaGraph::Find(std::string_view identifier) const {
    std::lock_guard lock(modelMutex_);
    const auto it = std::find_if(filters_.begin(), filters_.end(),
                                 [&](const GraphFilter& filter) { return filter.identifier == identifier; });
    return it == filters_.end() ? nullptr : &*it;
}

GstElement* MediaGraph::FindFilter(std::string_view identifier) const {
    std::lock_guard lock(modelMutex_);
    const GraphFilter* filter = Find(identifier);
    return filter != nullptr ? filter->element : nullptr;
}

std::vector<GraphFilter> MediaGraph::Filters() const {
    std::lock_guard lock(modelMutex_);
    // A copy, so the caller walks it without holding the model lock while streaming threads change
    // filters_.
    return filters_;
}

std::vector<GstElement*> MediaGraph::FiltersWithRole(FilterRole role) const {
    std::lock_guard lock(modelMutex_);
    std::vector<GstElement*> elements;
    for (const GraphFilter& filter : filters_) {
        if (filter.role == role) {
            elements.push_back(filter.element);
        }
    }
    return elements;
}

std::vector<PinInfo> MediaGraph::Pins(std::string_view identifier) const {
    GstElement* element = FindFilter(identifier);
    return element != nullptr ? FilterPins::Enumerate(element) : std::vector<PinInfo>{};
}

HResult MediaGraph::RemoveFilter(std::string_view identifier) {
    std::lock_guard lock(modelMutex_);
    GstElement* element = FindFilter(identifier);
    if (element == nullptr) {
        return VFW_E_NOT_FOUND;
    }
    // Pending links from or to the element go first, and its no-more-pads mark, so neither a later
    // pad nor Preroll waits on a filter that is gone.
    std::erase_if(pending_, [element](const PendingLink& link) {
        return link.source == element || link.sink == element;
    });
    announced_.erase(element);
    RemoveInserted(element);
    return S_OK;
}

HResult MediaGraph::Disconnect(const PinName& pin) {
    std::lock_guard lock(modelMutex_);
    GstElement* element = FindFilter(pin.filter);
    const std::string name = pin.pin;
    PadRef pad =
        element != nullptr ? PadRef::Adopt(gst_element_get_static_pad(element, name.c_str())) : PadRef();
    if (!pad) {
        return VFW_E_NOT_FOUND;
    }
    // An unlinked pin is not an error: S_FALSE.
    PadRef peer = PadRef::Adopt(gst_pad_get_peer(pad.get()));
    if (!peer) {
        return S_FALSE;
    }
    // gst_pad_unlink takes the output first, so the pads are ordered by the named pin's direction.
    const bool output = GST_PAD_DIRECTION(pad.get()) == GST_PAD_SRC;
    return gst_pad_unlink(output ? pad.get() : peer.get(), output ? peer.get() : pad.get()) ? S_OK : E_FAIL;
}

HResult MediaGraph::LoadFile(std::string_view identifier, const std::string& path) {
    GstElement* element = FindFilter(identifier);
    return element != nullptr ? LoadInto(element, path) : VFW_E_NOT_FOUND;
}

HResult MediaGraph::LoadInto(GstElement* element, const std::string& path) {
    // Only elements with a location property take a file.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "location") == nullptr) {
        return E_NOINTERFACE;
    }
    if (const HResult hr = CheckFile(path); Failed(hr)) {
        return hr;
    }
    // The location is only changed while the element is in null or ready; past that it is refused.
    if (GST_STATE(element) > GST_STATE_READY) {
        return VFW_E_WRONG_STATE;
    }
    g_object_set(element, "location", path.c_str(), nullptr);
    return S_OK;
}

std::optional<std::string> MediaGraph::SourceFile(std::string_view identifier) const {
    GstElement* element = FindFilter(identifier);
    if (element == nullptr ||
        g_object_class_find_property(G_OBJECT_GET_CLASS(element), "location") == nullptr) {
        return std::nullopt;
    }
    gchar* location = nullptr;
    g_object_get(element, "location", &location, nullptr);
    std::unique_ptr<gchar, GFreeDeleter> owned(location);
    // An unset location is nullopt, like a filter without the property.
    return owned ? std::optional<std::string>(owned.get()) : std::nullopt;
}

HResult MediaGraph::ConnectDirect(const PinName& output, const PinName& input) {
    return Link(output, input, LinkKind::Direct);
}

HResult MediaGraph::Connect(const PinName& output, const PinName& input) {
    return Link(output, input, LinkKind::Intelligent);
}

HResult MediaGraph::Render(const PinName& output, RenderTarget target) {
    // Rendering has no input pin: the renderer is chosen or made later.
    return Link(output, {},
                target == RenderTarget::NewRenderers ? LinkKind::Render : LinkKind::RenderExisting);
}

HResult MediaGraph::RenderAllPins(std::string_view identifier, RenderTarget target) {
    std::lock_guard lock(modelMutex_);
    GstElement* element = FindFilter(identifier);
    if (element == nullptr) {
        return VFW_E_NOT_FOUND;
    }
    const LinkKind kind = target == RenderTarget::NewRenderers ? LinkKind::Render : LinkKind::RenderExisting;
    HResult result = S_OK;
    // Each unlinked output is rendered; a failure lowers the result to a partial render but the
    // rest still go on.
    for (const PinInfo& pin : FilterPins::Enumerate(element)) {
        if (pin.direction != PinDirection::Output || pin.connected) {
            continue;
        }
        if (pin.present) {
            PadRef pad = FilterPins::Find(element, pin.name);
            const HResult hr = RenderPad(pad.get(), kind);
            result = Failed(hr) ? VFW_S_PARTIAL_RENDER : result;
        } else if (pin.presence == PinPresence::Sometimes) {
            // A sometimes pin not there yet gets an any-pin pending link, which renders every pad
            // the filter adds, not only this pin's; request pins are left alone.
            pending_.push_back({element, kAnyPin, nullptr, {}, kind});
        }
    }
    return result;
}

HResult MediaGraph::RenderFile(const std::string& path) {
    // The path itself, made unique, names the source, whose output pin is named src.
    const std::string identifier = UniqueIdentifier(path);
    if (const HResult hr = AddSourceFilter(path, identifier); Failed(hr)) {
        return hr;
    }
    return Render({identifier, "src"});
}

SpliceResult MediaGraph::InsertBefore(std::string_view renderer, std::string_view filter) {
    // Steps: find the pads under the model lock, bring the filter to the pipeline's state, block
    // the renderer's upstream pin, let the streaming thread reach the block, relink under the
    // lock, unblock, and for a paused graph wait for it to preroll again.
    PadRef input, upstream, filterInput, filterOutput;
    GstElement* inserted = nullptr;
    {
        std::lock_guard lock(modelMutex_);
        GstElement* sink = FindFilter(renderer);
        inserted = FindFilter(filter);
        input = sink != nullptr ? PadRef::Adopt(gst_element_get_static_pad(sink, "sink")) : PadRef();
        if (!input) {
            return {VFW_E_NOT_FOUND, SpliceStage::RendererInput};
        }
        upstream = PadRef::Adopt(gst_pad_get_peer(input.get()));
        // A renderer with nothing feeding it has no link to splice into.
        if (!upstream) {
            return {VFW_E_NOT_CONNECTED, SpliceStage::NotConnected};
        }
        if (inserted != nullptr) {
            filterInput = PadRef::Adopt(gst_element_get_static_pad(inserted, "sink"));
            filterOutput = PadRef::Adopt(gst_element_get_static_pad(inserted, "src"));
        }
        // Only a filter with a sink and a src pad by those names can be spliced.
        if (!filterInput || !filterOutput) {
            return {VFW_E_NOT_FOUND, SpliceStage::FilterPins};
        }
    }
    // The filter is brought to the pipeline's state before any data can reach it.
    Admit(inserted);
    gst_element_sync_state_with_parent(inserted);
    // The target rather than the current state, so a graph still changing towards paused or
    // playing is treated as being there.
    const bool paused = TargetState() == GST_STATE_PAUSED;
    const bool streaming = paused || TargetState() == GST_STATE_PLAYING;
    // The block goes on before the seek, so the data the seek sends again stops at the upstream
    // pin instead of reaching the renderer.
    PadBlock block(upstream.get());
    // A paused graph holds data in its renderers: a flushing seek where it stands frees the streaming
    // thread and sends the data again, up to the blocked pin.
    if (streaming && (!paused || SeekInPlace())) {
        // When playing, data reaches the block by itself; past the limit the relink goes ahead,
        // and a paused graph whose seek fails does not wait at all.
        block.Wait(kSpliceLimit);
    }
    SpliceResult result;
    {
        std::lock_guard lock(modelMutex_);
        result = Relink(upstream.get(), input.get(), filterInput.get(), filterOutput.get());
    }
    // Unblocking before the preroll wait lets data flow through the new filter to the renderer.
    block.Release();
    if (result.stage == SpliceStage::Done && paused) {
        // The preroll result replaces S_OK; a failed splice keeps its own code and stage.
        result.hr = WaitForState(GST_STATE_PAUSED, Now() + kSpliceLimit);
    }
    return result;
}

SpliceResult MediaGraph::Relink(GstPad* upstream, GstPad* input, GstPad* filterInput, GstPad* filterOutput) {
    // Each later failure restores the original link, so a failed splice leaves the links as they
    // were; the stage tells which step failed.
    if (!gst_pad_unlink(upstream, input)) {
        return {E_FAIL, SpliceStage::Disconnect};
    }
    if (const HResult hr = FromLinkReturn(gst_pad_link(upstream, filterInput)); Failed(hr)) {
        gst_pad_link(upstream, input);
        return {hr, SpliceStage::ConnectUpstream};
    }
    if (const HResult hr = FromLinkReturn(gst_pad_link(filterOutput, input)); Failed(hr)) {
        gst_pad_unlink(upstream, filterInput);
        gst_pad_link(upstream, input);
        return {hr, SpliceStage::ConnectDownstream};
    }
    return {S_OK, SpliceStage::Done};
}

bool MediaGraph::SeekInPlace() {
    gint64 position = 0;
    // An unknown position seeks to the start.
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &position)) {
        position = 0;
    }
    // A flushing accurate seek to where the graph stands throws away what the renderers hold and
    // sends it again.
    return gst_element_seek_simple(pipeline_.get(), GST_FORMAT_TIME,
                                   GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), position);
}

// Resolves the output pin now, or records the link when the pin may still appear.
HResult MediaGraph::Link(const PinName& output, const PinName& input, LinkKind kind) {
    std::lock_guard lock(modelMutex_);
    GstElement* source = FindFilter(output.filter);
    // Rendering ignores the input pin.
    const bool rendering = kind == LinkKind::Render || kind == LinkKind::RenderExisting;
    GstElement* sink = rendering ? nullptr : FindFilter(input.filter);
    if (source == nullptr || (!rendering && sink == nullptr)) {
        return VFW_E_NOT_FOUND;
    }
    // A pad present now is linked now; otherwise a pin its templates could still produce is
    // recorded in pending_ for LinkAppearedPad.
    if (PadRef pad = FilterPins::Find(source, output.pin)) {
        if (GST_PAD_DIRECTION(pad.get()) != GST_PAD_SRC) {
            return VFW_E_INVALID_DIRECTION;
        }
        return LinkPads(pad.get(), sink, input.pin, kind);
    }
    if (!FilterPins::MayAppear(source, output.pin)) {
        return VFW_E_NOT_FOUND;
    }
    pending_.push_back({source, output.pin, sink, input.pin, kind});
    return S_OK;
}

HResult MediaGraph::LinkPads(GstPad* output, GstElement* sink, const std::string& sinkPin, LinkKind kind) {
    if (kind == LinkKind::Render || kind == LinkKind::RenderExisting) {
        // A pin already linked cannot be rendered again.
        return gst_pad_is_linked(output) ? VFW_E_ALREADY_CONNECTED : RenderPad(output, kind);
    }
    PadRef input = FilterPins::Find(sink, sinkPin);
    if (!input) {
        return VFW_E_NOT_FOUND;
    }
    if (GST_PAD_DIRECTION(input.get()) != GST_PAD_SINK) {
        return VFW_E_INVALID_DIRECTION;
    }
    HResult hr = FromLinkReturn(gst_pad_link(output, input.get()));
    // Only an intelligent connect that failed on formats retries through a decoder; any other
    // failure is final.
    if (hr == VFW_E_NO_ACCEPTABLE_TYPES && kind == LinkKind::Intelligent) {
        hr = LinkThroughDecoder(output, input.get());
    }
    if (Succeeded(hr)) {
        // A renderer parked for having no input rejoins the pipeline's state once something feeds
        // it.
        Admit(sink);
    }
    return hr;
}

HResult MediaGraph::LinkThroughDecoder(GstPad* output, GstPad* input) {
    // Decoders expect whole frames: an elementary stream the demuxer marks unparsed gets a parser first.
    GstElement* parser =
        NeedsParser(output) ? InsertBestOf(GST_ELEMENT_FACTORY_TYPE_PARSER, output, nullptr) : nullptr;
    // With a parser inserted, the decoder is linked from the parser's output instead of the
    // original pin.
    PadRef parsed = parser != nullptr ? PadRef::Adopt(gst_element_get_static_pad(parser, "src")) : PadRef();
    if (InsertBestOf(GST_ELEMENT_FACTORY_TYPE_DECODER, parsed ? parsed.get() : output, input) != nullptr) {
        return S_OK;
    }
    // A parser with no decoder after it is taken out again, so no half-built chain is left.
    if (parser != nullptr) {
        RemoveInserted(parser);
    }
    return VFW_E_CANNOT_CONNECT;
}

// Tries the factories of the type that take the output's caps (and, with an input, give what it takes)
// by rank, autoplugging rank and above only; the first that links stays in the graph.
GstElement* MediaGraph::InsertBestOf(GstElementFactoryListType type, GstPad* output, GstPad* input) {
    CapsRef outputCaps = PadCaps(output);
    // Marginal rank is the floor, so factories ranked below it are never tried.
    GList* all = gst_element_factory_list_get_elements(type, GST_RANK_MARGINAL);
    // Keeps factories whose sink templates can take the output's caps; FALSE asks for any overlap,
    // not a subset.
    GList* candidates = gst_element_factory_list_filter(all, outputCaps.get(), GST_PAD_SINK, FALSE);
    if (input != nullptr) {
        CapsRef inputCaps = PadCaps(input);
        GList* fitting = gst_element_factory_list_filter(candidates, inputCaps.get(), GST_PAD_SRC, FALSE);
        gst_plugin_feature_list_free(candidates);
        candidates = fitting;
    }
    // GStreamer's rank comparison puts the highest rank first.
    candidates = g_list_sort(candidates, gst_plugin_feature_rank_compare_func);
    GstElement* inserted = nullptr;
    for (GList* item = candidates; item != nullptr && inserted == nullptr; item = item->next) {
        inserted = TryInsert(GST_ELEMENT_FACTORY(item->data), output, input);
    }
    gst_plugin_feature_list_free(candidates);
    // The filtered list and the full list each hold their own references, so both are freed.
    gst_plugin_feature_list_free(all);
    return inserted;
}

GstElement* MediaGraph::TryInsert(GstElementFactory* factory, GstPad* output, GstPad* input) {
    // Each candidate joins the graph under its catalogue friendly name, made unique, before
    // linking is tried.
    ElementRef element = ElementRef::Sink(gst_element_factory_create(factory, nullptr));
    const std::string name = GST_OBJECT_NAME(factory);
    const FilterInfo* info = catalogue_.FindByFactoryName(name);
    if (!element || Failed(AddElement(element, FilterCatalogue::ClassIdForFactory(name), FilterRole::Factory,
                                      UniqueIdentifier(info != nullptr ? info->friendlyName : name)))) {
        return nullptr;
    }
    PadRef in = PadRef::Adopt(gst_element_get_static_pad(element.get(), "sink"));
    PadRef out = PadRef::Adopt(gst_element_get_static_pad(element.get(), "src"));
    const bool linked = in && out && gst_pad_link(output, in.get()) == GST_PAD_LINK_OK;
    // With an input, both links must succeed; without one, the upstream link alone is enough.
    if (linked && (input == nullptr || gst_pad_link(out.get(), input) == GST_PAD_LINK_OK)) {
        return element.get();
    }
    if (linked) {
        gst_pad_unlink(output, in.get());
    }
    // A failed candidate is unlinked and removed, so the next one starts from the same graph.
    RemoveInserted(element.get());
    return nullptr;
}

void MediaGraph::RemoveInserted(GstElement* element) {
    std::lock_guard lock(modelMutex_);
    std::erase_if(filters_, [element](const GraphFilter& filter) { return filter.element == element; });
    // The extra reference keeps the element alive while owned_ lets go, until its signals are
    // disconnected and the bin has removed it.
    ElementRef keep = ElementRef::Share(element);
    std::erase_if(owned_, [element](const ElementRef& owned) { return owned.get() == element; });
    g_signal_handlers_disconnect_by_data(element, this);
    Discard(pipeline_.get(), element);
}

HResult MediaGraph::RenderPad(GstPad* output, LinkKind kind) {
    CapsRef caps = PadCaps(output);
    // The media type of the pad's caps picks the path: raw video or audio to a renderer, anything
    // else to a new decoder bin.
    const std::string media = FirstStructureName(caps.get());
    if (media == "video/x-raw") {
        return LinkToRenderer(output, FilterRole::VideoRenderer, kind);
    }
    if (media == "audio/x-raw") {
        // A file's first audio stream plays; its others (a film's other languages) stay unlinked, as a
        // splitter enables one stream of a kind: each with a renderer, they would all play mixed.
        if (kind != LinkKind::RenderExisting && IsDecoderBinPad(output) && FeedsAudioRenderer(output)) {
            return S_OK;
        }
        return LinkToRenderer(output, FilterRole::AudioRenderer, kind);
    }
    // What a decoder bin put out undecoded (subtitle text, for one) has no renderer here.
    if (IsDecoderBinPad(output)) {
        CountUnrendered(media);
        return VFW_E_CANNOT_RENDER;
    }
    return AddDecoderBin(output, kind);
}

bool MediaGraph::FeedsAudioRenderer(GstPad* output) const {
    // True when some audio renderer is fed by a pad of the same element as this output: that
    // decoder bin already has a stream playing.
    GstRef<GstElement> parent = GstRef<GstElement>::Adopt(gst_pad_get_parent_element(output));
    for (GstElement* renderer : FiltersWithRole(FilterRole::AudioRenderer)) {
        PadRef sink = PadRef::Adopt(gst_element_get_static_pad(renderer, "sink"));
        PadRef feeding = sink ? PadRef::Adopt(gst_pad_get_peer(sink.get())) : PadRef();
        if (feeding && GST_OBJECT_PARENT(feeding.get()) == GST_OBJECT(parent.get())) {
            return true;
        }
    }
    return false;
}

HResult MediaGraph::LinkToRenderer(GstPad* output, FilterRole role, LinkKind kind) {
    GstElement* renderer = nullptr;
    // RenderExisting takes the first renderer of the role whose input is free; Render makes a new
    // one, named after the role and made unique.
    if (kind == LinkKind::RenderExisting) {
        for (GstElement* candidate : FiltersWithRole(role)) {
            PadRef sink = PadRef::Adopt(gst_element_get_static_pad(candidate, "sink"));
            if (sink && !gst_pad_is_linked(sink.get())) {
                renderer = candidate;
                break;
            }
        }
    } else {
        ElementRef made = role == FilterRole::VideoRenderer ? renderers_.CreateVideoRenderer()
                                                            : renderers_.CreateAudioRenderer();
        // Made renderers carry an empty class id.
        if (made && Succeeded(AddElement(made, Guid(), role, UniqueIdentifier(RoleIdentifier(role))))) {
            renderer = made.get();
        }
    }
    PadRef sink =
        renderer != nullptr ? PadRef::Adopt(gst_element_get_static_pad(renderer, "sink")) : PadRef();
    // No renderer, or a link it refuses: the stream counts as unrendered under its media type.
    if (!sink || gst_pad_link(output, sink.get()) != GST_PAD_LINK_OK) {
        CapsRef caps = PadCaps(output);
        CountUnrendered(FirstStructureName(caps.get()));
        return VFW_E_CANNOT_RENDER;
    }
    Admit(renderer);
    return S_OK;
}

// A renderer nothing feeds would never preroll and would hold the whole graph back: it sits out state
// changes (locked) until something is linked to it.
void MediaGraph::ParkIdleRenderers() {
    std::lock_guard lock(modelMutex_);
    for (const GraphFilter& filter : filters_) {
        if (filter.role != FilterRole::VideoRenderer && filter.role != FilterRole::AudioRenderer) {
            continue;
        }
        PadRef sink = PadRef::Adopt(gst_element_get_static_pad(filter.element, "sink"));
        // A renderer a pending link will feed stays unlocked, since its input is still to come.
        const bool awaited = std::any_of(pending_.begin(), pending_.end(), [&](const PendingLink& link) {
            return link.sink == filter.element;
        });
        if (sink && !gst_pad_is_linked(sink.get()) && !awaited) {
            gst_element_set_locked_state(filter.element, TRUE);
        }
    }
}

void MediaGraph::Admit(GstElement* element) {
    // Only a parked element is touched: unlocked, it catches up with the pipeline's state.
    if (gst_element_is_locked_state(element)) {
        gst_element_set_locked_state(element, FALSE);
        gst_element_sync_state_with_parent(element);
    }
}

HResult MediaGraph::AddDecoderBin(GstPad* output, LinkKind kind) {
    ElementRef decoder = ElementRef::Sink(gst_element_factory_make("decodebin", nullptr));
    if (!decoder) {
        return VFW_E_CANNOT_RENDER;
    }
    // Streams the bin cannot decode are counted through unknown-type.
    g_signal_connect(decoder.get(), "unknown-type", G_CALLBACK(&MediaGraph::UnknownTypeThunk), this);
    // The any-pin link is recorded before the bin is added and linked, so the pads it adds on a
    // streaming thread find it; every decoded pad is rendered with the same kind.
    pending_.push_back({decoder.get(), kAnyPin, nullptr, {}, kind});
    const std::string identifier = UniqueIdentifier("Decoder");
    if (Failed(AddElement(decoder, FilterCatalogue::ClassIdForFactory("decodebin"), FilterRole::Factory,
                          identifier))) {
        return VFW_E_CANNOT_RENDER;
    }
    PadRef sink = PadRef::Adopt(gst_element_get_static_pad(decoder.get(), "sink"));
    return gst_pad_link(output, sink.get()) == GST_PAD_LINK_OK ? S_OK : VFW_E_CANNOT_RENDER;
}

void MediaGraph::CountUnrendered(std::string_view media) {
    std::lock_guard lock(modelMutex_);
    // Counted by the media type's prefix; an empty type, as from unknown caps, counts as other.
    if (media.starts_with("video/")) {
        ++tally_.unrenderedVideo;
    } else if (media.starts_with("audio/")) {
        ++tally_.unrenderedAudio;
    } else {
        ++tally_.unrenderedOther;
    }
}

HResult MediaGraph::RenderResult() const {
    // Video outranks audio, which outranks the rest: an unrendered video and an unrendered
    // subtitle give VFW_S_VIDEO_NOT_RENDERED.
    std::lock_guard lock(modelMutex_);
    if (tally_.unrenderedVideo > 0) {
        return VFW_S_VIDEO_NOT_RENDERED;
    }
    if (tally_.unrenderedAudio > 0) {
        return VFW_S_AUDIO_NOT_RENDERED;
    }
    return tally_.unrenderedOther > 0 ? VFW_S_PARTIAL_RENDER : S_OK;
}

void MediaGraph::OnPadAdded(GstElement* element, GstPad* pad) {
    // Only outputs matter; Notify after the link wakes a waiting Preroll to check the pending
    // links again.
    if (GST_PAD_DIRECTION(pad) == GST_PAD_SRC) {
        LinkAppearedPad(element, pad);
        Notify();
    }
}

void MediaGraph::LinkAppearedPad(GstElement* element, GstPad* pad) {
    std::lock_guard lock(modelMutex_);
    // After Detach no new pad is linked.
    if (detached_) {
        return;
    }
    const std::string name = GST_PAD_NAME(pad);
    // Only the first matching pending link is used for each pad.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->source != element ||
            (it->sourcePin != kAnyPin && !FilterPins::TemplateMatches(it->sourcePin, name))) {
            continue;
        }
        const PendingLink link = *it;
        // A named link is used up by its first pad; an any-pin link stays and counts its links,
        // which PendingLinks reads.
        if (link.sourcePin != kAnyPin) {
            pending_.erase(it);
        } else {
            ++it->linked;
        }
        // The link runs on the streaming thread that added the pad, with the model lock held.
        const HResult hr = LinkPads(pad, link.sink, link.sinkPin, link.kind);
        // Decoded streams nobody renders are counted, not fatal; a named link that fails is.
        if (Failed(hr) && link.sourcePin != kAnyPin) {
            Fail(VFW_E_CANNOT_CONNECT);
        }
        return;
    }
}

void MediaGraph::OnNoMorePads(GstElement* element) {
    {
        std::lock_guard lock(modelMutex_);
        // A filter announced this way adds no more pads, so a link still waiting on it is given
        // up.
        announced_.insert(element);
    }
    Notify();
}

void MediaGraph::OnUnknownType(GstCaps* caps) {
    CountUnrendered(FirstStructureName(caps));
}

bool MediaGraph::HasNamedPendingLinks() const {
    return PendingLinks() != PendingState::None;
}

// None when nothing waits, Awaited while a pin may still appear, Abandoned when a named pin's
// filter said no more pads without it: a pending "video_%u" on a demuxer that sent no-more-pads
// gives Abandoned unless another link is still awaited.
MediaGraph::PendingState MediaGraph::PendingLinks() const {
    std::lock_guard lock(modelMutex_);
    PendingState state = PendingState::None;
    for (const PendingLink& link : pending_) {
        const bool announced = announced_.contains(link.source);
        if (link.sourcePin == kAnyPin) {
            // A rule for every pad waits for the first one, unless the filter said there are none.
            if (link.linked == 0 && !announced) {
                return PendingState::Awaited;
            }
            continue;
        }
        if (!announced) {
            return PendingState::Awaited;
        }
        // Abandoned is returned only after every link is checked, since any awaited one takes
        // precedence.
        state = PendingState::Abandoned;
    }
    return state;
}

// An element's error fails the graph before the pipeline marks its state change failed: a wait that
// finds the change failed finds the error too.
void MediaGraph::OnElementMessage(GstMessage* message) {
    // Only errors matter here; the bus handler sees every message.
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR) {
        return;
    }
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    Fail(ResultFromGError(error));
    g_clear_error(&error);
}

void MediaGraph::OnBusMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const HResult hr = ResultFromGError(error);
        std::string text = error != nullptr ? error->message : "";
        g_clear_error(&error);
        // Failing again keeps the first failure; the return skips Notify since Fail has already
        // bumped the generation.
        Fail(hr);
        events_.Push({EC_ERRORABORT, hr, 0, std::move(text)});
        return;
    }
    case GST_MESSAGE_EOS:
        // The message's sequence number travels in param2, where GraphEventQueue drops ends from
        // before a flushing seek.
        events_.Push({EC_COMPLETE, S_OK, gst_message_get_seqnum(message), {}});
        break;
    case GST_MESSAGE_STEP_DONE:
        events_.Push({EC_STEP_COMPLETE, 0, 0, {}});
        break;
    case GST_MESSAGE_STATE_CHANGED:
        // State changes go to repair_; other messages only wake waiters.
        repair_.Watch(message);
        break;
    default:
        break;
    }
    Notify();
}

void MediaGraph::Fail(HResult hr) {
    {
        std::lock_guard lock(stateMutex_);
        // Only the first failure is kept until ChangeState to ready or null clears it; the
        // generation still rises so every waiter looks again.
        if (!failure_) {
            failure_ = hr;
        }
        ++generation_;
        if (pump_ != nullptr) {
            // The pump is woken under the lock, so it cannot be cleared or swapped meanwhile.
            pump_->Wake();
        }
    }
    stateChanged_.notify_all();
}

std::optional<HResult> MediaGraph::Failure() const {
    std::lock_guard lock(stateMutex_);
    return failure_;
}

HResult MediaGraph::Preroll(std::chrono::milliseconds timeout) {
    // Returns once the graph is paused with no link still pending, with RenderResult's code;
    // VFW_E_NOT_FOUND when a named pin will never come.
    const auto deadline = Now() + timeout;
    HResult hr = ChangeState(GST_STATE_PAUSED, timeout);
    // Pads appear while data flows, and the renderers made for them preroll in turn: settle until every
    // named pin has appeared, or its filter said no more will, or time runs out.
    for (;;) {
        if (Failed(hr)) {
            // A generic stream failure (data pushed to unlinked pads) while named pins are still missing is
            // reported as the missing pin; a time-out is the time-out, since a slow source may not have
            // made its pins yet; specific errors keep their code.
            return hr == E_FAIL && HasNamedPendingLinks() ? VFW_E_NOT_FOUND : hr;
        }
        // The generation is read before the pending links are checked, so a pad that appears in
        // between wakes the wait at once.
        const std::uint64_t seen = Generation();
        const PendingState pending = PendingLinks();
        if (pending == PendingState::None) {
            hr = WaitForState(GST_STATE_PAUSED, deadline);
            // Checked again after reaching paused, since data flowing during the preroll may have
            // added pads with links to make.
            if (Succeeded(hr) && PendingLinks() == PendingState::None) {
                return RenderResult();
            }
            continue;
        }
        if (pending == PendingState::Abandoned) {
            return VFW_E_NOT_FOUND;
        }
        // Wakes on any notify, a failure or the deadline; a failure comes back as hr and is
        // handled at the top of the loop.
        hr = WaitForChange(seen, deadline);
    }
}

std::uint64_t MediaGraph::Generation() const {
    std::lock_guard lock(stateMutex_);
    return generation_;
}

HResult MediaGraph::WaitForChange(std::uint64_t seen, WaitPump::Clock::time_point deadline) {
    // A recorded failure also ends this wait, even with no new generation.
    if (!AwaitGeneration(seen, deadline, true)) {
        return VFW_E_TIMEOUT;
    }
    const HResult hr = Failure().value_or(S_OK);
    // The wait callback runs on the waiting thread after each wake.
    CallWaitCallback();
    return hr;
}

bool MediaGraph::AwaitGeneration(std::uint64_t seen, WaitPump::Clock::time_point deadline, bool failureEnds) {
    std::unique_lock lock(stateMutex_);
    const auto changed = [&] { return generation_ != seen || (failureEnds && failure_); };
    if (pump_ == nullptr) {
        // Without a pump, a plain condition-variable wait.
        return stateChanged_.wait_until(lock, deadline, changed);
    }
    // Only the thread that set the pump waits on it, so it stays for the whole wait.
    WaitPump* pump = pump_;
    // The lock is released while the pump runs, so what it runs can notify or fail the graph.
    while (!changed()) {
        if (pump->Now() >= deadline) {
            return false;
        }
        lock.unlock();
        pump->RunUntil(deadline);
        lock.lock();
    }
    return true;
}

void MediaGraph::SetWaitPump(WaitPump* pump) {
    std::lock_guard lock(stateMutex_);
    pump_ = pump;
}

WaitPump::Clock::time_point MediaGraph::Now() const {
    std::lock_guard lock(stateMutex_);
    // Deadlines use the pump's clock when there is one, so they agree with RunUntil.
    return pump_ != nullptr ? pump_->Now() : WaitPump::Clock::now();
}

void MediaGraph::Detach() {
    // Waits, wait callbacks and event notifications stop reaching the host.
    SetWaitPump(nullptr);
    waitCallback_ = nullptr;
    events_.SetNotifier(nullptr);
    // A pad being linked on a streaming thread holds the model: once it is ours, no other pad is.
    std::lock_guard lock(modelMutex_);
    detached_ = true;
}

void MediaGraph::CallWaitCallback() const {
    if (waitCallback_) {
        waitCallback_();
    }
}

void MediaGraph::Notify() {
    {
        std::lock_guard lock(stateMutex_);
        ++generation_;
        if (pump_ != nullptr) {
            pump_->Wake();
        }
    }
    stateChanged_.notify_all();
}

HResult MediaGraph::ChangeState(GstState state, std::chrono::milliseconds timeout) {
    const auto deadline = Now() + timeout;
    // Going to ready or null clears the recorded failure, so a stopped graph can be started again.
    if (state <= GST_STATE_READY) {
        std::lock_guard lock(stateMutex_);
        failure_.reset();
    }
    // Idle renderers are parked only on the way up from below paused, before they could hold the
    // preroll back.
    if (state >= GST_STATE_PAUSED && CurrentState(nullptr) < GST_STATE_PAUSED) {
        ParkIdleRenderers();
    }
    if (gst_element_set_state(pipeline_.get(), state) == GST_STATE_CHANGE_FAILURE) {
        // A recorded failure explains the refusal better than a generic E_FAIL.
        return Failure().value_or(E_FAIL);
    }
    // The change itself may have shown a frame (a stopping renderer shows the one it held).
    CallWaitCallback();
    return WaitForState(state, deadline);
}

HResult MediaGraph::WaitForState(GstState state, WaitPump::Clock::time_point deadline) {
    for (;;) {
        std::uint64_t seen = 0;
        {
            // The generation is read before the state is polled, so a change in between wakes the
            // wait at once instead of being missed.
            std::lock_guard lock(stateMutex_);
            if (failure_) {
                return *failure_;
            }
            seen = generation_;
        }
        GstState current = GST_STATE_VOID_PENDING;
        // A zero-timeout poll; the waiting happens on the generation counter instead.
        const GstStateChangeReturn result = gst_element_get_state(pipeline_.get(), &current, nullptr, 0);
        if (result == GST_STATE_CHANGE_FAILURE) {
            return Failure().value_or(E_FAIL);
        }
        // An async result means a change is still under way, even when the current state already
        // matches.
        if (result != GST_STATE_CHANGE_ASYNC && current == state) {
            return S_OK;
        }
        // Failures do not end this wait by themselves; the next loop returns the failure recorded.
        if (!AwaitGeneration(seen, deadline, false)) {
            return VFW_E_TIMEOUT;
        }
        CallWaitCallback();
    }
}

GstState MediaGraph::CurrentState(bool* changing) const {
    GstState current = GST_STATE_VOID_PENDING;
    const GstStateChangeReturn result = gst_element_get_state(pipeline_.get(), &current, nullptr, 0);
    // changing is optional; it is set true while a state change is still in progress.
    if (changing != nullptr) {
        *changing = result == GST_STATE_CHANGE_ASYNC;
    }
    return current;
}

GstState MediaGraph::TargetState() const {
    // The target state is read under the pipeline's object lock.
    GST_OBJECT_LOCK(pipeline_.get());
    const GstState target = GST_STATE_TARGET(pipeline_.get());
    GST_OBJECT_UNLOCK(pipeline_.get());
    return target;
}

void MediaGraph::PadAddedThunk(GstElement* element, GstPad* pad, gpointer self) {
    // Each signal thunk recovers the graph from the signal's data and passes on to its handler.
    TakeOver(self);
    static_cast<MediaGraph*>(self)->OnPadAdded(element, pad);
}

void MediaGraph::NoMorePadsThunk(GstElement* element, gpointer self) {
    TakeOver(self);
    static_cast<MediaGraph*>(self)->OnNoMorePads(element);
}

void MediaGraph::UnknownTypeThunk(GstElement*, GstPad*, GstCaps* caps, gpointer self) {
    TakeOver(self);
    static_cast<MediaGraph*>(self)->OnUnknownType(caps);
}

// A sync handler that drops a message owns it: each one holds its source, the pipeline among them.
GstBusSyncReply MediaGraph::BusThunk(GstBus*, GstMessage* message, gpointer self) {
    TakeOver(self);
    static_cast<MediaGraph*>(self)->OnBusMessage(message);
    gst_message_unref(message);
    // The message was unreffed above, and dropping it keeps it off the bus's queue.
    return GST_BUS_DROP;
}

} // namespace plat::media
