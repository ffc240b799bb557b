#pragma once
// A click on a list row that would ask about the event editor's pending edit waits for the
// double-click interval first: the question's window would take the second click of a double click,
// and what the double click opens would never open. A double click on the row within that time takes
// the waiting click at once, before it does its own work; a click that waits its time out is taken
// then. The timer is "Ti_ClickWait".
#include <QObject>

#include <functional>

class QTimer;

class TClickWait : public QObject {
public:
    // `take`: what the click on the row does once it no longer waits; false when the user kept the
    // edit.
    TClickWait(QObject* parent, std::function<bool(int row)> take);

    // The click on the row waits (replacing a click waiting before it).
    void Wait(int row);
    // Before a double click on the row acts: a click waiting on the row is taken now. False when the
    // user kept the edit: the double click then does nothing.
    bool TakeBefore(int row);
    // The rows changed under a waiting click: it is dropped.
    void Drop();
    bool Waiting() const { return row_ >= 0; }

private:
    bool Take();

    QTimer* timer_;
    int row_ = -1;
    std::function<bool(int)> take_;
};
