// Mouse gestures: the recogniser on mouse paths, and the program-wide watcher on real mouse events of
// a window (offscreen platform): the key map's command runs and the release is swallowed, the context
// menu comes with a release no gesture took, the file manager's list never sees a right press, and the
// settings dialog takes the gesture it waits for.
#include "player/scripting/actions/TActionControler.h"
#include "player/ui/TGestureRecognizer.h"
#include "player/ui/TMouseGestures.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One recogniser case: a path in screen coordinates and the direction codes it must report, in
// order; an empty list means the path reports none.
struct PathCase {
    const char* name;
    std::vector<QPoint> path;
    std::vector<int32_t> directions;
};

// A path from `from` in steps of `step` pixels, `count` of them.
std::vector<QPoint> Line(QPoint from, QPoint step, int count) {
    std::vector<QPoint> points;
    // Taking `i <= count` gives count + 1 points, so `count` steps: Line({100, 100}, {20, 0}, 10)
    // runs from (100, 100) to (300, 100), 200 pixels.
    for (int i = 0; i <= count; ++i) {
        points.push_back(from + step * i);
    }
    return points;
}

// Parts are appended as they are, with no joining step added: in "right then down" the first part
// ends at (200, 100) and the next starts at (200, 120), so the turn is itself a 20-pixel step
// down.
std::vector<QPoint> Joined(std::initializer_list<std::vector<QPoint>> parts) {
    std::vector<QPoint> points;
    for (const auto& part : parts) {
        points.insert(points.end(), part.begin(), part.end());
    }
    return points;
}

// Up, down, up, ...: strokes of 60 pixels.
std::vector<QPoint> Zigzag(QPoint from, int strokes) {
    // Each stroke is three 20-pixel steps and the first goes up (negative y), so Zigzag({500,
    // 500}, 5) holds 16 points and ends at (500, 440).
    std::vector<QPoint> points{from};
    for (int i = 0; i < strokes; ++i) {
        const QPoint step(0, i % 2 == 0 ? -20 : 20);
        for (int k = 0; k < 3; ++k) {
            points.push_back(points.back() + step);
        }
    }
    return points;
}

// As these expectations read, 6 is right, 2 down, 8 up and 4 left; the negative coordinates put
// paths on monitors left of or above the primary one.
const PathCase kPaths[] = {
    {"right 200 pixels", Line({100, 100}, {20, 0}, 10), {6}},
    {"right then down", Joined({Line({100, 100}, {20, 0}, 5), Line({200, 120}, {0, 20}, 5)}), {6, 2}},
    {"up down up down up", Zigzag({500, 500}, 5), {8, 2, 8, 2, 8}},
    {"left along a slight slope", Line({600, 300}, {-20, 3}, 8), {4}},
    {"jitter under 15 pixels", {{300, 300}, {310, 305}, {298, 312}, {312, 290}, {300, 300}, {287, 301}}, {}},
    {"a short stroke is not reported", Line({100, 100}, {0, 20}, 1), {}},
    {"the same direction after a pause in place",
     Joined({Line({100, 100}, {20, 0}, 4), Line({180, 100}, {20, 0}, 4)}),
     {6}},
    {"across the left edge of the primary monitor", Line({60, 400}, {-20, 0}, 8), {4}},
    {"on a monitor left of the primary",
     Joined({Line({-900, 300}, {0, 20}, 5), Line({-900, 400}, {20, 0}, 5)}),
     {2, 6}},
    {"on a monitor above the primary", Line({300, -700}, {0, -20}, 6), {8}},
};

// Feeds every point to one fresh recogniser and keeps only non-zero returns, since zero means that
// point finished no new stroke.
std::vector<int32_t> Directions(const std::vector<QPoint>& path) {
    TGestureRecognizer recognizer;
    std::vector<int32_t> directions;
    for (const QPoint& point : path) {
        if (const int32_t direction = recognizer.TrackGesturePoint(point.x(), point.y()); direction != 0) {
            directions.push_back(direction);
        }
    }
    return directions;
}

