#pragma once
// The script flows' file choosers on the screen: Windows-style filters ("name|patterns|...") become
// the dialogs' name filters.
#include "editor/TProfileFlows.h"

class QWidget;

class TQtScriptFileDialogs : public IScriptFileDialogs {
public:
    explicit TQtScriptFileDialogs(QWidget* owner) : owner_(owner) {}
    std::vector<std::u16string> OpenScriptFiles(std::u16string_view title, const std::string& folder,
                                                std::u16string_view filter) override;
    std::u16string SaveScriptFile(std::u16string_view title, const std::string& folder,
                                  std::u16string_view filter) override;

private:
    QWidget* owner_;
};
