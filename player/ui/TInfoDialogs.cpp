/*
 * Holds the main window's information dialogs and binds the commands Ac_GoToPos, Ac_About and
 * Ac_ShowDVDInfo to lambdas that show them; a null dialog unbinds its command, which disables the
 * action. The disc information dialog can instead be built on first use through ownDVDAssign_:
 * RequireDVDAssign makes it, stores it as dvdAssign_ and translates it once. As host of the
 * dialogs, it forwards their requests (position, seeking, form placement, the tips setting, disc
 * profiles, errors) to TDVDMain and its play control. The forms are set first, then InitAfterForms
 * runs; Translate, Forms and Collections cope with forms that were never set.
 */
#include "player/ui/TInfoDialogs.h"

#include "foundation/IniFile.h"
#include "foundation/TMemoryObject.h"
#include "platform/forms/DialogRunner.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/info/TAbout.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/dialogs/info/TMediaFileInfo.h"
#include "player/dialogs/info/TTipsOfTheDay.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMainFormEvents.h"
#include "player/ui/TPlayerTranslation.h"
#include "shared_ui/config/TConfigChoosers.h"
#include "shared_ui/windows/ShowInFront.h"

#include <QDesktopServices>
#include <QUrl>

TInfoDialogs::TInfoDialogs(TDVDMain& main)
    : main_(main), choosers_(std::make_unique<TConfigChoosers>(nullptr, &ConfirmWithYesNo)) {}

TInfoDialogs::~TInfoDialogs() = default;

void TInfoDialogs::SetGoToPos(TGoToPos* goToPos) {
    goToPos_ = goToPos;
    // Left empty when the dialog is null; Bind then erases the action's handler, so the action
    // becomes disabled.
    std::function<void()> show;
    if (goToPos_ != nullptr) {
        // The lambda reads goToPos_ when it runs, not when it is bound.
        show = [this] { goToPos_->ShowAtCurrentTime(); };
    }
    main_.MainActions().Bind("Ac_GoToPos", std::move(show));
}

void TInfoDialogs::SetAbout(TAbout* about) {
    about_ = about;
    std::function<void()> show;
    if (about_ != nullptr) {
        show = [this] { plat::forms::DialogRunner::Current().Run(*about_); };
    }
    main_.MainActions().Bind("Ac_About", std::move(show));
}

void TInfoDialogs::SetDVDAssign(TDVDAssign* dvdAssign) {
    dvdAssign_ = dvdAssign;
    // Setting null, or a dialog other than the one ownDVDAssign_ made, resets ownDVDAssign_;
    // passing its own product back, as RequireDVDAssign does, keeps it.
    if (ownDVDAssign_.Made() != dvdAssign) {
        ownDVDAssign_.Reset();
    }
    BindDVDAssign();
}

void TInfoDialogs::MakeDVDAssignOnDemand() {
    // Clears any set dialog first; the BindDVDAssign inside that call runs before the maker
    // exists, so binding is repeated after SetMaker.
    SetDVDAssign(nullptr);
    ownDVDAssign_.SetMaker([this] { return std::make_unique<TDVDAssign>(*this, Choosers()); });
    BindDVDAssign();
}

TDVDAssign* TInfoDialogs::RequireDVDAssign() {
    // Makes the dialog only when none is set; the translation is applied once, here, because
    // Translate runs before an on-demand dialog exists.
    if (dvdAssign_ == nullptr && ownDVDAssign_.CanMake()) {
        SetDVDAssign(ownDVDAssign_.Get());
        main_.Translate(*dvdAssign_, dvdAssign_->Strings());
    }
    return dvdAssign_;
}

void TInfoDialogs::BindDVDAssign() {
    std::function<void()> show;
    // Bound while a dialog exists or one can still be made, so the command stays enabled before
    // first use.
    if (dvdAssign_ != nullptr || ownDVDAssign_.CanMake()) {
        show = [this] { ShowDVDInfo(); };
    }
    main_.MainActions().Bind("Ac_ShowDVDInfo", std::move(show));
}

// The three setters that bind also unbind their commands here.
void TInfoDialogs::ClearForms() {
    SetTips(nullptr);
    SetGoToPos(nullptr);
    SetAbout(nullptr);
    SetDVDAssign(nullptr);
    SetMediaFileInfo(nullptr);
}

void TInfoDialogs::InitAfterForms() {
    if (about_ != nullptr) {
        // With the header's constants this reads "RC1d (Build 1950)".
        about_->SetVersion(QString::asprintf("%s (Build %d)", kVersion, kBuild), kDate);
    }
    if (tips_ != nullptr && TipsAtStart()) {
        tips_->Popup(kStartTipsTag);
    }
}

void TInfoDialogs::ShowGoToTime(QPoint topLeft) {
    if (goToPos_ != nullptr) {
        goToPos_->move(topLeft);
        goToPos_->ShowAtCurrentTime();
    }
}

