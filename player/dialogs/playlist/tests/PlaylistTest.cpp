// The playlist window over a real play queue: adding files and folders, profiles dropped on an item,
// deleting with the playing item stopped first, reordering (the current item follows its row and plays
// next as moved), editing in place, opening and saving playlist files, the refresh after a burst of
// additions, and the column widths kept from one window to the next.
#include "foundation/IniFile.h"
#include "player/dialogs/playlist/IPlaylistHost.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/dialogs/playlist/TPlaylistModel.h"
#include "player/model/playlist/TPlayList.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

namespace {

class FakePlaylistHost : public IPlaylistHost {
public:
    explicit FakePlaylistHost(const QString& root) : root_(root) {}

    TPlayList& PlayQueue() override { return queue; }
    std::u16string PlayingFile() override { return playing; }
    void StopPlayback() override { log.push_back("stop with " + std::to_string(queue.Count())); }
    void PlayQueueItem(int32_t index) override { log.push_back("play " + std::to_string(index)); }
    int32_t MediaDuration(const std::u16string&) override {
        ++probes;
        return 3723450;
    }
    int32_t FileType(const std::u16string& path) override {
        const QString suffix = QFileInfo(QString::fromStdU16String(path)).suffix().toLower();
        const auto found = types.find(suffix.toStdString());
        return found != types.end() ? found->second : -1;
    }
    bool ShiftHeld() override { return shift; }
    void SetShortcutsEnabled(bool enabled) override { shortcuts = enabled; }
    void LoadFormPosition(QWidget*) override {}
    void SaveFormPosition(const QWidget*) override {}
    std::string SettingsFile() override { return (root_ + "/Tovrin.ini").toStdString(); }
    void ShowFileManager() override { log.push_back("file manager"); }
    void ShowMediaFileInfo(const std::u16string& path) override {
        log.push_back("info " + QString::fromStdU16String(path).toStdString());
    }
    bool AskYesNo(const QString&) override { return answerYes; }
    std::optional<std::u16string> ChoosePlaylistFile(bool) override { return chosen; }

    TPlayList queue;
    std::u16string playing;
    std::vector<std::string> log;
    int probes = 0;
    bool shift = false;
    bool shortcuts = true;
    bool answerYes = false;
    std::optional<std::u16string> chosen;
    std::map<std::string, int32_t> types = {{"avi", 1}, {"mp3", 2}, {"zds", 0}, {"tovcmd", 0}, {"tovwsx", 4}};

private:
    QString root_;
};

class PlaylistTest : public ::testing::Test {
protected:
    PlaylistTest() {
        QDir(root_.path()).mkdir("media");
        for (const char* name : {"a.avi", "b.mp3", "c.avi", "d.avi", "subs.zds", "notes.txt", "run.tovcmd"}) {
            Touch(name);
        }
        form_ = std::make_unique<TPlaylist>(host_);
    }

