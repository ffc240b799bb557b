#include "player/scripting/TScriptPureList.h"

#include "player/scripting/ScriptOperators.h"
#include "player/scripting/TScriptBuiltins.h"
#include "player/scripting/TScriptInterpreter.h"
#include "player/scripting/TScriptListCode.h"
#include "player/scripting/TScriptValues.h"
#include "player/scripting/TStackInfo.h"

#include <algorithm>
#include <array>

namespace {

using TKind = TScriptToken::TKind;

// A name that is one of the statement keywords may start a statement even in an expression.
bool IsKeywordName(std::u16string_view name) {
    constexpr std::array<std::u16string_view, 4> kKeywords{u"if", u"int", u"wstr", u"function"};
    return std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end();
}

} // namespace

std::unique_ptr<TScriptPureList> TScriptPureList::Of(TScriptInterpreter& interpreter,
                                                     const TScriptListCode& code, size_t partEnd,
                                                     int32_t levelsLeft) {
    auto plan = std::make_unique<TScriptPureList>();
    bool operandNext = true;
    for (size_t i = 0; i < code.Size(); ++i) {
        if (operandNext) {
            if (!plan->TakeOperand(interpreter, code, i, partEnd, levelsLeft)) {
                return nullptr;
            }
            operandNext = false;
            continue;
        }
        const TScriptToken& token = code[i].Token;
        if (token.Kind != TKind::kComma && token.Kind != TKind::kArithmetic && token.Kind != TKind::kWord) {
            return nullptr; // two operands in a row
        }
        TStep& step = plan->steps_.emplace_back();
        step.Kind = token.Kind == TKind::kComma ? TStep::TKind::kComma : TStep::TKind::kOperator;
        step.Operator = token.Operator;
        plan->comma_ = plan->comma_ || token.Kind == TKind::kComma;
        plan->assignment_ = plan->assignment_ || token.Operator == TOperator::kAssign;
        operandNext = true;
    }
    // Not empty, and no operator or comma left without its right side.
    return operandNext ? nullptr : std::move(plan);
}

