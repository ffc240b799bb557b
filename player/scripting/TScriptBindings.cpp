#include "player/scripting/TScriptBindings.h"

TScriptBindings::~TScriptBindings() {
    while (spare_ != nullptr) {
        delete std::exchange(spare_, spare_->Next);
    }
}
