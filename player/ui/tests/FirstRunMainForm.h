#pragma once
// The main form and its video window on the real core in a program folder as a new user gets it: the
// first-run files (settings, key map, graph descriptions, the on-screen script of the built System
// folder) and the default skin, with the on-screen display switched on when the test asks. Media files
// go to a folder of their own; the video panel's picture is read as the user sees it.
#include "foundation/IniFile.h"
#include "player/model/hub/TPlayControl.h"
#include "player/ui/TMainActions.h"
#include "tests/MainFormFixture.h"
#include "tests/SubtitlePixels.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>

class FirstRunMainForm : public MainFormFixture {
protected:
    static constexpr int kWaitMs = 20000;

    void PrepareProgramFolder(const fs::path& program) override {
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
        fs::create_directories(program / "Skins");
        fs::copy_file(fs::path(std::getenv("TOVRIN_DIST_DIR")) / "Skins" / "Default.zip",
                      program / "Skins" / "Default.zip");
        if (osdOn_) {
            const std::string settings = (program / "INI" / "Tovrin.ini").string();
            IniFile ini;
            ASSERT_TRUE(ini.Load(settings.c_str()));
            ASSERT_TRUE(ini.WriteBool("OSD", "IsOn", true));
            if (osdSeconds_ > 0) {
                ASSERT_TRUE(ini.WriteInteger("OSD", "Duration", osdSeconds_));
            }
            ASSERT_TRUE(ini.Save(settings.c_str()));
        }
    }

    void SetUp() override {
        MainFormFixture::SetUp();
        media_ = root_ / "media";
        fs::create_directories(media_);
    }

    // A fixture media file copied into the media folder under `name`.
    fs::path Media(const std::string& fixture, const std::string& name) const {
        fs::copy_file(fs::path(MEDIA_FIXTURES) / fixture, media_ / name,
                      fs::copy_options::overwrite_existing);
        return media_ / name;
    }

    bool PlaysUntilRunning() const {
        return QTest::qWaitFor([this] { return main_->PlayControl()->GetPlayState() == kPlayStatePlaying; },
                               kWaitMs);
    }

    // What the video panel shows.
    QImage Panel() const { return video_->findChild<QWidget*>("Pn_Video")->grab().toImage(); }

    // Waits until the panel's picture passes `check`; the last picture looked at goes to `seen`.
    bool PanelShows(const std::function<bool(const QImage&)>& check, QImage& seen) const {
        return QTest::qWaitFor(
            [&] {
                seen = Panel();
                return check(seen);
            },
            kWaitMs);
    }

    // Whether the picture is the expected one at a glance: both made 16 x 9 pixels, nearly all alike.
    static bool LooksLike(const QImage& shown, const QImage& expected) {
        const QSize glance(16, 9);
        const QImage a = shown.scaled(glance, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage b = expected.scaled(glance, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int alike = 0;
        for (int y = 0; y < glance.height(); ++y) {
            for (int x = 0; x < glance.width(); ++x) {
                alike += Near(a.pixel(x, y), b.pixel(x, y), 24) ? 1 : 0;
            }
        }
        return alike * 10 >= glance.width() * glance.height() * 9;
    }

    // Pixels of the colour in the upper, the middle and the lower third of the picture, and in the upper
    // third's right half.
    static int UpperPixels(const QImage& picture, QRgb colour) {
        return ColourPixels(picture.copy(0, 0, picture.width(), picture.height() / 3), colour);
    }
    static int MiddlePixels(const QImage& picture, QRgb colour) {
        const int top = picture.height() / 3;
        return ColourPixels(picture.copy(0, top, picture.width(), picture.height() * 2 / 3 - top), colour);
    }
    static int UpperRightPixels(const QImage& picture, QRgb colour) {
        const int left = picture.width() / 2;
        return ColourPixels(picture.copy(left, 0, picture.width() - left, picture.height() / 3), colour);
    }
    static int LowerPixels(const QImage& picture, QRgb colour) {
        const int top = picture.height() * 2 / 3;
        return ColourPixels(picture.copy(0, top, picture.width(), picture.height() - top), colour);
    }

    bool osdOn_ = false;
    int osdSeconds_ = 0; // how long an on-screen message shows when the display is on (0: as set)
    fs::path media_;
};
