/*
 * Rewraps one text event by laying out a copy of it with the subtitle display code and writing the
 * laid-out text back. The constructor copies the style records into its own style list once. Each
 * Rewrap then builds a one-event list, a page, a screen mapping of the frame's size and a
 * renderer, lays the copy out at the event's start time and reads the result back as SSA text. Any
 * failure along the way leaves the event untouched.
 */
#include "editor/TEventSoftWrap.h"

#include "foundation/TMemoryObject.h"
#include "subtitles/display/TTitleBlock.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/TStyles.h"

#include <algorithm>

namespace {

constexpr int32_t kTextGrowStep = 256;

} // namespace

TEventSoftWrap::TEventSoftWrap(const TPointer<TStyles>* styles, TScreenSize frame,
                               TPageRenderer::MeasurerFactory measurer)
    : frame_(frame), measurer_(std::move(measurer)) {
    // Only the records are copied into nodes; with no styles the list stays empty.
    for (const TStyles* style = styles != nullptr ? styles->Head : nullptr; style != nullptr;
         style = style->Next) {
        styles_.Add()->record = style->Record;
    }
}

void TEventSoftWrap::Rewrap(TTextEvent& event) const {
    const TSubEventRecord* record = event.GetRecord();
    if (record == nullptr || !event.HasText() || frame_.width <= 0 || frame_.height <= 0) {
        return;
    }
    TPointer<TSubEvents> events;
    auto copy = std::make_unique<TTextEvent>();
    copy->Assign(event);
    // The page shows an event from its start up to its end: an empty one still gets its slot.
    copy->GetRecord()->end = std::max(record->end, record->start + 1);
    events.Insert(nullptr, std::move(copy));
    TTitleBlock page;
    // A result of 0 from SetEvents means nothing was placed on the page, so there is nothing to
    // wrap.
    if (page.SetEvents(0, events, PlainDisplaySource) == 0) {
        return;
    }
    TSubScreenControler mapping;
    // The event's resolution is applied only when both parts are positive; otherwise the mapping
    // keeps its own.
    if (record->resX > 0 && record->resY > 0) {
        mapping.SetResolution(record->resX, record->resY);
    }
    mapping.SetFrameRect(0, 0, frame_.width, frame_.height);
    mapping.SetAreaRect(0, 0, frame_.width, frame_.height);
    mapping.ComputeRects();
    TPageRenderer renderer = measurer_ ? TPageRenderer(measurer_) : TPageRenderer();
    page.Layout(&renderer, &styles_, &mapping, false, kWrapStyle);
    page.SetTime(record->start);
    renderer.LayOutShown(page);
    const auto* laidOut = dynamic_cast<const TTextEvent*>(page.Events().Head);
    TMemoryObject text(kTextGrowStep);
    if (laidOut == nullptr || !laidOut->WriteSsaText(text, true)) {
        return;
    }
    std::u16string_view wrapped(text.Text(), static_cast<std::size_t>(text.TextLength()));
    // Everything from the first NUL inside the written length is cut off; with no NUL, find gives
    // npos and the whole text is kept.
    wrapped = wrapped.substr(0, wrapped.find(u'\0'));
    event.SetText(wrapped, false);
}
