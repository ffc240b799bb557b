/*
 * Keeps each panel's stored height and open flag in entries_, and in places_ the top and height
 * the last Layout gave it. The resize checks and the drag measure from those laid-out heights. A
 * toggle or a drag changes only stored heights, which the caller's next Layout turns into places.
 * Sums are taken in 64 bits, since heights run up to kMaxHeight.
 */
#include "editor/TPanelLayout.h"

#include "foundation/IniFile.h"

#include <algorithm>
#include <string>

namespace {

// Key(2, "Height") gives "Pn_2_Height".
std::string Key(int32_t index, const char* name) {
    return "Pn_" + std::to_string(index) + "_" + name;
}

} // namespace

TPanelLayout::TPanelLayout(std::vector<TEntry> entries, bool keepOneOpen)
    : entries_(std::move(entries)), keepOneOpen_(keepOneOpen) {
    // Minimums are held within 0 ... kMaxHeight first, so the height's clamp always has a lower
    // bound not above its upper one.
    for (TEntry& entry : entries_) {
        entry.MinHeight = std::clamp(entry.MinHeight, 0, kMaxHeight);
        entry.Height = std::clamp(entry.Height, entry.MinHeight, kMaxHeight);
    }
    // Places stay zero until the first Layout, so ActualHeight answers 0 before it.
    places_.resize(entries_.size());
}

int32_t TPanelLayout::LastOpen() const {
    for (int32_t i = static_cast<int32_t>(entries_.size()) - 1; i >= 0; --i) {
        if (entries_[i].Open) {
            return i;
        }
    }
    return -1;
}

int32_t TPanelLayout::ActualHeight(int32_t index) const {
    return Valid(index) ? places_[index].Height : 0;
}

std::vector<TPanelLayout::TPlace> TPanelLayout::Layout(int32_t clientHeight) {
    const int32_t client = std::max(clientHeight, 0);
    const int32_t last = LastOpen();
    const auto count = static_cast<int32_t>(entries_.size());
    int32_t top = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t height = entries_[i].Height;
        if (!entries_[i].Open) {
            height = kStripHeight;
        } else if (i == last) {
            // The last open panel takes the rest. Every panel after it is closed, so only their
            // strips are subtracted. Client 500, open heights 200 and 100, third panel closed: 0
            // ... 200, then 200 ... 485, then the strip at 485.
            height = client - top - (count - i - 1) * kStripHeight;
        }
        // When the panels above already fill the client, the last open one gets 0 rather than a
        // negative height, and the column runs past the client.
        places_[i] = {top, std::max(height, 0)};
        top += places_[i].Height;
    }
    return places_;
}

bool TPanelLayout::Fit(int32_t clientHeight, bool onlyAsk) {
    const int64_t client = std::max(clientHeight, 0);
    int64_t need = 0;
    int64_t closed = 0;
    for (const TEntry& entry : entries_) {
        need += entry.Open ? entry.Height : kStripHeight;
        closed += entry.Open ? 0 : 1;
    }
    if (client >= need) {
        return false;
    }
    if (onlyAsk) {
        return true;
    }
    // need > client >= 0 here, so the division is safe.
    const double room = static_cast<double>(std::max<int64_t>(client - closed * kStripHeight, 0));
    for (TEntry& entry : entries_) {
        if (entry.Open) {
            // The factor is room over need, strips included. Client 300, two open at 200 and one
            // closed: need 415, room 285, each becomes 137. Minimums win over the factor, so the
            // sum can still exceed the client.
            const auto scaled = static_cast<int32_t>(entry.Height / static_cast<double>(need) * room);
            entry.Height = std::max(scaled, entry.MinHeight);
        }
    }
    return true;
}

