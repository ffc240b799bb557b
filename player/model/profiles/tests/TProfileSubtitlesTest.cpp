// The profile subtitle sender against a recording core: the orders it sends when a profile opens, a
// volume or language is chosen or the disc changes, the page blocks byte for byte, the events its
// listeners hear, and a failed open. The profiles are real archives read by the real readers.
#include "player/model/profiles/TProfileSubtitles.h"

#include "core/include/SubtitleRecords.h"
#include "player/model/tests/EventRecorder.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

namespace {

// Reads a T at a byte offset by copying, so unaligned fields in the blocks can be read. The caller
// keeps offset + sizeof(T) inside the vector.
template <class T> T ReadAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// One page the core received: its number and the texts and times of its events.
struct TSentEvent {
    int32_t Start;
    int32_t End;
    std::u16string Text;
    // Defaulted equality lets EXPECT_EQ compare whole vectors and maps of events.
    bool operator==(const TSentEvent&) const = default;
};

// The text is printed by narrowing each UTF-16 unit to a char, which is enough for the ASCII
// fixture texts in failure messages.
std::ostream& operator<<(std::ostream& out, const TSentEvent& e) {
    return out << e.Start << "-" << e.End << " " << std::string(e.Text.begin(), e.Text.end());
}

// Walks a 502 block. The event count is the uint32 at byte 20, records start after
// kPageOrderHeadBytes, and each record's own size steps to the next. A text runs from
// kTextEventTextOffset to a zero unit or the record's end.
std::vector<TSentEvent> EventsOfBlock(const std::vector<uint8_t>& block) {
    std::vector<TSentEvent> events;
    std::size_t offset = kPageOrderHeadBytes;
    for (uint32_t i = 0; i < ReadAt<uint32_t>(block, 20); ++i) {
        const auto record = ReadAt<TSubEventRecord>(block, offset);
        std::u16string text;
        // `at + 1` keeps both bytes of a unit inside the record.
        for (std::size_t at = offset + kTextEventTextOffset; at + 1 < offset + record.size; at += 2) {
            const auto unit = ReadAt<char16_t>(block, at);
            if (unit == 0) {
                break;
            }
            text += unit;
        }
        events.push_back({record.start, record.end, text});
        offset += record.size;
    }
    return events;
}

// The languages share their times, so a switch of language shows up as a change of texts alone.
const std::vector<TFixtureEvent> kEnglish{{1000, 2000, "One"}, {3000, 4000, "Two"}};
const std::vector<TFixtureEvent> kGerman{{1000, 2000, "Eins"}, {3000, 4000, "Zwei"}};
const std::vector<TFixtureEvent> kFrench{{500, 1500, "Un"}};

// Volume 1 (disc 11/12): English with titles 1 and 2 (title 2 moved by 10 s), German with title 1
// only. Volume 2 (disc 21/22, pages by chapter): French with title 1, and a language without titles.
std::vector<TFixtureVolume> TwoVolumes() {
    return {{"Disc one",
             11,
             12,
             false,
             {{"English", kEnglish, {{1, 0}, {2, 10000}}}, {"German", kGerman, {{1, 0}}}}},
            {"Disc two", 21, 22, true, {{"French", kFrench, {{1, 0}}}, {"Empty", kFrench, {}}}}};
}

class TProfileSubtitlesTest : public testing::Test {
protected:
    // core_ is declared before globals_, so it exists when globals_ takes ownership of it; the
    // test keeps only the raw pointer.
    TProfileSubtitlesTest() : core_(new TRecordingCore), globals_(std::unique_ptr<TSendToCore>(core_)) {
        hub_.CreateInstance(1);
        // User data points at listener_, so every broadcast lands in listener_.events.
        sender_.AddListener(&listener_, 7, &TEventRecorder::Callback);
        // Copies each 502 block as it is sent, with the length taken from the uint32 at byte 4.
        // That word is read through an 8-byte vector so ReadAt stays in bounds.
        core_->during = [this](uint32_t order, void* record) {
            if (order == kOrderSubtitlePages) {
                const auto* bytes = static_cast<const uint8_t*>(record);
                std::vector<uint8_t> block(bytes, bytes + ReadAt<uint32_t>({bytes, bytes + 8}, 4));
                pages_.push_back(block);
            }
        };
    }

