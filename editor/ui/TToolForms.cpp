#include "editor/ui/TToolForms.h"

#include "editor/TShared.h"
#include "editor/ui/TQtEditorChoosers.h"
#include "editor/ui/TStyleFlows.h"
#include "editor/ui/TStylesProp.h"
#include "editor/ui/TStylesTemplate.h"
#include "editor/ui/TTutorial.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/translator/TLanguageTemplate.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

TToolForms::TToolForms(TShared& shared, IEditorDialogs& dialogs, QWidget* mainWindow)
    : QObject(mainWindow), shared_(shared),
      choosers_(std::make_unique<TQtEditorChoosers>(dialogs, mainWindow)) {
    styles_ = new TStylesProp(shared_, dialogs, *choosers_, mainWindow);
    flows_ = std::make_unique<TStyleFlows>(shared_, dialogs, *styles_);
    template_ = new TStylesTemplate(shared_, *choosers_, mainWindow);
    tutorial_ = new TTutorial(shared_.Folders().Program, mainWindow);
}

TToolForms::~TToolForms() = default;

void TToolForms::Bind(const TMainLinks& links, QAction* showTutorial, QWidget* helpLabel) {
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"Ac_NewStyle", [this] { flows_->NewStyle(nullptr); }},
        {"Ac_ShowStylesManager", [this] { flows_->ShowStylesManager(); }},
        {"Ac_OpenStyleTemplate", [this] { OpenStyleTemplate(); }},
        {"Ac_SaveStyleTemplate", [this] { SaveStyleTemplate(); }},
    };
    for (const auto& [name, handler] : handlers) {
        if (QAction* action = links.Action(name)) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, handler);
        }
    }
    template_->SetErrorReporter([show = links.ShowError](const std::u16string& text) { show(text); });
    if (showTutorial != nullptr) {
        showTutorial->setEnabled(true);
        connect(showTutorial, &QAction::triggered, this, &TToolForms::ShowTutorial);
    }
    helpLabel_ = helpLabel;
    if (helpLabel_ != nullptr) {
        helpLabel_->setCursor(Qt::PointingHandCursor);
        helpLabel_->installEventFilter(this);
    }
}

void TToolForms::OpenStyleTemplate() {
    TLanguage* language = shared_.GetCurrentLanguage();
    template_->ImportInto(language);
    if (language == nullptr || template_->result() != TStylesTemplate::kDone) {
        return;
    }
    if (IMainFormView* main = shared_.Views().Main) {
        main->BuildStylesMenu(&language->Styles);
    }
    if (IEventsListingView* listing = shared_.Views().Listing) {
        listing->UpdateEditors(false, false);
    }
    TProfileCursor item = shared_.GetCurrentItem();
    item.ItemKind = TProfileCursor::kProfile;
    shared_.ItemModified(&item, false);
}

void TToolForms::SaveStyleTemplate() {
    template_->ExportFrom(shared_.GetCurrentLanguage());
}

void TToolForms::ShowTutorial() {
    tutorial_->show();
    tutorial_->raise();
    tutorial_->activateWindow();
}

void TToolForms::Translate(TTranslator& translator) {
    styles_->Translate(translator);
    template_->Translate(translator);
    translator.TranslateForm(tutorial_);
}

void TToolForms::AddToLanguageTemplate(TLanguageTemplate& languageTemplate) {
    languageTemplate.AddForm(styles_);
    languageTemplate.AddStrings(styles_->Strings());
    languageTemplate.AddForm(template_);
    languageTemplate.AddStrings(template_->Strings());
    languageTemplate.AddForm(tutorial_);
}

bool TToolForms::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpLabel_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ShowTutorial();
            return true;
        case QEvent::Enter:
            helpLabel_->setStyleSheet("color: rgb(0, 128, 0); text-decoration: underline;");
            break;
        case QEvent::Leave:
            helpLabel_->setStyleSheet("color: rgb(0, 0, 255);");
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
