// The media opener's decisions over a fake main form with no core: what each kind of file asks of the
// main form (messages, the play queue, the profile remembered for the media, the mount watch), and what
// the mode actions and the editor's start do. Playback itself is MediaOpenerTest's, on the real core.
#include "player/ui/TMediaOpener.h"

#include "platform/text/CodePage.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/settings/TTovrinConfig.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/IMediaOpenerHost.h"
#include "player/ui/TApplicationHints.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The main form as the opener sees it, before the core was bound: it writes down what it is asked.
class FakeOpenerHost : public IMediaOpenerHost {
public:
    // No core is bound, so the opener gets a null play control and null profile subtitles;
    // everything these tests reach runs with both null.
    TPlayControl* PlayControl() const override { return nullptr; }
    // The queue is the fake's own member, so the tests count its entries directly after each open.
    TPlayList& PlayQueue() override { return queue; }
    TProfileSubtitles* ProfileSubtitles() const override { return nullptr; }
    TTovrinConfig& Config() override { return config; }
    // SetUp sets this to the temporary folder with a trailing slash.
    std::string ProgramFolder() const override { return program; }
    // By default this names a path that does not exist, and no test here changes it.
    const std::string& MountTable() const override { return mountTable; }
    // The disc-image test reads this flag to see that the opener is now waiting for a mounted
    // disc.
    void SetMountPending(bool pending) override { mountPending = pending; }
    // One flag holds the mode, so the fake is always in exactly one of the two modes; it starts in
    // disc mode because fileMode starts false.
    bool IsDVDMode() const override { return !fileMode; }
    bool IsFileMode() const override { return fileMode; }
    bool EditorLock() const override { return false; }
    // The comma operator runs Log before the flag changes. The mode-action test checks the logged
    // order, so the two switches log the same way.
    void SwitchToFileMode() override { Log("file mode"), fileMode = true; }
    void SwitchToDiscMode() override { Log("disc mode"), fileMode = false; }
    // The optional records whether the opener called this at all: nullopt means it was never
    // called, an empty string means it was called with no profile, and the tests check for both.
    void SetProfileForNewMedia(std::u16string profile) override { profileForNewMedia = std::move(profile); }
    void ResetDisplays() override { Log("reset displays"); }
    void ShowVideo(bool show) override { Log(show ? "show video" : "hide video"); }
    void RestoreSkinBackground() override { Log("skin background"); }
    // The name starts as "unset", so a test can see that the opener never showed a profile name.
    void ShowProfileName(const QString& name) override { profileName = name; }
    void DiscInformationChanged() override {}
    void ShowMediaName(const QString& name) override { Log("media name " + name.toStdString()); }
    void RestoreMinimizedVideo() override { Log("restore video"); }
    // The fake always answers that the file manager was shown.
    bool ShowFileManager() override {
        Log("file manager");
        return true;
    }
    void HideGoToTime() override { Log("hide go-to-time"); }
    void CloseBookmarks() override { Log("close bookmarks"); }
    void HideFileManager() override { Log("hide file manager"); }
    // The wide text is converted to ANSI and kept whole, so the tests compare complete messages,
    // paths included.
    void ShowError(const std::u16string& text) override { errors.push_back(plat::text::WideToAnsi(text)); }
    // Holding keeps nothing and ReleaseErrors hands back an empty list, so only errors passed to
    // ShowError are recorded.
    void HoldErrors() override {}
    std::vector<std::u16string> ReleaseErrors() override { return {}; }

    // The calls are kept in the order they were made, which is what the mode tests compare.
    void Log(const std::string& what) { calls.push_back(what); }

    // hints is declared before config, and config is built from it, so hints must stay first for
    // config to get a constructed object.
    TApplicationHints hints;
    TTovrinConfig config{hints};
    TPlayList queue;
    std::string program;
    std::string mountTable = "/nonexistent/mountinfo";
    bool fileMode = false;
    bool mountPending = false;
    // nullopt until the opener calls SetProfileForNewMedia; the tests reset it before each open
    // they check.
    std::optional<std::u16string> profileForNewMedia;
    // The starting "unset" value lets a test tell that ShowProfileName was never called.
    QString profileName = QStringLiteral("unset");
    std::vector<std::string> calls;
    std::vector<std::string> errors;
};