    std::u16string Write(const std::vector<TFixtureVolume>& volumes) {
        // Always the same name, so a second Write overwrites profile.zds and Open sees the same
        // path again.
        const std::string path = folder_.filePath("profile.zds").toStdString();
        EXPECT_TRUE(WriteFixtureProfile(path, volumes));
        // Widened byte by byte, which holds for ASCII temporary paths.
        return std::u16string(path.begin(), path.end());
    }

    // The page numbers and events of the 502 orders since the last call.
    std::map<uint32_t, std::vector<TSentEvent>> TakePages() {
        std::map<uint32_t, std::vector<TSentEvent>> pages;
        // Exchanging empties pages_, so each call sees only the blocks since the last one. The
        // page number is the uint32 at byte 16, and a page sent twice keeps its last block.
        for (const auto& block : std::exchange(pages_, {})) {
            pages[ReadAt<uint32_t>(block, 16)] = EventsOfBlock(block);
        }
        return pages;
    }

    std::vector<TRecordedEvent> TakeEvents() { return std::exchange(listener_.events, {}); }

    // Order numbers, with the value of 501 and 504 and the step of 503 after a dot (501.1).
    std::vector<std::string> TakeOrders() {
        std::vector<std::string> orders;
        for (const TRecordingCore::TOrder& o : core_->TakeOrders()) {
            std::string text = std::to_string(o.order);
            // For 501 and 504 only the low byte of the word at byte 8 is kept, for 503 the whole
            // word: "501.1", "504.0", "503.4".
            if (o.order == kOrderSubtitlesOn || o.order == kOrderProfileFlag || o.order == kOrderStyles) {
                text += "." + std::to_string(ReadAt<uint32_t>(o.record, 8) &
                                             (o.order == kOrderStyles ? ~0u : 0xFFu));
            }
            orders.push_back(text);
        }
        return orders;
    }

    TRecordingCore* core_;
    TPlayerGlobalsScope globals_;
    TPlayerObjects hub_{nullptr};
    TProfileSubtitles sender_{&hub_};
    TEventRecorder listener_;
    QTemporaryDir folder_;
    std::vector<std::vector<uint8_t>> pages_;
};

TEST_F(TProfileSubtitlesTest, OpeningSendsTheFirstLanguageAndShowsIt) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    // Close(true) sends 501.0, Resend sends 504.0 and the styles in steps 1, 2, 4, 4, 3 (one step
    // 4 for each of the two styles), then pages 1 and 2, and Show(true) sends 501.1.
    EXPECT_EQ(TakeOrders(), (std::vector<std::string>{"501.0", "504.0", "503.1", "503.2", "503.4", "503.4",
                                                      "503.3", "502", "502", "501.1"}));
    // Title 2 is moved by 10000 ms, so the event at 1000 arrives as 11000.
    EXPECT_EQ(TakePages(), (std::map<uint32_t, std::vector<TSentEvent>>{
                               {1, {{1000, 2000, u"One"}, {3000, 4000, u"Two"}}},
                               {2, {{11000, 12000, u"One"}, {13000, 14000, u"Two"}}}}));
    // Shown 0 comes from the silent Close inside Open, Shown 1 from Show(true), and the last three
    // from NotifySelection.
    EXPECT_EQ(TakeEvents(), (std::vector<TRecordedEvent>{Ev(kEventProfileShown, 0), Ev(kEventProfileShown, 1),
                                                         Ev(kEventProfileChanged), Ev(kEventProfileVolume, 0),
                                                         Ev(kEventProfileLanguage, 0)}));
    EXPECT_TRUE(sender_.Shown());
    EXPECT_EQ(sender_.GetVolumeCount(), 2);
    EXPECT_EQ(sender_.GetLanguageCount(), 2);
}

