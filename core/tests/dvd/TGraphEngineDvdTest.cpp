// DVD playback through the core's orders on the authored test disc: first play into the menu, buttons
// (by order and by mouse), titles, chapters, time jumps, streams, menus, the disc information and the
// chapter table, the notifications each of them gives, operations the locked copy prohibits, discs
// that cannot be read, time and title messages in step with the picture, stop and play again, and
// play at other rates.
#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "core/src/engine/TStateWait.h"
#include "core/src/layout/TVideoSizes.h"
#include "core/tests/dvd/NumberedPictures.h"
#include "core/tests/engine/EnginePlayer.h"
#include "core/tests/screen/SubtitleScene.h"
#include "foundation/tests/TempDir.h"
#include "platform/dvd/DvdAttributes.h"
#include "platform/dvd/DvdStateRecord.h"
#include "platform/dvd/DvdTypes.h"
#include "platform/dvd/tests/DamagedDisc.h"
#include "platform/storage/CompoundFile.h"
#include "platform/testing/TestFont.h"
#include "platform/text/CodePage.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <dvdread/ifo_types.h>

#include <QCoreApplication>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Status = EnginePlayer::Status;

const std::u16string kDiscGraph = u"<GRAPH version=\"1.0\">\r\n"
                                  u"<FILTER ID=\"DVD\" clsid=\"{9B8C4620-2C1A-11D0-8493-00A02438AD48}\"/>\r\n"
                                  u"<RENDER id=\"DVD\" pin=\"##1\"/>\r\n"
                                  u"<RENDER id=\"DVD\" pin=\"##0\"/>\r\n"
                                  u"<RENDER id=\"DVD\" pin=\"##2\"/>\r\n"
                                  u"</GRAPH>";
constexpr std::uint32_t kShown = 1u << 16;
constexpr std::uint32_t kNtscFlags = plat::dvd::kTimeCode30Fps;

std::string Disc(const std::string& name) {
    return std::string(DVD_FIXTURES) + "/" + name;
}

std::uint32_t PackedTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds,
                         std::uint8_t frames) {
    return plat::dvd::DvdTimeCode{hours, minutes, seconds, frames}.Packed();
}

using Ms = std::chrono::duration<double, std::milli>;

// Where the pipeline stood as a time message arrived: the title time the picture shown then holds,
// against the time of the pipeline's clock then (ms). The two are read at one moment, so how late the
// message came does not move one against the other.
struct PipelineSample {
    std::chrono::steady_clock::time_point at; // when the message arrived
    double told;                              // the time it told
    double shown;
    double clock;
};

class TGraphEngineDvdTest : public testing::Test {
protected:
    explicit TGraphEngineDvdTest(EnginePlayer::Renderers renderers = EnginePlayer::Renderers::Fake)
        : player_(renderers) {
        player_.OnPosted([this](const ClientWindow::Posted& posted) {
            if (posted.msg == kMsgCoreTime) {
                Sample(posted);
            }
        });
    }

    // Plays the disc and waits until its menu shows.
    void StartDisc(const std::string& disc = "disc") {
        player_.Describe(kDiscGraph, Disc(disc));
        ASSERT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
        ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdMenu(); })) << "no menu";
    }
    // Activates the selected menu button (button 1 plays title 1) and waits until the title runs.
    void StartTitle1(const std::string& disc = "disc") {
        StartDisc(disc);
        player_.Forget();
        ASSERT_TRUE(ButtonOnceShown(4));
        ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
        ASSERT_TRUE(WaitPosted(kMsgCoreTime));
    }
    int Button(std::uint8_t button) {
        TOrderDvdButton record{{0, sizeof(record)}, button, {}};
        return player_.Send(kOrderDvdButton, &record);
    }
    // A menu's buttons come with its first navigation packet, a little after the domain changes:
    // until then the button order finds no button.
    bool ButtonOnceShown(std::uint8_t button) {
        return EnginePlayer::PumpUntil([&] { return Button(button) == 0; });
    }
    int Menu(std::uint8_t menu) {
        TOrderDvdMenu record{{0, sizeof(record)}, menu, {}};
        return player_.Send(kOrderDvdMenu, &record);
    }
    int TitleChapter(std::uint32_t title, std::uint32_t chapter) {
        TOrderTitleChapter record{{0, sizeof(record)}, title, chapter};
        return player_.Send(kOrderTitleChapter, &record);
    }
    int TimeInTitle(std::uint8_t title, std::uint32_t timeCode) {
        TOrderPlayAtTimeInTitle record{{0, sizeof(record)}, title, 0, {}, timeCode};
        return player_.Send(kOrderPlayAtTimeInTitle, &record);
    }
    int Streams(std::uint32_t order, std::uint32_t audio, std::uint32_t subpicture, std::uint8_t shown) {
        TOrderStreams record{{0, sizeof(record)}, audio, subpicture, shown, {}, 0};
        return player_.Send(order, &record);
    }
    // Waits for a posted message; a value of -1 matches any.
    bool WaitPosted(plat::win::UINT msg, std::int64_t wParam = -1, std::int64_t lParam = -1) {
        return EnginePlayer::PumpUntil([&] {
            const auto posted = player_.PostedOf(msg);
            return std::any_of(posted.begin(), posted.end(), [&](const ClientWindow::Posted& p) {
                return (wParam < 0 || p.wParam == static_cast<plat::win::WPARAM>(wParam)) &&
                       (lParam < 0 || p.lParam == static_cast<plat::win::LPARAM>(lParam));
            });
        });
    }
    bool WaitStatus(const Status& status) {
        return EnginePlayer::PumpUntil([&] {
            const auto statuses = player_.StatusRecords();
            return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
        });
    }
    // The title time that the navigator reports next, in ms.
    bool WaitTimeBetween(std::uint32_t from, std::uint32_t to) {
        return EnginePlayer::PumpUntil([&] {
            const auto times = player_.PostedOf(kMsgCoreTime);
            return !times.empty() && times.back().wParam >= from && times.back().wParam <= to;
        });
    }
    // The time messages that arrived since the moment.
    std::vector<ClientWindow::Posted> TimesSince(std::chrono::steady_clock::time_point since) const {
        std::vector<ClientWindow::Posted> times = player_.PostedOf(kMsgCoreTime);
        std::erase_if(times, [&](const ClientWindow::Posted& p) { return p.at < since; });
        return times;
    }
    // Where the pipeline stood as each of those came.
    std::vector<PipelineSample> SamplesSince(std::chrono::steady_clock::time_point since) const {
        std::vector<PipelineSample> samples = samples_;
        std::erase_if(samples, [&](const PipelineSample& s) { return s.at < since; });
        return samples;
    }
    // When the title message of the title last arrived.
    std::chrono::steady_clock::time_point WhenTitleTold(std::uint32_t title) const {
        std::chrono::steady_clock::time_point when{};
        for (const ClientWindow::Posted& p : player_.PostedOf(kMsgCoreTitleChapter)) {
            if (p.wParam == kTitleChapterTitle && p.lParam == static_cast<plat::win::LPARAM>(title)) {
                when = p.at;
            }
        }
        return when;
    }
    int Rate(std::int32_t thousandths) {
        TOrderRate record{{0, sizeof(record)}, thousandths};
        return player_.Send(kOrderRate, &record);
    }
    TGraphEngine& Engine() { return *player_.Player().Engine(); }

    EnginePlayer player_;

private:
    void Sample(const ClientWindow::Posted& posted) {
        std::uint32_t shown = 0;
        std::uint32_t flags = 0;
        const std::optional<std::chrono::nanoseconds> clock = player_.ClockTime();
        if (clock && player_.Player().Engine() != nullptr && Engine().GetPosition(shown, flags, nullptr)) {
            samples_.push_back({posted.at, static_cast<double>(posted.wParam), static_cast<double>(shown),
                                Ms(*clock).count()});
        }
    }

    std::vector<PipelineSample> samples_;
};

