#pragma once
// The disc information dialog: what the player keeps in a disc's own folder. The subtitle profile
// assigned to the disc ("Info.xml", assigned and cleared here), the disc's aspect-ratio settings
// ("AspectRatio.xml", shown and cleared) and the jacket picture shown while playback is stopped
// ("Jacket" with the picture's extension, assigned and cleared). Every edit goes to the folder the
// dialog shows, which stays the last disc shown when no disc is loaded.
#include "player/dialogs/TCaptionlessDialog.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "subtitles/translator/TStringCollection.h"

#include <string>
#include <vector>

class IConfigChoosers;
class IDiscInfoHost;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QFrame;
struct TAspectSettings;

class TDVDAssign : public TCaptionlessDialog {
public:
    static constexpr const char* kProfileFilter = "Tovrin Profiles|*.ZDS|Scripts Files|*.SSA;*.ASS";

    TDVDAssign(IDiscInfoHost& host, IConfigChoosers& choosers, QWidget* owner = nullptr);
    ~TDVDAssign() override;

    // Shows the folder's information (a folder ending with a separator); an empty folder shows the
    // last one again. Every control is reset first, so nothing of an earlier disc stays. Answers 1.
    int Fill(const std::u16string& folder);
    const std::u16string& DiscFolder() const { return discFolder_; }

    void Bt_ChangePageClick(bool jacketPage);
    void Bt_AssignProfileClick();
    void Bt_ClearProfileClick();
    void Bt_ClearAspectRatioClick();
    void Bt_Jacket_AssignClick();
    void Bt_Jacket_ClearClick();

    TStringCollection& Strings() { return strings_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildCaption();
    QWidget* BuildGeneralPage();
    QWidget* BuildJacketPage();
    void ResetControls();
    bool FillAspectRatio();
    void ShowAspectRatio(const TAspectSettings& settings);
    bool FillJacket();
    void EnableAspectRatio(bool present);
    // Saves the profile into the shown disc's "Info.xml" and tells the player.
    void SaveProfile(const std::u16string& profile);
    bool Confirm(const char* key);
    QString Text(const char* key) const;
    QString Folder() const;

    IDiscInfoHost& host_;
    IConfigChoosers& choosers_;
    TStringCollection strings_{"DVDAssign"};
    std::u16string discFolder_;
    TDVDInfo info_;
    QToolButton* generalButton_;
    QToolButton* jacketButton_;
    QStackedWidget* pages_;
    QLineEdit* profileName_;
    QPushButton* assignProfile_;
    QPushButton* clearProfile_;
    QCheckBox* useDefaultSize_;
    QCheckBox* useBlanking_;
    QCheckBox* useCustomRes_;
    QLabel* values_[12] = {};
    std::vector<QLabel*> aspectTitles_;
    QFrame* blankColour_;
    QPushButton* clearAspectRatio_;
    QLabel* jacket_;
    QPushButton* assignJacket_;
    QPushButton* clearJacket_;
};