TEST_F(TProfileSubtitlesTest, TheStylesGoWholeInListOrder) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    std::vector<std::u16string> names;
    std::vector<int32_t> sizes;
    for (const TRecordingCore::TOrder& o : core_->TakeOrders()) {
        // Only step-4 records carry a style, read at byte 12 behind the order head; each must fill
        // the whole TOrderStyles.
        if (o.order == kOrderStyles && ReadAt<uint32_t>(o.record, 8) == 4) {
            ASSERT_EQ(o.record.size(), sizeof(TOrderStyles));
            const auto style = ReadAt<TSubtitleStyleRecord>(o.record, 12);
            names.emplace_back(FixedTextView(style.name, kStyleNameUnits));
            sizes.push_back(style.fontSize);
        }
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Default", u"Sign"}));
    EXPECT_EQ(sizes, (std::vector<int32_t>{21, 41})); // the first language's
}

TEST_F(TProfileSubtitlesTest, TheDiscIdChoosesItsVolumeOnceAndAgainOnlyWhenItChanges) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    TakeOrders();
    TakePages();
    TakeEvents();
    // Volume 2 is paged by chapter, hence 504.1. No 501 is sent, because a new volume does not
    // call Show.
    EXPECT_TRUE(sender_.SelectVolumeForDisc(21, 22, false));
    EXPECT_EQ(TakeOrders(),
              (std::vector<std::string>{"504.1", "503.1", "503.2", "503.4", "503.4", "503.3", "502", "502"}));
    EXPECT_EQ(TakePages(), (std::map<uint32_t, std::vector<TSentEvent>>{{1, {{500, 1500, u"Un"}}}, {2, {}}}))
        << "title 2 of the former language is emptied";
    EXPECT_EQ(TakeEvents(), (std::vector<TRecordedEvent>{Ev(kEventProfileChanged), Ev(kEventProfileVolume, 1),
                                                         Ev(kEventProfileLanguage, 0)}));
    // The same id again changes no volume: false, and nothing is sent or heard. The suppressed
    // call only stores 11/12.
    EXPECT_FALSE(sender_.SelectVolumeForDisc(21, 22, false)) << "already chosen";
    EXPECT_FALSE(sender_.SelectVolumeForDisc(11, 12, true)) << "suppressed";
    EXPECT_TRUE(TakeOrders().empty());
    EXPECT_TRUE(TakeEvents().empty());
    // Still volume 2, since suppression kept 11/12 from choosing.
    EXPECT_EQ(sender_.VolumeIndex(), 1);
}

// A media file has no disc id: each time it plays again, the volume and the language the user chose
// stay. Another disc's volume starts on its first language.
TEST_F(TProfileSubtitlesTest, PlayingAgainKeepsTheChosenVolumeAndLanguageOfTheSameProfile) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    ASSERT_NE(sender_.SelectLanguage(1), nullptr);
    TakePages();
    TakeEvents();
    // An id of 0/0 counts as a media file, so ChooseAgain restores German at index 1.
    sender_.SelectVolumeForDisc(0, 0, false);
    EXPECT_EQ(sender_.LanguageIndex(), 1);
    EXPECT_EQ(sender_.Profile().CurrentLanguage->Name, u"German");
    EXPECT_EQ(TakePages()[1], (std::vector<TSentEvent>{{1000, 2000, u"Eins"}, {3000, 4000, u"Zwei"}}))
        << "the pages sent are the chosen language's";
    for (const TRecordedEvent& event : TakeEvents()) {
        EXPECT_TRUE(event != Ev(kEventProfileLanguage, 0)) << "the first language announced";
    }

    // Opened again (the clip played again from the history), the profile keeps the choice too; another
    // profile starts on its first language.
    const std::u16string same = Write(TwoVolumes());
    // Write reuses profile.zds, so Open finds the open profile's own path and restores the choice.
    ASSERT_EQ(sender_.Open(same), 0);
    EXPECT_EQ(sender_.Profile().CurrentLanguage->Name, u"German");
    EXPECT_EQ(TakePages()[1], (std::vector<TSentEvent>{{1000, 2000, u"Eins"}, {3000, 4000, u"Zwei"}}));
    // A different file name is not "opened again", so the first language is current.
    const std::string other = folder_.filePath("other.zds").toStdString();
    ASSERT_TRUE(WriteFixtureProfile(other, TwoVolumes()));
    ASSERT_EQ(sender_.Open(std::u16string(other.begin(), other.end())), 0);
    EXPECT_EQ(sender_.Profile().CurrentLanguage->Name, u"English");

    // A volume chosen for a media file stays too; a disc's own volume starts on its first language.
    ASSERT_NE(sender_.SelectVolume(1), nullptr);
    // Language 1 of volume 2 is "Empty".
    ASSERT_NE(sender_.SelectLanguage(1), nullptr);
    // 0/0 again restores volume 2 and "Empty" through ChooseAgain.
    sender_.SelectVolumeForDisc(0, 0, false);
    EXPECT_EQ(sender_.VolumeIndex(), 1);
    EXPECT_EQ(sender_.Profile().CurrentLanguage->Name, u"Empty");
    // 11/12 picks volume 1, which differs from the shown one, so no restore: its first language,
    // English.
    EXPECT_TRUE(sender_.SelectVolumeForDisc(11, 12, false));
    EXPECT_EQ(sender_.VolumeIndex(), 0);
    EXPECT_EQ(sender_.Profile().CurrentLanguage->Name, u"English");
}

