/*
 * Drives a held step button's repeat with one timer: Press steps once and arms a 500 ms delay,
 * each tick switches to 100 ms and steps while a tag is held, and Enter restarts at the current
 * interval.
 */
#include "player/dialogs/aspect/TStepRepeat.h"

#include <QTimer>

TStepRepeat::TStepRepeat(QObject* owner, std::function<void(int)> step)
    : QObject(owner), step_(std::move(step)), timer_(new QTimer(owner)) {
    timer_->setObjectName("TimerRepeat");
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TStepRepeat::Press(int tag) {
    tag_ = tag;
    step_(tag_);
    timer_->start(kFirstDelayMs);
}

void TStepRepeat::Release() {
    timer_->stop();
    tag_ = 0;
}

void TStepRepeat::Leave() {
    timer_->stop();
}

void TStepRepeat::Enter() {
    if (tag_ != 0) {
        timer_->start();
    }
}

void TStepRepeat::Tick() {
    timer_->setInterval(kRepeatMs);
    if (tag_ != 0) {
        step_(tag_);
    }
}
