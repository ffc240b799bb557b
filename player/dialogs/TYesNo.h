#pragma once
// The player's modal question: three lines of text under its own caption strip, answered Yes (6) or
// No (7), or acknowledged with a single OK (7). In silent mode it never appears and answers Yes: the
// questions come from commands the user chose, which go on unasked. It stands above the window that
// asks, over its middle, on top of other windows as that window is. The program makes one at start;
// `YesNo` reaches it for the whole run.
#include "player/dialogs/TCaptionlessDialog.h"

class QLabel;
class QPushButton;
class TStaticHoverButton;

class TYesNo : public TCaptionlessDialog {
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    explicit TYesNo(QWidget* owner = nullptr);
    ~TYesNo() override;

    // Asks the three lines with Yes and No (or a lone OK when `yesNo` is false) and waits for the
    // answer: kYes or kNo. The box stands above the asking window (none: the active window).
    int Ask(const QString& line1, const QString& line2, const QString& line3, bool yesNo,
            QWidget* asker = nullptr);

    bool Silent() const { return silent_; }
    void SetSilent(bool silent) { silent_ = silent; }

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and closing answer No.
    void reject() override;

private:
    // Made the transient of the asker's window, staying on top when it does, over its middle.
    void StandAbove(QWidget* asker);

    QLabel* lines_[3] = {};
    TStaticHoverButton* yesButton_;
    TStaticHoverButton* noButton_;
    QPushButton* defaultButton_;
    bool silent_ = false;
};

// The program's yes/no box; null before it is made and after it is gone.
extern TYesNo* YesNo;

// The shared box's answer to a yes/no question asked by that window (none: the active window); no when
// there is no box.
bool ConfirmOver(QWidget* asker, const QString& question);
// The same asked by the active window.
bool ConfirmWithYesNo(const QString& question);
