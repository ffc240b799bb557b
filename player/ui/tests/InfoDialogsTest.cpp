// The main window's small dialogs on a main form against the real core: the commands that show them,
// the about box's version, the tip offered at start and the start-up choice written to the settings.
#include "core/include/VokradNotifications.h"
#include "foundation/IniFile.h"
#include "platform/text/CodePage.h"
#include "platform/forms/DialogRunner.h"
#include "player/dialogs/info/TAbout.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/dialogs/info/TMediaFileInfo.h"
#include "player/dialogs/info/TTipsOfTheDay.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMediaOpener.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "tests/MainFormFixture.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Plays the user's part at a modal dialog: notes its version label and closes it.
class UserAtTheAbout : public plat::forms::DialogRunner {
public:
    // Registering itself as the current runner sends each modal run to Run below instead of a real
    // event loop. The destructor unregisters it, so it acts only while the object is in scope.
    UserAtTheAbout() { SetCurrent(this); }
    ~UserAtTheAbout() override { SetCurrent(nullptr); }
    // Reads the two labels by their object names and returns 1 at once. The about box never waits
    // for a person, and the test goes on straight after the trigger.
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

    // The dialogs are built against the main form's TInfoDialogs and handed to it as plain
    // pointers, while the fixture keeps ownership in the unique_ptr fields.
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

    // ClearForms runs before the forms are destroyed, so TInfoDialogs drops its pointers to them
    // first. The first test shows that it also disables the commands that show them.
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
    // Reads the value back from the file on disk rather than from PlayerConfig, so it proves the
    // choice was written. "none" stands for a missing key and matches neither "0" nor "1".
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
    // The trigger ran the about box through the runner, which noted the text of both labels.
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

// A profile loaded while the disc still opens is kept for the disc, and the disc information dialog
// opened meanwhile shows the disc and that profile once the disc has opened.
TEST_F(InfoDialogsTest, TheShownDiscInformationFollowsTheDiscThatOpensWithTheProfileLoadedMeanwhile) {
    main_->InfoDialogs().InitAfterForms();
    TPlayControl* player = main_->PlayControl();
    player->SetBookmarksFolder(plat::text::AnsiToWide(main_->Folders().DVDBookmarks).c_str());
    const fs::path profile = root_ / "other.zds";
    ASSERT_TRUE(WriteFixtureProfile(profile.string(),
                                    {{"Volume", 0, 0, false, {{"English", {{0, 1000, "Hi"}}, {{1, 0}}}}}}));
    Action("Ac_ShowDVDInfo")->trigger();
    ASSERT_TRUE(dvdAssign_->DiscFolder().empty()) << "the disc has not opened yet";
    // OpenFile gives 1 for the profile, loaded while no disc has opened yet. The dialog must still
    // show this profile once the disc opens.
    ASSERT_EQ(main_->Opener().OpenFile(profile.u16string(), u"", false, -1, false), 1);

    // The new-media message marks the disc as opened. The dialog's disc folder is then expected to
    // carry both message parameters in hex, joined as 12345678-9ABCDEF0.
    win::SendMessage(player->Window(), kMsgCoreNewMedia, 0x12345678, 0x9ABCDEF0);
    const std::string folder = plat::text::WideToAnsi(dvdAssign_->DiscFolder());
    EXPECT_NE(folder.find("12345678-9ABCDEF0"), std::string::npos) << folder;
    EXPECT_EQ(dvdAssign_->findChild<QLineEdit*>("Ed_ProfileName")->text().toStdString(), profile.string());
}

TEST_F(InfoDialogsTest, ATipIsOfferedAtStartOnlyWhenTheSettingsAskForOne) {
    // One tip count and one tip text, so the dialog has a tip to offer at start.
    tips_->TipsStrings().SetText("NbOfTips", u"1");
    tips_->Tips().Add("Tips_1", u"A tip");
    // The setting is read at each InitAfterForms, so the same dialog object is checked hidden
    // under false and shown under true.
    for (const bool atStart : {false, true}) {
        PlayerConfig().TipsAtStart = atStart;
        main_->InfoDialogs().InitAfterForms();
        EXPECT_EQ(tips_->isVisible(), atStart);
    }
    EXPECT_EQ(tips_->Tag(), TInfoDialogs::kStartTipsTag);
}

TEST_F(InfoDialogsTest, TheStartUpChoiceIsWrittenToTheSettingsAtOnce) {
    for (const bool on : {true, false}) {
        // Both the shared PlayerConfig and Tovrin.ini must hold the choice straight after the
        // call, with no separate save.
        main_->InfoDialogs().StoreTipsAtStart(on);
        EXPECT_EQ(PlayerConfig().TipsAtStart, on);
        EXPECT_EQ(TipsSetting(), on ? "1" : "0");
    }
}

} // namespace
