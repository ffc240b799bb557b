// Writes the profile of a media file for looking at the editor's video window by hand: one volume, one
// language "English" whose script shows "Hello video" from 0:01 to 0:08 and "Second line" from 0:10 to
// 0:14, in the media file's one title 255. Usage: editor_video_fixture_profile <path.zds>
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <profile.zds>\n", argv[0]);
        return 2;
    }
    const bool written = WriteFixtureProfile(
        argv[1], {{"Volume", 0, 0, false,
                   {{"English", {{1000, 8000, "Hello video"}, {10000, 14000, "Second line"}}, {{255, 0}}}}}});
    return written ? 0 : 1;
}
