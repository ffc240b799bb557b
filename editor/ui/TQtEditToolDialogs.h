#pragma once
// The events grid tools' message boxes and modal runs on screen.
#include "editor/ui/IEditToolDialogs.h"

class TQtEditToolDialogs : public IEditToolDialogs {
public:
    void ShowMessage(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                     bool warning) override;
    void RunModal(QDialog& dialog) override;
};
