/*
 * Sends libdvdread's formatted messages and the lines relayed from libdvdnav's process to
 * GStreamer's debug log: errors as warnings, all else as debug lines.
 */
#include "platform/dvd/DvdLogger.h"

#include <gst/gst.h>

#include <cstdio>

namespace plat::dvd {

namespace {

void Write(bool error, const char* format, va_list arguments) {
    char text[512];
    // Longer messages are cut at 511 characters; vsnprintf still ends the text.
    std::vsnprintf(text, sizeof text, format, arguments);
    if (error) {
        GST_WARNING("dvd: %s", text);
    } else {
        GST_DEBUG("dvd: %s", text);
    }
}

void ReaderLog(void*, dvd_logger_level_t level, const char* format, va_list arguments) {
    Write(level == DVD_LOGGER_LEVEL_ERROR, format, arguments);
}

} // namespace

void DvdLogger::Line(bool error, std::string_view text) {
    const int length = static_cast<int>(text.size());
    if (error) {
        GST_WARNING("dvd: %.*s", length, text.data());
    } else {
        GST_DEBUG("dvd: %.*s", length, text.data());
    }
}

const dvd_logger_cb& DvdLogger::ReaderCallbacks() {
    static const dvd_logger_cb callbacks{&ReaderLog};
    return callbacks;
}

} // namespace plat::dvd
