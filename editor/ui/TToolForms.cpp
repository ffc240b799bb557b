/*
 * Builds and holds the editor's secondary forms: style properties, style flows, style template,
 * tutorial and an optional configuration dialog. The constructor creates them in dependency order.
 * Bind later connects the main window's actions to them, creates the configuration dialog with
 * lazy callbacks into the player, and turns a label into a tutorial link through an event filter.
 * Translate and AddToLanguageTemplate walk the same forms, skipping the configuration dialog when
 * it was never created.
 */
#include "editor/ui/TToolForms.h"

#include "editor/IEditorDialogs.h"
#include "editor/TPellitConf.h"
#include "editor/TPreviewLayout.h"
#include "editor/TShared.h"
#include "editor/ui/TStyleFlows.h"
#include "editor/ui/TStylesProp.h"
#include "editor/ui/TStylesTemplate.h"
#include "editor/ui/TTutorial.h"
#include "editor/ui/config/TConfig.h"
#include "foundation/TMemoryObject.h"
#include "platform/shell/MountTable.h"
#include "platform/shell/OpticalDrives.h"
#include "player/model/controllers/IFiltersInfo.h"
#include "player/model/controllers/IVideoControl.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/TConfigChoosers.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/translator/TLanguageTemplate.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

// The choosers confirm a question only when the dialog answers kYes. styles_ is built before
// flows_, which keeps a reference to it.
TToolForms::TToolForms(TShared& shared, IEditorDialogs& dialogs, QWidget* mainWindow)
    : QObject(mainWindow), shared_(shared),
      choosers_(std::make_unique<TConfigChoosers>(mainWindow, [&dialogs](const QString& question) {
          return dialogs.Ask(question.toStdU16String(), u"", u"") == IEditorDialogs::kYes;
      })) {
    styles_ = new TStylesProp(shared_, dialogs, *choosers_, mainWindow);
    flows_ = std::make_unique<TStyleFlows>(shared_, dialogs, *styles_);
    template_ = new TStylesTemplate(shared_, *choosers_, mainWindow);
    shared_.SetWaitInfo(u"Tutorial");
    tutorial_ = new TTutorial(shared_.Folders().Program, mainWindow);
}

TToolForms::~TToolForms() = default;

void TToolForms::Bind(const TMainLinks& links, QAction* showTutorial, QWidget* helpLabel) {
    // Each handler is connected only when the main window has an action of that name; such actions
    // are also enabled. Ac_ShowConfig is bound even without a configuration dialog, in which case
    // ShowConfig does nothing.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"Ac_NewStyle", [this] { flows_->NewStyle(nullptr); }},
        {"Ac_ShowStylesManager", [this] { flows_->ShowStylesManager(); }},
        {"Ac_OpenStyleTemplate", [this] { OpenStyleTemplate(); }},
        {"Ac_SaveStyleTemplate", [this] { SaveStyleTemplate(); }},
        {"Ac_ShowConfig", [this] { ShowConfig(); }},
    };
    CreateConfig(links);
    for (const auto& [name, handler] : handlers) {
        if (QAction* action = links.Action(name)) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, handler);
        }
    }
    // Template errors are shown through the main window's error display.
    template_->SetErrorReporter([show = links.ShowError](const std::u16string& text) { show(text); });
    if (showTutorial != nullptr) {
        showTutorial->setEnabled(true);
        connect(showTutorial, &QAction::triggered, this, &TToolForms::ShowTutorial);
    }
    helpLabel_ = helpLabel;
    // The label is given a pointing cursor and watched by eventFilter.
    if (helpLabel_ != nullptr) {
        helpLabel_->setCursor(Qt::PointingHandCursor);
        helpLabel_->installEventFilter(this);
    }
}

