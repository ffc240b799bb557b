// Form places in "Form Pos.ini" on two monitors: what is written for each window state, what a
// sizeable and a fixed form read back, the exact state names, and places off every monitor (or files
// with hostile numbers) brought back onto one.
#include "foundation/IniFile.h"
#include "player/ui/TFormPlacement.h"
#include "tests/TwoScreens.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace {

// Each test gets a new temporary folder for the placement file, and QTemporaryDir removes it with
// everything in it when the fixture is destroyed.
class FormPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // The folder is given with a trailing "/"; Path() then names the file inside it, which
        // WriteFile and ReadFile both use.
        placement_.SetFolder(folder_.path().toStdString() + "/");
    }

    // Binary mode keeps the "\r\n" line ends in the test text exactly as written, and each call
    // truncates whatever an earlier case left in the file.
    void WriteFile(const std::string& text) { std::ofstream(placement_.Path(), std::ios::binary) << text; }

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // when loading fails, the empty IniFile makes later reads fall back to their defaults.
    IniFile ReadFile() const {
        IniFile ini;
        EXPECT_TRUE(ini.Load(placement_.Path().c_str()));
        return ini;
    }

    // Every form starts at 100,100 with size 300 x 200. setFixedSize makes the minimum and maximum
    // sizes equal, which is what these tests treat as a form that is not sizeable.
    static std::unique_ptr<QWidget> Form(const char* name, bool sizeable = true) {
        auto form = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        form->setObjectName(name);
        form->setGeometry(100, 100, 300, 200);
        if (!sizeable) {
            form->setFixedSize(300, 200);
        }
        return form;
    }

    QTemporaryDir folder_;
    TFormPlacement placement_;
};

