/*
 * Puts the playback engine's parts behind one window object. Most orders pass straight to the
 * transport, DVD, state, capture and builder parts, while this file handles the window itself.
 * Graph events reach the window as messages and are drained in WindowProc, timers go to the
 * transport, and mouse input drives DVD menu buttons and is posted on to the owner of the parent
 * window. Reports about the graph (filter lists, media content, property frames, saved graph
 * files) get the graph's media object, or null when there is no graph, and each decides for itself
 * what null gives.
 */
#include "core/src/engine/TGraphEngine.h"

#include "core/include/VokradNotifications.h"
#include "core/src/TCoreErrorTexts.h"
#include "core/src/filters/TFilterPropertyPages.h"
#include "core/src/framework/TCoreLogFile.h"
#include "core/src/graph/TFiltersListReport.h"
#include "core/src/graph/TGraphFile.h"
#include "core/src/graph/TMediaContentReport.h"
#include "platform/media/GraphEvent.h"
#include "platform/win/Debug.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"

namespace win = plat::win;

namespace {

constexpr win::DWORD kEngineStyle = 0x86000000; // pop-up, clipping siblings and children
constexpr win::DWORD kEngineExStyle = 0x84;     // tool window, no parent notification

// The point of a mouse message: unsigned x in the low word, y in the high word.
int LowWord(win::LPARAM lParam) {
    // Example: lParam 0x00C80064 gives x 100 here and y 200 from HighWord; a negative coordinate
    // comes out as a large positive value because the word is not sign-extended.
    return static_cast<int>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
}
int HighWord(win::LPARAM lParam) {
    return static_cast<int>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF);
}

} // namespace

// Members are built in declaration order, so setup_ and context_ exist before the parts that take
// references to them. builder_ is built after transport_, so transport_ must not call its two
// lambdas while it is being constructed; they reach builder_ only when called later.
TGraphEngine::TGraphEngine(TCoreObject* owner, TEngineSetup setup)
    : TCoreWindow(owner), setup_(std::move(setup)), log_(TCoreLogFile::Instance()),
      capture_(context_, setup_.videoSurface), dvd_(context_), dvdEvents_(context_, dvd_),
      transport_(
          context_, dvd_, [this] { return builder_.BuildGraph(); }, [this] { builder_.ReleaseInterfaces(); }),
      states_(context_, transport_), builder_(context_, log_, description_, setup_, capture_, transport_),
      placement_(context_, setup_.videoSurface) {
    SetStyle(kEngineStyle);
    SetExStyle(kEngineExStyle);
}

TGraphEngine::~TGraphEngine() {
    // Interfaces are released while builder_ and the parts it uses still exist, since members are
    // destroyed only after this body has run.
    builder_.ReleaseInterfaces();
}

int TGraphEngine::CreateRenderWindow() {
    const int result = CreateDefault(kWindowClass, "", 0);
    // The shared context gets the handle whatever CreateDefault returned, so the other parts that
    // read context_.window see this window.
    context_.window = Handle();
    return result;
}

// A variable without a name could never be told from the others: it is refused.
bool TGraphEngine::SetGraphVariable(const std::u16string& name, const std::u16string& value) {
    return description_.SetGraphVariable(name, value);
}

bool TGraphEngine::StopPlayback(bool keepGraph) {
    // While a build runs, only its stop is requested and true is returned; the transport is not
    // called, and the build then ends and fails.
    if (context_.Building()) {
        context_.StopBuild();
        return true;
    }
    return transport_.StopPlayback(keepGraph);
}

bool TGraphEngine::ReleaseGraph() {
    builder_.ReleaseInterfaces();
    return false;
}

bool TGraphEngine::ReportCapabilities() {
    // Without a graph nothing is raised, and the call still succeeds.
    if (context_.playState == TPlayState::NoGraph) {
        return true;
    }
    const TLocatedInterfaces& located = context_.located;
    // Each located part adds its flag. For example, a graph with a video window in DVD mode
    // reports kConfigVideoWindow | kConfigDvd.
    context_.RaiseStatus(
        kStatusConfiguration,
        (located.videoWindow ? kConfigVideoWindow : 0) | (context_.DvdMode() ? kConfigDvd : 0) |
            (located.sampleGrabber ? kConfigSampleGrabber : 0) | (located.windowless ? kConfigWindowless : 0),
        0);
    // Reporting the current state again as a change lets a newly registered client learn it.
    context_.ChangePlayState(context_.playState);
    return true;
}

bool TGraphEngine::SeekInTitle(std::uint8_t title, std::uint32_t timeCode) {
    // Outside DVD mode the title is ignored, and the time seeks in the media file.
    if (!context_.DvdMode()) {
        return transport_.SeekToTimeCode(timeCode);
    }
    return dvd_.PlayAtTimeInTitle(title, timeCode);
}

bool TGraphEngine::GetMediaName(std::u16string& name) const {
    if (!context_.mediaName) {
        return false;
    }
    name = *context_.mediaName;
    return true;
}

char16_t* TGraphEngine::FilterListText() const {
    // With no graph the report is given null, and it decides what to hand back for a missing
    // graph.
    return TFiltersListReport::Handover(context_.graph ? &context_.graph->Media() : nullptr);
}

bool TGraphEngine::ListFilters(TFilterListEntry* entries, std::uint32_t capacity,
                               std::uint32_t* count) const {
    return TFilterListing::ListFilters(context_.graph ? &context_.graph->Media() : nullptr, entries, capacity,
                                       count);
}

