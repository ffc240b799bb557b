#pragma once
// The go-to-time dialog: a small window that stays on top, moved by dragging its surface, with a time
// edit "h:mm:ss.cc" that opens with the player's current time; "Go to timecode" seeks the player to
// the typed time and closes it. Its place is kept in "Form Pos.ini" from one run to the next.
#include <QDialog>

class IGoToPosHost;
class QLineEdit;
class QPushButton;

class TGoToPos : public QDialog {
public:
    // Digits optional, blanks shown as '0': an edit left empty reads as 0:00:00.00.
    static constexpr const char* kInputMask = "0:00:00.00;0";

    explicit TGoToPos(IGoToPosHost& host, QWidget* owner = nullptr);
    ~TGoToPos() override;

    // Puts the player's current time (when there is one) into the edit and shows the dialog.
    void ShowAtCurrentTime();
    // Seeks the player to the edit's time and closes.
    void Bt_GoToTimecodeClick();

    QLineEdit* Edit() const { return edit_; }

private:
    IGoToPosHost& host_;
    QLineEdit* edit_;
    QPushButton* goButton_;
};
