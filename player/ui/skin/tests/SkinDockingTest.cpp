// Where a free skin window standing against the video window goes when the video window moves or
// changes size: it keeps to that edge and its offset along it, whole on the screen, and comes back against
// the edge when the screen's edge stopped it short.
#include "player/ui/skin/SkinDocking.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinDockingTest, AWindowAgainstAnEdgeKeepsToItAndItsOffsetAlongIt) {
    const QRect video(100, 100, 400, 300); // right 499, bottom 399
    struct Row {
        const char* trace;
        QRect form;
        QRect after;
        std::optional<QPoint> place;
    };
    const Row rows[] = {
        {"below, dragged", QRect(120, 400, 200, 50), video.translated(30, -20), QPoint(150, 380)},
        {"below, grown down and right", QRect(120, 400, 200, 50), QRect(100, 100, 600, 500),
         QPoint(120, 600)},
        {"below, grown from the top-left", QRect(120, 400, 200, 50), QRect(50, 60, 450, 340),
         QPoint(70, 400)},
        {"below, sticking out on the left", QRect(0, 400, 101, 50), video.translated(5, 5), QPoint(5, 405)},
        {"above", QRect(300, 50, 100, 50), QRect(100, 200, 400, 300), QPoint(300, 150)},
        {"right", QRect(500, 150, 80, 40), QRect(100, 100, 500, 300), QPoint(600, 150)},
        {"left", QRect(20, 150, 80, 40), QRect(200, 110, 400, 300), QPoint(120, 160)},
        {"a pixel away", QRect(120, 401, 200, 50), video.translated(30, 0), std::nullopt},
        {"beside the edge's end", QRect(500, 400, 50, 50), video.translated(30, 0), std::nullopt},
        {"inside", QRect(150, 150, 50, 50), video.translated(30, 0), std::nullopt},
        {"empty video", QRect(120, 400, 200, 50), QRect(), std::nullopt},
    };
    for (const Row& row : rows) {
        SkinDocking docking;
        EXPECT_EQ(docking.Follow(row.form, video, row.after, {}), row.place) << row.trace;
    }
}

// The screen's area a window keeps within: the one holding its centre, else the nearest.
TEST(SkinDockingTest, TheAreaIsTheScreenOfTheWindowsCentreElseTheNearest) {
    const QRect left(0, 0, 800, 600);
    const QRect right(800, 0, 1024, 768);
    const struct {
        const char* trace;
        QRect wanted;
        QRect area;
    } rows[] = {
        {"on the left screen", QRect(100, 500, 200, 50), left},
        {"centre on the right screen", QRect(750, 100, 200, 50), right},
        {"below the left screen", QRect(100, 700, 200, 50), left},
        {"below the right screen", QRect(900, 900, 200, 50), right},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SkinDocking::AreaFor(row.wanted, {left, right}), row.area) << row.trace;
    }
    EXPECT_FALSE(SkinDocking::AreaFor(QRect(0, 0, 10, 10), {}).isValid()) << "no screens";
}

// The video window is made taller down to the screen's bottom: the window below it stops at the screen's
// edge, over the video window, and comes back below it as the video window gets shorter again; the same
// against the right edge of the screen. Once the user moves it away, it holds nothing any more.
TEST(SkinDockingTest, AWindowStoppedByTheScreensEdgeComesBackAgainstTheEdgeWhenThereIsRoom) {
    const std::vector<QRect> screen{QRect(0, 0, 800, 600)};
    const struct {
        const char* trace;
        QRect form;
        QSize grown;
        QPoint stopped;
        QPoint back;
    } rows[] = {
        {"below", QRect(120, 400, 200, 50), QSize(400, 480), QPoint(120, 550), QPoint(120, 350)},
        {"right", QRect(500, 150, 80, 40), QSize(680, 300), QPoint(720, 150), QPoint(450, 150)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.trace);
        const QRect video(100, 100, 400, 300);
        const QRect grown(video.topLeft(), row.grown);
        const QRect smaller = video.adjusted(0, 0, -50, -50);
        SkinDocking docking;
        ASSERT_EQ(docking.Follow(row.form, video, grown, screen), row.stopped) << "stopped by the screen";
        const QRect stopped(row.stopped, row.form.size());
        EXPECT_EQ(docking.Follow(stopped, grown, video, screen), row.form.topLeft()) << "back at its edge";
        EXPECT_EQ(docking.Follow(row.form, video, smaller, screen), row.back) << "and keeps to it";

        ASSERT_EQ(docking.Follow(row.form, video, grown, screen), row.stopped);
        EXPECT_EQ(docking.Follow(stopped.translated(-10, -10), grown, video, screen), std::nullopt)
            << "moved away by the user";
    }
}

} // namespace
