/*
 * Turns a media or disc result code into a readable text of bounded length. The code is looked up
 * in one table that pairs each HResult with its sentence. A code not in the table gets a formatted
 * text that names it in hex. Either text is then cut to kMediaErrorTextBytes. Nothing is shared
 * between calls, and the table is a constant array searched on every call.
 */
#include "core/src/MediaErrorText.h"

#include "platform/dvd/DvdTypes.h"
#include "platform/media/Result.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

namespace media = plat::media;
namespace dvd = plat::dvd;

// One row of the lookup: a result code and the sentence that describes it, kept as a view of a
// string literal so the table needs no storage of its own.
struct TResultText {
    media::HResult result;
    std::string_view text;
};

// Success and partial-success codes (S_OK, S_FALSE, the VFW_S_ ones) have texts here as well as
// failures, so a caller that passes any result gets a sentence. Rows are searched in order, so if
// two constants share a value, the earlier row's text is used.
constexpr std::array kTexts{
    TResultText{media::S_OK, "The operation succeeded."},
    TResultText{media::S_FALSE, "The operation succeeded but had nothing to do."},
    TResultText{media::E_NOTIMPL, "The operation is not implemented."},
    TResultText{media::E_NOINTERFACE, "The object does not support the requested interface."},
    TResultText{media::E_POINTER, "An invalid pointer was passed."},
    TResultText{media::E_ABORT, "The operation was cancelled."},
    TResultText{media::E_FAIL, "Unspecified error."},
    TResultText{media::E_UNEXPECTED, "Unexpected failure."},
    TResultText{media::E_OUTOFMEMORY, "Not enough memory to complete the operation."},
    TResultText{media::E_INVALIDARG, "An argument is invalid."},
    TResultText{media::REGDB_E_CLASSNOTREG, "No filter of this class is available."},
    TResultText{media::VFW_E_INVALIDMEDIATYPE, "The media type is invalid."},
    TResultText{media::VFW_E_ALREADY_CONNECTED, "The pin is already connected."},
    TResultText{media::VFW_E_NO_ACCEPTABLE_TYPES, "The pins have no media type in common."},
    TResultText{media::VFW_E_INVALID_DIRECTION, "The pins cannot be connected in this direction."},
    TResultText{media::VFW_E_NOT_CONNECTED, "The pin is not connected."},
    TResultText{media::VFW_E_NOT_FOUND, "An object or name was not found."},
    TResultText{media::VFW_E_CANNOT_CONNECT,
                "No combination of intermediate filters could be found to make the connection."},
    TResultText{media::VFW_E_CANNOT_RENDER, "No combination of filters could be found to render the stream."},
    TResultText{media::VFW_E_WRONG_STATE, "The operation cannot be done in the graph's current state."},
    TResultText{media::VFW_E_TYPE_NOT_ACCEPTED, "The media type was not accepted."},
    TResultText{media::VFW_E_TIMEOUT, "The media did not get ready in the time allowed."},
    TResultText{media::VFW_E_INVALID_FILE_FORMAT, "The file format is invalid."},
    TResultText{media::VFW_E_UNKNOWN_FILE_TYPE, "The media type of this file is not recognized."},
    TResultText{media::VFW_E_CANNOT_LOAD_SOURCE_FILTER,
                "The source filter for this file could not be loaded."},
    TResultText{media::VFW_E_UNSUPPORTED_STREAM, "The file contains a stream in an unsupported format."},
    TResultText{media::VFW_S_PARTIAL_RENDER, "Some of the streams are in an unsupported format."},
    TResultText{media::VFW_S_STATE_INTERMEDIATE, "The graph is still changing its state."},
    TResultText{media::VFW_S_VIDEO_NOT_RENDERED,
                "The video stream could not be rendered: no suitable renderer was found."},
    TResultText{media::VFW_S_AUDIO_NOT_RENDERED,
                "The audio stream could not be rendered: no suitable renderer was found."},
    TResultText{media::FILE_NOT_FOUND_RESULT, "The file cannot be found."},
    TResultText{media::PATH_NOT_FOUND_RESULT, "The folder of the file cannot be found."},
    TResultText{dvd::VFW_E_DVD_OPERATION_INHIBITED, "The disc does not allow this operation here."},
    TResultText{dvd::VFW_E_DVD_INVALIDDOMAIN, "This operation is not possible in this part of the disc."},
    TResultText{dvd::VFW_E_DVD_NO_BUTTON, "There is no menu button here."},
    TResultText{dvd::VFW_E_DVD_GRAPHNOTREADY, "The disc is not ready to play."},
    TResultText{
        dvd::DVD_E_TITLESET_UNREADABLE,
        "A title set of the disc cannot be read: its information (.IFO file or .BUP copy) is missing, "
        "unreadable or damaged."},
    TResultText{dvd::DVD_E_READ_FAILED, "The disc cannot be read any further."},
};

} // namespace

// Results arrive as plain 32-bit values, so one function serves both the media and the disc
// layers' codes.
std::string MediaErrorText(std::uint32_t result) {
    const auto* row = std::find_if(kTexts.begin(), kTexts.end(), [&](const auto& r) {
        // Each row's code is cast to std::uint32_t before comparing, so a failure code given as an
        // unsigned number such as 0x80004005 matches its HResult constant whatever signedness
        // HResult has.
        return static_cast<std::uint32_t>(r.result) == result;
    });
    // An unknown code is printed as eight upper-case hex digits with leading zeros, so 0x1F gives
    // "Unknown error 0x0000001F." and 0x80070057 gives "Unknown error 0x80070057.".
    std::string text =
        row != kTexts.end() ? std::string(row->text) : plat::text::FormatA("Unknown error 0x%08X.", result);
    // Every text passes through this cut, both the table's and the formatted one, so the bound of
    // kMediaErrorTextBytes (255) that the header states depends on this step.
    text.resize(plat::text::Utf8CutLength(text, kMediaErrorTextBytes));
    return text;
}
