// The main form's action list: what every action is (category, caption, shortcut, tag), which run
// and what they ask of the real core, the wheel and double-click functions on a manual clock, and the
// shortcuts of the key map while the main form stays hidden.
#include "core/include/VokradOrders.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/scripting/actions/PlayerActionVocabulary.h"
#include "player/scripting/actions/ShortcutCode.h"
#include "player/scripting/actions/TActionControler.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMouseFunctions.h"
#include "player/ui/TScriptBridge.h"
#include "tests/MainFormFixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <map>
#include <utility>

namespace {

// Counts the runs of the actions it is bound to.
class RunRecorder {
public:
    // Binds a handler to each given action that logs the action's name. The lambdas keep the name
    // pointers, so the names must outlive the bindings, as string literals do.
    RunRecorder(TMainActions& actions, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            actions.Bind(name, [this, name] { runs_.push_back(name); });
        }
    }
    // Returns the runs since the last Take, in order, and empties the log, so each check sees only
    // the runs of its own step.
    std::vector<std::string> Take() { return std::exchange(runs_, {}); }

private:
    std::vector<std::string> runs_;
};

class MainActionsTest : public ::testing::Test {
protected:
    // A fresh main form per test, built without the fixture that the core tests further down use.
    TDVDMain main_;
};

TEST_F(MainActionsTest, EveryCommandIsThereWithItsCaptionAndCategory) {
    // Each entry of the vocabulary must have an "Ac_" action whose caption and category match the
    // entry.
    for (const PlayerActionEntry& entry : PlayerActionVocabulary()) {
        const std::string name = "Ac_" + std::string(entry.name);
        const QAction* action = main_.MainActions().Find(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text().toStdString(), entry.caption) << name;
        EXPECT_EQ(action->property(TActionControler::kCategoryProperty).toString().toStdString(),
                  entry.category);
    }
    EXPECT_EQ(main_.MainActions().Find("Ac_EnterDVDMode")->text(), "Event DVD Mode");
    // Both sides pass through the shortcut-code conversion, so the comparison is made on codes,
    // not on key sequences.
    EXPECT_EQ(ShortCutToShortcutCode(KeySequenceToShortCut(main_.MainActions().Find("Ac_Play")->shortcut())),
              ShortCutToShortcutCode(16449));
    EXPECT_EQ(KeySequenceToShortCut(main_.MainActions().Find("Act_ShowDebug")->shortcut()), 57412);
    // Act_GoToSeekPos carries the internal tag in its data, and Ac_Menu_Chapter carries its own
    // tag number.
    EXPECT_EQ(main_.MainActions().Find("Act_GoToSeekPos")->data().toInt(), TMainActions::kInternalTag);
    EXPECT_EQ(main_.MainActions().Find("Ac_Menu_Chapter")->data().toInt(), 7);
    EXPECT_EQ(main_.MainActions()
                  .Find("Act_PlayFromDisk")
                  ->property(TActionControler::kCategoryProperty)
                  .toString(),
              "PlayMenu");
    EXPECT_EQ(main_.DVDControl().size(), 62 + 14);
}

// Actions in the first list start disabled until something binds a handler, and those in the
// second are enabled from the start.
TEST_F(MainActionsTest, ActionsWithoutAHandlerAreDisabledUntilAFormBindsOne) {
    for (const char* name : {"Ac_StepBack", "Ac_GoToPos", "Ac_Chapters", "Ac_ShowFileMan", "Ac_EnterConfig",
                             "Ac_About", "Act_ShowDebug", "Act_SaveState"}) {
        EXPECT_FALSE(main_.MainActions().Find(name)->isEnabled()) << name;
    }
    for (const char* name : {"Ac_Stop", "Ac_GetDiskInfos", "Ac_VolumeMute", "Ac_Quit", "Act_MProVol"}) {
        EXPECT_TRUE(main_.MainActions().Find(name)->isEnabled()) << name;
    }
    // Binding a handler enables the action, and binding nullptr disables it again.
    RunRecorder runs(main_.MainActions(), {"Ac_About"});
    EXPECT_TRUE(main_.MainActions().Find("Ac_About")->isEnabled());
    main_.MainActions().Find("Ac_About")->trigger();
    EXPECT_EQ(runs.Take(), std::vector<std::string>{"Ac_About"});
    main_.MainActions().Bind("Ac_About", nullptr);
    EXPECT_FALSE(main_.MainActions().Find("Ac_About")->isEnabled());
}