bool TScriptPureList::TakeOperand(TScriptInterpreter& interpreter, const TScriptListCode& code, size_t& index,
                                  size_t partEnd, int32_t levelsLeft) {
    const TScriptListCode::TOp& op = code[index];
    const TScriptCursor& script = interpreter.Memo().Script();
    TStep step;
    switch (op.Token.Kind) {
    case TKind::kNumber:
        step.Kind = TStep::TKind::kNumber;
        step.Number = op.Token.Number;
        if (!op.Fits) {
            return false;
        }
        break;
    case TKind::kQuote:
        step.Kind = TStep::TKind::kText;
        step.Text = script.View(op.Position + 1, op.Token.Next);
        if (!op.Fits) {
            return false;
        }
        break;
    case TKind::kOpen:
        step.Kind = TStep::TKind::kList;
        step.List = Inner(interpreter, op.Position + 1, partEnd, levelsLeft);
        if (!step.List) {
            return false;
        }
        break;
    case TKind::kOther: {
        const size_t behind = op.Position + op.NameLength;
        if (op.NameLength == 0 || op.NameLength >= TScriptInterpreter::kNameLimit || behind >= partEnd ||
            IsKeywordName(script.View(op.Position, behind))) {
            return false;
        }
        const int32_t builtin = TScriptBuiltins::Find(script.Part(op.Position, partEnd));
        if (builtin == TScriptBuiltins::kNone) {
            step.Kind = TStep::TKind::kName;
            step.NameId = op.NameId;
            ++reads_;
            if (!op.Fits) {
                return false;
            }
            break;
        }
        // A conversion reads the parenthesised list behind it (blanks between them are skipped).
        if ((builtin != TScriptBuiltins::kStrToInt && builtin != TScriptBuiltins::kIntToStr) ||
            index + 1 >= code.Size() || code[index + 1].Token.Kind != TKind::kOpen ||
            code[index + 1].Lead != behind) {
            return false;
        }
        ++index;
        step.Kind = TStep::TKind::kConversion;
        step.Builtin = builtin;
        step.List = Inner(interpreter, code[index].Position + 1, partEnd, levelsLeft);
        ++reads_;
        if (!step.List) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    if (step.List) {
        depth_ = std::max(depth_, step.List->depth_ + 1);
        reads_ += step.List->reads_;
    }
    steps_.push_back(std::move(step));
    return true;
}

std::unique_ptr<TScriptPureList> TScriptPureList::Inner(TScriptInterpreter& interpreter, size_t start,
                                                        size_t partEnd, int32_t levelsLeft) {
    if (levelsLeft <= 1) {
        return nullptr;
    }
    const TScriptListCode code(interpreter, start, partEnd, false, false);
    std::unique_ptr<TScriptPureList> inner =
        code.Closed() ? Of(interpreter, code, partEnd, levelsLeft - 1) : nullptr;
    // One value: a comma in a sub-expression fails it, and a conversion takes one argument.
    if (!inner || inner->comma_ || inner->assignment_) {
        return nullptr;
    }
    return inner;
}

bool TScriptPureList::Evaluate(TScriptInterpreter& interpreter, TScriptValues* values, TStackInfo* parameters,
                               int32_t& count) const {
    if (!interpreter.Allows(reads_, depth_ - 1)) {
        return false;
    }
    TScriptValues taken;
    TScriptValues& into = parameters != nullptr ? taken : *values;
    TGrVariables* target = nullptr;
    bool assigns = false;
    if (!Run(interpreter, into, parameters != nullptr ? parameters->FirstVariable() : nullptr, target,
             assigns)) {
        into.Clear();
        return false;
    }
    if (assigns) {
        const TScriptValue& last = into.Back();
        if (target == nullptr ||
            (target->Value.Type != TScriptValue::kEmpty && target->Value.Type != last.Type)) {
            into.Clear();
            return false;
        }
        target->Value = last;
    }
    if (parameters != nullptr) {
        TGrVariables* parameter = parameters->FirstVariable();
        for (size_t i = 0; i < taken.Size() && parameter != nullptr; ++i, parameter = parameter->Next) {
            parameter->Value = std::move(taken[i]);
        }
    }
    count = static_cast<int32_t>(into.Size());
    interpreter.CountSteps(reads_);
    return true;
}

bool TScriptPureList::Run(TScriptInterpreter& interpreter, TScriptValues& values,
                          const TGrVariables* parameter, TGrVariables*& target, bool& assigns) const {
    const bool toParameters = parameter != nullptr;
    TScriptValue* current = nullptr;
    TOperator pending = TOperator::kNone;
    for (const TStep& step : steps_) {
        TScriptValue made;
        TScriptOperand operand;
        switch (step.Kind) {
        case TStep::TKind::kComma:
            continue;
        case TStep::TKind::kOperator:
            if (step.Operator == TOperator::kAssign) {
                if (assigns || target == nullptr) {
                    return false;
                }
                assigns = true;
            }
            pending = step.Operator;
            continue;
        case TStep::TKind::kNumber:
            operand = TScriptOperand::OfInt(step.Number);
            break;
        case TStep::TKind::kText:
            operand = TScriptOperand::OfText(step.Text);
            break;
        case TStep::TKind::kName: {
            const TScriptBindings::TFound found = interpreter.Bound(step.NameId);
            if (found.Function != nullptr || found.Variable == nullptr ||
                found.Variable->Value.Type == TScriptValue::kEmpty) {
                return false;
            }
            if (!assigns && target == nullptr) {
                target = found.Variable;
            }
            operand = TScriptOperand::Of(found.Variable->Value);
            break;
        }
        default:
            if (!Operand(interpreter, step, made)) {
                return false;
            }
            operand = TScriptOperand::Of(made);
            break;
        }
        if (pending != TOperator::kNone) {
            if (operand.Type != current->Type ||
                !script_operators::Apply(pending, *current, operand, interpreter.MaxTextUnits())) {
                return false;
            }
            pending = TOperator::kNone;
            continue;
        }
        // Past the last parameter a value is only counted.
        if (toParameters && parameter != nullptr) {
            if (parameter->Value.Type != operand.Type) {
                return false;
            }
            parameter = parameter->Next;
        }
        values.Add(operand);
        current = &values.Back();
    }
    return true;
}

bool TScriptPureList::Operand(TScriptInterpreter& interpreter, const TStep& step, TScriptValue& value) const {
    TScriptValues inner;
    TGrVariables* target = nullptr;
    bool assigns = false;
    if (!step.List->Run(interpreter, inner, nullptr, target, assigns)) {
        return false;
    }
    if (step.Kind == TStep::TKind::kList) {
        value = std::move(inner.Back());
        return true;
    }
    return TScriptBuiltins::Convert(step.Builtin, inner[0], value);
}
