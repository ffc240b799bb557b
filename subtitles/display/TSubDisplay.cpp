/*
 * Keeps the keyed pages and the style list, and routes each call to the current page and to the
 * layouter. Setting a block or live events replaces any page of that key, moves the generation
 * when an old page is freed, and lays the new page out against the display's styles and mapping.
 * Style changes and switching on lay every page out again through RenderAll, but only while the
 * display is on. SetTime reports a change once after a clear or reset through `changed_`, then has
 * the layouter lay out the shown slot. Queries and Paint answer false or -1 when no page is
 * current.
 */
#include "subtitles/display/TSubDisplay.h"

#include "subtitles/model/FixedText.h"
#include "subtitles/model/PageBlockCheck.h"

TSubDisplay::TSubDisplay() {
    // Puts the single "Default" style in place without a layout; there are no pages yet to lay
    // out.
    ResetStyles(true);
}

TSubDisplay::~TSubDisplay() {
    // Frees every page while the style list, which their events point at, still exists.
    ClearBlocks();
}

bool TSubDisplay::SetBlock(std::uint32_t key, std::span<const std::byte> block, std::string* error) {
    // The check runs before anything changes, so a refused block leaves every page and the current
    // one as they were.
    const TPageBlockCheck check = CheckPageBlock(block);
    if (!check.ok) {
        if (error != nullptr) {
            *error = check.error;
        }
        return false;
    }
    // The offsets the check found tell Load where each record starts in the block.
    TTitleBlock& page = ReplaceBlock(key);
    page.Load(key, block, check.recordOffsets);
    // With no layouter the page only stores the styles and the mapping.
    LayOut(page);
    return true;
}

std::int32_t TSubDisplay::SetEvents(std::uint32_t key, const TPointer<TSubEvents>& events,
                                    const TDisplaySourceResolver& resolve) {
    TTitleBlock& page = ReplaceBlock(key);
    const std::int32_t count = page.SetEvents(key, events, resolve);
    LayOut(page);
    return count;
}

TTitleBlock& TSubDisplay::ReplaceBlock(std::uint32_t key) {
    // Cleared first because the old page of the key may be the current one, and it is deleted
    // below.
    current_ = nullptr;
    if (TTitleBlock* old = FindBlock(key)) {
        blocks_.Delete(old);
        // The generation moves only when a page is freed; adding a page for a new key leaves it as
        // it is.
        ++pagesGeneration_;
    }
    return *blocks_.Insert(nullptr, std::make_unique<TTitleBlock>());
}

bool TSubDisplay::SelectBlock(std::uint32_t key) {
    // A failed select leaves no page current.
    current_ = FindBlock(key);
    return current_ != nullptr;
}

void TSubDisplay::ClearBlocks() {
    current_ = nullptr;
    // Makes the next SetTime report a change even when it selects the same slot as before.
    changed_ = true;
    blocks_.Clear();
    ++pagesGeneration_;
}

void TSubDisplay::ResetStyles(bool noLayout) {
    styles_.Clear();
    SetFixedText(styles_.Add()->record.name, kStyleNameUnits, kDefaultStyleName);
    changed_ = true;
    if (enabled_ && !noLayout) {
        RenderAll(nullptr, false);
    }
}

// The names are cut to their fields so that every later reader finds a terminator.
bool TSubDisplay::SetStyle(const TSubtitleStyleRecord& style) {
    // Names are compared exactly over their field width, so names that differ only in case are
    // separate styles.
    TSubtitleStyleNode* node = FindStyle(style);
    const bool added = node == nullptr;
    if (added) {
        node = styles_.Add();
    }
    node->record = style;
    SetFixedText(node->record.name, kStyleNameUnits, FixedTextView(style.name, kStyleNameUnits));
    SetFixedText(node->record.fontName, kStyleFontNameUnits,
                 FixedTextView(style.fontName, kStyleFontNameUnits));
    // Overwriting an existing style never lays the pages out again; only an added one does.
    if (added && enabled_) {
        RenderAll(nullptr, false);
    }
    return added;
}

