#pragma once
// Events on the clipboard as SubStation "[Events]" text: a section head, a format line and one
// "Dialogue:" or "Comment:" line per event. The format carries no name and no layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TScriptControl;
class TTextEvent;

namespace eventsclipboard {

// The line of one event: "Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,,,,,Hello". Margins and
// effect of 0 are written as empty fields; the style name is written as it is (a style named "0"
// stays "0").
std::u16string EventLine(const TTextEvent& event);
// The section head, the format line and the events' lines, each line ended by CR LF.
std::u16string EventsText(const std::vector<const TTextEvent*>& events);
// Parses clipboard text (a byte-order mark in front is dropped) into `script` as SubStation text.
// False when it holds no SubStation section.
bool ParseEventsText(std::u16string_view text, TScriptControl& script);
// The same for 8-bit text of an unknown code page (detected).
bool ParseEventsBytes(std::string_view bytes, TScriptControl& script);

} // namespace eventsclipboard
