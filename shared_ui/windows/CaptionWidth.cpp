#include "shared_ui/windows/CaptionWidth.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace {

// The icon, the buttons and the margins of a title bar, in squares about as wide as the bar is high.
constexpr int kDecorationSquares = 8;
constexpr int kBarPadding = 4;

} // namespace

int CaptionFittingWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + kDecorationSquares * (metrics.height() + kBarPadding);
}
