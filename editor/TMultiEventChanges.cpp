/*
 * Applies the multi-event editor's touched settings to one event and rewrites its text. The
 * helpers clamp time shifts, step the shift buttons and rewrite override blocks or line breaks.
 */
#include "editor/TMultiEventChanges.h"

#include "subtitles/model/TTextEvent.h"

#include <algorithm>
#include <limits>

bool TMultiEventChanges::AnyChanged() const {
    // Only the touched flags count here; the text operations run from RemoveOverrides,
    // AutoWordwrap and SoftToHard, so Apply's answer does not depend on those.
    return ShiftChanged || StyleChanged || MarginLChanged || MarginRChanged || MarginVChanged ||
           KindChanged || LayerChanged || RemoveChanged || WordwrapChanged || SoftToHardChanged;
}

int32_t TMultiEventChanges::ShiftedTime(int32_t time, int32_t shift, bool negative) {
    if (negative) {
        return time < shift ? 0 : time - shift;
    }
    // Summed in 64 bits, so a sum past INT32_MAX clamps instead of wrapping.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{time} + shift, std::numeric_limits<int32_t>::max()));
}

void TMultiEventChanges::StepShift(bool& negative, int32_t& magnitude, bool increment) {
    magnitude = std::clamp(magnitude, 0, kMaxShift);
    // True when the press moves away from zero. Example: +200 ms decremented crosses zero to -300
    // ms, while +500 ms decremented becomes 0 without a flip.
    if (increment != negative) {
        magnitude = std::min(magnitude + kShiftStep, kMaxShift);
    } else if (magnitude < kShiftStep) {
        negative = !negative;
        magnitude = kShiftStep - magnitude;
    } else {
        magnitude -= kShiftStep;
    }
}

std::u16string TMultiEventChanges::RewriteText(std::u16string_view text, bool removeOverrides,
                                               bool softToHard) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (removeOverrides && text[i] == u'{') {
            // An unclosed "{" drops the rest of the text, and a "}" with no "{" before it is kept.
            // Setting i to the "}" lets the loop's increment step past it.
            const std::size_t close = text.find(u'}', i);
            if (close == std::u16string_view::npos) {
                break;
            }
            i = close;
        } else if (softToHard && text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            out += u"\\N";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool TMultiEventChanges::Apply(TSubEvents& event, const TRewrap& rewrap) const {
    TSubEventRecord* head = event.GetRecord();
    auto* textEvent = dynamic_cast<TTextEvent*>(&event);
    TTextEventRecord* record = textEvent != nullptr ? textEvent->GetTextRecord() : nullptr;
    if (head == nullptr) {
        // With no head record nothing is written, but the answer still reflects the touched flags.
        return AnyChanged();
    }
    if (ShiftChanged) {
        if (ShiftStart) {
            head->start = ShiftedTime(head->start, Shift, Negative);
        }
        if (ShiftEnd) {
            head->end = ShiftedTime(head->end, Shift, Negative);
        }
    }
    if (StyleChanged && record != nullptr) {
        std::fill(std::begin(record->styleName), std::end(record->styleName), u'\0');
        // After the zero fill, at most one character less than the field is copied, so a longer
        // style is cut and the name stays zero-terminated.
        std::copy_n(Style.begin(), std::min(Style.size(), std::size(record->styleName) - 1),
                    record->styleName);
    }
    if (record != nullptr) {
        record->marginL = MarginLChanged ? MarginL : record->marginL;
        record->marginR = MarginRChanged ? MarginR : record->marginR;
        record->marginV = MarginVChanged ? MarginV : record->marginV;
    }
    if (KindChanged) {
        head->comment = Comment ? 1 : 0;
    }
    if (LayerChanged) {
        head->layer = Layer;
    }
    if (textEvent != nullptr) {
        // The rewrap runs first, so the rewrite below also sees any "\n" the rewrap inserts.
        if (AutoWordwrap && rewrap) {
            rewrap(*textEvent);
        }
        if (RemoveOverrides || SoftToHard) {
            textEvent->SetText(RewriteText(textEvent->GetText(), RemoveOverrides, SoftToHard), false);
        }
    }
    return AnyChanged();
}
