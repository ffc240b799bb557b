/*
 * Out-of-line parts of the bindings: freeing spare entries, widening the name table, making
 * entries.
 */
#include "player/scripting/TScriptBindings.h"

TScriptBindings::~TScriptBindings() {
    while (spare_ != nullptr) {
        delete std::exchange(spare_, spare_->Next);
    }
}

void TScriptBindings::Grow(uint32_t nameId) {
    newest_.resize(nameId + 1);
}

TGrVariables* TScriptBindings::NewEntry() {
    return new TGrVariables;
}
