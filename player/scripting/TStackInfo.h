#pragma once
// One scope of the command script language: the variables declared and the functions defined in it,
// each in order. While the scope is in force its entries are bound by name (TScriptBindings), which is
// how lookups find them; lookups within the scope alone compare name numbers, the first match winning.
// Its entries come from the bindings' spare entries and go back there with the scope.
#include "player/scripting/TGrVariables.h"
#include "player/scripting/TScriptBindings.h"

#include <cstdint>

class TStackInfo {
public:
    // A scope that comes into force now, or (not in force) later through ComeIntoForce: a call's scope
    // once its arguments are read. Without bindings it never does (a definition's parameter list).
    explicit TStackInfo(TScriptBindings* bindings, bool inForce = true)
        : bindings_(bindings), inForce_(inForce && bindings != nullptr) {}
    ~TStackInfo();
    TStackInfo(const TStackInfo&) = delete;
    TStackInfo& operator=(const TStackInfo&) = delete;

    void ComeIntoForce();
    TGrVariables* FindFunction(uint32_t nameId) const { return Find(functions_.Head, nameId); }
    // Appended at the end, with no test for a name already there.
    TGrVariables* AddVariable(uint32_t nameId, TScriptValue::TType type);
    // A variable for each parameter of a function, in order.
    void AddParameters(const std::vector<TGrVariables::TParameter>& parameters);
    TGrVariables* AddFunction(uint32_t nameId);
    // The variables in the order of their declaration, linked through Next.
    TGrVariables* FirstVariable() const { return variables_.Head; }

private:
    struct TEntries {
        TGrVariables* Head = nullptr;
        TGrVariables* Tail = nullptr;
    };

    static TGrVariables* Find(TGrVariables* first, uint32_t nameId);
    TGrVariables* Append(TEntries& entries, uint32_t nameId, bool function);
    void Unbind(const TEntries& entries);
    void Drop(TEntries& entries);

    TScriptBindings* const bindings_;
    bool inForce_ = false;
    TEntries variables_;
    TEntries functions_;
};