// Ms the picture may stray from the pipeline clock, longer where the sanitizers slow the pipeline down.
constexpr double kPace = 200.0 * TOVRIN_TEST_SLOWDOWN;
// Ms of title time the picture may have moved on from the time told by the time its message arrives:
// the time told is the second the picture shows, told as it starts to show it.
constexpr double kToldWithin = 1000.0;

// The largest difference between how far the picture moved and how far the pipeline clock moved, each
// sample against the first.
double LargestStray(const std::vector<PipelineSample>& samples) {
    double largest = 0;
    for (const PipelineSample& s : samples) {
        largest = std::max(largest,
                           std::abs((s.shown - samples.front().shown) - (s.clock - samples.front().clock)));
    }
    return largest;
}

// The largest distance between a time told and the time the picture showed as it arrived.
double LargestToldDistance(const std::vector<PipelineSample>& samples) {
    double largest = 0;
    for (const PipelineSample& s : samples) {
        largest = std::max(largest, std::abs(s.shown - s.told));
    }
    return largest;
}

// The samples, for failure messages.
std::string Describe(const std::vector<PipelineSample>& samples) {
    std::string told;
    for (const PipelineSample& s : samples) {
        told += std::to_string(static_cast<int>(s.told)) + " told at " +
                std::to_string(static_cast<int>(s.shown)) + " shown, clock at " +
                std::to_string(static_cast<int>(s.clock - samples.front().clock)) + " ms; ";
    }
    return told;
}

// The picture keeps pace with the pipeline clock, and each time is told while the picture shows it.
void ExpectToldInStep(const std::vector<PipelineSample>& samples) {
    ASSERT_FALSE(samples.empty()) << "no time message came while the pipeline played";
    const std::string told = Describe(samples);
    EXPECT_LE(LargestStray(samples), kPace) << told;
    EXPECT_LE(LargestToldDistance(samples), kToldWithin) << told;
}

// The pipeline clock's time from the first sample to the first one showing the last place: a scan moves
// the picture in steps and holds each for a while, so later samples of that place tell nothing of its
// speed.
double ClockToLastPlace(const std::vector<PipelineSample>& samples) {
    const auto last = std::find_if(samples.begin(), samples.end(),
                                   [&](const PipelineSample& s) { return s.shown == samples.back().shown; });
    return last->clock - samples.front().clock;
}

// How fast the picture moved over that time, against the pipeline clock (0 when it did not move).
double Speed(const std::vector<PipelineSample>& samples) {
    const double moved = samples.back().shown - samples.front().shown;
    return moved != 0 ? moved / ClockToLastPlace(samples) : 0.0;
}

// How far that speed may be off: as far as the pace lets each of the two samples stray over the time
// between them, and never less than `least` (only that when the picture did not move).
double SpeedSlack(const std::vector<PipelineSample>& samples, double least) {
    const double clock = ClockToLastPlace(samples);
    return clock > 0 ? std::max(least, 2 * kPace / clock) : least;
}

TEST_F(TGraphEngineDvdTest, FirstPlayShowsTheMenuAndAButtonPlaysTitleOne) {
    StartDisc();
    // The graph is a disc graph, the disc is announced by its identifier, the menu is a domain change.
    const auto statuses = player_.StatusRecords();
    const auto configuration = std::find_if(statuses.begin(), statuses.end(),
                                            [](const Status& s) { return s.kind == kStatusConfiguration; });
    ASSERT_NE(configuration, statuses.end());
    EXPECT_NE(configuration->value1 & kConfigDvd, 0u);
    ASSERT_TRUE(WaitPosted(kMsgCoreNewMedia));
    const ClientWindow::Posted disc = player_.PostedOf(kMsgCoreNewMedia).front();
    EXPECT_TRUE(disc.wParam != 0 || disc.lParam != 0) << "a disc has an identifier";
    EXPECT_TRUE(player_.HasStatus(kStatusDomainChanged));
    EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return player_.HasStatus(kStatusUserOperations); }));
    EXPECT_EQ(player_.PlayState(), kPlayStatePlaying);

    // In a menu: no chapter jumps and no relative seeks; an unknown button action does nothing.
    EXPECT_EQ(player_.Send(kOrderNextChapter), -1);
    TOrderRelativeSeek seek{{0, sizeof(seek)}, 1000};
    EXPECT_EQ(player_.Send(kOrderRelativeSeek, &seek), -1);
    EXPECT_EQ(Button(7), 0);
    EXPECT_TRUE(player_.Texts().empty()) << testing::PrintToString(player_.Texts());

    player_.Forget();
    ASSERT_EQ(Button(4), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 1));
    EXPECT_FALSE(Engine().IsInDvdMenu());
    EXPECT_TRUE(WaitStatus({kStatusDomainChanged, 0, 0}));
    // Title 1 lasts 6 s: its length comes with the frame-rate flags, the time at 30 frames per second.
    ASSERT_TRUE(WaitPosted(kMsgCoreDuration, -1, kNtscFlags));
    EXPECT_NEAR(static_cast<double>(player_.PostedOf(kMsgCoreDuration).back().wParam), 6000.0, 300.0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTime, -1, 30));
    // The streams of the new title: two audio and two subpicture streams.
    const auto streams = player_.RecordsOf(kCoreMessageStreams);
    ASSERT_FALSE(streams.empty());
    std::uint32_t counts[2] = {};
    std::memcpy(&counts[0], streams.back().data() + 20, 4);
    std::memcpy(&counts[1], streams.back().data() + 152, 4);
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[1], 2u);
    // Buttons need a menu.
    EXPECT_EQ(Button(0), -1);
}

TEST_F(TGraphEngineDvdTest, MouseActivationAtAPointPlaysThatButtonsTitle) {
    StartDisc();
    plat::win::RECT client{};
    ASSERT_TRUE(plat::win::GetClientRect(Engine().Handle(), &client));
    // Button 2 covers (420, 200)-(620, 260) of the 720 x 480 picture.
    const int x = client.right > 0 ? 500 * client.right / 720 : 500;
    const int y = client.bottom > 0 ? 230 * client.bottom / 480 : 230;
    player_.Forget();
    plat::win::SendMessage(Engine().Handle(), plat::win::WM_LBUTTONDOWN, 0, (y << 16) | x);
    EXPECT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
}

TEST_F(TGraphEngineDvdTest, TitlesChaptersAndTimeJumps) {
    StartTitle1();
    player_.Forget();
    ASSERT_EQ(TitleChapter(2, 0), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 1));

    player_.Forget();
    ASSERT_EQ(TitleChapter(1, 2), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 2));
    ASSERT_TRUE(WaitTimeBetween(1700, 3500));

    player_.Forget();
    ASSERT_EQ(player_.Send(kOrderNextChapter), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 3));
    player_.Forget();
    ASSERT_EQ(player_.Send(kOrderPreviousChapter), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 2));

    // Title 0 is the current title: 4 s into title 1 is in its third chapter.
    player_.Forget();
    ASSERT_EQ(TimeInTitle(0, PackedTime(0, 0, 4, 0)), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 3));
    EXPECT_TRUE(WaitTimeBetween(3500, 5900));
    // A relative seek moves within the title, after its debounce.
    player_.Forget();
    TOrderRelativeSeek back{{0, sizeof(back)}, -3000};
    ASSERT_EQ(player_.Send(kOrderRelativeSeek, &back), 0);
    EXPECT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 1));
    // A time the title does not have is refused.
    EXPECT_EQ(TimeInTitle(1, PackedTime(0, 1, 0, 0)), -1);

    // The chapter table: two titles of three and two chapters.
    void* out = nullptr;
    ASSERT_EQ(player_.Send(kOrderTitlesChapters, nullptr, &out), 0);
    std::uint32_t table[5] = {};
    std::memcpy(table, static_cast<const std::byte*>(out) + 4, sizeof(table));
    std::free(out);
    EXPECT_EQ(std::vector<std::uint32_t>(table, table + 4), (std::vector<std::uint32_t>{12, 2, 3, 2}));
}

