#pragma once
// The editor's three-line yes/no question ("YesNo"): 6 for Bt_Ok, 7 for Bt_No, 0 when closed
// otherwise. Enter answers yes and Esc answers no, on the key's release, whichever control has the
// focus. Only a key whose press the question itself received answers it, and never a repeat: a key
// held from before the question opened (or held on through the question before) answers nothing.
#include <QDialog>

#include <string_view>

class QKeyEvent;
class QLabel;

class TYesNo : public QDialog {
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    explicit TYesNo(QWidget* parent = nullptr);
    int Ask(std::u16string_view line1, std::u16string_view line2, std::u16string_view line3);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes Enter and Esc (their presses, repeats and releases); answers whether the event was one.
    bool TakeAnswerKey(const QKeyEvent& key);
    // Wide enough for the caption in the title bar and for every line whole.
    void FitWidth();

    QLabel* lines_[3];
    // The answer key pressed while the question was open, waiting for its release; 0 when none.
    int pressedKey_ = 0;
};