TEST_F(MainActionsTest, WithoutDirectControlNoActionRuns) {
    RunRecorder runs(main_.MainActions(), {"Ac_Stop"});
    // Direct control gates every run: the bound handler is not called while it is off.
    main_.MainActions().SetDirectControl(false);
    main_.MainActions().Find("Ac_Stop")->trigger();
    EXPECT_TRUE(runs.Take().empty());
    main_.MainActions().SetDirectControl(true);
    main_.MainActions().Find("Ac_Stop")->trigger();
    EXPECT_EQ(runs.Take().size(), 1u);
}

TEST_F(MainActionsTest, BookmarkNames) {
    // 3600 s plus 2 min plus 3 s is 3,723,400 ms. The name shows 1:02:03 and drops the 400 ms, and
    // it shows the title and chapter only when the first argument is true.
    const int32_t time = (3600 + 2 * 60 + 3) * 1000 + 400;
    EXPECT_EQ(TMainActions::BookmarkName(true, 4, 12, time), "Title : 4 Chapter :12  Time :  1:02:03");
    EXPECT_EQ(TMainActions::BookmarkName(false, 4, 12, time), "Time :  1:02:03");
}

TEST_F(MainActionsTest, CommandNamesFindActionsWithTheirArguments) {
    // Command lookup needs the action controller built from the DVD control list first.
    main_.Actions().BuildFromActionList(main_.DVDControl());
    std::string arguments;
    // "Play(1, 2)" still finds Ac_Play despite its argument list. Lookups ignore case, as "play"
    // and "PAUSE" show, and the arguments pointer may be null.
    EXPECT_EQ(main_.Bridge().FindActionByCommand("Play(1, 2)", &arguments),
              main_.MainActions().Find("Ac_Play"));
    EXPECT_EQ(main_.Bridge().FindActionByCommand("play", nullptr), main_.MainActions().Find("Ac_Play"));
    EXPECT_EQ(main_.Bridge().FindActionByCommand("GoToSeekPos", nullptr), nullptr) << "not a command";
    EXPECT_EQ(main_.Bridge().ScriptMainWindow().FindActionByCommand("PAUSE"), "Ac_Pause");
    EXPECT_EQ(main_.Bridge().ScriptMainWindow().FindActionByCommand("AC_PAUSE"), std::nullopt)
        << "commands are named without the actions' prefix";
    EXPECT_EQ(main_.Bridge().ScriptMainWindow().FindActionByCommand("nothing"), std::nullopt);
}

// One wheel step: its direction and its time on the manual clock.
struct WheelStep {
    // True for a step up, false for a step down.
    bool up;
    // Milliseconds after the row's start on the manual clock.
    int64_t ms;
};

// One case: the wheel function, its steps in order, and the actions expected to run, in order.
struct WheelRow {
    int32_t function;
    std::vector<WheelStep> steps;
    std::vector<std::string> runs;
};

