#pragma once
// The entries of the scopes that a running script can see, by name: for each name number, the
// variables and functions of that name in the scopes from the current one outwards, newest first. Scoping
// is dynamic, so the scopes a lookup walks are the chain of scopes in force; keeping their entries by
// name finds a name without walking every scope of a deep recursion. Each entry links to the one of
// its name bound before it, so binding and unbinding are a few stores.
//
// A scope's entries are bound while it is in force (TStackInfo). Entries of one scope stand together:
// while a scope is in force, only it (or, while a call's arguments are read, the caller's scope before
// the call's scope comes into force) gains entries.
#include "player/scripting/TGrVariables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TStackInfo;

class TScriptBindings {
public:
    TScriptBindings() = default;
    TScriptBindings(const TScriptBindings&) = delete;
    TScriptBindings& operator=(const TScriptBindings&) = delete;
    ~TScriptBindings();

    // What a name means from the current scope outwards: scope by scope, a scope's functions hide its
    // variables, and the walk ends at the first scope with a variable of the name; a function met on
    // the way (the outermost one) wins over that variable.
    struct TFound {
        const TGrVariables* Function = nullptr;
        TGrVariables* Variable = nullptr;
    };

    void Bind(uint32_t nameId, const TStackInfo& scope, TGrVariables& entry, bool function);
    // Drops the entry of the name bound last.
    void Unbind(uint32_t nameId);
    TFound Find(uint32_t nameId) const;

    // Scopes come and go with every call and block: an entry they gave back is taken again before a
    // new one is made. What the scope sets anyway (names, links, bindings, a function's body) is left
    // as it was; the value is a fresh one and the parameters none.
    inline TGrVariables* TakeEntry();
    inline void GiveBack(TGrVariables* entry);
    // An entry made anew: out of line, so that taking a spare one stays short.
    [[gnu::noinline]] static TGrVariables* NewEntry();

private:
    // A name number past those bound so far: out of line, so that binding stays short.
    [[gnu::noinline]] void Grow(uint32_t nameId);

    // At most this many entries are kept for later scopes, and only texts of at most this many units.
    static constexpr size_t kSpareEntries = 1024;
    static constexpr size_t kSpareTextUnits = 64;

    // For each name number, the entry of that name bound last (none: nullptr).
    std::vector<TGrVariables*> newest_;
    // The entries given back, linked through Next, and how many they are.
    TGrVariables* spare_ = nullptr;
    size_t spareCount_ = 0;
};

inline void TScriptBindings::Bind(uint32_t nameId, const TStackInfo& scope, TGrVariables& entry,
                                  bool function) {
    if (nameId >= newest_.size()) {
        Grow(nameId);
    }
    entry.Scope = &scope;
    entry.Function = function;
    entry.Shadowed = newest_[nameId];
    newest_[nameId] = &entry;
}

inline void TScriptBindings::Unbind(uint32_t nameId) {
    newest_[nameId] = newest_[nameId]->Shadowed;
}

inline TScriptBindings::TFound TScriptBindings::Find(uint32_t nameId) const {
    TFound found;
    TGrVariables* entry = nameId < newest_.size() ? newest_[nameId] : nullptr;
    while (entry != nullptr) {
        // The entries of the innermost scope left, newest first: the last function met is the scope's
        // first function, the last variable met its first variable.
        const TStackInfo* scope = entry->Scope;
        const TGrVariables* function = nullptr;
        TGrVariables* variable = nullptr;
        for (; entry != nullptr && entry->Scope == scope; entry = entry->Shadowed) {
            if (entry->Function) {
                function = entry;
            } else {
                variable = entry;
            }
        }
        if (function != nullptr) {
            found.Function = function;
        } else {
            found.Variable = variable;
            return found;
        }
    }
    return found;
}

inline TGrVariables* TScriptBindings::TakeEntry() {
    if (spare_ == nullptr) {
        return NewEntry();
    }
    TGrVariables* entry = std::exchange(spare_, spare_->Next);
    --spareCount_;
    entry->Next = nullptr;
    entry->Value.Type = TScriptValue::kEmpty;
    entry->Value.Int = 0;
    entry->Value.Text.clear();
    entry->Parameters.clear();
    return entry;
}

inline void TScriptBindings::GiveBack(TGrVariables* entry) {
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