TEST_F(TGraphEngineDvdTest, DiscInformationGivesTheTitlesAttributesAndTheCurrentStreams) {
    StartTitle1();
    auto information = std::make_unique<TOrderDiscInformation>();
    information->head = {0, sizeof(TOrderDiscInformation)};
    information->title = 1;
    ASSERT_EQ(player_.Send(kOrderDiscInformation, information.get()), 0);
    plat::dvd::DvdTitleAttributes title{};
    std::memcpy(&title, information->titleAttributes, sizeof(title));
    EXPECT_EQ(title.audioStreamCount, 2u);
    EXPECT_EQ(title.subpictureStreamCount, 2u);
    EXPECT_EQ(title.video.frameHeight, 480u);
    EXPECT_EQ(information->audioStream, 0u);
    EXPECT_EQ(information->angle, 1u);

    // A title the disc does not have fails, and the current streams are filled all the same.
    information->title = 9;
    information->audioStream = 0xEEEE;
    information->angle = 0xEEEE;
    EXPECT_EQ(player_.Send(kOrderDiscInformation, information.get()), -1);
    EXPECT_EQ(information->audioStream, 0u);
    EXPECT_EQ(information->angle, 1u);
}

TEST_F(TGraphEngineDvdTest, AudioAndSubpictureStreamsSwitchAndAreTold) {
    StartTitle1();
    player_.Forget();
    TOrderStreams audio{{0, sizeof(TOrderStreams)}, 1, 0, 0, {}, 0};
    ASSERT_EQ(player_.Send(kOrderAudioStream, &audio), 1);
    EXPECT_TRUE(WaitStatus({kStatusAudioStream, 2, 1}));
    EXPECT_TRUE(player_.HasStatus(kStatusSubpicture));
    EXPECT_TRUE(player_.HasStatus(kStatusAngle));
    audio.audio = 5; // the title has two
    EXPECT_EQ(player_.Send(kOrderAudioStream, &audio), 0);

    // Stream -1 with state 1 shows the current stream; stream 1 with 255 keeps it shown; state 0 hides.
    player_.Forget();
    ASSERT_EQ(Streams(kOrderSubpictureStream, 0, 0xFFFFFFFF, 1), 0);
    EXPECT_TRUE(WaitStatus({kStatusSubpicture, 2, kShown | 0}));
    player_.Forget();
    ASSERT_EQ(Streams(kOrderSubpictureStream, 0, 1, 255), 0);
    EXPECT_TRUE(WaitStatus({kStatusSubpicture, 2, kShown | 1}));
    player_.Forget();
    ASSERT_EQ(Streams(kOrderSubpictureStream, 0, 0xFFFFFFFF, 0), 0);
    EXPECT_TRUE(WaitStatus({kStatusSubpicture, 2, 1}));
    // The disc has one angle.
    TOrderStreams angle{{0, sizeof(TOrderStreams)}, 0, 0, 0, {}, 2};
    EXPECT_EQ(player_.Send(kOrderAngle, &angle), -1);
}

// Menu ids are those of the order record: 2 title, 3 root; any other value is the title menu. The
// disc has a title menu only.
TEST_F(TGraphEngineDvdTest, MenuOrdersOpenTheMenuTheyNameAndAButtonReturnsToTheTitle) {
    StartTitle1();
    EXPECT_EQ(Menu(3), -1) << "the disc has no root menu";
    for (const std::uint8_t menu : {std::uint8_t{2}, std::uint8_t{9}}) {
        SCOPED_TRACE(static_cast<int>(menu));
        player_.Forget();
        ASSERT_EQ(Menu(menu), 0);
        ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdMenu(); }));
        EXPECT_TRUE(WaitStatus({kStatusDomainChanged, 0, 0}));
        player_.Forget();
        ASSERT_TRUE(ButtonOnceShown(4));
        ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
        EXPECT_FALSE(Engine().IsInDvdMenu());
    }
}

TEST_F(TGraphEngineDvdTest, OperationsTheLockedDiscProhibitsAreRefused) {
    StartTitle1("locked");
    const std::uint32_t prohibited = plat::dvd::uop::PlayNextChapter |
                                     plat::dvd::uop::PlayPrevOrReplayChapter | plat::dvd::uop::ShowMenuTitle |
                                     plat::dvd::uop::SelectAudioStream;
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] {
        const auto statuses = player_.StatusRecords();
        return std::any_of(statuses.begin(), statuses.end(), [&](const Status& s) {
            return s.kind == kStatusUserOperations && (s.value1 & prohibited) == prohibited;
        });
    }));
    player_.Forget();
    EXPECT_EQ(player_.Send(kOrderNextChapter), -1);
    EXPECT_EQ(player_.Send(kOrderPreviousChapter), -1);
    EXPECT_EQ(Menu(2), -1);
    EXPECT_EQ(TimeInTitle(0, PackedTime(0, 0, 4, 0)), -1);
    EXPECT_EQ(Streams(kOrderAudioStream, 1, 0, 0), 0);
    EXPECT_TRUE(player_.Texts().empty()) << testing::PrintToString(player_.Texts());
    EXPECT_FALSE(Engine().IsInDvdMenu());
}

// The subtitle clock follows the time messages: they come as the picture shows the time, in step
// with the clock, also after a jump to another title.
TEST_F(TGraphEngineDvdTest, TimeMessagesKeepPaceWithThePictureAndTheClock) {
    StartTitle1();
    ASSERT_TRUE(WaitTimeBetween(3000, 3999));
    std::vector<ClientWindow::Posted> times = TimesSince(WhenTitleTold(1));
    ASSERT_GE(times.size(), 4u);
    EXPECT_LT(times.front().wParam, 100u);
    ExpectToldInStep(SamplesSince(WhenTitleTold(1)));

    ASSERT_EQ(TitleChapter(2, 0), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    ASSERT_TRUE(WaitTimeBetween(2000, 2999));
    times = TimesSince(WhenTitleTold(2));
    ASSERT_GE(times.size(), 3u);
    EXPECT_LT(times.front().wParam, 100u);
    ExpectToldInStep(SamplesSince(WhenTitleTold(2)));
}

// Title 1 of the chained disc lasts 4 s and goes on to title 3: title 3 is told when title 1 has played.
TEST_F(TGraphEngineDvdTest, AChainedTitleIsToldWhenThePictureReachesIt) {
    player_.Describe(kDiscGraph, Disc("chained"));
    ASSERT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 3));
    EXPECT_GE(Ms(WhenTitleTold(3) - WhenTitleTold(1)).count(), 3600) << "not while title 1 is shown";
    ASSERT_TRUE(WaitTimeBetween(1000, 1999));
    const std::vector<ClientWindow::Posted> times = TimesSince(WhenTitleTold(3));
    EXPECT_LT(times.front().wParam, 100u);
    ExpectToldInStep(SamplesSince(WhenTitleTold(3)));
}

TEST_F(TGraphEngineDvdTest, StopPlayStopSucceedsOnTheFolderAndTheImage) {
    for (const char* disc : {"disc", "disc.iso"}) {
        SCOPED_TRACE(disc);
        StartDisc(disc);
        EXPECT_EQ(player_.Send(kOrderStop), 0);
        EXPECT_EQ(player_.PlayState(), kPlayStateStopped);
        ASSERT_EQ(player_.Send(kOrderPlay), 0);
        ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdMenu(); }))
            << "the disc plays again";
        EXPECT_EQ(player_.Send(kOrderStop), 0);
        EXPECT_EQ(player_.PlayState(), kPlayStateStopped);
        EXPECT_TRUE(player_.Texts().empty()) << testing::PrintToString(player_.Texts());
    }
}

TEST_F(TGraphEngineDvdTest, TwiceTheSpeedForwardsScansAndPlayReturnsToNormalSpeed) {
    StartTitle1();
    ASSERT_TRUE(WaitTimeBetween(1000, 1999));
    const auto from = std::chrono::steady_clock::now();
    ASSERT_EQ(Rate(2000), 0);
    EXPECT_EQ(player_.PlayState(), kPlayStateScanning);
    ASSERT_TRUE(WaitTimeBetween(4000, 5999));
    const std::vector<PipelineSample> samples = SamplesSince(from);
    ASSERT_GE(samples.size(), 3u);
    EXPECT_NEAR(Speed(samples), 2.0, SpeedSlack(samples, 0.5)) << Describe(samples);
    ASSERT_EQ(player_.Send(kOrderPlay), 0);
    EXPECT_EQ(player_.PlayState(), kPlayStatePlaying);
}

