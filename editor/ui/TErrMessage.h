#pragma once
// The editor's error window ("ErrMessage"): every error the player or the model reports is shown in
// red; a new message replaces the last one. Kinds 0 and 1 show the window, other kinds show nothing.
// The window is not modal, except for a message that arrives while a modal dialog runs: a modal
// dialog blocks the windows below it, so that message is shown modal, above the dialog, where it
// can be read and closed at once.
#include <QDialog>

#include <string_view>

class QTextEdit;

class TErrMessage : public QDialog {
public:
    explicit TErrMessage(QWidget* parent = nullptr);
    void ShowText(int kind, std::u16string_view text);
    QString Text() const;

private:
    // Modal while another modal window runs, else not.
    void TakeModality();

    QTextEdit* message_;
};
