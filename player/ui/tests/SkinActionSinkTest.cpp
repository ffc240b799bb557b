// The skin's action sink over a fake main form: command names find actions by their place in the
// action list, the seek bar's target is clamped to what the player seeks to, and the main skin form
// first stands below the video window, then where it last was.
#include "player/ui/TPlayerSkin.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <limits>
#include <string>
#include <vector>

namespace {

// Stands in for the main form behind the skin's sink. Each call the sink forwards is either
// counted in a public field or answered from the three-action list, so the tests can check what
// the sink passed on.
class TFakeSkinActionHost : public ISkinActionHost {
public:
    TFakeSkinActionHost() {
        // The list holds Ac_Play, Ac_Stop and Ac_EnterDVDMode at places 0, 1 and 2, and the tests
        // below rely on these places.
        for (const char* name : {"Ac_Play", "Ac_Stop", "Ac_EnterDVDMode"}) {
            auto* action = new QAction(name, &owner_);
            action->setObjectName(name);
            actions_.push_back(action);
        }
    }

    const QList<QAction*>& DVDControl() const override { return actions_; }
    // Only "Stop" resolves, to the action at place 1. The argument is overwritten with "found"
    // whatever the text, so a test can see whether the sink hands its own string through.
    QAction* FindActionByCommand(std::string_view text, std::string* arguments) const override {
        *arguments = "found";
        return text == "Stop" ? actions_[1] : nullptr;
    }
    void Ac_QuitExecute() override { ++quits; }
    void SetSeekTarget(uint32_t ms) override { seekTarget = ms; }
    uint32_t SeekTarget() const override { return seekTarget; }
    void GoToSeekPos() override {}
    void FormMouseWheelUp() override { wheel.push_back("up"); }
    void FormMouseWheelDown() override { wheel.push_back("down"); }
    QMenu* PlaySourceMenu() const override { return nullptr; }
    void ShowGoToTime(QPoint topLeft) override { goToTimes.push_back(topLeft); }
    void ShowError(const std::u16string& text) override { errors.push_back(text); }
    void LoadFormPosition(QWidget*) override {}
    void SaveFormPosition(const QWidget*) override {}
    QWidget* SkinAnchor() const override { return anchor; }

    QWidget* anchor = nullptr;
    uint32_t seekTarget = 0;
    int quits = 0;
    std::vector<std::string> wheel;
    std::vector<std::u16string> errors;
    std::vector<QPoint> goToTimes;

private:
    // Parent of every action, so the actions are deleted along with the host.
    QObject owner_;
    QList<QAction*> actions_;
};

} // namespace

TEST(SkinActionSinkTest, CommandsFindActionsByTheirPlaceInTheActionList) {
    TFakeSkinActionHost host;
    TPlayerSkin skin(host, "");
    TSkinActionSink& sink = skin.Sink();
    std::string argument = "old";
    // The sink turns the action the host found into its place in DVDControl(): "Stop" gives 1, and
    // the argument "old" comes back as "found".
    EXPECT_EQ(sink.FindActionByCommand("Stop", argument), 1);
    EXPECT_EQ(argument, "found");
    EXPECT_EQ(sink.FindActionByCommand("Nothing", argument), ISkinActionSink::kNoAction);
    EXPECT_EQ(sink.ModeAction(true), 2) << "Ac_EnterDVDMode";
    EXPECT_EQ(sink.ModeAction(false), ISkinActionSink::kNoAction);

    int stopped = 0;
    QObject::connect(host.DVDControl()[1], &QAction::triggered, [&stopped] { ++stopped; });
    // With three actions the valid places are 0 to 2, so -1 and 3 must run nothing and only place
    // 1 fires the Stop action, once.
    for (const int index : {1, -1, 3}) {
        sink.ExecuteAction(index);
    }
    EXPECT_EQ(stopped, 1) << "indices outside the list run nothing";

    sink.Quit();
    sink.MouseWheel(true, Qt::NoModifier, QPoint());
    sink.MouseWheel(false, Qt::NoModifier, QPoint());
    sink.ReportError(u"bad skin");
    sink.ShowGoToTime(QPoint(15, 25));
    EXPECT_EQ(host.quits, 1);
    EXPECT_EQ(host.goToTimes, std::vector<QPoint>{QPoint(15, 25)});
    // MouseWheel(true) was called first and is expected to reach FormMouseWheelDown, so true
    // stands for the downward wheel here.
    EXPECT_EQ(host.wheel, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(host.errors, std::vector<std::u16string>{u"bad skin"});
}

TEST(SkinActionSinkTest, TheSeekTargetIsClampedToTheRangeThePlayerSeeksIn) {
    TFakeSkinActionHost host;
    TPlayerSkin skin(host, "");
    const struct {
        int64_t given;
        uint32_t kept;
    } cases[] = {{-5, 0}, {0, 0}, {90000, 90000}, {int64_t{1} << 40, std::numeric_limits<uint32_t>::max()}};
    for (const auto& c : cases) {
        skin.Sink().SetSeekTarget(c.given);
        EXPECT_EQ(host.seekTarget, c.kept) << c.given;
        EXPECT_EQ(skin.Sink().SeekTarget(), c.kept);
    }
}

TEST(SkinActionSinkTest, TheMainSkinFormFirstStandsBelowTheVideoWindowThenWhereItLastWas) {
    TFakeSkinActionHost host;
    TPlayerSkin skin(host, "");
    QWidget video;
    video.setGeometry(100, 50, 320, 240);
    // With the anchor set, the first load places the form at the left edge of the video window's
    // frame, one pixel below its bottom.
    host.anchor = &video;
    QWidget form;
    skin.Sink().LoadFormPosition(form);
    EXPECT_EQ(form.pos(), QPoint(video.frameGeometry().left(), video.frameGeometry().bottom() + 1));

    form.move(7, 9);
    // The host's SaveFormPosition and LoadFormPosition do nothing, so the (7, 9) that comes back
    // after the move to (0, 0) is kept on the skin's side.
    skin.Sink().SaveFormPosition(form);
    form.move(0, 0);
    skin.Sink().LoadFormPosition(form);
    EXPECT_EQ(form.pos(), QPoint(7, 9));
}
