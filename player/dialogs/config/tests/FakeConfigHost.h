#pragma once
// The main window as the settings dialog's tests see it: folders in a temporary folder of the test's
// own, a small command table, a graph log and filters the test sets, a real plug-in host over the
// program folder's "Plug-ins" when the test makes one, and a count of every call.
#include "player/dialogs/config/IConfigHost.h"
#include "player/model/settings/IHintSettings.h"
#include "player/scripting/actions/TActionControler.h"

#include <QAction>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IFiltersInfo;
class TPlugIns;

class FakeConfigHost : public IConfigHost, public IHintSettings {
public:
    FakeConfigHost();
    ~FakeConfigHost() override;

    std::string ProgramFolder() const override { return program_; }
    std::string SettingsFolder() const override { return settings_; }
    std::string SystemFolder() const override { return program_ + "System/"; }
    std::vector<std::string> OpticalDriveRoots() const override { return drives; }
    TActionControler& Commands() override { return commands; }
    IHintSettings& Hints() override { return *this; }
    void DisableShortcuts() override { shortcutsOn = false; }
    void EnableShortcuts() override { shortcutsOn = true; }
    void ApplySkin(const std::string& fileName) override { loadedSkins.push_back(fileName); }
    bool ReadSkinFirstLine(const std::string& archivePath, std::string& firstLine, QImage* preview) override;
    bool ApplyFileAssociations(bool force) override;
    void ApplyTranslation() override { ++translations; }
    void Translate(QWidget&, TStringCollection&) override { ++formTranslations; }
    void SettingsClosed(bool saved) override { closed.push_back(saved); }
    void ShowError(const std::u16string& text) override { errors.push_back(text); }
    TMainControl* CoreLink() override { return nullptr; }
    IFiltersInfo* FilterInfo() override { return filters; }
    std::u16string GraphLog() override { return graphLog; }
    plat::win::HWND OwnerWindow() const override { return ownerWindow; }
    TPlugIns* PlugIns() const override { return plugIns.get(); }
    void ScanPlugins() override;
    void ShowFiltersExplorer() override { ++explorerShows; }
    void ReloadFavoriteFilters() override { ++favoriteReloads; }
    std::int32_t StartPlugins(bool force) override;

    THintValues Hints() const override { return hints; }
    void SetHints(const THintValues& values) override { hints = values; }

    // A settings folder elsewhere (as "CONFIG:" gives one).
    void SetSettingsFolder(const std::string& folder) { settings_ = folder; }
    std::string SettingsFile() const { return settings_ + "Tovrin.ini"; }
    // A plug-in host over the program folder's "Plug-ins", scanned once.
    void MakePluginHost();
    // Writes a file below the program folder, creating its folders.
    void WriteProgramFile(const std::string& relative, const std::string& bytes) const;
    static std::string ReadFile(const std::string& path);

    TActionControler commands;
    std::vector<std::unique_ptr<QAction>> actions;
    std::vector<std::string> drives;
    std::vector<std::string> loadedSkins;
    std::vector<bool> associations; // the force argument of each call
    std::vector<bool> closed;
    std::vector<std::u16string> errors;
    THintValues hints{};
    int translations = 0;
    int formTranslations = 0;
    bool shortcutsOn = true;
    std::u16string graphLog;
    IFiltersInfo* filters = nullptr;
    plat::win::HWND ownerWindow = 0;
    std::shared_ptr<TPlugIns> plugIns;
    int scans = 0;
    int explorerShows = 0;
    int favoriteReloads = 0;
    std::vector<bool> starts; // the force argument of each start

private:
    QTemporaryDir folder_;
    std::string program_;
    std::string settings_;
};
