#pragma once
// The glyphs of the video window's buttons: the style's media glyphs for the transport, and small
// drawings for the rest (frame step, bookmark, subpictures, new event, set start and end, previous and
// next event, go to the event's time, position subtitles).
#include <QIcon>

class QColor;
class QStyle;

namespace video_glyphs {

// The glyph of the button of that name, drawn in `ink` where the style has none; empty for a name
// the window does not have.
QIcon For(const char* button, const QStyle& style, const QColor& ink);

} // namespace video_glyphs
