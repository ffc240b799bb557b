#pragma once
// One named entry of a scope: a variable (its value's type is the declared type; "result" starts
// untyped) or a user function (its typed parameters, its body and where its definition stands).
// Names are numbers of the run (TScriptNames); bodies are positions in the script text.
#include "foundation/TPointer.h"
#include "player/scripting/TScriptValue.h"

#include <cstdint>
#include <vector>

class TStackInfo;

struct TGrVariables : TListItem<TGrVariables> {
    struct TParameter {
        uint32_t NameId;
        TScriptValue::TType Type;
    };

    uint32_t NameId = 0;
    // While bound (TScriptBindings): the scope that holds it, whether it is a function, and the entry
    // of its name bound before it.
    const TStackInfo* Scope = nullptr;
    bool Function = false;
    TGrVariables* Shadowed = nullptr;
    TScriptValue Value;
    // Functions only.
    std::vector<TParameter> Parameters;
    size_t BodyStart = 0;
    size_t BodyEnd = 0;
};