TEST_F(TProfileSubtitlesTest, TheDiscIdHandedInBeforeOpeningChoosesTheVolumeAtOpen) {
    // With no profile open the id is only stored; Open's ChooseVolumeForDisc applies it.
    sender_.SelectVolumeForDisc(21, 22, false);
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    EXPECT_EQ(sender_.VolumeIndex(), 1);
    EXPECT_EQ(TakePages(), (std::map<uint32_t, std::vector<TSentEvent>>{{1, {{500, 1500, u"Un"}}}}));
    EXPECT_EQ(TakeOrders().size(), 10u) << "the language is sent once";
}

TEST_F(TProfileSubtitlesTest, ALanguageWithoutTitlesClearsThePages) {
    // A language without titles sends order 500 in place of styles and pages; 501.1 still follows.
    ASSERT_EQ(sender_.Open(Write({{"Only", 0, 0, false, {{"Empty", {}, {}, false}}}})), 0);
    EXPECT_EQ(TakeOrders(), (std::vector<std::string>{"501.0", "504.0", "500", "501.1"}));
}

// A profile the editor stored with a script and no selection shows the script whole as title 1, also
// after its volume is chosen again when a media file starts playing.
TEST_F(TProfileSubtitlesTest, ALanguageWithAScriptAndNoTitlesShowsTheScriptAsTitleOne) {
    ASSERT_EQ(sender_.Open(Write({{"Film", 0, 0, false, {{"English", kEnglish, {}}}}})), 0);
    const std::map<uint32_t, std::vector<TSentEvent>> wholeScript{
        {1, {{1000, 2000, u"One"}, {3000, 4000, u"Two"}}}};
    EXPECT_EQ(TakePages(), wholeScript);
    // Choosing again after 0/0 sends the same whole-script page 1 again.
    EXPECT_TRUE(sender_.SelectVolumeForDisc(0, 0, false));
    EXPECT_EQ(TakePages(), wholeScript);
    EXPECT_TRUE(sender_.Shown());
}

TEST_F(TProfileSubtitlesTest, ATitleWithoutEventsSendsTheStylesAndNoPage) {
    // Styles are sent but no 502, because the one title has no events.
    ASSERT_EQ(sender_.Open(Write({{"Only", 0, 0, false, {{"Silent", {}, {{1, 0}}}}}})), 0);
    EXPECT_EQ(TakeOrders(), (std::vector<std::string>{"501.0", "504.0", "503.1", "503.2", "503.4", "503.4",
                                                      "503.3", "501.1"}));
}

