// The player's tool windows in one session as a user meets them, on the real player on an X server of
// its own, each step driven with the mouse and the keys (xdotool) and its result read back through the
// probe plug-in: the default skin's Open button shows the file manager; a clip chosen there plays;
// "Add To Playlist" puts clips into the playlist window; the Next button plays the clip the queue marks
// as next, and dragging a row there changes what it plays after it; the queue comes back after a restart; a
// time typed into the seek bar's go-to-time dialog is where the player goes.
#include "tests/PlayerSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Where the default skin's controls stand on its main form.
constexpr QPoint kOpenButton(27, 49);
constexpr QPoint kPauseButton(137, 49);
constexpr QPoint kNextButton(205, 49);
constexpr QPoint kSeekBar(100, 15);

class QueueSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = PlayerSession::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        session_ = std::make_unique<PlayerSession>("queue");
        media_ = session_->Root() / "media";
        fs::create_directories(media_);
        for (const char* clip : {"clip.mp4", "colours.mp4", "long.mp4", "quadrants.mp4"}) {
            fs::copy_file(fs::path(MEDIA_FIXTURES) / clip, media_ / clip);
        }
        ASSERT_TRUE(session_->StartServer()) << "Xvfb did not start";
    }

    PlayerProbe& Probe() { return session_->Probe(); }

    QString Script(const QString& text) { return Probe().Script(text).text; }

    bool Plays(const char* clip) {
        return session_->WaitFor([&] {
            return Script("print(player.getstate)") == "3" &&
                   Script("print(player.getactfile)").endsWith(clip);
        });
    }

    // Pauses the clip that plays. A clip that played to its end would have the player play the queue on
    // by itself, before the steps that follow: a loaded machine takes longer over them than a clip lasts.
    bool Paused(const char* clip) {
        return session_->Click(OnSkin(kPauseButton)) && session_->WaitFor([&] {
            return Script("print(player.getstate)") == "2" &&
                   Script("print(player.getactfile)").endsWith(clip);
        });
    }

    bool Shown(const QString& window) {
        return session_->WaitFor([&] { return Probe().Windows().contains(window); });
    }

    // The row of the view whose cells hold the text; -1 when none does (waits for it to come).
    int RowOf(const QString& view, const QString& text) {
        int found = -1;
        session_->WaitFor([&] {
            const QStringList rows = Probe().Rows(view).value_or(QStringList());
            for (int row = 0; row < rows.size() && found < 0; ++row) {
                found = rows[row].contains(text) ? row : -1;
            }
            return found >= 0;
        });
        return found;
    }

    QPoint RowCentre(const QString& view, int row) { return Probe().RowRect(view, row).center(); }

    QPoint OnSkin(QPoint at) { return Probe().Rect("MainForm").topLeft() + at; }

    // The queue's file names, in order, as the scripts read them.
    QStringList Queue() {
        QStringList names;
        const int count = Script("print(playlist.count)").toInt();
        for (int i = 0; i < count; ++i) {
            names << fs::path(Script(QString("print(playlist.items(%1).filename)").arg(i)).toStdString())
                         .filename()
                         .c_str();
        }
        return names;
    }

    std::unique_ptr<PlayerSession> session_;
    fs::path media_;
};

