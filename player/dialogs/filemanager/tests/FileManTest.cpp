// The file manager form over a fake main window: the tree's roots and the walk to a folder, what the
// list shows and the commands it sends, the history, drops and its settings.
#include "player/dialogs/filemanager/IFileManHost.h"
#include "player/dialogs/filemanager/TFileListModel.h"
#include "player/dialogs/filemanager/TFileMan.h"

#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

namespace {

class FakeFileManHost : public IFileManHost {
public:
    explicit FakeFileManHost(const QTemporaryDir& dir) : dir_(dir) {}

    int32_t FileKind(const QString& name) const override { return name.endsWith(".avi") ? 1 : -1; }
    QString MediaFolder() const override { return media; }
    QString DiscImageFolder() const override { return {}; }
    std::vector<ShellVolume> Volumes() const override { return {{dir_.path(), "volume", ShellVolume::Type::Fixed}}; }
    std::vector<FileManHistoryEntry> History() const override { return history; }
    void ClearHistory() override { history.clear(); }
    bool Confirm(const QString& question) override {
        questions << question;
        return answer;
    }
    void OpenFile(const QString& path) override { played << path; }
    void EnqueueFile(const QString& path) override { queued << path; }
    void AddFolderToPlaylist(const QString& folder) override { queuedFolders << folder; }
    void ShowMediaInfo(const QString& path) override { informed << path; }
    void ShowPlaylist() override {}
    void RememberLastFilePath(const QString& path) override { remembered << path; }
    QString SettingsFile() const override { return dir_.filePath("Tovrin.ini"); }
    void LoadFormPosition(QWidget*) override {}
    void SaveFormPosition(const QWidget*) override {}

    const QTemporaryDir& dir_;
    QString media;
    std::vector<FileManHistoryEntry> history;
    bool answer = false;
    QStringList questions, played, queued, queuedFolders, informed, remembered;
};

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class FileManTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("a/b"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("media"));
        Touch(dir_.filePath("a/b/clip.avi"));
        Touch(dir_.filePath("a/b/notes.txt"));
        Touch(dir_.filePath("a/b/other.avi"));
        Touch(dir_.filePath("media/song.avi"));
        host_.media = dir_.filePath("media");
        form_ = std::make_unique<TFileMan>(host_);
        form_->show();
    }
    QStringList Listed() const {
        QStringList names;
        for (const ShellItem& item : form_->Model().Items()) {
            names << item.DisplayName;
        }
        return names;
    }
    QTreeWidget* Tree() const { return form_->findChild<QTreeWidget*>("Tr_File"); }
    QAction* Action(const char* name) const { return form_->findChild<QAction*>(name); }
    QAbstractItemView* View() const {
        return qobject_cast<QAbstractItemView*>(form_->findChild<QStackedWidget*>("Lv_FileList")->currentWidget());
    }
    void Select(int row) const {
        View()->selectionModel()->setCurrentIndex(form_->Model().index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir_;
    FakeFileManHost host_{dir_};
    std::unique_ptr<TFileMan> form_;
};

TEST_F(FileManTest, TreeHasTheRoots) {
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Desktop");
    QStringList roots;
    for (int i = 0; i < root->childCount(); ++i) {
        roots << root->child(i)->text(0);
    }
    EXPECT_EQ(roots, QStringList({"My Media Files", "My DVD Iso", "History", "My Computer"}));
    EXPECT_EQ(root->child(3)->child(0)->text(0), "volume");
}

TEST_F(FileManTest, GoesToAFolderAndListsItsMedia) {
    form_->GoToFolder(dir_.filePath("a/b/"));
    ASSERT_NE(Tree()->currentItem(), nullptr);
    EXPECT_EQ(Tree()->currentItem()->text(0), "b");
    EXPECT_EQ(Tree()->currentItem()->parent()->text(0), "a");
    EXPECT_EQ(form_->CurrentPath(), dir_.filePath("a/b"));
    EXPECT_EQ(form_->findChild<QLineEdit*>("Ed_Path")->text(), dir_.filePath("a/b"));
    EXPECT_EQ(Listed(), QStringList({"clip.avi", "other.avi"}));

    Action("Ac_ShowAllFiles")->trigger();
    EXPECT_EQ(Listed(), QStringList({"clip.avi", "notes.txt", "other.avi"}));

    // A path with a missing part, or relative, leaves the selection where it was.
    QTreeWidgetItem* before = Tree()->currentItem();
    form_->GoToFolder(dir_.filePath("a/missing"));
    form_->GoToFolder("a/b");
    form_->GoToFolder("/nowhere/at/all");
    EXPECT_EQ(Tree()->currentItem(), before);

    form_->GoToFolder(dir_.filePath("media"));
    EXPECT_EQ(Tree()->currentItem()->text(0), "My Media Files");
    EXPECT_EQ(Listed(), QStringList({"song.avi"}));
}

TEST_F(FileManTest, OpensAndQueuesTheSelection) {
    form_->GoToFolder(dir_.filePath("a/b"));
    Select(0);
    Action("Ac_OpenFile")->trigger();
    EXPECT_EQ(host_.played, QStringList({dir_.filePath("a/b/clip.avi")}));
    View()->selectAll();
    Action("Ac_AddFileToPlayList")->trigger();
    EXPECT_EQ(host_.queued, QStringList({dir_.filePath("a/b/clip.avi"), dir_.filePath("a/b/other.avi")}));
    Action("Ac_AddDirectoryToPlayList")->trigger();
    EXPECT_EQ(host_.queuedFolders, QStringList({dir_.filePath("a/b")}));
    Select(1);
    Action("Ac_ShowProp")->trigger();
    EXPECT_EQ(host_.informed, QStringList({dir_.filePath("a/b/other.avi")}));

    // A folder in the list is entered, not played.
    form_->GoToFolder(dir_.filePath("a"));
    Action("Ac_ShowDirectories")->trigger();
    ASSERT_EQ(Listed(), QStringList({"b"}));
    Select(0);
    Action("Ac_OpenFile")->trigger();
    EXPECT_EQ(Tree()->currentItem()->text(0), "b");
    EXPECT_EQ(host_.played.size(), 1);
}

TEST_F(FileManTest, ClearingTheHistoryAsksFirst) {
    host_.history = {{"clip.avi", dir_.filePath("a/b/clip.avi")}, {"song.avi", dir_.filePath("media/song.avi")}};
    Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(2));
    EXPECT_EQ(form_->CurrentPath(), TFileMan::kHistoryPath);
    EXPECT_EQ(Listed(), QStringList({"clip.avi", "song.avi"}));

    host_.answer = false;
    Action("Ac_ClearHistory")->trigger();
    EXPECT_EQ(host_.questions.size(), 1);
    EXPECT_EQ(host_.history.size(), 2u);

    host_.answer = true;
    Action("Ac_ClearHistory")->trigger();
    form_->RefreshHistory();
    EXPECT_EQ(host_.questions.size(), 2);
    EXPECT_TRUE(Listed().isEmpty());

    // Closing while the history is shown remembers no folder.
    form_->close();
    EXPECT_TRUE(host_.remembered.isEmpty());
}

