/*
 * Builds the report the core shows for each error kind the playback engine raises. A report holds
 * a list of texts, each with a severity, followed by a flag that says whether playback stops and
 * the answer returned to the engine. For picks a handler by kind. Some kinds get a fixed text.
 * Others go to a helper that reads the sub code, the result code or the disc name. The helpers
 * look the code up in small constant tables with a linear search. Graph errors take their text
 * from MediaErrorText, and file errors take theirs from a table of their own. Every call builds a
 * fresh report, and nothing is shared between calls.
 */
#include "core/src/TCoreErrorTexts.h"

#include "core/include/VokradNotifications.h"
#include "core/src/MediaErrorText.h"
#include "platform/media/Result.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// A report of one text, or of none for an empty text.
TCoreErrorReport One(std::string_view text, std::uint8_t severity, bool stops, bool answer) {
    // The report starts with no texts. The stop flag and the answer fill the report's next two
    // members, in that order.
    TCoreErrorReport report{{}, stops, answer};
    // An empty text adds no entry, but the flags still hold. So a key missing from a table still
    // yields a report that can stop playback, only without a message.
    if (!text.empty()) {
        report.texts.push_back({std::string(text), severity});
    }
    return report;
}

// Stops playback and answers false: the error ends what the engine was doing.
TCoreErrorReport Stopping(std::string_view text, std::uint8_t severity) {
    return One(text, severity, true, false);
}

// Pairs a numeric key with its message. The key type is a parameter so the same search works for
// every table.
template <class Key> struct TKeyedText {
    Key key;
    std::string_view text;
};

// Returns the first row whose key equals the given one, or an empty view when none does. Callers
// pass that empty view to One, which then adds no text.
template <class Key, std::size_t N>
std::string_view Find(const std::array<TKeyedText<Key>, N>& table, Key key) {
    const auto* row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.key == key; });
    return row != table.end() ? row->text : std::string_view{};
}

// Keyed by the DvdPlayback sub code, 1 to 8. Keys 2 and 6 share one sentence. The unreadable title
// set sub code never reaches this table, because DvdPlayback handles it first.
constexpr std::array kDvdPlaybackTexts{
    TKeyedText<std::uint32_t>{1,
                              "An unexpected error (possibly incorrectly authored content) was encountered. "
                              "Can't playback this DVD-Video disc."},
    TKeyedText<std::uint32_t>{2, "This DVD-Video disc cannot be played on this system."},
    TKeyedText<std::uint32_t>{3, "This DVD-Video disc is incorrectly authored for v1.0  of the spec.\n"
                                 "Can't playback this disc."},
    TKeyedText<std::uint32_t>{4, "This DVD-Video disc is not authored to be played in the current system "
                                 "region.\nChanging the system region may fix the region mismatch."},
    TKeyedText<std::uint32_t>{
        5, "Player parental level is set lower than the lowest parental\n"
           "level available in this DVD-Video content.\nCannot playback this DVD-Video disc."},
    TKeyedText<std::uint32_t>{6, "This DVD-Video disc cannot be played on this system."},
    TKeyedText<std::uint32_t>{7, "No DVD-Video disc can be played on this system, because \n"
                                 "the system region does not match the decoder region.\n"
                                 "Please contact the manufacturer of this system."},
    TKeyedText<std::uint32_t>{8, "This DVD-Video disc cannot be played on this system, because it is\n"
                                 "not authored to be played in the installed decoder's region."},
};

// Keyed by the DirectDraw sub code, 1 to 5. Any other sub code finds no text here.
constexpr std::array kDirectDrawTexts{
    TKeyedText<std::uint32_t>{1, "Error Creating DirectDraw Surface"},
    TKeyedText<std::uint32_t>{2, "Unable to set DirectDraw coop mode"},
    TKeyedText<std::uint32_t>{3, "Unable to create the surface"},
    TKeyedText<std::uint32_t>{4, "Unable to create the DirectDraw Clipper"},
    TKeyedText<std::uint32_t>{5, "Unable to create the Back Surface"},
};

