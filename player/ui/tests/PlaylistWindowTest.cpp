// The playlist window in the real main form: the command scripts' "playlist." and "profile." objects
// answer and act on the real play queue, window and profile; the main form's queue operations go through
// the window; and the queue is kept in the program's "ActPlayList.last" from one run to the next.
#include "foundation/TGrVariant.h"
#include "platform/forms/DialogRunner.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/dialogs/playlist/TPlaylistModel.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMediaOpener.h"
#include "player/ui/TPlaylistWindow.h"
#include "player/ui/TScriptBridge.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "tests/MainFormFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace {

class PlaylistWindowTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
    }
    void SetUp() override {
        MainFormFixture::SetUp();
        media_ = root_ / "media";
        fs::create_directories(media_);
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
            fs::copy_file(fs::path(MEDIA_FIXTURES) / "clip.mp4", media_ / name);
        }
        MakeForm();
    }
    void TearDown() override {
        DropForm();
        MainFormFixture::TearDown();
    }
    void MakeForm() {
        form_ = std::make_unique<TPlaylist>(main_->PlaylistWindow());
        main_->PlaylistWindow().SetForm(form_.get());
    }
    void DropForm() {
        main_->PlaylistWindow().SetForm(nullptr);
        form_.reset();
    }

    // The script's result code; its value is kept in value_.
    int32_t Run(const std::u16string& text) {
        TGrVariant output(250);
        value_.Clear();
        return main_->Bridge().RunScript(text, nullptr, value_, output);
    }
    std::u16string Quoted(const char* name) const {
        return u"\"" + QString::fromStdString((media_ / name).string()).toStdU16String() + u"\"";
    }
    TPlayList& Queue() { return main_->PlayQueue(); }

    fs::path media_;
    std::unique_ptr<TPlaylist> form_;
    TGrVariant value_{250};
};

TEST_F(PlaylistWindowTest, ScriptsAddCountSwapAndClearTheRealQueue) {
    EXPECT_EQ(Run(u"playlist.add(" + Quoted("a.mp4") + u")"), 1);
    EXPECT_EQ(Run(u"playlist.add(" + Quoted("b.mp4") + u")"), 1);
    EXPECT_EQ(Run(u"playlist.add(" + Quoted("missing.mp4") + u")"), 1);
    ASSERT_EQ(Queue().Count(), 2);
    EXPECT_EQ(Run(u"playlist.count"), 1);
    EXPECT_EQ(value_.IntValue(), 2);
    form_->RefreshGrid();
    EXPECT_EQ(form_->Model().rowCount(), 2);

    EXPECT_EQ(Run(u"playlist.isfileinqueue(" + Quoted("b.mp4") + u")"), 1);
    EXPECT_EQ(value_.IntValue(), 1);
    EXPECT_EQ(Run(u"playlist.swap(1, 0)"), 1);
    EXPECT_EQ(Queue().GetItem(0, false)->DisplayName, u"b.mp4");
    EXPECT_EQ(form_->Model().index(0, TPlaylistModel::kMedia).data().toString(), "b.mp4");
    EXPECT_EQ(Run(u"playlist.items(1).pos"), 1);
    EXPECT_EQ(value_.IntValue(), 1);
    EXPECT_EQ(Run(u"playlist.items(2)"), 17);

    EXPECT_EQ(Run(u"playlist.clear"), 1);
    EXPECT_EQ(Queue().Count(), 0);
    EXPECT_EQ(form_->Model().rowCount(), 0) << "the window follows a clear by script";
}

