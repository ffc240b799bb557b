/*
 * Maps a button's object name to its icon through one fixed table. Each entry holds either one of
 * the style's standard pixmaps or a drawing function. For looks the name up and either asks the
 * style for its icon or paints the drawing onto a transparent 32 x 32 pixmap. The helper shapes
 * all draw in grid coordinates, so every drawn glyph shares one scale.
 */
#include "editor/ui/VideoGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <cstring>
#include <functional>
#include <variant>

namespace video_glyphs {

namespace {

// Glyphs are drawn on a 32 x 32 grid; the icon scales them to the button.
constexpr int kGrid = 32;

using Drawing = std::function<void(QPainter&)>;

// Pen and brush both take the ink before the drawing runs, so a drawing that wants only an outline
// clears the brush itself, as Bt_HideSub and Bt_GoToTimeCode do.
QIcon Drawn(const QColor& ink, const Drawing& draw) {
    QPixmap pixmap(kGrid, kGrid);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(ink);
    draw(painter);
    return QIcon(pixmap);
}

// A filled triangle pointing right (or left) within the box.
void Triangle(QPainter& painter, const QRectF& box, bool right) {
    // The tip sits at the box's vertical centre on the pointing side, and the two back corners
    // span the box's full height on the other side.
    const QPointF tip =
        right ? QPointF(box.right(), box.center().y()) : QPointF(box.left(), box.center().y());
    const qreal back = right ? box.left() : box.right();
    painter.drawPolygon(QPolygonF({QPointF(back, box.top()), tip, QPointF(back, box.bottom())}));
}

// An open chevron pointing right (or left) within the box.
void Chevron(QPainter& painter, const QRectF& box, bool right) {
    const qreal tip = right ? box.right() : box.left();
    const qreal back = right ? box.left() : box.right();
    painter.drawPolyline(
        QPolygonF({QPointF(back, box.top()), QPointF(tip, box.center().y()), QPointF(back, box.bottom())}));
}

// A bracket opening right ("[") or left ("]") along x.
void Bracket(QPainter& painter, qreal x, bool opening) {
    // The arms reach 5 units from the upright towards the inside, and the upright runs from y 5 to
    // y 27 at any x: Bt_SetStart's bracket at x 6 has arms out to 11.
    const qreal arm = opening ? x + 5 : x - 5;
    painter.drawPolyline(QPolygonF({QPointF(arm, 5), QPointF(x, 5), QPointF(x, 27), QPointF(arm, 27)}));
}

// An arrow from the centre to `tip` with a head.
void Arrow(QPainter& painter, QPointF tip) {
    const QPointF centre(16, 16);
    painter.drawLine(centre, tip);
    // The head's arms reach back along the shaft for 5/12 of its length, and as far sideways. For
    // the tip (16, 4), along is (0, -5) and across is (5, 0), so the head runs from (21, 9)
    // through the tip to (11, 9).
    const QPointF along = (tip - centre) / 12.0 * 5.0;
    const QPointF across(-along.y(), along.x());
    painter.drawPolyline(QPolygonF({tip - along + across, tip, tip - along - across}));
}

struct Entry {
    const char* button;
    std::variant<QStyle::StandardPixmap, Drawing> glyph; // the style's, or drawn
};

// The table is built once, on the first call, and searched in order with strcmp. A name that is
// not in it, including one that differs only in case, yields null.
const Entry* Find(const char* button) {
    static const Entry entries[] = {
        {"Bt_Play", QStyle::SP_MediaPlay},
        {"Bt_Pause", QStyle::SP_MediaPause},
        {"Bt_Step",
         [](QPainter& p) {
             Triangle(p, QRectF(7, 7, 13, 18), true);
             p.drawLine(QPointF(24, 7), QPointF(24, 25));
         }},
        {"Bt_Stop", QStyle::SP_MediaStop},
        {"Bt_FastBackward", QStyle::SP_MediaSeekBackward},
        {"Bt_FastForward", QStyle::SP_MediaSeekForward},
        {"Bt_PrevChapter", QStyle::SP_MediaSkipBackward},
        {"Bt_NextChapter", QStyle::SP_MediaSkipForward},
        {"Bt_MenuAddBookmark",
         [](QPainter& p) {
             p.drawPolygon(QPolygonF(
                 {QPointF(9, 4), QPointF(23, 4), QPointF(23, 28), QPointF(16, 21), QPointF(9, 28)}));
         }},
        {"Bt_HideSub",
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 6, 26, 20));
             p.drawLine(QPointF(9, 17), QPointF(23, 17));
             p.drawLine(QPointF(11, 21), QPointF(21, 21));
         }},
        {"Bt_New",
         [](QPainter& p) {
             // This glyph swaps in a 5-wide pen of the same ink, so its plus sign is bolder than
             // the other drawn glyphs.
             p.setPen(QPen(p.pen().color(), 5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(16, 6), QPointF(16, 26));
             p.drawLine(QPointF(6, 16), QPointF(26, 16));
         }},
        {"Bt_SetStart",
         [](QPainter& p) {
             Bracket(p, 6, true);
             Triangle(p, QRectF(14, 9, 12, 14), true);
         }},
        {"Bt_SetEnd",
         [](QPainter& p) {
             Triangle(p, QRectF(6, 9, 12, 14), false);
             Bracket(p, 26, false);
         }},
        {"Bt_PrevEvent", [](QPainter& p) { Chevron(p, QRectF(10, 6, 11, 20), false); }},
        {"Bt_GoToTimeCode",
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(4, 4, 24, 24));
             p.drawPolyline(QPolygonF({QPointF(16, 9), QPointF(16, 16), QPointF(21, 19)}));
         }},
        {"Bt_NextEvent", [](QPainter& p) { Chevron(p, QRectF(11, 6, 11, 20), true); }},
        {"Bt_PosSubs",
         [](QPainter& p) {
             for (const QPointF tip : {QPointF(16, 4), QPointF(28, 16), QPointF(16, 28), QPointF(4, 16)}) {
                 Arrow(p, tip);
             }
         }},
    };
    for (const Entry& entry : entries) {
        if (std::strcmp(entry.button, button) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

QIcon For(const char* button, const QStyle& style, const QColor& ink) {
    const Entry* entry = Find(button);
    if (entry == nullptr) {
        return {};
    }
    // A drawn glyph is painted anew in the given ink on every call; a style glyph takes no notice
    // of the ink.
    if (const auto* drawing = std::get_if<Drawing>(&entry->glyph)) {
        return Drawn(ink, *drawing);
    }
    return style.standardIcon(std::get<QStyle::StandardPixmap>(entry->glyph));
}

} // namespace video_glyphs
