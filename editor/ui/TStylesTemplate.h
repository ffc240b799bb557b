#pragma once
// Style templates ("StylesTemplate", "Import / Export Styles Template"): styles move between a
// language and a template file, an ordinary SubStation script (".ST", ".SSA" or ".ASS"). Import
// loads a template and adds the checked styles to the language (a style of the same name is
// replaced); export writes the checked styles of the language into a new script without events.
#include "subtitles/translator/TStringCollection.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class IConfigChoosers;
class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class TLanguage;
class TScriptControl;
class TShared;
class TTranslator;
struct TStyles;

class TStylesTemplate : public QDialog {
public:
    static constexpr int kDone = 1;
    static constexpr int kCancelled = 2;

    TStylesTemplate(TShared& shared, IConfigChoosers& choosers, QWidget* parent = nullptr);
    ~TStylesTemplate() override;

    // Both answer 0; the modal result (result()) is kDone when styles were imported or a file written.
    int ImportInto(TLanguage* language);
    int ExportFrom(TLanguage* language);
    // The dialogs' filter: the three template kinds together, each alone, and all files.
    QString Filter() const;
    void Translate(TTranslator& translator);
    // Where a template that cannot be read or written is reported.
    void SetErrorReporter(std::function<void(const std::u16string&)> report) {
        reportError_ = std::move(report);
    }
    TStringCollection& Strings() { return strings_; }

    void Ac_ImportStylesExecute();
    void Ac_ExportStylesExecute();
    void SetAllChecked(bool checked);

private:
    void FillList(const TStyles* head);
    // Shows the form modally with its action and instruction (key of the string collection).
    void ShowFor(QAction* action, const char* instruction);
    QString InitialFolder() const;
    void ReportError(const std::u16string& text) const;

    TShared& shared_;
    IConfigChoosers& choosers_;
    TStringCollection strings_{"StylesTemplate"};
    std::function<void(const std::u16string&)> reportError_;
    TLanguage* language_ = nullptr;
    std::unique_ptr<TScriptControl> script_;
    QLabel* instruction_;
    QListWidget* list_;
    QPushButton* action_;
    QAction* import_;
    QAction* export_;
};
