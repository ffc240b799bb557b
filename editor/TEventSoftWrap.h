#pragma once
// The automatic soft word-wrap of event texts: a copy of the event is laid out alone on a page of the
// subtitle display (the player's own layout) on a frame of the screen's size, with the language's
// styles and wrap style 3, and the text becomes the laid-out runs written back: old soft breaks and
// hard blanks as blanks, a "\n" at each line the layout ends, hard breaks and override blocks kept.
#include "subtitles/display/TPageRenderer.h"
#include "subtitles/display/TSubtitleStyleNode.h"
#include "subtitles/model/TSubScreenControler.h"

struct TStyles;
class TTextEvent;

class TEventSoftWrap {
public:
    static constexpr int32_t kWrapStyle = 3;

    // The styles (none: the model's default style) and the frame (the screen's size); text is
    // measured on the measurer the factory makes (the renderer's own without one).
    TEventSoftWrap(const TPointer<TStyles>* styles, TScreenSize frame,
                   TPageRenderer::MeasurerFactory measurer = {});

    // Replaces the event's text by its wrapped text; the text stays as it was when nothing lays out.
    void Rewrap(TTextEvent& event) const;

private:
    TPointer<TSubtitleStyleNode> styles_;
    TScreenSize frame_;
    TPageRenderer::MeasurerFactory measurer_;
};
