// The main form against the real core: the start and close sequences (what is asked of the core, in
// order; the core's log; the temporary folder), the command frames through the window procedure, the
// attached editor's answer to the close request, volume arrivals and removals, and the video window
// painting the surface the core hands it.
#include "core/include/VokradNotifications.h"
#include "foundation/IniFile.h"
#include "platform/forms/DialogRunner.h"
#include "platform/video/VideoPanel.h"
#include "platform/win/Message.h"
#include "platform/win/NamedMutex.h"
#include "platform/win/Window.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/binding/TCommandFrame.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/tests/hub/DesktopEnvironmentChecks.h"
#include "player/model/titles/TMyTitles.h"
#include "player/ui/TButtonTexture.h"
#include "player/ui/TChapters.h"
#include "player/ui/TChaptersWindow.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TFileAssociations.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TPlaySourceMenu.h"
#include "player/ui/TPlayerStartup.h"
#include "player/ui/TVideo.h"
#include "player/ui/TVideoCaption.h"
#include "shared_ui/buttons/TStaticHoverButton.h"
#include "subtitles/scripts/TScriptControl.h"
#include "tests/MainFormFixture.h"
#include "tests/ReportedMessages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace fs = std::filesystem;
namespace win = plat::win;

namespace {

using MainFormTest = MainFormFixture;

// calls_ lists the calls made to the core in order, and IndexOf gives calls_.size() for a call
// never made, so "less than size" means the call happened. Loading comes before creating, and
// creating comes before order 207.
TEST_F(MainFormTest, StartsTheCoreThenThePlayerAndNamesItsLog) {
    ASSERT_LT(IndexOf("load"), IndexOf("create"));
    EXPECT_LT(IndexOf("create"), IndexOf("order 207"));
    EXPECT_LT(IndexOf("order 207"), calls_.size());
    EXPECT_LT(IndexOf("order 111"), calls_.size()); // the volume of the settings
    EXPECT_LT(IndexOf("order 202"), calls_.size()); // the video panel
    // The start names the window, creates the temp, Logs and both Bookmarks folders under prog,
    // and shows the video window while the main form stays hidden.
    EXPECT_EQ(win::GetWindowTextString(main_->Handle()), "TovrinPlayer");
    EXPECT_TRUE(fs::is_directory(root_ / "prog" / "temp"));
    EXPECT_TRUE(fs::is_directory(root_ / "prog" / "Logs"));
    EXPECT_TRUE(fs::is_directory(root_ / "prog" / "DVD" / "Bookmarks"));
    EXPECT_TRUE(fs::is_directory(root_ / "prog" / "Media" / "Bookmarks"));
    EXPECT_TRUE(video_->isVisible());
    EXPECT_FALSE(main_->isVisible());
}

TEST_F(MainFormTest, TheHubAsksTheKeyboardForShiftAndTheDiscForItsLabel) {
    ExpectTheDesktopEnvironment(main_->PlayControl()->Environment(), DVD_FIXTURES);
}

TEST_F(MainFormTest, QuitFreesThePlayerBeforeTheCoreStopsAndEmptiesTheTempFolder) {
    // A stray file in temp shows that the quit empties the folder; clearing calls_ keeps only the
    // calls of the quit.
    std::ofstream(root_ / "prog" / "temp" / "left.bmp") << "x";
    calls_.clear();
    main_->Ac_QuitExecute();
    EXPECT_TRUE(closed_);
    EXPECT_TRUE(main_->IsClosing());
    ASSERT_LT(IndexOf("free"), calls_.size());
    // The player is freed before the core is unloaded.
    EXPECT_LT(IndexOf("free"), IndexOf("unload"));
    EXPECT_TRUE(fs::is_empty(root_ / "prog" / "temp"));
    EXPECT_FALSE(video_->isVisible());
    // The core wrote its log where it was told to.
    EXPECT_TRUE(fs::exists(root_ / "prog" / "Logs" / "vokrad.log"));
}

TEST_F(MainFormTest, AnswersCommandFramesAndRefusesMalformedOnes) {
    // Text frames are answered 0, even an empty one.
    EXPECT_EQ(SendFrame(TCommandFrame::BuildText("/CMD:GETTIME")), 0);
    EXPECT_EQ(SendFrame(TCommandFrame::BuildText("")), 0);
    // A 12-byte record of three int32 values goes with order 506 and reaches the core as the only
    // call.
    const int32_t offset[3] = {0, 12, 250};
    calls_.clear();
    EXPECT_EQ(SendFrame(TCommandFrame::BuildOrder(506, {reinterpret_cast<const uint8_t*>(offset), 12})), 0);
    EXPECT_EQ(calls_, std::vector<std::string>{"order 506"});
    // An order that takes no record (clear the subtitles) comes without one; the core refuses such a
    // frame for the orders that need a record.
    EXPECT_EQ(SendFrame(TCommandFrame::BuildOrder(500, {})), 0);
    EXPECT_EQ(SendFrame(TCommandFrame::BuildOrder(506, {})), -1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"order 506", "order 500", "order 506"}));
    // The record's second field, 16, does not match the 12 bytes sent, and the frame is refused
    // without reaching the core.
    const int32_t wrongSize[3] = {0, 16, 0};
    EXPECT_EQ(SendFrame(TCommandFrame::BuildOrder(506, {reinterpret_cast<const uint8_t*>(wrongSize), 12})),
              -1);
    // Only 4 of the record's bytes are sent, so this frame is refused as well.
    const int32_t cut[2] = {0, 12};
    EXPECT_EQ(SendFrame(TCommandFrame::BuildOrder(506, {reinterpret_cast<const uint8_t*>(cut), 4})), -1);
    // Only the three earlier orders reached the core; neither malformed frame added a call.
    EXPECT_EQ(calls_.size(), 3u); // nothing malformed reached the core
    // Bytes 8 to 11 of the frame are overwritten with 0xFF. Such a frame is still answered 0, but
    // its /EDITMODE:ON takes no effect.
    auto negative = TCommandFrame::BuildText("/EDITMODE:ON");
    negative[8] = 0xFF;
    negative[9] = negative[10] = negative[11] = 0xFF;
    EXPECT_EQ(SendFrame(negative, 0x1234), 0);
    EXPECT_FALSE(main_->EditorLock());
    // The same text in a well-formed frame sets the editor lock and attaches the sender, 0x1234,
    // as the editor.
    EXPECT_EQ(SendFrame(TCommandFrame::BuildText("/EDITMODE:ON"), 0x1234), 0);
    EXPECT_TRUE(main_->EditorLock());
    EXPECT_EQ(main_->AttachedEditor(), 0x1234u);
}

