#pragma once
// Why a media file does not play, in words a user reads: GStreamer's own account of what is wrong
// with it (no playable stream in it, not a media file, a plug-in missing), found by reading the file up
// to its first pictures and sounds.
#include <chrono>
#include <string>

namespace plat::media {

class MediaDiagnosis {
public:
    // One or more sentences; empty when reading the file finds nothing wrong with it, or does not reach its
    // first pictures and sounds within the time limit (a slow file: what kept it from playing is told
    // better by whatever gave up on it first).
    static std::string WhyUnplayable(const std::string& path, std::chrono::milliseconds timeout);
};

} // namespace plat::media
