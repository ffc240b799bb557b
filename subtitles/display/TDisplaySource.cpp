/*
 * Builds a display source from an event: its text only when it is a text event, its keys only when
 * it has a record.
 */
#include "subtitles/display/TDisplaySource.h"

#include "subtitles/model/TTextEvent.h"

TDisplaySource PlainDisplaySource(const TSubEvents& event) {
    TDisplaySource source;
    source.text = dynamic_cast<const TTextEvent*>(&event);
    if (const TSubEventRecord* record = event.GetRecord()) {
        source.key1 = record->clientReference;
        source.key2 = record->clientValue;
    }
    return source;
}
