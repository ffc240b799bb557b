#pragma once
// Watches a window placed before the window manager framed it: once it stands framed on the screen, its
// frame goes to the place it was asked for, when it stands elsewhere. The watch ends there, or with a new
// place asked for.
#include <QObject>
#include <QPoint>

class QWidget;

class TFrameSettle : public QObject {
public:
    // Watches the window until its frame is known; it owns the watch.
    static void Watch(QWidget& window, const QPoint& place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrameSettle(QWidget& window, const QPoint& place);

    // Whether the window stands framed on the screen: then its frame, unless maximised, is where it was
    // asked for.
    bool Settle();

    QWidget& window_;
    QPoint place_;
};