TEST_F(PlaylistWindowTest, ScriptsSelectInTheRealProfile) {
    const fs::path profile = media_ / "two.zds";
    ASSERT_TRUE(WriteFixtureProfile(
        profile.string(),
        {{"First", 0, 0, false, {{"English", {{1000, 3000, "Hello"}}, {}}}},
         {"Second",
          0,
          0,
          false,
          {{"German", {{1000, 3000, "Hallo"}}, {}}, {"French", {{1000, 3000, "Salut"}}, {}}}}}));
    EXPECT_EQ(Run(u"profile.load(" + Quoted("two.zds") + u")"), 1);
    ASSERT_EQ(main_->ProfileSubtitles()->GetVolumeCount(), 2);
    EXPECT_EQ(Run(u"profile.volumes.count"), 1);
    EXPECT_EQ(value_.IntValue(), 2);

    EXPECT_EQ(Run(u"profile.select(1, 1)"), 1);
    EXPECT_EQ(main_->ProfileSubtitles()->VolumeIndex(), 1);
    EXPECT_EQ(main_->ProfileSubtitles()->LanguageIndex(), 1);
    EXPECT_EQ(Run(u"profile.actvolume.pos"), 1);
    EXPECT_EQ(value_.IntValue(), 1);
    EXPECT_EQ(Run(u"profile.actlanguage.name"), 1);
    ASSERT_NE(value_.Text(), nullptr);
    EXPECT_EQ(std::u16string(value_.Text()), u"French");
    EXPECT_EQ(Run(u"profile.volumes(0).languages.count"), 1);
    EXPECT_EQ(value_.IntValue(), 1);
    EXPECT_EQ(Run(u"profile.select(\"a\", 0)"), 17);
}

TEST_F(PlaylistWindowTest, TheMainFormsQueueChangesGoThroughTheWindow) {
    main_->EnqueueFile((media_ / "a.mp4").string());
    main_->EnqueueFile((media_ / "b.mp4").string());
    main_->EnqueueFile((media_ / "notes.unknown").string());
    EXPECT_EQ(Queue().Count(), 2);
    main_->DeletePlaylistItem(0);
    EXPECT_EQ(form_->Model().rowCount(), 1);
    main_->MainActions().Find("Ac_ShowPlayList")->trigger();
    EXPECT_TRUE(form_->isVisible());
    // Playing another item of the queue shows it in the current item's colour.
    main_->EnqueueFile((media_ / "c.mp4").string());
    const QModelIndex first = form_->Model().index(0, TPlaylistModel::kMedia);
    const QModelIndex second = form_->Model().index(1, TPlaylistModel::kMedia);
    main_->PlayQueueItem(1);
    EXPECT_EQ(Queue().GetCurrent(), 1);
    EXPECT_NE(second.data(Qt::ForegroundRole), first.data(Qt::ForegroundRole));
    main_->PlayQueueItem(0);
    EXPECT_EQ(Queue().GetCurrent(), 0);
}

TEST_F(PlaylistWindowTest, TheQueueIsKeptFromOneRunToTheNext) {
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        ASSERT_TRUE(
            form_->AddFile(QString::fromStdString((media_ / name).string()).toStdU16String().c_str()));
    }
    form_->MoveItem(2, 0);
    Queue().SetCurrent(1);
    main_->PlaylistWindow().SaveQueue();
    const fs::path saved = main_->Folders().Playlists + TPlaylistWindow::kActivePlaylist;
    ASSERT_TRUE(fs::exists(saved));
    Queue().Delete(-1);
    ASSERT_EQ(form_->Model().rowCount(), 0);

    main_->PlaylistWindow().LoadQueue();
    ASSERT_EQ(Queue().Count(), 3);
    EXPECT_EQ(Queue().GetItem(0, false)->DisplayName, u"c.mp4");
    EXPECT_EQ(Queue().GetCurrent(), 1);
    EXPECT_EQ(form_->Model().rowCount(), 3) << "the window shows the queue read";
}

