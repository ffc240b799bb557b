/*
 * Maps each order number to an action that unpacks the order's request record, calls one
 * TCorePlayer operation and turns its result into the order's answer. Dispatch looks up the
 * order's row with FindOrder and refuses it while the player closes, or while a graph build waits
 * unless LeavesTheGraphAlone lets it through. For locked rows it takes the subtitle lock, then
 * checks the record with RecordFits and runs the kActions entry at the same index as the row.
 * kActions must hold one entry per row of kOrderTable, in the same order, which a static_assert
 * checks when compiling. Most actions map true to 0 and false to -1 through Answer.
 */
#include "core/src/TOrderDispatcher.h"

#include "core/src/TCorePlayer.h"
#include "platform/text/WideString.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <span>

namespace {

// Below the subtitle and on-screen orders, those that leave the graph and its description alone, which
// may come while a build waits for its graph (the host's events run meanwhile); the stop ends the build.
// Ascending.
constexpr std::array kOrdersWhileBuilding{
    kOrderStop,          kOrderVolume,    kOrderCursor,    kOrderShowVideo,      kOrderHideVideo,
    kOrderParentWindows, kOrderColourKey, kOrderLogFile,   kOrderVideoLayout,    kOrderPlayState,
    kOrderMediaName,     kOrderGraphLog,  kOrderClockTime, kOrderVideoRectangle,
};

// The binary search in LeavesTheGraphAlone needs this ascending order, so adding an order out of
// place fails the build here.
static_assert(std::is_sorted(kOrdersWhileBuilding.begin(), kOrdersWhileBuilding.end()));

// Numbers from kOrderClearSubtitles up always pass. Below that, only the orders listed in
// kOrdersWhileBuilding pass, so a new low order is refused during a build until it is added to
// that list.
bool LeavesTheGraphAlone(std::uint32_t order) {
    return order >= kOrderClearSubtitles ||
           std::binary_search(kOrdersWhileBuilding.begin(), kOrdersWhileBuilding.end(), order);
}

using TAction = int (*)(TCorePlayer& player, void* record, void** out);

// A row of kActions. ActionsFollowTable compares the order number with kOrderTable, while Dispatch
// finds the action by row index, not by this number.
struct TOrderAction {
    std::uint32_t order;
    TAction run;
};

// Dispatch runs an action only after RecordFits accepted the record for the order's row, and the
// action then reads the record through this view of its record type.
template <class R> R& As(void* record) {
    return *static_cast<R*>(record);
}

// Gives the byte address `offset` bytes into a record, for fields that are read by memcpy or
// handed on as raw bytes.
const std::byte* At(const void* record, std::size_t offset) {
    return static_cast<const std::byte*>(record) + offset;
}

// A player operation that returns false gives -1, the same answer Dispatch uses for its own
// refusals.
int Answer(bool ok) {
    return ok ? 0 : -1;
}

// Reads the size word through memcpy, which has no alignment requirement, so a record at any
// address can be checked before it is viewed as a record type.
std::uint32_t SizeWord(const void* record) {
    std::uint32_t size;
    std::memcpy(&size, At(record, offsetof(TOrderRecord, size)), sizeof(size));
    return size;
}

// The shapes most orders share: no record, an out block, or the whole record handed over.
template <bool (TCorePlayer::*Op)()> int Bare(TCorePlayer& p, void*, void**) {
    return Answer((p.*Op)());
}

template <bool (TCorePlayer::*Op)(void**)> int OutBlock(TCorePlayer& p, void*, void** out) {
    return Answer((p.*Op)(out));
}

// The operation returns nothing, so this shape always answers 0.
template <void (TCorePlayer::*Op)()> int Always(TCorePlayer& p, void*, void**) {
    (p.*Op)();
    return 0;
}

// The operation gets the whole record by reference. With a non-const R it can write its results
// back into the caller's record.
template <class R, bool (TCorePlayer::*Op)(R&)> int WholeRecord(TCorePlayer& p, void* r, void**) {
    return Answer((p.*Op)(As<R>(r)));
}

// Calls no player operation, so its 0 only says that the shared checks in Dispatch passed.
int Ping(TCorePlayer&, void*, void**) {
    return 0;
}

int Rate(TCorePlayer& p, void* r, void**) {
    // The record holds the rate in thousandths: 1500 becomes 1.5.
    return Answer(p.SetRate(As<TOrderRate>(r).rateX1000 * 0.001));
}

int FrameStep(TCorePlayer& p, void* r, void**) {
    return Answer(p.StepFrames(As<TOrderFrameStep>(r).count));
}

int PlayAtTime(TCorePlayer& p, void* r, void**) {
    return Answer(p.PlayAtTime(As<TOrderPlayAtTime>(r).milliseconds));
}

int PlayAtTimeInTitle(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderPlayAtTimeInTitle>(r);
    return Answer(p.PlayAtTimeInTitle(rec.title, rec.timeCode));
}

int RelativeSeek(TCorePlayer& p, void* r, void**) {
    return Answer(p.SeekRelative(As<TOrderRelativeSeek>(r).milliseconds));
}

int DvdMenu(TCorePlayer& p, void* r, void**) {
    return Answer(p.ShowDvdMenu(As<TOrderDvdMenu>(r).menu));
}

int DvdButton(TCorePlayer& p, void* r, void**) {
    return Answer(p.SelectDvdButton(As<TOrderDvdButton>(r).button));
}

int TitleChapter(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderTitleChapter>(r);
    return Answer(p.PlayTitleChapter(rec.title, rec.chapter));
}

int Volume(TCorePlayer& p, void* r, void**) {
    auto& rec = As<TOrderVolume>(r);
    // The player's answer is written back into the record, so the caller reads the volume
    // afterwards whether it set one (set != 0) or only asked.
    rec.volume = p.Volume(rec.set != 0, rec.volume);
    return 0;
}

int Cursor(TCorePlayer& p, void* r, void**) {
    return Answer(p.ShowCursor(As<TOrderCursor>(r).visible != 0));
}

// The one order that answers 1 for success.
int AudioStream(TCorePlayer& p, void* r, void**) {
    // Success gives 1 and failure gives 0, instead of Answer's 0 and -1.
    return p.SelectAudioStream(As<TOrderStreams>(r).audio) ? 1 : 0;
}

int SubpictureStream(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderStreams>(r);
    return Answer(p.SelectSubpictureStream(rec.subpicture, rec.subpictureShown));
}

int Angle(TCorePlayer& p, void* r, void**) {
    return Answer(p.SelectAngle(As<TOrderStreams>(r).angle));
}

int GraphDescription(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderGraphDescription>(r);
    p.SetGraphDescription(rec.kind, rec.text);
    return 0;
}

int SaveGraph(TCorePlayer& p, void* r, void**) {
    return Answer(p.SaveGraph(As<TOrderSaveGraph>(r).fileName));
}

int ParentWindows(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderParentWindows>(r);
    p.SetParentWindows(rec.videoPanel, rec.fullScreenWindow);
    return 0;
}

int ColourKey(TCorePlayer& p, void* r, void**) {
    return Answer(p.SetColourKey(As<TOrderColourKey>(r).colour));
}

int GraphVariable(TCorePlayer& p, void* r, void**) {
    // Both fields must hold a terminator inside their fixed length. If either lacks one, FixedText
    // gives nothing and the order answers -1 without calling the player.
    const auto name =
        TOrderDispatcher::FixedText(At(r, offsetof(TOrderGraphVariable, name)), kGraphVariableNameUnits);
    const auto value =
        TOrderDispatcher::FixedText(At(r, offsetof(TOrderGraphVariable, value)), kGraphVariableValueUnits);
    return Answer(name && value && p.SetGraphVariable(*name, *value));
}

// Mode 0 asks for the current mode, which is written back.
int DisplayMode(TCorePlayer& p, void* r, void**) {
    auto& rec = As<TOrderDisplayMode>(r);
    // Any other value is taken as the mode to set, and the record is left unchanged in that case.
    if (rec.mode == kDisplayModeAsk) {
        rec.mode = p.DisplayMode();
    } else {
        p.SetDisplayMode(rec.mode);
    }
    return 0;
}

int FilterProperties(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderFilterProperties>(r);
    p.ShowFilterProperties(rec.ownerWindow, rec.filterNumber);
    return 0;
}

int LogFile(TCorePlayer& p, void* r, void**) {
    // The record itself is the file name, read as a char string.
    p.SetLogFile(static_cast<const char*>(r));
    return 0;
}

int CaptureRing(TCorePlayer& p, void* r, void**) {
    return Answer(p.SetCaptureRing(As<TOrderCaptureRing>(r).frames));
}

// 250, 251 and 252 share their two names, each terminated inside its field.
template <class Run> int WithDvdStateNames(void* r, Run run) {
    // Both names are read with the same unit count. The operation runs only when both have
    // terminators; otherwise the answer is -1.
    const auto file =
        TOrderDispatcher::FixedText(At(r, offsetof(TOrderDvdState, storageFile)), kDvdStateNameUnits);
    const auto stream =
        TOrderDispatcher::FixedText(At(r, offsetof(TOrderDvdState, streamName)), kDvdStateNameUnits);
    return Answer(file && stream && run(*file, *stream));
}

int SaveDvdState(TCorePlayer& p, void* r, void**) {
    const bool flag = As<TOrderDvdState>(r).flag != 0;
    return WithDvdStateNames(
        r, [&](const auto& file, const auto& stream) { return p.SaveDvdState(file, stream, flag); });
}

int RestoreDvdState(TCorePlayer& p, void* r, void**) {
    return WithDvdStateNames(
        r, [&](const auto& file, const auto& stream) { return p.RestoreDvdState(file, stream); });
}

int DeleteDvdState(TCorePlayer& p, void* r, void**) {
    return WithDvdStateNames(
        r, [&](const auto& file, const auto& stream) { return p.DeleteDvdState(file, stream); });
}

int PlayState(TCorePlayer& p, void* r, void**) {
    // The record is only written here: the current play state goes back to the caller in its state
    // field.
    As<TOrderPlayState>(r).state = p.PlayState();
    return 0;
}

// The answer is the clock time itself.
int ClockTime(TCorePlayer& p, void*, void**) {
    // Returned as it is, without Answer, so this order's answer is the player's ClockTime value
    // rather than 0 or -1.
    return p.ClockTime();
}

int SubtitlesOn(TCorePlayer& p, void* r, void**) {
    p.SetSubtitlesOn(As<TOrderSubtitlesOn>(r).on != 0);
    return 0;
}

// The page block starts with its head at +12 and runs to the record's length.
int SubtitlePages(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderSubtitlePages>(r);
    constexpr std::size_t kBlock = offsetof(TOrderSubtitlePages, pageHeadSize);
    // The span runs from pageHeadSize to the record's end: with a length of 512 and the head at
    // +12, it holds 500 bytes. RecordFits has already required the length word to equal the size
    // word and to be at least the row's size.
    return Answer(p.LoadSubtitlePages(rec.title, std::span(At(r, kBlock), rec.length - kBlock)));
}

int Styles(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderStyles>(r);
    return Answer(p.SetStyles(rec.step, rec.style));
}

int ProfileFlag(TCorePlayer& p, void* r, void**) {
    p.SetProfileFlag(As<TOrderProfileFlag>(r).flag != 0);
    return 0;
}

int ProfileTitle(TCorePlayer& p, void* r, void**) {
    return Answer(p.SelectProfileTitle(As<TOrderProfileTitle>(r).title));
}

int SubtitleOffset(TCorePlayer& p, void* r, void**) {
    p.SetSubtitleOffset(As<TOrderSubtitleOffset>(r).milliseconds);
    return 0;
}

int StyleOverride(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderStyleOverride>(r);
    p.SetStyleOverride({rec.shadowDepth, rec.outlineStyle, rec.outlineWidth});
    return 0;
}

int OsdItem(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderOsdItem>(r);
    return Answer(p.AddOsdItem(rec.type, rec.duration, rec.layer, rec.data, rec.dataBytes));
}

int OsdStyle(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderOsdStyle>(r);
    return Answer(p.SetOsdStyle(rec.style, rec.defaultDuration, rec.enabled != 0));
}

int OsdVariable(TCorePlayer& p, void* r, void**) {
    const auto& rec = As<TOrderOsdVariable>(r);
    return Answer(p.SetOsdVariable(rec.name, rec.value));
}

using Player = TCorePlayer;

// One action per row of kOrderTable, in the same order.
constexpr std::array kActions{
    TOrderAction{kOrderPlay, Bare<&Player::Play>},
    TOrderAction{kOrderPauseToggle, Bare<&Player::PauseToggle>},
    TOrderAction{kOrderStop, Bare<&Player::Stop>},
    TOrderAction{kOrderRate, Rate},
    TOrderAction{kOrderFrameStep, FrameStep},
    TOrderAction{kOrderPlayAtTime, PlayAtTime},
    TOrderAction{kOrderPlayAtTimeInTitle, PlayAtTimeInTitle},
    TOrderAction{kOrderRelativeSeek, RelativeSeek},
    TOrderAction{kOrderDvdMenu, DvdMenu},
    TOrderAction{kOrderDvdButton, DvdButton},
    TOrderAction{kOrderTitleChapter, TitleChapter},
    TOrderAction{kOrderVolume, Volume},
    TOrderAction{kOrderCursor, Cursor},
    TOrderAction{kOrderNextChapter, Bare<&Player::NextChapter>},
    TOrderAction{kOrderPreviousChapter, Bare<&Player::PreviousChapter>},
    TOrderAction{kOrderAudioStream, AudioStream},
    TOrderAction{kOrderSubpictureStream, SubpictureStream},
    TOrderAction{kOrderAngle, Angle},
    TOrderAction{kOrderRefreshPosition, Always<&Player::RefreshPosition>},
    TOrderAction{kOrderShowVideo, Bare<&Player::ShowVideo>},
    TOrderAction{kOrderHideVideo, Bare<&Player::HideVideo>},
    TOrderAction{kOrderGraphDescription, GraphDescription},
    TOrderAction{kOrderSaveGraph, SaveGraph},
    TOrderAction{kOrderParentWindows, ParentWindows},
    TOrderAction{kOrderColourKey, ColourKey},
    TOrderAction{kOrderGraphVariable, GraphVariable},
    TOrderAction{kOrderDisplayMode, DisplayMode},
    TOrderAction{kOrderFilterProperties, FilterProperties},
    TOrderAction{kOrderLogFile, LogFile},
    TOrderAction{kOrderCaptureRing, CaptureRing},
    TOrderAction{kOrderVideoLayout, WholeRecord<const TOrderVideoLayout, &Player::SetVideoLayout>},
    TOrderAction{kOrderSaveDvdState, SaveDvdState},
    TOrderAction{kOrderRestoreDvdState, RestoreDvdState},
    TOrderAction{kOrderDeleteDvdState, DeleteDvdState},
    TOrderAction{kOrderCurrentPicture, OutBlock<&Player::CurrentPicture>},
    TOrderAction{kOrderDiscInformation, WholeRecord<TOrderDiscInformation, &Player::ReadDiscInformation>},
    TOrderAction{kOrderPlayState, PlayState},
    TOrderAction{kOrderMediaName, OutBlock<&Player::MediaName>},
    TOrderAction{kOrderTitlesChapters, OutBlock<&Player::TitlesAndChapters>},
    TOrderAction{kOrderFilterList, OutBlock<&Player::FilterList>},
    TOrderAction{kOrderMediaContent, OutBlock<&Player::MediaContent>},
    TOrderAction{kOrderGraphLog, OutBlock<&Player::GraphLog>},
    TOrderAction{kOrderClockTime, ClockTime},
    TOrderAction{kOrderVideoRectangle, WholeRecord<TOrderVideoRectangle, &Player::VideoRectangle>},
    TOrderAction{kOrderCapturedFrame, WholeRecord<TOrderCapturedFrame, &Player::ReadCapturedFrame>},
    TOrderAction{kOrderClearSubtitles, Bare<&Player::ClearSubtitles>},
    TOrderAction{kOrderSubtitlesOn, SubtitlesOn},
    TOrderAction{kOrderSubtitlePages, SubtitlePages},
    TOrderAction{kOrderStyles, Styles},
    TOrderAction{kOrderProfileFlag, ProfileFlag},
    TOrderAction{kOrderProfileTitle, ProfileTitle},
    TOrderAction{kOrderSubtitleOffset, SubtitleOffset},
    TOrderAction{kOrderStyleOverride, StyleOverride},
    TOrderAction{kOrderFreezeMessages, Always<&Player::FreezeMessages>},
    TOrderAction{kOrderUnfreezeMessages, Always<&Player::UnfreezeMessages>},
    TOrderAction{kOrderOsdItem, OsdItem},
    TOrderAction{kOrderClearOsdItems, Bare<&Player::ClearOsdItems>},
    TOrderAction{kOrderOsdStyle, OsdStyle},
    TOrderAction{kOrderOsdVariable, OsdVariable},
    TOrderAction{kOrderClearOsdVariables, Bare<&Player::ClearOsdVariables>},
    TOrderAction{kOrderPing, Ping},
};

// Evaluated when compiling. The sizes must match, and each entry's order number must equal
// kOrderTable's at the same index, because Dispatch picks the action by row index alone.
constexpr bool ActionsFollowTable() {
    if (kActions.size() != kOrderTable.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (kActions[i].order != kOrderTable[i].order) {
            return false;
        }
    }
    return true;
}
static_assert(ActionsFollowTable(), "one action per row of kOrderTable, in its order");

} // namespace

