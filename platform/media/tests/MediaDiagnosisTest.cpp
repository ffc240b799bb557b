#include "platform/media/MediaDiagnosis.h"

#include "MediaTestSupport.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace plat::media::test {
namespace {

// The first half of a clip, as a download or a copy that stopped half way leaves it.
std::string CutShort(const std::string& clip, const std::string& into) {
    std::ifstream in(clip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(into, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    return into;
}

// Each file that does not play is told in words: what GStreamer found wrong with it, or what the file is;
// a file that reads well has nothing to tell.
TEST(MediaDiagnosisTest, SaysInWordsWhyAFileDoesNotPlay) {
    const TempDir folder;
    const std::string here = folder.Folder().string();
    std::ofstream(here + "/empty.mp4");
    std::filesystem::create_directories(here + "/folder.mp4");
    struct Case {
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {Fixture("clip.ogg"), ""},
        {Fixture("clip.mp4"), ""},
        {CutShort(Fixture("clip.mp4"), here + "/cut.mp4"), "This file contains no playable streams."},
        {Fixture("corrupt.mp4"), "Could not determine type of stream."},
        {here + "/empty.mp4", "The file is empty."},
        {here + "/folder.mp4", "It is a folder."},
        {here + "/missing.mp4", "It cannot be found."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaDiagnosis::WhyUnplayable(c.path, kDeadline), c.said) << c.path;
    }
}

// A read cut off by its time limit before the first pictures and sounds tells nothing of the file: what
// gave up on the file first says why.
TEST(MediaDiagnosisTest, AReadThatDoesNotFinishInTimeFindsNothingWrong) {
    EXPECT_EQ(MediaDiagnosis::WhyUnplayable(Fixture("clip.mp4"), std::chrono::milliseconds(0)), "");
}

} // namespace
} // namespace plat::media::test
