#pragma once
// A widget over which the pointer follows the process's cursor count: blank while the count is below
// 0, the widget's own cursor otherwise. The count may move on any thread; the widget changes on its
// own. Children with a cursor of their own keep it.
#include "platform/win/Cursor.h"

#include <QCursor>
#include <QObject>

#include <optional>

class QWidget;

namespace plat::win {

class CursorArea : public QObject {
public:
    // Made a child of `area`, so it goes with the widget; the widget follows the count from now on.
    explicit CursorArea(QWidget* area);
    ~CursorArea() override;
    CursorArea(const CursorArea&) = delete;
    CursorArea& operator=(const CursorArea&) = delete;

private:
    void Apply();

    QWidget* area_;
    CursorWatchId watch_ = 0;
    bool blanked_ = false;
    std::optional<QCursor> own_; // the cursor the widget had before it was blanked, if any
};

} // namespace plat::win
