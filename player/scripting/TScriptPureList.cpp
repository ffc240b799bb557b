/*
 * Turns a list's token ops into a flat plan of steps that can be evaluated without the token
 * reader, and runs that plan. Of takes only operands (numbers, literals, variables, parenthesised
 * sub-expressions and the two conversions) alternating with operators or commas. For anything else
 * it returns nullptr, and the caller keeps the token reader. Sub-expressions get plans of their
 * own through Inner, and reads_ and depth_ add up over the whole tree so that Evaluate and
 * EvaluateOne can check them with interpreter.Allows before running. At run time Expression folds
 * operators left to right onto First's value. Run and ToParameters spread the expressions into
 * values or parameters, and Assign finishes a single "=" into its marked variable.
 */
#include "player/scripting/TScriptPureList.h"

#include "player/scripting/ScriptInlineStep.h"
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

// An operator applies to an operand of the value's own type only.
SCRIPT_INLINE_STEP bool ApplyOperand(TScriptToken::TOperator op, const TScriptOperand& operand,
                                     TScriptValue& value, size_t maxTextUnits) {
    // Operand types are not converted: with types that differ, such as 1 + "a", the step fails and
    // so does the whole evaluation.
    return operand.Type == value.Type && script_operators::Apply(op, value, operand, maxTextUnits);
}

} // namespace

std::unique_ptr<TScriptPureList> TScriptPureList::Of(TScriptInterpreter& interpreter,
                                                     const TScriptListCode& code, size_t partEnd,
                                                     int32_t levelsLeft) {
    auto plan = std::make_unique<TScriptPureList>();
    // Steps alternate operand and operator or comma. Expression relies on this order when it reads
    // an operator at index and its right side at index + 1.
    bool operandNext = true;
    for (size_t i = 0; i < code.Size(); ++i) {
        if (operandNext) {
            // TakeOperand may advance i past a conversion's "(" op.
            if (!plan->TakeOperand(interpreter, code, i, partEnd, levelsLeft)) {
                return nullptr;
            }
            operandNext = false;
            continue;
        }
        const TScriptToken& token = code[i].Token;
        // A token in an operator's place that is none of these refuses the plan. Examples are a
        // second value, or the "(" behind a function name in "f(x)".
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
    if (operandNext || (plan->assignment_ && !plan->MarkAssignment())) {
        return nullptr;
    }
    return plan;
}

bool TScriptPureList::MarkAssignment() {
    // The target is the first name step met before the "=", whatever stands between them. Only one
    // "=" is allowed, and it needs a name somewhere before it.
    TStep* target = nullptr;
    bool assigned = false;
    for (size_t i = 0; i < steps_.size(); ++i) {
        TStep& step = steps_[i];
        if (step.Kind == TStep::TKind::kName && target == nullptr) {
            target = &step;
        }
        if (step.Kind != TStep::TKind::kOperator || step.Operator != TOperator::kAssign) {
            continue;
        }
        if (target == nullptr || assigned) {
            return false;
        }
        assigned = true;
        // The step just left of "=" is its left side. When that step is a name, First takes only
        // its type from it. Example: "x = 5" gives [x, =, 5], and x is both Replaced and Target.
        TStep& replaced = steps_[i - 1];
        replaced.Replaced = replaced.Kind == TStep::TKind::kName;
    }
    // Not null here: assignment_ means an "=" step exists, and the loop has already returned false
    // when no name came before it.
    target->Target = true;
    return true;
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
        // The text runs from behind the opening quote up to token.Next, as a view into the script.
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
        // The name must not be empty, must be shorter than kNameLimit, must end within the part
        // and must not be a statement keyword.
        const size_t behind = op.Position + op.NameLength;
        if (op.NameLength == 0 || op.NameLength >= TScriptInterpreter::kNameLimit || behind >= partEnd ||
            IsKeywordName(script.View(op.Position, behind))) {
            return false;
        }
        const int32_t builtin = TScriptBuiltins::Find(script.Part(op.Position, partEnd));
        // A name that is no built-in becomes a variable read, counted once in reads_.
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
        // The "(" op is taken here, so Of's loop resumes at whatever follows the conversion's
        // argument list.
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
        // depth_ becomes one more than the deepest nested plan, and reads_ sums all the nested
        // reads. The checks made on the outer plan thus cover the whole tree.
        depth_ = std::max(depth_, step.List->depth_ + 1);
        reads_ += step.List->reads_;
    }
    steps_.push_back(std::move(step));
    return true;
}