// DirectDraw appends this after the looked-up text, even when the sub code had no text of its own.
constexpr std::string_view kDirectDrawAdvice =
    "Try to quit any directdraw application while running this program";

// A file result row. Its stops value also decides the answer: FilePlayback answers the opposite of
// it.
struct TFileResult {
    std::uint32_t result;
    std::string_view text;
    bool stops;
};

// Turns an HResult into the unsigned form in which FilePlayback receives its result. It is
// constexpr so the table below can be built at compile time.
constexpr std::uint32_t Code(plat::media::HResult hr) {
    return static_cast<std::uint32_t>(hr);
}

// VFW_S_PARTIAL_RENDER is the only row whose stops is false. That result leaves playback running
// and answers true, while every other listed result stops it and answers false.
constexpr std::array kFileResults{
    TFileResult{Code(plat::media::VFW_E_UNSUPPORTED_STREAM),
                "Cannot play the file: the format is not supported.", true},
    TFileResult{Code(plat::media::VFW_S_PARTIAL_RENDER),
                "Some streams in this movie are in an unsupported format. ", false},
    TFileResult{Code(plat::media::VFW_S_VIDEO_NOT_RENDERED),
                "Cannot play the video stream: could not find a suitable renderer.", true},
    TFileResult{Code(plat::media::VFW_E_CANNOT_LOAD_SOURCE_FILTER),
                "The source filter for this file could not be loaded.", true},
    TFileResult{Code(plat::media::VFW_E_NOT_FOUND), "An object or name was not found.", true},
    TFileResult{Code(plat::media::VFW_E_INVALID_FILE_FORMAT), "The file format is invalid", true},
    TFileResult{Code(plat::media::VFW_E_UNKNOWN_FILE_TYPE), "The media type of this file is not recognized.",
                true},
};

// The keys are single bits, tested against a mask of failed streams. For example, streams = 5
// (bits 1 and 4) adds the video and subpicture lines.
constexpr std::array kFailedStreams{
    TKeyedText<std::uint32_t>{1, "Video stream failled"},
    TKeyedText<std::uint32_t>{2, "Audio stream failled"},
    TKeyedText<std::uint32_t>{4, "Subpicture stream failled"},
};

// Added after the stream lines in every StreamsFailed report, with the advice severity.
constexpr std::string_view kStreamsAdvice =
    "If the video stream have failled look if you dont have any open MediaPlayer Window.\n"
    "Event if it's only a explorer windows containing DivX file it can be \n"
    "enough for the DirectShow function to failled\n"
    "It is better if you close all explorer window containing video media file\n"
    "during execution of this program.";

} // namespace

// Every case returns straight away. The test, closed-caption, file-not-found and no-graph kinds do
// not stop playback. Of those, only no-graph answers false.
TCoreErrorReport TCoreErrorTexts::For(std::uint32_t kind, std::uint32_t subCode, std::uint32_t result,
                                      std::string_view disc) {
    switch (kind) {
    case kTest:
        return One("This is a test", kSeverityWarning, false, true);
    // Both graph kinds describe the same result code. A failed graph is reported as fatal and a
    // graph error as an error, and both stop playback.
    case kGraphFailed:
        return Stopping(MediaErrorText(result), kSeverityFatal);
    case kGraphError:
        return Stopping(MediaErrorText(result), kSeverityError);
    // The sub code selects the message. The result and disc arguments are not used here.
    case kNoDvdVolume:
        return NoDvdVolume(subCode);
    case kStreamsFailed:
        return StreamsFailed(subCode, result);
    case kClosedCaption:
        return One("Close caption rendering impossible", kSeverityWarning, false, true);
    case kDvdSoftware:
        return Stopping("DirectShow DVD software not installed properly.", kSeverityFatal);
    case kDvdPlayback:
        return DvdPlayback(subCode, disc);
    case kDirectDraw:
        return DirectDraw(subCode);
    case kNoGraph:
        return One("DVD-Video playback graph hasn't been built yet", kSeverityWarning, false, false);
    case kFilePlayback:
        return FilePlayback(result);
    case kInterfaces:
        return Stopping(
            "Some DirectX 8 interfaces failled to load,\nMake sure you have DirectX 8 or more installed",
            kSeverityError);
    case kFileNotFound:
        return One("File Not Found", kSeverityWarning, false, true);
    case kOverlay:
        return Stopping(
            "Unable to access the overlay surface.\n\nPlease make sure that no other program\nis using it",
            kSeverityFatal);
    // A value-initialised report has no texts and zero flags, so a kind that is not handled shows
    // nothing.
    default: // kSilent and every kind above the table
        return {};
    }
}