TEST_F(FormPlacementTest, SavedPlacesComeBackOnTheirMonitor) {
    struct Case {
        const char* name;
        QRect saved;
    };
    // One place lies on each monitor and one crosses the border between them; every one touches a
    // monitor, so it must come back unchanged.
    const Case cases[] = {
        {"first monitor", QRect(40, 60, 320, 240)},
        {"second monitor", QRect(1500, 200, 400, 300)},
        {"astride both", QRect(900, 100, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Form("Playlist");
        form->setGeometry(c.saved);
        form->show();
        ASSERT_TRUE(placement_.Save(form.get()));
        const IniFile ini = ReadFile();
        EXPECT_EQ(ini.ReadInteger("Playlist", "X", 0), c.saved.x());
        EXPECT_EQ(ini.ReadInteger("Playlist", "Width", 0), c.saved.width());
        EXPECT_EQ(ini.ReadString("Playlist", "State", ""), "Normal");
        auto reloaded = Form("Playlist");
        // A new form with the default geometry, so a match proves the place was read from the
        // file.
        placement_.Load(reloaded.get());
        EXPECT_EQ(reloaded->geometry(), c.saved);
    }
}

TEST_F(FormPlacementTest, PlacesOffEveryMonitorAreClampedBack) {
    struct Case {
        const char* name;
        const char* file;
        QRect expected;
    };
    const QRect first = TwoScreens::kFirst;
    const QRect second = TwoScreens::kSecond;
    // Worked cases: X=3000 puts the right edge at the second monitor's right edge (second.right()
    // + 1 - 300). A form larger than its monitor keeps its size and goes to that monitor's
    // top-left corner. Missing keys read as 250. "abc" and the overflowing Y also give 250, and a
    // Width of -7 or a Height of 0 becomes 1.
    const Case cases[] = {
        {"far right and below", "[Playlist]\nX=3000\nY=3000\nWidth=300\nHeight=200\n",
         QRect(second.right() + 1 - 300, second.bottom() + 1 - 200, 300, 200)},
        {"left of the first", "[Playlist]\nX=-500\nY=10\nWidth=300\nHeight=200\n", QRect(0, 10, 300, 200)},
        {"above the second", "[Playlist]\nX=1600\nY=-900\nWidth=300\nHeight=200\n", QRect(1600, 0, 300, 200)},
        {"below the first only", "[Playlist]\nX=100\nY=740\nWidth=300\nHeight=200\n",
         QRect(100, first.bottom() + 1 - 200, 300, 200)},
        {"larger than its monitor", "[Playlist]\nX=-50\nY=-50\nWidth=5000\nHeight=4000\n",
         QRect(second.topLeft(), QSize(5000, 4000))},
        {"missing numbers read as 250", "[Playlist]\nState=Normal\n", QRect(250, 250, 250, 250)},
        {"numbers that are not", "[Playlist]\nX=abc\nY=99999999999\nWidth=-7\nHeight=0\n",
         QRect(250, 250, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.file);
        auto form = Form("Playlist");
        placement_.Load(form.get());
        EXPECT_EQ(form->geometry(), c.expected);
    }
}

TEST_F(FormPlacementTest, StatesAreReadExactlyAndOnlyForSizeableForms) {
    // The two sections differ only in the letter case of the State value.
    WriteFile("[Zoom]\nX=300\nY=200\nWidth=500\nHeight=400\nState=Maximized\n"
              "[Lower]\nX=300\nY=200\nWidth=500\nHeight=400\nState=maximized\n");
    auto fixed = Form("Zoom", false);
    placement_.Load(fixed.get());
    // A fixed form takes X and Y from the file, keeps its own 300 x 200 size and ignores the
    // State.
    EXPECT_EQ(fixed->geometry(), QRect(300, 200, 300, 200)) << "a fixed form takes its corner only";
    EXPECT_FALSE(fixed->isMaximized());

    auto sizeable = Form("Zoom");
    placement_.Load(sizeable.get());
    EXPECT_TRUE(sizeable->windowState().testFlag(Qt::WindowMaximized));

    auto lower = Form("Lower");
    placement_.Load(lower.get());
    EXPECT_FALSE(lower->windowState().testFlag(Qt::WindowMaximized)) << "\"maximized\" is not a state";
    EXPECT_EQ(lower->size(), QSize(500, 400));
}

TEST_F(FormPlacementTest, AMaximisedFormSavesOnlyItsStateAndKeepsItsNormalPlace) {
    // CRLF line ends, a comment line before the section, and Height before Width: the saved file
    // must keep all of these.
    WriteFile("; kept\r\n[Playlist]\r\nX=40\r\nY=60\r\nHeight=240\r\nWidth=320\r\nState=Normal\r\n");
    auto form = Form("Playlist");
    form->showMaximized();
    ASSERT_TRUE(placement_.Save(form.get()));
    const IniFile ini = ReadFile();
    // Only the State changes; X and Width keep the earlier 40 and 320, not the maximised geometry.
    EXPECT_EQ(ini.ReadString("Playlist", "State", ""), "Maximized");
    EXPECT_EQ(ini.ReadInteger("Playlist", "X", 0), 40);
    EXPECT_EQ(ini.ReadInteger("Playlist", "Width", 0), 320);
    // rfind with position 0 works as a starts-with test.
    EXPECT_EQ(ini.Text().rfind("; kept\r\n", 0), 0u) << "the rest of the file stays as it was";
}

TEST_F(FormPlacementTest, FormsWithoutASectionOrThatKeepNoPlaceAreLeftAlone) {
    WriteFile("[Other]\nX=5\n");
    auto form = Form("Playlist");
    placement_.Load(form.get());
    EXPECT_EQ(form->geometry(), QRect(100, 100, 300, 200));
    // Saving this form succeeds but writes no section for it.
    auto keeps = Form("EditProfile");
    ASSERT_TRUE(placement_.Save(keeps.get()));
    EXPECT_FALSE(ReadFile().SectionExists("EditProfile"));
}

// Minimised, the video window (minimised only with the whole player) keeps its normal state; any other
// form keeps its minimised one.
TEST_F(FormPlacementTest, TheVideoWindowKeepsItsPlaceInItsNormalState) {
    // Each pair is a form name and the State the file must hold after the form is minimised.
    for (const auto& [name, state] : {std::pair{"Video", "Normal"}, std::pair{"Playlist", "Minimized"}}) {
        SCOPED_TRACE(name);
        auto form = Form(name);
        form->setGeometry(120, 80, 400, 300);
        form->showMinimized();
        ASSERT_TRUE(placement_.Save(form.get()));
        EXPECT_EQ(ReadFile().ReadString(name, "State", ""), state);
        auto restarted = Form(name);
        placement_.Load(restarted.get());
        // normalGeometry is the place outside the minimised state, so it is the one to compare for
        // both forms.
        EXPECT_EQ(restarted->normalGeometry(), QRect(120, 80, 400, 300));
        EXPECT_EQ(restarted->isMinimized(), std::string(state) == "Minimized");
    }
}

TEST_F(FormPlacementTest, TheSettingsFolderIsMadeAndAFileThatCannotBeWrittenIsAFailure) {
    // Neither "new" nor "INI" exists yet, so Save has to create both.
    placement_.SetFolder(folder_.path().toStdString() + "/new/INI/");
    auto form = Form("Playlist");
    EXPECT_TRUE(placement_.Save(form.get()));
    EXPECT_TRUE(ReadFile().SectionExists("Playlist"));

    // A regular file stands where the "file" folder should be, so the "INI" folder cannot be made
    // under it and Save must return false.
    std::ofstream(folder_.path().toStdString() + "/file") << "not a folder";
    placement_.SetFolder(folder_.path().toStdString() + "/file/INI/");
    EXPECT_FALSE(placement_.Save(form.get()));
}

} // namespace
