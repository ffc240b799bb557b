// The "pellit3" program driven from outside, as a user drives it, on an X server of its own (Xvfb)
// with xdotool: open a profile, replace a word in every event with the find form, shift every event
// by +1.5 s with the multi-event editor, save. Reading the saved profile back shows exactly those
// changes and nothing else.
#include "editor/tests/EditorTestSupport.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/TScriptControl.h"
#include "tests/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace std::chrono_literals;

// The program's path from PATH; empty when it is not installed.
std::string ProgramPath(const std::string& name) {
    std::string path;
    if (FILE* pipe = popen(("command -v " + name + " 2>/dev/null").c_str(), "r")) {
        char line[512];
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            path = line;
        }
        pclose(pipe);
    }
    while (!path.empty() && path.back() == '\n') {
        path.pop_back();
    }
    return path;
}

// An X server of the test's own on the first free display from a number of its own; it tells on
// its output when it is ready.
std::unique_ptr<ChildProcess> StartServer(const std::string& program, std::string& display) {
    for (int number = 100 + getpid() % 400; number < 600; ++number) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            continue;
        }
        auto server = std::make_unique<ChildProcess>(
            std::vector<std::string>{program, ":" + std::to_string(number), "-displayfd", "1", "-screen", "0",
                                     "1600x1000x24", "-nolisten", "tcp"},
            std::map<std::string, std::string>{}, true);
        if (server->ReadLine().has_value()) {
            display = ":" + std::to_string(number);
            return server;
        }
    }
    return nullptr;
}

// One event as the profile reader sees it: every field the script keeps.
struct TEventFields {
    int32_t Start, End, Layer, MarginL, MarginR, MarginV;
    bool Comment;
    std::u16string Style, Text;
    bool operator==(const TEventFields&) const = default;
};

// A language as the profile reader sees it: its name, styles, selects and its scripts' events.
struct TLanguageView {
    std::u16string Name;
    std::vector<std::u16string> Styles;
    std::vector<std::vector<int32_t>> Selects; // title, first, last, start on the title
    std::vector<std::vector<TEventFields>> Scripts;
    bool operator==(const TLanguageView&) const = default;
};

std::vector<TLanguageView> ReadProfile(const std::string& path) {
    TDVDProfile profile;
    std::vector<TLanguageView> languages;
    if (!profile.Load(plat::text::AnsiToWide(path), true, true)) {
        return languages;
    }
    for (TVolume* volume = profile.Volumes.Head; volume != nullptr; volume = volume->Next) {
        for (TLanguage* language = volume->Languages.Head; language != nullptr; language = language->Next) {
            TLanguageView& view = languages.emplace_back();
            view.Name = language->Name;
            for (const TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
                view.Styles.emplace_back(style->Record.name);
            }
            for (const TTitle* title = language->Titles.Head; title != nullptr; title = title->Next) {
                for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
                    view.Selects.push_back(
                        {title->Number, select->FirstSub, select->LastSub, select->DVDStart});
                }
            }
            for (const TScriptItems* item = language->Scripts.Head; item != nullptr; item = item->Next) {
                std::vector<TEventFields>& events = view.Scripts.emplace_back();
                for (const TSubEvents* event = item->GetScript()->Events.Head; event != nullptr;
                     event = event->Next) {
                    const auto* text = static_cast<const TTextEvent*>(event);
                    const TTextEventRecord* record = text->GetTextRecord();
                    events.push_back({record->head.start, record->head.end, record->head.layer,
                                      record->marginL, record->marginR, record->marginV,
                                      record->head.comment != 0, std::u16string(record->styleName),
                                      std::u16string(text->GetText())});
                }
            }
        }
    }
    return languages;
}

class PellitSessionTest : public ::testing::Test {
protected:
    // Runs xdotool with the arguments on the test's display; its output's first line.
    std::string XDo(const std::string& arguments) {
        const std::string command =
            "DISPLAY=" + display_ + " timeout 30 xdotool " + arguments + " 2>/dev/null";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256];
            if (std::fgets(line, sizeof line, pipe) != nullptr) {
                output = line;
            }
            pclose(pipe);
        }
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
            output.pop_back();
        }
        return output;
    }
    // Waits until a visible window of that title shows and answers its id.
    std::string WaitWindow(const std::string& title) {
        return XDo("search --sync --onlyvisible --name '^" + title + "'");
    }
    // A picture of the screen into the folder PELLIT_SESSION_SCREENS names (none without it).
    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("PELLIT_SESSION_SCREENS")) {
            std::system(
                ("DISPLAY=" + display_ + " import -window root " + folder + "/" + name + ".png 2>/dev/null")
                    .c_str());
        }
    }

    TestFolder folder_;
    TestFolder runtime_;
    std::string display_;
};

} // namespace