TEST_F(TProfileSubtitlesTest, SwitchingLanguageReplacesThePagesAndEmptiesTheOnesItLacks) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    TakePages();
    TakeEvents();
    ASSERT_NE(sender_.SelectLanguage(1), nullptr);
    // German lacks title 2, so the page that English sent for title 2 is sent empty.
    EXPECT_EQ(TakePages(), (std::map<uint32_t, std::vector<TSentEvent>>{
                               {1, {{1000, 2000, u"Eins"}, {3000, 4000, u"Zwei"}}}, {2, {}}}));
    // SelectLanguage announces the language alone, not the volume.
    EXPECT_EQ(TakeEvents(), (std::vector<TRecordedEvent>{Ev(kEventProfileLanguage, 1)}));
    // Back to English both pages are sent again.
    ASSERT_NE(sender_.SelectLanguage(0), nullptr);
    EXPECT_EQ(TakePages().size(), 2u);
    // Index 2 is past the two languages and -1 is refused; neither changes LanguageIndex, which
    // stays 0.
    EXPECT_EQ(sender_.SelectLanguage(2), nullptr);
    EXPECT_EQ(sender_.SelectLanguage(-1), nullptr);
    EXPECT_TRUE(TakeOrders().size() > 0);
    EXPECT_EQ(sender_.LanguageIndex(), 0);
}

TEST_F(TProfileSubtitlesTest, WithAutoSendOffAChoiceOnlyAnnouncesIt) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    TakeOrders();
    TakeEvents();
    sender_.SetAutoSend(false);
    // With auto-send off, ResendWhenAuto sends nothing, so the only trace is the language event.
    ASSERT_NE(sender_.SelectLanguage(1), nullptr);
    EXPECT_TRUE(TakeOrders().empty());
    EXPECT_EQ(TakeEvents(), (std::vector<TRecordedEvent>{Ev(kEventProfileLanguage, 1)}));
    TakePages();
    // Sending a language at once, as the editor does, whatever the choice.
    EXPECT_TRUE(sender_.SendLanguageNow(sender_.GetLanguage(1)));
    EXPECT_EQ(TakePages(), (std::map<uint32_t, std::vector<TSentEvent>>{
                               {1, {{1000, 2000, u"Eins"}, {3000, 4000, u"Zwei"}}}, {2, {}}}));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TProfileSubtitlesTest, ChoosingAVolumeAnnouncesItsFirstLanguage) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    ASSERT_NE(sender_.SelectLanguage(1), nullptr);
    TakeEvents();
    TakeOrders();
    ASSERT_NE(sender_.SelectVolume(1), nullptr);
    // The volume is announced with language 0 even though language 1 was chosen in the former
    // volume.
    EXPECT_EQ(TakeEvents(),
              (std::vector<TRecordedEvent>{Ev(kEventProfileVolume, 1), Ev(kEventProfileLanguage, 0)}));
    EXPECT_EQ(TakeOrders().front(), "504.1") << "volume 2 keys pages by chapter";
    // Index 2 is past the two volumes, for choosing and for reading alike.
    EXPECT_EQ(sender_.SelectVolume(2), nullptr);
    EXPECT_EQ(sender_.GetVolume(2), nullptr);
    EXPECT_EQ(sender_.GetVolume(0)->Name, "Disc one");
    EXPECT_EQ(sender_.GetLanguage(1)->Name, u"Empty");
    EXPECT_EQ(sender_.GetLanguage(2), nullptr);
}

TEST_F(TProfileSubtitlesTest, AProfileThatDoesNotLoadLeavesTheSubtitlesHidden) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    TakeOrders();
    TakeEvents();
    // Close(true) sends 501.0 and Shown 0; the failed load then announces the selection with zero
    // indexes.
    EXPECT_EQ(sender_.Open(folder_.filePath("missing.zds").toStdU16String()), -1);
    EXPECT_EQ(TakeOrders(), std::vector<std::string>{"501.0"});
    EXPECT_EQ(TakeEvents(),
              (std::vector<TRecordedEvent>{Ev(kEventProfileShown, 0), Ev(kEventProfileChanged),
                                           Ev(kEventProfileVolume, 0), Ev(kEventProfileLanguage, 0)}));
    EXPECT_FALSE(sender_.Shown());
    EXPECT_EQ(sender_.GetVolumeCount(), 0);
    EXPECT_EQ(sender_.GetLanguageCount(), 0);
    // The failure reaches the message box held by the test globals.
    EXPECT_FALSE(globals_.box.shown.empty()) << "the failure is reported";
}

