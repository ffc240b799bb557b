// The main window's small dialogs on a main form against the real core: the commands that show them,
// the about box's version, the tip offered at start and the start-up choice written to the settings.
#include "foundation/IniFile.h"
#include "platform/forms/DialogRunner.h"
#include "player/dialogs/info/TAbout.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/dialogs/info/TMediaFileInfo.h"
#include "player/dialogs/info/TTipsOfTheDay.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "tests/MainFormFixture.h"

#include <QLabel>

namespace {

// Plays the user's part at a modal dialog: notes its version label and closes it.
class UserAtTheAbout : public plat::forms::DialogRunner {
public:
    UserAtTheAbout() { SetCurrent(this); }
    ~UserAtTheAbout() override { SetCurrent(nullptr); }
    int Run(QDialog& dialog) override {
        version = dialog.findChild<QLabel*>("Lb_Version")->text();
        date = dialog.findChild<QLabel*>("Lb_Date")->text();
        return 1;
    }
    QString version;
    QString date;
};

class InfoDialogsTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
    }

    void SetUp() override {
        MainFormFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        TInfoDialogs& dialogs = main_->InfoDialogs();
        tips_ = std::make_unique<TTipsOfTheDay>(dialogs);
        goToPos_ = std::make_unique<TGoToPos>(dialogs);
        about_ = std::make_unique<TAbout>(dialogs);
        dvdAssign_ = std::make_unique<TDVDAssign>(dialogs, dialogs.Choosers());
        mediaFileInfo_ = std::make_unique<TMediaFileInfo>();
        dialogs.SetTips(tips_.get());
        dialogs.SetGoToPos(goToPos_.get());
        dialogs.SetAbout(about_.get());
        dialogs.SetDVDAssign(dvdAssign_.get());
        dialogs.SetMediaFileInfo(mediaFileInfo_.get());
    }

    void TearDown() override {
        if (main_) {
            main_->InfoDialogs().ClearForms();
        }
        tips_.reset();
        goToPos_.reset();
        about_.reset();
        dvdAssign_.reset();
        mediaFileInfo_.reset();
        MainFormFixture::TearDown();
    }

    QAction* Action(const char* name) const { return main_->MainActions().Find(name); }
    std::string TipsSetting() const {
        IniFile ini;
        EXPECT_TRUE(ini.Load((main_->SettingsFolder() + "Tovrin.ini").c_str()));
        return ini.ReadString("Tips", "Main", "none");
    }

    std::unique_ptr<TTipsOfTheDay> tips_;
    std::unique_ptr<TGoToPos> goToPos_;
    std::unique_ptr<TAbout> about_;
    std::unique_ptr<TDVDAssign> dvdAssign_;
    std::unique_ptr<TMediaFileInfo> mediaFileInfo_;
};

TEST_F(InfoDialogsTest, TheCommandsShowTheirDialogsWhileTheyExist) {
    main_->InfoDialogs().InitAfterForms();
    UserAtTheAbout user;
    Action("Ac_About")->trigger();
    EXPECT_EQ(user.version, "RC1d (Build 1950)");
    EXPECT_EQ(user.date, "08.20.2004");

    Action("Ac_GoToPos")->trigger();
    EXPECT_TRUE(goToPos_->isVisible());
    Action("Ac_ShowDVDInfo")->trigger();
    EXPECT_TRUE(dvdAssign_->isVisible());
    EXPECT_TRUE(dvdAssign_->DiscFolder().empty()) << "no disc was loaded";

    main_->InfoDialogs().ClearForms();
    for (const char* name : {"Ac_About", "Ac_GoToPos", "Ac_ShowDVDInfo"}) {
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    }
}

TEST_F(InfoDialogsTest, ATipIsOfferedAtStartOnlyWhenTheSettingsAskForOne) {
    tips_->TipsStrings().SetText("NbOfTips", u"1");
    tips_->Tips().Add("Tips_1", u"A tip");
    for (const bool atStart : {false, true}) {
        PlayerConfig().TipsAtStart = atStart;
        main_->InfoDialogs().InitAfterForms();
        EXPECT_EQ(tips_->isVisible(), atStart);
    }
    EXPECT_EQ(tips_->Tag(), TInfoDialogs::kStartTipsTag);
}

TEST_F(InfoDialogsTest, TheStartUpChoiceIsWrittenToTheSettingsAtOnce) {
    for (const bool on : {true, false}) {
        main_->InfoDialogs().StoreTipsAtStart(on);
        EXPECT_EQ(PlayerConfig().TipsAtStart, on);
        EXPECT_EQ(TipsSetting(), on ? "1" : "0");
    }
}

} // namespace
