// The main form with its forms on the offscreen platform: command frames (8-bit, UTF-16 and lying
// ones) through its published window, opening a profile by command text, an edit in the grid saved
// with Ctrl+S, the player's quit question, style synchronisation marking the profile modified; the
// language and its template reaching the events preview and the sync tool, the transcriber disabled
// while a player runs, every menu of the start-up's forms in the menu look and Ctrl+E / Alt+E on the
// preview.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TPellitStartup.h"
#include "editor/ui/tests/EditorFormsFixture.h"
#include "platform/testing/ChildProcess.h"
#include "platform/text/CodePage.h"
#include "platform/win/Message.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "subtitles/menus/tests/MenuLookProbe.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace win = plat::win;

namespace {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared_.SetFolders(TEditorFolders::Below(program_.Path().string()));
        ASSERT_TRUE(forms_.Make(shared_, dialogs_));
        forms_.Main->Action("Ac_NewProfile")->trigger();
        std::filesystem::create_directories(files_.Path() / "with blank");
        ASSERT_TRUE(WriteEditorFixture(files_ / "with blank/p.zds", {{1000, "one"}, {2000, "two"}}));
    }
    void TearDown() override {
        forms_.Destroy(shared_);
        DestroyPlayerGlobals();
    }
    win::LRESULT SendFrame(const std::vector<uint8_t>& frame, uint32_t delivered) {
        const win::COPYDATASTRUCT copy{0, delivered, frame.data()};
        return win::SendMessage(forms_.Main->MessageWindow().Handle(), win::WM_COPYDATA, 0,
                                reinterpret_cast<win::LPARAM>(&copy));
    }
    static std::vector<uint8_t> TextFrame(const std::string& text, int32_t length) {
        std::vector<uint8_t> frame(12);
        const int32_t magic = 102901;
        std::memcpy(frame.data(), &magic, 4);
        std::memcpy(frame.data() + 8, &length, 4);
        frame.insert(frame.end(), text.begin(), text.end());
        return frame;
    }
    void Open() {
        const std::string text = "/O:\"" + (files_ / "with blank/p.zds") + "\"";
        const auto frame = TextFrame(text + std::string(1, '\0'), static_cast<int32_t>(text.size() + 1));
        EXPECT_EQ(SendFrame(frame, static_cast<uint32_t>(frame.size())), 0);
    }

    RuntimeScope runtime_;
    TestFolder program_;
    TestFolder files_;
    TShared shared_;
    ScriptedDialogs dialogs_;
    EditorFormsFixture forms_;
};

} // namespace

TEST_F(MainFormTest, CommandFramesSetTheCaption) {
    const std::string word = std::string("/CMD:Word") + '\0';
    EXPECT_EQ(SendFrame(TextFrame(word, 10), 22), 0);
    EXPECT_EQ(forms_.Main->windowTitle(), "Word");
    const std::u16string wide = u"\uFEFF/CMD:Wide";
    std::string bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    EXPECT_EQ(SendFrame(TextFrame(bytes, static_cast<int32_t>(bytes.size())),
                        12 + static_cast<uint32_t>(bytes.size())),
              0);
    EXPECT_EQ(forms_.Main->windowTitle(), "Wide");
    // A length beyond the bytes delivered is refused before anything is read.
    EXPECT_EQ(SendFrame(TextFrame("/CMD:Lie", 5000), 20), 0);
    EXPECT_EQ(forms_.Main->windowTitle(), "Wide");
}

TEST_F(MainFormTest, OpenEditAndSave) {
    Open();
    ASSERT_EQ(forms_.Listing->Model().rowCount(), 2);
    EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(files_ / "with blank/p.zds"));
    EXPECT_FALSE(forms_.Main->IsModified());
    auto* event = static_cast<TTextEvent*>(forms_.Listing->Model().EventAt(1));
    event->SetText(u"edited", false);
    TProfileCursor cursor = forms_.Listing->Cursor();
    cursor.Changed = 1;
    shared_.ItemModified(&cursor, false);
    EXPECT_TRUE(forms_.Main->IsModified());
    EXPECT_TRUE(forms_.Main->Action("Ac_Save")->isEnabled());
    forms_.Main->Action("Ac_Save")->trigger();
    EXPECT_FALSE(forms_.Main->IsModified());
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(shared_.DocumentPath(), true, true));
    const TSubEvents* second =
        reopened.Volumes.Head->Languages.Head->Titles.Head->Selects.Head->Script->Events.Head->Next;
    EXPECT_EQ(static_cast<const TTextEvent*>(second)->GetText(), u"edited");
}

