#pragma once
// The message boxes and modal runs of the events grid's tools (find and replace, events filter),
// behind an interface so that tests answer them without a modal loop.
#include <string_view>

class QDialog;
class QWidget;

class IEditToolDialogs {
public:
    virtual ~IEditToolDialogs() = default;
    // A message box with an OK button owned by `owner`: a warning, or else an information.
    virtual void ShowMessage(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                             bool warning) = 0;
    // Runs the dialog modally until it closes.
    virtual void RunModal(QDialog& dialog) = 0;
};