TEST(GestureRecognizerTest, MousePathsGiveTheirStrokeDirections) {
    for (const PathCase& path : kPaths) {
        EXPECT_EQ(Directions(path.path), path.directions) << path.name;
    }
}

// The first drag of 60 pixels right has its results ignored; without the reset, the jump from
// (160, 100) to (300, 100) would carry on that same rightward stroke.
TEST(GestureRecognizerTest, AResetStartsANewDrag) {
    TGestureRecognizer recognizer;
    for (const QPoint& point : Line({100, 100}, {20, 0}, 3)) {
        recognizer.TrackGesturePoint(point.x(), point.y());
    }
    recognizer.Reset();
    std::vector<int32_t> directions;
    for (const QPoint& point : Line({300, 100}, {20, 0}, 3)) {
        if (const int32_t direction = recognizer.TrackGesturePoint(point.x(), point.y()); direction != 0) {
            directions.push_back(direction);
        }
    }
    EXPECT_EQ(directions, std::vector<int32_t>{6}) << "after a reset the same direction is reported again";
}

// A window whose presses, releases and context menus are counted.
class Pad : public QWidget {
public:
    // Counted only when the event reaches the pad, so a swallowed press or release leaves its
    // count unchanged.
    int presses = 0;
    int releases = 0;
    int menus = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

class MouseGesturesTest : public ::testing::Test {
protected:
    // With no settings dialog (`learner_` empty) the callback returns nullopt; otherwise it
    // records each code it is shown and returns whether the dialog takes the gesture.
    MouseGesturesTest()
        : gestures_(commands_, [this](int32_t code) -> std::optional<bool> {
              if (!learner_) {
                  return std::nullopt;
              }
              shown_.push_back(code);
              return *learner_;
          }) {
        // Both actions get the same category; GetItem(0) is taken to be Ac_Play and GetItem(1)
        // Ac_Stop, as the expectations below need.
        for (const char* name : {"Ac_Play", "Ac_Stop"}) {
            auto* action = new QAction(&owner_);
            action->setObjectName(name);
            action->setProperty(TActionControler::kCategoryProperty, "01");
            QObject::connect(action, &QAction::triggered, [this, name] { runs_.push_back(name); });
            actions_.push_back(action);
        }
        commands_.BuildFromActionList(actions_);
        // Code 62 is right then down, and 6 is right alone.
        commands_.GetItem(0)->GestureCode = 62;
        commands_.GetItem(1)->GestureCode = 6;
        pad_.setGeometry(100, 100, 600, 500);
        pad_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pad_));
        // The filter is installed only after the pad is exposed, so showing the window does not
        // pass through it.
        qApp->installEventFilter(&gestures_);
    }

    // The destructor body runs before any member is destroyed, so the filter is removed while
    // gestures_ still exists.
    ~MouseGesturesTest() override { qApp->removeEventFilter(&gestures_); }

    // Presses the right button at the path's first point, moves along it, releases at its last point,
    // as the window system reports them (to the pad's window); points are the pad's own.
    void Draw(const std::vector<QPoint>& path) {
        QWindow* window = pad_.windowHandle();
        // Coordinates are the pad's own, since the pad is a top-level window placed at (100, 100).
        QTest::mousePress(window, Qt::RightButton, {}, path.front());
        for (const QPoint& point : path) {
            QTest::mouseMove(window, point);
        }
        QTest::mouseRelease(window, Qt::RightButton, {}, path.back());
        // Delivers any event posted while handling the press, moves or release, so the counts are
        // final when Draw returns.
        QCoreApplication::sendPostedEvents();
    }

    // Owns the actions; it is declared first, so it outlives commands_ and gestures_, which use
    // them.
    QObject owner_;
    QList<QAction*> actions_;
    TActionControler commands_;
    std::optional<bool> learner_;
    std::vector<int32_t> shown_;
    std::vector<std::string> runs_;
    // Declared after commands_, learner_ and shown_, because members are built in declaration
    // order and its constructor takes commands_ and a callback reading the other two.
    TMouseGestures gestures_;
    Pad pad_;
};