TEST_F(QueueSessionTest, OpenPlayEnqueueReorderRestoreAndGoToTime) {
    ASSERT_TRUE(session_->StartPlayer()) << "the probe did not answer";
    ASSERT_TRUE(session_->WaitFor([&] { return !Probe().Rect("MainForm").isEmpty(); })) << "the skin shows";

    // The Open button shows the file manager; the path typed there lists the folder.
    ASSERT_TRUE(session_->Click(OnSkin(kOpenButton)));
    ASSERT_TRUE(Shown("FileMan")) << "the file manager shows";
    ASSERT_TRUE(session_->Click(Probe().Rect("Ed_Path").center()));
    ASSERT_TRUE(session_->Focus("Ed_Path"));
    ASSERT_TRUE(session_->Keys("ctrl+a"));
    ASSERT_TRUE(session_->Type(media_.string()));
    ASSERT_TRUE(session_->Keys("Return"));

    // A double click on a clip plays it.
    const int colours = RowOf("Lv_FileList", "colours");
    ASSERT_GE(colours, 0) << "the folder's clips are listed";
    ASSERT_TRUE(session_->Click(RowCentre("Lv_FileList", colours), 1, 2));
    EXPECT_TRUE(Plays("colours.mp4"));
    ASSERT_TRUE(Paused("colours.mp4"));

    // "Add To Playlist" of the file list's menu puts the clip into the playlist window.
    for (const char* clip : {"long", "quadrants", "clip"}) {
        ASSERT_TRUE(session_->Click(RowCentre("Lv_FileList", RowOf("Lv_FileList", clip)), 3));
        ASSERT_TRUE(session_->WaitFor([&] {
            return !Probe().MenuItemRect("FileListPopup", "Ac_AddFileToPlayList").isEmpty();
        })) << "the file list's menu shows";
        ASSERT_TRUE(session_->Click(Probe().MenuItemRect("FileListPopup", "Ac_AddFileToPlayList").center()));
    }
    ASSERT_TRUE(session_->Click(Probe().Rect("Bt_ShowPlaylist").center()));
    ASSERT_TRUE(Shown("Playlist")) << "the playlist window shows";
    ASSERT_EQ(RowOf("Str_Playlist", "clip"), 2) << "the window lists the queue";
    ASSERT_EQ(Queue(), QStringList({"long.mp4", "quadrants.mp4", "clip.mp4"}));
    ASSERT_EQ(Script("print(playlist.actitem.pos)"), "0") << "the first clip queued is the queue's current";

    // Dragged above the second row, the last clip plays after the queue's current one: the clip opened
    // on its own is followed by the entry the queue marks as next, then by the one dragged.
    const QRect second = Probe().RowRect("Str_Playlist", 1);
    ASSERT_TRUE(
        session_->Drag(RowCentre("Str_Playlist", 2), second.topLeft() + QPoint(second.width() / 2, 2)));
    ASSERT_TRUE(session_->WaitFor([&] {
        return Queue() == QStringList({"long.mp4", "clip.mp4", "quadrants.mp4"});
    })) << Queue().join(',').toStdString();
    ASSERT_EQ(RowOf("Str_Playlist", "clip"), 1) << "the window shows the new order";
    ASSERT_TRUE(session_->Click(OnSkin(kNextButton)));
    EXPECT_TRUE(Plays("long.mp4"));
    ASSERT_TRUE(Paused("long.mp4"));
    ASSERT_TRUE(session_->Click(OnSkin(kNextButton)));
    EXPECT_TRUE(Plays("clip.mp4"));
    session_->Shoot("player_ui_session_queue.png");

    // The queue comes back with the next start.
    ASSERT_TRUE(session_->QuitPlayer());
    ASSERT_TRUE(session_->StartPlayer({(media_ / "colours.mp4").string()})) << "the probe did not answer";
    EXPECT_EQ(Queue(), QStringList({"long.mp4", "clip.mp4", "quadrants.mp4"}));
    ASSERT_TRUE(Plays("colours.mp4"));
    ASSERT_TRUE(Paused("colours.mp4"));

    // A right click on the seek bar asks for a time; the player goes there.
    ASSERT_TRUE(session_->Click(OnSkin(kSeekBar), 3));
    ASSERT_TRUE(Shown("GoToPos")) << "the go-to-time dialog shows";
    ASSERT_TRUE(session_->Focus("Ed_Goto"));
    ASSERT_TRUE(session_->Keys("BackSpace Home"));
    ASSERT_TRUE(session_->Type("00002"));
    EXPECT_TRUE(session_->WaitFor([&] { return Probe().Text("Ed_Goto") == "0:00:02.00"; }))
        << Probe().Text("Ed_Goto").value_or("(not shown)").toStdString();
    ASSERT_TRUE(session_->Keys("Return"));
    EXPECT_TRUE(session_->WaitFor([&] {
        return std::abs(Script("print(player.timecode)").toInt() - 2000) < 150;
    })) << Script("print(player.timecode)").toStdString();
    EXPECT_TRUE(session_->QuitPlayer());
}

} // namespace
