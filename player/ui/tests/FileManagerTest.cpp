// The file manager on a main form against the real core: the player's Open path shows it at the last
// folder, a clip chosen in it plays, "Add To Playlist" queues the chosen files (a folder's by the
// playlist window's rule, whichever way it comes), the folder shown is remembered when the manager goes,
// and the settings dialog's closing rebuilds its tree.
#include "foundation/IniFile.h"
#include "platform/forms/DialogRunner.h"
#include "platform/text/CodePage.h"
#include "player/dialogs/filemanager/TFileListModel.h"
#include "player/dialogs/filemanager/TFileMan.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/TFileManHost.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMediaOpener.h"
#include "player/ui/TPlaylistWindow.h"
#include "tests/MainFormFixture.h"
#include "tests/ReportedMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Counts the modal dialogs (the file chooser) the player runs instead of the file manager.
class CountingDialogs : public plat::forms::DialogRunner {
public:
    // The dialog is never shown: each run is counted and answered with Rejected, so a test can see
    // whether the file chooser came up.
    int Run(QDialog&) override {
        ++runs;
        return QDialog::Rejected;
    }
    int runs = 0;
};

class FileManagerTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
    }

    // SetUp stops early when the base fixture skipped, because then main_ and root_ are not ready.
    void SetUp() override {
        MainFormFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        media_ = root_ / "media";
        fs::create_directories(media_);
        // Each clip is copied from the fixture clip with the same extension; notes.txt is added so
        // the tests can check that the manager lists media files only.
        for (const char* name : {"a.ogg", "b.mp4"}) {
            fs::copy_file(fs::path(MEDIA_FIXTURES) / (std::string("clip") + fs::path(name).extension().string()),
                          media_ / name);
        }
        std::ofstream(media_ / "notes.txt") << "not media";
        // From here on every modal dialog goes to the counting runner.
        plat::forms::DialogRunner::SetCurrent(&dialogs_);
        // The form is built on the main form's file manager host and registered with it, so the
        // player's own actions drive this form.
        form_ = std::make_unique<TFileMan>(main_->FileManager());
        main_->FileManager().SetForm(form_.get());
        ClearMessages(box_);
    }

    void TearDown() override {
        if (main_) {
            // The form is unregistered before it is destroyed, so the host is not left pointing at
            // a deleted form.
            main_->FileManager().SetForm(nullptr);
        }
        form_.reset();
        plat::forms::DialogRunner::SetCurrent(nullptr);
        MainFormFixture::TearDown();
    }

    QAbstractItemView* View() const {
        // Lv_FileList stacks the possible views; the current page is the one that holds the
        // selection.
        return qobject_cast<QAbstractItemView*>(form_->findChild<QStackedWidget*>("Lv_FileList")->currentWidget());
    }
    void Choose(const QString& name) const {
        // Model rows follow Items() in order, so an item's position in that list is its model row.
        // ASSERT_NE here only ends this helper, not the test.
        const std::vector<ShellItem>& items = form_->Model().Items();
        const auto found = std::ranges::find(items, name, &ShellItem::DisplayName);
        ASSERT_NE(found, items.end()) << name.toStdString();
        const int row = static_cast<int>(found - items.begin());
        // ClearAndSelect replaces any earlier selection with the whole chosen row.
        View()->selectionModel()->setCurrentIndex(form_->Model().index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QAction* Action(const char* name) const { return form_->findChild<QAction*>(name); }

    fs::path media_;
    CountingDialogs dialogs_;
    std::unique_ptr<TFileMan> form_;
};

TEST_F(FileManagerTest, TheOpenPathShowsTheManagerAndAChosenClipPlays) {
    // In file mode with nothing to resume, Play needs a file.
    main_->Opener().OpenFile(plat::text::AnsiToWide((media_ / "a.ogg").string()), u"", false, -1, false);
    main_->Opener().Ac_Stop();
    main_->Config().SetLastFilePath(media_.string());
    main_->Opener().History().Clear();
    main_->Opener().Ac_Stop();
    main_->RunCommandWord("PLAY");
    // The manager, not the file chooser, answers Play: the counting runner saw no dialog.
    EXPECT_EQ(dialogs_.runs, 0);
    ASSERT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->CurrentPath().toStdString(), media_.string());
    QStringList listed;
    for (const ShellItem& item : form_->Model().Items()) {
        listed << item.DisplayName;
    }
    // notes.txt is not listed.
    EXPECT_EQ(listed, QStringList({"a.ogg", "b.mp4"}));

    Choose("b.mp4");
    Action("Ac_OpenFile")->trigger();
    EXPECT_EQ(main_->CurrentMedia(), (media_ / "b.mp4").string());
    // Playback may take a while to start, so the state is polled for up to twenty seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return main_->PlayControl()->GetPlayState() == kPlayStatePlaying; }, 20000));
}

