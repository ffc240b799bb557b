// The small editor forms: the yes/no question's keys, short questions and messages as wide as their
// captions need, the error window's kinds and replacement and its caption strip that moves it, and the
// Info window, whose four fields and readmes are written back into the profile, and the wait form, on
// the screen and drawn before the work it announces starts.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TErrMessage.h"
#include "editor/ui/TInfo.h"
#include "editor/ui/TQtEditToolDialogs.h"
#include "editor/ui/TWaitForm.h"
#include "editor/ui/TWindowPlacing.h"
#include "editor/ui/TYesNo.h"
#include "shared_ui/windows/CaptionWidth.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The work that follows ShowWait runs no event loop: the form is on the screen, drawn with its texts,
// when ShowWait returns.
TEST(EditorFormsTest, TheWaitFormIsOnTheScreenWhenShowWaitReturns) {
    TWaitForm wait;
    wait.ShowWait(u"Loading Profile...", u"/home/user/film.ass");
    ASSERT_NE(wait.windowHandle(), nullptr);
    EXPECT_TRUE(wait.windowHandle()->isExposed());
    EXPECT_EQ(wait.findChild<QLabel*>("Lb_Action")->text(), "Loading Profile...");
    EXPECT_EQ(wait.findChild<QLabel*>("Lb_ActInfo")->text(), "/home/user/film.ass");
    wait.HideWait();
    EXPECT_FALSE(wait.isVisible());
}

// Every line of the wait form shows whole inside it, also a long path, which keeps its start and its
// file name with the middle left out; the form keeps its size from one info to the next.
TEST(EditorFormsTest, TheWaitFormShowsEveryLineWholeAndALongPathShortenedInTheMiddle) {
    const QString folder = "/home/user/My Subtitle Projects/Season two of the long running series/episode 14";
    const QString path = folder + "/big-film-with-a-long-name.srt";
    TWaitForm wait;
    wait.ShowWait(u"Loading Profile...", path.toStdU16String());
    const QRect form = wait.rect();
    for (const QLabel* label : wait.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        const QRect place(label->mapTo(&wait, QPoint(0, 0)), label->size());
        EXPECT_TRUE(form.contains(place)) << "the label lies inside the form";
        EXPECT_GE(label->height(), label->fontMetrics().height()) << "a whole line high";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << "its text fits its width";
    }
    const QString shown = wait.findChild<QLabel*>("Lb_ActInfo")->text();
    EXPECT_TRUE(shown.startsWith("/home/user/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/big-film-with-a-long-name.srt")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    wait.SetWaitInfo(u"Video");
    QCoreApplication::processEvents();
    EXPECT_EQ(wait.findChild<QLabel*>("Lb_ActInfo")->text(), "Video");
    EXPECT_EQ(wait.size(), form.size());
    wait.HideWait();
}

TEST(EditorFormsTest, YesNoAnswersByKey) {
    struct Case {
        Qt::Key key;
        int answer;
    };
    for (const Case& c : {Case{Qt::Key_Return, TYesNo::kYes}, Case{Qt::Key_Escape, TYesNo::kNo}}) {
        TYesNo yesNo;
        QTimer::singleShot(0, &yesNo, [&] { QTest::keyClick(&yesNo, c.key); });
        EXPECT_EQ(yesNo.Ask(u"one", u"two", u""), c.answer);
        EXPECT_EQ(yesNo.findChild<QLabel*>("Lb_L1")->text(), "one");
    }
    TYesNo closed;
    QTimer::singleShot(0, &closed, [&] { closed.done(0); });
    EXPECT_EQ(closed.Ask(u"a", u"b", u"c"), 0);
}

// The question answers on the release of Enter or Esc whose press it received itself, wherever its
// focus is: a held key's repeats, a release whose press went elsewhere (before the question opened) and
// a lone press answer nothing, so a key held on one question does not answer the next.
TEST(EditorFormsTest, YesNoAnswersOnTheReleaseOfAKeyPressedInIt) {
    struct Step {
        QEvent::Type Type;
        Qt::Key Key;
        bool Repeat = false;
        // Sent at the time of the step before: a held key repeats as a release and a press of one time,
        // which the window system does not always mark as a repeat.
        bool SameTime = false;
    };
    const auto press = [](Qt::Key key, bool repeat = false) { return Step{QEvent::KeyPress, key, repeat}; };
    const auto release = [](Qt::Key key, bool repeat = false) {
        return Step{QEvent::KeyRelease, key, repeat};
    };
    const auto unmarkedRepeat = [](Qt::Key key) { return Step{QEvent::KeyPress, key, false, true}; };
    struct Case {
        const char* Name;
        // Sent to the question's window before it opens, then to its focus once open.
        std::vector<Step> Before;
        std::vector<Step> Open;
        int Answer; // -1: still open afterwards
    };
    const Case cases[] = {
        {"Enter pressed and released", {}, {press(Qt::Key_Return), release(Qt::Key_Return)}, TYesNo::kYes},
        {"keypad Enter", {}, {press(Qt::Key_Enter), release(Qt::Key_Enter)}, TYesNo::kYes},
        {"Esc pressed and released", {}, {press(Qt::Key_Escape), release(Qt::Key_Escape)}, TYesNo::kNo},
        {"Enter held, then released",
         {},
         {press(Qt::Key_Return), press(Qt::Key_Return, true), release(Qt::Key_Return, true),
          press(Qt::Key_Return, true), release(Qt::Key_Return)},
         TYesNo::kYes},
        {"a lone press", {}, {press(Qt::Key_Return)}, -1},
        {"a release whose press it never saw", {}, {release(Qt::Key_Return)}, -1},
        {"Esc released", {}, {release(Qt::Key_Escape)}, -1},
        {"repeats of a key held on",
         {},
         {press(Qt::Key_Return, true), release(Qt::Key_Return, true), press(Qt::Key_Return, true),
          release(Qt::Key_Return)},
         -1},
        {"a key pressed before it opened", {press(Qt::Key_Return)}, {release(Qt::Key_Return)}, -1},
        {"Enter pressed, Esc released", {}, {press(Qt::Key_Return), release(Qt::Key_Escape)}, -1},
        {"a key held on from the question before, its repeats not all marked",
         {},
         {press(Qt::Key_Return, true), release(Qt::Key_Return), unmarkedRepeat(Qt::Key_Return),
          release(Qt::Key_Return), unmarkedRepeat(Qt::Key_Return), release(Qt::Key_Return, true),
          press(Qt::Key_Return, true), release(Qt::Key_Return)},
         -1},
        {"Enter pressed and released once more",
         {},
         {press(Qt::Key_Return), release(Qt::Key_Return)},
         TYesNo::kYes},
    };
    TYesNo yesNo;
    quint64 time = 1000;
    const auto send = [&time](QObject* to, const Step& step) {
        QKeyEvent key(step.Type, step.Key, Qt::NoModifier, QString(), step.Repeat);
        time += step.SameTime ? 0 : 40;
        key.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&key);
        QApplication::sendEvent(to, &key);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const Step& step : c.Before) {
            send(&yesNo, step);
        }
        bool open = false;
        QTimer::singleShot(0, &yesNo, [&] {
            // The keys go where the user's keys go: to the question's control with the focus.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&yesNo));
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus != nullptr && yesNo.isAncestorOf(focus));
            if (focus == nullptr || !yesNo.isAncestorOf(focus)) {
                focus = &yesNo;
            }
            for (const Step& step : c.Open) {
                send(focus, step);
                if (!yesNo.isVisible()) {
                    return;
                }
            }
            open = true;
            yesNo.done(0);
        });
        const int answer =
            yesNo.Ask(u"The event has been changed", u"do you want to apply the modifications ?", u"");
        if (c.Answer < 0) {
            EXPECT_TRUE(open) << "answered " << answer;
        } else {
            EXPECT_EQ(answer, c.Answer);
        }
    }
}

