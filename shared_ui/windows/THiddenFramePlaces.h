#pragma once
// Keeps where the frame of each window the program hides stood as it went. Once the window is hidden, the
// window manager takes its frame away, and the toolkit's idea of the window's place and frame changes
// with it, in an order that depends on when each notice arrives: a place read then may be the inside's.
#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

class THiddenFramePlaces : public QObject {
public:
    // Watches the whole application's windows from now on; it lives as the application's child.
    static void Install();

    // Where the hidden window's frame stood as the program hid it; nothing for a shown window, one never
    // hidden or one placed anew since.
    static std::optional<QPoint> PlaceOf(const QWidget& window);
    // The window is placed anew: its place as hidden no longer holds.
    static void Forget(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
