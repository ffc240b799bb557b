#pragma once
// A drop target beside the events grid ("Sh_DragFirst", "Sh_DragLast"): it accepts only rows dragged
// from the grid named "NewEventList" and then runs its action (the first/last buttons' click).
#include <QFrame>

#include <functional>

class QMimeData;

class TDragTarget : public QFrame {
public:
    TDragTarget(QWidget* parent, const char* name, std::function<void()> dropped);

    // Whether a drag carrying this data would be taken.
    static bool Accepts(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void()> dropped_;
};