// Each test gets its own temporary folder as the program folder, with the global player settings
// swapped for a small extension table and put back afterwards.
class MediaOpenerDecisionsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, so it needs the writable
        // data() of a local string rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "tovrin-opener-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        // The trailing slash is added because the host hands this folder out as a string.
        host_.program = folder_.string() + "/";
        // The whole global player configuration is copied first, so that the Extensions table set
        // below and the ISO tool fields a test sets are all undone in TearDown.
        kept_ = PlayerConfig();
        // During a test these six extensions are the only known file types. .txt is missing on
        // purpose, because the refusal test expects it to be refused, and .tovwsx is the play-list
        // kind.
        PlayerConfig().Extensions = {{u".zds", false, false, 0}, {u".srt", false, false, 0},
                                     {u".mp4", false, true, 1},  {u".mp3", false, true, 2},
                                     {u".iso", false, true, 3},  {u".tovwsx", false, true, 4}};
    }
    void TearDown() override {
        // The settings are put back before the folder goes, so the global configuration is
        // restored even for a test that changed it.
        PlayerConfig() = kept_;
        fs::remove_all(folder_);
    }

    // Writes one byte so that the file exists and is not empty, then returns its full path in wide
    // form.
    std::u16string Touch(const std::string& name) const {
        std::ofstream(folder_ / name) << "x";
        return Wide(name);
    }
    // Builds the full path in the folder without creating anything; the missing-file test depends
    // on that.
    std::u16string Wide(const std::string& name) const {
        return plat::text::AnsiToWide((folder_ / name).string());
    }
    // A play list of `count` clips of the folder.
    std::u16string PlayList(const std::string& name, int count) const {
        // Each clip is touched into the same folder, so every entry of the list is an existing
        // file.
        TPlayList list;
        for (int i = 0; i < count; ++i) {
            const std::u16string clip = Touch("clip" + std::to_string(i) + ".mp4");
            list.AddFile(clip.c_str(), u"", 0, u"", -1, nullptr, false);
        }
        // An EXPECT here marks a failed save but still returns the path, so the test goes on and
        // fails on the opener's answer too.
        EXPECT_TRUE(list.SaveToFile(Wide(name)));
        return Wide(name);
    }

    // folder_ is assigned in SetUp, after host_ and opener_ have been built; host_.program is
    // filled in from it there.
    fs::path folder_;
    Tag_PlayerConfig kept_;
    FakeOpenerHost host_;
    // opener_ holds host_ and is declared after it, so host_ is built first and outlives it.
    TMediaOpener opener_{host_};
};

TEST_F(MediaOpenerDecisionsTest, AMissingFileIsSaidAndNothingElseHappens) {
    // A missing file answers 0 and produces a single message with the full path.
    EXPECT_EQ(opener_.OpenFile(Wide("gone.mp4"), u"", false, -1, false), 0);
    EXPECT_EQ(host_.errors,
              std::vector<std::string>{"Unable to find the file : " + (folder_ / "gone.mp4").string()});
    // Nothing else reaches the host: no mode switch, no display reset and no remembered profile.
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_FALSE(host_.profileForNewMedia.has_value());
}

// The profile given with a media file is remembered for it; its companion profile is not, even given
// (as entries of earlier histories give it), and one that does not open leaves the file playing without it.
TEST_F(MediaOpenerDecisionsTest, OnlyAProfileGivenWithAMediaFileIsRememberedForIt) {
    // trace names the row, profile is what is passed as the given profile, result is OpenFile's
    // answer, and remembered is what SetProfileForNewMedia received (nullopt if it was never
    // called).
    struct Row {
        const char* trace;
        std::u16string profile;
        bool dontPlay;
        int32_t result;
        std::optional<std::u16string> remembered;
    };
    const std::u16string clip = Touch("movie.mp4");
    const std::u16string given = Touch("chosen.zds");
    // movie.srt sits beside movie.mp4 and is its companion; the copy in other/ has the same name
    // but is in another folder.
    const std::u16string companion = Touch("movie.srt");
    fs::create_directories(folder_ / "other");
    const std::u16string elsewhere = Touch("other/movie.srt");
    // In every row except "don't play", the call answers 1 and SetProfileForNewMedia is called. A
    // given profile or one in another folder is passed on as given. No profile, the companion
    // itself, or a missing companion-like name are all passed on as an empty string. With dontPlay
    // the call answers 0 and nothing is remembered.
    for (const Row& row : {Row{"given", given, false, 1, given}, Row{"companion", u"", false, 1, u""},
                           Row{"the companion given", companion, false, 1, u""},
                           Row{"a companion's name, gone", Wide("movie.en.srt"), false, 1, u""},
                           Row{"a profile of that name in another folder", elsewhere, false, 1, elsewhere},
                           Row{"don't play", given, true, 0, std::nullopt}}) {
        SCOPED_TRACE(row.trace);
        // Each row starts from nullopt, so it sees only its own call.
        host_.profileForNewMedia.reset();
        EXPECT_EQ(opener_.OpenFile(clip, row.profile, row.dontPlay, -1, false), row.result);
        EXPECT_EQ(host_.profileForNewMedia, row.remembered);
        // Errors build up across the rows; checking for none after each row shows that no row, not
        // even the missing movie.en.srt, raised a message.
        EXPECT_TRUE(host_.errors.empty());
    }
}