TOrderDispatcher::TOrderDispatcher(TCorePlayer& player) : player_(player) {}

int TOrderDispatcher::Dispatch(std::uint32_t order, void* record, void** out) const {
    // Checked first, so a closing player's out pointer is not written either.
    if (player_.IsClosing()) {
        return -1;
    }
    // Cleared before any refusal below, so every later refusal leaves *out null.
    if (out != nullptr) {
        *out = nullptr;
    }
    const TOrderInfo* info = FindOrder(order);
    // Unknown orders, and orders outside LeavesTheGraphAlone while a graph build waits, are
    // refused before any lock is taken.
    if (info == nullptr || (player_.GraphBuilding() && !LeavesTheGraphAlone(order))) {
        return -1;
    }
    // Orders that touch subtitle state hold the lock from before their record is checked.
    std::unique_lock lock(player_.SubtitleLock(), std::defer_lock);
    // Only rows marked locked take the lock. It is held through the record check and the action,
    // and released when Dispatch returns.
    if (info->locked) {
        lock.lock();
    }
    // An order whose row needs an out block is refused when the caller gave none.
    if (!RecordFits(*info, record) || (info->needsOut && out == nullptr)) {
        return -1;
    }
    // The row's index in kOrderTable is the index of its action, and ActionsFollowTable guarantees
    // the two agree.
    return kActions[static_cast<std::size_t>(info - kOrderTable.data())].run(player_, record, out);
}

