/*
 * Translates GStreamer errors into HRESULT-style results, and gives results their names for logs.
 * Errors that our own elements post carry the result itself as their code, in a domain of their
 * own, so ResultFromGError returns that code unchanged. Resource, stream and missing-plugin errors
 * map to the nearest file or stream result, and every other error becomes E_FAIL. PostResultError
 * is the one way such an error is posted, and ResultFromGError reads it back.
 */
#include "platform/media/Result.h"

#include <gst/gst.h>

#include <cstdio>
#include <utility>

namespace plat::media {

namespace {

// The domain of the errors our own elements post with a result as their code.
GQuark ResultDomain() {
    // A static string yields the same quark on every call, so PostResultError and ResultFromGError
    // always agree on the domain.
    return g_quark_from_static_string("tovrin-result-error-quark");
}

// A missing resource reads as a missing file, and failures to open or read it mean the source
// could not be loaded. Anything else becomes E_FAIL.
HResult FromResourceError(int code) {
    switch (code) {
    case GST_RESOURCE_ERROR_NOT_FOUND:
        return FILE_NOT_FOUND_RESULT;
    case GST_RESOURCE_ERROR_OPEN_READ:
    case GST_RESOURCE_ERROR_OPEN_READ_WRITE:
    case GST_RESOURCE_ERROR_READ:
        return VFW_E_CANNOT_LOAD_SOURCE_FILTER;
    case GST_RESOURCE_ERROR_NO_SPACE_LEFT:
        return E_OUTOFMEMORY;
    default:
        return E_FAIL;
    }
}

// Unknown types, unsupported codecs and broken containers each get their own result. Other stream
// errors fall to E_FAIL.
HResult FromStreamError(int code) {
    switch (code) {
    case GST_STREAM_ERROR_TYPE_NOT_FOUND:
        return VFW_E_UNKNOWN_FILE_TYPE;
    case GST_STREAM_ERROR_WRONG_TYPE:
    case GST_STREAM_ERROR_CODEC_NOT_FOUND:
    case GST_STREAM_ERROR_NOT_IMPLEMENTED:
        return VFW_E_UNSUPPORTED_STREAM;
    case GST_STREAM_ERROR_DEMUX:
    case GST_STREAM_ERROR_DECODE:
    case GST_STREAM_ERROR_FORMAT:
        return VFW_E_INVALID_FILE_FORMAT;
    default:
        return E_FAIL;
    }
}

} // namespace

HResult ResultFromGError(const GError* error) {
    if (error == nullptr) {
        return E_FAIL;
    }
    if (error->domain == ResultDomain()) {
        // The code round-trips. A negative result such as VFW_E_TIMEOUT, posted through
        // PostResultError, comes back as the same value, because GError codes are signed ints.
        return static_cast<HResult>(error->code);
    }
    if (error->domain == GST_RESOURCE_ERROR) {
        return FromResourceError(error->code);
    }
    if (error->domain == GST_STREAM_ERROR) {
        return FromStreamError(error->code);
    }
    // Of the core errors, only a missing plugin is mapped; every other core error stays E_FAIL.
    if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) {
        return VFW_E_UNSUPPORTED_STREAM;
    }
    return E_FAIL;
}

void PostResultError(GstElement* element, HResult hr, const std::string& text, const std::string& details) {
    // The message takes ownership of the text and details, hence the g_strdup copies. The file,
    // function and line recorded are those of this function.
    gst_element_message_full(element, GST_MESSAGE_ERROR, ResultDomain(), hr, g_strdup(text.c_str()),
                             g_strdup(details.c_str()), __FILE__, GST_FUNCTION, __LINE__);
}

std::string_view ResultName(HResult hr) {
    static constexpr std::pair<HResult, std::string_view> names[] = {
        {S_OK, "S_OK"},
        {S_FALSE, "S_FALSE"},
        {E_NOTIMPL, "E_NOTIMPL"},
        {E_NOINTERFACE, "E_NOINTERFACE"},
        {E_POINTER, "E_POINTER"},
        {E_ABORT, "E_ABORT"},
        {E_FAIL, "E_FAIL"},
        {E_UNEXPECTED, "E_UNEXPECTED"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
        {VFW_E_INVALIDMEDIATYPE, "VFW_E_INVALIDMEDIATYPE"},
        {VFW_E_ALREADY_CONNECTED, "VFW_E_ALREADY_CONNECTED"},
        {VFW_E_NO_ACCEPTABLE_TYPES, "VFW_E_NO_ACCEPTABLE_TYPES"},
        {VFW_E_INVALID_DIRECTION, "VFW_E_INVALID_DIRECTION"},
        {VFW_E_NOT_CONNECTED, "VFW_E_NOT_CONNECTED"},
        {VFW_E_NOT_FOUND, "VFW_E_NOT_FOUND"},
        {VFW_E_CANNOT_CONNECT, "VFW_E_CANNOT_CONNECT"},
        {VFW_E_CANNOT_RENDER, "VFW_E_CANNOT_RENDER"},
        {VFW_E_WRONG_STATE, "VFW_E_WRONG_STATE"},
        {VFW_E_TYPE_NOT_ACCEPTED, "VFW_E_TYPE_NOT_ACCEPTED"},
        {VFW_E_TIMEOUT, "VFW_E_TIMEOUT"},
        {VFW_E_INVALID_FILE_FORMAT, "VFW_E_INVALID_FILE_FORMAT"},
        {VFW_E_UNKNOWN_FILE_TYPE, "VFW_E_UNKNOWN_FILE_TYPE"},
        {VFW_E_CANNOT_LOAD_SOURCE_FILTER, "VFW_E_CANNOT_LOAD_SOURCE_FILTER"},
        {VFW_E_UNSUPPORTED_STREAM, "VFW_E_UNSUPPORTED_STREAM"},
        {VFW_S_PARTIAL_RENDER, "VFW_S_PARTIAL_RENDER"},
        {VFW_S_STATE_INTERMEDIATE, "VFW_S_STATE_INTERMEDIATE"},
        {VFW_S_VIDEO_NOT_RENDERED, "VFW_S_VIDEO_NOT_RENDERED"},
        {VFW_S_AUDIO_NOT_RENDERED, "VFW_S_AUDIO_NOT_RENDERED"},
        {FILE_NOT_FOUND_RESULT, "HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)"},
        {PATH_NOT_FOUND_RESULT, "HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)"},
    };
    // A linear scan in which the first table entry with an equal code wins.
    for (const auto& [code, name] : names) {
        if (code == hr) {
            return name;
        }
    }
    // Codes without a name are formatted into a per-thread buffer, so the returned view holds only
    // until the same thread's next unnamed lookup. For example, 0x80040100 gives "0x80040100", 10
    // characters plus the terminator.
    thread_local char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

} // namespace plat::media