bool TPanelLayout::CanResize(int32_t index, int32_t delta, bool before) const {
    const auto count = static_cast<int32_t>(entries_.size());
    if (before ? index <= 0 : (index < 0 || index >= count)) {
        return false;
    }
    const int32_t from = before ? 0 : index;
    const int32_t to = before ? std::min(index, count) : count;
    int64_t slack = 0;
    for (int32_t i = from; i < to; ++i) {
        if (entries_[i].Open) {
            // Slack comes from the laid-out heights, not the stored ones; closed panels give
            // nothing.
            slack += places_[i].Height - entries_[i].MinHeight;
        }
    }
    return delta + slack >= 0;
}

int32_t TPanelLayout::AdjustHeight(int32_t index, int32_t delta) {
    if (!Valid(index) || !entries_[index].Open) {
        return delta;
    }
    TEntry& entry = entries_[index];
    const int64_t wanted = static_cast<int64_t>(places_[index].Height) + delta;
    if (wanted < entry.MinHeight) {
        entry.Height = entry.MinHeight;
        // Actual 100, minimum 30, delta -90: the panel stops at 30, and -20 goes back for the next
        // panel to take.
        return static_cast<int32_t>(wanted - entry.MinHeight);
    }
    // A growth past kMaxHeight is cut without answering the excess.
    entry.Height = static_cast<int32_t>(std::min<int64_t>(wanted, kMaxHeight));
    return 0;
}

void TPanelLayout::Toggle(int32_t index, int32_t clientHeight) {
    if (!Valid(index)) {
        return;
    }
    entries_[index].Open = !entries_[index].Open;
    if (keepOneOpen_ && LastOpen() < 0) {
        entries_[index].Open = true;
    }
    // A panel opened back into a full column scales the open ones down.
    Fit(clientHeight, false);
}

int32_t TPanelLayout::NearestOpenBefore(int32_t index) const {
    for (int32_t n = index - 1; n >= 0; --n) {
        if (entries_[n].Open) {
            return n;
        }
    }
    return -1;
}

bool TPanelLayout::DragStrip(int32_t index, int32_t y, int32_t grabOffset) {
    if (y < 0 || index < 1 || !Valid(index)) {
        return false;
    }
    // Panel 2 at top 200, grabbed 5 below its top, dropped at y 185: delta is -20, so the border
    // moves up 20.
    int32_t delta = y - grabOffset - places_[index].Top;
    if (delta < 0) {
        if (CanResize(index, delta, true)) {
            // Moving up, the panels above shrink from the nearest one upward, each passing its
            // shortfall on. Nothing moves when their slack is short.
            for (int32_t n = index - 1; n >= 0 && delta != 0; --n) {
                delta = AdjustHeight(n, delta);
            }
        }
    } else if (delta > 0) {
        int32_t rest = -delta;
        if (CanResize(index, rest, false)) {
            // Moving down, the nearest open panel above grows by the whole delta. The panels
            // below, then this one, give it up.
            if (const int32_t grown = NearestOpenBefore(index); grown >= 0) {
                AdjustHeight(grown, delta);
            }
            for (int32_t i = index + 1; i < static_cast<int32_t>(entries_.size()) && rest != 0; ++i) {
                rest = AdjustHeight(i, rest);
            }
            if (rest != 0) {
                AdjustHeight(index, rest);
            }
        }
    }
    // True also when the minimums blocked the move.
    return true;
}

void TPanelLayout::Load(const IniFile& ini, std::string_view section) {
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) {
        TEntry& entry = entries_[i];
        entry.Height = std::clamp(ini.ReadInteger(section, Key(i, "Height"), kDefaultStoredHeight),
                                  entry.MinHeight, kMaxHeight);
        entry.Open = ini.ReadInteger(section, Key(i, "Open"), 1) != 0;
    }
    // A file with every panel closed would break the keep-one-open rule, so the first panel opens.
    if (keepOneOpen_ && LastOpen() < 0 && !entries_.empty()) {
        entries_.front().Open = true;
    }
}

void TPanelLayout::Save(IniFile& ini, std::string_view section) const {
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) {
        ini.WriteString(section, Key(i, "Height"), std::to_string(entries_[i].Height));
        ini.WriteString(section, Key(i, "Open"), entries_[i].Open ? "1" : "0");
    }
}
