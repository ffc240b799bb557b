#pragma once
// Answers the font and colour choosers of the editor's forms as a script says: what they were shown is
// kept, and the chosen font (face, size, charset, bold, italic) or colour is given back unless told to
// cancel.
#include "editor/ui/IFormatDialogs.h"

class ScriptedFormatDialogs : public IFormatDialogs {
public:
    ScriptedFormatDialogs() {
        Chosen.Face = "DejaVu Serif";
        Chosen.Size = 30;
        Chosen.Charset = 128;
    }
    bool ChooseFont(TRichText::TFont& font) override {
        Shown = font;
        if (Agree) {
            font.Face = Chosen.Face;
            font.Size = Chosen.Size;
            font.Charset = Chosen.Charset;
            font.Bold = Chosen.Bold;
            font.Italic = Chosen.Italic;
        }
        return Agree;
    }
    bool ChooseColour(uint32_t& colour) override {
        ShownColour = colour;
        if (Agree) {
            colour = 0x0000FF;
        }
        return Agree;
    }
    bool Agree = true;
    TRichText::TFont Chosen;
    TRichText::TFont Shown;
    uint32_t ShownColour = 0;
};
