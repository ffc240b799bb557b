// The "pellit3" program as a user runs it, beside a stand-in player in its own runtime folder: it
// starts in remote mode and puts the player in edit mode; a second editor exits at once; after the
// first is killed a new one starts; the player's quit question closes the editor, which clears the
// player's profile subtitles and leaves edit mode, after which nothing of it reaches the player; opening a
// profile replaces the player's subtitles with the page of the title being edited, without turning them
// off first, and chooses that page before it switches the subtitles on; a profile whose language has no
// titles yet shows its script as page 1; each run's temporary folder goes when the run has ended, never
// while it runs.
#include "editor/tests/EditorTestSupport.h"
#include "platform/testing/ChildProcess.h"
#include "platform/win/Message.h"
#include "platform/win/Peer.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PellitProcessTest : public ::testing::Test {
protected:
    PellitProcessTest() : player_({EDITOR_FAKE_PLAYER}, Environment(), true) {}

    // The editor keeps its settings in a program folder of the test's own, never in the built one.
    std::map<std::string, std::string> Environment(const TestFolder* runtime = nullptr) const {
        return {{"TOVRIN_RUNTIME_DIR", (runtime != nullptr ? *runtime : runtime_).Path().string()},
                {"TOVRIN_PROGRAM_FOLDER", program_.Path().string()},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }
    std::unique_ptr<ChildProcess> StartEditor(const TestFolder* runtime = nullptr) {
        return std::make_unique<ChildProcess>(std::vector<std::string>{PELLIT3_PROGRAM},
                                              Environment(runtime));
    }
    // Reads the player's lines up to one that starts with the text; false when its output ends first.
    static bool WaitForLine(ChildProcess& player, const std::string& wanted) {
        while (const auto line = player.ReadLine()) {
            if (line->rfind(wanted, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    bool WaitForLine(const std::string& wanted) { return WaitForLine(player_, wanted); }
    // The player of the runtime folder asks its editor to close; true when it was asked.
    bool AskEditorToClose(const TestFolder& runtime) {
        setenv("TOVRIN_RUNTIME_DIR", runtime.Path().c_str(), 1);
        const plat::win::HWND player = plat::win::FindPeerWindow("TDVDMain", "TovrinPlayer");
        const bool asked = player != 0 && plat::win::SendMessage(player, plat::win::WM_USER + 1, 0, 0) == 1;
        setenv("TOVRIN_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        return asked;
    }

    TestFolder runtime_;
    TestFolder program_;
    // This process finds the player in the same runtime folder.
    RuntimeScope scope_{runtime_.Path().string()};
    ChildProcess player_;
};

} // namespace

TEST_F(PellitProcessTest, OneEditorAtATimeInRemoteMode) {
    ASSERT_EQ(player_.ReadLine(), "ready");
    auto first = StartEditor();
    ASSERT_TRUE(WaitForLine("text /EDITMODE:ON"));
    // The new profile's language reaches the player as core orders after the auto-refresh wait.
    ASSERT_TRUE(WaitForLine("order 500 "));

    auto second = StartEditor();
    EXPECT_EQ(second->WaitExit(std::chrono::seconds(20)), 0);

    first->Kill(SIGKILL);
    ASSERT_TRUE(first->WaitExit(std::chrono::seconds(20)).has_value());
    auto third = StartEditor();
    ASSERT_TRUE(WaitForLine("text /EDITMODE:ON"));

    // The player asks the editor to close: a new, unsaved profile clears the player's subtitles.
    const plat::win::HWND player = plat::win::FindPeerWindow("TDVDMain", "TovrinPlayer");
    ASSERT_NE(player, 0u);
    EXPECT_EQ(plat::win::SendMessage(player, plat::win::WM_USER + 1, 0, 0), 1);
    ASSERT_TRUE(WaitForLine("text /CMD:CLEARPROFSUBS"));
    ASSERT_TRUE(WaitForLine("text /EDITMODE:OFF"));
    ASSERT_TRUE(WaitForLine("asked 1"));
    EXPECT_EQ(third->WaitExit(std::chrono::seconds(20)), 0);
}

// After the close sequence has told the player what it holds, nothing of the editor reaches it any more:
// the player objects' own clean-up (the video controller takes its video panel away) would leave the
// player's picture black while the player plays on.
TEST_F(PellitProcessTest, AfterTheCloseSequenceNoOrderReachesThePlayer) {
    ASSERT_EQ(player_.ReadLine(), "ready");
    auto editor = StartEditor();
    ASSERT_TRUE(WaitForLine("order 500 "));
    const plat::win::HWND player = plat::win::FindPeerWindow("TDVDMain", "TovrinPlayer");
    ASSERT_NE(player, 0u);
    EXPECT_EQ(plat::win::SendMessage(player, plat::win::WM_USER + 1, 0, 0), 1);
    ASSERT_TRUE(WaitForLine("text /EDITMODE:OFF"));
    EXPECT_EQ(editor->WaitExit(std::chrono::seconds(20)), 0);
    // The stand-in player ends; every line it printed after "/EDITMODE:OFF" is read.
    plat::win::SendMessage(player, plat::win::WM_CLOSE, 0, 0);
    std::vector<std::string> after;
    while (const auto line = player_.ReadLine()) {
        after.push_back(*line);
    }
    for (const std::string& line : after) {
        EXPECT_NE(line.rfind("order ", 0), 0u) << line;
    }
}

TEST_F(PellitProcessTest, OpeningAProfileShowsItsTitlesPageWithoutHidingThePlayersSubtitlesFirst) {
    // A media file's profile: its one title is 255.
    TestFolder files;
    const std::string profile = files / "clip.zds";
    ASSERT_TRUE(WriteFixtureProfile(
        profile, {{"Volume", 0, 0, false, {{"English", {{0, 5000, "hello"}}, {{255, 0}}}}}}));
    ASSERT_EQ(player_.ReadLine(), "ready");
    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + profile + "\""}, Environment());
    // The start's new profile does not turn the player's subtitles off before the opened profile's
    // page replaces them.
    std::optional<std::string> line = player_.ReadLine();
    while (line && line->rfind("order 502 ", 0) != 0) {
        EXPECT_NE(*line, "order 501 12 0");
        line = player_.ReadLine();
    }
    ASSERT_TRUE(line.has_value());
    line = player_.ReadLine();
    // The page order of the opened profile is followed by its title's page, never page 1.
    while (line && line->rfind("order 505 ", 0) != 0) {
        line = player_.ReadLine();
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, "order 505 12 255");
    editor.Kill(SIGKILL);
    editor.WaitExit(std::chrono::seconds(20));
}

// A language holding its script in title 1 and in title 255 opens on title 1 while a media file shows
// title 255: the page is chosen before the subtitles are switched on, so that switching them on puts the
// chosen page's subtitle of the playing time on the picture, also while it stands paused.
TEST_F(PellitProcessTest, OpeningAProfileChoosesThePageBeforeSwitchingTheSubtitlesOn) {
    TestFolder files;
    const std::string profile = files / "clip.zds";
    ASSERT_TRUE(WriteFixtureProfile(
        profile, {{"Volume", 0, 0, false, {{"English", {{0, 5000, "hello"}}, {{1, 0}, {255, 0}}}}}}));
    ASSERT_EQ(player_.ReadLine(), "ready");
    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + profile + "\""}, Environment());
    ASSERT_TRUE(WaitForLine("order 502 "));
    bool chosen = false;
    std::optional<std::string> line = player_.ReadLine();
    while (line && *line != "order 501 12 1") {
        chosen = chosen || *line == "order 505 12 1";
        line = player_.ReadLine();
    }
    ASSERT_TRUE(line.has_value()) << "the subtitles are switched on";
    EXPECT_TRUE(chosen) << "the page of title 1 was not chosen before the subtitles were switched on";
    editor.Kill(SIGKILL);
    editor.WaitExit(std::chrono::seconds(20));
}

