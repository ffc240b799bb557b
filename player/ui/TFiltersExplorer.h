#pragma once
// The main window's side of the filters explorer: the core's filter services through the core link,
// plug-in libraries in the user's plug-in folder, the settings dialog's favourites, the keyboard
// shortcuts while the explorer takes keys, and the command that shows it.
#include "player/dialogs/filters/IFiltersExplorerHost.h"
#include "player/ui/TFormOnDemand.h"

#include <functional>

class TDVDMain;
class TMainControl;
class TDummy;

class TFiltersExplorer : public IFiltersExplorerHost {
public:
    explicit TFiltersExplorer(TDVDMain& main);
    ~TFiltersExplorer() override;

    // The form as the start makes it (null when it is gone); it gets the player's filter folders.
    void SetForm(TDummy* form);
    // The explorer is made, with the player's filter folders and language, the first time it is asked
    // for: most runs never show it.
    void MakeFormOnDemand();
    // The form once made; null before.
    TDummy* Form() const { return form_; }
    // The form, made now when it is made on demand; null when there is none.
    TDummy* RequireForm();
    // Shows the explorer and brings it forward.
    void Show();

    std::optional<std::u16string> AllFilters() override;
    std::optional<std::u16string> FilterInfo(const std::u16string& displayName) override;
    bool SetFilterMerit(const std::u16string& displayName, std::uint32_t merit) override;
    bool ShowFilterProperties(const std::u16string& displayName) override;
    bool RegisterLibrary(const std::string& path) override;
    bool UnregisterLibrary(const std::string& path) override;
    void ShowMessage(const std::u16string& text, const std::u16string& caption) override;
    bool Confirm(const std::u16string& question) override;
    void FavoritesChanged() override;
    void DialogShown() override;
    void DialogHidden() override;

private:
    // The text a core call gives (the block is given back to the core); none without a core, a
    // text or success.
    std::optional<std::u16string> CoreText(const std::function<int32_t(TMainControl&, char16_t**)>& call);

    TDVDMain& main_;
    TDummy* form_ = nullptr;
    TFormOnDemand<TDummy> ownForm_;
};
