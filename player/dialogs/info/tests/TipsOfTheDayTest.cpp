// The tips window: which tip a draw shows (and the one redraw when it repeats the last), the line
// breaks of a tip, a language without tips, and the start-up box that writes its setting.
#include "player/dialogs/info/ITipsHost.h"
#include "player/dialogs/info/TTipsOfTheDay.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <string>
#include <vector>

namespace {

class FakeTipsHost : public ITipsHost {
public:
    bool TipsAtStart() const override { return atStart; }
    void StoreTipsAtStart(bool on) override { stored.push_back(on); }

    bool atStart = false;
    std::vector<bool> stored;
};

class TipsOfTheDayTest : public ::testing::Test {
protected:
    // The tips as the main window fills them from a language file.
    void SetTips(const std::vector<std::u16string>& texts) {
        form_.TipsStrings().SetText("NbOfTips", QString::number(texts.size()).toStdU16String());
        form_.Tips().Clear();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            form_.Tips().Add("Tips_" + std::to_string(i + 1), texts[i]);
        }
    }
    // Draws answer these numbers in turn.
    void Script(std::deque<uint32_t> draws) {
        draws_ = std::move(draws);
        form_.SetRandomSource([this] {
            const uint32_t next = draws_.front();
            draws_.pop_front();
            return next;
        });
    }
    QString Shown() const { return form_.findChild<QPlainTextEdit*>("Ed_Tips")->toPlainText(); }

    FakeTipsHost host_;
    TTipsOfTheDay form_{host_};
    std::deque<uint32_t> draws_;
};

TEST_F(TipsOfTheDayTest, ADrawThatRepeatsTheLastTipIsDrawnOnceAgain) {
    SetTips({u"one", u"two", u"three"});
    struct Case {
        std::deque<uint32_t> draws;
        const char* shown;
    };
    // Each row follows the one before: the last tip shown carries over.
    const Case cases[] = {
        {{1}, "two"},      // draw 1 modulo 3, plus 1
        {{4, 2}, "three"}, // 4 gives "two" again: redrawn
        {{5, 5}, "three"}, // the second draw stands even when it repeats
        {{3}, "one"},
    };
    for (const Case& c : cases) {
        Script(c.draws);
        EXPECT_TRUE(form_.ShowRandomTip());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(draws_.empty()) << c.shown;
    }
}

TEST_F(TipsOfTheDayTest, ASingleTipIsShownEveryTime) {
    SetTips({u"only"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(form_.ShowRandomTip());
        EXPECT_EQ(Shown(), "only");
    }
}

TEST_F(TipsOfTheDayTest, BackslashNBreaksTheLine) {
    SetTips({u"first\\nsecond\\n\\nfourth"});
    form_.ShowRandomTip();
    EXPECT_EQ(Shown(), "first\nsecond\n\nfourth");
}

TEST_F(TipsOfTheDayTest, WithoutTipsPopupHidesAndNextShowsNothingNew) {
    form_.show();
    form_.Popup(10);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(form_.Tag(), 10);
    EXPECT_FALSE(form_.ShowRandomTip());
    QTest::mouseClick(form_.findChild<QPushButton*>("Bt_Next"), Qt::LeftButton);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(TipsOfTheDayTest, PopupShowsATipAndTheSettingWithoutWritingIt) {
    SetTips({u"one"});
    host_.atStart = true;
    form_.Popup(10);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(Shown(), "one");
    EXPECT_TRUE(form_.findChild<QCheckBox*>("Ch_DispStart")->isChecked());
    EXPECT_TRUE(host_.stored.empty());
    QTest::mouseClick(form_.findChild<QPushButton*>("Bt_Ok"), Qt::LeftButton);
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(TipsOfTheDayTest, TheStartUpBoxStoresTheChoice) {
    SetTips({u"one"});
    form_.Popup(10);
    auto* box = form_.findChild<QCheckBox*>("Ch_DispStart");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(host_.stored, (std::vector<bool>{true, false}));
}

} // namespace