// A language stored without titles (a new script, no selection made yet) previews its script whole as
// page 1, the page the player shows for the stored profile, rather than only clearing the pages.
TEST_F(PellitProcessTest, ALanguageWithoutTitlesPreviewsItsScriptAsPageOne) {
    TestFolder files;
    const std::string profile = files / "clip.zds";
    ASSERT_TRUE(
        WriteFixtureProfile(profile, {{"Volume", 0, 0, false, {{"English", {{0, 5000, "hello"}}, {}}}}}));
    ASSERT_EQ(player_.ReadLine(), "ready");
    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + profile + "\""}, Environment());
    bool paged = false;
    std::optional<std::string> line = player_.ReadLine();
    while (line && *line != "order 505 12 1") {
        paged = paged || line->rfind("order 502 ", 0) == 0;
        line = player_.ReadLine();
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(paged) << "no page came before page 1 was chosen";
    editor.Kill(SIGKILL);
    editor.WaitExit(std::chrono::seconds(20));
}

namespace {

// The number of a process that has ended.
std::string EndedProcessNumber() {
    ChildProcess ended({"/bin/true"}, {});
    EXPECT_EQ(ended.WaitExit(std::chrono::seconds(20)), 0);
    return std::to_string(ended.Pid());
}

} // namespace

