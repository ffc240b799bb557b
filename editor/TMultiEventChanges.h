#pragma once
// What the multi-event editor changes in each selected event: only the settings the user touched
// (each with its own flag), then the checked text operations.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TSubEvents;
class TTextEvent;

struct TMultiEventChanges {
    // The largest shift the h:mm:ss.hh field shows.
    static constexpr int32_t kMaxShift = 9 * 3600000 + 59 * 60000 + 59 * 1000 + 990;
    static constexpr int32_t kShiftStep = 500;

    // Re-wraps a text event's text with soft line breaks (the automatic word-wrap).
    using TRewrap = std::function<void(TTextEvent&)>;

    // The touched flags.
    bool ShiftChanged = false;
    bool StyleChanged = false;
    bool MarginLChanged = false;
    bool MarginRChanged = false;
    bool MarginVChanged = false;
    bool KindChanged = false;
    bool LayerChanged = false;
    bool RemoveChanged = false;
    bool WordwrapChanged = false;
    bool SoftToHardChanged = false;

    bool Negative = false; // the sign of the shift
    int32_t Shift = 0;     // its magnitude in ms
    bool ShiftStart = true;
    bool ShiftEnd = true;
    std::u16string Style;
    int32_t MarginL = 0;
    int32_t MarginR = 0;
    int32_t MarginV = 0;
    bool Comment = false;
    int32_t Layer = 0;
    bool RemoveOverrides = false; // "Remove everything between { }" or "Remove styles overrides"
    bool AutoWordwrap = false;
    bool SoftToHard = false;

    bool AnyChanged() const;
    // Applies the touched settings and the checked text operations to one event; answers whether
    // any setting was touched.
    bool Apply(TSubEvents& event, const TRewrap& rewrap) const;

    // A time moved by the shift; a negative shift never goes below 0, a positive one never past
    // the largest time.
    static int32_t ShiftedTime(int32_t time, int32_t shift, bool negative);
    // One step of the shift buttons: away from zero adds a step; towards zero takes one off, and
    // below one step the sign flips and the magnitude becomes step - magnitude.
    static void StepShift(bool& negative, int32_t& magnitude, bool increment);
    // The text copied with override blocks dropped ("{" up to and including the next "}", or to
    // the end) and/or every "\n" made "\N".
    static std::u16string RewriteText(std::u16string_view text, bool removeOverrides, bool softToHard);
};
