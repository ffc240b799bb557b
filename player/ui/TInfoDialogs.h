#pragma once
// The main window's side of its small information dialogs (tips, go-to-time, about, media file
// information, disc information): what each uses of the main window, the commands that show them
// and their part in the start and the translation.
#include "player/dialogs/info/IAboutHost.h"
#include "player/dialogs/info/IDiscInfoHost.h"
#include "player/dialogs/info/IGoToPosHost.h"
#include "player/dialogs/info/ITipsHost.h"
#include "player/ui/TFormOnDemand.h"

#include <QPoint>

#include <memory>
#include <string>
#include <vector>

class IConfigChoosers;
class QWidget;
class TAbout;
class TDVDAssign;
class TDVDMain;
class TGoToPos;
class TMediaFileInfo;
class TPlayerTranslation;
class TStringCollection;
class TTipsOfTheDay;

class TInfoDialogs : public IGoToPosHost, public ITipsHost, public IAboutHost, public IDiscInfoHost {
public:
    // The version and date the about box shows.
    static constexpr const char* kVersion = "RC1d";
    static constexpr int kBuild = 1950;
    static constexpr const char* kDate = "08.20.2004";
    // The value the start-up gives the tips window.
    static constexpr int kStartTipsTag = 10;

    explicit TInfoDialogs(TDVDMain& main);
    ~TInfoDialogs() override;

    // The forms as the start makes them; each binds the command that shows it (null unbinds).
    void SetTips(TTipsOfTheDay* tips) { tips_ = tips; }
    void SetGoToPos(TGoToPos* goToPos);
    void SetAbout(TAbout* about);
    void SetDVDAssign(TDVDAssign* dvdAssign);
    void SetMediaFileInfo(TMediaFileInfo* mediaFileInfo) { mediaFileInfo_ = mediaFileInfo; }
    void ClearForms();
    TTipsOfTheDay* Tips() const { return tips_; }
    TGoToPos* GoToPos() const { return goToPos_; }
    TAbout* About() const { return about_; }
    // The disc information dialog is made, in the player's language, the first time it is asked for:
    // most runs never show it. Binds its command.
    void MakeDVDAssignOnDemand();
    // The disc information dialog once made; null before.
    TDVDAssign* DVDAssign() const { return dvdAssign_; }
    // The disc information dialog, made now when it is made on demand; null when there is none.
    TDVDAssign* RequireDVDAssign();
    TMediaFileInfo* MediaFileInfo() const { return mediaFileInfo_; }
    // The file chooser and the questions of the disc information dialog.
    IConfigChoosers& Choosers() { return *choosers_; }

    // After the forms: the about box's version, then a tip when the settings ask for one at start.
    void InitAfterForms();
    // The go-to-time dialog with its top-left corner there, showing the player's time.
    void ShowGoToTime(QPoint topLeft);
    // The disc information of the current disc (the last one shown when none is loaded).
    void ShowDVDInfo();
    // The disc information dialog, when shown, reads the information of the current disc again.
    void RefreshDVDInfo();
    // Translates the forms and their strings; the tips list is sized by the language's tip count.
    void Translate(TPlayerTranslation& translation);
    // The forms and string collections a language template lists (the forms not made are null).
    std::vector<QWidget*> Forms() const;
    std::vector<const TStringCollection*> Collections() const;

    // IGoToPosHost
    std::optional<int32_t> CurrentPositionMs() override;
    void SeekTo(uint32_t ms) override;
    void LoadFormPosition(QWidget* form) override;
    void SaveFormPosition(const QWidget* form) override;
    // ITipsHost
    bool TipsAtStart() const override;
    void StoreTipsAtStart(bool on) override;
    // IAboutHost
    void CheckForNewVersion() override;
    void OpenWebPage(const std::string& url) override;
    // IDiscInfoHost
    bool HasPlayer() const override;
    void DiscProfileChanged(const std::u16string& folder, const std::u16string& profile) override;
    void LoadJacketPicture() override;
    void ShowError(const std::u16string& text) override;

private:
    void BindDVDAssign();
    // The folder the player keeps the current disc's information in; empty when no disc is loaded.
    std::u16string DiscFolder() const;

    TDVDMain& main_;
    std::unique_ptr<IConfigChoosers> choosers_;
    TTipsOfTheDay* tips_ = nullptr;
    TGoToPos* goToPos_ = nullptr;
    TAbout* about_ = nullptr;
    TDVDAssign* dvdAssign_ = nullptr;
    TFormOnDemand<TDVDAssign> ownDVDAssign_;
    TMediaFileInfo* mediaFileInfo_ = nullptr;
};