TEST_F(TGraphEngineDvdTest, TwiceTheSpeedBackwardsScansBackToTheTitlesStart) {
    StartTitle1();
    ASSERT_TRUE(WaitTimeBetween(4000, 4999));
    const auto from = std::chrono::steady_clock::now();
    ASSERT_EQ(Rate(-2000), 0);
    EXPECT_EQ(player_.PlayState(), kPlayStateScanning);
    ASSERT_TRUE(WaitTimeBetween(0, 999)) << "the scan reached the start";
    const std::vector<PipelineSample> samples = SamplesSince(from);
    ASSERT_GE(samples.size(), 2u);
    EXPECT_NEAR(Speed(samples), -2.0, SpeedSlack(samples, 0.8)) << Describe(samples);
    // Pausing a scan returns to normal speed first.
    ASSERT_EQ(player_.Send(kOrderPauseToggle), 0);
    EXPECT_EQ(player_.PlayState(), kPlayStatePaused);
}

// Title 1 playing into a video surface with the subtitles of a profile page for it: a short line over
// its first two seconds, a long one from the third to the sixth.
class TGraphEngineDvdSubtitleTest : public TGraphEngineDvdTest {
protected:
    TGraphEngineDvdSubtitleTest() : TGraphEngineDvdTest(EnginePlayer::Renderers::Surface) {}

    void SetUp() override {
        if (!LoadTestFont()) {
            GTEST_SKIP() << "the test font " << TestFontPath() << " is missing (fonts-dejavu-core)";
        }
        player_.Player().SetScreenSize([] { return TScreenSize{1024, 768}; });
        ASSERT_NO_FATAL_FAILURE(StartTitle1());
        ASSERT_TRUE(
            scene_.SendScript(1, {{1, 0, 2000, 0, u"Early"}, {2, 3000, 6000, 0, u"A much later line"}}));
    }

    SubtitleScene scene_{player_};
};

// While paused a time jump shows its place and tells its time: the subtitle clock takes that time at
// once and the picture comes to show the subtitle of that time, forwards and back, by small steps and
// by jumps that a running clock would report only a step later. The navigator lands on the nearest
// unit of the title, so the time told decides which subtitle is due.
TEST_F(TGraphEngineDvdSubtitleTest, ATimeJumpWhilePausedShowsTheSubtitleOfItsTime) {
    ASSERT_TRUE(WaitTimeBetween(1000, 1999));
    ASSERT_EQ(player_.Send(kOrderPauseToggle), 0);
    for (const std::uint8_t seconds : {4, 1, 5, 2, 1}) {
        SCOPED_TRACE(static_cast<int>(seconds));
        player_.Forget();
        ASSERT_EQ(TimeInTitle(0, PackedTime(0, 0, seconds, 0)), 0);
        const std::uint32_t target = seconds * 1000u;
        ASSERT_TRUE(WaitTimeBetween(target - 500, target + 500));
        const auto told = static_cast<std::int32_t>(player_.PostedOf(kMsgCoreTime).back().wParam);
        EXPECT_EQ(player_.Send(kOrderClockTime), told);
        using Shown = SubtitleScene::Shown;
        const Shown due = told < 2000 ? Shown::Short : told >= 3000 ? Shown::Long : Shown::None;
        EXPECT_TRUE(EnginePlayer::PumpUntil([&] {
            return SubtitleScene::SubtitleIn(scene_.CurrentPicture()) == due;
        })) << "at "
            << told << " ms the picture shows subtitle "
            << static_cast<int>(SubtitleScene::SubtitleIn(scene_.CurrentPicture()));
        EXPECT_EQ(player_.PlayState(), kPlayStatePaused);
    }
}

// The disc playing into a video surface, as the program shows it.
class TGraphEngineDvdSurfaceTest : public TGraphEngineDvdTest {
protected:
    static constexpr double kPictureMs = 40.0; // the numbered discs show 25 pictures per second

    TGraphEngineDvdSurfaceTest() : TGraphEngineDvdTest(EnginePlayer::Renderers::Surface) {}

    // A title of a numbered disc, told between `from` and `until`: every one of its pictures from the
    // first is shown, in order, each when the clock reaches it (a slow machine may drop one that is
    // late, never a run), and its time follows the pictures from 0.
    void ExpectShownWholeInTime(const NumberedPictures& received, int title, int pictures,
                                std::chrono::steady_clock::time_point from,
                                std::chrono::steady_clock::time_point until) const {
        SCOPED_TRACE("title " + std::to_string(title));
        const std::vector<NumberedPictures::Picture> shown = received.OfTitle(title);
        const std::string told = NumberedPictures::Describe(shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().number, 0) << told;
        EXPECT_GE(shown.back().number, pictures - 2) << told;
        double largestStray = 0;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GT(shown[i].number, shown[i - 1].number) << told;
            EXPECT_LE(shown[i].number - shown[i - 1].number, kPace / kPictureMs) << told;
            const double due = kPictureMs * (shown[i].number - shown.front().number);
            largestStray = std::max(largestStray, std::abs(Ms(shown[i].at - shown.front().at).count() - due));
        }
        EXPECT_LE(largestStray, kPace) << told;

        std::vector<ClientWindow::Posted> times = TimesSince(from);
        std::erase_if(times, [&](const ClientWindow::Posted& p) { return p.at >= until; });
        ASSERT_GE(times.size(), static_cast<std::size_t>(pictures * kPictureMs / 1000)); // about one a second
        EXPECT_LT(times.front().wParam, 100u);
        std::vector<PipelineSample> samples = SamplesSince(from);
        std::erase_if(samples, [&](const PipelineSample& s) { return s.at >= until; });
        ExpectToldInStep(samples);
        EXPECT_GE(Ms(until - from).count(), pictures * kPictureMs - kPace);
    }
};

// The menu's second of video ends in a still that holds its last picture, which no pause ever
// completes: the release ends the graph at once instead of waiting out the state change.
TEST_F(TGraphEngineDvdSurfaceTest, ReleasingTheGraphOnAStillMenuIsPrompt) {
    StartDisc();
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdStill(); })) << "the menu's still";
    // Its second of picture and sound has played out: nothing is left that a pause could show.
    ASSERT_TRUE(player_.WaitRunningTime(std::chrono::seconds(2)));
    const auto from = std::chrono::steady_clock::now();
    player_.Player().Close();
    const Ms took = std::chrono::steady_clock::now() - from;
    EXPECT_LT(took.count(), Ms(TStateWait::kLimit).count() / 2) << "the release waited for a pause";
}

// A stop on the held still menu does not wait out the pause either, and playing starts the disc over.
TEST_F(TGraphEngineDvdSurfaceTest, StoppingOnAStillMenuIsPromptAndPlayStartsTheDiscOver) {
    StartDisc();
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdStill(); })) << "the menu's still";
    ASSERT_TRUE(player_.WaitRunningTime(std::chrono::seconds(2)));
    const auto from = std::chrono::steady_clock::now();
    EXPECT_EQ(player_.Send(kOrderStop), 0);
    const Ms took = std::chrono::steady_clock::now() - from;
    EXPECT_LT(took.count(), Ms(TStateWait::kLimit).count() / 2) << "the stop waited for a pause";
    EXPECT_EQ(player_.PlayState(), kPlayStateStopped);
    ASSERT_EQ(player_.Send(kOrderPlay), 0);
    EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdMenu(); }));
}

