#pragma once
// The main window's side of the file manager: the extension table, folders, volumes and history it
// lists, the play queue and player it feeds, and the command that shows it.
#include "player/dialogs/filemanager/IFileManHost.h"
#include "player/ui/TFormOnDemand.h"

class TDVDMain;
class TFileMan;

class TFileManHost : public IFileManHost {
public:
    // Where sysfs lists block devices by number (removable volumes).
    static constexpr const char* kSysDevBlock = "/sys/dev/block";

    explicit TFileManHost(TDVDMain& main);
    ~TFileManHost() override;

    // The form as the start makes it; binds the "File Manager" command (null unbinds).
    void SetForm(TFileMan* form);
    // The form is made, in the player's language, the first time it is asked for: most runs never
    // show it. Binds the command.
    void MakeFormOnDemand();
    // The form once made; null before.
    TFileMan* Form() const { return form_; }
    // The form, made now when it is made on demand; null when there is none.
    TFileMan* RequireForm();
    // The "File Manager" command: the form at the folder of the last opened file.
    void Show();

    int32_t FileKind(const QString& fileName) const override;
    QString MediaFolder() const override;
    QString DiscImageFolder() const override;
    std::vector<ShellVolume> Volumes() const override;
    std::vector<FileManHistoryEntry> History() const override;
    void ClearHistory() override;
    bool Confirm(const QString& question) override;
    void OpenFile(const QString& path) override;
    void EnqueueFile(const QString& path) override;
    void AddFolderToPlaylist(const QString& folder) override;
    void ShowMediaInfo(const QString& path) override;
    void ShowPlaylist() override;
    void RememberLastFilePath(const QString& path) override;
    QString SettingsFile() const override;
    void LoadFormPosition(QWidget* form) override;
    void SaveFormPosition(const QWidget* form) override;
    void DisableShortcuts() override;
    void EnableShortcuts() override;

private:
    void BindForm();

    TDVDMain& main_;
    TFileMan* form_ = nullptr;
    TFormOnDemand<TFileMan> ownForm_;
};
