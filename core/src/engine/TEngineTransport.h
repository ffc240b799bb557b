#pragma once
// Transport control of the engine: play, pause, stop, rate, frame step, seeks (absolute, relative with a
// debounce on timer 102), volume, the position clock on timer 101, the play state that order 301
// answers and the end of the media. In DVD mode positions, time jumps and the play state come from the
// navigator, which reports the time itself.
#include "core/src/engine/TEngineContext.h"
#include "core/src/engine/TEngineDvd.h"

#include <cstdint>
#include <functional>

class TEngineTransport {
public:
    static constexpr plat::win::UINT_PTR kPositionTimer = 101;
    static constexpr plat::win::UINT kPositionPeriodMs = 333;
    static constexpr plat::win::UINT_PTR kSeekTimer = 102;
    static constexpr plat::win::UINT kSeekDebounceMs = 300;
    // The user operations a media file prohibits: all but stop (0x8), time search (0x20), forward and
    // backward scans (0x100, 0x200) and pause (0x80000).
    static constexpr std::uint32_t kMediaUserOperations = 0xFFF7FCD7;
    // Sub-codes of the "needs an interface the graph lacks" error.
    static constexpr std::uint32_t kNeedsRate = 3;
    static constexpr std::uint32_t kNeedsTime = 10;

    // `build` builds a graph from the stored description; `release` releases the graph.
    TEngineTransport(TEngineContext& context, TEngineDvd& dvd, std::function<bool()> build,
                     std::function<void()> release);

    bool Play();
    bool TogglePause();
    // Keeping the graph, it stops at the start; else it is released without being stopped first.
    bool StopPlayback(bool keepGraph);
    // The position clock stops and the video window hides: what goes before a graph is released.
    void Halt();
    // The stop of a graph about to be released: the position clock stops and the play state says so; the
    // graph ends as it is released rather than paused at its start, as a disc showing a still picture
    // never pauses.
    void StopForRelease();
    bool SetPlaybackRate(double rate);
    bool StepFrames(std::int32_t count);
    // Time code of bytes hours, minutes, seconds, frames (hours in the lowest byte).
    bool SeekToTimeCode(std::uint32_t timeCode);
    bool SeekRelative(std::int32_t delta);
    // Timer 102: the debounced relative seek.
    void SeekToPending();
    std::int32_t GetVolume();
    bool SetVolume(std::int32_t volume);
    // Milliseconds of the position; false when it cannot be read.
    bool GetPosition(std::uint32_t& ms, std::uint32_t& flags, std::uint32_t* titleAndChapter);
    // Timer 101: event 2 with the position.
    bool PostPosition();
    std::uint32_t GetPlayState();
    // The graph reached the end of the media: it stops at the start, ready to play again. A backward
    // scan that reached the start plays on forwards instead.
    void EndOfStream();
    // A frame step delivered its frame: the position it reached is told and status 16 follows.
    void StepComplete();
    // Starts timer 101 when the graph can tell positions and is not paused, else stops it.
    void UpdatePositionClock();

    static std::uint32_t PackTimeCode(std::int64_t ms, bool withFrames);
    static std::int64_t TimeCodeToMs(std::uint32_t timeCode);

private:
    bool ApplyRate(double rate);
    bool WaitForState(plat::media::FilterState state);
    void Hide();
    // The file's length in ms, the furthest a relative seek goes; the largest target when there is none
    // to know (a disc, an unknown length).
    std::int64_t MediaEndMs();

    TEngineContext& context_;
    TEngineDvd& dvd_;
    std::function<bool()> build_;
    std::function<void()> release_;
    bool backwards_ = false; // the media file's last rate was a backward one
};
