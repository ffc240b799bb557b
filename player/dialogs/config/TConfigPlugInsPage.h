#pragma once
// The Plug-ins page of the settings dialog ("Pg_PlugIns"): the remote plug-ins the host found, each with
// a check mark that enables it in the settings file's [PlugIns] section. A click on a check mark writes
// the section and restarts the enabled plug-ins at once; a double click shows a plug-in's own
// properties dialog; Refresh rescans the plug-in folder.
//
// The host's list lock is held only while the list is walked: each entry keeps copies of its plug-in's
// base name and path, so that writing the section, restarting the plug-ins and the properties dialog
// (modal) run without it, and a plug-in thread waiting for the main thread never waits on the page.
#include <QWidget>

#include <cstdint>
#include <string>

class IConfigHost;
class QLabel;
class QListWidget;
class QListWidgetItem;

class TConfigPlugInsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSection = "PlugIns";

    explicit TConfigPlugInsPage(IConfigHost& host, QWidget* parent = nullptr);

    // Lists the host's plug-ins, checked when the settings file enables them; the number enabled.
    std::int32_t FillPluginList();
    // Rewrites the section with the checked plug-ins; the number written, -1 when the settings file
    // could not be written (reported).
    std::int32_t WriteEnabledPlugins();
    // The properties dialog of the entry's plug-in; false when it was not confirmed or the plug-in is gone.
    bool ShowPluginProperties(int row);
    QListWidget& List() const { return *list_; }

private:
    void CheckChanged(QListWidgetItem* item);
    void Refresh();
    std::string SettingsFile() const;

    IConfigHost& host_;
    QListWidget* list_;
    QLabel* loaded_;
    bool filling_ = false;
};