char16_t* TGraphEngine::MediaContentText() const {
    return TMediaContentReport::Handover(context_.graph ? &context_.graph->Media() : nullptr);
}

bool TGraphEngine::ShowFilterProperties(HWND owner, std::uint32_t number) const {
    return TFilterPropertyPages::ShowGraphFilter(context_.graph ? &context_.graph->Media() : nullptr, owner,
                                                 number);
}

std::int32_t TGraphEngine::SaveGraphToGrf(const std::u16string& file) {
    TGraphFile files(log_, TCoreLogFile::Instance());
    // Saving without a graph passes null to the file writer, which gives the negative result the
    // header describes.
    return files.Save(context_.graph ? &context_.graph->Media() : nullptr, file);
}

TGraphEngine::LRESULT TGraphEngine::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case TEngineContext::kGraphNotify:
        // A build waiting for its graph handles the events once it has ended.
        if (!context_.Building()) {
            DrainGraphEvents();
        }
        // The message is answered here and never reaches the base window procedure.
        return 0;
    case win::WM_TIMER:
        OnTimer(wParam);
        // Breaking rather than returning lets WM_TIMER reach the base procedure after OnTimer.
        break;
    case win::WM_ERASEBKGND:
        // When a renderer draws into the window, returning 1 tells Windows the background is
        // already erased, so it is not painted over the picture. Otherwise a debug line is written
        // and the base procedure erases it.
        if (context_.located.videoWindow || context_.located.windowless) {
            return 1;
        }
        win::OutputDebugString("::: Erase Back Graph \n");
        break;
    case win::WM_MOUSEMOVE:
        // During a build the DVD part is not touched, but the message is still forwarded. The
        // point goes through placement_ before the DVD part sees it.
        if (!context_.Building()) {
            dvd_.SelectButtonAt(placement_.PicturePosition(LowWord(lParam), HighWord(lParam)));
        }
        ForwardToParentOwner(msg, wParam, lParam);
        break;
    case win::WM_LBUTTONDOWN:
        if (!context_.Building()) {
            dvd_.ActivateButtonAt(placement_.PicturePosition(LowWord(lParam), HighWord(lParam)));
        }
        ForwardToParentOwner(msg, wParam, lParam);
        break;
    case win::WM_LBUTTONUP:
    // These buttons are only forwarded; the DVD part never sees them.
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
        ForwardToParentOwner(msg, wParam, lParam);
        break;
    default:
        break;
    }
    return TCoreWindow::WindowProc(hwnd, msg, wParam, lParam);
}

bool TGraphEngine::Resize(int cx, int cy) {
    // The result says whether the placement is windowless, not whether the resize worked.
    TCoreWindow::Resize(cx, cy);
    return placement_.Windowless();
}

bool TGraphEngine::Move(int x, int y) {
    TCoreVisual::Move(x, y);
    // Before CreateRenderWindow there is no window to reposition, so only the position is stored.
    if (Handle() != 0) {
        win::SetWindowPos(Handle(), win::HWND_BOTTOM, 0, 0, 0, 0, win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
    return true;
}

bool TGraphEngine::Show() {
    // Only a windowless placement shows the window; otherwise even Show hides it, and it still
    // returns true.
    if (placement_.Windowless()) {
        TCoreWindow::Show();
    } else {
        TCoreWindow::Hide();
    }
    return true;
}

bool TGraphEngine::Hide() {
    TCoreWindow::Hide();
    return true;
}

bool TGraphEngine::SetParentWindow(HWND parent) {
    // The parent is remembered before the base call, so forwarding uses it whatever that call
    // returns.
    parentWindow_ = parent;
    return TCoreWindow::SetParentWindow(parent);
}

void TGraphEngine::ForwardToParentOwner(UINT msg, WPARAM wParam, LPARAM lParam) const {
    // PostMessage queues the message without waiting. Nothing is posted when no parent was set or
    // that parent has no parent of its own.
    const HWND owner = parentWindow_ != 0 ? win::GetParent(parentWindow_) : 0;
    if (owner != 0) {
        win::PostMessage(owner, msg, wParam, lParam);
    }
}

void TGraphEngine::OnTimer(WPARAM id) {
    // While paused the position timer posts nothing; the seek timer moves to the pending seek in
    // any state.
    if (id == TEngineTransport::kPositionTimer && context_.playState != TPlayState::Paused) {
        transport_.PostPosition();
    } else if (id == TEngineTransport::kSeekTimer) {
        transport_.SeekToPending();
    }
}

void TGraphEngine::DrainGraphEvents() {
    // The graph is looked up again on each pass, so the loop ends once a handler leaves no graph.
    // Events with codes not named below are taken off the queue and dropped.
    while (context_.graph) {
        const std::optional<plat::media::GraphEvent> event = context_.graph->Media().Events().TryPop();
        // An empty result means the queue is drained, so the loop returns without waiting.
        if (!event) {
            return;
        }
        if (event->code == plat::media::EC_COMPLETE) {
            transport_.EndOfStream();
        } else if (event->code == plat::media::EC_STEP_COMPLETE) {
            transport_.StepComplete();
        } else if (TEngineDvdEvents::IsDvdEvent(event->code)) {
            dvdEvents_.Handle(*event);
        } else if (event->code == plat::media::EC_ERRORABORT) {
            // The pipeline stopped on an error: the player tells it and stops playback.
            context_.RaiseGraphError(TCoreErrorTexts::kGraphError,
                                     static_cast<plat::media::HResult>(event->param1));
        }
    }
}
