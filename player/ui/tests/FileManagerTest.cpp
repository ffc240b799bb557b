// The file manager on a main form against the real core: the player's Open path shows it at the last
// folder, a clip chosen in it plays, and "Add To Playlist" queues the chosen files.
#include "platform/forms/DialogRunner.h"
#include "platform/text/CodePage.h"
#include "player/dialogs/filemanager/TFileListModel.h"
#include "player/dialogs/filemanager/TFileMan.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/TFileManHost.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMediaOpener.h"
#include "tests/MainFormFixture.h"
#include "tests/ReportedMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Counts the modal dialogs (the file chooser) the player runs instead of the file manager.
class CountingDialogs : public plat::forms::DialogRunner {
public:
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

    void SetUp() override {
        MainFormFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        media_ = root_ / "media";
        fs::create_directories(media_);
        for (const char* name : {"a.ogg", "b.mp4"}) {
            fs::copy_file(fs::path(MEDIA_FIXTURES) / (std::string("clip") + fs::path(name).extension().string()),
                          media_ / name);
        }
        std::ofstream(media_ / "notes.txt") << "not media";
        plat::forms::DialogRunner::SetCurrent(&dialogs_);
        form_ = std::make_unique<TFileMan>(main_->FileManager());
        main_->FileManager().SetForm(form_.get());
        ClearMessages(box_);
    }

    void TearDown() override {
        if (main_) {
            main_->FileManager().SetForm(nullptr);
        }
        form_.reset();
        plat::forms::DialogRunner::SetCurrent(nullptr);
        MainFormFixture::TearDown();
    }

    QAbstractItemView* View() const {
        return qobject_cast<QAbstractItemView*>(form_->findChild<QStackedWidget*>("Lv_FileList")->currentWidget());
    }
    void Choose(const QString& name) const {
        const std::vector<ShellItem>& items = form_->Model().Items();
        const auto found = std::ranges::find(items, name, &ShellItem::DisplayName);
        ASSERT_NE(found, items.end()) << name.toStdString();
        const int row = static_cast<int>(found - items.begin());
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
    EXPECT_EQ(dialogs_.runs, 0);
    ASSERT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->CurrentPath().toStdString(), media_.string());
    QStringList listed;
    for (const ShellItem& item : form_->Model().Items()) {
        listed << item.DisplayName;
    }
    EXPECT_EQ(listed, QStringList({"a.ogg", "b.mp4"}));

    Choose("b.mp4");
    Action("Ac_OpenFile")->trigger();
    EXPECT_EQ(main_->CurrentMedia(), (media_ / "b.mp4").string());
    EXPECT_TRUE(QTest::qWaitFor([this] { return main_->PlayControl()->GetPlayState() == kPlayStatePlaying; }, 20000));
}

TEST_F(FileManagerTest, AddToPlaylistQueuesTheChosenFiles) {
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    form_->GoToFolder(QString::fromStdString(media_.string()));
    ASSERT_EQ(form_->Model().Items().size(), 2u);
    View()->selectAll();
    const int32_t before = main_->PlayQueue().Count();
    Action("Ac_AddFileToPlayList")->trigger();
    EXPECT_EQ(main_->PlayQueue().Count(), before + 2);

    // The tree's folder adds its media files only.
    Action("Ac_AddDirectoryToPlayList")->trigger();
    EXPECT_EQ(main_->PlayQueue().Count(), before + 4);
}

} // namespace

TEST_F(FileManagerTest, ThePlayersShortcutsAreOffWhileTheManagerIsShown) {
    QAction* pause = main_->MainActions().Find("Ac_Pause");
    ASSERT_FALSE(pause->shortcut().isEmpty());
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    ASSERT_TRUE(form_->isVisible());
    EXPECT_TRUE(pause->shortcut().isEmpty()) << "keys typed in the manager are its own";
    form_->close();
    EXPECT_FALSE(pause->shortcut().isEmpty());
}

TEST_F(FileManagerTest, TheManagersTextsFollowThePlayersLanguage) {
    const fs::path language = root_ / "test.tovrin.lang";
    std::ofstream(language) << "<LANGUAGE Name=\"Test\">\n  <FORM>\n    <FileMan Caption=\"Dateien\"/>\n  </FORM>\n"
                               "  <STRINGCOLLECTION>\n    <FileMan>\n      <Str_History Text=\"Verlauf\"/>\n"
                               "    </FileMan>\n  </STRINGCOLLECTION>\n</LANGUAGE>\n";
    const std::string before = VokradConfig().Language;
    VokradConfig().Language = language.string();
    main_->ApplyTranslation();
    VokradConfig().Language = before;
    main_->MainActions().Find("Ac_ShowFileMan")->trigger();
    EXPECT_EQ(form_->windowTitle(), "Dateien");
    const QTreeWidgetItem* root = form_->findChild<QTreeWidget*>("Tr_File")->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->child(2)->text(0), "Verlauf");
}