TEST_F(MouseGesturesTest, AMappedGestureRunsItsCommandAndSwallowsTheRelease) {
    // 100 pixels right, then 100 down, gives code 62, which is Ac_Play's; the press still reaches
    // the pad, but the release does not.
    Draw(Joined({Line({50, 50}, {20, 0}, 5), Line({150, 70}, {0, 20}, 5)}));
    EXPECT_EQ(runs_, std::vector<std::string>{"Ac_Play"});
    EXPECT_EQ(pad_.presses, 1);
    EXPECT_EQ(pad_.releases, 0);
    EXPECT_EQ(pad_.menus, 0) << "no context menu after a gesture";
    EXPECT_EQ(gestures_.Strokes(), 0);
}

TEST_F(MouseGesturesTest, GesturesWithoutACommandAndRightClicksLetTheReleaseAndTheMenuThrough) {
    struct Case {
        const char* name;
        std::vector<QPoint> path;
        int32_t code;
    } const cases[] = {
        {"a right click without movement", {{200, 200}}, 0},
        {"a gesture no command has", Line({400, 300}, {-20, 0}, 6), 4},
        {"a sixth stroke", Zigzag({200, 300}, 6), 0},
    };
    for (const Case& c : cases) {
        // Presses are not reset: these cases check only releases and menus.
        pad_.releases = pad_.menus = 0;
        Draw(c.path);
        EXPECT_TRUE(runs_.empty()) << c.name;
        EXPECT_EQ(gestures_.Code(), c.code) << c.name;
        EXPECT_EQ(pad_.releases, 1) << c.name;
        EXPECT_EQ(pad_.menus, 1) << c.name << ": the context menu comes with the release";
    }
}

// The list covers the pad's top-left 300 by 300, so the drag from (20, 100) to (180, 100) stays
// over it and makes code 6, which is Ac_Stop's.
TEST_F(MouseGesturesTest, ARightPressOverTheFileManagersListIsSwallowedButItsStrokesCount) {
    QListView list(&pad_);
    list.setObjectName(TMouseGestures::kFileListName);
    list.setGeometry(0, 0, 300, 300);
    list.show();
    int listPresses = 0;
    // Counts presses on the viewport and returns false, so it consumes nothing.
    struct Counter : QObject {
        int& count;
        explicit Counter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter(listPresses);
    // Item views receive their mouse events on the viewport, not on the list itself.
    list.viewport()->installEventFilter(&counter);
    Draw(Line({20, 100}, {20, 0}, 8));
    EXPECT_EQ(listPresses, 0);
    EXPECT_EQ(pad_.presses, 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is not captured";
    EXPECT_EQ(runs_, std::vector<std::string>{"Ac_Stop"}) << "the strokes drawn from the list still count";

    int listMenus = 0;
    // With this policy the list emits a signal instead of handling a context-menu event, so the
    // signal can be counted.
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&list, &QWidget::customContextMenuRequested, [&] { ++listMenus; });
    Draw({{100, 100}});
    EXPECT_EQ(listPresses, 0);
    EXPECT_EQ(listMenus, 1) << "a right click on the list brings its menu with the release";
}

TEST_F(MouseGesturesTest, AVisibleSettingsDialogIsShownEachCodeAndTakesTheGestureItWaitsFor) {
    learner_ = true;
    Draw(Joined({Line({50, 50}, {20, 0}, 5), Line({150, 70}, {0, 20}, 5)}));
    // As expected here, the dialog is shown 0 at the press, 6 and then 62 as each stroke ends, and
    // 62 again at the release.
    EXPECT_EQ(shown_, (std::vector<int32_t>{0, 6, 62, 62}));
    EXPECT_TRUE(runs_.empty()) << "the dialog took the gesture";
    EXPECT_EQ(pad_.releases, 0);

    // The callback now returns false, so the dialog declines the gesture and the mapped command
    // runs.
    learner_ = false;
    shown_.clear();
    Draw(Line({50, 50}, {20, 0}, 5));
    EXPECT_EQ(runs_, std::vector<std::string>{"Ac_Stop"}) << "a dialog that waits for none lets it run";
}

} // namespace