// Sub code 2 means no volume was found, and 1 means the disc format is invalid. Any other value
// still stops playback, but with no text.
TCoreErrorReport TCoreErrorTexts::NoDvdVolume(std::uint32_t subCode) {
    switch (subCode) {
    case 2:
        return Stopping("No valid DVD-Video volume could be located", kSeverityError);
    case 1:
        return Stopping("The format of the disk in DVD-Rom drive is invalid", kSeverityError);
    default:
        return Stopping({}, kSeverityError);
    }
}

// A title set that cannot be read is told as the player tells a disc that does not play, naming the disc, so
// that it reads the same whether the disc fails as it starts or when playback reaches that title set.
TCoreErrorReport TCoreErrorTexts::DvdPlayback(std::uint32_t subCode, std::string_view disc) {
    // Every sub code but the unreadable title set goes through the table. An unknown sub code
    // stops playback with no text.
    if (subCode != kDvdTitleSetUnreadable) {
        return Stopping(Find(kDvdPlaybackTexts, subCode), kSeverityFatal);
    }
    // With disc "Movie" the text begins Unable to play the DVD "Movie". With an empty name it
    // begins Unable to play the DVD. The quoted name and its leading space are left out.
    const std::string named = disc.empty() ? std::string() : " \"" + std::string(disc) + "\"";
    return Stopping(
        "Unable to play the DVD" + named +
            ". A title set of the disc cannot be read: its information (.IFO file or .BUP copy) is "
            "missing, unreadable or damaged.",
        kSeverityFatal);
}

TCoreErrorReport TCoreErrorTexts::StreamsFailed(std::uint32_t count, std::uint32_t streams) {
    // The report opens with a one-space line at warning severity. It does not stop playback and
    // answers true.
    TCoreErrorReport report{{{" ", kSeverityWarning}}, false, true};
    // The count is printed as a signed 32-bit number. A count of 3 prints as 3, but values above
    // INT32_MAX would print as negative.
    report.texts.push_back(
        {plat::text::FormatA("Number of failled stream : %d", static_cast<std::int32_t>(count)),
         kSeverityWarning});
    // Stream lines follow the table's order, video then audio then subpicture. Bits not in the
    // table add nothing.
    for (const auto& stream : kFailedStreams) {
        if ((streams & stream.key) != 0) {
            report.texts.push_back({std::string(stream.text), kSeverityWarning});
        }
    }
    // The advice is added even when no known bit is set, so the report always ends with it.
    report.texts.push_back({std::string(kStreamsAdvice), kSeverityAdvice});
    return report;
}

TCoreErrorReport TCoreErrorTexts::DirectDraw(std::uint32_t subCode) {
    // A DirectDraw report neither stops playback nor answers true. For an unknown sub code it
    // carries only the advice line.
    TCoreErrorReport report = One(Find(kDirectDrawTexts, subCode), kSeverityFatal, false, false);
    report.texts.push_back({std::string(kDirectDrawAdvice), kSeverityFatal});
    return report;
}

// Looks the result up by its unsigned value. A listed code keeps its own text and stops flag, and
// any other code gets the generic text that stops playback.
TCoreErrorReport TCoreErrorTexts::FilePlayback(std::uint32_t result) {
    const auto* row = std::find_if(kFileResults.begin(), kFileResults.end(),
                                   [&](const auto& r) { return r.result == result; });
    if (row == kFileResults.end()) {
        return Stopping("Unable to playback file.", kSeverityError);
    }
    // The answer is the inverse of stops. A partial render keeps playing and answers true, while
    // any other listed result stops playback and answers false.
    return One(row->text, kSeverityError, row->stops, !row->stops);
}
