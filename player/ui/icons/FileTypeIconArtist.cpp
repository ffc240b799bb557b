/*
 * Paints the five file-type icons onto transparent 48-pixel images. Icon fills a fresh image and
 * lets DrawSheet draw the folded sheet of paper, which hands back the rectangle below the fold.
 * Icon then passes that rectangle to one sign painter, which draws in kSign over kPaper. The
 * painters share only the three colours; each sets its own pen and brush first, because the
 * painter keeps whatever the last call left on it. Icons pairs each file name with a picture drawn
 * anew on every call.
 */
#include "player/ui/icons/FileTypeIconArtist.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor kPaper(250, 250, 246);
const QColor kOutline(90, 96, 110);
const QColor kSign(64, 96, 200);

// The sheet of paper with a folded corner, and the area its sign is drawn in.
QRectF DrawSheet(QPainter& painter) {
    // How far the cut corner reaches along the top and down the right side, in pixels.
    constexpr qreal kFold = 12;
    // The sheet spans x 7.5 to 40.5 and y 3.5 to 44.5 inside the 48-pixel square.
    const QRectF sheet(7.5, 3.5, 33, 41);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - kFold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + kFold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(kOutline, 1.5));
    painter.setBrush(kPaper);
    painter.drawPath(outline);
    // These two lines draw the folded flap: one drops from where the cut starts on the top edge,
    // the other runs across to where the cut ends on the right edge.
    painter.drawLine(QPointF(sheet.right() - kFold, sheet.top()),
                     QPointF(sheet.right() - kFold, sheet.top() + kFold));
    painter.drawLine(QPointF(sheet.right() - kFold, sheet.top() + kFold),
                     QPointF(sheet.right(), sheet.top() + kFold));
    // The sign area sits 5 pixels in from each side and 16 below the top, below the fold's end at
    // 15.5. For this sheet it is (12.5, 19.5) with size 23 x 20, and every sign painter gets this
    // rectangle.
    return QRectF(sheet.left() + 5, sheet.top() + 16, sheet.width() - 10, sheet.height() - 21);
}

void DrawBubble(QPainter& painter, const QRectF& area) {
    QPainterPath bubble;
    // The body leaves the lowest 6 pixels of the area free for the tail.
    bubble.addRoundedRect(area.adjusted(0, 0, 0, -6), 4, 4);
    // The tail is a triangle whose top edge lies on the body's bottom edge and whose tip points
    // down and slightly left.
    bubble.moveTo(area.left() + 6, area.bottom() - 6);
    bubble.lineTo(area.left() + 4, area.bottom());
    bubble.lineTo(area.left() + 12, area.bottom() - 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSign);
    // simplified() joins the open tail subpath and the rounded body into one outline before
    // filling.
    painter.drawPath(bubble.simplified());
    painter.setPen(QPen(kPaper, 2));
    for (int line = 0; line < 2; ++line) {
        const qreal y = area.top() + 5 + line * 5;
        painter.drawLine(QPointF(area.left() + 4, y), QPointF(area.right() - 4 - line * 6, y));
    }
}

void DrawFilm(QPainter& painter, const QRectF& area) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSign);
    painter.drawRect(area);
    painter.setBrush(kPaper);
    // Sprocket holes are set every 5 pixels down both edges while a 3-pixel hole still fits. For
    // the 20-pixel-high sign area, y runs top+2, 7, 12, 17, so each edge gets 4 holes.
    for (qreal y = area.top() + 2; y + 3 <= area.bottom(); y += 5) {
        painter.drawRect(QRectF(area.left() + 1.5, y, 2.5, 3));
        painter.drawRect(QRectF(area.right() - 4, y, 2.5, 3));
    }
    // The frame window between the two rows of holes, inset 6.5 pixels from each side and 3 from
    // the top and bottom.
    painter.drawRect(area.adjusted(6.5, 3, -6.5, -3));
}

void DrawNote(QPainter& painter, const QRectF& area) {
    painter.setPen(QPen(kSign, 2.5));
    // The stem stands 3 pixels right of centre, leaving room for the note head on its left.
    const QPointF stemTop(area.center().x() + 3, area.top());
    painter.drawLine(stemTop, QPointF(stemTop.x(), area.bottom() - 4));
    // The flag runs 7 pixels right and 5 down from the stem's top.
    painter.drawLine(stemTop, QPointF(stemTop.x() + 7, area.top() + 5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSign);
    painter.drawEllipse(QPointF(stemTop.x() - 4, area.bottom() - 4), 5.5, 4);
}

void DrawDisc(QPainter& painter, const QRectF& area) {
    // The disc fits the shorter side: for the 23 x 20 area the radius is 10 and the hole's radius
    // about 2.86.
    const qreal radius = std::min(area.width(), area.height()) / 2;
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kSign);
    painter.drawEllipse(area.center(), radius, radius);
    painter.setBrush(kPaper);
    painter.drawEllipse(area.center(), radius / 3.5, radius / 3.5);
}

void DrawList(QPainter& painter, const QRectF& area) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSign);
    for (int line = 0; line < 4; ++line) {
        // Rows are 5.5 pixels apart, each with a round bullet at the left and a 3-pixel bar after
        // it; odd rows are 5 pixels shorter so the lines look uneven.
        const qreal y = area.top() + 1 + line * 5.5;
        painter.drawEllipse(QPointF(area.left() + 2, y + 1.5), 2, 2);
        painter.drawRect(QRectF(area.left() + 6, y, area.width() - 7 - (line % 2) * 5, 3));
    }
}

QImage Icon(const std::function<void(QPainter&, const QRectF&)>& sign) {
    // ARGB32 with a transparent fill, so only the sheet and its sign are opaque.
    QImage icon(FileTypeIconArtist::kSize, FileTypeIconArtist::kSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // DrawSheet must run before the sign: it paints the paper the sign lies on and supplies the
    // sign's rectangle.
    sign(painter, DrawSheet(painter));
    return icon;
}

} // namespace

std::vector<std::pair<QString, QImage>> FileTypeIconArtist::Icons() const {
    // The order matches the one the header promises for the kinds.
    return {{QStringLiteral("tovrin-archivescripts.png"), Icon(DrawBubble)},
            {QStringLiteral("tovrin-video.png"), Icon(DrawFilm)},
            {QStringLiteral("tovrin-audio.png"), Icon(DrawNote)},
            {QStringLiteral("tovrin-iso.png"), Icon(DrawDisc)},
            {QStringLiteral("tovrin-playlist.png"), Icon(DrawList)}};
}
