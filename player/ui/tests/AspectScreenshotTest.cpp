// The aspect dialog in the skinned player on an X server of its own, over a paused clip: its size and
// position controls move and size the picture on the screen, and a profile saved with them brings the
// same picture back after the defaults. The last screenshot is kept in the build folder to look at.
#include "platform/testing/XvfbTestMain.h"
#include "player/dialogs/aspect/TZoom.h"
#include "player/ui/TAspectDialog.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "tests/SkinnedPlayerTest.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <string>

namespace {

constexpr const char* kShot = SCREENSHOT_FOLDER "/player_aspect_screenshot.png";

class AspectScreenshotTest : public SkinnedPlayerTest {
protected:
    void TearDown() override {
        if (main_) {
            main_->AspectDialog().SetForm(nullptr);
        }
        zoom_.reset();
        SkinnedPlayerTest::TearDown();
    }

    void MakeDialog() {
        zoom_ = std::make_unique<TZoom>(main_->AspectDialog(), main_->InfoDialogs().Choosers(),
                                        main_->ScreenModes());
        main_->AspectDialog().SetForm(zoom_.get());
        main_->AspectDialog().InitAfterForms();
    }

    static QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    // The columns of the picture on the video panel ("Pn_Video"), from the panel's left edge: the
    // leftmost and rightmost that are not black in any row; (-1, -1) while the panel is black.
    std::pair<int, int> PictureSpan(const QImage& shot) const {
        const QWidget* widget = video_->findChild<QWidget*>("Pn_Video");
        const QRect panel = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersected(shot.rect());
        std::pair<int, int> span(-1, -1);
        for (int y = panel.top(); y <= panel.bottom(); y += 2) {
            for (int x = panel.left(); x <= panel.right(); ++x) {
                if (shot.pixelColor(x, y).value() > 40) {
                    const int column = x - panel.left();
                    span.first = span.first < 0 ? column : std::min(span.first, column);
                    span.second = std::max(span.second, column);
                }
            }
        }
        return span;
    }
    // The picture's columns once the screen shows them satisfying `shown` in two screenshots in a row.
    std::pair<int, int> WaitForPicture(const std::function<bool(std::pair<int, int>)>& shown) {
        std::pair<int, int> span(-1, -1);
        std::pair<int, int> before(-2, -2);
        // The caller checks the span it is given, which says more than a timeout would.
        (void)QTest::qWaitFor(
            [&] {
                before = span;
                span = PictureSpan(Screen());
                return span == before && shown(span);
            },
            kWaitMs);
        return span;
    }
    static int Width(std::pair<int, int> span) { return span.second - span.first; }
    static bool Same(std::pair<int, int> a, std::pair<int, int> b) {
        return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
    }

    template <class T> T* Find(const char* name) const { return zoom_->findChild<T*>(name); }

    std::unique_ptr<TZoom> zoom_;
};

TEST_F(AspectScreenshotTest, SizeAndPositionMoveThePictureAndAProfileBringsItBack) {
    if (XvfbDisplay().empty()) {
        GTEST_SKIP() << "no X server of its own: Xvfb is needed (scripts/install-deps.sh installs it)";
    }
    fs::create_directories(root_ / "prog" / "INI");
    Start("");
    MakeDialog();
    ASSERT_NE(video_->findChild<QWidget*>("Pn_Video"), nullptr);
    // The video window and the dialog side by side.
    video_->setGeometry(0, 0, 480, 320);
    PlayClip("long.mp4");
    Player().Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Player().GetPlayState() == kPaused; }, kWaitMs));

    main_->MainActions().Find("Ac_EnterAspectRatio")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom_.get()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    zoom_->move(screen.right() - zoom_->width(), screen.top());
    EXPECT_FALSE(Find<QPushButton>("Bt_Zoom")->isEnabled()) << "the zoom page stays out of reach";

    const auto full = WaitForPicture([](std::pair<int, int> span) { return span.first >= 0; });
    ASSERT_GE(full.first, 0) << "the clip's picture";

    Find<QCheckBox>("Ch_UseDefaultSize")->click();
    Find<QSpinBox>("Ud_Width")->setValue(screen.width() / 2);
    const auto half =
        WaitForPicture([&](std::pair<int, int> span) { return Width(span) < Width(full) - 20; });
    EXPECT_LT(Width(half), Width(full) - 20) << "narrower";

    Find<QSpinBox>("Ud_Left")->setValue(200);
    const auto moved = WaitForPicture([&](std::pair<int, int> span) { return span.first > half.first + 20; });
    EXPECT_GT(moved.first, half.first + 20) << "moved right";
    EXPECT_NEAR(Width(moved), Width(half), 1) << "as wide as before";

    Find<QLineEdit>("Ed_SetName")->setText("Half: 200/0");
    Find<QPushButton>("Bt_OkNewSet")->click();
    EXPECT_TRUE(fs::exists(root_ / "prog" / "INI" / "Half&col; 200&slash;0.tovar"));
    QListWidget* profiles = zoom_->ProfileList();
    ASSERT_EQ(profiles->count(), 2);
    EXPECT_EQ(profiles->item(1)->text(), "Half: 200/0");

    profiles->setCurrentRow(0);
    EXPECT_TRUE(Same(WaitForPicture([&](std::pair<int, int> span) { return Same(span, full); }), full))
        << "no profile: the whole screen again";
    profiles->setCurrentRow(1);
    EXPECT_TRUE(Same(WaitForPicture([&](std::pair<int, int> span) { return Same(span, moved); }), moved))
        << "the profile's place again";
    Screen().save(kShot);
}

} // namespace