// Asked again, the question is as wide as its longest line needs, whatever the one before was: every
// line is shown whole. The windows are placed as the program places them, which keeps a window's size
// from one showing to the next.
TEST(EditorFormsTest, YesNoShowsEveryQuestionWhole) {
    const std::unique_ptr<TWindowPlacing> placing(TWindowPlacing::Install());
    TYesNo yesNo;
    // Each question twice: shown again where it was, a window keeps its size.
    const std::u16string questions[][2] = {
        {u"Delete ?", u""},
        {u"Delete ?", u""},
        {u"The event has been changed", u"do you want to apply the modifications ?"},
        {u"The event has been changed", u"do you want to apply the modifications ?"},
        {u"The Profile hasn't been saved, all changes will be lost.", u"Are you sure ?"},
        {u"Delete ?", u""},
        {u"Are you sure you want to remplace all ?", u""},
    };
    for (const auto& question : questions) {
        SCOPED_TRACE(QString::fromStdU16String(question[0]).toStdString());
        QTimer::singleShot(0, &yesNo, [&yesNo] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&yesNo));
            for (const QLabel* line : yesNo.findChildren<QLabel*>()) {
                EXPECT_LE(line->sizeHint().width(), line->contentsRect().width())
                    << line->text().toStdString() << " is cut";
            }
            yesNo.done(0);
        });
        yesNo.Ask(question[0], question[1], u"");
    }
}

// A short question or message is at least as wide as its caption needs in the title bar, which is more
// than the caption's own width: the title bar does not cut it.
TEST(EditorFormsTest, ShortQuestionsAndMessagesLeaveRoomForTheirCaption) {
    struct Case {
        const char* caption;
        std::function<void()> ask;
    };
    TYesNo yesNo;
    TQtEditToolDialogs tools;
    const Case cases[] = {
        {"Confirmation", [&] { yesNo.Ask(u"Delete ?", u"", u""); }},
        {"Find string", [&] { tools.ShowMessage(nullptr, u"Not found", u"Find string", true); }},
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        int width = 0;
        QTimer::singleShot(0, [&width] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            width = box->width();
            static_cast<QDialog*>(box)->done(0);
        });
        c.ask();
        EXPECT_GT(CaptionFittingWidth(c.caption), QFontMetrics(bold).horizontalAdvance(c.caption));
        EXPECT_GE(width, CaptionFittingWidth(c.caption));
    }
}

