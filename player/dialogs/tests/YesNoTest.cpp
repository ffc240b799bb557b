// The player's yes/no box: what it shows in its two forms, the answers of its buttons and keys, and
// silent mode answering Yes without showing anything.
#include "platform/forms/DialogRunner.h"
#include "player/dialogs/TYesNo.h"
#include "shared_ui/buttons/THoverButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>

namespace {

// Plays the user's part: looks at the shown box, then acts on it.
class UserAtTheBox : public plat::forms::DialogRunner {
public:
    // What Run reads off the shown box before the act runs: the caption, the three line labels,
    // whether Yes is visible, the No button's caption and the widget holding focus.
    struct Seen {
        QString caption;
        QString lines[3];
        bool yesShown = false;
        QString noCaption;
        QWidget* focused = nullptr;
    };

    // Installs itself as the current runner for its lifetime, and the tests rely on the box that
    // Ask shows being handed to Run; the destructor uninstalls it, so no runner outlives its
    // scope.
    explicit UserAtTheBox(std::function<void(TYesNo&)> act) : act_(std::move(act)) { SetCurrent(this); }
    ~UserAtTheBox() override { SetCurrent(nullptr); }

    // Shows the box so that visibility and focus are real, records what is seen, lets the act
    // click or press a key, and returns the result the act left on the box as the answer. The
    // dynamic_cast throws std::bad_cast for any other dialog.
    int Run(QDialog& dialog) override {
        auto& box = dynamic_cast<TYesNo&>(dialog);
        box.show();
        // Counted so the silent-mode test can prove the box never reached a runner.
        ++runs;
        seen.caption = box.findChild<QLabel*>("Lb_Caption")->text();
        const char* names[] = {"Lb_L1", "Lb_L2", "Lb_L3"};
        for (int i = 0; i < 3; ++i) {
            seen.lines[i] = box.findChild<QLabel*>(names[i])->text();
        }
        seen.yesShown = box.findChild<QWidget*>("Bt_Ok")->isVisible();
        seen.noCaption = box.findChild<THoverButton*>("Bt_No")->Caption();
        seen.focused = box.focusWidget();
        // The act comes after the recording, since answering hides the box.
        act_(box);
        return box.result();
    }

    Seen seen;
    int runs = 0;

private:
    std::function<void(TYesNo&)> act_;
};

void Click(TYesNo& box, const char* button) {
    // QTest clicks at the centre of the named child.
    QTest::mouseClick(box.findChild<QWidget*>(button), Qt::LeftButton);
}

// The one box is reused across the three cases, so each case after the first runs on a box that
// has already answered.
TEST(YesNoTest, TheButtonsAndEscapeAnswer) {
    struct Case {
        const char* name;
        std::function<void(TYesNo&)> act;
        int answer;
    };
    const Case cases[] = {
        {"Yes", [](TYesNo& box) { Click(box, "Bt_Ok"); }, TYesNo::kYes},
        {"No", [](TYesNo& box) { Click(box, "Bt_No"); }, TYesNo::kNo},
        {"Escape", [](TYesNo& box) { QTest::keyClick(&box, Qt::Key_Escape); }, TYesNo::kNo},
    };
    TYesNo box;
    for (const Case& c : cases) {
        // Names the case in any failure message.
        SCOPED_TRACE(c.name);
        // A fresh runner for each case; its destructor at the end of the iteration uninstalls it
        // before the next one installs itself.
        UserAtTheBox user(c.act);
        // True asks for the two-button form, and the third line is left empty; Escape is expected
        // to answer No like the No button.
        EXPECT_EQ(box.Ask("Clear the play list", "of 12 items", "", true), c.answer);
        EXPECT_EQ(user.seen.caption, "Are you sure ? ");
        EXPECT_EQ(user.seen.lines[0], "Clear the play list");
        EXPECT_EQ(user.seen.lines[1], "of 12 items");
        EXPECT_TRUE(user.seen.yesShown);
        EXPECT_EQ(user.seen.noCaption, "&No");
        EXPECT_FALSE(box.isVisible());
    }
}

// False asks for the one-button form: no caption, Yes hidden and No captioned "OK". The inner
// scope uninstalls the first runner before the second one is installed.
TEST(YesNoTest, TheOneButtonFormAnswersNoAndTheNextQuestionHasBothButtonsAgain) {
    TYesNo box;
    {
        UserAtTheBox user([](TYesNo& shown) { Click(shown, "Bt_No"); });
        EXPECT_EQ(box.Ask("No newer version", "", "", false), TYesNo::kNo);
        EXPECT_EQ(user.seen.caption, "");
        EXPECT_FALSE(user.seen.yesShown);
        EXPECT_EQ(user.seen.noCaption, "OK");
    }
    // Asked again with true, the same box must show Yes and have its No caption back as "&No".
    UserAtTheBox user([](TYesNo& shown) { Click(shown, "Bt_Ok"); });
    EXPECT_EQ(box.Ask("Delete", "", "", true), TYesNo::kYes);
    EXPECT_TRUE(user.seen.yesShown);
    EXPECT_EQ(user.seen.noCaption, "&No");
}

// Silent mode carries out the command the user chose without asking: it answers Yes at once.
TEST(YesNoTest, SilentModeAnswersYesWithoutShowingAnything) {
    TYesNo box;
    box.SetSilent(true);
    // The act would answer No, so a Yes answer together with zero runs shows the runner was never
    // reached.
    UserAtTheBox user([](TYesNo& shown) { Click(shown, "Bt_No"); });
    EXPECT_EQ(box.Ask("Clear the profile", "", "", true), TYesNo::kYes);
    EXPECT_EQ(user.runs, 0);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
