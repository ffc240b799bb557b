/*
 * Replaces each handle the splitter creates with one that draws a one-pixel dotted line in
 * kLineColour through its own middle, instead of Qt's usual handle look.
 */
#include "player/dialogs/TDottedSplitter.h"

#include <QPainter>
#include <QSplitterHandle>

namespace {

class DottedHandle : public QSplitterHandle {
public:
    DottedHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(TDottedSplitter::kLineColour), 1, Qt::DotLine));
        // A handle 5 wide and 300 high gets a vertical line at x = 2.
        if (width() < height()) {
            const int x = width() / 2;
            painter.drawLine(x, 0, x, height() - 1);
        } else {
            const int y = height() / 2;
            painter.drawLine(0, y, width() - 1, y);
        }
    }
};

} // namespace

TDottedSplitter::TDottedSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {}

QSplitterHandle* TDottedSplitter::createHandle() {
    return new DottedHandle(orientation(), this);
}
