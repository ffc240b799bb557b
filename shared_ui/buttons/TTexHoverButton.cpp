/*
 * Paints a button from two strips in three parts: the left strip's frame as a left cap, the right
 * strip's frame as a right cap, and the middle filled row by row with one column of the left
 * strip. Every setter copies the left strip's transparent colour and transparency to the right
 * engine through MatchRightToLeft, so both caps mask alike. The caption is placed by the left
 * engine's text layout, using TextX and TextY.
 */
#include "shared_ui/buttons/TTexHoverButton.h"

#include "shared_ui/buttons/SkinColours.h"

#include <QPainter>

namespace {

// The frame of the left strip whose last column colours the middle.
int MiddleFrame(TMyButtonState state) {
    // Up and Disabled map to frames 0 and 1, a press or latch maps to frame 2, and Hover maps to
    // frame 4.
    switch (state) {
    case TMyButtonState::Disabled:
        return 1;
    case TMyButtonState::Down:
    case TMyButtonState::Exclusive:
        return 2;
    case TMyButtonState::Hover:
        return 4;
    case TMyButtonState::Up:
        break;
    }
    return 0;
}

} // namespace

TTexHoverButton::TTexHoverButton(QWidget* parent) : TWinHoverButton(parent) {}

void TTexHoverButton::MatchRightToLeft() {
    TButtonGlyph& left = LeftEngine();
    TButtonGlyph& right = RightEngine();
    right.SetFixedTransparentColour(left.TransparentColour());
    right.SetTransparent(left.Transparent());
}

void TTexHoverButton::SetLeftGlyph(const QImage& strip) {
    LeftEngine().SetGlyph(strip);
    MatchRightToLeft();
    update();
}

void TTexHoverButton::SetRightGlyph(const QImage& strip) {
    RightEngine().SetGlyph(strip);
    MatchRightToLeft();
    update();
}

void TTexHoverButton::SetTexTransparentGlyph(bool transparent) {
    LeftEngine().SetTransparent(transparent);
    MatchRightToLeft();
    update();
}

void TTexHoverButton::PaintContent(QPainter& painter, const QRect& inner, QPoint pressOffset) {
    TButtonGlyph& left = LeftEngine();
    TButtonGlyph& right = RightEngine();
    QString caption = Caption();
    if (HoverLook()) {
        painter.setFont(fontHover_);
        caption = ShownCaption();
        // Up becomes Hover here only when the left strip has a fifth frame; state_ keeps the
        // change until UpdateTracking resets it.
        if (left.NumGlyphs() > 4 && state_ == TMyButtonState::Up) {
            state_ = TMyButtonState::Hover;
        }
    } else {
        painter.setFont(font());
    }
    TGlyphDrawArgs cap;
    cap.client = inner;
    cap.pressOffset = pressOffset;
    cap.state = state_;
    cap.transparent = left.Transparent();
    cap.textAbsolute = true;
    cap.layout = TMyButtonLayout::GlyphLeft;
    left.DrawTex(painter, cap);

    const QImage& strip = left.Glyph();
    // One frame's width, for example 100 pixels over 5 frames gives 20. An empty strip gives 0,
    // which makes x0 negative and skips the middle.
    const int capWidth = left.IsEmpty() ? 0 : strip.width() / left.NumGlyphs();
    const int x0 = capWidth - 1;
    const int rightCap = right.IsEmpty() ? 0 : right.Glyph().width() / right.NumGlyphs();
    const int x1 = inner.width() - rightCap;
    // The frame is clamped to the strip's last one, so Hover on a 2-frame strip uses frame 1.
    const int frame = std::min(MiddleFrame(state_), left.NumGlyphs() - 1);
    // This is the last column of the chosen frame: with 20-pixel frames, frame 4 gives 20 * 5 - 1
    // = 99.
    const int column = capWidth * (frame + 1) - 1;
    // Each row takes its pen from that column's pixel, stretching it from the left cap's edge to
    // where the right cap begins.
    if (x0 > 0 && column < strip.width()) {
        for (int y = 0; y < inner.height() && y < strip.height(); ++y) {
            painter.setPen(QColor::fromRgb(strip.pixel(column, y)));
            painter.drawLine(x0, y, x1, y);
        }
    }

    cap.layout = TMyButtonLayout::GlyphRight;
    cap.transparent = right.Transparent();
    right.DrawTex(painter, cap);

    // The text arguments copy the cap arguments, including the press offset and state, and add the
    // caption and its position.
    TGlyphDrawArgs text = cap;
    text.caption = caption;
    text.textX = TextX();
    text.textY = TextY();
    const TGlyphPlacement placement = left.CalcTextLayout(painter, text);
    painter.setPen(SkinColours::ToQColor(HoverLook() ? FontHoverColour() : FontColour()));
    left.DrawButtonText(painter, caption, CaptionColour(), 0, state_, placement.text);
}
