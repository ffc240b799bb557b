#pragma once
// The event editor's font and colour choosers, behind an interface so that tests answer them without a
// modal loop.
#include "editor/TRichText.h"

#include <cstdint>

class IFormatDialogs {
public:
    virtual ~IFormatDialogs() = default;
    // Starts from `font`; the choice is its face, size, charset, bold and italic (the event editor
    // takes bold and italic from its own buttons); false when cancelled.
    virtual bool ChooseFont(TRichText::TFont& font) = 0;
    // Starts from `colour` (0x00BBGGRR); false when cancelled.
    virtual bool ChooseColour(uint32_t& colour) = 0;
};
