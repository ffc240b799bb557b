// The player's dialogs stay over its other windows, read from the stacking of a real X server of the
// test's own: with the aspect ratio dialog open, the video brought forward (as a second start's hand-over
// does) and the player's windows restacked leave the dialog over the video window and the skin's windows,
// with the choosers and questions it opened over it; a skin chosen on the settings dialog's Skins page
// shows its windows under the dialog.
#include "platform/testing/XvfbTestMain.h"
#include "player/dialogs/aspect/TZoom.h"
#include "player/ui/TAspectDialog.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "tests/SkinnedPlayerTest.h"

#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The server's top-level windows from the bottom up: without a window manager they are the root's
// children. Asked on the program's own connection, so that every request made before is counted.
std::vector<xcb_window_t> Stacking() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    std::vector<xcb_window_t> order(children, children + xcb_query_tree_children_length(tree));
    free(tree);
    return order;
}

class DialogStackingTest : public SkinnedPlayerTest {
protected:
    void SetUp() override {
        SkinnedPlayerTest::SetUp();
        if (!IsSkipped() && XvfbDisplay().empty()) {
            GTEST_SKIP() << "no X server of its own: Xvfb is needed (scripts/install-deps.sh installs it)";
        }
    }

    void TearDown() override {
        if (main_) {
            main_->AspectDialog().SetForm(nullptr);
        }
        zoom_.reset();
        SkinnedPlayerTest::TearDown();
    }

    void MakeAspectDialog() {
        zoom_ = std::make_unique<TZoom>(main_->AspectDialog(), main_->InfoDialogs().Choosers(),
                                        main_->ScreenModes());
        main_->AspectDialog().SetForm(zoom_.get());
        main_->AspectDialog().InitAfterForms();
    }

    // The video window and the shown skin windows.
    std::vector<QWidget*> PlayerWindows() {
        std::vector<QWidget*> windows{video_.get()};
        for (TSkinForm* form = Skin().FirstForm(); form != nullptr; form = Skin().NextForm()) {
            if (form->isVisible()) {
                windows.push_back(form);
            }
        }
        return windows;
    }

    // The names of the windows that stand over the dialog in the server's stacking.
    static std::vector<std::string> Over(const QWidget& dialog, const std::vector<QWidget*>& windows) {
        const std::vector<xcb_window_t> order = Stacking();
        const auto place = [&order](const QWidget& window) {
            return std::find(order.begin(), order.end(), static_cast<xcb_window_t>(window.winId())) -
                   order.begin();
        };
        std::vector<std::string> over;
        for (const QWidget* window : windows) {
            if (place(*window) > place(dialog)) {
                over.push_back(window->objectName().toStdString());
            }
        }
        return over;
    }

    void ShowVideo() {
        video_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(video_.get()));
        main_->RestackWindows();
    }

    std::unique_ptr<TZoom> zoom_;
};

TEST_F(DialogStackingTest, TheAspectDialogStaysOverThePlayersWindowsWhenTheyComeForward) {
    Start("");
    MakeAspectDialog();
    ShowVideo();
    main_->MainActions().Find("Ac_EnterAspectRatio")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom_.get()));
    ASSERT_EQ(Over(*zoom_, PlayerWindows()), std::vector<std::string>{}) << "the dialog opens on top";

    main_->ProcessCommandLine("/CMD:SHOWVIDEOWIN", 0);
    EXPECT_EQ(Over(*zoom_, PlayerWindows()), std::vector<std::string>{}) << "the video came forward";
    main_->MainActions().Find("Ac_BringToFront")->trigger();
    EXPECT_EQ(Over(*zoom_, PlayerWindows()), std::vector<std::string>{}) << "the player came forward";
    main_->RestackWindows();
    EXPECT_EQ(Over(*zoom_, PlayerWindows()), std::vector<std::string>{}) << "restacked";

    zoom_->hide();
    main_->RestackWindows();
    EXPECT_EQ(Over(*video_, {zoom_.get()}), std::vector<std::string>{}) << "a hidden dialog is left alone";
}

// What the dialog opened stays over it: a chooser that stands over it, and a question waiting modally
// for its answer (made without an owner, as the aspect dialog's colour chooser is).
TEST_F(DialogStackingTest, TheChoosersAndQuestionsADialogOpenedStayOverIt) {
    Start("");
    MakeAspectDialog();
    ShowVideo();
    main_->MainActions().Find("Ac_EnterAspectRatio")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom_.get()));
    QDialog chooser(zoom_.get());
    chooser.setObjectName("Chooser");
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    std::vector<QWidget*> under = PlayerWindows();
    under.push_back(zoom_.get());
    main_->ProcessCommandLine("/CMD:SHOWVIDEOWIN", 0);
    EXPECT_EQ(Over(chooser, under), std::vector<std::string>{}) << "the chooser over the dialog";

    QDialog question;
    under.push_back(&chooser);
    std::vector<std::string> overQuestion{"not asked"};
    QTimer::singleShot(0, &question, [&] {
        main_->RestackWindows();
        overQuestion = Over(question, under);
        question.reject();
    });
    question.exec();
    EXPECT_EQ(overQuestion, std::vector<std::string>{}) << "the question over everything while it waits";
}

TEST_F(DialogStackingTest, ASkinChosenOnTheSkinsPageShowsItsWindowsUnderTheSettingsDialog) {
    fs::copy_file(root_ / "prog" / "Skins" / "Default.zip", root_ / "prog" / "Skins" / "Other.zip");
    withConfig_ = true;
    Start("");
    ShowVideo();
    main_->MainActions().Find("Ac_EnterConfig")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(config_.get()));
    auto* skins = config_->findChild<QListWidget*>("Ls_Skins");
    ASSERT_NE(skins, nullptr);
    QListWidgetItem* other = nullptr;
    for (int row = 0; row < skins->count(); ++row) {
        if (skins->item(row)->data(Qt::UserRole + 1).toString().endsWith("Other.zip")) {
            other = skins->item(row);
        }
    }
    ASSERT_NE(other, nullptr) << "the skin is listed";
    const QPointer<QWidget> before = Skin().MainForm();
    skins->setCurrentItem(other);
    Q_EMIT skins->itemClicked(other);
    ASSERT_TRUE(before.isNull()) << "the skin's windows were made again";
    ASSERT_TRUE(Skin().MainForm()->isVisible());
    EXPECT_EQ(Over(*config_, PlayerWindows()), std::vector<std::string>{});
}

} // namespace