// Each editor's temporary folder ("Temp/<pid>") goes when it ends; a start removes the folders of runs
// that have ended (a crashed run whose lock is free, a run that kept no lock and whose process is gone),
// never that of an editor still running from the same program folder.
TEST_F(PellitProcessTest, EachRunsTemporaryFolderGoesWhenTheRunHasEnded) {
    namespace fs = std::filesystem;
    const fs::path temp = program_.Path() / "Temp";
    const std::string locked = EndedProcessNumber();
    const std::string unlocked = EndedProcessNumber();
    for (const std::string& run : {locked, unlocked}) {
        fs::create_directories(temp / run / "inner");
        std::ofstream(temp / run / "inner" / "left.ssa") << "x";
    }
    std::ofstream(temp / (locked + ".lock")) << "";
    std::ofstream(temp / "notes.txt") << "not a run's";
    const auto runFolder = [&](const ChildProcess& editor) { return temp / std::to_string(editor.Pid()); };

    ASSERT_EQ(player_.ReadLine(), "ready");
    auto first = StartEditor();
    ASSERT_TRUE(WaitForLine("text /EDITMODE:ON"));
    EXPECT_FALSE(fs::exists(temp / locked));
    EXPECT_FALSE(fs::exists(temp / (locked + ".lock")));
    EXPECT_FALSE(fs::exists(temp / unlocked));
    EXPECT_TRUE(fs::exists(temp / "notes.txt"));
    EXPECT_TRUE(fs::is_directory(runFolder(*first)));

    // A second editor from the same program folder, beside a player of its own.
    TestFolder otherRuntime;
    ChildProcess otherPlayer({EDITOR_FAKE_PLAYER}, Environment(&otherRuntime), true);
    ASSERT_EQ(otherPlayer.ReadLine(), "ready");
    auto second = StartEditor(&otherRuntime);
    ASSERT_TRUE(WaitForLine(otherPlayer, "text /EDITMODE:ON"));
    EXPECT_TRUE(fs::is_directory(runFolder(*first))) << "the running editor's folder stays";
    EXPECT_TRUE(fs::is_directory(runFolder(*second)));

    ASSERT_TRUE(AskEditorToClose(otherRuntime));
    EXPECT_EQ(second->WaitExit(std::chrono::seconds(20)), 0);
    EXPECT_FALSE(fs::exists(runFolder(*second)));
    EXPECT_FALSE(fs::exists(runFolder(*second).string() + ".lock"));
    EXPECT_TRUE(fs::is_directory(runFolder(*first)));

    // A crash leaves the folder; the next start removes it.
    first->Kill(SIGKILL);
    ASSERT_TRUE(first->WaitExit(std::chrono::seconds(20)).has_value());
    EXPECT_TRUE(fs::is_directory(runFolder(*first)));
    auto third = StartEditor();
    ASSERT_TRUE(WaitForLine("text /EDITMODE:ON"));
    EXPECT_FALSE(fs::exists(runFolder(*first)));
    ASSERT_TRUE(AskEditorToClose(runtime_));
    EXPECT_EQ(third->WaitExit(std::chrono::seconds(20)), 0);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
}