std::unique_ptr<TScriptPureList> TScriptPureList::Inner(TScriptInterpreter& interpreter, size_t start,
                                                        size_t partEnd, int32_t levelsLeft) {
    // Each nesting level spends one of levelsLeft. With 3 at the top, "((b))" gets its two inner
    // levels (Of at 2, then at 1), but a third "(" reaches Inner at 1 and is refused.
    if (levelsLeft <= 1) {
        return nullptr;
    }
    const TScriptListCode code(interpreter, start, partEnd, false, false);
    // An unclosed sub-expression, one ended by a line break or by the part, is refused.
    std::unique_ptr<TScriptPureList> inner =
        code.Closed() ? Of(interpreter, code, partEnd, levelsLeft - 1) : nullptr;
    // One value: a comma in a sub-expression fails it, and a conversion takes one argument.
    if (!inner || inner->comma_ || inner->assignment_) {
        return nullptr;
    }
    return inner;
}

SCRIPT_INLINE_STEP TGrVariables* TScriptPureList::Variable(TScriptInterpreter& interpreter, const TStep& step,
                                                           TGrVariables*& target) {
    const TScriptBindings::TFound found = interpreter.Bound(step.NameId);
    // The step fails when the name is bound to a function, is unbound, or holds a variable without
    // a type.
    if (found.Function != nullptr || found.Variable == nullptr ||
        found.Variable->Value.Type == TScriptValue::kEmpty) {
        return nullptr;
    }
    // Only the step marked Target reports its variable, so that Assign knows where the list's last
    // value goes.
    if (step.Target) {
        target = found.Variable;
    }
    return found.Variable;
}

SCRIPT_INLINE_STEP bool TScriptPureList::First(TScriptInterpreter& interpreter, const TStep& step,
                                               TScriptValue& value, TGrVariables*& target) {
    switch (step.Kind) {
    case TStep::TKind::kNumber:
        value.SetInt(step.Number);
        return true;
    case TStep::TKind::kText:
        value.SetText(step.Text);
        return true;
    case TStep::TKind::kName:
        if (const TGrVariables* variable = Variable(interpreter, step, target)) {
            // The "=" behind it takes an operand of this type and leaves no trace of the value.
            if (step.Replaced) {
                value.Type = variable->Value.Type;
            } else {
                value = variable->Value;
            }
            return true;
        }
        return false;
    case TStep::TKind::kList:
        return step.List->Nested(interpreter, value);
    // For a conversion, the argument is evaluated into a value of its own and then converted into
    // value.
    default: {
        TScriptValue argument;
        return step.List->Nested(interpreter, argument) &&
               TScriptBuiltins::Convert(step.Builtin, argument, value);
    }
    }
}

SCRIPT_INLINE_STEP bool TScriptPureList::Apply(TScriptInterpreter& interpreter, TOperator op,
                                               const TStep& step, TScriptValue& value,
                                               TGrVariables*& target) {
    const size_t maxTextUnits = interpreter.MaxTextUnits();
    switch (step.Kind) {
    case TStep::TKind::kNumber:
        return ApplyOperand(op, TScriptOperand::OfInt(step.Number), value, maxTextUnits);
    case TStep::TKind::kText:
        return ApplyOperand(op, TScriptOperand::OfText(step.Text), value, maxTextUnits);
    case TStep::TKind::kName: {
        const TGrVariables* variable = Variable(interpreter, step, target);
        return variable != nullptr &&
               ApplyOperand(op, TScriptOperand::Of(variable->Value), value, maxTextUnits);
    }
    default: {
        // Sub-expressions and conversions are computed into a fresh value first and then applied
        // as an operand.
        TScriptValue made;
        return First(interpreter, step, made, target) &&
               ApplyOperand(op, TScriptOperand::Of(made), value, maxTextUnits);
    }
    }
}

SCRIPT_INLINE_STEP bool TScriptPureList::Expression(TScriptInterpreter& interpreter, size_t& index,
                                                    TScriptValue& value, const TScriptValue::TType* type,
                                                    TGrVariables*& target) const {
    const TStep* const steps = steps_.data();
    const size_t size = steps_.size();
    // With a type given, which is a parameter's, a first operand of another type fails. By then
    // First has already overwritten value.
    if (!First(interpreter, steps[index], value, target) || (type != nullptr && *type != value.Type)) {
        return false;
    }
    // Operators and their right sides alternate up to a comma or the end.
    for (++index; index < size && steps[index].Kind == TStep::TKind::kOperator; index += 2) {
        if (!Apply(interpreter, steps[index].Operator, steps[index + 1], value, target)) {
            return false;
        }
    }
    if (index < size) {
        ++index; // the comma
    }
    return true;
}