TEST_F(MainFormTest, ThePlayersQuitQuestion) {
    forms_.Main->show();
    forms_.Main->MarkModified();
    dialogs_.Answer = IEditorDialogs::kNo;
    EXPECT_EQ(win::SendMessage(forms_.Main->MessageWindow().Handle(), TEditorWindow::kMsgPlayerRequest, 0, 0),
              0);
    EXPECT_TRUE(forms_.Main->isVisible());
    EXPECT_FALSE(forms_.Main->IsClosing());
    dialogs_.Answer = IEditorDialogs::kYes;
    EXPECT_EQ(win::SendMessage(forms_.Main->MessageWindow().Handle(), TEditorWindow::kMsgPlayerRequest, 0, 0),
              1);
    EXPECT_TRUE(forms_.Main->IsClosing());
}

TEST_F(MainFormTest, AQuitQuestionBeforeTheWindowShowsEndsTheProgram) {
    // The player may ask while the editor is still starting, before its main form is shown.
    forms_.Main->SetProgramEnd(&TPellitStartup::EndProgram);
    ASSERT_FALSE(forms_.Main->isVisible());
    EXPECT_EQ(win::SendMessage(forms_.Main->MessageWindow().Handle(), TEditorWindow::kMsgPlayerRequest, 0, 0),
              1);
    forms_.Main->show(); // as the start goes on
    // The deadline goes with the test: left armed, it would end the event loop of a later test's dialog.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(MainFormTest, SynchronisingStylesMarksTheProfileModified) {
    dialogs_.Answer = IEditorDialogs::kYes;
    forms_.Main->Action("Ac_SyncStyles")->trigger(); // a new profile has one language: nothing changes
    EXPECT_FALSE(forms_.Main->IsModified());
    Open();
    forms_.Main->Action("Ac_SyncStyles")->trigger();
    EXPECT_TRUE(forms_.Main->IsModified());
}

namespace {

// The main form with the events preview and the sync tool.
class MainFormToolsTest : public ::testing::Test {
protected:
    void Make() {
        shared_.SetFolders(TEditorFolders::Below(program_.Path().string()));
        ASSERT_TRUE(forms_.Make(shared_, dialogs_, nullptr, nullptr, nullptr, true));
    }
    void TearDown() override {
        forms_.Destroy(shared_);
        DestroyPlayerGlobals();
        VokradConfig().Language = language_;
    }
    bool TranscriberEnabled() const {
        return forms_.Preview->Action("Ac_TranscribMode")->isEnabled() &&
               forms_.Preview->findChild<QToolButton*>("Bt_Transcriber")->isEnabled();
    }

    RuntimeScope runtime_;
    TestFolder program_;
    TShared shared_;
    ScriptedDialogs dialogs_;
    EditorFormsFixture forms_;
    const std::string language_ = VokradConfig().Language;
};

} // namespace

TEST_F(MainFormToolsTest, TheTranscriberIsOnlyForTheEditorsOwnCore) {
    Make();
    ASSERT_TRUE(shared_.IsLocalMode());
    EXPECT_TRUE(TranscriberEnabled());
}

TEST_F(MainFormToolsTest, WithARunningPlayerTheTranscriberIsDisabled) {
    ChildProcess player({EDITOR_FAKE_PLAYER}, {}, true);
    ASSERT_EQ(player.ReadLine(), "ready");
    Make();
    ASSERT_FALSE(shared_.IsLocalMode());
    EXPECT_FALSE(TranscriberEnabled());
}

