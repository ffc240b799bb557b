#pragma once
// Fails the test that leaves the program's input state behind for the tests after it: a mouse button
// QTest pressed and never released, a widget holding the mouse or the keyboard, a pop-up or a modal
// dialog still open, an override cursor still set. Tests of one program run in one process too.
#include <gtest/gtest.h>

class LeftoverInputCheck : public testing::EmptyTestEventListener {
public:
    // Runs after the fixture has gone, while the test still counts as the current one.
    void OnTestEnd(const testing::TestInfo& test) override;
};
