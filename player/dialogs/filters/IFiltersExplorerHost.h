#pragma once
// What the filters explorer uses of the main window: the core's filter services, the keyboard
// shortcuts it switches off while it takes keys, and the settings dialog that offers favourites.
#include <cstdint>
#include <optional>
#include <string>

class IFiltersExplorerHost {
public:
    virtual ~IFiltersExplorerHost() = default;

    // The FILTERENUM text of every filter; none without a core or when the call fails.
    virtual std::optional<std::u16string> AllFilters() = 0;
    // The details text of one filter; none when it fails or gives no text.
    virtual std::optional<std::u16string> FilterInfo(const std::u16string& displayName) = 0;
    // Stores and applies a filter's merit; false without a core or when it fails.
    virtual bool SetFilterMerit(const std::u16string& displayName, std::uint32_t merit) = 0;
    // Shows the filter's properties frame; false when there is nothing to show.
    virtual bool ShowFilterProperties(const std::u16string& displayName) = 0;
    // Adds a plug-in library to / removes it from the user's plug-in folder; false when refused.
    virtual bool RegisterLibrary(const std::string& path) = 0;
    virtual bool UnregisterLibrary(const std::string& path) = 0;
    // A message box owned by the explorer: the text, its caption and an OK button.
    virtual void ShowMessage(const std::u16string& text, const std::u16string& caption) = 0;
    // A yes/no question; true for yes.
    virtual bool Confirm(const std::u16string& question) = 0;
    // The favourites changed: a visible settings dialog reloads its default graphs.
    virtual void FavoritesChanged() = 0;
    // The explorer was activated / deactivated: the main window's shortcuts go off / come back.
    virtual void DialogShown() = 0;
    virtual void DialogHidden() = 0;
};