// Shared by EditorProcedure and the test: editorAnswer is what the editor replies, and
// closeRequests counts the close requests it got.
win::LRESULT editorAnswer = 0;
int closeRequests = 0;

win::LRESULT EditorProcedure(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Only kMsgEditorRequest with wParam 0 counts as a close request; it returns editorAnswer,
    // where 0 refuses and 1 consents.
    if (msg == TDVDMain::kMsgEditorRequest && wParam == 0) {
        ++closeRequests;
        return editorAnswer;
    }
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(MainFormTest, AnEditorsRefusalLeavesThePlayerRunningAndItsConsentClosesIt) {
    // A real registered window gives the player a handle it can send the request to.
    win::RegisterClass({0, &EditorProcedure, nullptr, "TestEditor"});
    const win::HWND editor = win::CreateWindowEx(0, "TestEditor", "", 0, 0, 0, 0, 0, 0, nullptr);
    // Passing the window as the sender of /EDITMODE:ON attaches it as the editor.
    main_->ProcessCommandLine("/EDITMODE:ON", editor);
    editorAnswer = 0;
    closeRequests = 0;
    main_->Ac_QuitExecute();
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(main_->IsClosing());
    EXPECT_FALSE(closed_);
    // Still working: the command texts run, and the next quit asks again.
    main_->ProcessCommandLine("/SILENT", 0);
    EXPECT_TRUE(main_->Silent());
    editorAnswer = 1;
    main_->Ac_QuitExecute();
    EXPECT_EQ(closeRequests, 2);
    EXPECT_TRUE(closed_);
    // The window and its class are removed so later tests can register the class again.
    win::DestroyWindow(editor);
    win::UnregisterClass("TestEditor");
}

TEST_F(MainFormTest, WhileAnEditorEditsTheProfileThePlayerNeitherOpensNorEditsOne) {
    struct Case {
        const char* how;
        std::function<void(bool)> lock;
    };
    // The lock can be set by the command text or by message 1532; each way is tried on and then
    // off, and the profile actions must follow it.
    const Case cases[] = {
        {"the editor's command text",
         [this](bool on) { main_->ProcessCommandLine(on ? "/EDITMODE:ON" : "/EDITMODE:OFF", 0); }},
        {"message 1532",
         [this](bool on) { win::SendMessage(main_->Handle(), TDVDMain::kMsgEditorLock, on, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (const bool on : {true, false}) {
            c.lock(on);
            EXPECT_EQ(main_->EditorLock(), on);
            for (const char* name : {"Ac_OpenProfile", "Ac_EditProfile"}) {
                EXPECT_EQ(main_->MainActions().Find(name)->isEnabled(), !on) << name;
            }
        }
    }
}

TEST_F(MainFormTest, TheDialogButtonsWearTheTextureOfTheMainFormsHiddenButtons) {
    // The texture buttons are children of the main form but stay hidden; the static button takes
    // the same left and right glyphs as the hover button.
    auto* texture = main_->findChild<TTexHoverButton*>("Bt_Texture");
    auto* stat = main_->findChild<TStaticHoverButton*>("Bt_StatTexture");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(stat, nullptr);
    EXPECT_FALSE(texture->isVisible());
    EXPECT_FALSE(stat->isVisible());
    EXPECT_FALSE(texture->LeftGlyph().isNull());
    EXPECT_EQ(stat->LeftGlyph(), texture->LeftGlyph());
    EXPECT_EQ(stat->RightGlyph(), texture->RightGlyph());

    // The message box's Close button, made before the main form, is dressed too.
    auto* close = box_.findChild<TStaticHoverButton*>("Bt_Close");
    ASSERT_NE(close, nullptr);
    const QImage face = close->grab().toImage();
    int edges = 0;
    // Only the first kCapWidth + 2 columns at mid height are scanned, and one pixel of the edge
    // colour there is enough.
    for (int x = 0; x < TButtonTexture::kCapWidth + 2; ++x) {
        edges += face.pixelColor(x, face.height() / 2) == TButtonTexture::EdgeColour() ? 1 : 0;
    }
    EXPECT_GE(edges, 1) << "the left cap's edge is painted";
}

TEST_F(MainFormTest, TheSettingsDialogsCloseAppliesSavedSettingsOrReadsThemAgainAfterACancel) {
    // The check mark on the folder menu follows PlayFolderSet.
    QMenu* folder = main_->PlayMenu()->FolderMenu();
    ASSERT_FALSE(PlayerConfig().PlayFolderSet);
    PlayerConfig().PlayFolderSet = true; // what the dialog stored
    // wParam 1 means the dialog saved: the settings in memory are applied as they are.
    win::SendMessage(main_->Handle(), TDVDMain::kMsgSettingsClosed, 1, 0);
    EXPECT_TRUE(PlayerConfig().PlayFolderSet) << "saved settings are applied, not read again";
    EXPECT_TRUE(folder->menuAction()->isChecked()) << "the play-source menu follows them";
    PlayerConfig().PlayFolderSet = true; // an unsaved change
    // wParam 0 is a cancel: the settings are read from disk again, where PlayFolderSet is still
    // false, and the unsaved true is lost.
    win::SendMessage(main_->Handle(), TDVDMain::kMsgSettingsClosed, 0, 0);
    EXPECT_FALSE(PlayerConfig().PlayFolderSet) << "a cancel reads the settings on disk again";
    EXPECT_FALSE(folder->menuAction()->isChecked());
}

TEST_F(MainFormTest, AQuitThatGoesAheadLetsAStartMeanwhileBecomeTheFirstInstance) {
    // The named mutex lives under this runtime folder, so pointing it into root_ keeps it apart
    // from any real player.
    setenv("TOVRIN_RUNTIME_DIR", (root_ / "run").c_str(), 1); // made private by the first use
    std::unique_ptr<win::NamedMutex> lock;
    // The form holds the first lock, so a second try sees it held elsewhere while the window can
    // still be found by class and title.
    ASSERT_EQ(win::NamedMutex::TryAcquire("TovrinMutex", &lock), win::NamedMutex::Result::Acquired);
    main_->HoldInstanceLock(std::move(lock));
    std::unique_ptr<win::NamedMutex> next;
    EXPECT_EQ(win::NamedMutex::TryAcquire("TovrinMutex", &next), win::NamedMutex::Result::HeldElsewhere);
    EXPECT_NE(win::FindWindow(TDVDMain::kClassName, TDVDMain::kFindTitle), 0u);

    // The quit hides the window from FindWindow and releases the lock, so a new start becomes the
    // first instance instead of handing over to a closing player.
    main_->Ac_QuitExecute();
    EXPECT_EQ(win::FindWindow(TDVDMain::kClassName, TDVDMain::kFindTitle), 0u)
        << "no hand-over to a closing player";
    EXPECT_EQ(win::NamedMutex::TryAcquire("TovrinMutex", &next), win::NamedMutex::Result::Acquired);
    unsetenv("TOVRIN_RUNTIME_DIR");
}

TEST_F(MainFormTest, AnEditorThatHasGoneCannotRefuse) {
    // 0x7FFF0000 names no existing window, so no refusal can come, and the quit goes ahead.
    main_->ProcessCommandLine("/EDITMODE:ON", 0x7FFF0000u);
    main_->Ac_QuitExecute();
    EXPECT_TRUE(closed_);
}

TEST_F(MainFormTest, ADiscArrivingWhileAMountIsPendingPlaysOnce) {
    // Only a volume with VIDEO_TS counts as a disc; the stick has none.
    const fs::path disc = root_ / "disc";
    fs::create_directories(disc / "VIDEO_TS");
    fs::create_directories(root_ / "stick");
    calls_.clear();
    // With a mount pending, the stick is ignored, and the disc clears the pending flag and starts
    // order 100, the same order Play sends.
    main_->SetMountPending(true);
    main_->OnVolumeArrival((root_ / "stick").string());
    EXPECT_TRUE(main_->MountPending()); // no VIDEO_TS: ignored
    main_->OnVolumeArrival(disc.string());
    EXPECT_FALSE(main_->MountPending());
    EXPECT_LT(IndexOf("order 100"), calls_.size());
    EXPECT_FALSE(PlayerConfig().DiscOverridePending); // taken by the graph choice
    calls_.clear();
    // A second arrival with nothing pending starts nothing.
    main_->OnVolumeArrival(disc.string());
    EXPECT_EQ(IndexOf("order 100"), calls_.size()); // no mount pending: nothing starts
    calls_.clear();
    // Removing another volume makes no call; removing the playing disc stops it.
    main_->OnVolumeRemoval((root_ / "stick").string());
    EXPECT_TRUE(calls_.empty()); // not the playing disc
    main_->OnVolumeRemoval(disc.string());
    EXPECT_FALSE(calls_.empty()); // the playing disc went: stopped
}

// Each run puts one ending after the folder: nothing, a slash or a backslash.
class ConfigFolderTest : public MainFormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConfigFolderTest, FindsTheKeyMapAndTheSettingsWithOrWithoutTheLastSeparator) {
    const fs::path folder = root_ / "my settings";
    fs::create_directories(folder);
    // The key map ties the remote code "RC PLAY" to Play, and the folder also holds the settings
    // file.
    std::ofstream(folder / "Keys.cfg") << "<COMMAND><Play><Shortcut>0</Shortcut><Gesture>0</Gesture>"
                                          "<Remote>RC PLAY</Remote></Play></COMMAND>";
    std::ofstream(folder / "Tovrin.ini") << "[Sound]\r\nVolume=37\r\n";
    // Whatever the ending, the settings file is resolved to folder/Tovrin.ini.
    main_->ProcessCommandLine("/CONFIG:\"" + folder.string() + GetParam() + "\"", 0);
    EXPECT_EQ(main_->Config().IniFileName(), (folder / "Tovrin.ini").string());
    calls_.clear();
    // /IR: runs the command mapped to the remote code, and Play shows as order 100.
    main_->ProcessCommandLine("/IR:RC PLAY", 0);
    EXPECT_LT(IndexOf("order 100"), calls_.size()) << "the remote code of the key map runs Play";
}

TEST_F(MainFormTest, AMissingSettingsFolderIsSaidAndTheSettingsInUseStay) {
    // A folder that does not exist gives one message with exactly this text and keeps the settings
    // file in use.
    const std::string inUse = main_->Config().IniFileName();
    ClearMessages(box_);
    main_->ProcessCommandLine("/CONFIG:\"" + (root_ / "no such folder").string() + "\"", 0);
    EXPECT_EQ(main_->Config().IniFileName(), inUse);
    ASSERT_EQ(ReportedMessages(box_).size(), 1);
    EXPECT_EQ(ReportedMessages(box_)[0],
              QString::fromStdString("Unable to find the folder : " + (root_ / "no such folder").string()));
    calls_.clear();
    // Later commands still run after the failed /CONFIG.
    main_->ProcessCommandLine("/CMD:play", 0);
    EXPECT_LT(IndexOf("order 100"), calls_.size()) << "the commands still run";
}

INSTANTIATE_TEST_SUITE_P(Separators, ConfigFolderTest, ::testing::Values("", "/", "\\"));

TEST_F(MainFormTest, CommandWordsRunActionsAndPostTheQuit) {
    calls_.clear();
    // An unknown command word is skipped, while the known one before it runs.
    main_->ProcessCommandLine("/CMD:play /CMD:NoSuchCommand", 0);
    EXPECT_LT(IndexOf("order 100"), calls_.size());
    // The lower-case quit is recognised but only posted; it runs once the pending messages are
    // dispatched.
    main_->ProcessCommandLine("/cmd:quit", 0);
    EXPECT_FALSE(main_->IsClosing()) << "the quit is posted, not run at once";
    win::DispatchPending();
    EXPECT_TRUE(closed_);
}

TEST_F(MainFormTest, TheChaptersCommandShowsAndHidesTheChaptersWindow) {
    {
        TChapters chapters;
        main_->SetChaptersForm(&chapters);
        // The user operations allow the chapters list when a chapter may be played.
        main_->MainActions().SetAllowed("Ac_Chapters", true);
        // The same command, in either case, shows the window and then hides it.
        main_->ProcessCommandLine("/CMD:Chapters", 0);
        EXPECT_TRUE(chapters.isVisible());
        main_->ProcessCommandLine("/CMD:chapters", 0);
        EXPECT_FALSE(chapters.isVisible());
        main_->SetChaptersForm(nullptr);
    }
    // Without a form the action is disabled, and the command after it is only required to do
    // nothing.
    EXPECT_FALSE(main_->MainActions().Find("Ac_Chapters")->isEnabled()) << "no window: nothing to show";
    main_->ProcessCommandLine("/CMD:Chapters", 0);
}

// A chapters window made the first time the command asks for it starts from the title list and the
// chapter the player told of before.
TEST_F(MainFormTest, AChaptersWindowMadeWhenFirstAskedForStartsAtTheChapterPlaying) {
    TMyTitles titles(*main_->PlayControl());
    // Title 1 gets three chapters. The window is set to make its form on demand, so the chapter
    // told before (the second call's 2) must become child index 1, the second chapter, once the
    // form is made.
    titles.SetTitleCount(1);
    titles.SetChapterCount(1, 3);
    TChaptersWindow& window = main_->ChaptersWindow();
    window.MakeFormOnDemand();
    window.SetTitles(&titles);
    window.OnTitleChapterChanged(1, 1);
    window.OnTitleChapterChanged(2, 2);
    // Telling the chapter must not create the form; only the command does.
    ASSERT_EQ(window.Form(), nullptr) << "made before it was asked for";
    main_->MainActions().SetAllowed("Ac_Chapters", true);
    main_->ProcessCommandLine("/CMD:Chapters", 0);
    TChapters* chapters = window.Form();
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(chapters->isVisible());
    const QTreeWidgetItem* title = chapters->Tree()->topLevelItem(0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->childCount(), 3);
    EXPECT_EQ(chapters->Tree()->currentItem(), title->child(1));
    // The form and titles are detached because titles is local and ends with the test.
    window.SetForm(nullptr);
    window.SetTitles(nullptr);
}

// Stopping forgets the chapter playing: a disc opened next (its first menu) has no chapter current, in
// the window shown and in one made later, until the player tells one again.
TEST_F(MainFormTest, AfterAStopTheChaptersWindowHasNoChapterPlaying) {
    TMyTitles titles(*main_->PlayControl());
    titles.SetTitleCount(1);
    titles.SetChapterCount(1, 6);
    TChapters chapters;
    main_->SetChaptersForm(&chapters);
    TChaptersWindow& window = main_->ChaptersWindow();
    window.SetTitles(&titles);
    // Chapter 6 of title 1 is told, so the tree has a current item before the stop.
    main_->OnPlayerEvent(kEventTitleChapter, 1, 1, 0);
    main_->OnPlayerEvent(kEventTitleChapter, 2, 6, 0);
    ASSERT_NE(chapters.Tree()->currentItem(), nullptr);

    // ResetDisplays forgets the chapter, and the rebuilt list of the next disc, like a form made
    // after it, has no current item.
    main_->ResetDisplays();
    titles.NotifyChanged(); // the next disc's list
    EXPECT_EQ(chapters.Tree()->currentItem(), nullptr);
    window.MakeFormOnDemand();
    main_->MainActions().SetAllowed("Ac_Chapters", true);
    main_->ProcessCommandLine("/CMD:Chapters", 0);
    ASSERT_NE(window.Form(), nullptr);
    EXPECT_EQ(window.Form()->Tree()->currentItem(), nullptr) << "a window made later";

    // Telling chapter 2 again selects child index 1 in the form made later.
    main_->OnPlayerEvent(kEventTitleChapter, 1, 1, 0);
    main_->OnPlayerEvent(kEventTitleChapter, 2, 2, 0);
    EXPECT_EQ(window.Form()->Tree()->currentItem(), window.Form()->Tree()->topLevelItem(0)->child(1));
    window.SetForm(nullptr);
    window.SetTitles(nullptr);
}

TEST_F(MainFormTest, ThePlayQueueFollowsThePlaylistOptions) {
    // The quoted path with a space stays one item. DEL:2 removes the second entry, c.avi, so d.avi
    // moves to index 1.
    main_->ProcessCommandLine("/PL:\"/m/a b.avi\" /PL:\"/m/c.avi\" /PL:\"/m/d.avi\" /PL:DEL:2", 0);
    ASSERT_EQ(main_->PlayQueue().Count(), 2);
    EXPECT_EQ(main_->PlayQueue().GetItem(1, false)->Path, u"/m/d.avi");
    main_->ProcessCommandLine("/PL:clear", 0);
    EXPECT_EQ(main_->PlayQueue().Count(), 0);
}

TEST_F(MainFormTest, ShowsErrorTextsAsTheErrorControlSendsThemUnlessSilent) {
    ClearMessages(box_);
    // The %s format carries the accented and CJK text into the box unchanged; code 6, a progress
    // text, is not shown, and after /SILENT nothing is.
    ReportError(0, u"%s", u"Fichier \u00e9trange \u4e2d");
    ReportError(6, u"progress only");
    ASSERT_EQ(ReportedMessages(box_).size(), 1);
    EXPECT_EQ(ReportedMessages(box_)[0], QString::fromUtf16(u"Fichier \u00e9trange \u4e2d"));
    main_->ProcessCommandLine("/SILENT", 0);
    ReportError(0, u"hidden");
    EXPECT_EQ(ReportedMessages(box_).size(), 1);
}

// A program folder as a new user gets it, started for the first time or once more.
class FirstStartTest : public MainFormFixture, public testing::WithParamInterface<bool> {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
        // With the parameter true the copied settings are marked as started before the player
        // runs; false leaves the first-run files untouched.
        if (GetParam()) {
            IniFile ini;
            ASSERT_TRUE(ini.Load((program / "INI" / "Tovrin.ini").c_str()));
            ini.WriteBool("General", "NotFirstStart", true);
            ASSERT_TRUE(ini.Save((program / "INI" / "Tovrin.ini").c_str()));
        }
    }
};

// The first start marks the settings as started, and gives the shell the player's five desktop entries
// although the settings associate no file type; a later start leaves the shell as it is.
TEST_P(FirstStartTest, OnlyTheFirstStartGivesTheShellThePlayersDesktopEntries) {
    // Either way the start leaves NotFirstStart true, but only a new folder gets the desktop
    // entries under DataHome/applications.
    const bool startedBefore = GetParam();
    IniFile ini;
    ASSERT_TRUE(ini.Load((root_ / "prog" / "INI" / "Tovrin.ini").c_str()));
    EXPECT_TRUE(ini.ReadBool("General", "NotFirstStart", false));
    for (const char* id : TFileAssociations::kDesktopIds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(fs::exists(folder_->DataHome() / "applications" / id), !startedBefore);
    }
}

// The key map a new user starts with gives the commands that no menu holds a key of their own: screen
// capture and the aspect-ratio dialog; no two commands share a key.
TEST_P(FirstStartTest, TheKeyMapGivesTheCommandsOfNoMenuAKeyOfTheirOwn) {
    const QAction* capture = main_->MainActions().Find("Ac_ScreenCapture");
    const QAction* aspect = main_->MainActions().Find("Ac_EnterAspectRatio");
    ASSERT_NE(capture, nullptr);
    ASSERT_NE(aspect, nullptr);
    EXPECT_EQ(capture->shortcut(), QKeySequence(Qt::Key_C));
    EXPECT_EQ(aspect->shortcut(), QKeySequence(Qt::Key_A));
    // emplace returns false for a shortcut already taken, and owner then points at its first
    // holder, so the message names both actions.
    std::map<QString, QString> owners;
    for (const QAction* action : main_->DVDControl()) {
        if (action->shortcut().isEmpty()) {
            continue;
        }
        const auto [owner, added] = owners.emplace(action->shortcut().toString(), action->objectName());
        EXPECT_TRUE(added) << action->shortcut().toString().toStdString() << " of "
                           << owner->second.toStdString() << " and " << action->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(NewOrStartedBefore, FirstStartTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "StartedBefore" : "New";
                         });

// A program folder whose settings give a default subtitle style of their own.
class SettingsStyleTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
        const std::string settings = (program / "INI" / "Tovrin.ini").string();
        IniFile ini;
        ASSERT_TRUE(ini.Load(settings.c_str()));
        // The DefaultStyle section is written before the start so the player must read it while
        // starting.
        ini.WriteString("DefaultStyle", "FontName", "DejaVu Serif");
        const std::pair<const char*, int> numbers[] = {
            {"FontSize", 33}, {"PrimaryColor_R", 10}, {"PrimaryColor_G", 20}, {"PrimaryColor_B", 30},
            {"Outline", 3},   {"MarginV", 17},        {"Alignment", 6}};
        for (const auto& [key, value] : numbers) {
            ini.WriteInteger("DefaultStyle", key, value);
        }
        ASSERT_TRUE(ini.Save(settings.c_str()));
    }

    void TearDown() override {
        // The base teardown runs first; then the global style is restored to the one kept before
        // this test's start.
        MainFormFixture::TearDown();
        GlobalDefaultStyle() = kept_;
    }

    // Initialised at construction, before SetUp starts the player, so it holds the style from
    // before these settings were loaded.
    const TSubtitleStyleRecord kept_ = GlobalDefaultStyle();
};

// The style the settings give is the one a script without a default style of its own gets, and the one
// the settings dialog shows, from the start on.
TEST_F(SettingsStyleTest, TheDefaultSubtitleStyleOfTheSettingsIsInUseFromTheStart) {
    const TSubtitleStyleRecord& style = GlobalDefaultStyle();
    EXPECT_EQ(std::u16string(style.fontName), u"DejaVu Serif");
    EXPECT_EQ(style.fontSize, 33);
    // R 10, G 20 and B 30 pack with red in the low byte: 0x0A | 0x14 << 8 | 0x1E << 16 = 0x1E140A.
    EXPECT_EQ(style.primaryColour, 0x1E140Au);
    EXPECT_EQ(style.outline, 3);
    EXPECT_EQ(style.marginV, 17);
    EXPECT_EQ(style.alignment, 6);
}

// The user of the exception box: reads its caption and text, and answers OK.
class ExceptionBoxReader : public plat::forms::DialogRunner {
public:
    int Run(QDialog& dialog) override {
        const auto* box = dynamic_cast<QMessageBox*>(&dialog);
        // Each dialog is recorded as "title|text", or "?" when it is not a message box, and
        // accepted at once so it never waits for a user.
        shown.push_back(box != nullptr ? box->windowTitle() + "|" + box->text() : QStringLiteral("?"));
        return QDialog::Accepted;
    }
    QStringList shown;
};

// An error that escapes the start is shown to the user in the exception box under the program's title,
// and written on stderr; an error that is none of the program's exceptions shows an empty text. A start
// without error shows nothing.
TEST(StartErrorTest, AnErrorEscapingTheStartIsShownInTheExceptionBoxAndOnStderr) {
    ExceptionBoxReader reader;
    // The reader replaces the runner so the box is recorded instead of shown, and it is removed at
    // the end.
    plat::forms::DialogRunner::SetCurrent(&reader);
    const struct {
        const char* name;
        std::function<void()> steps;
        QStringList shown;
        std::string written;
    } cases[] = {
        {"none", [] {}, {}, ""},
        {"a program error",
         [] { throw std::runtime_error("The settings folder cannot be read"); },
         {"Tovrin|The settings folder cannot be read"},
         "Tovrin: The settings folder cannot be read\n"},
        {"another error", [] { throw 42; }, {"Tovrin|"}, "Tovrin: \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reader.shown.clear();
        // Stderr is captured for each case separately; the thrown int carries no text, so both the
        // box and stderr show only the title.
        testing::internal::CaptureStderr();
        TPlayerStartup::RunGuarded(c.steps);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
        EXPECT_EQ(reader.shown, c.shown);
    }
    plat::forms::DialogRunner::SetCurrent(nullptr);
}

TEST(DriveIndexTest, LowestOfTheFirst26Bits) {
    // No bit gives 26; bit 0 gives 0; 0b11000 has bit 3 as its lowest set bit; bit 26 lies outside
    // the first 26 bits, so it also gives 26.
    EXPECT_EQ(TDVDMain::DriveIndexFromMask(0), 26);
    EXPECT_EQ(TDVDMain::DriveIndexFromMask(1), 0);
    EXPECT_EQ(TDVDMain::DriveIndexFromMask(0b11000), 3);
    EXPECT_EQ(TDVDMain::DriveIndexFromMask(1u << 26), 26);
}

} // namespace

TEST_F(MainFormTest, TheVideoWindowPaintsTheCoresSurfaceUntilTheCoreLetsGo) {
    // Pn_Video is a VideoPanel only while the core's surface is attached; after the quit a plain
    // panel of the same name takes its place.
    const auto paintsSurface = [this] {
        return dynamic_cast<plat::video::VideoPanel*>(video_->findChild<QWidget*>("Pn_Video")) != nullptr;
    };
    EXPECT_TRUE(paintsSurface()) << "the core handed it over";
    main_->Ac_QuitExecute();
    EXPECT_FALSE(paintsSurface());
    EXPECT_NE(video_->findChild<QWidget*>("Pn_Video"), nullptr) << "the black panel again";
}

TEST_F(MainFormTest, TheVideoWindowShowsTheFramesOfTheSurfaceItIsGiven) {
    video_->show();
    auto surface = std::make_shared<plat::video::VideoSurface>();
    // The message carries the address of the shared pointer, not the surface itself, and is
    // answered 0.
    ASSERT_EQ(win::SendMessage(video_->PanelHandle(), kMsgCoreVideoSurface, 0,
                               reinterpret_cast<win::LPARAM>(&surface)),
              0);
    // Activating the layout gives the panel its size before the first grab.
    video_->layout()->activate();
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(20, 40, 200)}) {
        QImage frame(64, 36, QImage::Format_RGB32);
        frame.fill(colour);
        // Each frame fills the whole surface, so the centre pixel of the window must show its
        // colour.
        surface->PresentFrame(frame, {1, 1});
        const QImage shot = video_->grab().toImage();
        EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), colour) << std::hex << colour;
    }
    // An lParam of 0 lets go of the surface, and the panel paints black.
    ASSERT_EQ(win::SendMessage(video_->PanelHandle(), kMsgCoreVideoSurface, 0, 0), 0);
    const QImage shot = video_->grab().toImage();
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(0, 0, 0));
}