// A first title reached from the first-play program, shown into the surface as the program shows it:
// all its four seconds, with its time following the picture from 0, before it goes on to title 3. On
// the chained disc it is reached at once; on the still-menu disc after a second of red menu picture
// held for a 3 s pause.
TEST_F(TGraphEngineDvdSurfaceTest, AChainedTitleFromTheFirstPlayShowsWholeInStepWithItsTime) {
    const std::pair<const char*, double> discs[] = {{"chained", 0.0}, {"stillmenu", 4000 - kPace}};
    for (const auto& [disc, menuMs] : discs) {
        SCOPED_TRACE(disc);
        player_.Forget();
        player_.Describe(kDiscGraph, Disc(disc));
        ASSERT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
        const auto played = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
        ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 3));
        std::vector<ClientWindow::Posted> times = TimesSince(WhenTitleTold(1));
        std::erase_if(times, [&](const ClientWindow::Posted& p) { return p.at >= WhenTitleTold(3); });
        std::string told;
        for (const ClientWindow::Posted& p : times) {
            told += std::to_string(p.wParam) + " ms at " +
                    std::to_string(Ms(p.at - times.front().at).count()) + "; ";
        }
        EXPECT_GE(Ms(WhenTitleTold(1) - played).count(), menuMs);
        ASSERT_GE(times.size(), 4u) << told;
        EXPECT_LT(times.front().wParam, 100u) << told;
        std::vector<PipelineSample> samples = SamplesSince(WhenTitleTold(1));
        std::erase_if(samples, [&](const PipelineSample& s) { return s.at >= WhenTitleTold(3); });
        ExpectToldInStep(samples);
        EXPECT_GE(Ms(WhenTitleTold(3) - WhenTitleTold(1)).count(), 3600) << told;
        ASSERT_EQ(player_.Send(kOrderStop), 0);
    }
}

// The late-sound disc's title 1, reached from its first-play program through a menu program and going
// on to the other titleset's title 2: its sound starts 0.3 s after its picture and is decoded before
// its first picture is, yet every picture from the first is shown when the clock reaches it.
TEST_F(TGraphEngineDvdSurfaceTest, ATitleWhoseSoundStartsLateShowsEveryPictureFromItsFirst) {
    NumberedPictures received(*player_.Surface());
    player_.Describe(kDiscGraph, Disc("latesound"));
    ASSERT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return !received.OfTitle(2).empty(); }));
    ExpectShownWholeInTime(received, 1, 100, WhenTitleTold(1), WhenTitleTold(2));
}

// The later-sound disc: title 1's sound starts 1.5 s after its picture, longer than the read-ahead
// that goes before the first picture is shown, and title 2 after it has no sound at all. Both start
// with their first picture and play in time.
TEST_F(TGraphEngineDvdSurfaceTest, TitlesWhoseSoundStartsLongAfterThePictureOrNeverPlayInTime) {
    // Title 2 has 50 pictures; the disc stops with the last one or two still in the decoder.
    constexpr int kTitle2Pictures = 49;
    NumberedPictures received(*player_.Surface());
    player_.Describe(kDiscGraph, Disc("latersound"));
    ASSERT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] {
        const std::vector<NumberedPictures::Picture> shown = received.OfTitle(2);
        return !shown.empty() && shown.back().number >= kTitle2Pictures - 2;
    })) << NumberedPictures::Describe(received.OfTitle(2));
    ExpectShownWholeInTime(received, 1, 75, WhenTitleTold(1), WhenTitleTold(2));
    ExpectShownWholeInTime(received, 2, kTitle2Pictures, WhenTitleTold(2), std::chrono::steady_clock::now());
}

// The later-sound disc's title 2 (16:9, like title 1) is short, has no sound and ends the disc: its
// reading is over, and the disc read to its stop, by the time its pictures are shown. They are laid
// out 16:9 as long as they are shown, not with the aspect of where the reading went.
TEST_F(TGraphEngineDvdSurfaceTest, AShortTitleReadToTheDiscsStopIsLaidOutWithItsOwnAspect) {
    constexpr int kTitle2Pictures = 49;
    NumberedPictures received(*player_.Surface());
    player_.Describe(kDiscGraph, Disc("latersound"));
    ASSERT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return !received.OfTitle(2).empty(); }));
    const auto aspectBox = [&] {
        TVideoSizes sizes{};
        EXPECT_TRUE(Engine().Placement().GetVideoSizes(sizes));
        return std::pair{sizes.aspectBox.width, sizes.aspectBox.height};
    };
    EXPECT_EQ(aspectBox(), (std::pair{1024, 576})) << "title 2's first picture";
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] {
        const std::vector<NumberedPictures::Picture> shown = received.OfTitle(2);
        return !shown.empty() && shown.back().number >= kTitle2Pictures / 2;
    }));
    EXPECT_EQ(aspectBox(), (std::pair{1024, 576})) << "title 2 halfway";
}

// The disc's menu in a panel of another aspect than the menu picture's, in the window (the screen of
// another size) and in full screen.
class TGraphEngineDvdPanelTest : public TGraphEngineDvdSurfaceTest {
protected:
    struct Case {
        const char* disc;
        double aspect; // the menu picture's display aspect
        QSize panel;
        bool fullScreen;
        std::uint32_t mode; // 0 letter box, 1 stretched, 2 crop
        QPoint beside;      // a point of the panel where no picture is shown
    };