TEST_F(MainFormToolsTest, TheLanguageAndItsTemplateReachThePreviewAndTheSyncTool) {
    Make();
    const std::string templatePath = program_ / "template.lang";
    ASSERT_TRUE(forms_.Main->WriteLanguageTemplate(templatePath));
    const std::u16string text = ReadUtf16(templatePath);
    for (const std::u16string wanted :
         {u"<EventsPreview Caption=", u"<Sync Caption=", u"<EventsPreview >", u"Titl_PreviewMode"}) {
        EXPECT_NE(text.find(wanted), std::u16string::npos) << plat::text::WideToAnsi(wanted);
    }

    std::filesystem::create_directories(shared_.Folders().System);
    std::ofstream(shared_.Folders().System + "test.lang")
        << "<LANGUAGE Name=\"Test\"><FORM><Sync Caption=\"Synchro\"><Bt_Refresh Text=\"Again\" /></Sync>"
           "</FORM><StringCollection><EventsPreview><Titl_PreviewMode Text=\"Preview\" /></EventsPreview>"
           "</StringCollection></LANGUAGE>";
    VokradConfig().Language = "test.lang";
    ASSERT_TRUE(forms_.Main->ApplyLanguage());
    EXPECT_EQ(forms_.Sync->findChild<QPushButton*>("Bt_Refresh")->text(), "Again");
    EXPECT_EQ(forms_.Preview->Strings().GetText("Titl_PreviewMode"), u"Preview");
}

// Every menu of every form the start-up makes (the main form's menu bar and menus, the popup menus of
// the events list, the event editor, the events preview and the profile views, with their sub-menus) is
// drawn in the programs' menu look once polished for its first showing.
TEST(EditorMenusTest, EveryMenuOfEveryFormIsDrawnInTheMenuLook) {
    RuntimeScope runtime;
    TestFolder program;
    TShared shared;
    shared.SetFolders(TEditorFolders::Below(program.Path().string()));
    {
        const TPellitStartup::TForms forms = TPellitStartup::CreateForms(shared);
        QStringList names;
        for (const QWidget* menu : PolishedMenus()) {
            SCOPED_TRACE(MenuPath(*menu));
            names << menu->objectName();
            EXPECT_EQ(ExtraItemWidth(*menu), 0);
        }
        EXPECT_EQ(names.count("PopupMenu1"), 5)
            << "the events list, the event editor, the events preview and "
               "the two profile views";
        for (const char* name : {"Mi_EventsEffects", "Mi_Backcolor", "Mi_GoToEvent", "PopupAR"}) {
            EXPECT_TRUE(names.contains(name)) << name;
        }
    }
    DestroyPlayerGlobals();
}

// Ctrl+E, and Alt+E (which would open the Events menu), on the events preview set the event's end.
TEST_F(MainFormToolsTest, CtrlEAndAltEOnThePreviewSetTheEventsEnd) {
    Make();
    forms_.Main->show(); // its first showing starts a new profile
    QApplication::setActiveWindow(forms_.Main.get());
    ASSERT_TRUE(WriteEditorFixture(program_ / "p.zds", {{1000, "one"}, {2000, "two"}}));
    ASSERT_TRUE(forms_.Main->Document().LoadProfileFile(program_ / "p.zds"));
    TProfileCursor item = forms_.Listing->Cursor();
    ASSERT_NE(item.Script.Get(), nullptr);
    item.ItemKind = TProfileCursor::kTimedScript;
    ASSERT_TRUE(forms_.Preview->SetCursor(&item, TEventsPreview::kPreviewMode, true));
    int ends = 0;
    QObject::connect(forms_.Preview->Action("Ac_SetStop"), &QAction::triggered, [&ends] { ++ends; });
    QWidget* grid = forms_.Preview->findChild<QWidget*>("Dg_SubPreview");
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ends, 1) << "Ctrl+E";
    QTest::keyClick(grid, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(ends, 2) << "Alt+E";
    for (const QMenu* menu : forms_.Main->menuBar()->findChildren<QMenu*>()) {
        EXPECT_FALSE(menu->isVisible()) << menu->title().toStdString();
    }
}
