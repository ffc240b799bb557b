// The test disc in the bookmark manager and the disc information dialog, on the real player on an X
// server of its own, driven with the mouse and the keys (xdotool) and read back through the probe
// plug-in: the manager lists the disc's bookmarks, renames one in place, reorders them by dragging,
// deletes one after asking and plays from the one left; the disc information dialog gives the disc a
// stop jacket, which its jacket page then shows, and a profile chosen in its file dialogs; the image of
// the disc, whose label names the disc's folder, takes over the folder the plain copy had.
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "tests/PlayerSession.h"
#include "tests/SubtitlePixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kDisc = std::string(DVD_FIXTURES) + "/disc";

class DiscSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = PlayerSession::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        session_ = std::make_unique<PlayerSession>("disc");
        ASSERT_TRUE(session_->StartServer()) << "Xvfb did not start";
        ASSERT_TRUE(session_->StartPlayer({kDisc})) << "the probe did not answer";
        ASSERT_TRUE(session_->WaitFor([&] { return Script("print(player.getstate)") == "3"; }))
            << "the disc plays";
    }

    PlayerProbe& Probe() { return session_->Probe(); }
    QString Script(const QString& text) { return Probe().Script(text).text; }
    int Time() { return Script("print(player.timecode)").toInt(); }

    QStringList Bookmarks() { return Probe().Rows("Str_Book").value_or(QStringList()); }

    // Enter on the disc's menu (its selected button) starts title 1, six seconds long.
    bool PlayTitleOne() {
        return session_->WaitFor([&] {
            if (Script("print(player.title)") == "1") {
                return true;
            }
            session_->Focus("Pn_Video") && session_->Keys("Return");
            return false;
        });
    }

    // The folders of discs in the player's bookmarks folder.
    std::vector<std::string> DiscFolderNames() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(session_->Program() / "DVD" / "Bookmarks", error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    bool Shown(const QString& name) {
        return session_->WaitFor([&] { return !Probe().Rect(name).isEmpty(); });
    }

    // Chooses the file in the open file dialog that the click brought up.
    bool ChooseInFileDialog(const fs::path& file) {
        return Shown("fileNameEdit") && session_->Focus("fileNameEdit") && session_->Type(file.string()) &&
               session_->Keys("Return") &&
               session_->WaitFor([&] { return Probe().Rect("fileNameEdit").isEmpty(); });
    }

    // How the screen shows the colour where the shown widget of that name stands: at its centre, and on
    // how many of its pixels (none while it is not shown).
    struct TColourSeen {
        bool AtCentre = false;
        int Pixels = 0;
    };
    TColourSeen ColourOn(const QString& name, QRgb colour) {
        const QRect place = Probe().Rect(name);
        const QImage screen = session_->Shoot("player_ui_session_" + name.toStdString() + ".png");
        TColourSeen seen;
        if (place.isEmpty() || !screen.rect().contains(place)) {
            return seen;
        }
        seen.AtCentre = Near(screen.pixel(place.center()), colour);
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                seen.Pixels += Near(screen.pixel(x, y), colour) ? 1 : 0;
            }
        }
        return seen;
    }

    // The per-disc folder the player keeps the disc's information in.
    fs::path DiscFolder() {
        for (const auto& entry : fs::recursive_directory_iterator(session_->Program())) {
            if (entry.path().filename() == "Info.xml" ||
                entry.path().filename().string().rfind("Jacket.", 0) == 0) {
                return entry.path().parent_path();
            }
        }
        return {};
    }

    std::unique_ptr<PlayerSession> session_;
};

TEST_F(DiscSessionTest, TheBookmarkManagerListsRenamesReordersDeletesAndResumesTheDiscsBookmarks) {
    ASSERT_TRUE(PlayTitleOne()) << "title 1 plays";
    ASSERT_EQ(Probe().Script("cmd.ManageBookmark").result, 1);
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Windows().contains("BookMark"); }));
    std::vector<int> marked;
    for (int at : {1000, 2500}) {
        ASSERT_TRUE(session_->WaitFor([&] { return Time() >= at; }));
        ASSERT_EQ(Probe().Script("cmd.AddBookmark").result, 1);
        marked.push_back(Time());
        ASSERT_TRUE(session_->WaitFor([&] { return Bookmarks().size() == static_cast<int>(marked.size()); }))
            << Bookmarks().join(',').toStdString();
    }
    ASSERT_TRUE(Shown("Str_Book")) << "the manager lists the disc's bookmarks";
    ASSERT_EQ(Probe().Script("cmd.Pause").result, 1);

    // Renamed in place: a click selects the row, F2 opens its editor.
    ASSERT_TRUE(session_->Click(Probe().RowRect("Str_Book", 0).center()));
    ASSERT_TRUE(session_->Focus("Str_Book"));
    ASSERT_TRUE(session_->Keys("F2"));
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Focus().endsWith("Ed_Name:QLineEdit"); }))
        << "the name's editor has the keys: " << Probe().Focus().toStdString();
    ASSERT_TRUE(session_->Keys("ctrl+a"));
    ASSERT_TRUE(session_->Type("Early"));
    ASSERT_TRUE(session_->Keys("Return"));
    ASSERT_TRUE(session_->WaitFor([&] { return Bookmarks().value(0) == "Early"; }))
        << Bookmarks().join(',').toStdString();
    const QString late = Bookmarks().value(1);

    // Dragged above the first row, the later bookmark comes first.
    const QRect first = Probe().RowRect("Str_Book", 0);
    ASSERT_TRUE(session_->Drag(Probe().RowRect("Str_Book", 1).center(),
                               first.topLeft() + QPoint(first.width() / 2, 2)));
    ASSERT_TRUE(session_->WaitFor([&] {
        return Bookmarks() == QStringList({late, "Early"});
    })) << Bookmarks().join(',').toStdString();

    // Deleted after the user agrees. The first row is chosen with the keys: the dragged row is selected,
    // and a click on a selected row opens its name's editor a moment later, which would take the key.
    ASSERT_TRUE(session_->Focus("Str_Book"));
    ASSERT_TRUE(session_->Keys("Home Delete"));
    ASSERT_TRUE(Shown("Bt_Ok")) << "the player asks first";
    ASSERT_TRUE(session_->Click(Probe().Rect("Bt_Ok").center()));
    ASSERT_TRUE(session_->WaitFor([&] { return Bookmarks() == QStringList({"Early"}); }))
        << Bookmarks().join(',').toStdString();

    // A double click plays from the bookmark left.
    ASSERT_GT(Time(), marked[0] + 1000) << "paused at the later bookmark";
    ASSERT_TRUE(session_->Click(Probe().RowRect("Str_Book", 0).center(), 1, 2));
    EXPECT_TRUE(session_->WaitFor([&] { return std::abs(Time() - marked[0]) < 700; }))
        << Time() << " after resuming from " << marked[0];
    session_->Shoot("player_ui_session_bookmarks.png");
    EXPECT_TRUE(session_->QuitPlayer());
}

