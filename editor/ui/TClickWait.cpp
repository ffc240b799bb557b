/*
 * One row waits at a time, on a single-shot timer set to the double-click interval. Take clears
 * the wait before running `take_`, so the timer cannot take the same click twice.
 */
#include "editor/ui/TClickWait.h"

#include <QApplication>
#include <QTimer>

#include <utility>

TClickWait::TClickWait(QObject* parent, std::function<bool(int row)> take)
    : QObject(parent), timer_(new QTimer(this)), take_(std::move(take)) {
    timer_->setObjectName("Ti_ClickWait");
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { Take(); });
}

void TClickWait::Wait(int row) {
    row_ = row;
    timer_->start(QApplication::doubleClickInterval());
}

bool TClickWait::TakeBefore(int row) {
    // True without taking anything when no click waits on that row.
    return row_ != row || Take();
}

void TClickWait::Drop() {
    timer_->stop();
    row_ = -1;
}

bool TClickWait::Take() {
    const int row = row_;
    Drop();
    return take_(row);
}
