#pragma once
// The hint settings on the program's tool tips: shown or not, their colour, how long the pointer rests
// on a control before its hint shows (the application's style keeps that pause) and how long a hint
// stays. It watches every tool tip of the application for as long as it lives.
#include "player/model/settings/THintValues.h"

#include <QObject>

#include <functional>
#include <memory>

class DelayTimer;

class THintDisplay : public QObject {
public:
    // `hideTip` takes the shown tip away (Qt's tool tip by default).
    explicit THintDisplay(std::function<void()> hideTip = {});
    ~THintDisplay() override;

    // Takes the values at once. A time a hint stays of 0 leaves it up until the pointer moves away.
    void Apply(const THintValues& hints);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THintValues hints_{};
    std::function<void()> hideTip_;
    std::unique_ptr<DelayTimer> hide_;
};
