#pragma once
// The editor's three-line yes/no question ("YesNo"): 6 for Bt_Ok, 7 for Bt_No, 0 when closed
// otherwise. Enter answers yes and Esc answers no, on the key's release, whichever control has the
// focus. Only a key whose press the question itself received answers it; a repeated press never
// starts an answer, so a key held from before the question opened (or held on from the question
// before) answers nothing. (A repeat the window system sends unmarked, as a release and a press of
// one time, still ends a press made in the question: the key held answers its own question.)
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
    // The last release of an answer key, kept from question to question.
    struct {
        int Key = 0;
        quint64 Time = 0;
    } lastRelease_;
};
