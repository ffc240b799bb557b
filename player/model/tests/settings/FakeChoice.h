/*
 * A test double for IConfigChoice that keeps each added item's text and number in items and its
 * value in the parallel values vector, so tests can read back what the code under test put into a
 * choice. Clear empties both vectors and resets the selection to -1. ItemText and ItemValue use
 * at(), so a bad index throws.
 */
#pragma once
#include "player/model/settings/IConfigChoice.h"
#include "player/model/settings/TNamedItem.h"

#include <string>
#include <vector>

class FakeChoice : public IConfigChoice {
public:
    void Clear() override {
        items.clear();
        values.clear();
        index = -1;
    }
    void AddItem(const std::u16string& text, std::int32_t number, const std::u16string& value) override {
        items.push_back({text, number});
        values.push_back(value);
    }
    std::int32_t Count() const override { return static_cast<std::int32_t>(items.size()); }
    std::u16string ItemText(std::int32_t i) const override {
        return items.at(static_cast<std::size_t>(i)).Text;
    }
    std::u16string ItemValue(std::int32_t i) const override { return values.at(static_cast<std::size_t>(i)); }
    std::int32_t ItemIndex() const override { return index; }
    void SetItemIndex(std::int32_t i) override { index = i; }

    TNamedList items;
    std::vector<std::u16string> values;
    std::int32_t index = -1;
};
