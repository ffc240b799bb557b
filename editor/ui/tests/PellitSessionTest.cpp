// The "pellit3" program driven from outside, as a user drives it, on an X server of its own (Xvfb)
// with xdotool: open a profile, replace a word in every event with the find form, shift every event
// by +1.5 s with the multi-event editor, save. Reading the saved profile back shows exactly those
// changes and nothing else.
#include "ProfileReadBack.h"
#include "XSession.h"
#include "editor/tests/EditorTestSupport.h"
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

class PellitSessionTest : public ::testing::Test {
protected:
    std::string XDo(const std::string& arguments) { return session_->XDo(arguments); }
    // Gives the events grid the focus with its first row current: a click on the grid's empty foot (the
    // grid fills the bottom of the main form, whatever panels stand above it), then Ctrl+Home.
    void FocusFirstRow(const std::string& main) {
        const int height =
            std::atoi(XDo("getwindowgeometry --shell " + main + " | sed -n 's/^HEIGHT=//p'").c_str());
        XDo("mousemove --window " + main + " 480 " + std::to_string(height - 40) + " click 1");
        XDo("key ctrl+Home");
    }
    // Waits until a visible window of that title shows and answers its id.
    std::string WaitWindow(const std::string& title) { return session_->WaitWindow("^" + title); }
    // A picture of the screen into the folder PELLIT_SESSION_SCREENS names (none without it).
    void Screenshot(const std::string& name) {
        if (std::getenv("PELLIT_SESSION_SCREENS") != nullptr) {
            session_->Grab(name);
        }
    }

    TestFolder folder_;
    TestFolder runtime_;
    std::unique_ptr<XSession> session_;
};

} // namespace

TEST_F(PellitSessionTest, FindReplaceShiftAndSaveFromOutside) {
    if (const std::string missing = XSession::MissingTools(); !missing.empty()) {
        GTEST_SKIP() << "cannot drive the editor from outside: " << missing;
    }
    const char* screens = std::getenv("PELLIT_SESSION_SCREENS");
    session_ = std::make_unique<XSession>("1600x1000x24", folder_.Path(), screens != nullptr ? screens : "");
    ASSERT_TRUE(session_->Started());
    const std::string path = folder_ / "p.zds";
    ASSERT_TRUE(
        WriteEditorFixture(path, {{1000, "Hello world"}, {2000, "The world is big"}, {3000, "Nothing"}}));
    const auto before = ReadProfile(path);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].Scripts.size(), 1u);

    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + path + "\""},
                        {{"DISPLAY", session_->Display()},
                         {"QT_QPA_PLATFORM", "xcb"},
                         {"TOVRIN_RUNTIME_DIR", runtime_.Path().string()}});
    // The caption names the opened select once the profile is in.
    const std::string main = WaitWindow("Pellit - Title 1");
    ASSERT_FALSE(main.empty());
    Screenshot("opened");
    // Replace "world" by "earth" in every event from the find form (Ctrl+H on the grid). Keys go to
    // the window given the input focus first: without a window manager nothing else moves it.
    XDo("windowfocus --sync " + main);
    FocusFirstRow(main);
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
    FocusFirstRow(main);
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
}
