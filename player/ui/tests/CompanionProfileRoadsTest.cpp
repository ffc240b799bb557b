// The profile beside a film, on the real core: a profile found beside the film is found again each
// time the film opens, by every road that opens it (its argument, the hand-over of a second start, the
// file manager, the history, Play on the history's entry, a play list), so a profile saved beside it
// later is the one shown; the profile the user chose for the film while it played is remembered and
// wins; and what earlier versions stored (a found subtitle file remembered for the film, or given with
// the history's and play lists' entries) no longer hides the profile beside the film. What the user
// sees is the subtitle drawn over the picture; what is stored is read back from the film's information
// file and the history's file.
#include "core/include/VokradOrders.h"
#include "foundation/TMemoryObject.h"
#include "platform/forms/DialogRunner.h"
#include "platform/text/CodePage.h"
#include "player/dialogs/filemanager/TFileListModel.h"
#include "player/dialogs/filemanager/TFileMan.h"
#include "player/model/binding/TCommandFrame.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TDiscPaths.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/ui/StartCommandLine.h"
#include "player/ui/TFileManHost.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMediaOpener.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "tests/MainFormFixture.h"
#include "tests/ReportedMessages.h"
#include "tests/SubtitlePixels.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

constexpr int kWaitMs = 20000;

std::u16string Wide(const fs::path& path) {
    return plat::text::AnsiToWide(path.string());
}

// The user of the profile chooser: chooses `chosen`.
class ProfileChooserUser : public plat::forms::DialogRunner {
public:
    int Run(QDialog& dialog) override {
        dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(chosen.string()));
        return QDialog::Accepted;
    }
    fs::path chosen;
};

