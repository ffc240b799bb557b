#pragma once
// A statement of the script text as the run has read it once, within one part of the text: what it
// is and what running it again needs (the name it starts with, the plan of its expression or
// condition, an "if"'s blocks, where it ends), so that loops and recursions run it without reading
// the text. The interpreter runs it from here while the run is the plain case (the name means what
// the record expects, the plan does not give way, no limit is in reach), and from the text otherwise.
#include "player/scripting/TScriptValue.h"

#include <cstddef>
#include <cstdint>

class TScriptPureList;

struct TScriptStatementCode {
    enum class TKind : uint8_t {
        // Read from the text each time.
        kText,
        // A plain name: a call of the function it names, or the expression from the name to the end of
        // its line.
        kName,
        // "int" or "wstr" and the name of the variable declared.
        kDeclaration,
        // An "if" with a planned condition whose blocks were found whole.
        kIf,
    };

    TKind Kind = TKind::kText;
    // The end of the part of the text it was read in: the record holds in parts that end there.
    size_t PartEnd = 0;
    // kName: the name the statement starts with; kDeclaration: the variable's name and type.
    uint32_t NameId = 0;
    uint8_t NameLength = 0;
    TScriptValue::TType Type = TScriptValue::kEmpty;
    // kName: the expression from the name on, one value (nullptr: not planned); kIf: the condition,
    // one value that assigns nothing.
    const TScriptPureList* Plan = nullptr;
    // kName: behind the line end (an expression); kDeclaration: behind the name; kIf: behind the
    // condition's ")".
    size_t End = 0;
    // kIf: where its block and its "else" block (-1: none) open, and where the statement ends.
    int32_t Open = -1;
    int32_t ElseOpen = -1;
    int32_t Next = 0;
};