// A file of a kind the player does not read is refused with a message that says so; what was open stays.
TEST_F(MediaOpenerDecisionsTest, AProfileThatCannotBeOpenedIsNotHandledNorAFileOfNoType) {
    // With no profile subtitles bound, opening a subtitle file answers 0 and shows no profile
    // name.
    EXPECT_EQ(opener_.OpenFile(Touch("subs.srt"), u"", false, -1, false), 0);
    EXPECT_EQ(host_.profileName, QStringLiteral("unset"));
    // .txt is not in the Extensions table, so the file has no type and the call answers 0.
    EXPECT_EQ(opener_.OpenFile(Touch("notes.txt"), u"", false, -1, false), 0);
    EXPECT_EQ(host_.profileName, QStringLiteral("unset"));
    EXPECT_FALSE(host_.profileForNewMedia.has_value());
    // Only the .txt file produced a message; the .srt one gave none.
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Unable to open \"" + (folder_ / "notes.txt").string() +
                                                     "\". The player does not read \".txt\" files (the file "
                                                     "types of the settings do not list it)."});
    // Neither file switched mode or touched the displays.
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(MediaOpenerDecisionsTest, APlayListFillsTheQueueAndStartsOnlyWhenAsked) {
    // With true as the last argument, the list is loaded into the queue without playing: nothing
    // is logged and no profile is remembered.
    EXPECT_EQ(opener_.OpenFile(PlayList("three.tovwsx", 3), u"", false, -1, true), 1);
    EXPECT_EQ(host_.queue.Count(), 3);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_EQ(opener_.OpenFile(PlayList("two.tovwsx", 2), u"", false, -1, false), 1);
    // The second list takes the place of the first: the count is 2, not 5.
    EXPECT_EQ(host_.queue.Count(), 2);
    EXPECT_EQ(host_.profileForNewMedia, u""); // the first entry went to be played
}

TEST_F(MediaOpenerDecisionsTest, ADiscImageGoesToTheMountingToolWhenOneIsSetAndThenWaitsForItsDisc) {
    const std::u16string image = Touch("disc.iso");
    // Without the tool enabled, the image is played directly, so no mount is pending.
    EXPECT_EQ(opener_.OpenFile(image, u"", false, -1, false), 1);
    EXPECT_FALSE(host_.mountPending);
    PlayerConfig().ISOToolsEnabled = true;
    // /bin/true exits at once; the test only checks that the opener hands the image over and marks
    // the mount as pending.
    PlayerConfig().ISOToolsPath = "/bin/true";
    EXPECT_EQ(opener_.OpenFile(image, u"", false, -1, false), 1);
    EXPECT_TRUE(host_.mountPending);
}

// Their stop puts the go-to-time dialog away (without a core nothing more stops), and disc mode hides
// the file manager.
TEST_F(MediaOpenerDecisionsTest,
       TheModeActionsSwitchOnlyWhenTheModeChangesAndFileModeTwiceOpensTheFileManager) {
    // The fake starts in disc mode, so entering disc mode changes nothing and logs nothing.
    opener_.Ac_EnterDVDMode();
    EXPECT_TRUE(host_.calls.empty());
    opener_.Ac_EnterFileMode();
    // In this order: the skin background comes back, go-to-time is hidden, the mode flag changes,
    // and then the displays are reset.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"skin background", "hide go-to-time", "file mode",
                                                     "reset displays"}));
    host_.calls.clear();
    // Entering file mode a second time does not switch again; it only opens the file manager.
    opener_.Ac_EnterFileMode();
    EXPECT_EQ(host_.calls, std::vector<std::string>{"file manager"});
    host_.calls.clear();
    opener_.Ac_EnterDVDMode();
    // Going back to disc mode switches the flag before hiding go-to-time, and it also hides the
    // file manager.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"skin background", "disc mode", "hide go-to-time",
                                                     "hide file manager", "reset displays"}));
}

TEST_F(MediaOpenerDecisionsTest, AnEditorThatCannotStartIsSaid) {
    // The path names nothing in the folder, so the editor cannot start.
    opener_.SetEditorProgram((folder_ / "no-editor").string());
    EXPECT_FALSE(opener_.Ac_EditProfile());
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Unable to start the subtitle editor : " +
                                                     (folder_ / "no-editor").string()});
}

} // namespace