// What the film's information file holds.
struct TRemembered {
    std::string Profile; // empty: none
    bool Chosen = false;
    bool operator==(const TRemembered&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRemembered& remembered) {
    return out << "\"" << remembered.Profile << "\"" << (remembered.Chosen ? " chosen" : "");
}

class CompanionProfileRoadsTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
    }

    void SetUp() override {
        MainFormFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        media_ = root_ / "films";
        fs::create_directories(media_);
        // One colour a second: red, green, blue, white.
        fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", Film());
        main_->PlayControl()->AddListener(
            this, 0, [](void* self, uint32_t, uint32_t event, intptr_t, intptr_t, intptr_t) -> uint8_t {
                static_cast<CompanionProfileRoadsTest*>(self)->filesOpened_ +=
                    event == kEventDiscOpened ? 1 : 0;
                return 1;
            });
        plat::forms::DialogRunner::SetCurrent(&chooser_);
        form_ = std::make_unique<TFileMan>(main_->FileManager());
        main_->FileManager().SetForm(form_.get());
        ClearMessages(box_); // the program folder has no skins: the default skin was not found
    }

    void TearDown() override {
        if (main_) {
            main_->FileManager().SetForm(nullptr);
        }
        form_.reset();
        plat::forms::DialogRunner::SetCurrent(nullptr);
        MainFormFixture::TearDown();
    }

    fs::path Film() const { return media_ / "film.mp4"; }
    fs::path Srt() const { return media_ / "film.srt"; }
    fs::path Zds() const { return media_ / "film.zds"; }

    // The subtitle file the user had beside the film: its one cue shows in the red and green seconds.
    void WriteSrt() const { std::ofstream(Srt()) << "1\n00:00:00,300 --> 00:00:01,800\nOLD TEXT\n\n"; }
    // The profile the editor saves beside the film (or anywhere): its one subtitle, white, shows in the
    // green and blue seconds.
    void SaveProfile(const fs::path& path) const {
        ASSERT_TRUE(WriteFixtureProfile(
            path.string(), {{"Volume", 0, 0, false, {{"English", {{1500, 2950, "NEW TEXT"}}, {{255, 0}}}}}}));
    }

    // The file the open profile was read from (an archive or a subtitle file); empty when none is open.
    std::string ProfileFile() const {
        TProfileSubtitles& subtitles = *main_->ProfileSubtitles();
        const std::u16string* file = subtitles.Profile().GetFileName();
        return subtitles.GetVolumeCount() > 0 && file != nullptr ? plat::text::WideToAnsi(*file) : "";
    }

    // The film's information file, where the player remembers what the user chose for the film.
    std::u16string InfoFile() const {
        return TDiscPaths::MediaInfoFile(TDiscPaths::MediaStorageFile(
            plat::text::AnsiToWide(main_->Folders().MediaBookmarks), Wide(Film())));
    }
    TRemembered Remembered() const {
        TDVDInfo info;
        info.Load(InfoFile().c_str());
        TMemoryObject path(520);
        return info.GetProfile(&path) ? TRemembered{plat::text::WideToAnsi(path.Text()), info.ProfileChosen()}
                                      : TRemembered{};
    }
    // Opens the film by that road; true once the player has read the film's information (what it
    // remembers for the film is applied, and a choice made from now on is written there).
    bool Open(const std::function<void()>& road) {
        const int before = filesOpened_;
        road();
        return QTest::qWaitFor([&] { return filesOpened_ > before; }, kWaitMs);
    }
    bool OpenByArgument() {
        return Open([this] {
            main_->ProcessCommandLine(StartCommandLine::Build({Film().string()}, fs::current_path().string()),
                                      0);
        });
    }
    // An information file as earlier versions wrote it: the profile without the mark of a choice.
    void WriteEarlierInfo(const fs::path& profile) const {
        const std::u16string text =
            u"\uFEFF<DVDINFO>\r\n   <Profile>" + Wide(profile) + u"</Profile>\r\n</DVDINFO>\r\n";
        const std::string file = plat::text::WideToAnsi(InfoFile());
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
    }

    // The profile of the history's newest entry, as its file holds it.
    std::string HistoryProfile() {
        main_->Opener().History().Flush();
        TPlayList saved;
        saved.LoadFromFile(plat::text::AnsiToWide(main_->Opener().History().FilePath()));
        const TPlaylistItem* newest = saved.GetItem(0, false);
        EXPECT_NE(newest, nullptr);
        EXPECT_EQ(newest != nullptr ? newest->Path : u"", Wide(Film()));
        return newest != nullptr ? plat::text::WideToAnsi(newest->ProfileFile) : "(none)";
    }

    bool PlaysUntil(const std::function<bool(int32_t)>& atTime) const {
        return QTest::qWaitFor(
            [&] {
                TPlayControl& player = *main_->PlayControl();
                return player.GetPlayState() == kPlayStatePlaying && atTime(player.GetTimeCode());
            },
            kWaitMs);
    }
    // The film plays on to its end and stops there. (The subtitle clock takes a step back of less than
    // three seconds for a stale report and keeps its time: a film stopped sooner would show its
    // subtitles late when played again.)
    void PlayToTheEnd() const {
        ASSERT_TRUE(PlaysUntil([](int32_t time) { return time >= 200; }));
        main_->PlayControl()->SeekTo(3500);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return main_->PlayControl()->GetPlayState() == kPlayStateStopped; }, kWaitMs));
        ASSERT_TRUE(main_->Opener().QueuePending());
    }
    void PressCtrlA() { QTest::keyClick(video_.get(), Qt::Key_A, Qt::ControlModifier); }

    // Whether the picture, looked at as the film plays from its start until that time, shows what
    // `seen` looks for.
    bool Seen(int32_t until, const std::function<bool(const QImage&)>& seen) {
        QWidget* panel = video_->findChild<QWidget*>("Pn_Video");
        bool drawn = false;
        bool started = false; // the clock of what played before may still stand past the blue second
        // The answer is in `drawn`: the wait also ends once the film played past `until`.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                TPlayControl& player = *main_->PlayControl();
                const int32_t time = player.GetTimeCode();
                started = started || (player.GetPlayState() == kPlayStatePlaying && time >= 0 && time < 1900);
                if (!started || time > until) {
                    return started;
                }
                drawn = seen(panel->grab().toImage());
                return drawn;
            },
            kWaitMs));
        return drawn;
    }
    // Whether the white subtitle of the profile saved beside the film shows in its blue second.
    bool NewSubtitleDrawn() {
        return Seen(2600, [](const QImage& picture) {
            return Near(Centre(picture), qRgb(0, 0, 255)) && SubtitlePixels(picture) > 30;
        });
    }
    // Whether the subtitle file's text, drawn in yellow, shows before its cue ends.
    bool OldSubtitleDrawn() {
        return Seen(1700,
                    [](const QImage& picture) { return ColourPixels(picture, qRgb(255, 255, 0)) > 30; });
    }

    // The file manager shows the folder, or the history, and opens the file listed by that name.
    void OpenInFileManager(const QString& where, const QString& name) {
        if (where.isEmpty()) {
            auto* tree = form_->findChild<QTreeWidget*>("Tr_File");
            const QList<QTreeWidgetItem*> history =
                tree->findItems("History", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(history.size(), 1);
            tree->setCurrentItem(history.front());
        } else {
            form_->ShowAt(where);
        }
        const std::vector<ShellItem>& items = form_->Model().Items();
        const auto found = std::ranges::find(items, name, &ShellItem::DisplayName);
        ASSERT_NE(found, items.end()) << name.toStdString();
        auto* view = qobject_cast<QAbstractItemView*>(
            form_->findChild<QStackedWidget*>("Lv_FileList")->currentWidget());
        view->selectionModel()->setCurrentIndex(
            form_->Model().index(static_cast<int>(found - items.begin()), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        form_->findChild<QAction*>("Ac_OpenFile")->trigger();
    }

    // Every road that opens the film.
    struct TRoad {
        const char* name;
        std::function<void()> open;
    };
    std::vector<TRoad> Roads() {
        const std::string command = StartCommandLine::Build({Film().string()}, fs::current_path().string());
        return {
            {"its argument", [this, command] { main_->ProcessCommandLine(command, 0); }},
            {"the hand-over of a second start",
             [this, command] { SendFrame(TCommandFrame::BuildText(command)); }},
            {"the file manager",
             [this] { OpenInFileManager(QString::fromStdString(media_.string()), "film.mp4"); }},
            {"the file manager's history", [this] { OpenInFileManager({}, "film.mp4"); }},
            {"Ctrl+A on the history's entry", [this] { PressCtrlA(); }},
            {"a play list whose entry gives the subtitle file (saved from an earlier history)",
             [this] {
                 TPlayList list;
                 list.AddFile(Wide(Film()).c_str(), Wide(Srt()).c_str(), 0, nullptr, -1, nullptr, false);
                 ASSERT_TRUE(list.SaveToFile(Wide(media_ / "films.tovwsx")));
                 main_->Opener().OpenFile(Wide(media_ / "films.tovwsx"), u"", false, -1, false);
             }},
        };
    }

    fs::path media_;
    int filesOpened_ = 0; // media files the player opened, told once it read their information
    ProfileChooserUser chooser_;
    std::unique_ptr<TFileMan> form_;
};

// The fault as a user met it: the film played with its subtitle file to its end and again with Ctrl+A;
// then the editor saved a profile beside it; whichever road opens the film now shows the new profile,
// and neither the film's information nor the history holds the file found beside it.
TEST_F(CompanionProfileRoadsTest, AProfileSavedBesideAFilmLaterIsShownByEveryRoad) {
    for (const TRoad& road : Roads()) {
        SCOPED_TRACE(road.name);
        fs::remove(Zds());
        WriteSrt();
        main_->PlayQueue().Delete(-1);
        ASSERT_TRUE(OpenByArgument());
        ASSERT_EQ(ProfileFile(), Srt().string());
        PlayToTheEnd();
        ASSERT_TRUE(Open([this] { PressCtrlA(); })) << "played again";
        EXPECT_EQ(ProfileFile(), Srt().string());
        EXPECT_EQ(Remembered(), TRemembered{}) << "the file found beside the film is not remembered";
        EXPECT_EQ(HistoryProfile(), "") << "nor given with the history's entry";
        PlayToTheEnd();

        SaveProfile(Zds());
        ASSERT_TRUE(Open(road.open));
        EXPECT_TRUE(NewSubtitleDrawn());
        EXPECT_EQ(ProfileFile(), Zds().string());
        EXPECT_EQ(Remembered(), TRemembered{});
        EXPECT_EQ(HistoryProfile(), "");
        EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
        PlayToTheEnd();
    }
}

// Open Profile while the film plays: the user's choice is remembered for the film, marked as a choice,
// and opens over the profile beside the film, whichever road opens it, drawn on the picture: a profile
// of another folder, or a subtitle file beside the film that the search ranks below the profile there.
TEST_F(CompanionProfileRoadsTest, AProfileChosenWhileTheFilmPlaysIsRememberedAndWinsOnEveryRoad) {
    fs::create_directories(root_ / "elsewhere");
    const fs::path other = root_ / "elsewhere" / "mine.zds";
    SaveProfile(other);
    struct Case {
        const char* name;
        bool zdsBeside; // else the subtitle file is found
        fs::path chosen;
    };
    const Case cases[] = {
        {"a profile of another folder over the profile beside the film", true, other},
        {"a profile of another folder over the subtitle file beside the film", false, other},
        {"the subtitle file beside the film over the profile there", true, Srt()},
    };
    WriteSrt();
    for (const Case& c : cases) {
        if (c.zdsBeside) {
            SaveProfile(Zds());
        } else {
            fs::remove(Zds());
        }
        const fs::path found = c.zdsBeside ? Zds() : Srt();
        for (const TRoad& road : Roads()) {
            SCOPED_TRACE(std::string(c.name) + ", " + road.name);
            fs::remove(plat::text::WideToAnsi(InfoFile()));
            main_->PlayQueue().Delete(-1);
            ASSERT_TRUE(OpenByArgument());
            ASSERT_EQ(ProfileFile(), found.string()) << "found beside the film";
            chooser_.chosen = c.chosen;
            main_->RunCommandWord("OPENPROFILE");
            EXPECT_EQ(ProfileFile(), c.chosen.string());
            EXPECT_EQ(Remembered(), (TRemembered{c.chosen.string(), true}));
            PlayToTheEnd();
            main_->Opener().CloseProfile();

            ASSERT_TRUE(Open(road.open));
            EXPECT_EQ(ProfileFile(), c.chosen.string());
            EXPECT_TRUE(c.chosen == Srt() ? OldSubtitleDrawn() : NewSubtitleDrawn());
            EXPECT_EQ(Remembered(), (TRemembered{c.chosen.string(), true}));
            EXPECT_EQ(HistoryProfile(), "");
            EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
            PlayToTheEnd();
        }
    }
}

// What earlier versions stored: the film's information remembered, without the mark of a choice, the
// subtitle file found beside the film (the history's entry gave it back as if given). The profile beside
// the film now is shown over it; a profile named otherwise was the user's choice and still wins. The
// file is read, not rewritten.
TEST_F(CompanionProfileRoadsTest, WhatEarlierVersionsRememberedForAFilmIsReadAsTheyMeantIt) {
    fs::create_directories(root_ / "elsewhere");
    const fs::path other = root_ / "elsewhere" / "mine.zds";
    SaveProfile(other);
    struct Case {
        const char* name;
        fs::path remembered;
        bool srtBeside;
        bool zdsBeside;
        fs::path shown;
    };
    const Case cases[] = {
        {"the subtitle file found beside it, a profile saved beside it since", Srt(), true, true, Zds()},
        {"the subtitle file found beside it, since deleted", Srt(), false, true, Zds()},
        {"the subtitle file found beside it, still the one found", Srt(), true, false, Srt()},
        {"the profile found beside it", Zds(), true, true, Zds()},
        {"a profile of another folder, chosen by the user", other, true, true, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Srt());
        fs::remove(Zds());
        if (c.srtBeside) {
            WriteSrt();
        }
        if (c.zdsBeside) {
            SaveProfile(Zds());
        }
        WriteEarlierInfo(c.remembered);
        ASSERT_TRUE(OpenByArgument());
        EXPECT_EQ(ProfileFile(), c.shown.string());
        EXPECT_TRUE(c.shown == Srt() ? OldSubtitleDrawn() : NewSubtitleDrawn());
        EXPECT_EQ(Remembered(), (TRemembered{c.remembered.string(), false})) << "read, not rewritten";
        EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
        PlayToTheEnd();
    }
}

// An earlier version's history gave the subtitle file found beside the film with its entry: Play on
// that entry finds the profile beside the film now and the film's information remembers nothing; the
// entry, the newest already, is read as it stands.
TEST_F(CompanionProfileRoadsTest,
       AnEarlierHistorysEntryGivingTheFoundSubtitleFileFindsTheProfileBesideTheFilm) {
    WriteSrt();
    SaveProfile(Zds());
    TPlayList earlier;
    earlier.AddFile(Wide(Film()).c_str(), Wide(Srt()).c_str(), 0, nullptr, -1, nullptr, false);
    ASSERT_TRUE(earlier.SaveToFile(plat::text::AnsiToWide(main_->Opener().History().FilePath())));
    main_->Opener().History().Load();
    ASSERT_EQ(main_->Opener().History().Entry(0)->ProfileFile, Wide(Srt()));

    main_->SwitchToFileMode(); // as the player was left, playing the film
    ASSERT_TRUE(Open([this] { PressCtrlA(); }));
    EXPECT_TRUE(NewSubtitleDrawn());
    EXPECT_EQ(ProfileFile(), Zds().string());
    EXPECT_EQ(Remembered(), TRemembered{});
    EXPECT_EQ(HistoryProfile(), Srt().string());
    EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
}

} // namespace
