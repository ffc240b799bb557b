#pragma once
// Where libdvdread's and libdvdnav's messages go: GStreamer's debug log, not the terminal.
#include <dvdread/dvd_reader.h>

#include <string_view>

namespace plat::dvd {

class DvdLogger {
public:
    static const dvd_logger_cb& ReaderCallbacks();
    // A message libdvdnav's process logged.
    static void Line(bool error, std::string_view text);
};

} // namespace plat::dvd
