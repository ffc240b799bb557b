#include "player/scripting/TScriptBindings.h"

#include "player/scripting/TGrVariables.h"

void TScriptBindings::Bind(uint32_t nameId, const TStackInfo& scope, TGrVariables& entry, bool function) {
    if (nameId >= newest_.size()) {
        newest_.resize(nameId + 1);
    }
    entry.Scope = &scope;
    entry.Function = function;
    entry.Shadowed = newest_[nameId];
    newest_[nameId] = &entry;
}

void TScriptBindings::Unbind(uint32_t nameId) {
    newest_[nameId] = newest_[nameId]->Shadowed;
}

TScriptBindings::TFound TScriptBindings::Find(uint32_t nameId) const {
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
