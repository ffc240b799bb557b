#pragma once
// The repeat of a held step button: pressing runs the button's step once and again after 500 ms, then
// every 100 ms; leaving the button pauses the repeat, coming back resumes it, releasing ends it.
#include <QObject>

#include <functional>

class QTimer;

class TStepRepeat : public QObject {
public:
    static constexpr int kFirstDelayMs = 500;
    static constexpr int kRepeatMs = 100;

    // `step` runs the step of a button tag; the timer "TimerRepeat" lives as the owner's child.
    TStepRepeat(QObject* owner, std::function<void(int)> step);

    void Press(int tag);
    void Release();
    void Leave();
    void Enter();
    void Tick();
    // The tag of the held button, 0 when none is.
    int HeldTag() const { return tag_; }
    QTimer* Timer() const { return timer_; }

private:
    std::function<void(int)> step_;
    QTimer* timer_;
    int tag_ = 0;
};
