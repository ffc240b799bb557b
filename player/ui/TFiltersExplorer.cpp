/*
 * Forwards the filters explorer's requests to the main window: filter queries and merit changes
 * through the core link, plug-in libraries through the user plug-in folder, messages and
 * confirmations, the settings dialog's favourites and the shortcut switch. The form is either
 * handed in through SetForm or, after MakeFormOnDemand, made by the first RequireForm or Show.
 * Each core text call copies the block and hands it back to the core.
 */
#include "player/ui/TFiltersExplorer.h"

#include "platform/forms/DialogRunner.h"
#include "platform/media/UserPluginFolder.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/filters/TDummy.h"
#include "player/model/binding/TMainControl.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TInfoDialogs.h"
#include "shared_ui/config/IConfigChoosers.h"

#include <QMessageBox>

TFiltersExplorer::TFiltersExplorer(TDVDMain& main) : main_(main) {}

TFiltersExplorer::~TFiltersExplorer() = default;

void TFiltersExplorer::SetForm(TDummy* form) {
    form_ = form;
    // Any form other than the owned one, null included, destroys the owned form and drops its
    // maker. RequireForm passes the owned form itself, so that form survives.
    if (ownForm_.Made() != form) {
        ownForm_.Reset();
    }
    if (form_ != nullptr) {
        form_->SetFilterFolders(main_.Folders().DVDFilters, main_.Folders().MediaFilters);
    }
}

void TFiltersExplorer::MakeFormOnDemand() {
    // Clearing first drops any earlier form and maker, so the maker set next starts from nothing.
    SetForm(nullptr);
    // The maker gives the new form this explorer as its host.
    ownForm_.SetMaker([this] { return std::make_unique<TDummy>(*this); });
}

TDummy* TFiltersExplorer::RequireForm() {
    // Only the first call makes the form. SetForm gives it the filter folders before it is
    // translated, and later calls find form_ already set.
    if (form_ == nullptr && ownForm_.CanMake()) {
        SetForm(ownForm_.Get());
        main_.TranslateForm(*form_);
    }
    return form_;
}

void TFiltersExplorer::Show() {
    if (TDummy* form = RequireForm()) {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

std::optional<std::u16string>
TFiltersExplorer::CoreText(const std::function<int32_t(TMainControl&, char16_t**)>& call) {
    TMainControl* core = main_.CoreLink();
    if (core == nullptr) {
        return std::nullopt;
    }
    char16_t* block = nullptr;
    const int32_t result = call(*core, &block);
    // Without a block there is nothing to free and no text.
    if (block == nullptr) {
        return std::nullopt;
    }
    // The text is copied and the block freed before the result is looked at, so a failed call
    // still hands its block back. A nonzero result drops the copy.
    std::u16string text(block);
    // FreeData takes the address of a void pointer, hence the separate variable.
    void* data = block;
    core->FreeData(&data);
    return result == 0 ? std::optional(std::move(text)) : std::nullopt;
}

std::optional<std::u16string> TFiltersExplorer::AllFilters() {
    return CoreText([](TMainControl& core, char16_t** block) { return core.GetAllFilters(block); });
}

std::optional<std::u16string> TFiltersExplorer::FilterInfo(const std::u16string& displayName) {
    return CoreText([&displayName](TMainControl& core, char16_t** block) {
        return core.GetFilterInfo(displayName.c_str(), block);
    });
}

bool TFiltersExplorer::SetFilterMerit(const std::u16string& displayName, std::uint32_t merit) {
    TMainControl* core = main_.CoreLink();
    // Here success is a return of 1, unlike the text calls, where it is 0.
    return core != nullptr && core->SetRit(displayName.c_str(), merit) == 1;
}

bool TFiltersExplorer::ShowFilterProperties(const std::u16string& displayName) {
    TMainControl* core = main_.CoreLink();
    if (core == nullptr) {
        return false;
    }
    // True means only that a core was there to ask.
    core->ShowFilterProp(main_.OwnerWindow(), displayName.c_str());
    return true;
}

bool TFiltersExplorer::RegisterLibrary(const std::string& path) {
    // An empty path is refused without reaching the plug-in folder.
    return !path.empty() && plat::media::UserPluginFolder::Register(path);
}

bool TFiltersExplorer::UnregisterLibrary(const std::string& path) {
    return !path.empty() && plat::media::UserPluginFolder::Unregister(path);
}

void TFiltersExplorer::ShowMessage(const std::u16string& text, const std::u16string& caption) {
    // The box is parented to the form, which is null before the form exists.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdU16String(caption), QString::fromStdU16String(text),
                    QMessageBox::Ok, form_);
    plat::forms::DialogRunner::Current().Run(box);
}

bool TFiltersExplorer::Confirm(const std::u16string& question) {
    return main_.InfoDialogs().Choosers().Confirm(QString::fromStdU16String(question));
}

void TFiltersExplorer::FavoritesChanged() {
    TConfig* config = main_.ConfigForm();
    // Only a settings dialog that exists and is shown reloads its default graphs.
    if (config != nullptr && config->isVisible()) {
        config->LoadDefaultGraphs();
    }
}

void TFiltersExplorer::DialogShown() {
    // Paired with DialogHidden, which turns the shortcuts back on.
    main_.DisableShortcuts();
}

void TFiltersExplorer::DialogHidden() {
    main_.EnableShortcuts();
}
