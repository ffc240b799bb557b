// A profile loaded by a command script is the one the player shows: the skin's profile display names
// it and the disc information dialog gives its path, whether the script runs from the player's start
// (the start-up script of the folder it starts in, before the disc has opened) or later while the
// dialog is shown; the next start with the disc opens the profile the disc keeps and shows it again.
// The start-up script's "playlist.add" and "playlist.count", and a later script's "profile.select",
// act on the player's own queue and profile. The real player runs on an X server of its own; the
// probe plug-in reads its windows and runs command scripts in it.
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "tests/PlayerSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kDisc = std::string(DVD_FIXTURES) + "/disc";

// The default skin with a profile display under its seek bar, drawn by the default skin's maker.
bool MakeProfileSkin(const fs::path& archive) {
    std::ifstream in(DEFAULT_SKIN_SCRIPT);
    std::ostringstream script;
    bool added = false;
    for (std::string line; std::getline(in, line);) {
        script << line << "\n";
        if (!added && line.rfind("Label: VolumeDisplay", 0) == 0) {
            script << "Label: ProfileNameDisplay, 1, 88, 21, 252, 12, , DejaVu Sans, 7, 12628640, 0\n";
            added = true;
        }
    }
    const fs::path scriptFile = archive.parent_path() / "profile-skin.txt";
    std::ofstream(scriptFile) << script.str();
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + SKIN_MAKER + "' '" +
                                archive.string() + "' '" + scriptFile.string() + "' >/dev/null 2>&1";
    return added && std::system(command.c_str()) == 0;
}

class ScriptProfileSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = PlayerSession::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        session_ = std::make_unique<PlayerSession>("profile");
        const fs::path skins = session_->Program() / "Skins";
        ASSERT_TRUE(MakeProfileSkin(skins / "Profile.zip"));
        std::ofstream(session_->Settings(), std::ios::app) << "\r\n[Skin]\r\nFilename=Profile.zip\r\n";
        for (const char* name : {"disc.zds", "other.zds"}) {
            ASSERT_TRUE(WriteFixtureProfile((session_->Root() / name).string(),
                                            {{"Volume",
                                              0,
                                              0,
                                              false,
                                              {{"English", {{1500, 3500, "HELLO"}}, {{1, 0}}},
                                               {"French", {{1500, 3500, "BONJOUR"}}, {{1, 0}}}}}}));
        }
        ASSERT_TRUE(session_->StartServer()) << "Xvfb did not start";
    }

    PlayerProbe::ScriptAnswer Script(const QString& text) { return session_->Probe().Script(text); }

    QString Shown(const QString& name) { return session_->Probe().Text(name).value_or("(not shown)"); }

    // Waits until the widget shows the text; false (with the text shown last) when it does not.
    ::testing::AssertionResult Shows(const QString& name, const QString& text) {
        if (session_->WaitFor([&] { return Shown(name) == text; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << name.toStdString() << " shows \"" << Shown(name).toStdString()
                                             << "\", not \"" << text.toStdString() << "\"";
    }

    bool DiscPlays() {
        return session_->WaitFor([&] { return Script("print(player.getstate)").text == "3"; });
    }

    QString Path(const char* name) const {
        return QString::fromStdString((session_->Root() / name).string());
    }

    std::unique_ptr<PlayerSession> session_;
};

TEST_F(ScriptProfileSessionTest, TheStartScriptsProfileShowsInTheSkinAndInTheDiscInformation) {
    // The start-up script runs before the disc has opened.
    const fs::path start = session_->Root() / "start";
    fs::create_directories(start);
    const std::string clip = std::string(MEDIA_FIXTURES) + "/";
    std::ofstream(start / "Autoexec.tovcmd") << "profile.load(\"" << Path("disc.zds").toStdString() << "\")\n"
                                             << "playlist.add(\"" << clip << "colours.mp4\")\n"
                                             << "playlist.add(\"" << clip << "long.mp4\")\n"
                                             << "if (playlist.count == 2) {\n"
                                             << "    playlist.add(\"" << clip << "quadrants.mp4\")\n"
                                             << "}\n";
    ASSERT_TRUE(session_->StartPlayer({kDisc}, start)) << "the probe did not answer";
    ASSERT_TRUE(DiscPlays());
    EXPECT_TRUE(Shows("ProfileNameDisplay", "disc.zds"));
    EXPECT_EQ(Script("print(profile.volumes.count)").text, "1");
    ASSERT_EQ(Script("profile.select(0, 1)").result, 1);
    EXPECT_EQ(Script("print(profile.actlanguage)").text, "French") << "the script's choice";
    EXPECT_EQ(Script("print(playlist.count)").text, "3") << "the start script counted two clips";
    EXPECT_EQ(Script("print(playlist.items(2).shortfn)").text, "quadrants.mp4");
    ASSERT_EQ(Script("cmd.ShowPlayList").result, 1);
    const auto queued = session_->Probe().Rows("Str_Playlist");
    ASSERT_TRUE(queued.has_value()) << "the playlist window shows";
    ASSERT_EQ(queued->size(), 3);
    EXPECT_TRUE(queued->at(0).contains("colours")) << queued->at(0).toStdString();

    ASSERT_EQ(Script("cmd.ShowDVDInfo").result, 1);
    EXPECT_TRUE(Shows("Ed_ProfileName", Path("disc.zds"))) << "the disc keeps the start script's profile";
    session_->Shoot("player_ui_session_profile.png");
    EXPECT_TRUE(session_->QuitPlayer());
}

TEST_F(ScriptProfileSessionTest, AProfileLoadedWhileTheDiscInformationIsShownShowsThereAtOnce) {
    ASSERT_TRUE(session_->StartPlayer({kDisc})) << "the probe did not answer";
    ASSERT_TRUE(DiscPlays());
    ASSERT_EQ(Script("cmd.ShowDVDInfo").result, 1);
    ASSERT_TRUE(Shows("Ed_ProfileName", ""));
    ASSERT_EQ(Script("profile.load(\"" + Path("other.zds") + "\")").result, 1);
    EXPECT_TRUE(Shows("ProfileNameDisplay", "other.zds"));
    EXPECT_TRUE(Shows("Ed_ProfileName", Path("other.zds")));
    EXPECT_TRUE(session_->QuitPlayer());
}

// The disc keeps its profile: the next start opens it and the skin names it.
TEST_F(ScriptProfileSessionTest, TheProfileTheDiscKeepsShowsInTheSkinAtTheNextStart) {
    ASSERT_TRUE(session_->StartPlayer({kDisc})) << "the probe did not answer";
    ASSERT_TRUE(DiscPlays());
    ASSERT_EQ(Script("profile.load(\"" + Path("other.zds") + "\")").result, 1);
    ASSERT_TRUE(session_->QuitPlayer());

    ASSERT_TRUE(session_->StartPlayer({kDisc})) << "the probe did not answer";
    ASSERT_TRUE(DiscPlays());
    EXPECT_EQ(Script("print(profile.volumes.count)").text, "1") << "the disc's profile is open";
    EXPECT_TRUE(Shows("ProfileNameDisplay", "other.zds"));
    ASSERT_EQ(Script("cmd.ShowDVDInfo").result, 1);
    EXPECT_TRUE(Shows("Ed_ProfileName", Path("other.zds")));
    EXPECT_TRUE(session_->QuitPlayer());
}

} // namespace