bool TScriptPureList::Nested(TScriptInterpreter& interpreter, TScriptValue& value) const {
    // One expression, whose variables are no target of the list it stands in.
    size_t index = 0;
    TGrVariables* target = nullptr;
    return Expression(interpreter, index, value, nullptr, target);
}

SCRIPT_INLINE_STEP bool TScriptPureList::Run(TScriptInterpreter& interpreter, TScriptValues& values,
                                             TGrVariables*& target) const {
    // Expression moves index past its comma, so each pass adds one value and fills it.
    for (size_t index = 0; index < steps_.size();) {
        values.Add({});
        if (!Expression(interpreter, index, values.Back(), nullptr, target)) {
            return false;
        }
    }
    return true;
}

SCRIPT_INLINE_STEP bool TScriptPureList::Assign(TGrVariables* target, const TScriptValue& last) {
    // The variable keeps its type: a last value of another type fails the whole list.
    if (target->Value.Type != TScriptValue::kEmpty && target->Value.Type != last.Type) {
        return false;
    }
    target->Value = last;
    return true;
}

SCRIPT_INLINE_STEP bool TScriptPureList::ToValues(TScriptInterpreter& interpreter, TScriptValues& values,
                                                  int32_t& count) const {
    TGrVariables* target = nullptr;
    // On failure values is cleared, and count is left untouched.
    if (!Run(interpreter, values, target) || (assignment_ && !Assign(target, values.Back()))) {
        values.Clear();
        return false;
    }
    count = static_cast<int32_t>(values.Size());
    return true;
}

SCRIPT_INLINE_STEP bool TScriptPureList::ToParameters(TScriptInterpreter& interpreter, TGrVariables* first,
                                                      int32_t& count) const {
    // Each value goes straight into its parameter, once its type is found to be the parameter's. A list
    // of more or fewer values than parameters is left to the token reader, which counts them; a list
    // that gives way leaves the parameters it reached fresh values of their types again.
    std::array<TScriptValue::TType, kKeptTypes> types;
    size_t reached = 0;
    TGrVariables* parameter = first;
    TScriptValue* last = nullptr;
    TGrVariables* target = nullptr;
    bool evaluated = true;
    // parameter advances after each expression. When the steps run out, it points behind the last
    // one filled, and null then means there were exactly as many expressions as parameters.
    for (size_t index = 0; evaluated && index < steps_.size(); parameter = parameter->Next) {
        // Fails when there are more expressions than parameters, or more than the kKeptTypes types
        // that can be saved for restoring.
        if (parameter == nullptr || reached == kKeptTypes) {
            evaluated = false;
            break;
        }
        // The type is saved before the expression overwrites the value, so a failure can restore
        // it.
        types[reached] = parameter->Value.Type;
        last = &parameter->Value;
        evaluated = Expression(interpreter, index, *last, &types[reached++], target);
    }
    evaluated = evaluated && parameter == nullptr;
    if (evaluated && (!assignment_ || Assign(target, *last))) {
        count = static_cast<int32_t>(reached);
        return true;
    }
    parameter = first;
    // reached includes the parameter whose expression failed, because it was counted before the
    // call.
    for (size_t i = 0; i < reached; ++i, parameter = parameter->Next) {
        parameter->Value = TScriptValue::OfType(types[i]);
    }
    return false;
}

bool TScriptPureList::Evaluate(TScriptInterpreter& interpreter, TScriptValues* values, TStackInfo* parameters,
                               int32_t& count) const {
    // The interpreter's limits are checked against the whole plan's reads and depth before any
    // step runs. The reads are counted as steps only after success.
    if (!interpreter.Allows(reads_, depth_ - 1) ||
        !(parameters != nullptr ? ToParameters(interpreter, parameters->FirstVariable(), count)
                                : ToValues(interpreter, *values, count))) {
        return false;
    }
    interpreter.CountSteps(reads_);
    return true;
}

bool TScriptPureList::EvaluateOne(TScriptInterpreter& interpreter, TScriptValue& value) const {
    TGrVariables* target = nullptr;
    size_t index = 0;
    // A list with a comma holds more than one value and fails here.
    if (comma_ || !interpreter.Allows(reads_, depth_ - 1) ||
        !Expression(interpreter, index, value, nullptr, target) || (assignment_ && !Assign(target, value))) {
        return false;
    }
    interpreter.CountSteps(reads_);
    return true;
}