TEST_F(PellitSessionTest, FindReplaceShiftAndSaveFromOutside) {
    const std::string xvfb = ProgramPath("Xvfb");
    if (xvfb.empty() || ProgramPath("xdotool").empty()) {
        GTEST_SKIP() << "needs Xvfb and xdotool to drive the editor from outside";
    }
    const auto server = StartServer(xvfb, display_);
    ASSERT_NE(server, nullptr);
    const std::string path = folder_ / "p.zds";
    ASSERT_TRUE(
        WriteEditorFixture(path, {{1000, "Hello world"}, {2000, "The world is big"}, {3000, "Nothing"}}));
    const auto before = ReadProfile(path);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].Scripts.size(), 1u);

    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + path + "\""},
                        {{"DISPLAY", display_},
                         {"QT_QPA_PLATFORM", "xcb"},
                         {"TOVRIN_RUNTIME_DIR", runtime_.Path().string()}});
    // The caption names the opened select once the profile is in.
    const std::string main = WaitWindow("Pellit - Title 1");
    ASSERT_FALSE(main.empty());
    Screenshot("opened");
    // Replace "world" by "earth" in every event from the find form (Ctrl+H on the grid). Keys go to
    // the window given the input focus first: without a window manager nothing else moves it.
    XDo("windowfocus --sync " + main);
    // The first event row of the grid, under the preview and wave panels.
    XDo("mousemove --window " + main + " 480 476 click 1");
    XDo("key ctrl+h");
    const std::string find = WaitWindow("Find");
    ASSERT_FALSE(find.empty());
    XDo("windowfocus --sync " + find);
    XDo("type --delay 20 world");
    XDo("key Tab");
    XDo("type --delay 20 earth");
    Screenshot("find");
    XDo("key alt+a");
    const std::string confirm = WaitWindow("Confirmation");
    ASSERT_FALSE(confirm.empty());
    Screenshot("confirm");
    XDo("windowfocus --sync " + confirm);
    XDo("key Return");
    const std::string replaced = WaitWindow("Replace All");
    ASSERT_FALSE(replaced.empty());
    Screenshot("replaced");
    XDo("windowfocus --sync " + replaced);
    XDo("key Return");
    XDo("windowfocus --sync " + WaitWindow("Find"));
    XDo("key Escape");

    // Shift every event by +1.5 s with the multi-event editor (Ctrl+A, Enter on the grid): the shift
    // typed into its field, then "Update the selected events" (places on this form's layout).
    XDo("windowfocus --sync " + main);
    XDo("mousemove --window " + main + " 480 476 click 1");
    XDo("key ctrl+a Return");
    const std::string multi = WaitWindow("Multiple Events Changes");
    ASSERT_FALSE(multi.empty());
    XDo("windowfocus --sync " + multi);
    XDo("mousemove --window " + multi + " 179 48 click 1");
    XDo("key ctrl+a");
    XDo("type --delay 20 0:00:01.50");
    Screenshot("multi");
    XDo("mousemove --window " + multi + " 190 235 click 1");
    Screenshot("shifted");

    // Save (Ctrl+S). Keys are handled in order: once Ctrl+H shows the find form again, the save is
    // done.
    XDo("windowfocus --sync " + main);
    XDo("key ctrl+s");
    XDo("key ctrl+h");
    ASSERT_FALSE(WaitWindow("Find").empty());
    editor.Kill(SIGTERM);
    ASSERT_TRUE(editor.WaitExit(30s).has_value());

    // Exactly the replaced word and the shifted times differ, in the edited script only.
    auto expected = before;
    for (TEventFields& event : expected[0].Scripts[0]) {
        event.Start += 1500;
        event.End += 1500;
        if (const std::size_t at = event.Text.find(u"world"); at != std::u16string::npos) {
            event.Text.replace(at, 5, u"earth");
        }
    }
    EXPECT_EQ(ReadProfile(path), expected);
    server->Kill(SIGTERM);
}
