// The "pellit3" program driven from outside as a user drives it, on an X server of its own, over the
// parts of a profile: a style added from a style template, a style's colour changed (its alpha kept),
// a selection deleted, a volume and a language added, a language imported from a second profile, and
// the profile saved. The profile reader sees exactly those changes and nothing else, and the player
// "tovrin" plays the saved profile with the changed style: its picture shows the subtitle in the new
// colour at the subtitle's time.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/tests/ProfileView.h"
#include "editor/ui/tests/SessionFolders.h"
#include "editor/ui/tests/XSession.h"
#include "platform/text/CodePage.h"
#include "shared_ui/windows/TEdgeResize.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;
// Where the player's video window stands on the screen.
constexpr QRect kVideoWindow(100, 100, 640, 360);
constexpr int kBorder = TEdgeResize::kBand;
// The subtitle of the clip's profile shows from 1.5 s to 3.5 s over the clip's colours: red, green,
// blue and white, one second each.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// The style's new colour, yellow, as typed into the colour dialog and as stored (0xAABBGGRR).
constexpr const char* kNewColourText = "#ffff00";
constexpr QRgb kNewColour = qRgb(255, 255, 0);
constexpr uint32_t kAlpha = 0x20000000;
constexpr uint32_t kStoredNewColour = kAlpha | 0x0000FFFF;

// Places of the forms' layouts that have no keyboard path: the first entry of the style template's
// list (a press toggles its check), the primary colour's swatch of the style properties, and the row
// of title 1's selection in the profile bar's list.
constexpr QPoint kFirstTemplateStyle(60, 45);
constexpr QPoint kPrimarySwatch(264, 74);
constexpr QPoint kTitle1Row(60, 116);

// A style template: one style "Shout" that the profile does not have.
constexpr const char* kTemplate =
    "[Script Info]\r\nScriptType: v4.00\r\n\r\n[V4 Styles]\r\nFormat: Name, Fontname, Fontsize, "
    "PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, "
    "Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r\n"
    "Style: Shout,DejaVu Sans,32,65280,65535,0,0,-1,0,1,2,0,2,10,10,10,0,0\r\n\r\n[Events]\r\n"
    "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

bool Near(QRgb pixel, QRgb expected, int tolerance = 48) {
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

// Pixels near the colour in the lower third of the picture, where a bottom-aligned subtitle is drawn.
int PixelsNear(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = picture.height() * 2 / 3; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += Near(picture.pixel(x, y), colour, 40) ? 1 : 0;
        }
    }
    return count;
}

// The styles of a SubStation script as the profile reader sees a language's styles.
std::vector<TStyleFields> TemplateStyles(const std::string& path) {
    TScriptControl script;
    std::vector<TStyleFields> styles;
    if (script.LoadFile(plat::text::AnsiToWide(path), 1)) {
        for (const TStyles* style = script.Styles.Head; style != nullptr; style = style->Next) {
            styles.push_back(StyleFields(style->Record));
        }
    }
    return styles;
}

class PellitProfileSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = XSession::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << "driving the programs from outside needs it: " << missing;
        }
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        if (dist == nullptr || !fs::exists(fs::path(dist) / "tovrin") || !fs::exists(PELLIT3_PROGRAM)) {
            GTEST_SKIP() << "the player and the editor are not built (TOVRIN_DIST_DIR)";
        }
        dist_ = dist;
        folders_.emplace(dist_);
        // The player's video window at a known place of the screen.
        std::ofstream(folders_->Program() / "INI" / "Form Pos.ini")
            << "[Video]\r\nX=" << kVideoWindow.x() << "\r\nY=" << kVideoWindow.y()
            << "\r\nWidth=" << kVideoWindow.width() << "\r\nHeight=" << kVideoWindow.height() << "\r\n";
        ASSERT_TRUE(x_.Start(kScreenWidth, kScreenHeight)) << "Xvfb did not start";
        env_ = folders_->Environment(x_.Display());
    }

    // The screen at a failure is kept as "editor_profile_<test>_failed.png" in the build folder, the
    // editor still on it.
    void TearDown() override {
        if (HasFailure() && x_.Started()) {
            const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            x_.Grab().save(QString::fromStdString(std::string(SCREENSHOT_FOLDER) + "/editor_profile_" + test +
                                                  "_failed.png"));
        }
    }

    std::string Below(const std::string& name) const { return *folders_ / name; }

    // Opens the menu of the main form's menu bar with the Alt key and runs its item `down` places
    // below the first.
    void MenuItem(const std::string& main, const std::string& menuKey, int down) {
        x_.Focus(main);
        x_.XDo("key " + menuKey);
        for (int i = 0; i < down; ++i) {
            x_.XDo("key Down");
        }
        x_.XDo("key Return");
    }

    // Types a path into the file dialog of that title and opens it. Its list of file name completions
    // pops up and goes as the path is typed, and a key on its way there is lost: the path is typed again
    // while the dialog stays. The chosen file is read once the dialog has gone; keys meant for the form
    // wait for that, and for the list too: a popup that takes every key while it shows, it can outlast
    // the hidden dialog until the program destroys the dialog.
    void ChooseFile(const std::string& title, const std::string& path) {
        const std::string dialog = x_.WaitWindow(title);
        ASSERT_FALSE(dialog.empty()) << title;
        x_.Screenshot("file");
        ASSERT_TRUE(x_.AnswerDialog(title, 0, path)) << title << " takes the file";
        ASSERT_TRUE(WaitUntil([&] { return !x_.Exists(dialog) && !x_.ShowsPopup(); }, 30s))
            << title << " or its list of completions stays";
    }

    // Presses the keys that close the dialog of that title and waits until it has gone. Closing it
    // gives the keyboard back to the window below it: a window focused before the program got that
    // far would lose the keys that follow.
    void CloseWith(const std::string& title, const std::string& keys) {
        x_.XDo("key " + keys);
        ASSERT_TRUE(WaitUntil([&] { return !x_.HasWindow(title); }, 30s)) << title << " stays open";
    }

    // Replaces the focused edit's text.
    void TypeOver(const std::string& text) {
        x_.XDo("key ctrl+a");
        x_.XDo("type --delay 10 '" + text + "'");
    }

    // The player's picture: the video window's inside, polled until the blue second has gone by (the
    // white one shows, or after the blue one the picture has gone black at the clip's end: a slow look
    // may miss the white second).
    struct Seen {
        int RedLooks = 0;          // pictures of the red second, before the subtitle's time
        int NewColourOverRed = 0;  // the most new-colour pixels on them
        int NewColourOverBlue = 0; // the most new-colour pixels over the blue second
        int WhiteOverBlue = -1;    // old-colour pixels on that picture
    };
    Seen WatchPlayer(ChildProcess& player) {
        Seen seen;
        bool blueSeen = false;
        bool past = false;
        const auto deadline = std::chrono::steady_clock::now() + 45s * TOVRIN_TEST_SLOWDOWN;
        while (!past && std::chrono::steady_clock::now() < deadline && !player.WaitExit(0ms)) {
            // The video window alone, inside its light sizing border: a look at the whole screen takes
            // long enough on a busy machine to miss the clip's one red second.
            const QImage picture = x_.Grab(kVideoWindow.adjusted(kBorder, kBorder, -kBorder, -kBorder));
            if (picture.isNull()) {
                continue;
            }
            const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 3);
            const int newColour = PixelsNear(picture, kNewColour);
            const bool blue = Near(centre, kBlue);
            if (Near(centre, kRed)) {
                ++seen.RedLooks;
                seen.NewColourOverRed = std::max(seen.NewColourOverRed, newColour);
            } else if (blue && newColour > seen.NewColourOverBlue) {
                seen.NewColourOverBlue = newColour;
                seen.WhiteOverBlue = PixelsNear(picture, kWhite);
                x_.Screenshot("player");
            }
            past = Near(centre, kWhite) || (blueSeen && Near(centre, kBlack));
            blueSeen = blueSeen || blue;
        }
        return seen;
    }

    fs::path dist_;
    std::optional<SessionFolders> folders_;
    XSession x_;
    std::map<std::string, std::string> env_;
    // Ends after TearDown has looked at the screen.
    std::optional<ChildProcess> editor_;
};

} // namespace