TEST(EditorFormsTest, TheErrorWindowShowsTheLastMessageOfKindsZeroAndOne) {
    TErrMessage window;
    window.ShowText(2, u"ignored");
    EXPECT_FALSE(window.isVisible());
    window.ShowText(1, u"first");
    window.ShowText(0, u"second");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text(), "second");
}

// A message that arrives while a modal dialog runs (an import notice while a property dialog is open)
// is above the dialog and takes the clicks: its Close, clicked as the screen delivers clicks, closes it
// at once and gives the dialog back. A message with no modal dialog running blocks nothing.
TEST(EditorFormsTest, AMessageDuringAModalDialogClosesAtOnce) {
    QWidget owner;
    TErrMessage window(&owner);
    window.ShowText(1, u"before the dialog");
    QDialog dialog(&owner);
    bool shownAbove = false;
    bool closedAtOnce = false;
    bool dialogBack = false;
    QTimer::singleShot(0, &dialog, [&] {
        window.ShowText(1, u"Cue 4 (line 14) was dropped: its lines match no entry of the format.");
        shownAbove = window.isVisible() && QGuiApplication::modalWindow() == window.windowHandle();
        auto* close = window.findChild<QPushButton*>("Bt_Close");
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          close->mapTo(&window, close->rect().center()));
        closedAtOnce = !window.isVisible();
        dialogBack = QGuiApplication::modalWindow() == dialog.windowHandle();
        dialog.done(0);
    });
    dialog.exec();
    EXPECT_TRUE(shownAbove);
    EXPECT_TRUE(closedAtOnce);
    EXPECT_TRUE(dialogBack);
    window.ShowText(1, u"after the dialog");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
}

// Sends a mouse move with the left button held, at a point of the widget.
void DragTo(QWidget* widget, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// The error window has no system caption: a drag on its caption strip or label moves it, and only a
// drag begun with the left button.
TEST(EditorFormsTest, TheErrorWindowMovesByItsCaption) {
    TErrMessage window;
    window.ShowText(1, u"message");
    window.move(100, 100);
    for (const char* name : {"Pn_Caption", "Lb_Caption"}) {
        SCOPED_TRACE(name);
        QWidget* caption = window.findChild<QWidget*>(name);
        ASSERT_NE(caption, nullptr);
        const QPoint before = window.pos();
        QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(5, 5));
        DragTo(caption, QPoint(45, 25));
        QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(45, 25));
        EXPECT_EQ(window.pos(), before + QPoint(40, 20));
        QTest::mousePress(caption, Qt::RightButton, {}, QPoint(5, 5));
        DragTo(caption, QPoint(60, 60));
        EXPECT_EQ(window.pos(), before + QPoint(40, 20)) << "the right button moves nothing";
        QTest::mouseRelease(caption, Qt::RightButton, {}, QPoint(60, 60));
    }
}

TEST(EditorFormsTest, TheInfoWindowWritesItsEditsIntoTheProfile) {
    TShared shared;
    RecordingMainView main;
    shared.SetViews({&main, nullptr, nullptr, nullptr});
    TDVDProfile profile;
    shared.SetDocument(&profile);
    ASSERT_TRUE(shared.NewProfile());
    profile.Header.Title = "Old title";
    TInfo info(shared);
    TProfileCursor cursor = shared.GetCurrentItem();
    info.ShowProfileInfo(&cursor);
    EXPECT_FALSE(main.Modified);
    auto* title = info.findChild<QLineEdit*>("Ed_Pro_Name");
    EXPECT_EQ(title->text(), "Old title");
    title->selectAll();
    QTest::keyClicks(title, "New title");
    EXPECT_EQ(profile.Header.Title, "New title");
    EXPECT_TRUE(main.Modified);

    auto* readme = info.findChild<QPlainTextEdit*>("Me_Readme");
    ASSERT_TRUE(readme->isEnabled());
    readme->setPlainText("Profile readme \u00e9");
    info.StoreReadme();
    ASSERT_NE(profile.Readme, nullptr);
    EXPECT_EQ(profile.Readme->substr(0, 2), "\xFF\xFE");
    info.findChild<QPushButton*>("Bt_LanReadme")->click();
    EXPECT_EQ(readme->toPlainText(), "");
    readme->setPlainText("Language readme");
    info.findChild<QPushButton*>("Bt_ProReadme")->click();
    EXPECT_EQ(readme->toPlainText(), "Profile readme \u00e9");
    info.findChild<QPushButton*>("Bt_LanReadme")->click();
    EXPECT_EQ(readme->toPlainText(), "Language readme");
    EXPECT_NE(profile.Volumes.Head->Languages.Head->Readme, nullptr);

    info.ShowProfileInfo(nullptr);
    main.Modified = false;
    QTest::keyClicks(title, "x");
    EXPECT_FALSE(main.Modified);
}
