#pragma once
// The editor's settings dialog ("Config", "Configuration..."): a tree of nine pages (interface,
// folders, information, the DVD, media and transcriber graphs, the running graph's filters, the graph
// log and the default subtitle style). It edits the settings of the editor's configuration object and
// writes the graph description files the core builds its graphs from, the same files the player's
// settings write. Save writes the settings file and the three pages' graph files; Cancel reloads the
// settings from the file. What has no counterpart on Linux is shown disabled with the reason.
#include "platform/win/Types.h"
#include "shared_ui/config/TConfigBinding.h"
#include "shared_ui/config/TConfigFormControls.h"
#include "subtitles/translator/TStringCollection.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IConfigChoosers;
class IFiltersInfo;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class TConfigFiltersPage;
class TConfigGraphLogPage;
class TConfigGraphPage;
class TConfigPageTree;
class TConfigStylePage;
class TDefaultGraphsPanel;
class TMainControl;
class TPellitConf;
class TPellitInterfacePage;
class TTranslator;

namespace pellit {

class TConfig : public QDialog, public TConfigFormControls {
    Q_OBJECT
public:
    // Image indexes of the pages.
    static constexpr int kInterface = 1;
    static constexpr int kDirectory = 3;
    static constexpr int kInfo = 4;
    static constexpr int kDvdGraph = 5;
    static constexpr int kMediaGraph = 6;
    static constexpr int kTransGraph = 7;
    static constexpr int kFiltersConfig = 8;
    static constexpr int kGraphLog = 9;
    static constexpr int kProperties = 11;
    // The program's word in its default graph files ("dvd.pellit.defexgr").
    static constexpr const char* kProduct = "pellit";

    // What the dialog uses of the program; a missing function stands for nothing there.
    struct TLinks {
        // The folder of the language files ("System/").
        std::string SystemFolder;
        std::function<std::vector<std::string>()> OpticalDrives;
        // The core the graph pages list decoders and renderers from.
        std::function<TMainControl*()> CoreLink;
        // The filters of the running graph: only in local mode.
        std::function<IFiltersInfo*()> Filters;
        // Whether the editor works with a running player, which owns the graph.
        std::function<bool()> RemoteMode;
        std::function<plat::win::HWND()> OwnerWindow;
        std::function<std::u16string()> GraphLog;
        std::function<void(const std::u16string&)> ShowError;
        // The language the settings name is applied to every form.
        std::function<void()> ApplyLanguage;
    };

    TConfig(TPellitConf& config, IConfigChoosers& choosers, TLinks links, QWidget* parent = nullptr);
    ~TConfig() override;

    void SetSettingsPath(const std::string& path) { settingsPath_ = path; }
    // The configuration object loads the settings file; true.
    bool LoadSettings();
    // Controls into settings, the settings file, then the graph files; false (reported, the settings
    // as they were) when the settings file cannot be written.
    bool SaveSettings();
    void Cancel();
    void Translate(TTranslator& translator);
    void ShowSettings();
    void StoreControls();
    void ListLanguages();
    void RefreshGraphLog();
    void ShowPage(int imageIndex);
    int CurrentPage() const { return currentPage_; }
    bool LanguageChanged() const { return languageChanged_; }
    TStringCollection& Strings() { return strings_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildForm();
    void BuildGraphPages();
    void AddPage(int imageIndex, QWidget* page);
    void DisableWithoutLinux();
    void ShowFiltersAvailability();
    void BuildTree();
    void FormShow();
    std::string DefaultGraphFile(int kind) const;
    void ReadDefaultGraphs();
    bool WriteGraphs();
    void SaveGraphToFile();
    void ShowError(const std::u16string& text) const;

    TPellitConf& config_;
    IConfigChoosers& choosers_;
    TLinks links_;
    std::string settingsPath_;
    TStringCollection strings_{"Config"};
    std::vector<TConfigBinding> bindings_;
    TConfigPageTree* tree_;
    QStackedWidget* pages_;
    std::map<int, QWidget*> pageOfImage_;
    TPellitInterfacePage* interface_;
    std::map<int, TConfigGraphPage*> graphPages_;
    std::map<int, TDefaultGraphsPanel*> defaultGraphs_;
    TConfigFiltersPage* filters_;
    TConfigGraphLogPage* graphLog_;
    TConfigStylePage* style_;
    QPushButton* saveGraph_;
    int currentPage_ = 0;
    bool languageChanged_ = true;
};

} // namespace pellit
