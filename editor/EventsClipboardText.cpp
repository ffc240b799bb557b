/*
 * Turns timed text events into SubStation "[Events]" clipboard text and reads such text back into
 * a script. EventLine builds one line from an event's text record and text. EventsText puts the
 * section head and format line before the lines and ends each with CR LF. ParseEventsText turns
 * UTF-16 text into UTF-16LE bytes behind a byte-order mark for TScriptControl::Parse, while
 * ParseEventsBytes passes 8-bit text with kDetectCodePage.
 */
#include "editor/EventsClipboardText.h"

#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"

namespace eventsclipboard {

namespace {

constexpr std::u16string_view kHead = u"[Events]\r\n";
constexpr std::u16string_view kFormat =
    u"Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
constexpr char16_t kByteOrderMark = 0xFEFF;

std::u16string Time(int32_t ms) {
    std::u16string text;
    scrutils::FormatTimeMsW(ms, text);
    return text;
}

std::u16string Decimal(int32_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// A number field: empty for 0, as the format's readers take an empty field as 0.
std::u16string Number(int32_t value) {
    // e.g. a margin of 0 gives ",," and a margin of 12 gives ",12,".
    return value == 0 ? std::u16string() : Decimal(value);
}

std::u16string_view StyleName(const TTextEventRecord& record) {
    // The name sits in a fixed array, so it is cut at the first NUL; with none, find gives npos
    // and substr keeps the whole array.
    const std::u16string_view field(record.styleName, std::size(record.styleName));
    return field.substr(0, field.find(u'\0'));
}

} // namespace

std::u16string EventLine(const TTextEvent& event) {
    const TTextEventRecord* record = event.GetTextRecord();
    if (record == nullptr) {
        // An event without a text record gives an empty line, and EventsText still ends that line
        // with CR LF.
        return {};
    }
    std::u16string line = record->head.comment != 0 ? u"Comment" : u"Dialogue";
    line += u": Marked=" + Decimal(record->marked);
    line += u',' + Time(record->head.start) + u',' + Time(record->head.end) + u',';
    line += StyleName(*record);
    // Ends the style field and leaves the Name field empty, as the format has one but no name is
    // written.
    line += u",,";
    line += Number(record->marginL) + u',' + Number(record->marginR) + u',' + Number(record->marginV) + u',';
    line += Number(record->effect) + u',';
    line += event.GetText();
    return line;
}

std::u16string EventsText(const std::vector<const TTextEvent*>& events) {
    std::u16string text(kHead);
    text += kFormat;
    for (const TTextEvent* event : events) {
        text += EventLine(*event) + u"\r\n";
    }
    return text;
}

bool ParseEventsText(std::u16string_view text, TScriptControl& script) {
    if (!text.empty() && text.front() == kByteOrderMark) {
        text.remove_prefix(1);
    }
    // UTF-16LE after its mark: the script reader takes the text as it stands.
    std::string bytes = "\xFF\xFE";
    // Each UTF-16 unit becomes two bytes, low byte first: u'A' (0x0041) gives 0x41 0x00.
    bytes.reserve(2 + text.size() * 2);
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    // Flags 0 here, unlike ParseEventsBytes, which asks Parse to detect the code page.
    return script.Parse(bytes, 0);
}

bool ParseEventsBytes(std::string_view bytes, TScriptControl& script) {
    return script.Parse(bytes, TScriptControl::kDetectCodePage);
}

} // namespace eventsclipboard