    // Each new picture wakes the event loop that waits for what it shows.
    TGraphEngineDvdPanelTest()
        : wake_(player_.Surface()->AddFrameListener([](const plat::video::VideoFrame&) {
              QMetaObject::invokeMethod(
                  QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
          })) {}
    ~TGraphEngineDvdPanelTest() override { player_.Surface()->RemoveFrameListener(wake_); }

    // The panel, the full-screen window and the layout; the screen is the full-screen window's size,
    // which the window does not have.
    void ShowIn(const Case& c) {
        const QSize screen = c.fullScreen ? c.panel : QSize(1280, 1024);
        plat::win::SetWindowPos(panel_.hwnd(), 0, 0, 0, c.panel.width(), c.panel.height(),
                                plat::win::SWP_NOZORDER);
        plat::win::SetWindowPos(fullScreen_.hwnd(), 0, 0, 0, screen.width(), screen.height(),
                                plat::win::SWP_NOZORDER);
        player_.Player().SetScreenSize([screen] { return TScreenSize{screen.width(), screen.height()}; });
        TOrderParentWindows parents{{0, sizeof(parents)}, panel_.hwnd(), fullScreen_.hwnd()};
        ASSERT_EQ(player_.Send(kOrderParentWindows, &parents), 0);
        TOrderDisplayMode display{{0, sizeof(display)},
                                  c.fullScreen ? kDisplayModeFullScreen : kDisplayModeWindow};
        ASSERT_EQ(player_.Send(kOrderDisplayMode, &display), 0);
        ASSERT_NO_FATAL_FAILURE(SetMode(c.mode));
        ASSERT_EQ(player_.Send(kOrderRefreshPosition), 0);
    }
    void SetMode(std::uint32_t mode) {
        TOrderVideoLayout layout{};
        layout.head = {0, sizeof(layout)};
        layout.aspect[0] = mode;
        layout.apply = 1;
        ASSERT_EQ(player_.Send(kOrderVideoLayout, &layout), 0);
    }

    // Where the panel shows the 720 x 480 picture, worked out from the menu's aspect and the mode.
    static QRectF PictureIn(const Case& c) {
        const double width = c.panel.width();
        const double height = c.panel.height();
        if (c.mode == 1) {
            return {0, 0, width, height};
        }
        const bool wider = width / height > c.aspect;
        const bool fitHeight = c.mode == 2 ? !wider : wider;
        const QSizeF size = fitHeight ? QSizeF(height * c.aspect, height) : QSizeF(width, width / c.aspect);
        return {(width - size.width()) / 2, (height - size.height()) / 2, size.width(), size.height()};
    }
    // The panel point of a picture point.
    static int PackedPoint(const Case& c, double x, double y) {
        const QRectF picture = PictureIn(c);
        const auto px = static_cast<int>(picture.left() + x * picture.width() / 720);
        const auto py = static_cast<int>(picture.top() + y * picture.height() / 480);
        return (py << 16) | px;
    }
    void Mouse(plat::win::UINT message, int packed) {
        plat::win::SendMessage(Engine().Handle(), message, 0, packed);
    }

    // Whether the menu picture shows the highlight's red frame around the button starting at `left`.
    bool Highlighted(int left) const {
        const QImage picture = player_.Surface()->DisplayedImage();
        if (picture.isNull()) {
            return false;
        }
        const QColor edge =
            picture.pixelColor(left * picture.width() / 720 + 2, 230 * picture.height() / 480);
        return edge.red() > 160 && edge.green() < 100 && edge.blue() < 100;
    }

    // The first and last columns of the panel that show the picture, along a row near its top.
    std::pair<int, int> PictureColumns(QSize panel) const {
        QImage shown(panel, QImage::Format_RGB32);
        QPainter painter(&shown);
        player_.Surface()->Paint(painter, panel);
        painter.end();
        std::pair<int, int> columns(-1, -1);
        for (int x = 0; x < panel.width(); ++x) {
            if (shown.pixelColor(x, 20).value() > 40) {
                columns = {columns.first < 0 ? x : columns.first, x};
            }
        }
        return columns;
    }

    plat::video::VideoSurface::ListenerId wake_;
    plat::win::testing::TestWindow panel_;
    plat::win::testing::TestWindow fullScreen_;
};

// The menu's buttons (b1 over (100, 200)-(300, 260), b2 over (420, 200)-(620, 260) of its 720 x 480
// picture) answer the mouse where the panel shows them: the picture letter-boxed, stretched or cropped.
// Points near the buttons' inner edges tell a point mapped through the picture from one stretched over
// the whole panel; a click beside the picture selects nothing.
TEST_F(TGraphEngineDvdPanelTest, ButtonsAnswerThePointsOfThePictureWhereverThePanelShowsIt) {
    const Case cases[] = {
        {"disc", 4.0 / 3, {640, 360}, false, 0, {40, 180}},
        {"disc", 4.0 / 3, {640, 360}, true, 0, {600, 250}},
        {"disc", 4.0 / 3, {640, 360}, false, 1, {-1, -1}},
        {"disc", 4.0 / 3, {640, 360}, true, 2, {-1, -1}},
        {"widemenu", 16.0 / 9, {480, 360}, false, 0, {200, 20}},
        {"widemenu", 16.0 / 9, {480, 360}, true, 0, {300, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.disc) + (c.fullScreen ? " in full screen" : " in the window") + ", mode " +
                     std::to_string(c.mode));
        ASSERT_NO_FATAL_FAILURE(ShowIn(c));
        ASSERT_NO_FATAL_FAILURE(StartDisc(c.disc));
        ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Highlighted(100); })) << "b1 is selected first";
        // Just inside b2's left edge, then just inside b1's right edge.
        Mouse(plat::win::WM_MOUSEMOVE, PackedPoint(c, 428, 230));
        EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return Highlighted(420) && !Highlighted(100); }))
            << "hovering over b2 selects it";
        Mouse(plat::win::WM_MOUSEMOVE, PackedPoint(c, 292, 230));
        EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return Highlighted(100) && !Highlighted(420); }))
            << "hovering over b1 selects it";
        player_.Forget();
        if (c.beside.x() >= 0) {
            Mouse(plat::win::WM_LBUTTONDOWN, (c.beside.y() << 16) | c.beside.x());
        }
        Mouse(plat::win::WM_LBUTTONDOWN, PackedPoint(c, 428, 230));
        ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle)) << "no title plays";
        const auto titles = player_.PostedOf(kMsgCoreTitleChapter);
        const auto title = std::find_if(titles.begin(), titles.end(), [](const ClientWindow::Posted& p) {
            return p.wParam == kTitleChapterTitle;
        });
        EXPECT_EQ(title->lParam, 2) << "a click on b2 plays title 2, and one beside the picture nothing";
        ASSERT_EQ(player_.Send(kOrderStop), 0);
    }
}

// The 4:3 menu's still picture in a 16:9 panel: each mode shows it alike in the window and in full screen
// (stretch and crop fill the panel, letter box leaves bars beside it), and a new mode shows at once,
// while the still holds the picture.
TEST_F(TGraphEngineDvdPanelTest, AspectModesShowAStillAlikeInTheWindowAndInFullScreenAtOnce) {
    const QSize panel(640, 360);
    const std::pair<std::uint32_t, std::pair<int, int>> modes[] = {
        {1, {0, 639}}, {2, {0, 639}}, {0, {80, 559}}, {2, {0, 639}}};
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "in full screen" : "in the window");
        ASSERT_NO_FATAL_FAILURE(ShowIn({"disc", 4.0 / 3, panel, fullScreen, 0, {-1, -1}}));
        ASSERT_NO_FATAL_FAILURE(StartDisc());
        ASSERT_TRUE(EnginePlayer::PumpUntil([&] { return Engine().IsInDvdStill() && Highlighted(100); }));
        for (const auto& [mode, columns] : modes) {
            ASSERT_NO_FATAL_FAILURE(SetMode(mode));
            EXPECT_EQ(PictureColumns(panel), columns) << "mode " << mode;
        }
        ASSERT_EQ(player_.Send(kOrderStop), 0);
    }
}

TEST_F(TGraphEngineDvdTest, RatesAreRefusedInAMenu) {
    StartDisc();
    EXPECT_EQ(Rate(2000), -1);
    EXPECT_EQ(Rate(-2000), -1);
    EXPECT_EQ(player_.PlayState(), kPlayStatePlaying);
    EXPECT_TRUE(player_.Texts().empty()) << "the graph has the navigator: no error is told";
}

// Discs that cannot be read fail the build with a text the client can show; nothing waits for them.
TEST(TGraphEngineBadDiscTest, UnreadableDiscsFailWithAClearError) {
    EnginePlayer player;
    const fs::path folder = player.Folder();
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "novideo/AUDIO_TS");
    fs::create_directories(folder / "truncated/VIDEO_TS");
    for (const auto& entry : fs::directory_iterator(Disc("disc") + "/VIDEO_TS")) {
        const fs::path to = folder / "truncated/VIDEO_TS" / entry.path().filename();
        fs::copy_file(entry.path(), to);
        if (entry.path().extension() == ".IFO" || entry.path().extension() == ".BUP") {
            fs::resize_file(to, 100);
        }
    }
    for (const char* disc : {"empty", "novideo", "truncated", "missing"}) {
        SCOPED_TRACE(disc);
        player.Forget();
        player.Describe(kDiscGraph, (folder / disc).string());
        EXPECT_EQ(player.Send(kOrderPlay), -1);
        EXPECT_TRUE(player.HasStatus(kStatusGraphBuilt));
        const auto texts = player.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "No valid DVD-Video volume could be located"),
                  texts.end())
            << testing::PrintToString(texts);
        EXPECT_EQ(player.PlayState(), kPlayStateStopped);
    }
}

// A disc whose title set played first cannot be read fails the build at once, with a text that names the
// disc; one whose title video is missing fails with the disc error. Neither waits for the preroll's time
// limit, whose text would come instead. A good disc plays afterwards.
TEST(TGraphEngineBadDiscTest, ADiscThatCannotBeReadOnFailsAtOnceWithItsOwnText) {
    using plat::dvd::test::Damage;
    EnginePlayer player;
    const fs::path folder = player.Folder();
    struct Case {
        const char* name;
        std::vector<plat::dvd::test::DamagedFile> damaged;
        std::string text; // names the disc after "the DVD "
    };
    const Case cases[] = {
        {"no title set",
         {{"VTS_01_0.IFO", Damage::Missing}, {"VTS_01_0.BUP", Damage::Unreadable}},
         ". A title set of the disc cannot be read: its information (.IFO file or .BUP copy) is missing, "
         "unreadable or damaged."},
        {"no title video",
         {{"VTS_01_1.VOB", Damage::Missing}},
         "An unexpected error (possibly incorrectly authored content) was encountered. Can't playback this "
         "DVD-Video disc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disc = plat::dvd::test::DamagedDisc(Disc("chained"), folder / c.name, c.damaged);
        const std::string expected =
            c.text.front() == '.' ? "Unable to play the DVD \"" + disc.string() + "\"" + c.text : c.text;
        player.Forget();
        player.Describe(kDiscGraph, disc.string());
        EXPECT_EQ(player.Send(kOrderPlay), -1);
        EXPECT_EQ(player.Texts(), std::vector<std::string>{expected});
        EXPECT_EQ(player.PlayState(), kPlayStateStopped);
    }
    player.Describe(kDiscGraph, Disc("disc"));
    EXPECT_EQ(player.Send(kOrderPlay), 0) << testing::PrintToString(player.Texts());
    EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return player.PlayState() == kPlayStatePlaying; }));
}

