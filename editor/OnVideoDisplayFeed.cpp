/*
 * Resets the on-video display and feeds it the same styles and keyed block the events preview
 * gets. A title of the current item wins over a timed script; when the item has neither, the
 * function returns with the display reset and not enabled.
 */
#include "editor/OnVideoDisplayFeed.h"

#include "editor/KeyedEventsBlock.h"
#include "editor/TShared.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"

#include <string_view>

namespace {

constexpr std::uint32_t kDisplayBlock = 1;

bool IsDefaultStyle(const TSubtitleStyleRecord& record) {
    // The name ends at its first NUL or, when there is none, after all kStyleNameUnits units, so a
    // name filling the whole field still compares.
    const char16_t* end = std::char_traits<char16_t>::find(record.name, kStyleNameUnits, u'\0');
    return std::u16string_view(record.name, end != nullptr ? std::size_t(end - record.name)
                                                           : kStyleNameUnits) == u"Default";
}

} // namespace

void FeedOnVideoDisplay(TShared& shared, TMyVideo& video) {
    video.ResetDisplay();
    bool hasDefault = false;
    if (const TLanguage* language = shared.GetCurrentLanguage()) {
        for (const TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
            video.SetDisplayStyle(style->Record);
            hasDefault = hasDefault || IsDefaultStyle(style->Record);
        }
    }
    if (!hasDefault) {
        video.SetDisplayStyle(GlobalDefaultStyle());
    }
    const TProfileCursor cursor = shared.GetCurrentItem();
    const TPointer<TSubEvents>* events = nullptr;
    if (TTitle* title = cursor.Title.Get()) {
        shared.ShowTitleInPreview(&cursor, false);
        events = &title->Events;
    } else if (TScriptControl* script = cursor.Script.Get()) {
        events = &script->Events;
    }
    if (events == nullptr) {
        return;
    }
    const std::vector<std::byte> block = KeyedEventsBlock(*events);
    // An empty block is not handed over, and block 1 is made current only when the display accepts
    // it; the display is enabled either way.
    if (!block.empty() && video.SetDisplayBlock(kDisplayBlock, block)) {
        video.SelectDisplayBlock(kDisplayBlock);
    }
    video.SetDisplayEnabled(true, true);
}