TEST_F(MainActionsTest, WheelFunctionsAreThrottledPerDirection) {
    // The rows show that the throttled functions drop repeats of one direction for a while, and
    // only within that direction. With function 2, a second step up 300 ms later runs nothing; one
    // 500 ms later runs, and one 1 ms after that is dropped again. With function 1, the down at
    // 100 runs although an up ran at 0, the up at 200 is dropped, and the down at 700 runs.
    // Function 0 is not throttled, and function 7 runs nothing.
    const std::vector<WheelRow> rows = {
        {0, {{true, 0}, {true, 300}}, {"Ac_VolumeMore", "Ac_VolumeMore"}},
        {2, {{true, 0}, {true, 300}}, {"Ac_FastForward"}},
        {2, {{true, 0}, {true, 500}, {true, 501}}, {"Ac_FastForward", "Ac_FastForward"}},
        {1,
         {{true, 0}, {false, 100}, {true, 200}, {false, 700}},
         {"Ac_NextChapter", "Ac_PrevChapter", "Ac_PrevChapter"}},
        {3, {{false, 0}, {false, 400}, {false, 900}}, {"Ac_JumpBackward", "Ac_JumpBackward"}},
        {7, {{true, 0}}, {}},
    };
    RunRecorder runs(main_.MainActions(),
                     {"Ac_VolumeMore", "Ac_VolumeLess", "Ac_NextChapter", "Ac_PrevChapter", "Ac_FastForward",
                      "Ac_FastBack", "Ac_JumpForward", "Ac_JumpBackward"});
    // Chapter and fast-motion actions run only once allowed, while the volume and jump actions
    // need no allowing here.
    main_.MainActions().SetAllowed("Ac_NextChapter", true);
    main_.MainActions().SetAllowed("Ac_PrevChapter", true);
    main_.MainActions().SetAllowed("Ac_FastForward", true);
    main_.MainActions().SetAllowed("Ac_FastBack", true);
    for (const WheelRow& row : rows) {
        // Each row gets its own clock and its own TMouseFunctions, so no throttle time carries
        // over from the row before.
        int64_t now = 10'000;
        // The second argument reports whether the main form closes, and the third is the clock the
        // throttle reads.
        TMouseFunctions mouse(
            main_.MainActions(), [] { return false; }, [&now] { return now; });
        // PlayerConfig is shared, so the function is set per row and put back to 0 after the loop.
        PlayerConfig().MouseWheelFunction = row.function;
        for (const WheelStep& step : row.steps) {
            now = 10'000 + step.ms;
            step.up ? mouse.WheelUp() : mouse.WheelDown();
        }
        EXPECT_EQ(runs.Take(), row.runs) << "function " << row.function;
    }
    PlayerConfig().MouseWheelFunction = 0;
    // Built without a clock, and its closing check returns true, so the wheel step must run
    // nothing.
    TMouseFunctions closing(main_.MainActions(), [] { return true; });
    closing.WheelUp();
    EXPECT_TRUE(runs.Take().empty()) << "nothing while the main form closes";
}

TEST_F(MainActionsTest, DoubleClickFunctions) {
    // The keys are DoubleClickFunction values: 0 to 2 each run one action, while 3 and -1 run
    // none.
    const std::map<int32_t, std::vector<std::string>> rows = {
        {0, {"Ac_BringToFront"}}, {1, {"Ac_SwitchFullScreen"}}, {2, {"Ac_Pause"}}, {3, {}}, {-1, {}}};
    RunRecorder runs(main_.MainActions(), {"Ac_BringToFront", "Ac_SwitchFullScreen", "Ac_Pause"});
    // Pause runs only once allowed, and the other two actions need no allowing.
    main_.MainActions().SetAllowed("Ac_Pause", true);
    for (const auto& [function, expected] : rows) {
        PlayerConfig().DoubleClickFunction = function;
        main_.RunDoubleClickFunction();
        EXPECT_EQ(runs.Take(), expected) << "function " << function;
    }
    // Put back for later tests, since PlayerConfig is shared.
    PlayerConfig().DoubleClickFunction = 0;
}

// The actions against the real core.
class MainActionsCoreTest : public MainFormFixture {
protected:
    // The key map written here binds VolumeMute to Ctrl plus 0x4D and Stop to code 83, and gives
    // Play no shortcut. The shortcut tests below press Ctrl+M and S to reach these two.
    void PrepareProgramFolder(const fs::path& prog) override {
        std::ofstream(prog / "INI" / "Keys.cfg")
            << "<COMMAND>\r\n  <VolumeMute><Shortcut>" << (0x4D | ShortcutFlag::Ctrl)
            << "</Shortcut><Gesture>0</Gesture><Remote></Remote></VolumeMute>\r\n"
            << "  "
               "<Stop><Shortcut>83</Shortcut><Gesture>0</Gesture><Remote></Remote></Stop>\r\n</COMMAND>\r\n";
    }

    // Sets the core's user operations to 0 and reports this to the main form as a player event, so
    // the form takes the change. The core tests call it before triggering actions that would
    // otherwise stay blocked.
    void AllowAll() {
        main_->PlayControl()->Controllers().UserOperations->Set(0);
        main_->OnPlayerEvent(kEventUserOperations, 0, 0, 0);
    }

    // The text the fixture logs in calls_ for a sent order. IndexOf gives calls_.size() when the
    // text is absent, which the checks use to mean "not sent".
    static std::string Order(uint32_t order) { return "order " + std::to_string(order); }
};