// The second title set of the disc cannot be read: its first title plays, and a jump to the second title
// stops the disc with the text a disc that fails as it starts gives.
TEST(TGraphEngineBadDiscTest, ATitleSetReachedLaterStopsTheDiscWithTheSameText) {
    using plat::dvd::test::Damage;
    EnginePlayer player;
    const fs::path disc =
        plat::dvd::test::DamagedDisc(Disc("latersound"), fs::path(player.Folder()) / "later",
                                     {{"VTS_02_0.IFO", Damage::Missing}, {"VTS_02_0.BUP", Damage::Missing}});
    player.Describe(kDiscGraph, disc.string());
    ASSERT_EQ(player.Send(kOrderPlay), 0) << testing::PrintToString(player.Texts());
    ASSERT_TRUE(EnginePlayer::PumpUntil([&] {
        const auto posted = player.PostedOf(kMsgCoreTitleChapter);
        return std::any_of(posted.begin(), posted.end(), [](const ClientWindow::Posted& p) {
            return p.wParam == kTitleChapterTitle && p.lParam == 1;
        });
    }));
    TOrderTitleChapter record{{0, sizeof(record)}, 2, 1};
    EXPECT_EQ(player.Send(kOrderTitleChapter, &record), -1);
    const std::vector<std::string> expected{"Unable to play the DVD \"" + disc.string() +
                                            "\". A title set of the disc cannot be read: its information "
                                            "(.IFO file or .BUP copy) is missing, unreadable or damaged."};
    EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return player.Texts() == expected; }))
        << testing::PrintToString(player.Texts());
    EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return player.PlayState() == kPlayStateStopped; }));
}

// Far longer than a disc of these takes to play through its menu.
constexpr std::chrono::seconds kLongestPlay{60 * TOVRIN_TEST_SLOWDOWN};

// Opens the disc as the player does, plays its first play's chain into the menu and, once the menu shows its
// buttons, activates the first (whose command is refused) and the second, which plays title 2; the text told
// then starts as expected (none when empty).
void PlayThroughMenuButtons(const fs::path& disc, const std::string& expected) {
    EnginePlayer player;
    player.Describe(kDiscGraph, disc.string());
    const bool played = player.Send(kOrderPlay) == 0;
    const auto button = [&](std::uint8_t action) {
        TOrderDvdButton record{{0, sizeof(record)}, action, {}};
        return player.Send(kOrderDvdButton, &record);
    };
    // Selecting the second button succeeds once the menu shows its buttons.
    const bool menu =
        played && EnginePlayer::PumpUntil([&] { return button(3) == 0 || !player.Texts().empty(); });
    if (menu && player.Texts().empty()) {
        EXPECT_EQ(button(2), 0);
        EXPECT_EQ(button(4), -1) << "the first button's command is refused";
        EXPECT_EQ(button(3), 0);
        EXPECT_EQ(button(4), 0);
        EXPECT_TRUE(EnginePlayer::PumpUntil([&] {
            const auto posted = player.PostedOf(kMsgCoreTitleChapter);
            return std::any_of(posted.begin(), posted.end(), [](const ClientWindow::Posted& p) {
                return p.wParam == kTitleChapterTitle && p.lParam == 2;
            });
        })) << "the second button plays title 2";
    }
    if (!expected.empty()) {
        EXPECT_TRUE(EnginePlayer::PumpUntil([&] { return !player.Texts().empty(); }));
    }
    const auto texts = player.Texts();
    EXPECT_EQ(texts.size(), expected.empty() ? 0u : 1u) << testing::PrintToString(texts);
    EXPECT_TRUE(texts.empty() || texts.front().starts_with(expected)) << testing::PrintToString(texts);
}

