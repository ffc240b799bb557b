#include "player/scripting/TScriptBindings.h"

TScriptBindings::~TScriptBindings() {
    while (spare_ != nullptr) {
        delete std::exchange(spare_, spare_->Next);
    }
}

void TScriptBindings::Grow(uint32_t nameId) {
    newest_.resize(nameId + 1);
    newestCount_ = newest_.size();
}

TGrVariables* TScriptBindings::NewEntry() {
    return new TGrVariables;
}