TEST_F(FileManagerTest, AddToPlaylistQueuesTheChosenFiles) {
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    form_->GoToFolder(QString::fromStdString(media_.string()));
    ASSERT_EQ(form_->Model().Items().size(), 2u);
    View()->selectAll();
    const int32_t before = main_->PlayQueue().Count();
    Action("Ac_AddFileToPlayList")->trigger();
    // Both media files in the list are queued.
    EXPECT_EQ(main_->PlayQueue().Count(), before + 2);

    // The tree's folder adds its media files only.
    Action("Ac_AddDirectoryToPlayList")->trigger();
    // The tree's folder is the media folder, whose two media files are queued a second time.
    EXPECT_EQ(main_->PlayQueue().Count(), before + 4);
}

// A folder added from the manager goes through the playlist window's rule, whichever way it comes:
// media files only (no profile or subtitle file), by name.
TEST_F(FileManagerTest, EveryWayOfAddingAFolderQueuesItsMediaFilesOnly) {
    const fs::path clips = media_ / "clips";
    fs::create_directories(clips);
    // The clips are copied in reverse name order, while the queue is expected in name order, and
    // the .zds and .srt files must be left out.
    for (const char* name : {"b.mp4", "a.ogg"}) {
        fs::copy_file(media_ / name, clips / name);
    }
    std::ofstream(clips / "subs.zds") << "not a real profile";
    std::ofstream(clips / "film.srt") << "1\n00:00:01,000 --> 00:00:02,000\nHello\n";
    auto playlist = std::make_unique<TPlaylist>(main_->PlaylistWindow());
    // With the playlist form attached, additions go through the playlist window; the last way
    // detaches it to check that route too.
    main_->PlaylistWindow().SetForm(playlist.get());
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    Action("Ac_ShowDirectories")->setChecked(true);

    const auto showClipsInTheList = [this] {
        // The three list ways act on the clips folder selected as a row in the media folder's
        // list.
        form_->GoToFolder(QString::fromStdString(media_.string()));
        Choose("clips");
    };
    // A drag enters the button, then drops there.
    const auto dropOnThePlaylistButton = [this](const char* source) {
        QMimeData data;
        // The payload "list" or "tree" tells the button which view the drag came from; the enter
        // event is sent first because the drop follows it.
        data.setData(TFileListModel::kSourceMimeType, source);
        QWidget* button = form_->findChild<QWidget*>("Bt_ShowPlaylist");
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(button, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(button, &drop);
    };
    const struct {
        const char* way;
        std::function<void()> add;
    } ways[] = {
        {"list menu", [&] { showClipsInTheList(), Action("Ac_AddFileToPlayList")->trigger(); }},
        {"middle click",
         [&] {
             showClipsInTheList();
             QTest::mouseClick(View()->viewport(), Qt::MiddleButton, {},
                               View()->visualRect(View()->currentIndex()).center());
         }},
        {"list dropped on the playlist button",
         [&] { showClipsInTheList(), dropOnThePlaylistButton("list"); }},
        {"tree menu",
         [&] {
             form_->GoToFolder(QString::fromStdString(clips.string()));
             Action("Ac_AddDirectoryToPlayList")->trigger();
         }},
        {"tree dropped on the playlist button",
         [&] {
             form_->GoToFolder(QString::fromStdString(clips.string()));
             dropOnThePlaylistButton("tree");
         }},
        {"tree without a playlist window",
         [&] {
             main_->PlaylistWindow().SetForm(nullptr);
             form_->GoToFolder(QString::fromStdString(clips.string()));
             Action("Ac_AddDirectoryToPlayList")->trigger();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Delete(-1) empties the queue, so each way is judged on its own.
        main_->PlayQueue().Delete(-1);
        way.add();
        std::vector<std::string> queued;
        for (int32_t i = 0; i < main_->PlayQueue().Count(); ++i) {
            queued.push_back(plat::text::WideToAnsi(main_->PlayQueue().GetItem(i, false)->Path));
        }
        EXPECT_EQ(queued, (std::vector<std::string>{(clips / "a.ogg").string(), (clips / "b.mp4").string()}));
    }
    // The playlist form is detached before the unique_ptr destroys it at the end of the test.
    main_->PlaylistWindow().SetForm(nullptr);
}

// The folder shown when the manager goes with the program is where it opens next time.
TEST_F(FileManagerTest, TheLastFolderIsRememberedWhenTheManagerGoes) {
    // The last path starts empty, so a value read after the manager goes can only have been
    // written by the manager.
    main_->Config().SetLastFilePath("");
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    form_->GoToFolder(QString::fromStdString(media_.string()));
    ASSERT_EQ(form_->CurrentPath().toStdString(), media_.string());
    // The form is unregistered from the host before it is destroyed.
    main_->FileManager().SetForm(nullptr);
    form_.reset();
    EXPECT_EQ(main_->Config().GetLastFilePath(), media_.string());
}

} // namespace

TEST_F(FileManagerTest, ThePlayersShortcutsAreOffWhileTheManagerIsShown) {
    QAction* pause = main_->MainActions().Find("Ac_Pause");
    // Pause has a shortcut before the manager is shown, so an empty one afterwards shows that
    // showing the manager cleared it.
    ASSERT_FALSE(pause->shortcut().isEmpty());
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    ASSERT_TRUE(form_->isVisible());
    EXPECT_TRUE(pause->shortcut().isEmpty()) << "keys typed in the manager are its own";
    form_->close();
    // Closing the manager gives the shortcut back.
    EXPECT_FALSE(pause->shortcut().isEmpty());
}

// The settings dialog's closing rebuilds a shown manager's tree from the settings the player now has, and
// translates nothing: a changed language was applied by the dialog's Save already.
TEST_F(FileManagerTest, TheSettingsClosedMessageRebuildsAShownTreeAndTranslatesNothing) {
    const fs::path language = root_ / "test.tovrin.lang";
    // The language file retitles the main form "Lecteur"; seeing that title proves a translation
    // would show, so a title that stays "Shown" later proves the message translated nothing.
    std::ofstream(language)
        << "<LANGUAGE Name=\"Test\">\n  <FORM>\n    <DVDMain Caption=\"Lecteur\"/>\n  </FORM>\n"
           "</LANGUAGE>\n";
    IniFile ini;
    const std::string settings = (root_ / "prog" / "INI" / "Tovrin.ini").string();
    ASSERT_TRUE(ini.Load(settings.c_str()));
    ini.WriteString("General", "Language", language.string());
    ASSERT_TRUE(ini.Save(settings.c_str()));
    VokradConfig().Language = language.string();
    main_->ApplyTranslation();
    ASSERT_EQ(main_->windowTitle(), "Lecteur");
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    ASSERT_TRUE(form_->isVisible());
    // The first child of the tree's top-level item is where the media folder appears once
    // MediaFilesPath is set.
    const auto mediaNode = [this] {
        return form_->findChild<QTreeWidget*>("Tr_File")->topLevelItem(0)->child(0);
    };

    // Both values of the message's saved flag must rebuild the tree the same way.
    for (const win::WPARAM saved : {1, 0}) {
        SCOPED_TRACE(saved);
        main_->setWindowTitle("Shown");
        // The media path is set both in the in-memory settings and in the ini file before the
        // message is sent.
        VokradConfig().MediaFilesPath = media_.string();
        ini.WriteString("FilePath", "MediaFilesPath", media_.string());
        ASSERT_TRUE(ini.Save(settings.c_str()));
        win::SendMessage(main_->Handle(), TDVDMain::kMsgSettingsClosed, saved, 0);
        EXPECT_EQ(main_->windowTitle(), "Shown") << "nothing translated";
        form_->findChild<QTreeWidget*>("Tr_File")->setCurrentItem(mediaNode());
        EXPECT_EQ(form_->CurrentPath().toStdString(), media_.string()) << "the tree has the media folder";
        // With the media path cleared and the message sent again, that first child no longer opens
        // the media folder.
        VokradConfig().MediaFilesPath.clear();
        ini.WriteString("FilePath", "MediaFilesPath", "");
        ASSERT_TRUE(ini.Save(settings.c_str()));
        win::SendMessage(main_->Handle(), TDVDMain::kMsgSettingsClosed, saved, 0);
        form_->findChild<QTreeWidget*>("Tr_File")->setCurrentItem(mediaNode());
        EXPECT_NE(form_->CurrentPath().toStdString(), media_.string());
    }
}

TEST_F(FileManagerTest, TheManagersTextsFollowThePlayersLanguage) {
    const fs::path language = root_ / "test.tovrin.lang";
    std::ofstream(language) << "<LANGUAGE Name=\"Test\">\n  <FORM>\n    <FileMan Caption=\"Dateien\"/>\n  </FORM>\n"
                               "  <STRINGCOLLECTION>\n    <FileMan>\n      <Str_History Text=\"Verlauf\"/>\n"
                               "    </FileMan>\n  </STRINGCOLLECTION>\n</LANGUAGE>\n";
    const std::string before = VokradConfig().Language;
    VokradConfig().Language = language.string();
    main_->ApplyTranslation();
    // The setting is restored right after applying, so only the translation already applied shows
    // in the manager.
    VokradConfig().Language = before;
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    EXPECT_EQ(form_->windowTitle(), "Dateien");
    const QTreeWidgetItem* root = form_->findChild<QTreeWidget*>("Tr_File")->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    // The tree's third root child takes its text from Str_History.
    EXPECT_EQ(root->child(2)->text(0), "Verlauf");
}
