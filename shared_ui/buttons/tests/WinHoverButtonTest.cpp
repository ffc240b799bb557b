// The windowed hover buttons: dialog keys, Space, accelerators, focus on release, the hover time on a
// manual clock, regions, and the texture painting of texture and static buttons.
#include "shared_ui/buttons/tests/SkinFixtures.h"

#include "shared_ui/buttons/ManualDelayClock.h"
#include "shared_ui/buttons/TStaticHoverButton.h"
#include "shared_ui/buttons/TTexHoverButton.h"
#include "shared_ui/buttons/TWinHoverButton.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace skintest;

// Tests windowed hover buttons inside a plain widget used as a dialog: a line edit holds focus
// while key events go to it or to a focused button, and click counters show which button answered.
// Hover timing runs on ManualDelayClock, which advances time by hand instead of waiting. The
// texture tests paint strips in which each pixel's colour encodes its column and row, so a grabbed
// pixel shows which strip column was copied there.
class DialogKeysTest : public testing::Test {
protected:
    DialogKeysTest() {
        dialog.resize(300, 100);
        edit = new QLineEdit(&dialog);
        ok = new TWinHoverButton(&dialog);
        // The ampersand makes Y the caption's accelerator.
        ok->SetTexto(QStringLiteral("&Yes"));
        ok->SetDefault(true);
        ok->move(0, 40);
        cancel = new TWinHoverButton(&dialog);
        cancel->SetTexto(QStringLiteral("Cancel"));
        cancel->SetCancel(true);
        cancel->move(60, 40);
        plain = new TWinHoverButton(&dialog);
        plain->move(120, 40);
        ok->OnClick = [this](THoverButton*) { ++okClicks; };
        cancel->OnClick = [this](THoverButton*) { ++cancelClicks; };
        plain->OnClick = [this](THoverButton*) { ++plainClicks; };
        dialog.show();
        dialog.activateWindow();
        // The dialog is made the active window so focus set in the test takes hold.
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
    }

    QWidget dialog;
    QLineEdit* edit;
    TWinHoverButton* ok;
    TWinHoverButton* cancel;
    TWinHoverButton* plain;
    int okClicks = 0;
    int cancelClicks = 0;
    int plainClicks = 0;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool focusPlain;
    int ok;
    int cancel;
    int plain;
};

class DialogKeysTable : public DialogKeysTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeysTable, KeyClicksButton) {
    QWidget* target = edit;
    if (GetParam().focusPlain) {
        plain->setFocus();
        target = plain;
    }
    // Keys go to whichever widget the case focused, the edit or the plain button.
    KeyClick(*target, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(okClicks, GetParam().ok);
    EXPECT_EQ(cancelClicks, GetParam().cancel);
    EXPECT_EQ(plainClicks, GetParam().plain);
}

// Enter and keypad Enter reach the default button, and Escape the cancel button, only without
// modifiers; Y reaches ok's accelerator from the edit only with Alt, but bare from a focused
// button; N matches no caption.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeysTable,
    testing::Values(KeyCase{"EnterClicksDefaultFromEdit", Qt::Key_Return, Qt::NoModifier, false, 1, 0, 0},
                    KeyCase{"KeypadEnterToo", Qt::Key_Enter, Qt::NoModifier, false, 1, 0, 0},
                    KeyCase{"EscapeClicksCancel", Qt::Key_Escape, Qt::NoModifier, false, 0, 1, 0},
                    KeyCase{"CtrlEnterClicksNothing", Qt::Key_Return, Qt::ControlModifier, false, 0, 0, 0},
                    KeyCase{"ShiftEscapeClicksNothing", Qt::Key_Escape, Qt::ShiftModifier, false, 0, 0, 0},
                    KeyCase{"AltAcceleratorFromEdit", Qt::Key_Y, Qt::AltModifier, false, 1, 0, 0},
                    KeyCase{"PlainAcceleratorStaysInEdit", Qt::Key_Y, Qt::NoModifier, false, 0, 0, 0},
                    KeyCase{"AcceleratorFromButton", Qt::Key_Y, Qt::NoModifier, true, 1, 0, 0},
                    KeyCase{"OtherLetterNothing", Qt::Key_N, Qt::NoModifier, true, 0, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DialogKeysTest, FocusedButtonWithoutDefaultTakesEnter) {
    // With no default button, Enter clicks the focused one.
    ok->SetDefault(false);
    plain->setFocus();
    KeyClick(*plain, Qt::Key_Return);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(okClicks, 0);
}

TEST_F(DialogKeysTest, SpacePressAndReleaseClicks) {
    plain->setFocus();
    KeyPress(*plain, Qt::Key_Space);
    EXPECT_EQ(plain->State(), TMyButtonState::Down);
    KeyRelease(*plain, Qt::Key_Space);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(plain->State(), TMyButtonState::Up);
}

TEST_F(DialogKeysTest, SpaceEndedByAnotherKeyDoesNotClick) {
    plain->setFocus();
    KeyPress(*plain, Qt::Key_Space);
    // Releasing another key in between ends the Space press, so the Space release no longer
    // clicks.
    KeyRelease(*plain, Qt::Key_A);
    KeyRelease(*plain, Qt::Key_Space);
    EXPECT_EQ(plainClicks, 0);
    EXPECT_EQ(plain->State(), TMyButtonState::Up);
}

TEST_F(DialogKeysTest, ReleaseOutsideTakesFocusWithoutClick) {
    Press(*plain, QPoint(5, 5));
    // Released far outside, the button takes focus but does not click.
    Release(*plain, QPoint(200, 5));
    EXPECT_TRUE(plain->hasFocus());
    EXPECT_EQ(plainClicks, 0);
}

TEST(WinHoverButton, RestingPointerFiresHoverOnceAfterHoverTime) {
    ManualDelayClock clock;
    TWinHoverButton button;
    int hovers = 0;
    button.OnMouseHover = [&](THoverButton*) { ++hovers; };
    // Each move restarts the default hover time of 400 ms: 399 ms, a move, then 399 + 1 ms fires
    // once.
    Move(button, QPoint(5, 5));
    clock.Advance(399);
    EXPECT_EQ(hovers, 0);
    Move(button, QPoint(6, 5));
    clock.Advance(399);
    EXPECT_EQ(hovers, 0);
    clock.Advance(1);
    EXPECT_EQ(hovers, 1);
    // The pointer resting longer does not fire again.
    clock.Advance(5000);
    EXPECT_EQ(hovers, 1);
    Move(button, QPoint(7, 5));
    // After leaving, no hover fires however long the clock runs.
    Leave(button);
    clock.Advance(1000);
    EXPECT_EQ(hovers, 1);
}

TEST(WinHoverButton, RegionShapesAndHitTests) {
    TWinHoverButton button;
    button.SetRegion(QRegion(0, 0, 10, 10, QRegion::Ellipse));
    // The region becomes the widget mask and is also used for hit tests; nullopt clears the mask,
    // and (30, 5), outside the ellipse, hits again.
    EXPECT_FALSE(button.mask().isEmpty());
    EXPECT_TRUE(button.PtInButton(QPoint(5, 5)));
    EXPECT_FALSE(button.PtInButton(QPoint(30, 5)));
    button.SetRegion(std::nullopt);
    EXPECT_TRUE(button.mask().isEmpty());
    EXPECT_TRUE(button.PtInButton(QPoint(30, 5)));
}

// Left strip pixels in a colour of their own each: red from the column, green from the row.
QRgb LeftTexel(int column, int row) {
    // Column 49 gives red 245 and row 21 green 210, both within a byte.
    return qRgb(column * 5, row * 10, 100);
}

QImage LeftStrip() {
    // The 50 columns make five frames of 10.
    QImage strip(50, 22, QImage::Format_RGB32);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 50; ++x) {
            strip.setPixel(x, y, LeftTexel(x, y));
        }
    }
    return strip;
}