TEST_F(MainActionsCoreTest, PlaybackActionsSendTheirOrders) {
    struct Row {
        const char* action;
        uint32_t order;
    };
    const Row rows[] = {
        {"Ac_Pause", kOrderPauseToggle},         {"Ac_Stop", kOrderStop},
        {"Ac_StepForward", kOrderFrameStep},     {"Ac_JumpForward", kOrderRelativeSeek},
        {"Ac_JumpBackward", kOrderRelativeSeek}, {"Act_GoToSeekPos", kOrderPlayAtTime},
        {"Ac_Menu_Title", kOrderDvdMenu},        {"Ac_Menu_Select", kOrderDvdButton},
    };
    // The rows include disc menu actions, so the form is switched to disc mode first.
    main_->SwitchToDiscMode();
    for (const Row& row : rows) {
        AllowAll(); // a stop prohibits every operation again
        // Each row starts from an empty log, so any order found came from that row's trigger.
        calls_.clear();
        main_->MainActions().Find(row.action)->trigger();
        EXPECT_LT(IndexOf(Order(row.order)), calls_.size()) << row.action;
    }
    calls_.clear();
    // The step-backward button also sends a frame-step order.
    main_->MainActions().Bt_StepBackwardClick();
    EXPECT_LT(IndexOf(Order(kOrderFrameStep)), calls_.size());
}

