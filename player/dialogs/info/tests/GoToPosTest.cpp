// The go-to-time dialog: the time it opens with, the time typed into its mask and the seek it sends,
// and its place kept in the form positions.
#include "player/dialogs/info/IGoToPosHost.h"
#include "player/dialogs/info/TGoToPos.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

class FakeGoToPosHost : public IGoToPosHost {
public:
    std::optional<int32_t> CurrentPositionMs() override { return position; }
    void SeekTo(uint32_t ms) override { seeks.push_back(ms); }
    void LoadFormPosition(QWidget* form) override { loaded.push_back(form->objectName()); }
    void SaveFormPosition(const QWidget* form) override { saved.push_back(form->objectName()); }

    std::optional<int32_t> position;
    std::vector<uint32_t> seeks;
    QStringList loaded;
    QStringList saved;
};

class GoToPosTest : public ::testing::Test {
protected:
    FakeGoToPosHost host_;
    TGoToPos form_{host_};
    QLineEdit* edit_ = form_.findChild<QLineEdit*>("Ed_Goto");
};

TEST_F(GoToPosTest, OpensWithThePlayersTime) {
    struct Case {
        std::optional<int32_t> position;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0:00:00.00"},
        {3723450, "1:02:03.45"},
        {59999, "0:00:59.99"},
        {5, "0:00:00.00"}, // hundredths are cut, not rounded
        {7200000 - 10, "1:59:59.99"},
    };
    for (const Case& c : cases) {
        host_.position = c.position;
        form_.ShowAtCurrentTime();
        EXPECT_EQ(edit_->displayText(), c.shown) << *c.position;
        EXPECT_TRUE(form_.isVisible());
        EXPECT_TRUE(form_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    // No player, or a time before the start: the edit keeps what it showed.
    for (const std::optional<int32_t> position : {std::optional<int32_t>(), std::optional<int32_t>(-1000)}) {
        host_.position = position;
        form_.ShowAtCurrentTime();
        EXPECT_EQ(edit_->displayText(), "1:59:59.99");
    }
}

TEST_F(GoToPosTest, SeeksToTheTypedTime) {
    struct Case {
        const char* typed;
        uint32_t ms;
    };
    const Case cases[] = {
        {"", 0},              // left blank: the start
        {"1020345", 3723450}, // every digit
        {"0000500", 5000},
        {"12", 4800000},      // the rest stays blank and counts as 0
        {"959599", 35999900}, // a lone tenths digit: 9:59:59.90
    };
    for (const Case& c : cases) {
        host_.seeks.clear();
        host_.position = 0;
        form_.ShowAtCurrentTime();
        edit_->clear();
        edit_->setCursorPosition(0);
        QTest::keyClicks(edit_, c.typed);
        QTest::mouseClick(form_.findChild<QPushButton*>("Bt_GoToTimecode"), Qt::LeftButton);
        ASSERT_EQ(host_.seeks.size(), 1U) << c.typed;
        EXPECT_EQ(host_.seeks[0], c.ms) << c.typed;
        EXPECT_FALSE(form_.isVisible()) << c.typed;
    }
}

TEST_F(GoToPosTest, EnterInTheEditSeeks) {
    host_.position = 61000;
    form_.ShowAtCurrentTime();
    QTest::keyClick(edit_, Qt::Key_Return);
    ASSERT_EQ(host_.seeks.size(), 1U);
    EXPECT_EQ(host_.seeks[0], 61000U);
}

TEST(GoToPosPlacementTest, ItsPlaceIsRestoredWhenMadeAndKeptWhenGone) {
    FakeGoToPosHost host;
    {
        TGoToPos form(host);
        EXPECT_EQ(host.loaded, QStringList{"GoToPos"});
        EXPECT_TRUE(host.saved.isEmpty());
    }
    EXPECT_EQ(host.saved, QStringList{"GoToPos"});
}

} // namespace
