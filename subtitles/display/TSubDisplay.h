#pragma once
// Keyed subtitle pages: one page per key (the core's order 502, or the editor's previews), the style
// list (order 503, always holding "Default"), the screen mapping the pages are laid out for, which
// page is current and whether the display is on. It tells its owner when the picture must change, and
// hands layout and drawing to its layouter. In the core every operation runs under the player's
// subtitle lock; the editor uses its displays on the GUI thread only.
#include "foundation/TPointer.h"
#include "subtitles/display/TPageLayouter.h"
#include "subtitles/display/TSubtitleStyleNode.h"
#include "subtitles/display/TTitleBlock.h"
#include "subtitles/model/TSubScreenControler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TSubDisplay {
public:
    static constexpr char16_t kDefaultStyleName[] = u"Default";

    // Mapping for 320 x 240, no pages, the style "Default", display off, changed.
    TSubDisplay();
    ~TSubDisplay();
    TSubDisplay(const TSubDisplay&) = delete;
    TSubDisplay& operator=(const TSubDisplay&) = delete;

    // Replaces the page of `key` or adds one from the block (from its head on) and lays it out; the
    // current page is forgotten first. A block that fails its check is refused: the pages stay as they
    // were and `error` (when given) tells why.
    bool SetBlock(std::uint32_t key, std::span<const std::byte> block, std::string* error = nullptr);
    // Replaces the page of `key` or adds one built from live events (TTitleBlock::SetEvents) and lays
    // it out; the current page is forgotten first. Answers the events taken.
    std::int32_t SetEvents(std::uint32_t key, const TPointer<TSubEvents>& events,
                           const TDisplaySourceResolver& resolve);
    // Makes the page with exactly that key current; false (and none current) when there is none.
    bool SelectBlock(std::uint32_t key);
    bool HasCurrentBlock() const { return current_ != nullptr; }
    // No page current, every page freed, changed.
    void ClearBlocks();

    // One zeroed style "Default" in place of every style, changed; the pages are laid out again when
    // the display is on, unless `noLayout`.
    void ResetStyles(bool noLayout);
    // Adds the style or overwrites the one of the same name (exact comparison); a new style lays the
    // pages out again when the display is on. Answers whether a style was added.
    bool SetStyle(const TSubtitleStyleRecord& style);
    // Display on or off; switching on lays the pages out unless `noLayout`.
    void SetEnabled(bool on, bool noLayout);
    bool IsEnabled() const { return enabled_; }
    // Takes the mapping when given, then gives every page the styles and the mapping and, unless
    // `storeOnly`, lays it out.
    void RenderAll(const TSubScreenControler* mapping, bool storeOnly);

    // Keeps a copy of the mapping; RestoreMapper gives it back to the pages without a new layout (after
    // drawing for another surface).
    void SaveMapper() { saved_.Assign(mapping_); }
    void RestoreMapper() { RenderAll(&saved_, true); }

    // Queries and moves of the current page (false or -1 without one; TTitleBlock has the details).
    // Going to a slot shows it with its events placed, ready for a hit test.
    bool GoToSlot(std::int32_t number, std::int32_t* stoppedAt);
    std::int32_t SlotAtTime(std::int32_t time);
    std::int32_t FindEventSlot(std::uint32_t key1, std::uint32_t key2, std::int32_t* index) const;
    bool GetSlotInfo(TDisplaySlotInfo& info) const;
    bool GetExtent(std::int32_t& slots, std::int32_t& lastStart) const;
    bool HitTest(std::int32_t x, std::int32_t y, std::int32_t index, TDisplayHit& hit) const;

    // Shows the current page at `time`; true when the picture must change (also once after pages or
    // styles were cleared). False without a current page.
    bool SetTime(std::int32_t time);
    // Draws the current page at its time while the display is on.
    bool Paint(plat::gdi::Dc* dc, bool replace, TSubEvents* single);

    // The layouter that lays out and draws the pages (none: pages are kept but not laid out).
    void SetLayouter(std::unique_ptr<TPageLayouter> layouter) { layouter_ = std::move(layouter); }
    TPageLayouter* Layouter() const { return layouter_.get(); }

    TTitleBlock* CurrentBlock() const { return current_; }
    // Changes whenever pages (and so their events) are freed: whoever holds an event of a page knows
    // by it that the event may be gone.
    std::uint32_t PagesGeneration() const { return pagesGeneration_; }
    const TPointer<TTitleBlock>& Blocks() const { return blocks_; }
    const TPointer<TSubtitleStyleNode>& Styles() const { return styles_; }
    const TSubScreenControler& Mapping() const { return mapping_; }

private:
    TTitleBlock* FindBlock(std::uint32_t key) const;
    // A new page for `key` in place of the old one (none current).
    TTitleBlock& ReplaceBlock(std::uint32_t key);
    TSubtitleStyleNode* FindStyle(const TSubtitleStyleRecord& style) const;
    void LayOut(TTitleBlock& page);

    std::unique_ptr<TPageLayouter> layouter_;
    TSubScreenControler mapping_;
    TSubScreenControler saved_;
    TPointer<TSubtitleStyleNode> styles_;
    TPointer<TTitleBlock> blocks_; // after the styles: pages go first, their events point at styles
    TTitleBlock* current_ = nullptr;
    std::uint32_t pagesGeneration_ = 0;
    bool enabled_ = false;
    bool changed_ = true;
};
