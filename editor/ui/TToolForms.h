#pragma once
// The main window's style, template, settings and tutorial forms with their choosers and flows,
// created together and bound to the main window's actions, Styles menu items and help label.
#include <QObject>

#include <functional>
#include <memory>
#include <string>

class IConfigChoosers;
class IEditorDialogs;
class QAction;
class QWidget;
class TPellitConf;
class TShared;
class TStyleFlows;
class TStylesProp;
class TStylesTemplate;
class TTranslator;
class TTutorial;
class TLanguageTemplate;
class TMainControl;
class TPlayControl;
namespace pellit {
class TConfig;
}

class TToolForms : public QObject {
public:
    // What the forms use of the main window.
    struct TMainLinks {
        std::function<QAction*(const char*)> Action;
        std::function<void(std::u16string_view)> ShowError;
        // The editor's settings, the core link and the play control (none in remote mode).
        TPellitConf* Config = nullptr;
        std::function<TMainControl*()> CoreLink;
        std::function<TPlayControl*()> PlayControl;
        std::function<void()> ApplyLanguage;
    };

    TToolForms(TShared& shared, IEditorDialogs& dialogs, QWidget* mainWindow);
    ~TToolForms() override;

    // Binds the actions, the help menu item and the help label; the forms act on them from then on.
    void Bind(const TMainLinks& links, QAction* showTutorial, QWidget* helpLabel);
    void Translate(TTranslator& translator);
    void AddToLanguageTemplate(TLanguageTemplate& languageTemplate);

    TStylesProp& StylesForm() const { return *styles_; }
    TStyleFlows& Flows() const { return *flows_; }
    TStylesTemplate& Template() const { return *template_; }
    TTutorial& Tutorial() const { return *tutorial_; }
    pellit::TConfig* Config() const { return config_; }
    // What the settings dialog may have changed, applied to the local play control: the colour key, the
    // frames to capture (held to what the transcriber can show) and the auto bookmark delay.
    static void ApplySettingsToPlayer(TPlayControl& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenStyleTemplate();
    void SaveStyleTemplate();
    void ShowTutorial();
    void CreateConfig(const TMainLinks& links);
    // The settings dialog, then its colour key, frame count and bookmark delay applied to the local core.
    void ShowConfig();

    TShared& shared_;
    QWidget* helpLabel_ = nullptr;
    std::unique_ptr<IConfigChoosers> choosers_;
    TStylesProp* styles_;
    std::unique_ptr<TStyleFlows> flows_;
    TStylesTemplate* template_;
    TTutorial* tutorial_;
    pellit::TConfig* config_ = nullptr;
    std::function<TPlayControl*()> playControl_;
};
