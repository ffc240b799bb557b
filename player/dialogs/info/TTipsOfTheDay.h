#pragma once
// The tips window: a random tip of the language file under "Did you know...", the next one on
// request, and the choice of showing a tip when the player starts. The tips come from two string
// collections the main window fills from the language file: "TipsOfTheDay" (the number of tips,
// "NbOfTips") and "Tips" ("Tips_1" .. "Tips_n").
#include "player/dialogs/TCaptionlessDialog.h"
#include "subtitles/translator/TStringCollection.h"

#include <cstdint>
#include <functional>
#include <random>

class ITipsHost;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TTipsOfTheDay : public TCaptionlessDialog {
public:
    // Draws a number; the tips take it modulo their count.
    using RandomSource = std::function<uint32_t()>;

    explicit TTipsOfTheDay(ITipsHost& host, QWidget* owner = nullptr);
    ~TTipsOfTheDay() override;

    // Sets the start-up box from the setting, then shows a random tip, or hides the window when there
    // is none. The value is kept as the form's tag.
    void Popup(int tag);
    // Puts a random tip (another than the last one shown, when a second draw finds one) into the text;
    // false when the language file has no tips.
    bool ShowRandomTip();
    void Bt_NextClick();
    void Bt_OkClick();
    void Ch_DispStartClick();

    // A random source of the caller's instead of the clock-seeded generator (tests).
    void SetRandomSource(RandomSource source) { random_ = std::move(source); }
    int Tag() const { return tag_; }
    TStringCollection& TipsStrings() { return tipsStrings_; }
    TStringCollection& Tips() { return tips_; }

private:
    uint32_t Draw();

    ITipsHost& host_;
    TStringCollection tipsStrings_{"TipsOfTheDay"};
    TStringCollection tips_{"Tips"};
    QPlainTextEdit* text_;
    QCheckBox* dispStart_;
    QPushButton* nextButton_;
    QPushButton* okButton_;
    RandomSource random_;
    std::mt19937 generator_;
    int tag_ = 0;
    int lastTip_ = 0;
    bool loading_ = false;
};
