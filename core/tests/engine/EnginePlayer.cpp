/*
 * Drives the real core player for engine tests. The constructor fills in an engine setup, starts
 * the player and registers a client window. Orders go out through Send as records that start with
 * a header of {0, record size}. Each notification the client window receives is kept as raw bytes
 * in `client_.records` or `client_.posted`, and the query methods pick these apart by reading
 * 32-bit fields at fixed offsets. ClockTime and WaitRunningTime reach the pipeline through the
 * last video renderer that KeptRenderers made.
 */
#include "core/tests/engine/EnginePlayer.h"

#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "platform/testing/FakeRendererFactory.h"
#include "platform/text/CodePage.h"
#include "platform/video/SurfaceRendererFactory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Returns 0 when the four bytes do not fit in the record, so a short record reads as kind 0 rather
// than past its end. memcpy avoids an unaligned read and keeps the host's byte order.
std::uint32_t U32At(const std::vector<std::byte>& record, std::size_t offset) {
    std::uint32_t value = 0;
    if (offset + sizeof(value) <= record.size()) {
        std::memcpy(&value, record.data() + offset, sizeof(value));
    }
    return value;
}

// Takes ownership of the block an order returned through `out`. It copies the null-terminated
// UTF-16 text and releases the block with std::free, so the block must come from the malloc
// family. A null block gives an empty string.
std::u16string TakeText(void* block) {
    std::u16string text = block != nullptr ? std::u16string(static_cast<const char16_t*>(block)) : u"";
    std::free(block);
    return text;
}

} // namespace

// `folder_` is declared before `folderPath_`, so the temporary directory exists by the time its
// path is copied.
EnginePlayer::EnginePlayer(Renderers renderers, std::optional<std::chrono::milliseconds> prerollLimit)
    : folderPath_(folder_.path().toStdString()) {
    player_ = std::make_unique<TCorePlayer>(nullptr, clocks_);
    TEngineSetup setup;
    // Without a limit from the caller, the setup keeps its own default.
    setup.prerollLimit = prerollLimit.value_or(setup.prerollLimit);
    if (renderers == Renderers::Surface) {
        surface_ = std::make_shared<plat::video::VideoSurface>();
        setup.videoSurface = surface_;
        // Both factories are wrapped in KeptRenderers so that ClockTime and WaitRunningTime can
        // later find the video renderer the engine made.
        renderers_ = std::make_shared<KeptRenderers>(std::make_shared<plat::video::SurfaceRendererFactory>(
            surface_, plat::video::SurfaceRendererFactory::AudioOutput::Fake));
    } else {
        renderers_ = std::make_shared<KeptRenderers>(std::make_shared<plat::media::FakeRendererFactory>());
    }
    setup.renderers = renderers_;
    setup.filterFolder = folderPath_;
    // The setup has to be in place before PlayStart, and the client is registered only after the
    // player has started.
    player_->SetEngineSetup(std::move(setup));
    player_->PlayStart();
    player_->RegisterClient(client_.hwnd(), client_.hwnd(), kHostClientMask);
}

EnginePlayer::~EnginePlayer() {
    // Closes the player explicitly before the members it uses (client window, renderers, temporary
    // folder) are destroyed.
    player_->Close();
}

std::optional<std::chrono::nanoseconds> EnginePlayer::ClockTime() const {
    GstElement* renderer = renderers_->LastVideoRenderer();
    const plat::media::GstRef<GstClock> clock =
        plat::media::GstRef<GstClock>::Adopt(renderer != nullptr ? gst_element_get_clock(renderer) : nullptr);
    if (!clock) {
        return std::nullopt;
    }
    return std::chrono::nanoseconds(gst_clock_get_time(clock.get()));
}

bool EnginePlayer::WaitRunningTime(std::chrono::nanoseconds time) const {
    GstElement* renderer = renderers_->LastVideoRenderer();
    GstState state = GST_STATE_NULL;
    // A zero time-out makes the state query answer at once instead of waiting for a state change
    // still in progress.
    if (renderer == nullptr ||
        gst_element_get_state(renderer, &state, nullptr, 0) == GST_STATE_CHANGE_FAILURE ||
        state != GST_STATE_PLAYING) {
        return false;
    }
    const plat::media::GstRef<GstClock> clock =
        plat::media::GstRef<GstClock>::Adopt(gst_element_get_clock(renderer));
    if (!clock) {
        return false;
    }
    // Running time is clock time minus base time, so the wait target is base plus the time asked
    // for. With a base of 5 s and a time of 2 s, the wait ends when the clock reads 7 s.
    GstClockID until = gst_clock_new_single_shot_id(clock.get(), gst_element_get_base_time(renderer) +
                                                                     static_cast<GstClockTime>(time.count()));
    const GstClockReturn waited = gst_clock_id_wait(until, nullptr);
    gst_clock_id_unref(until);
    // GST_CLOCK_EARLY means the target had already passed, which also counts as the running time
    // having been reached.
    return waited == GST_CLOCK_OK || waited == GST_CLOCK_EARLY;
}

