#pragma once
// The link labels of the player's captionless windows ("Close", "Add a Bookmark", ...): blue text
// that turns green and underlined under the mouse. The owner watches the label's events (enter,
// leave, clicks) and calls SetHovered on enter and leave.
#include <QLabel>

class TLinkLabel {
public:
    // A label named `name` with the pointing-hand cursor, its events filtered by `watcher`.
    static QLabel* Make(const QString& text, const char* name, QWidget* parent, QObject* watcher);
    static void SetHovered(QLabel* label, bool hovered);
};