TEST_F(TProfileSubtitlesTest, ClosingHidesAndAnnouncesUnlessSilent) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    TakeOrders();
    TakeEvents();
    // NotifySelection runs before Show(false), so Shown 0 comes last; a silent Close leaves only
    // Shown 0.
    sender_.Close(false);
    EXPECT_EQ(TakeOrders(), std::vector<std::string>{"501.0"});
    EXPECT_EQ(TakeEvents(),
              (std::vector<TRecordedEvent>{Ev(kEventProfileChanged), Ev(kEventProfileVolume, 0),
                                           Ev(kEventProfileLanguage, 0), Ev(kEventProfileShown, 0)}));
    sender_.Close(true);
    EXPECT_EQ(TakeEvents(), std::vector<TRecordedEvent>{Ev(kEventProfileShown, 0)});
}

// A profile read from a script file, not an archive, has that file's path (what the editor is started
// with to edit it); a closed profile has none.
TEST_F(TProfileSubtitlesTest, TheProfilesPathIsTheFileItWasReadFromWhateverItsForm) {
    const std::string file = folder_.filePath("movie.ssa").toStdString();
    // A minimal SSA script, which the profile reads without an archive.
    std::ofstream(file, std::ios::binary)
        << "[Script Info]\r\nScriptType: v4.00\r\n\r\n[V4 Styles]\r\nFormat: Name, Fontname, Fontsize, "
           "PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, "
           "Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r\nStyle: Default,Arial,20,"
           "65535,0,0,0,0,0,1,2,0,2,10,10,10,0,0\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, "
           "Name, MarginL, MarginR, MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:01.00,0:00:02.00,"
           "Default,,0000,0000,0000,,Hello\r\n";
    const std::u16string wide(file.begin(), file.end());
    ASSERT_EQ(sender_.Open(wide), 0);
    char16_t path[512];
    ASSERT_TRUE(sender_.GetProfilePath(path, 512));
    EXPECT_EQ(std::u16string(path), wide);
    char pathA[512];
    ASSERT_TRUE(sender_.GetProfilePathA(pathA, sizeof pathA));
    EXPECT_EQ(std::string(pathA), file);
    sender_.Close(true);
    EXPECT_FALSE(sender_.GetProfilePath(path, 512)) << "a closed profile has no file";
}

TEST_F(TProfileSubtitlesTest, PathTitleAndOffset) {
    char16_t path[8];
    char title[8];
    // sizeof path / 2 is the char16_t count of the 8-unit buffer.
    EXPECT_FALSE(sender_.GetProfilePath(path, sizeof path / 2));
    EXPECT_FALSE(sender_.GetProfileTitle(title, sizeof title));
    const std::u16string file = Write(TwoVolumes());
    ASSERT_EQ(sender_.Open(file), 0);
    // An 8-unit buffer holds 7 units and the terminator.
    ASSERT_TRUE(sender_.GetProfilePath(path, 8));
    EXPECT_EQ(std::u16string(path), file.substr(0, 7));
    ASSERT_TRUE(sender_.GetProfileTitle(title, sizeof title));
    // "Fixture" is 7 characters, exactly filling the 8-byte buffer with its terminator.
    EXPECT_EQ(std::string(title), "Fixture");
    char pathA[8];
    ASSERT_TRUE(sender_.GetProfilePathA(pathA, sizeof pathA));
    EXPECT_EQ(std::string(pathA), std::string(file.begin(), file.begin() + 7));
    EXPECT_FALSE(sender_.GetProfilePathA(pathA, 0));
    EXPECT_FALSE(sender_.GetProfileTitle(title, 0));
    TakeOrders();
    EXPECT_EQ(sender_.SetSubtitleOffset(-1500), 1);
    const auto orders = core_->TakeOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].order, kOrderSubtitleOffset);
    // The offset travels as the word at byte 8 of the record.
    EXPECT_EQ(ReadAt<int32_t>(orders[0].record, 8), -1500);
}