// A playlist file opened as a file (the command line, a drop on the video) fills the queue behind the
// window: the grid shows the file's items, not the rows it showed before.
TEST_F(PlaylistWindowTest, APlaylistFileOpenedAsAFileShowsInTheWindow) {
    TPlayList written;
    for (const char* name : {"b.mp4", "c.mp4"}) {
        const std::u16string path = QString::fromStdString((media_ / name).string()).toStdU16String();
        written.AddFile(path.c_str(), nullptr, 0, nullptr, 1, nullptr, false);
    }
    const fs::path file = media_ / "two.tovwsx";
    ASSERT_TRUE(written.SaveToFile(QString::fromStdString(file.string()).toStdU16String()));
    ASSERT_TRUE(form_->AddFile(QString::fromStdString((media_ / "a.mp4").string()).toStdU16String().c_str()));
    form_->RefreshGrid();
    const QHeaderView* rows = form_->findChild<QTableView*>(QStringLiteral("Str_Playlist"))->verticalHeader();
    ASSERT_EQ(rows->count(), 1);

    QSignalSpy refreshed(form_->AutoRefreshTimer(), &QTimer::timeout);
    main_->OpenFile(file.string());
    ASSERT_EQ(Queue().Count(), 2);
    // The start of the first item runs the program's events while it waits: the refresh may come in it.
    ASSERT_TRUE(!refreshed.isEmpty() || refreshed.wait()) << "the window was not told of the queue read";
    EXPECT_EQ(rows->count(), 2);
    EXPECT_EQ(form_->Model().index(0, TPlaylistModel::kMedia).data().toString(), "b.mp4");
}

// Made on demand, the window is made for the first script or queue change that goes through it, and
// shows the queue as it stands then; before, nothing makes it.
TEST_F(PlaylistWindowTest, AWindowMadeOnDemandComesForTheFirstChangeThroughIt) {
    DropForm();
    main_->PlaylistWindow().MakeFormOnDemand();
    const std::u16string first = QString::fromStdString((media_ / "a.mp4").string()).toStdU16String();
    Queue().AddFile(first.c_str(), nullptr, 0, nullptr, 0, nullptr, false);
    main_->PlaylistWindow().CurrentChanged();
    EXPECT_EQ(Run(u"playlist.count"), 1);
    EXPECT_EQ(value_.IntValue(), 1);
    ASSERT_EQ(main_->PlaylistWindow().Form(), nullptr) << "made before it was needed";

    EXPECT_EQ(Run(u"playlist.add(" + Quoted("b.mp4") + u")"), 1);
    TPlaylist* made = main_->PlaylistWindow().Form();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Queue().Count(), 2);
    made->RefreshGrid();
    EXPECT_EQ(made->Model().rowCount(), 2);
    main_->PlaylistWindow().SetForm(nullptr);
    EXPECT_EQ(main_->PlaylistWindow().Form(), nullptr);
    EXPECT_EQ(main_->ScriptPlaylistWindow(), nullptr) << "none is made once the window went";
}

} // namespace

namespace {

// The user who finds the question: where it stands, and whether it stays on top; the answer is Yes.
class QuestionFinder : public plat::forms::DialogRunner {
public:
    QuestionFinder() { SetCurrent(this); }
    ~QuestionFinder() override { SetCurrent(nullptr); }
    int Run(QDialog& dialog) override {
        ++asked;
        above = dialog.windowHandle() != nullptr ? dialog.windowHandle()->transientParent() : nullptr;
        onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        centre = dialog.frameGeometry().center();
        return TYesNo::kYes;
    }
    int asked = 0;
    QWindow* above = nullptr;
    bool onTop = false;
    QPoint centre;
};

// The playlist window stays on top of the others: its "Clear" question stands above it (its transient,
// on top as it is, over its middle), whichever way it is asked, so the user sees what Enter answers.
TEST_F(PlaylistWindowTest, TheClearQuestionStandsAboveThePlaylistWindow) {
    TYesNo box;
    QuestionFinder user;
    form_->move(300, 200);
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    const struct {
        const char* way;
        std::function<void()> ask;
    } ways[] = {
        {"its clear button", [&] { form_->findChild<QAction*>("Ac_ClearPlayList")->trigger(); }},
        {"a question of the active window", [&] { ConfirmWithYesNo(QStringLiteral("Sure ?")); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        main_->EnqueueFile((media_ / "a.mp4").string());
        user.asked = 0;
        way.ask();
        ASSERT_EQ(user.asked, 1);
        EXPECT_EQ(user.above, form_->windowHandle());
        EXPECT_TRUE(user.onTop);
        EXPECT_LE((user.centre - form_->frameGeometry().center()).manhattanLength(), 2);
    }
    EXPECT_EQ(Queue().Count(), 1) << "the window's Yes cleared the queue";
}

} // namespace