std::string EnginePlayer::Fixture(const std::string& name) {
    return std::string(MEDIA_FIXTURES) + "/" + name;
}

std::u16string EnginePlayer::Wide(const std::string& text) {
    return plat::text::AnsiToWide(text);
}

int EnginePlayer::Send(std::uint32_t order, void* record, void** out) {
    return player_->SendOrder(order, record, out);
}

void EnginePlayer::Describe(const std::u16string& xgr, const std::optional<std::string>& file) {
    // The record points into `xgr`'s buffer, which the caller holds for the whole call.
    TOrderGraphDescription description{{0, sizeof(TOrderGraphDescription)}, 1, xgr.c_str()};
    Send(kOrderGraphDescription, &description);
    if (file) {
        SetVariable(u"FileName", Wide(*file));
    }
}

bool EnginePlayer::SetVariable(const std::u16string& name, const std::u16string& value) {
    TOrderGraphVariable variable{};
    variable.head = {0, sizeof(TOrderGraphVariable)};
    // The value-initialised record keeps the units after the copy at zero. The copy is capped at
    // capacity minus one UTF-16 units (two bytes each), so a name that is too long is cut short
    // and still null-terminated.
    std::memcpy(variable.name, name.c_str(), std::min(name.size(), kGraphVariableNameUnits - 1) * 2);
    std::memcpy(variable.value, value.c_str(), std::min(value.size(), kGraphVariableValueUnits - 1) * 2);
    return Send(kOrderGraphVariable, &variable) == 0;
}

std::uint32_t EnginePlayer::PlayState() {
    // The state field starts at 0xFFFF and is returned unchanged if the order does not fill it in.
    TOrderPlayState state{{0, sizeof(TOrderPlayState)}, 0xFFFF};
    Send(kOrderPlayState, &state);
    return state.state;
}

std::u16string EnginePlayer::GraphLog() {
    void* out = nullptr;
    // The text is taken only when the order answers 0.
    return Send(kOrderGraphLog, nullptr, &out) == 0 ? TakeText(out) : u"";
}

std::u16string EnginePlayer::FilterList() {
    void* out = nullptr;
    return Send(kOrderFilterList, nullptr, &out) == 0 ? TakeText(out) : u"";
}

std::int32_t EnginePlayer::Volume(std::optional<std::int32_t> set) {
    // The flag byte is 1 when a volume is given and 0 for a read. In both cases the volume field
    // is read back afterwards.
    TOrderVolume volume{
        {0, sizeof(TOrderVolume)}, set.value_or(0), static_cast<std::uint8_t>(set ? 1 : 0), {}};
    Send(kOrderVolume, &volume);
    return volume.volume;
}

bool EnginePlayer::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit.count());
    QTimer wake; // ends the last wait at the deadline; a timer that fired early is started again
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    // done() is checked before the deadline, so a condition that holds when time has run out still
    // counts as success.
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        if (!wake.isActive()) {
            // A single-shot timer set to the remaining time (at least 1 ms) makes processEvents
            // return by the deadline even if no other event arrives.
            wake.start(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

std::vector<std::vector<std::byte>> EnginePlayer::RecordsOf(std::uint32_t kind) const {
    std::vector<std::vector<std::byte>> records;
    for (const auto& record : client_.records) {
        if (U32At(record, 8) == kind) {
            records.push_back(record);
        }
    }
    return records;
}

std::vector<EnginePlayer::Status> EnginePlayer::StatusRecords() const {
    std::vector<Status> statuses;
    for (const auto& record : RecordsOf(kCoreMessageStatus)) {
        // Status records carry kind, value1 and value2 at byte offsets 16, 20 and 24.
        statuses.push_back({U32At(record, 16), U32At(record, 20), U32At(record, 24)});
    }
    return statuses;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> EnginePlayer::Statuses() const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> statuses;
    for (const Status& status : StatusRecords()) {
        // Keeps kind and value1 and drops value2.
        statuses.emplace_back(status.kind, status.value1);
    }
    return statuses;
}

std::vector<std::string> EnginePlayer::Texts() const {
    std::vector<std::string> texts;
    for (const auto& record : client_.records) {
        if (U32At(record, 8) == kCoreMessageText && record.size() > 21) {
            // The text is read as a null-terminated narrow string starting at byte 21. The size
            // check guarantees that at least one byte is there.
            texts.emplace_back(reinterpret_cast<const char*>(record.data() + 21));
        }
    }
    return texts;
}

bool EnginePlayer::HasStatus(std::uint32_t kind) const {
    for (const auto& [status, value] : Statuses()) {
        if (status == kind) {
            return true;
        }
    }
    return false;
}

std::vector<ClientWindow::Posted> EnginePlayer::PostedOf(std::uint32_t msg) const {
    std::vector<ClientWindow::Posted> posted;
    for (const ClientWindow::Posted& message : client_.posted) {
        if (message.msg == msg) {
            posted.push_back(message);
        }
    }
    return posted;
}