// The right strip's first column of each frame is the left strip's transparent colour.
QImage RightStrip() {
    QImage strip(50, 22, QImage::Format_RGB32);
    strip.fill(qRgb(1, 1, 1));
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 50; x += 10) {
            // LeftTexel(0, 21) is the left strip's bottom-left pixel, the colour masked when the
            // texture is transparent.
            strip.setPixel(x, y, LeftTexel(0, 21));
        }
    }
    return strip;
}

TEST(TexHoverButton, HoveredMiddleTakesLastColumnOfHoverFrame) {
    QWidget parent;
    auto* button = new TTexHoverButton(&parent);
    button->resize(80, 22);
    button->SetDrawBorder(false);
    button->SetLeftGlyph(LeftStrip());
    button->SetRightGlyph(RightStrip());
    button->SetNumGlyphs(5);
    // Transparency lets the middle texture show through the right strip's first column at x 70.
    button->SetTexTransparentGlyph(true);
    // Hovering selects frame 4, left strip columns 40 to 49.
    Move(*button, QPoint(40, 10));
    const QImage shot = Grab(*button);
    for (int y = 0; y < 22; y += 7) {
        for (const int x : {9, 30, 69, 70}) {
            // x 9 is the left cap's last column, 30 and 69 are middle, and 70 is the masked right
            // column; each shows strip column 49.
            EXPECT_EQ(shot.pixel(x, y), LeftTexel(49, y)) << x << "," << y;
        }
    }
    // The caps: frame 4 of the left strip against the left edge, the right strip's frame at the right.
    EXPECT_EQ(shot.pixel(3, 7), LeftTexel(43, 7));
    // Right cap columns after the first keep the right strip's fill.
    EXPECT_EQ(shot.pixel(75, 7), qRgb(1, 1, 1));
}

TEST(StaticHoverButton, SharedStripsDressEveryStaticButton) {
    QWidget parent;
    auto* first = new TStaticHoverButton(&parent);
    auto* second = new TStaticHoverButton(&parent);
    // LiveCount counts the static buttons alive at once.
    EXPECT_EQ(TStaticHoverButton::LiveCount(), 2);
    second->resize(80, 22);
    second->SetDrawBorder(false);
    first->SetLeftGlyph(LeftStrip());
    // The strips and frame count set on one static button apply to the other too.
    first->SetNumGlyphs(5);
    EXPECT_EQ(second->NumGlyphs(), 5);
    EXPECT_EQ(Grab(*second).pixel(3, 7), LeftTexel(3, 7));
    // Deleting the button that set the strips leaves them in place for the one that remains.
    delete first;
    EXPECT_EQ(TStaticHoverButton::LiveCount(), 1);
    EXPECT_EQ(Grab(*second).pixel(3, 7), LeftTexel(3, 7));
}

} // namespace
