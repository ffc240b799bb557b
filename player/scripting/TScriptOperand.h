#pragma once
// An operand of an expression read where it stands: a number, a text literal in the script, a
// variable's value. Expressions combine operands without copying them; a value is made only where one
// is kept (TScriptValue::Assign).
#include "player/scripting/TScriptValue.h"

#include <cstdint>
#include <string_view>

struct TScriptOperand {
    static TScriptOperand Of(const TScriptValue& value) { return {value.Type, value.Int, value.Text}; }
    static TScriptOperand OfInt(int32_t number) { return {TScriptValue::kInt, number, {}}; }
    static TScriptOperand OfText(std::u16string_view text) { return {TScriptValue::kText, 0, text}; }

    TScriptValue::TType Type = TScriptValue::kEmpty;
    int32_t Int = 0;
    // Valid while what it was read from is: the script text, a variable, a value being built.
    std::u16string_view Text;
};

void TScriptValue::Assign(const TScriptOperand& operand) {
    Type = operand.Type;
    Int = operand.Int;
    if (!operand.Text.empty() || !Text.empty()) {
        TakeText(operand.Text);
    }
}
