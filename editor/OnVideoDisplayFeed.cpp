#include "editor/OnVideoDisplayFeed.h"

#include "editor/TItemRegistry.h"
#include "editor/TShared.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"

namespace {

constexpr std::uint32_t kDisplayBlock = 1;

TDisplaySource ModelSource(const TSubEvents& event) {
    TDisplaySource source;
    if (const auto* merged = dynamic_cast<const TMergedEvent*>(&event)) {
        source.text = TMergedEvent::SourceOf(*merged);
        source.retimed = true;
        source.key1 = TItemRegistry::Instance().HandleOf(&merged->GetSource());
        source.key2 = TItemRegistry::Instance().HandleOf(&merged->GetSelect());
    } else {
        source.text = dynamic_cast<const TTextEvent*>(&event);
        source.key1 = TItemRegistry::Instance().HandleOf(&event);
    }
    return source;
}

} // namespace

void FeedOnVideoDisplay(TShared& shared, TMyVideo& video) {
    video.ResetDisplay();
    if (const TLanguage* language = shared.GetCurrentLanguage()) {
        for (const TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
            video.SetDisplayStyle(style->Record);
        }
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
    video.Display().SetEvents(kDisplayBlock, *events, ModelSource);
    video.SelectDisplayBlock(kDisplayBlock);
    video.SetDisplayEnabled(true, true);
}