std::u16string TInfoDialogs::DiscFolder() const {
    TMemoryObject text(520);
    // Empty result when there is no player or it reports no disc folder.
    if (TPlayControl* player = main_.PlayControl(); player != nullptr && player->GetDiscFolder(&text)) {
        return text.Text();
    }
    return {};
}

void TInfoDialogs::ShowDVDInfo() {
    // Reached through Ac_ShowDVDInfo, which is bound only while a dialog exists or can be made;
    // the first call builds it.
    TDVDAssign* dialog = RequireDVDAssign();
    dialog->Fill(DiscFolder());
    ShowInFront(*dialog);
    dialog->activateWindow();
}

void TInfoDialogs::RefreshDVDInfo() {
    // A hidden dialog is not refilled here; ShowDVDInfo fills it again when it is next shown.
    if (dvdAssign_ != nullptr && dvdAssign_->isVisible()) {
        dvdAssign_->Fill(DiscFolder());
    }
}

void TInfoDialogs::Translate(TPlayerTranslation& translation) {
    if (tips_ != nullptr) {
        translation.Apply({static_cast<QWidget*>(tips_), &tips_->TipsStrings()});
        translation.FillTips(tips_->TipsStrings(), tips_->Tips());
    }
    translation.Apply({static_cast<QWidget*>(goToPos_), static_cast<QWidget*>(about_)});
    if (dvdAssign_ != nullptr) {
        translation.Apply({static_cast<QWidget*>(dvdAssign_), &dvdAssign_->Strings()});
    }
    if (mediaFileInfo_ != nullptr) {
        translation.Apply({static_cast<QWidget*>(mediaFileInfo_), &mediaFileInfo_->Strings()});
    }
}

std::vector<QWidget*> TInfoDialogs::Forms() const {
    // Keeps null entries for forms not set, unlike Collections, which skips them.
    return {tips_, goToPos_, about_, dvdAssign_, mediaFileInfo_};
}

std::vector<const TStringCollection*> TInfoDialogs::Collections() const {
    std::vector<const TStringCollection*> collections;
    if (tips_ != nullptr) {
        collections.push_back(&tips_->TipsStrings());
    }
    if (dvdAssign_ != nullptr) {
        collections.push_back(&dvdAssign_->Strings());
    }
    if (mediaFileInfo_ != nullptr) {
        collections.push_back(&mediaFileInfo_->Strings());
    }
    return collections;
}

std::optional<int32_t> TInfoDialogs::CurrentPositionMs() {
    TPlayControl* player = main_.PlayControl();
    if (player == nullptr) {
        return std::nullopt;
    }
    int32_t title = 0;
    int32_t chapter = 0;
    int32_t time = 0;
    int32_t duration = 0;
    // Only the time is used; title, chapter and duration are discarded.
    player->GetPosition(&title, &chapter, &time, &duration);
    return time;
}

void TInfoDialogs::SeekTo(uint32_t ms) {
    if (TPlayControl* player = main_.PlayControl()) {
        player->SeekTo(ms);
    }
}

void TInfoDialogs::LoadFormPosition(QWidget* form) {
    main_.LoadFormPosition(form);
}

void TInfoDialogs::SaveFormPosition(const QWidget* form) {
    main_.SaveFormPosition(form);
}

bool TInfoDialogs::TipsAtStart() const {
    return PlayerConfig().TipsAtStart;
}

void TInfoDialogs::StoreTipsAtStart(bool on) {
    // The in-memory setting changes even when the file write below fails.
    PlayerConfig().TipsAtStart = on;
    const std::string file = main_.SettingsFolder() + TConfig::kSettingsFile;
    IniFile ini;
    // Load, write and save are chained, so a missing or unreadable file fails too, and any one
    // failure gives the same single error.
    if (!ini.Load(file.c_str()) || !ini.WriteBool("Tips", "Main", on) || !ini.Save(file.c_str())) {
        ShowError(u"The settings file " + QString::fromStdString(file).toStdU16String() +
                  u" cannot be written");
    }
}

void TInfoDialogs::CheckForNewVersion() {
    main_.StartVersionCheck(true);
}

void TInfoDialogs::OpenWebPage(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool TInfoDialogs::HasPlayer() const {
    return main_.PlayControl() != nullptr;
}

void TInfoDialogs::DiscProfileChanged(const std::u16string& folder, const std::u16string& profile) {
    TPlayControl* player = main_.PlayControl();
    TMemoryObject current(520);
    // Ignores profile changes for any folder other than the current disc's.
    if (player == nullptr || !player->GetDiscFolder(&current) || folder != current.Text()) {
        return;
    }
    // Applied only when the player's disc information is a TDVDInfo.
    if (auto* info = dynamic_cast<TDVDInfo*>(player->DVDInfo())) {
        info->SetProfile(profile.c_str());
    }
}

void TInfoDialogs::LoadJacketPicture() {
    main_.Events().LoadJacketPicture();
}

void TInfoDialogs::ShowError(const std::u16string& text) {
    main_.ShowError(text);
}
