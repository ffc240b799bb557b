#pragma once
// A splitter whose handle shows a dotted line along its middle, across the handle's length: vertical
// when the handle is narrower than high.
#include <QColor>
#include <QSplitter>

class TDottedSplitter : public QSplitter {
public:
    static constexpr QRgb kLineColour = 0x828481; // as 0xRRGGBB

    explicit TDottedSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};