TEST_F(MainFormTest, TheUserCannotCloseTheVideoWindow) {
    video_->show();
    // The close is refused, and neither the video window nor the main form starts to close.
    EXPECT_FALSE(video_->close());
    EXPECT_TRUE(video_->isVisible());
    EXPECT_FALSE(main_->IsClosing());
    EXPECT_FALSE(closed_);
}

TEST_F(MainFormTest, DraggingTheCaptionWithTheLeftButtonMovesTheVideoWindow) {
    struct Row {
        Qt::MouseButton button;
        QPoint moved;
    };
    // A left-button drag of (30, 20) moves the window by the same amount; a right-button drag
    // leaves it where it is. The window is put back at (100, 100) before each row.
    for (const Row& row : {Row{Qt::LeftButton, {30, 20}}, Row{Qt::RightButton, {0, 0}}}) {
        video_->move(100, 100);
        auto* caption = video_->findChild<TVideoCaption*>("Pn_Caption");
        ASSERT_NE(caption, nullptr);
        const QPoint local(5, 5);
        const QPoint global = caption->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, row.button, row.button, Qt::NoModifier);
        // The events go to the caption's label, since that is where the drag is handled.
        QCoreApplication::sendEvent(caption->Label(), &press);
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton,
                         row.button, Qt::NoModifier);
        QCoreApplication::sendEvent(caption->Label(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + QPoint(30, 20), global + QPoint(30, 20),
                            row.button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caption->Label(), &release);
        EXPECT_EQ(video_->pos(), QPoint(100, 100) + row.moved) << row.button;
    }
}
