#pragma once
// The binary operators of the command script language on an operand of the current value's type: 32-bit
// integers wrap and a division by 0 gives 0; texts add (up to the longest text) and compare by code
// units; comparisons and the logical operators give 0 or 1; an assignment takes the operand.
#include "player/scripting/ScriptInlineStep.h"
#include "player/scripting/TScriptOperand.h"
#include "player/scripting/TScriptToken.h"
#include "player/scripting/TScriptValue.h"

#include <cstddef>
#include <cstdint>

namespace script_operators {

// Applies the operator to the current value and the operand (both of one type); false when it does not
// apply to texts or the text would grow past `maxTextUnits`.
SCRIPT_INLINE_STEP bool Apply(TScriptToken::TOperator op, TScriptValue& current,
                              const TScriptOperand& operand, size_t maxTextUnits) {
    using TOperator = TScriptToken::TOperator;
    const auto wrap = [](int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); };
    const bool text = operand.Type == TScriptValue::kText;
    if (TScriptToken::IsArithmetic(op)) {
        if (text) {
            if (op != TOperator::kAdd || current.Text.size() + operand.Text.size() > maxTextUnits) {
                return false;
            }
            current.Text += operand.Text;
            return true;
        }
        const int64_t left = current.Int;
        const int64_t right = operand.Int;
        switch (op) {
        case TOperator::kAdd:
            current.Int = wrap(left + right);
            break;
        case TOperator::kSubtract:
            current.Int = wrap(left - right);
            break;
        case TOperator::kMultiply:
            current.Int = wrap(left * right);
            break;
        default:
            // Truncating toward zero; the smallest value divided by -1 wraps to itself.
            current.Int = right == 0 ? 0 : wrap(left / right);
            break;
        }
        return true;
    }
    if (op == TOperator::kAssign) {
        current.Assign(operand);
        return true;
    }
    const int comparison = text ? current.Text.compare(operand.Text)
                                : (current.Int < operand.Int ? -1 : (current.Int > operand.Int ? 1 : 0));
    bool truth = false;
    switch (op) {
    case TOperator::kAnd:
    case TOperator::kOr:
    case TOperator::kXor: {
        if (text) {
            return false;
        }
        const bool left = current.Int != 0;
        const bool right = operand.Int != 0;
        truth = op == TOperator::kAnd ? left && right : op == TOperator::kOr ? left || right : left != right;
        break;
    }
    case TOperator::kLess:
        truth = comparison < 0;
        break;
    case TOperator::kGreater:
        truth = comparison > 0;
        break;
    case TOperator::kLessEqual:
        truth = comparison <= 0;
        break;
    case TOperator::kGreaterEqual:
        truth = comparison >= 0;
        break;
    default:
        truth = comparison == 0;
        break;
    }
    current.SetInt(truth ? 1 : 0);
    return true;
}

} // namespace script_operators
