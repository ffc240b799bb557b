#pragma once
// Files that read slowly, as from a slow or hung file system. While an instance lives, the file sources
// of this process (every "filesrc" made: the graphs', the diagnosis's) are of a kind whose reads may wait
// at a gate the test holds: the sources made while the test holds new ones (from the one of a given
// number on) wait at each read until the gate is opened. Stopping the graph does not end the wait, as it
// does not end a read stuck in the kernel. Once the instance goes, every read passes and the file source
// is GStreamer's own again.
#include <gst/gst.h>

#include <chrono>

namespace plat::media::test {

class SlowFileSource {
public:
    // Holds the reads of every source made from now on.
    SlowFileSource();
    ~SlowFileSource();
    SlowFileSource(const SlowFileSource&) = delete;
    SlowFileSource& operator=(const SlowFileSource&) = delete;

    // The sources made from now on wait at each read, but for the first `passing` of them.
    void HoldFrom(int passing);
    // The sources made from now on read as files do; those held stay held.
    void LetNewSourcesRead();
    // Every read goes through, now and from now on.
    void Release();
    // Waits until just that many reads wait at the gate; false when the time ran out first.
    bool AwaitWaitingReads(int count, std::chrono::milliseconds limit) const;
    int WaitingReads() const;
};

} // namespace plat::media::test
