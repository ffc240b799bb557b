// The "pellit3" program driven from outside, as a user drives it, on an X server of its own (Xvfb)
// with xdotool: open a profile, replace a word in every event with the find form, shift every event
// by +1.5 s with the multi-event editor, save. Reading the saved profile back shows exactly those
// changes and nothing else.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/tests/ProfileView.h"
#include "editor/ui/tests/SessionFolders.h"
#include "editor/ui/tests/XSession.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

class PellitSessionTest : public ::testing::Test {
protected:
    // Gives the events grid the focus with its first row current: a click on the grid's empty foot (the
    // grid fills the bottom of the main form, whatever panels stand above it), then Ctrl+Home.
    void FocusFirstRow(const std::string& main) {
        x_.Click(main, 480, x_.Geometry(main).height() - 40);
        x_.XDo("key ctrl+Home");
    }

    SessionFolders folders_{std::filesystem::path(PELLIT3_PROGRAM).parent_path()};
    XSession x_;
};

} // namespace

TEST_F(PellitSessionTest, FindReplaceShiftAndSaveFromOutside) {
    if (const std::string missing = XSession::MissingTools(); !missing.empty()) {
        GTEST_SKIP() << "driving the editor from outside needs it: " << missing;
    }
    ASSERT_TRUE(x_.Start(1600, 1000)) << "Xvfb did not start";
    const std::string path = folders_ / "p.zds";
    ASSERT_TRUE(
        WriteEditorFixture(path, {{1000, "Hello world"}, {2000, "The world is big"}, {3000, "Nothing"}}));
    const auto before = ReadProfileView(path);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[0].Languages.at(0).Scripts.size(), 1u);

    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + path + "\""}, folders_.Environment(x_.Display()));
    // The caption names the opened select once the profile is in.
    const std::string main = x_.WaitWindow("Pellit - Title 1");
    ASSERT_FALSE(main.empty());
    x_.Screenshot("opened");
    // Replace "world" by "earth" in every event from the find form (Ctrl+H on the grid).
    x_.Focus(main);
    FocusFirstRow(main);
    x_.XDo("key ctrl+h");
    const std::string find = x_.WaitWindow("Find");
    ASSERT_FALSE(find.empty());
    x_.Focus(find);
    x_.XDo("type --delay 20 world");
    x_.XDo("key Tab");
    x_.XDo("type --delay 20 earth");
    x_.Screenshot("find");
    x_.XDo("key alt+a");
    const std::string confirm = x_.WaitWindow("Confirmation");
    ASSERT_FALSE(confirm.empty());
    x_.Screenshot("confirm");
    x_.Focus(confirm);
    x_.XDo("key Return");
    const std::string replaced = x_.WaitWindow("Replace All");
    ASSERT_FALSE(replaced.empty());
    x_.Screenshot("replaced");
    x_.Focus(replaced);
    x_.XDo("key Return");
    x_.Focus(x_.WaitWindow("Find"));
    x_.XDo("key Escape");

    // Shift every event by +1.5 s with the multi-event editor (Ctrl+A, Enter on the grid): the shift
    // typed into its field, then "Update the selected events" (places on this form's layout).
    x_.Focus(main);
    FocusFirstRow(main);
    x_.XDo("key ctrl+a Return");
    const std::string multi = x_.WaitWindow("Multiple Events Changes");
    ASSERT_FALSE(multi.empty());
    x_.Focus(multi);
    x_.Click(multi, 179, 48);
    x_.XDo("key ctrl+a");
    x_.XDo("type --delay 20 0:00:01.50");
    x_.Screenshot("multi");
    x_.Click(multi, 190, 235);
    x_.Screenshot("shifted");

    // Save (Ctrl+S). Keys are handled in order: once Ctrl+H shows the find form again, the save is
    // done.
    x_.Focus(main);
    x_.XDo("key ctrl+s");
    x_.XDo("key ctrl+h");
    ASSERT_FALSE(x_.WaitWindow("Find").empty());
    editor.Kill(SIGTERM);
    ASSERT_TRUE(editor.WaitExit(30s).has_value());

    // Exactly the replaced word and the shifted times differ, in the edited script only.
    auto expected = before;
    for (TEventFields& event : expected[0].Languages[0].Scripts[0]) {
        event.Start += 1500;
        event.End += 1500;
        if (const std::size_t at = event.Text.find(u"world"); at != std::u16string::npos) {
            event.Text.replace(at, 5, u"earth");
        }
    }
    EXPECT_EQ(ReadProfileView(path), expected);
}
