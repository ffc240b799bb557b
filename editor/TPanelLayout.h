#pragma once
// The arithmetic of a column of collapsible panels stacked top to bottom: each panel has a 15-pixel
// title strip, a minimum and a preferred height and an open flag; the last open panel fills what is
// left of the column. Clicking a title opens or closes a panel, dragging a strip moves the border
// between panels, and a column too short for its panels scales the open ones down. Heights read from
// the settings file are untrusted: every result is a non-negative geometry and nothing divides by 0.
#include <cstdint>
#include <string_view>
#include <vector>

class IniFile;

class TPanelLayout {
public:
    static constexpr int32_t kStripHeight = 15;
    // Stored heights are kept within this range; larger ones come from a damaged file.
    static constexpr int32_t kMaxHeight = 100000;
    static constexpr int32_t kDefaultStoredHeight = 250;

    struct TEntry {
        int32_t MinHeight = 0;
        int32_t Height = 0;
        bool Open = true;
    };
    // Where a panel stands in the column's client area (left 0, width the client width).
    struct TPlace {
        int32_t Top = 0;
        int32_t Height = 0;
        bool operator==(const TPlace&) const = default;
    };

    // `keepOneOpen`: the last open panel cannot be closed (the main form's rule).
    TPanelLayout(std::vector<TEntry> entries, bool keepOneOpen);

    // Places every panel for a client area of that height (negative counts as 0) and remembers the
    // heights given as the panels' actual heights. Empty without entries.
    std::vector<TPlace> Layout(int32_t clientHeight);
    // Whether the open panels' heights do not fit the client height; unless `onlyAsk` they are then
    // scaled down in proportion, each kept at least at its minimum.
    bool Fit(int32_t clientHeight, bool onlyAsk);
    // Whether the panels before `index` (`before`) or from `index` on can give up -delta pixels.
    bool CanResize(int32_t index, int32_t delta, bool before) const;
    // Changes an open panel's height from its actual height by delta; answers the (negative)
    // shortfall below its minimum, 0 when the whole delta was taken, delta for a closed panel.
    int32_t AdjustHeight(int32_t index, int32_t delta);
    // The title of panel `index` was clicked: toggles it (reopened when it was the last open one and
    // the column keeps one open), then fits the column (the caller lays it out).
    void Toggle(int32_t index, int32_t clientHeight);
    // The strip of panel `index` (grabbed `grabOffset` pixels below its top) was dragged to `y` of
    // the column: the borders move as far as the minimums allow. False, nothing changed, for y < 0 or
    // the first panel's strip, which does not move. The caller lays the column out after a move.
    bool DragStrip(int32_t index, int32_t y, int32_t grabOffset);
    // "Pn_%d_Height" and "Pn_%d_Open" of the section (defaults 250 and open).
    void Load(const IniFile& ini, std::string_view section);
    void Save(IniFile& ini, std::string_view section) const;

    const std::vector<TEntry>& Entries() const { return entries_; }
    int32_t ActualHeight(int32_t index) const;
    int32_t LastOpen() const;

private:
    bool Valid(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(entries_.size()); }
    int32_t NearestOpenBefore(int32_t index) const;

    std::vector<TEntry> entries_;
    std::vector<TPlace> places_;
    bool keepOneOpen_;
};
