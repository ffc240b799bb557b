// Sound without a picture between clips, on the real core with the default skin: while it plays the
// video panel shows the skin's background (not the last picture of the clip before), and the clip that
// follows shows its own picture again, in the panel and in a capture. Over the background a subtitle
// file beside the sound shows at its time, and the on-screen messages show as they do over a picture.
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/skin/TSkinScript.h"
#include "tests/FirstRunMainForm.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr QRgb kYellow = qRgb(255, 255, 0);

// One of the colours clip's colours (red, green, blue, white).
bool ClipColour(QRgb pixel) {
    return Near(pixel, qRgb(255, 0, 0)) || Near(pixel, qRgb(0, 255, 0)) || Near(pixel, qRgb(0, 0, 255)) ||
           Near(pixel, qRgb(255, 255, 255));
}

// The clip's colour at the middle of the picture and low in it, where a layer left over would lie.
bool ShowsTheClip(const QImage& picture) {
    return ClipColour(Centre(picture)) && ClipColour(picture.pixel(picture.width() / 2, picture.height() * 5 / 6));
}

class MediaWithoutVideoTest : public FirstRunMainForm {
protected:
    MediaWithoutVideoTest() { osdOn_ = true; }

    QImage Background() const { return main_->Skin()->Script().VideoBackground(); }

    // The picture the capture command puts on the clipboard; null when it put none.
    QImage Capture() {
        QGuiApplication::clipboard()->clear();
        PlayerConfig().CaptureToClipboard = true;
        main_->MainActions().Find("Ac_ScreenCapture")->trigger();
        return QGuiApplication::clipboard()->image();
    }
};

TEST_F(MediaWithoutVideoTest, AfterSoundAloneTheClipShowsItsPictureAgain) {
    const fs::path clip = Media("colours.mp4", "colours.mp4");
    const fs::path sound = Media("tone.mp3", "tone.mp3");
    QImage seen;
    main_->OpenFile(clip.string());
    ASSERT_TRUE(PlaysUntilRunning());
    ASSERT_TRUE(PanelShows(ShowsTheClip, seen)) << "the clip's picture";

    main_->OpenFile(sound.string());
    ASSERT_TRUE(PlaysUntilRunning());
    EXPECT_TRUE(PanelShows([this](const QImage& panel) { return LooksLike(panel, Background()); }, seen))
        << "the skin's background, not the clip's last picture";
    EXPECT_TRUE(Capture().isNull()) << "sound alone has no picture to capture";
    // A message drawn over the sound: the subtitle screen draws while no video renderer is there.
    main_->PlayControl()->Controllers().Audio->ChangeVolume(-5);
    EXPECT_TRUE(PanelShows([](const QImage& panel) { return UpperPixels(panel, kYellow) > 20; }, seen));

    main_->OpenFile(clip.string());
    ASSERT_TRUE(PlaysUntilRunning());
    EXPECT_TRUE(PanelShows(ShowsTheClip, seen)) << "the clip's picture again, nothing left over it";
    const QImage captured = Capture();
    ASSERT_FALSE(captured.isNull());
    EXPECT_TRUE(ShowsTheClip(captured)) << "the capture holds the clip's picture";
}

TEST_F(MediaWithoutVideoTest, SoundAloneShowsItsSubtitleAtItsTimeAndTheMessagesOverTheBackground) {
    const fs::path sound = Media("tone.mp3", "song.mp3");
    std::ofstream(media_ / "song.srt") << "1\r\n00:00:01,000 --> 00:00:02,500\r\nSUBTITLE\r\n\r\n";
    main_->OpenFile(sound.string());
    ASSERT_TRUE(PlaysUntilRunning());
    // The decoder's style is yellow, as are the messages; the subtitle lies low, the volume high.
    int during = 0;
    int duringShown = 0;
    int outside = 0;
    int outsideShown = 0;
    bool started = false;
    const bool past = QTest::qWaitFor(
        [&] {
            const int32_t time = main_->PlayControl()->GetTimeCode();
            started = started || (time >= 0 && time < 800);
            const bool shown = LowerPixels(Panel(), kYellow) > 20;
            if (started && time >= 1150 && time <= 2350) {
                ++during;
                duringShown += shown ? 1 : 0;
            } else if (started && (time < 850 || time > 2650)) {
                ++outside;
                outsideShown += shown ? 1 : 0;
            }
            return started && time > 3000;
        },
        kWaitMs);
    ASSERT_TRUE(past) << "the sound played past its subtitle";
    EXPECT_GT(during, 0);
    EXPECT_EQ(duringShown, during) << "the subtitle over the background all its time";
    EXPECT_GT(outside, 0);
    EXPECT_EQ(outsideShown, 0) << "and not outside it";

    QImage seen;
    EXPECT_EQ(UpperPixels(Panel(), kYellow), 0);
    main_->PlayControl()->Controllers().Audio->ChangeVolume(-5);
    EXPECT_TRUE(PanelShows([](const QImage& panel) { return UpperPixels(panel, kYellow) > 20; }, seen))
        << "the volume's message";
    EXPECT_TRUE(LooksLike(seen, Background())) << "over the background";
}

} // namespace