TEST_F(PellitProfileSessionTest, ProfileItemsAndStylesEditedFromOutsideAreSavedAndPlayed) {
    // The clip's profile: two volumes, two languages; English plays on the clip (title 255) and has a
    // second selection on title 1; its style "Default" is a little transparent.
    const std::string profile = Below("clip.zds");
    TFixtureLanguage english{"English", {{1500, 3500, "HELLO WORLD"}}, {{255, 0}, {1, 0}}};
    english.DefaultColour = kAlpha | 0x00FFFFFF;
    ASSERT_TRUE(WriteFixtureProfile(
        profile, {{"Disc 1", 0, 0, false, {english}},
                  {"Disc 2", 0, 0, false, {{"French", {{1500, 3500, "BONJOUR"}}, {{255, 0}}}}}}));
    const std::string other = Below("other.zds");
    ASSERT_TRUE(WriteFixtureProfile(
        other, {{"Other", 0, 0, false, {{"German", {{500, 1500, "Guten Tag"}}, {{255, 0}}}}}}));
    const std::string templateFile = Below("shout.ssa");
    std::ofstream(templateFile, std::ios::binary) << kTemplate;
    fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", Below("clip.mp4"));
    const std::vector<TVolumeView> before = ReadProfileView(profile);
    const std::vector<TVolumeView> imported = ReadProfileView(other);
    const std::vector<TStyleFields> templateStyles = TemplateStyles(templateFile);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].Languages.at(0).Selects.size(), 2u);
    ASSERT_EQ(imported.size(), 1u);
    // The loaded template offers "Default" too, as every script has it.
    ASSERT_EQ(templateStyles.size(), 2u);
    ASSERT_EQ(templateStyles[0].Name, u"Shout");

    ChildProcess& editor =
        editor_.emplace(std::vector<std::string>{PELLIT3_PROGRAM, "/O:\"" + profile + "\""}, env_);
    // The caption names the opened select once the profile is in.
    const std::string main = x_.WaitWindow("Pellit - Title 1");
    ASSERT_FALSE(main.empty());
    x_.Screenshot("opened");

    // Styles menu (Alt+Y), "Open Style Template": the template's first style checked (a press on its
    // entry) and imported (the default button, from the list).
    MenuItem(main, "alt+y", 1);
    ASSERT_NO_FATAL_FAILURE(ChooseFile("Select the Styles Template File", templateFile));
    const std::string styles = x_.WaitWindow("Import / Export Styles Template");
    ASSERT_FALSE(styles.empty());
    x_.Focus(styles);
    x_.Screenshot("template-open");
    x_.Click(styles, kFirstTemplateStyle.x(), kFirstTemplateStyle.y());
    x_.Screenshot("template");
    ASSERT_NO_FATAL_FAILURE(CloseWith("Import / Export Styles Template", "Return"));

    // Styles menu, the style "Default" (below the three menu items): its primary colour, chosen with
    // a click on its swatch, typed into the colour dialog's HTML field.
    MenuItem(main, "alt+y", 3);
    const std::string properties = x_.WaitWindow("Style Properties");
    ASSERT_FALSE(properties.empty());
    x_.Focus(properties);
    x_.Screenshot("style");
    x_.Click(properties, kPrimarySwatch.x(), kPrimarySwatch.y());
    const std::string colour = x_.WaitWindow("Select Color");
    ASSERT_FALSE(colour.empty());
    x_.Focus(colour);
    x_.XDo("key alt+h");
    TypeOver(kNewColourText);
    x_.Screenshot("colour");
    ASSERT_NO_FATAL_FAILURE(CloseWith("Select Color", "Return"));
    x_.Focus(properties);
    ASSERT_NO_FATAL_FAILURE(CloseWith("Style Properties", "Return"));

    // The selection of title 1 deleted from the profile list: a click on its row, Delete, "Yes".
    const std::string bar = x_.WaitWindow("Profile");
    ASSERT_FALSE(bar.empty());
    x_.Focus(bar);
    x_.Click(bar, kTitle1Row.x(), kTitle1Row.y());
    x_.Screenshot("select");
    x_.XDo("key Delete");
    const std::string confirm = x_.WaitWindow("Confirmation");
    ASSERT_FALSE(confirm.empty());
    x_.Focus(confirm);
    ASSERT_NO_FATAL_FAILURE(CloseWith("Confirmation", "Return"));

    // "Add to Profile" (Alt+A), "New Volume" named "Disc 3" (it comes with a language), then "New
    // Language" named "Italian" into it.
    MenuItem(main, "alt+a", 1);
    const std::string volume = x_.WaitWindow("Volume Properties");
    ASSERT_FALSE(volume.empty());
    x_.Focus(volume);
    TypeOver("Disc 3");
    ASSERT_NO_FATAL_FAILURE(CloseWith("Volume Properties", "Return"));
    MenuItem(main, "alt+a", 0);
    const std::string language = x_.WaitWindow("Language Properties");
    ASSERT_FALSE(language.empty());
    x_.Focus(language);
    TypeOver("Italian");
    ASSERT_NO_FATAL_FAILURE(CloseWith("Language Properties", "Return"));

    // File menu (left of "Add to Profile"), "Import / Export": the first volume chosen on the left
    // (below the profile's node), the second profile opened on the right ("Open", four Tabs on), its
    // language chosen and imported with the middle button.
    x_.Focus(main);
    x_.XDo("key alt+a Left");
    x_.Screenshot("file-menu");
    x_.XDo("key Down Down Down Down Return");
    const std::string transfer = x_.WaitWindow("Import & Export");
    ASSERT_FALSE(transfer.empty());
    x_.Focus(transfer);
    x_.XDo("key Home Down Tab Tab Tab Tab space");
    ASSERT_NO_FATAL_FAILURE(ChooseFile("Select the DVD Profile", other));
    x_.Focus(transfer);
    x_.XDo("key shift+Tab shift+Tab shift+Tab Home Down Down Tab space");
    x_.Screenshot("imported");
    ASSERT_NO_FATAL_FAILURE(CloseWith("Import & Export", "Escape"));

    // Save (Ctrl+S). Keys are handled in order: once F3 shows the profile's information, the save is
    // done.
    x_.Focus(main);
    x_.XDo("key ctrl+s F3");
    ASSERT_FALSE(x_.WaitWindow("Info").empty());
    editor.Kill(SIGTERM);
    ASSERT_TRUE(editor.WaitExit(30s).has_value());

    std::vector<TVolumeView> expected = before;
    TLanguageView& edited = expected[0].Languages[0];
    ASSERT_EQ(edited.Styles.at(0).Primary, kAlpha | 0x00FFFFFFu);
    edited.Styles[0].Primary = kStoredNewColour;
    edited.Styles.push_back(templateStyles[0]);
    std::erase_if(edited.Selects, [](const std::vector<int32_t>& select) { return select[0] == 1; });
    expected[0].Languages.push_back(imported[0].Languages[0]);
    const std::vector<TVolumeView> after = ReadProfileView(profile);
    ASSERT_EQ(after.size(), 3u);
    expected.push_back({"Disc 3", {after[2].Languages.at(0), after[2].Languages.at(1)}});
    EXPECT_EQ(after, expected);
    // The new volume's languages: the one it came with and the one added, both empty (a language
    // without styles reads with the program's default style).
    ASSERT_EQ(after[2].Languages.size(), 2u);
    EXPECT_EQ(after[2].Languages[0].Name, u"English");
    EXPECT_EQ(after[2].Languages[1].Name, u"Italian");
    for (const TLanguageView& added : after[2].Languages) {
        EXPECT_EQ(added.Styles, std::vector<TStyleFields>{StyleFields(GlobalDefaultStyle())});
        EXPECT_TRUE(added.Selects.empty() && added.Scripts.empty());
    }

    // The player plays the clip with the profile beside it: the subtitle in the new colour over the
    // blue second, none before its time.
    ChildProcess player({(dist_ / "tovrin").string(), Below("clip.mp4")}, env_);
    const Seen seen = WatchPlayer(player);
    ChildProcess quit({(dist_ / "tovrin").string(), "/cmd:quit"}, env_);
    EXPECT_EQ(quit.WaitExit(20s), 0);
    EXPECT_EQ(player.WaitExit(20s), 0);
    EXPECT_GT(seen.NewColourOverBlue, 30) << "the subtitle in the new colour";
    EXPECT_LT(seen.WhiteOverBlue, 5) << "nothing in the old colour";
    EXPECT_GT(seen.RedLooks, 0) << "a look before the subtitle's time";
    EXPECT_EQ(seen.NewColourOverRed, 0) << "no subtitle before its time";
}