TEST_F(FileManTest, DropsFromOtherProgramsQueueFiles) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir_.filePath("a/b/*.avi")), QUrl::fromLocalFile(dir_.filePath("media/song.avi"))});
    form_->QueueDroppedFiles(data);
    EXPECT_EQ(host_.queued, QStringList({dir_.filePath("media/song.avi")}));
}

TEST_F(FileManTest, SortColumnAndViewSurviveARestart) {
    form_->SetViewStyle(TFileMan::kDetails);
    form_->GoToFolder(dir_.filePath("a/b"));
    auto* details = qobject_cast<QTreeView*>(View());
    ASSERT_NE(details, nullptr);
    details->header()->sectionClicked(0);
    EXPECT_EQ(form_->SortColumn(), -1);
    EXPECT_EQ(Listed(), QStringList({"other.avi", "clip.avi"}));
    details->header()->sectionClicked(1);
    details->header()->sectionClicked(1);
    EXPECT_EQ(form_->SortColumn(), -2);

    form_.reset();
    IniFile ini;
    ASSERT_TRUE(ini.Load(host_.SettingsFile().toStdString().c_str()));
    EXPECT_EQ(ini.ReadInteger("PlayList", "SortColumn", 0), -2);
    EXPECT_EQ(ini.ReadInteger("PlayList", "ViewStyle", 0), 4);
    form_ = std::make_unique<TFileMan>(host_);
    EXPECT_EQ(form_->SortColumn(), -2);
    EXPECT_EQ(form_->CurrentViewStyle(), TFileMan::kDetails);
}

TEST_F(FileManTest, ListDragsCarryFilesAndTheirSource) {
    form_->GoToFolder(dir_.filePath("a/b"));
    std::unique_ptr<QMimeData> data(form_->Model().mimeData({form_->Model().index(1, 0), form_->Model().index(1, 2)}));
    EXPECT_EQ(data->urls(), QList<QUrl>({QUrl::fromLocalFile(dir_.filePath("a/b/other.avi"))}));
    EXPECT_EQ(data->data(TFileListModel::kSourceMimeType), "list");
    EXPECT_EQ(form_->Model().data(form_->Model().index(0, 0), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::blue));
}

} // namespace
