// Frame places on a real X server (Xvfb) with a window manager (openbox) that comes after the window is
// shown. The toolkit heard where the window stood while it had no frame, and its own copy of the frame's
// margins stays empty until the window moves or resizes again: the frame's place is read and set as the
// window manager has it, not by that copy.
#include "shared_ui/windows/FramePosition.h"

#include "platform/testing/ChildProcess.h"
#include "platform/testing/PumpUntil.h"
#include "platform/testing/XClientWindows.h"
#include "platform/testing/XvfbTestMain.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Place = std::pair<int, int>;

std::string Text(const std::optional<Place>& place) {
    return place ? std::to_string(place->first) + "," + std::to_string(place->second) : "nowhere";
}

Place PlaceOf(const QPoint& point) {
    return {point.x(), point.y()};
}

class FramePositionScreenTest : public testing::Test {
protected:
    void SetUp() override {
        if (XvfbDisplay().empty()) {
            GTEST_SKIP() << "no X server: Xvfb is missing or did not start";
        }
        openbox_ = QStandardPaths::findExecutable("openbox").toStdString();
        if (openbox_.empty()) {
            GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(home_.isValid());
        x_ = std::make_unique<XClientWindows>(XvfbDisplay());
    }

    // The window manager with a home of the test's own, once it has framed the window and the toolkit
    // knows the frame.
    void FrameWithWindowManager(QWidget& window) {
        const std::string home = home_.path().toStdString();
        windowManager_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{openbox_, "--sm-disable"},
            std::map<std::string, std::string>{{"DISPLAY", XvfbDisplay()},
                                               {"HOME", home},
                                               {"XDG_CONFIG_HOME", home + "/.config"},
                                               {"XDG_CACHE_HOME", home + "/.cache"},
                                               {"XDG_DATA_HOME", home + "/.local/share"}});
        ASSERT_TRUE(windowManager_->Started()) << "openbox did not start";
        ASSERT_TRUE(PumpUntil([&] {
            return FrameOnServer(window) != x_->PositionOf(window.winId()) &&
                   !window.windowHandle()->frameMargins().isNull();
        })) << "openbox frames the window";
    }

    std::optional<Place> FrameOnServer(const QWidget& window) const {
        return x_->FramePositionOf(window.winId());
    }

    std::unique_ptr<XClientWindows> x_;

private:
    std::string openbox_;
    QTemporaryDir home_;
    std::unique_ptr<ChildProcess> windowManager_;
};

TEST_F(FramePositionScreenTest, AWindowFramedAfterItWasShownHasItsFrameReadAndPlacedWhereItStands) {
    QWidget window;
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(PumpUntil([&] { return window.windowHandle()->isExposed(); })) << "the window shows";
    // Placed once shown: the window manager that comes keeps the inside where it stands, and the toolkit
    // hears of no move.
    window.move(150, 120);
    ASSERT_TRUE(PumpUntil([&] { return x_->PositionOf(window.winId()) == Place(150, 120); }))
        << "the window stands at " << Text(x_->PositionOf(window.winId()));
    ASSERT_NO_FATAL_FAILURE(FrameWithWindowManager(window));

    EXPECT_EQ(Text(PlaceOf(FramePositionNow(window))), Text(FrameOnServer(window)))
        << "the frame's place as read";
    EXPECT_EQ(Text(PlaceOf(NormalFramePosition(window))), Text(FrameOnServer(window)))
        << "the frame's place as kept";

    const Place asked{400, 300};
    MoveFrameTo(window, QPoint(asked.first, asked.second));
    EXPECT_TRUE(PumpUntil([&] { return FrameOnServer(window) == asked; }))
        << "the frame moved to " << Text(asked) << " stands at " << Text(FrameOnServer(window));
    EXPECT_EQ(Text(PlaceOf(FramePositionNow(window))), Text(asked)) << "the moved frame's place as read";
}

} // namespace