TEST_F(MainActionsCoreTest, TheWheelAndTheDoubleClickOnTheVideoRunTheirFunctions) {
    QWidget* panel = video_->findChild<QWidget*>("Pn_Video");
    ASSERT_NE(panel, nullptr);
    // By the earlier tables, function 3 turns a step down into Ac_JumpBackward, which sends a
    // relative seek. Function 2 turns a double click into Ac_Pause, which sends the pause toggle.
    PlayerConfig().MouseWheelFunction = 3;
    PlayerConfig().DoubleClickFunction = 2;
    AllowAll();
    calls_.clear();
    const QPointF inside(10, 10);
    // Sent to the window: Qt passes only the system's own wheel events on from the panel.
    QWheelEvent wheel(inside, video_->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(video_.get(), &wheel);
    EXPECT_LT(IndexOf(Order(kOrderRelativeSeek)), calls_.size()) << "the wheel jumps back";
    // As the window system reports it, to the video window: press, release, press, double click, release.
    // (QTest's widget overload sends the double click alone and leaves the button held for later tests.)
    ASSERT_TRUE(QTest::qWaitForWindowExposed(video_.get()));
    QTest::mouseDClick(video_->windowHandle(), Qt::LeftButton, {},
                       panel->mapTo(video_.get(), inside.toPoint()));
    EXPECT_LT(IndexOf(Order(kOrderPauseToggle)), calls_.size()) << "the double click pauses";
    // Put back so later tests in the process see the default functions.
    PlayerConfig().MouseWheelFunction = 0;
    PlayerConfig().DoubleClickFunction = 0;
}

TEST_F(MainActionsCoreTest, VideoStayOnTopFollowsItsTickExceptInTheScreensCorner) {
    QAction* onTop = main_->MainActions().Find("Ac_VideoOnTop");
    onTop->trigger();
    EXPECT_TRUE(onTop->isChecked());
    EXPECT_TRUE(video_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    onTop->trigger();
    EXPECT_FALSE(video_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = video_->screen()->geometry();
    // Places the frame's bottom right on the screen's. With the screen's right at 1599 and a frame
    // 640 wide, x is 1599 - 640 + 1 = 960, and the frame's right edge is 960 + 640 - 1 = 1599.
    video_->move(screen.right() - video_->frameGeometry().width() + 1,
                 screen.bottom() - video_->frameGeometry().height() + 1);
    ASSERT_EQ(video_->frameGeometry().bottomRight(), screen.bottomRight());
    // In that corner the tick still turns on, but the window gets no stay-on-top flag.
    onTop->trigger();
    EXPECT_TRUE(onTop->isChecked());
    EXPECT_FALSE(video_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainActionsCoreTest, CloseFormClosesTheActiveWindow) {
    QWidget dialog;
    dialog.show();
    // The dialog must be the active window, since CloseForm closes whichever window is active.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    main_->MainActions().Find("Ac_CloseForm")->trigger();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MainActionsCoreTest, SubtitleOffsetGrowsBySteps) {
    // Three steps give 150, so each step is 50, and one step back gives 100.
    for (int i = 0; i < 3; ++i) {
        main_->MainActions().Find("Ac_SubOffsetAdd")->trigger();
    }
    EXPECT_EQ(main_->MainActions().SubtitleOffset(), 150);
    main_->MainActions().Find("Ac_SubOffsetMinus")->trigger();
    EXPECT_EQ(main_->MainActions().SubtitleOffset(), 100);
}

// Next while the queue's last entry plays stops.
TEST_F(MainActionsCoreTest, NextChapterAtTheLastQueueEntryStops) {
    main_->SwitchToFileMode();
    const fs::path clip = root_ / "clip.ogg";
    fs::copy_file(fs::path(MEDIA_FIXTURES) / "clip.ogg", clip);
    // Registers .ogg for the copied clip, which then is the queue's only entry, so Next at item 0
    // is at the last one.
    PlayerConfig().Extensions = {{u".ogg", false, true, 1}};
    main_->EnqueueFile(clip.string());
    main_->PlayQueueItem(0);
    AllowAll();
    calls_.clear();
    main_->MainActions().Find("Ac_NextChapter")->trigger();
    EXPECT_LT(IndexOf(Order(kOrderStop)), calls_.size());
    EXPECT_EQ(IndexOf(Order(kOrderPlay)), calls_.size()) << "nothing further to play";
}

TEST_F(MainActionsCoreTest, KeyMapShortcutsRunFromAnyWindowWhileTheMainFormIsHidden) {
    RunRecorder runs(main_->MainActions(), {"Ac_VolumeMute"});
    QWidget other;
    other.show();
    ASSERT_FALSE(main_->isVisible());
    // The key map acts on keys sent to any window of the application, not only to the main form's.
    QTest::keyClick(video_.get(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(&other, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(runs.Take().size(), 2u);
    QTest::keyClick(&other, Qt::Key_M);
    EXPECT_TRUE(runs.Take().empty()) << "M alone is no shortcut";
    // DisableShortcuts holds the key map back until EnableShortcuts, whichever window gets the
    // key.
    main_->DisableShortcuts();
    QTest::keyClick(video_.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(runs.Take().empty()) << "a dialog that takes keys is open";
    main_->EnableShortcuts();
    QTest::keyClick(video_.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(runs.Take().size(), 1u);
    calls_.clear();
    QTest::keyClick(video_.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(IndexOf(Order(kOrderPlay)), calls_.size()) << "the key map leaves Play without a shortcut";
}

// Gives the widget the keyboard focus in its window, which becomes the active one.
void Focus(QWidget& widget) {
    // The window must be active first, because the check below reads the application's focus
    // widget.
    QWidget* window = widget.window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    widget.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &widget);
}

TEST_F(MainActionsCoreTest, TheKeyMapStandsBackWhileTheUserTypesInADialogAFieldOrAList) {
    // Stop is bound too: the key map gives it S, so a plain S counts as a run.
    RunRecorder runs(main_->MainActions(), {"Ac_VolumeMute", "Ac_Stop"});
    box_.hide(); // it reported the missing skin and took the keyboard, as a user would close it
    QWidget plain;
    plain.setFocusPolicy(Qt::StrongFocus);
    QWidget fieldWindow;
    auto* field = new QLineEdit(&fieldWindow);
    QWidget listWindow;
    auto* list = new QListWidget(&listWindow);
    list->addItems({"one", "two"});
    // A dialog that is not modal: its button still keeps the key map back.
    QDialog box;
    auto* boxButton = new QPushButton("No", &box);
    QDialog chooser;
    chooser.setWindowModality(Qt::ApplicationModal);
    auto* chooserName = new QLineEdit(&chooser);
    struct Case {
        const char* where;
        QWidget* focus;
        bool keyMapActs;
    };
    // Only a plain window leaves the key map acting. S and Ctrl+M give two runs there, and none in
    // a field, a list, a dialog's button or a modal chooser.
    const Case cases[] = {
        {"a plain window", &plain, true},
        {"an edit field", field, false},
        {"a list", list, false},
        {"a button of a dialog", boxButton, false},
        {"the name field of a modal chooser", chooserName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Focus(*c.focus);
        QTest::keyClick(c.focus, Qt::Key_S);
        QTest::keyClick(c.focus, Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(runs.Take().size(), c.keyMapActs ? 2u : 0u);
        // Hidden after each case, so the next Focus activates the next case's window.
        c.focus->window()->hide();
    }
    // The S typed in the field reached it as text while the key map stayed back.
    EXPECT_EQ(field->text(), "s") << "the key went where the user typed";
    EXPECT_EQ(chooserName->text(), "s");
    // A modal dialog keeps the key map back whatever window a key is sent to.
    chooser.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &chooser);
    QTest::keyClick(video_.get(), Qt::Key_S);
    EXPECT_TRUE(runs.Take().empty());
}

} // namespace
