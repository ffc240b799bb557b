#include "player/scripting/TScriptBindings.h"

#include <string>
#include <utility>

namespace {

// At most this many entries are kept for later scopes, and only texts of at most this many units.
constexpr size_t kSpareEntries = 1024;
constexpr size_t kSpareTextUnits = 64;

} // namespace

TScriptBindings::~TScriptBindings() {
    while (spare_ != nullptr) {
        delete std::exchange(spare_, spare_->Next);
    }
}

TGrVariables* TScriptBindings::TakeEntry() {
    if (spare_ == nullptr) {
        return new TGrVariables;
    }
    TGrVariables* entry = std::exchange(spare_, spare_->Next);
    --spareCount_;
    entry->Next = nullptr;
    entry->Prev = nullptr;
    entry->Index = 0;
    entry->Scope = nullptr;
    entry->Function = false;
    entry->Shadowed = nullptr;
    entry->Value.Type = TScriptValue::kEmpty;
    entry->Value.Int = 0;
    entry->Value.Text.clear();
    entry->Parameters.clear();
    entry->BodyStart = 0;
    entry->BodyEnd = 0;
    return entry;
}

void TScriptBindings::GiveBack(TGrVariables* entry) {
    if (spareCount_ >= kSpareEntries) {
        delete entry;
        return;
    }
    if (entry->Value.Text.capacity() > kSpareTextUnits) {
        entry->Value.Text = std::u16string(); // a long text's memory is not kept
    }
    entry->Next = std::exchange(spare_, entry);
    ++spareCount_;
}
