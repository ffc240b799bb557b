#pragma once
// The criteria of the events filter and the test of one event against them. An event is shown when
// every criterion that applies passes (and so when none applies).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSubEvents;

class TEventsFilterCriteria {
public:
    enum TKind : int32_t { kAnyKind = 0, kDialogue = 1, kComment = 2 };

    // The style set, kept sorted without regard to case.
    void SetStyles(std::vector<std::u16string> styles);
    const std::vector<std::u16string>& Styles() const { return styles_; }
    bool HasStyle(std::u16string_view name) const;

    // A range applies when first or last is not 0 and first < last.
    bool RangeApplies() const { return (FirstStart != 0 || LastStart != 0) && FirstStart < LastStart; }
    bool Accepts(const TSubEvents& event) const;

    int32_t Kind = kAnyKind;
    int32_t FirstStart = 0; // ms, script time
    int32_t LastStart = 0;
    bool DontUseStyles = false; // the event must use none of the styles
    std::string Text;           // 8-bit; empty = no text criterion

private:
    std::vector<std::u16string> styles_;
};
