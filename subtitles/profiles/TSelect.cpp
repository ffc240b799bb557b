/*
 * Computes the span of a script's event starts and fits a selection's window to it. The destructor
 * calls ReleaseProfileItem on the selection before its members are destroyed.
 */
#include "subtitles/profiles/TSelect.h"

#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/scripts/TScriptControl.h"

#include <algorithm>

TSelect::~TSelect() {
    ReleaseProfileItem(this);
}

bool TSelect::ScriptStartRange(const TScriptControl& script, int32_t& first, int32_t& last) {
    first = 0;
    last = 0;
    bool found = false;
    for (const TSubEvents* event = script.Events.Head; event != nullptr; event = event->Next) {
        const TSubEventRecord* record = event->GetRecord();
        if (record == nullptr || event->IsComment()) {
            continue;
        }
        // The first counted event seeds both bounds, so starts that are all below 0 still give
        // their true minimum. For example, starts 5000, 2000 and 9000 give first 2000 and last
        // 9000.
        first = found ? std::min(first, record->start) : record->start;
        last = found ? std::max(last, record->start) : record->start;
        found = true;
    }
    return found;
}

bool TSelect::SpanScript() {
    int32_t first = 0;
    int32_t last = 0;
    if (Script == nullptr || !ScriptStartRange(*Script, first, last)) {
        return false;
    }
    FirstSub = first;
    LastSub = last;
    // With DVDStart equal to FirstSub, the shift DVDStart - FirstSub applied to the copies is 0.
    DVDStart = first;
    return true;
}