void TSubDisplay::SetEnabled(bool on, bool noLayout) {
    enabled_ = on;
    if (on && !noLayout) {
        RenderAll(nullptr, false);
    }
}

void TSubDisplay::RenderAll(const TSubScreenControler* mapping, bool storeOnly) {
    if (mapping != nullptr) {
        // Copied into the display's own mapping, which every page then copies in turn.
        mapping_.Assign(*mapping);
    }
    for (TTitleBlock* page = blocks_.Head; page != nullptr; page = page->Next) {
        page->Layout(layouter_.get(), &styles_, &mapping_, storeOnly, -1);
    }
}

bool TSubDisplay::SetTime(std::int32_t time) {
    if (current_ == nullptr) {
        return false;
    }
    // The page's SetTime comes first so it always runs, even when `changed_` alone would already
    // answer true.
    const bool changed = current_->SetTime(time) || changed_;
    changed_ = false;
    if (layouter_ != nullptr) {
        // Runs after the slot is selected, so a page that leaves placements to the layouter has
        // its shown slot placed.
        layouter_->LayOutShown(*current_);
    }
    return changed;
}

bool TSubDisplay::GoToSlot(std::int32_t number, std::int32_t* stoppedAt) {
    if (current_ == nullptr) {
        return false;
    }
    const bool found = current_->GoToSlot(number, stoppedAt);
    // Only a slot actually reached is laid out; on failure the page's cursor stays.
    if (found && layouter_ != nullptr) {
        layouter_->LayOutShown(*current_);
    }
    return found;
}

std::int32_t TSubDisplay::SlotAtTime(std::int32_t time) {
    // FindSlot moves the page's slot cursor, so this query is not const.
    return current_ != nullptr ? current_->FindSlot(time) : -1;
}

std::int32_t TSubDisplay::FindEventSlot(std::uint32_t key1, std::uint32_t key2, std::int32_t* index) const {
    return current_ != nullptr ? current_->FindEventSlot(key1, key2, index) : -1;
}

bool TSubDisplay::GetSlotInfo(TDisplaySlotInfo& info) const {
    return current_ != nullptr && current_->GetSlotInfo(info);
}

bool TSubDisplay::GetExtent(std::int32_t& slots, std::int32_t& lastStart) const {
    return current_ != nullptr && current_->GetExtent(slots, lastStart);
}

bool TSubDisplay::HitTest(std::int32_t x, std::int32_t y, std::int32_t index, TDisplayHit& hit) const {
    return current_ != nullptr && current_->HitTest(x, y, index, hit);
}

bool TSubDisplay::Paint(plat::gdi::Dc* dc, bool replace, TSubEvents* single) {
    if (current_ == nullptr || !enabled_) {
        return false;
    }
    // Draws at the time the page last stored, so SetTime must have run for the picture to match.
    return current_->Paint(layouter_.get(), dc, current_->CurrentTime(), replace, single);
}

TTitleBlock* TSubDisplay::FindBlock(std::uint32_t key) const {
    for (TTitleBlock* page = blocks_.Head; page != nullptr; page = page->Next) {
        // Answers the first match; ReplaceBlock keeps one page per key.
        if (page->GetKey() == key) {
            return page;
        }
    }
    return nullptr;
}

TSubtitleStyleNode* TSubDisplay::FindStyle(const TSubtitleStyleRecord& style) const {
    const std::u16string_view name = FixedTextView(style.name, kStyleNameUnits);
    for (TSubtitleStyleNode* node = styles_.Head; node != nullptr; node = node->Next) {
        if (FixedTextView(node->record.name, kStyleNameUnits) == name) {
            return node;
        }
    }
    return nullptr;
}

void TSubDisplay::LayOut(TTitleBlock& page) {
    page.Layout(layouter_.get(), &styles_, &mapping_, false, -1);
}
