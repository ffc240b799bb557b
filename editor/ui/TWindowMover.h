#pragma once
// Moves a window that has no system caption by a caption strip of its own: a left-button press on a
// watched widget hands the move to the window manager, or, where the platform cannot, keeps where the
// pointer grabbed the window and puts the window's top-left corner at the pointer less that offset on
// each move. Another button or the release ends the move.
#include <QObject>
#include <QPoint>

class QWidget;

class TWindowMover : public QObject {
public:
    // The moved window; the mover lives as its child.
    explicit TWindowMover(QWidget& window);

    // Presses on the widget (the caption strip, its label) move the window.
    void Watch(QWidget& widget);
    bool Dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool dragging_ = false;
    QPoint grabOffset_; // the pointer's place relative to the window frame's top-left corner
};