bool TOrderDispatcher::RecordFits(const TOrderInfo& info, const void* record) {
    switch (info.record) {
    case TOrderRecordKind::None:
        return true;
    case TOrderRecordKind::BareName:
        return record != nullptr;
    case TOrderRecordKind::Fixed:
        // A fixed record must state exactly the row's size; any larger or smaller size word is
        // refused.
        return record != nullptr && SizeWord(record) == info.size;
    case TOrderRecordKind::Pages: {
        // A page record must be at least the row's size, and its own length word must repeat the
        // size word. A size word of 512 with a length of 512 passes; a length of 500 fails.
        if (record == nullptr || SizeWord(record) < info.size) {
            return false;
        }
        std::uint32_t length;
        std::memcpy(&length, At(record, offsetof(TOrderSubtitlePages, length)), sizeof(length));
        return length == SizeWord(record);
    }
    }
    // Reached only for a kind value outside the four cases, which is refused.
    return false;
}

// Copies the field into a string first, so a field at any alignment can be read. With 4 units and
// a terminator at unit 2, the result is the two units before it; with a terminator at unit 0 it is
// empty; with no terminator in all 4 it is nullopt.
std::optional<std::u16string> TOrderDispatcher::FixedText(const void* field, std::size_t units) {
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), field, units * sizeof(char16_t));
    const std::size_t length = plat::text::WLenBounded(text.data(), units);
    if (length == units) {
        return std::nullopt;
    }
    text.resize(length);
    return text;
}
