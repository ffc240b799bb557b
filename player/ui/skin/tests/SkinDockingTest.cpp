// Where a free skin window standing against the video window goes when the video window moves or
// changes size.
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
        EXPECT_EQ(SkinDocking::DockedPlace(row.form, video, row.after), row.place) << row.trace;
    }
}

} // namespace
