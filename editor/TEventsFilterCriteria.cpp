/*
 * Decides whether an event passes the events filter. SetStyles sorts the style names without
 * regard to case so that HasStyle can binary-search them. Accepts counts each criterion that
 * applies and how many of them pass, and accepts only when every applying criterion passes. An
 * event to which no criterion applies is therefore accepted.
 */
#include "editor/TEventsFilterCriteria.h"

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/ScrUtils.h"

#include <algorithm>

namespace {

bool LessNoCase(std::u16string_view a, std::u16string_view b) {
    return plat::text::CompareNoCase(a, b) < 0;
}

} // namespace

void TEventsFilterCriteria::SetStyles(std::vector<std::u16string> styles) {
    // This sort must use the same case-blind order as the lower_bound in HasStyle; a list in any
    // other order would make lookups miss.
    std::sort(styles.begin(), styles.end(), LessNoCase);
    styles_ = std::move(styles);
}

bool TEventsFilterCriteria::HasStyle(std::u16string_view name) const {
    const auto found = std::lower_bound(styles_.begin(), styles_.end(), name, LessNoCase);
    return found != styles_.end() && plat::text::EqualsNoCase(*found, name);
}

bool TEventsFilterCriteria::Accepts(const TSubEvents& event) const {
    const TSubEventRecord* record = event.GetRecord();
    int applying = 0;
    int passing = 0;
    const auto count = [&](bool passes) {
        ++applying;
        passing += passes ? 1 : 0;
    };
    if (RangeApplies()) {
        const int32_t start = record != nullptr ? record->start : -1;
        // An event without a record gets start -1, which fails whenever FirstStart is above -1.
        count(start >= FirstStart && start <= LastStart);
    }
    if (Kind != kAnyKind) {
        count((Kind == kDialogue && !event.IsComment()) || (Kind == kComment && event.IsComment()));
    }
    const char16_t* style = nullptr;
    // The style test applies only when the event has a non-empty style name. With DontUseStyles
    // set, listed styles fail and all others pass.
    if (!styles_.empty() && event.GetStyleName(style) && style != nullptr && style[0] != u'\0') {
        count(HasStyle(style) != DontUseStyles);
    }
    const auto* textEvent = dynamic_cast<const TTextEvent*>(&event);
    if (textEvent != nullptr && !Text.empty()) {
        // The Text criterion is held as ANSI text and converted for each event; the search ignores
        // case.
        count(scrutils::FindTextPosW(textEvent->GetText(), plat::text::AnsiToWide(Text), false) > 0);
    }
    return applying == passing;
}