// The player's way with a disc whose navigation libdvdnav ends on (or loops in for ever): it opens the disc,
// plays its first play's chain into its menu and activates the menu's buttons, and tells the usual text, a
// damaged video manager as no valid volume, a damaged title set as one that cannot be read, a navigation that
// loops as a disc that cannot be played; a menu button whose command leads nowhere does nothing, and the
// other plays its title. Each disc plays in a process of its own (a copy of this test), which before ended in
// libdvdnav's assertion.
TEST(TGraphEngineBadDiscTest, ADiscWhoseNavigationLeadsNowhereNeverEndsThePlayer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using plat::dvd::test::ReadNumber;
    using plat::dvd::test::SetInformation;
    const fs::path fixture = Disc("disc");
    const fs::path manager = fixture / "VIDEO_TS" / "VIDEO_TS.IFO";
    const fs::path titleSet = fixture / "VIDEO_TS" / "VTS_01_0.IFO";
    const std::uint64_t units = ReadNumber(manager, offsetof(vmgi_mat_t, vmgm_pgci_ut), 4) * 2048;
    const std::uint64_t firstUnitStart = units + PGCI_UT_SIZE + 4;
    const std::uint64_t firstPlay = ReadNumber(manager, offsetof(vmgi_mat_t, first_play_pgc), 4);
    const std::uint64_t chains = ReadNumber(titleSet, offsetof(vtsi_mat_t, vts_pgcit), 4) * 2048;
    const std::uint64_t title1 = chains + ReadNumber(titleSet, chains + PGCIT_SIZE + 4, 4);
    const auto firstCommand = [](const fs::path& file, std::uint64_t chain) {
        return chain + ReadNumber(file, chain + offsetof(pgc_t, command_tbl_offset), 2) +
               PGC_COMMAND_TBL_SIZE;
    };
    const std::string noVolume = "No valid DVD-Video volume could be located";
    const std::string titleSetText =
        ". A title set of the disc cannot be read: its information (.IFO file or .BUP copy) is missing, "
        "unreadable or damaged.";
    struct Case {
        const char* name;
        std::function<void(const fs::path& disc)> damage;
        std::string text; // the start of the text told, after "the DVD <disc>" when it starts with "."
    };
    const Case cases[] = {
        {"menus read from their table's header",
         [&](const fs::path& disc) { SetInformation(disc, "VIDEO_TS", firstUnitStart, 4, 0); }, noVolume},
        {"menus read from inside their table's header",
         [&](const fs::path& disc) { SetInformation(disc, "VIDEO_TS", firstUnitStart, 4, 4); }, noVolume},
        {"no menu PGC",
         [&](const fs::path& disc) {
             SetInformation(disc, "VIDEO_TS", units + ReadNumber(manager, firstUnitStart, 4), 2, 0);
         },
         noVolume},
        {"a title that calls a menu PGC the disc lacks",
         [&](const fs::path& disc) {
             SetInformation(disc, "VTS_01_0", firstCommand(titleSet, title1), 8, 0x3008000701C00000);
         },
         titleSetText},
        {"a first play that restarts itself for ever",
         [&](const fs::path& disc) {
             SetInformation(disc, "VIDEO_TS", firstCommand(manager, firstPlay), 8, 0x2001000000000009);
         },
         "An unexpected error (possibly incorrectly authored content)"},
        {"a menu button that links to a PGC the menus lack",
         [&](const fs::path& disc) {
             plat::dvd::test::SetButtonCommand(disc / "VIDEO_TS" / "VIDEO_TS.VOB", 1, 0x2004000000000009);
         },
         ""},
    };
    const TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disc = plat::dvd::test::DamagedDisc(fixture, folder.Folder() / c.name, {});
        c.damage(disc);
        const std::string expected =
            c.text.starts_with(".") ? "Unable to play the DVD \"" + disc.string() + "\"" + c.text : c.text;
        EXPECT_EXIT(
            {
                alarm(kLongestPlay.count()); // a navigation that loops for ever ends the process
                PlayThroughMenuButtons(disc, expected);
                std::exit(testing::Test::HasFailure() ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
    }
}

// Without a disc graph the DVD orders fail; those that need the navigator's control say so.
TEST(TGraphEngineNoDiscTest, DvdOrdersFailOutsideDvdMode) {
    EnginePlayer player;
    player.Describe(u"<GRAPH version=\"1.0\"><RENDERFILE Filename=\"##TOVVAR:FileName##\"/></GRAPH>",
                    EnginePlayer::Fixture("clip.avi"));
    ASSERT_EQ(player.Send(kOrderPlay), 0);
    player.Forget();
    TOrderDvdMenu menu{{0, sizeof(menu)}, 2, {}};
    EXPECT_EQ(player.Send(kOrderDvdMenu, &menu), -1);
    EXPECT_EQ(player.Texts(), std::vector<std::string>{"DVD-Video playback graph hasn't been built yet"});
    EXPECT_EQ(player.Send(kOrderNextChapter), -1);
    auto information = std::make_unique<TOrderDiscInformation>();
    information->head = {0, sizeof(TOrderDiscInformation)};
    information->title = 1;
    EXPECT_EQ(player.Send(kOrderDiscInformation, information.get()), -1);
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(player.Send(kOrderTitlesChapters, nullptr, &out), -1);
    EXPECT_EQ(out, nullptr);
    TOrderStreams audio{{0, sizeof(TOrderStreams)}, 1, 0, 0, {}, 0};
    EXPECT_EQ(player.Send(kOrderAudioStream, &audio), 0);
    // A media file's streams are not told.
    EXPECT_FALSE(player.HasStatus(kStatusAudioStream));
}

// Orders 250-252 on the disc: a place saved in a title comes back with its title, chapter, time and
// streams after playing elsewhere; menus save nothing; a record that is not whole moves nothing.
class TGraphEngineDvdStateTest : public TGraphEngineDvdTest {
protected:
    int State(std::uint32_t order, const std::u16string& name, bool flag = true) {
        auto record = std::make_unique<TOrderDvdState>();
        record->head = {0, sizeof(TOrderDvdState)};
        std::copy(file_.begin(), file_.end(), record->storageFile);
        std::copy(name.begin(), name.end(), record->streamName);
        record->flag = flag ? 1 : 0;
        return player_.Send(order, record.get());
    }
    std::optional<std::string> Stream(const std::u16string& name) {
        plat::storage::CompoundFile file;
        if (!file.Open(plat::text::WideToAnsi(file_), plat::storage::CompoundFile::Access::Read, false)) {
            return std::nullopt;
        }
        const std::string* bytes = file.Stream(name);
        return bytes != nullptr ? std::optional<std::string>(*bytes) : std::nullopt;
    }
    // The streams order 300 reports for the current title.
    std::pair<std::uint32_t, std::uint32_t> CurrentStreams() {
        auto information = std::make_unique<TOrderDiscInformation>();
        information->head = {0, sizeof(TOrderDiscInformation)};
        information->title = 1;
        player_.Send(kOrderDiscInformation, information.get());
        return {information->audioStream, information->subpictureStream};
    }

    std::u16string file_ = EnginePlayer::Wide(player_.Folder() + "/disc.dsi");
};

TEST_F(TGraphEngineDvdStateTest, APlaceSavedInATitleIsRestoredAfterPlayingElsewhere) {
    StartTitle1();
    player_.Forget();
    ASSERT_EQ(Streams(kOrderAudioStream, 1, 0, 0), 1);
    ASSERT_TRUE(WaitStatus({kStatusAudioStream, 2, 1}));
    ASSERT_EQ(Streams(kOrderSubpictureStream, 0, 1, 1), 0);
    ASSERT_TRUE(WaitStatus({kStatusSubpicture, 2, kShown | 1}));
    player_.Forget();
    ASSERT_EQ(TitleChapter(1, 2), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 2));
    ASSERT_TRUE(WaitTimeBetween(2000, 3400));
    ASSERT_EQ(State(kOrderSaveDvdState, u"The chase", false), 0);

    const std::optional<std::string> index = Stream(u"Info");
    ASSERT_TRUE(index.has_value());
    ASSERT_EQ(index->size(), 7464u);
    EXPECT_EQ((*index)[360], 1);
    EXPECT_EQ(index->substr(1024, 16), std::string("B0001\0The chase\0", 16));
    EXPECT_EQ((*index)[1024 + 81], 1);
    EXPECT_EQ((*index)[1024 + 82], 2);
    std::uint32_t savedMs = 0;
    std::memcpy(&savedMs, index->data() + 1024 + 84, 4);
    EXPECT_GE(savedMs, 2000u);
    EXPECT_LE(savedMs, 3600u);

    player_.Forget();
    ASSERT_EQ(TitleChapter(2, 0), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    ASSERT_TRUE(WaitTimeBetween(0, 2900));

    player_.Forget();
    ASSERT_EQ(State(kOrderRestoreDvdState, u"B0001"), 0);
    EXPECT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 1));
    EXPECT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterChapter, 2));
    EXPECT_TRUE(WaitTimeBetween(savedMs > 1000 ? savedMs - 1000 : 0, savedMs + 1000));
    EXPECT_EQ(CurrentStreams(), std::make_pair(1u, kShown | 1));
}

TEST_F(TGraphEngineDvdStateTest, NothingIsSavedInAMenuAndTheFileIsNotMade) {
    StartDisc();
    EXPECT_EQ(State(kOrderSaveDvdState, u"Menu", false), -1);
    EXPECT_EQ(State(kOrderSaveDvdState, u"SAVEFORRESUME"), -1);
    EXPECT_FALSE(fs::exists(plat::text::WideToAnsi(file_)));
}

TEST_F(TGraphEngineDvdStateTest, AResumeStateLeavesTheIndexAndADamagedOneMovesNothing) {
    StartTitle1();
    ASSERT_EQ(State(kOrderSaveDvdState, u"SAVEFORRESUME"), 0);
    EXPECT_EQ(Stream(u"Info"), std::nullopt);
    const std::optional<std::string> resume = Stream(u"SAVEFORRESUME");
    ASSERT_TRUE(resume.has_value());
    EXPECT_EQ(resume->size(), plat::dvd::DvdStateRecord::kRecordBytes);
    {
        plat::storage::CompoundFile file;
        ASSERT_TRUE(
            file.Open(plat::text::WideToAnsi(file_), plat::storage::CompoundFile::Access::Update, false));
        ASSERT_TRUE(file.WriteStream(u"Short", resume->substr(0, 10)));
        std::string otherTitle = *resume;
        otherTitle[20] = 42; // a title the disc does not have
        ASSERT_TRUE(file.WriteStream(u"Elsewhere", otherTitle));
    }
    player_.Forget();
    ASSERT_EQ(TitleChapter(2, 0), 0);
    ASSERT_TRUE(WaitPosted(kMsgCoreTitleChapter, kTitleChapterTitle, 2));
    player_.Forget();
    EXPECT_EQ(State(kOrderRestoreDvdState, u"Short"), -1);
    EXPECT_EQ(State(kOrderRestoreDvdState, u"Elsewhere"), -1);
    EXPECT_TRUE(WaitTimeBetween(0, 2900));
    // Title 2's own chapter report may still arrive late on a busy machine; no title change may.
    const auto posted = player_.PostedOf(kMsgCoreTitleChapter);
    EXPECT_TRUE(std::none_of(posted.begin(), posted.end(),
                             [](const ClientWindow::Posted& p) { return p.wParam == kTitleChapterTitle; }));
    ASSERT_EQ(State(kOrderDeleteDvdState, u"SAVEFORRESUME"), 0);
    EXPECT_EQ(Stream(u"SAVEFORRESUME"), std::nullopt);
}

} // namespace
