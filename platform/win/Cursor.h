#pragma once
// The cursor's display count, one for the process: the programs and the core they load share it.
// Showing raises it, hiding lowers it, and the pointer shows while it is at least 0. The windows that
// take part (CursorArea) blank the pointer over them while it is below 0.
#include <cstdint>
#include <functional>

namespace plat::win {

// Answers the new count.
int ShowCursor(bool show);
bool IsCursorShown();
// Raises the count until the pointer shows, or lowers it until it hides.
void SetCursorShown(bool shown);

// Watchers are called on the thread that moved the count, each time the pointer goes from shown to
// hidden or back. A watcher must not move the count or add or remove watchers; once UnwatchCursor
// returns, no call of that watcher is running or comes.
using CursorWatcher = std::function<void()>;
using CursorWatchId = std::uint64_t;
CursorWatchId WatchCursor(CursorWatcher watcher);
void UnwatchCursor(CursorWatchId id);

} // namespace plat::win