// A media file opened on its own shows the page of title 255 when its profile has one, else the page of
// the first title its language holds (a profile made for one file, by the editor or from a lone
// subtitle file, numbers its title 1).
TEST_F(TProfileSubtitlesTest, AMediaFileShowsTitle255ElseTheLanguagesFirstTitle) {
    struct Case {
        std::vector<TFixtureLanguage::TTitle> titles;
        int32_t shown;
    };
    // Cases: 255 alone gives -1; 1 gives 1; 3 and 255 give -1, since any 255 wins; 2 and 5 give
    // the first, 2. With no titles the script becomes title 1, so 1.
    for (const Case& c : {Case{{{255, 0}}, -1}, Case{{{1, 0}}, 1}, Case{{{3, 0}, {255, 0}}, -1},
                          Case{{{2, 0}, {5, 0}}, 2}, Case{{}, 1}}) {
        ASSERT_EQ(sender_.Open(Write({{"Disc", 0, 0, false, {{"English", kEnglish, c.titles}}}})), 0);
        EXPECT_EQ(sender_.TitleForMediaFile(), c.shown) << c.titles.size();
    }
    sender_.Close(true);
    // With no profile there is no current language, so -1.
    EXPECT_EQ(sender_.TitleForMediaFile(), -1) << "no profile";
}

TEST_F(TProfileSubtitlesTest, TheEditorsPreviewSendsOneListAsOnePage) {
    ASSERT_EQ(sender_.Open(Write(TwoVolumes())), 0);
    TLanguage* language = sender_.GetLanguage(0);
    TTitle* title = language->Titles.Head;
    // Fills the title's Events from its language before they are sent.
    title->BuildEvents();
    TakeOrders();
    TakePages();
    // A missing list or missing styles return -1 before anything is sent.
    EXPECT_EQ(sender_.SendEventList(nullptr, &title->Events, 5), -1);
    EXPECT_EQ(sender_.SendEventList(&language->Styles, nullptr, 5), -1);
    EXPECT_TRUE(TakeOrders().empty());
    EXPECT_EQ(sender_.SendEventList(&language->Styles, &title->Events, 5), 0);
    EXPECT_EQ(TakeOrders(),
              (std::vector<std::string>{"500", "503.1", "503.2", "503.4", "503.4", "503.3", "504.0", "502"}));
    EXPECT_EQ(TakePages().begin()->first, 5u);
}

// The block layout: the order's head and size word, the page head, and each record stepping by its
// size; a merged copy writes its source's record with its own times.
TEST(SerializeEvents, TheBlockCarriesItsSizeTwiceThePageHeadAndEachRecord) {
    const std::string script = FixtureScript({{1000, 2000, "Hi"}, {3000, 4500, "there"}}, 20);
    TScriptControl source;
    ASSERT_TRUE(source.Parse(script, 0));
    TSelect select;
    select.TitleNumber = 3;
    TPointer<TSubEvents> events;
    // A copy of the first event for title 3; its copy's times are then set to 7000 and 8000.
    TTitle::AddEventCopy(*source.Events.Head, select, events)->GetRecord()->start = 7000;
    events.Tail->GetRecord()->end = 8000;
    // With the order head, the block is the head plus one record.
    const std::vector<std::byte> block = SerializeEvents(events, true);
    const std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(block.data()),
                                     reinterpret_cast<const uint8_t*>(block.data()) + block.size());
    const std::size_t record = TextEventWireSize(true, 2);
    ASSERT_EQ(bytes.size(), kPageOrderHeadBytes + record);
    // Byte 12 carries the page head size, byte 20 the event count, and the record's own size sits
    // 8 bytes into it.
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 12), kPageBlockHeadBytes);
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 20), 1u);
    EXPECT_EQ(ReadAt<uint32_t>(bytes, kPageOrderHeadBytes + 8), record);
    EXPECT_EQ(EventsOfBlock(bytes), (std::vector<TSentEvent>{{7000, 8000, u"Hi"}}));
    const std::vector<std::byte> bare = SerializeEvents(source.Events, false);
    // Without the order head only the page head precedes the records; "there" takes 5 units.
    EXPECT_EQ(bare.size(), kPageBlockHeadBytes + record + TextEventWireSize(true, 5));
    // An empty list gives no block at all.
    EXPECT_TRUE(SerializeEvents(TPointer<TSubEvents>(), true).empty());
}

} // namespace
