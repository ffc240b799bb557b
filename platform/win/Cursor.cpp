#include "platform/win/Cursor.h"

#include "platform/win/ListenerList.h"

#include <atomic>
#include <utility>

namespace plat::win {

namespace {

std::atomic<int> cursorCount{0};

ListenerList<>& Watchers() {
    static ListenerList<> watchers;
    return watchers;
}

} // namespace

int ShowCursor(bool show) {
    const int count = show ? ++cursorCount : --cursorCount;
    // The pointer changed when the count just reached 0 from below, or just fell below it.
    if (count == (show ? 0 : -1)) {
        Watchers().Tell();
    }
    return count;
}

bool IsCursorShown() {
    return cursorCount.load() >= 0;
}

void SetCursorShown(bool shown) {
    while (IsCursorShown() != shown) {
        ShowCursor(shown);
    }
}

CursorWatchId WatchCursor(CursorWatcher watcher) {
    return Watchers().Add(std::move(watcher));
}

void UnwatchCursor(CursorWatchId id) {
    Watchers().Remove(id);
}

} // namespace plat::win
