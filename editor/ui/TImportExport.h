#pragma once
// The import and export dialog ("ImportExport", "Import & Export"): the open profile on the left, a
// second profile that the dialog owns on the right; the selected volume or language is copied from
// one side to the other. The second profile is made new, opened from a file or saved through the
// document's operations. Copy failures are shown.
#include "editor/TProfileCursor.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDVDProfile;
class TLanguage;
class TVolume;

class TImportExport : public QDialog {
public:
    // Execute's answer when there is no profile.
    static constexpr int kNoProfile = 2;

    struct TOperations {
        // Writes a profile (asking for the file); opens a profile file into a given profile.
        std::function<bool(TDVDProfile&)> Save;
        std::function<bool(TDVDProfile&)> Open;
        // Shows why a copy failed.
        std::function<void(const std::u16string&)> ShowError;
    };

    explicit TImportExport(QWidget* parent = nullptr);
    ~TImportExport() override;

    // Copied languages are extracted below this folder.
    void SetTempFolder(std::string folder) { tempFolder_ = std::move(folder); }
    void SetOperations(TOperations operations) { operations_ = std::move(operations); }
    // Without a profile, 2 and nothing shown; else the dialog's modal result.
    int Execute(TDVDProfile* profile);
    // The dialog as Execute prepares it, without the modal loop (tests, and Execute itself).
    bool Prepare(TDVDProfile* profile);
    // Whether something was imported into the open profile.
    bool Imported() const { return imported_; }
    TDVDProfile& SecondProfile() { return *second_; }

    void FillTree(TDVDProfile* profile, QTreeWidget& tree);
    int CopyLanguage(TVolume* target, TLanguage* source);
    bool CopyVolume(TDVDProfile* target, TVolume* source);
    void ExportTo();
    void ImportFrom();
    void NewRight();
    void OpenRight();
    void SaveRight();

    QTreeWidget* LeftTree() const { return left_; }
    QTreeWidget* RightTree() const { return right_; }
    static TProfileCursor CursorOf(const QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected item of `from` copied into the target; false (shown) when nothing was copied.
    bool Copy(QTreeWidget& from, QTreeWidget& to, TDVDProfile& targetProfile);
    void Refill();
    void Report(const std::u16string& error) const;

    std::string tempFolder_;
    std::unique_ptr<TDVDProfile> second_;
    TDVDProfile* profile_ = nullptr;
    bool imported_ = false;
    TOperations operations_;
    QTreeWidget* left_;
    QTreeWidget* right_;
    QPushButton* action_;
    QAction* exportTo_;
    QAction* importFrom_;
};