TEST_F(DiscSessionTest, TheDiscInformationGivesTheDiscAJacketAndAProfile) {
    const fs::path cover = session_->Root() / "cover.png";
    QImage picture(90, 120, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(QString::fromStdString(cover.string())));
    const fs::path profile = session_->Root() / "disc.zds";
    ASSERT_TRUE(WriteFixtureProfile(
        profile.string(), {{"Volume", 0, 0, false, {{"English", {{1500, 3500, "HELLO"}}, {{1, 0}}}}}}));

    ASSERT_EQ(Probe().Script("cmd.ShowDVDInfo").result, 1);
    ASSERT_TRUE(Shown("Bt_PgJacket")) << "the disc information shows";
    ASSERT_TRUE(session_->Click(Probe().Rect("Bt_PgJacket").center()));
    ASSERT_TRUE(Shown("Bt_Jacket_Assign"));
    ASSERT_TRUE(session_->Click(Probe().Rect("Bt_Jacket_Assign").center()));
    ASSERT_TRUE(ChooseInFileDialog(cover));
    ASSERT_TRUE(session_->WaitFor([&] { return fs::exists(DiscFolder() / "Jacket.png"); }));
    // The jacket page shows the cover: yellow at its middle and over much of it.
    TColourSeen yellow;
    const bool shown = session_->WaitFor([&] {
        yellow = ColourOn("Im_Jacket", qRgb(255, 255, 0));
        return yellow.AtCentre && yellow.Pixels > 90 * 120 / 2;
    });
    EXPECT_TRUE(shown) << "yellow at the centre: " << yellow.AtCentre << ", yellow pixels: " << yellow.Pixels;

    ASSERT_TRUE(session_->Click(Probe().Rect("Bt_PgGeneral").center()));
    ASSERT_TRUE(Shown("Bt_AssignProfile"));
    ASSERT_TRUE(session_->Click(Probe().Rect("Bt_AssignProfile").center()));
    ASSERT_TRUE(ChooseInFileDialog(profile));
    EXPECT_TRUE(session_->WaitFor([&] {
        return Probe().Text("Ed_ProfileName") == QString::fromStdString(profile.string());
    })) << Probe().Text("Ed_ProfileName").value_or("(not shown)").toStdString();
    session_->Shoot("player_ui_session_disc_information.png");
    EXPECT_TRUE(session_->QuitPlayer());
}

// A disc played from a folder has no label and its folder's name ends with the identifier; its image
// (labelled "TOVRIN_TEST") renames that folder and finds its bookmark there.
TEST_F(DiscSessionTest, TheLabelledImageOfADiscTakesOverTheFolderOfItsPlainCopy) {
    ASSERT_TRUE(PlayTitleOne()) << "title 1 plays";
    ASSERT_EQ(Probe().Script("cmd.AddBookmark").result, 1);
    std::string plain;
    ASSERT_TRUE(session_->WaitFor([&] {
        const std::vector<std::string> names = DiscFolderNames();
        plain = names.size() == 1 ? names.front() : std::string();
        return !plain.empty() && fs::exists(session_->Program() / "DVD" / "Bookmarks" / plain /
                                            (plain.substr(0, plain.size() - 1) + ".dsi"));
    })) << "the bookmark is saved in the disc's folder";
    ASSERT_EQ(plain.size(), 18u) << plain << ": the identifier and no label";

    ASSERT_TRUE(session_->HandOver({kDisc + ".iso"}));
    ASSERT_TRUE(session_->WaitFor([&] { return DiscFolderNames() == std::vector{plain + "TOVRIN_TEST"}; }))
        << "the folder is renamed";
    ASSERT_EQ(Probe().Script("cmd.ManageBookmark").result, 1);
    EXPECT_TRUE(session_->WaitFor([&] { return Bookmarks().size() == 1; }))
        << "the image lists the bookmark made on the folder: " << Bookmarks().join(',').toStdString();
    session_->Shoot("player_ui_session_labelled_image.png");
    EXPECT_TRUE(session_->QuitPlayer());
}

} // namespace