    QString Media(const QString& name) const { return root_.path() + "/media/" + name; }
    std::u16string Path(const QString& name) const { return Media(name).toStdU16String(); }
    void Touch(const QString& name) const {
        QFile file(Media(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool Add(const QString& name) { return form_->AddFile(Path(name).c_str()); }
    void AddThree() {
        for (const char* name : {"a.avi", "b.mp3", "c.avi"}) {
            ASSERT_TRUE(Add(name));
        }
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < host_.queue.Count(); ++i) {
            names.push_back(
                QString::fromStdU16String(host_.queue.GetItem(i, false)->DisplayName).toStdString());
        }
        return names;
    }
    QString Cell(int row, int column) const { return form_->Model().index(row, column).data().toString(); }

    QTemporaryDir root_;
    FakePlaylistHost host_{root_.path()};
    std::unique_ptr<TPlaylist> form_;
};

TEST_F(PlaylistTest, AddsWhatTheFileTypeTableKnows) {
    struct Case {
        const char* name;
        bool shift;
        bool added;
        const char* duration; // of the new item when added
    };
    const Case cases[] = {
        {"missing.avi", false, false, ""},         {"notes.txt", false, false, ""},
        {"a.avi", false, true, "1:02:03.45"},      {"b.mp3", true, true, "0:00:00.00"},
        {"run.tovcmd", false, true, "1:02:03.45"}, // scripts and profiles off a drop are plain items
        {"subs.zds", false, true, "1:02:03.45"},
    };
    for (const Case& c : cases) {
        host_.shift = c.shift;
        const int before = host_.queue.Count();
        const int probes = host_.probes;
        EXPECT_EQ(Add(c.name), c.added) << c.name;
        ASSERT_EQ(host_.queue.Count(), before + (c.added ? 1 : 0)) << c.name;
        EXPECT_EQ(host_.probes, probes + (c.added && !c.shift ? 1 : 0)) << c.name;
        if (c.added) {
            form_->RefreshGrid();
            EXPECT_EQ(Cell(before, TPlaylistModel::kMedia), c.name);
            EXPECT_EQ(Cell(before, TPlaylistModel::kDuration), c.duration) << c.name;
            EXPECT_EQ(host_.queue.GetItem(before, false)->ProfileTitle, 1);
        }
    }
    EXPECT_FALSE(form_->AddFile(nullptr));
    EXPECT_FALSE(form_->AddFile(root_.path().toStdU16String().c_str())); // a folder is no file
    EXPECT_FALSE(form_->AddFile(Path("*.avi").c_str()));                 // wildcards are not expanded
}

TEST_F(PlaylistTest, APlaylistFileExpandsIntoItsItems) {
    AddThree();
    ASSERT_TRUE(form_->SaveList(Path("three.tovwsx").c_str()));
    host_.queue.Delete(-1);
    EXPECT_TRUE(Add("three.tovwsx"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.avi", "b.mp3", "c.avi"}));
}

TEST_F(PlaylistTest, AFolderAddsItsMediaFilesOnlyByName) {
    QDir(Media("")).mkdir("sub");
    Touch("B2.avi");
    form_->AddFolder(Path(""));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.avi", "b.mp3", "B2.avi", "c.avi", "d.avi"}));
}

// A profile dropped on an item is attached to it; the drop row is gone once the drop is over, and a drop
// on an item that is no longer there is refused rather than lost silently.
TEST_F(PlaylistTest, ProfilesDroppedOnItems) {
    AddThree();
    struct Case {
        int row;
        bool accepted;
        int count;
    };
    const Case cases[] = {{1, true, 3}, {-1, true, 4}, {7, false, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(form_->DropFiles(c.row, {Media("subs.zds")}), c.accepted) << c.row;
        EXPECT_EQ(host_.queue.Count(), c.count) << c.row;
        EXPECT_EQ(form_->DropRow(), -1) << c.row;
    }
    EXPECT_EQ(host_.queue.GetItem(1, false)->ProfileFile, Path("subs.zds"));
    EXPECT_EQ(Cell(1, TPlaylistModel::kProfile), Media("subs.zds"));
    EXPECT_EQ(Cell(1, TPlaylistModel::kTitle), "1");
    // Later additions from any caller are ordinary items again.
    EXPECT_TRUE(Add("subs.zds"));
    EXPECT_EQ(host_.queue.Count(), 5);
    // Files dropped from another program arrive as URLs through the grid's model.
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(Media("d.avi")), QUrl::fromLocalFile(Media("subs.zds"))});
    form_->Model().dropMimeData(&urls, Qt::CopyAction, -1, -1, form_->Model().index(0, 1));
    EXPECT_EQ(host_.queue.Count(), 6);
    EXPECT_EQ(host_.queue.GetItem(0, false)->ProfileFile, Path("subs.zds"));
}

TEST_F(PlaylistTest, TenAdditionsRefreshTheGridOnce) {
    QSignalSpy resets(&form_->Model(), &QAbstractItemModel::modelReset);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Add("a.avi"));
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(form_->AutoRefreshTimer()->isActive());
    EXPECT_TRUE(form_->AutoRefreshTimer()->isSingleShot());
    EXPECT_EQ(form_->AutoRefreshTimer()->interval(), TPlaylist::kRefreshDelayMs);
    ASSERT_TRUE(resets.wait(5000));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form_->Model().rowCount(), 10);
}

// The playing item is known by its path: a renamed one still stops before it goes; another item, or
// clearing the whole list, never stops playback.
TEST_F(PlaylistTest, DeletingThePlayingItemStopsItFirst) {
    struct Case {
        int current;
        int index;
        bool rename;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {1, 1, false, {"stop with 3"}},
        {1, 1, true, {"stop with 3"}},
        {1, 0, false, {}},
        {1, -1, false, {}},
        {0, 0, false, {}}, // the current item is not the one playing
    };
    for (const Case& c : cases) {
        host_.queue.Delete(-1);
        host_.log.clear();
        AddThree();
        host_.queue.SetCurrent(c.current);
        host_.playing = Path("b.mp3");
        if (c.rename) {
            host_.queue.GetItem(1, false)->DisplayName = u"renamed";
        }
        form_->DeleteItem(c.index);
        EXPECT_EQ(host_.log, c.log) << c.current << " " << c.index;
        EXPECT_EQ(host_.queue.Count(), c.index < 0 ? 0 : 2);
    }
}

TEST_F(PlaylistTest, TheCurrentItemStaysWithItsRow) {
    struct Case {
        int current;
        int from;
        int to;
        int after;
    };
    const Case moves[] = {{1, 1, 3, 3}, {1, 0, 2, 0}, {2, 0, 2, 1}, {2, 3, 0, 3}, {0, 3, 1, 0}, {1, 1, 9, 1}};
    for (const Case& c : moves) {
        host_.queue.Delete(-1);
        AddThree();
        ASSERT_TRUE(Add("d.avi"));
        host_.queue.SetCurrent(c.current);
        const std::u16string playing = host_.queue.GetItem(c.current, false)->Path;
        form_->MoveItem(c.from, c.to);
        EXPECT_EQ(host_.queue.GetCurrent(), c.after) << c.from << "->" << c.to;
        EXPECT_EQ(host_.queue.GetItem(c.after, false)->Path, playing);
    }
    // Deleting an item before the current one keeps the current item current.
    host_.queue.SetCurrent(2);
    form_->DeleteItem(0);
    EXPECT_EQ(host_.queue.GetCurrent(), 1);
    EXPECT_EQ(host_.queue.GetItem(1, false)->DisplayName, u"c.avi");
}

// Dragging a row in the grid reorders the queue, and the queue then plays in the new order.
TEST_F(PlaylistTest, ReorderingChangesWhatPlaysNext) {
    AddThree();
    ASSERT_TRUE(Add("d.avi"));
    host_.queue.SetCurrent(0);
    QMimeData row;
    row.setData(TPlaylistModel::kRowMime, "3");
    EXPECT_FALSE(form_->Model().dropMimeData(&row, Qt::MoveAction, -1, -1, form_->Model().index(1, 1)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.avi", "d.avi", "b.mp3", "c.avi"}));
    EXPECT_EQ(Cell(1, TPlaylistModel::kNumber), "2");
    EXPECT_EQ(host_.queue.Next(), 1);
    EXPECT_EQ(host_.queue.GetItem(1, false)->DisplayName, u"d.avi");
    // Below the last row: to the end. A bad index moves nothing.
    row.setData(TPlaylistModel::kRowMime, "0");
    form_->Model().dropMimeData(&row, Qt::MoveAction, -1, -1, QModelIndex());
    form_->MoveItem(-1, 2);
    form_->MoveItem(1, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"d.avi", "b.mp3", "c.avi", "a.avi"}));
}

TEST_F(PlaylistTest, EditsInPlace) {
    AddThree();
    struct Case {
        int column;
        const char* typed;
        bool stored;
        const char* shown;
    };
    const Case cases[] = {
        {TPlaylistModel::kMedia, "Intro", true, "Intro"},
        {TPlaylistModel::kMedia, "", false, "Intro"},
        {TPlaylistModel::kProfile, "x.zds", true, "x.zds"},
        {TPlaylistModel::kTitle, "3", true, "3"},
        {TPlaylistModel::kTitle, "-5", false, "3"},
        {TPlaylistModel::kTitle, "abc", true, ""},
        {TPlaylistModel::kDuration, "1", false, "1:02:03.45"},
        {TPlaylistModel::kNumber, "9", false, "1"},
    };
    for (const Case& c : cases) {
        const QModelIndex cell = form_->Model().index(0, c.column);
        EXPECT_EQ(form_->Model().setData(cell, c.typed, Qt::EditRole), c.stored) << c.column << c.typed;
        EXPECT_EQ(cell.data().toString(), c.shown) << c.column << c.typed;
        EXPECT_EQ(form_->Model().flags(cell).testFlag(Qt::ItemIsEditable),
                  c.column != TPlaylistModel::kDuration && c.column != TPlaylistModel::kNumber);
    }
}

TEST_F(PlaylistTest, GridFollowsTheList) {
    EXPECT_EQ(form_->Model().rowCount(), 0);
    EXPECT_EQ(form_->Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Duration");
    for (int i = 0; i < 9; ++i) {
        host_.queue.AddFile(Path("a.avi").c_str(), nullptr, -1, nullptr, 1, nullptr, false);
    }
    form_->RefreshGrid();
    EXPECT_EQ(form_->Grid()->columnWidth(TPlaylistModel::kNumber), 20);
    EXPECT_EQ(Cell(8, TPlaylistModel::kDuration), ""); // negative: blank
    for (int i = 0; i < 991; ++i) {
        host_.queue.AddFile(Path("a.avi").c_str(), nullptr, 0, nullptr, 1, nullptr, false);
    }
    form_->RefreshGrid();
    EXPECT_EQ(form_->Model().rowCount(), 1000);
    EXPECT_GT(form_->Grid()->columnWidth(TPlaylistModel::kNumber), 20);
    // The current item is drawn in its own colour.
    host_.queue.SetCurrent(4);
    EXPECT_NE(form_->Model().index(4, 1).data(Qt::ForegroundRole),
              form_->Model().index(3, 1).data(Qt::ForegroundRole));
}

// The selected row is light blue but for its number, and the item to be played keeps its orange text
// there.
TEST_F(PlaylistTest, TheSelectedRowKeepsTheCurrentItemsColour) {
    AddThree();
    host_.queue.SetCurrent(1);
    form_->RefreshGrid();
    form_->resize(480, 320);
    form_->show();
    QTableView* grid = form_->Grid();
    grid->selectRow(1);
    const QImage picture = grid->viewport()->grab().toImage();
    const QRect media = grid->visualRect(form_->Model().index(1, TPlaylistModel::kMedia));
    const QRect number = grid->visualRect(form_->Model().index(1, TPlaylistModel::kNumber));
    const QPoint blank(media.right() - 3, media.center().y()); // past the name's end
    EXPECT_EQ(picture.pixelColor(blank).name(), "#d6dff7");
    EXPECT_NE(picture.pixelColor(number.right() - 2, number.center().y()).name(), "#d6dff7");
    int orange = 0;
    for (int x = media.left(); x < media.left() + 60; ++x) {
        for (int y = media.top(); y <= media.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            orange +=
                pixel.red() > 0xE0 && pixel.green() > 0x60 && pixel.green() < 0xB0 && pixel.blue() < 0x90;
        }
    }
    EXPECT_GT(orange, 3) << "the current item's text is orange on the selected row";
}

// The title buttons' style icons are read when the window first shows, not while the program starts;
// from then on every button shows its icon.
TEST_F(PlaylistTest, TheTitleButtonsTakeTheirIconsWhenTheWindowFirstShows) {
    const char* const buttons[] = {"Bt_ClearPlayList", "Bt_OpenPlayList", "Bt_SavePlayList",
                                   "Bt_ShowFileMan"};
    for (const char* name : buttons) {
        const auto* button = form_->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->icon().isNull()) << name;
    }
    form_->show();
    for (const char* name : buttons) {
        EXPECT_FALSE(form_->findChild<QToolButton*>(QString::fromLatin1(name))->icon().isNull()) << name;
    }
}

TEST_F(PlaylistTest, SavesAndLoadsPlaylistFiles) {
    AddThree();
    host_.chosen = Path("saved.tovwsx");
    form_->findChild<QAction*>("Ac_SavePlayList")->trigger();
    ASSERT_TRUE(QFileInfo::exists(Media("saved.tovwsx")));
    EXPECT_FALSE(form_->SaveList((root_.path() + "/no/such/folder/x.tovwsx").toStdU16String().c_str()));
    EXPECT_EQ(form_->IndexOfFile(Path("b.mp3").c_str()), 1);
    EXPECT_EQ(form_->IndexOfFile(Path("B.MP3").c_str()), -1);
    EXPECT_EQ(form_->IndexOfFile(nullptr), -1);

    host_.answerYes = false;
    form_->findChild<QAction*>("Ac_ClearPlayList")->trigger();
    EXPECT_EQ(host_.queue.Count(), 3);
    host_.answerYes = true;
    form_->findChild<QAction*>("Ac_ClearPlayList")->trigger();
    EXPECT_EQ(form_->Model().rowCount(), 0);

    form_->findChild<QAction*>("Ac_OpenPlayList")->trigger();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.avi", "b.mp3", "c.avi"}));
    EXPECT_EQ(form_->Model().rowCount(), 3);
    form_->LoadList(Path("missing.tovwsx").c_str());
    EXPECT_EQ(form_->Model().rowCount(), 0);
}

TEST_F(PlaylistTest, PopupActionsWorkOnTheSelectedRow) {
    AddThree();
    form_->DropFiles(2, {Media("subs.zds")});
    form_->Grid()->setCurrentIndex(form_->Model().index(2, 1));
    form_->findChild<QAction*>("Ac_RemoveProfile")->trigger();
    EXPECT_EQ(host_.queue.GetItem(2, false)->ProfileFile, u"");
    EXPECT_EQ(host_.queue.GetItem(2, false)->ProfileTitle, 1);
    form_->findChild<QAction*>("Ac_ShowProp")->trigger();
    EXPECT_EQ(host_.log.back(), "info " + Media("c.avi").toStdString());
    // The Delete key removes the selected row; a double click plays its item.
    QTest::keyClick(form_->Grid(), Qt::Key_Delete);
    EXPECT_EQ(host_.queue.Count(), 2);
    Q_EMIT form_->Grid()->doubleClicked(form_->Model().index(1, 1));
    EXPECT_EQ(host_.log.back(), "play 1");
}

// The column widths come back in the next window; the queue is the host's and stays as it is.
TEST_F(PlaylistTest, KeepsTheColumnWidthsFromOneWindowToTheNext) {
    {
        IniFile ini;
        ASSERT_TRUE(ini.Save(host_.SettingsFile().c_str()));
    }
    AddThree();
    host_.queue.SetCurrent(1);
    form_->Grid()->setColumnWidth(TPlaylistModel::kProfile, 123);
    form_.reset();

    form_ = std::make_unique<TPlaylist>(host_);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.avi", "b.mp3", "c.avi"}));
    EXPECT_EQ(host_.queue.GetCurrent(), 1);
    EXPECT_EQ(form_->Model().rowCount(), 3);
    EXPECT_EQ(form_->Grid()->columnWidth(TPlaylistModel::kProfile), 123);
    EXPECT_EQ(form_->Grid()->columnWidth(TPlaylistModel::kMedia), 200);
}

// Every column shows its header whole, also when the settings keep a narrower width; the window opens wide
// enough for all of them, and made narrower it scrolls sideways, so the last column can still be reached and
// widened. The window has a sizing border.
TEST_F(PlaylistTest, EveryColumnShowsItsHeaderWholeAndCanBeReached) {
    {
        IniFile ini;
        ini.WriteInteger("PlayList", "PlayListCol4", 20);
        ASSERT_TRUE(ini.Save(host_.SettingsFile().c_str()));
    }
    form_ = std::make_unique<TPlaylist>(host_);
    AddThree();
    form_->RefreshGrid();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    QTableView* grid = form_->Grid();
    const QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < TPlaylistModel::kColumnCount; ++column) {
        const QString text = form_->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        SCOPED_TRACE(text.toStdString());
        EXPECT_GE(grid->columnWidth(column), header->fontMetrics().horizontalAdvance(text) + 4);
    }
    EXPECT_LE(header->length(), grid->viewport()->width()) << "every column in sight";
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);

    form_->resize(TPlaylist::kMinimumSize, form_->height());
    EXPECT_TRUE(QTest::qWaitFor([grid] { return grid->horizontalScrollBar()->maximum() > 0; }, 5000))
        << "the columns past the window's edge are scrolled to";
    for (const char* grip : {"Sz_Top", "Sz_Bottom", "Sz_Left", "Sz_Right"}) {
        EXPECT_TRUE(form_->findChild<QWidget*>(grip)->isVisible()) << grip;
    }
}

} // namespace