// Without a configuration source, no dialog is created and config_ and playControl_ stay unset.
void TToolForms::CreateConfig(const TMainLinks& links) {
    if (links.Config == nullptr) {
        return;
    }
    playControl_ = links.PlayControl;
    pellit::TConfig::TLinks configLinks;
    configLinks.SystemFolder = shared_.Folders().System;
    // Reads the mount table on each call; an unreadable table counts as empty, and the optical
    // drives are listed against what it yields.
    configLinks.OpticalDrives = [] {
        const std::string table = plat::shell::ReadMountInfo("/proc/self/mountinfo").value_or("");
        std::vector<std::string> devices;
        for (const plat::shell::OpticalDrive& drive :
             plat::shell::ListOpticalDrives("/sys/block", plat::shell::ParseMountInfo(table))) {
            devices.push_back(drive.Device);
        }
        return devices;
    };
    configLinks.CoreLink = links.CoreLink;
    // The running graph's filters are the local core's only.
    configLinks.Filters = [this]() -> IFiltersInfo* {
        TPlayControl* control = playControl_ ? playControl_() : nullptr;
        return control != nullptr && shared_.IsLocalMode() ? control->Controllers().Filters.get() : nullptr;
    };
    // Remote mode is the negation of local mode, read at call time.
    configLinks.RemoteMode = [this] { return !shared_.IsLocalMode(); };
    // A missing player or a nonzero result gives an empty log. Otherwise the 1024-byte buffer's
    // text is cut at its first NUL.
    configLinks.GraphLog = [this] {
        TPlayControl* control = playControl_ ? playControl_() : nullptr;
        TMemoryObject log(1024);
        if (control == nullptr || control->GetGraphText(&log) != 0) {
            return std::u16string();
        }
        const std::u16string_view stored(log.Text(), static_cast<std::size_t>(log.TextLength()));
        return std::u16string(stored.substr(0, stored.find(u'\0')));
    };
    configLinks.ShowError = [show = links.ShowError](const std::u16string& text) { show(text); };
    configLinks.ApplyLanguage = links.ApplyLanguage;
    auto* owner = static_cast<QWidget*>(parent());
    // The window id is read when the dialog asks for it, not when it is created.
    configLinks.OwnerWindow = [owner] { return static_cast<plat::win::HWND>(owner->winId()); };
    shared_.SetWaitInfo(u"Configuration");
    config_ = new pellit::TConfig(*links.Config, *choosers_, std::move(configLinks), owner);
    config_->SetSettingsPath(shared_.Folders().SettingsFile());
}

// Runs the dialog modally. Its settings reach the player afterwards, only in local mode and when a
// player exists.
void TToolForms::ShowConfig() {
    if (config_ == nullptr) {
        return;
    }
    config_->exec();
    TPlayControl* control = playControl_ ? playControl_() : nullptr;
    if (shared_.IsLocalMode() && control != nullptr) {
        ApplySettingsToPlayer(*control);
    }
}

// A negative bookmark delay is sent as 0, and the frame count passes through FramesToCapture
// first.
void TToolForms::ApplySettingsToPlayer(TPlayControl& control) {
    if (control.Controllers().Video) {
        control.Controllers().Video->SetColorKey(VokradConfig().ColorKey, false);
    }
    control.SetCaptureFrames(
        static_cast<uint32_t>(preview_layout::FramesToCapture(PellitSettings().NbFramesToCapture)));
    control.SetAutoBookmarkDelay(static_cast<uint32_t>(std::max(0, VokradConfig().AutoBookmarkDelay)));
}

// ImportInto gets the language even when it is null. Only a kDone result with a language rebuilds
// the styles menu, refreshes the editors and marks the profile modified.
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

// Shows the tutorial, brings it to the front and gives it focus, whether it was hidden or already
// open.
void TToolForms::ShowTutorial() {
    tutorial_->show();
    tutorial_->raise();
    tutorial_->activateWindow();
}

void TToolForms::Translate(TTranslator& translator) {
    styles_->Translate(translator);
    template_->Translate(translator);
    translator.TranslateForm(tutorial_);
    if (config_ != nullptr) {
        config_->Translate(translator);
    }
}

// Adds each form and its extra strings; the tutorial contributes only its form.
void TToolForms::AddToLanguageTemplate(TLanguageTemplate& languageTemplate) {
    languageTemplate.AddForm(styles_);
    languageTemplate.AddStrings(styles_->Strings());
    languageTemplate.AddForm(template_);
    languageTemplate.AddStrings(template_->Strings());
    languageTemplate.AddForm(tutorial_);
    if (config_ != nullptr) {
        languageTemplate.AddForm(config_);
        languageTemplate.AddStrings(config_->Strings());
    }
}

// A press on the help label opens the tutorial and is consumed. Entering turns it green and
// underlined, and leaving turns it blue. Every other event goes to the base filter.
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
