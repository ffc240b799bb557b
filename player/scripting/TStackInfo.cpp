#include "player/scripting/TStackInfo.h"

#include "player/scripting/ScriptInlineStep.h"

#include <utility>

SCRIPT_INLINE_STEP void TStackInfo::Unbind(const TEntries& entries) {
    for (const TGrVariables* entry = entries.Head; entry != nullptr; entry = entry->Next) {
        bindings_->Unbind(entry->NameId);
    }
}

SCRIPT_INLINE_STEP void TStackInfo::Drop(TEntries& entries) {
    for (TGrVariables* entry = entries.Head; entry != nullptr;) {
        TGrVariables* next = entry->Next;
        if (bindings_ != nullptr) {
            bindings_->GiveBack(entry);
        } else {
            delete entry;
        }
        entry = next;
    }
}

TStackInfo::~TStackInfo() {
    // Each unbinding drops the newest entry of the name, which is this scope's, so the order of the
    // scope's own entries does not matter; but it reads that entry, so all of them are unbound before
    // any is given back (a function and a variable may share a name).
    if (inForce_) {
        Unbind(functions_);
        Unbind(variables_);
    }
    Drop(functions_);
    Drop(variables_);
}

void TStackInfo::ComeIntoForce() {
    if (bindings_ == nullptr || inForce_) {
        return;
    }
    inForce_ = true;
    for (TGrVariables* entry = variables_.Head; entry != nullptr; entry = entry->Next) {
        bindings_->Bind(entry->NameId, *this, *entry, false);
    }
    for (TGrVariables* entry = functions_.Head; entry != nullptr; entry = entry->Next) {
        bindings_->Bind(entry->NameId, *this, *entry, true);
    }
}

SCRIPT_INLINE_STEP TGrVariables* TStackInfo::Append(TEntries& entries, uint32_t nameId, bool function) {
    TGrVariables* entry = bindings_ != nullptr ? bindings_->TakeEntry() : new TGrVariables;
    entry->NameId = nameId;
    entry->Prev = entries.Tail;
    (entries.Tail != nullptr ? entries.Tail->Next : entries.Head) = entry;
    entries.Tail = entry;
    if (inForce_) {
        bindings_->Bind(nameId, *this, *entry, function);
    }
    return entry;
}

TGrVariables* TStackInfo::AddVariable(uint32_t nameId, TScriptValue::TType type) {
    TGrVariables* entry = Append(variables_, nameId, false);
    entry->Value.Type = type; // a fresh value: 0 or the empty text
    return entry;
}

void TStackInfo::AddParameters(const std::vector<TGrVariables::TParameter>& parameters) {
    for (const TGrVariables::TParameter& parameter : parameters) {
        AddVariable(parameter.NameId, parameter.Type);
    }
}

TGrVariables* TStackInfo::AddFunction(uint32_t nameId) {
    return Append(functions_, nameId, true);
}

TGrVariables* TStackInfo::Find(TGrVariables* first, uint32_t nameId) {
    for (TGrVariables* entry = first; entry != nullptr; entry = entry->Next) {
        if (entry->NameId == nameId) {
            return entry;
        }
    }
    return nullptr;
}
