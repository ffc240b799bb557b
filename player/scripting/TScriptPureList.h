#pragma once
// A list of expressions whose operands read and change nothing: integer and text literals, variables,
// parenthesised sub-expressions and the conversions "inttostr" and "strtoint". Its operands and
// operators are taken once from the list's code; an evaluation then combines them without the token
// reader. Since none of its operands has an effect, an evaluation that meets anything but the plain
// case (a name that is no variable, an operand of another type, a limit of the run in reach) gives up
// having changed nothing, and the token reader evaluates the list as it stands.
#include "player/scripting/TScriptOperand.h"
#include "player/scripting/TScriptToken.h"
#include "player/scripting/TScriptValue.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TScriptInterpreter;
class TScriptListCode;
class TScriptValues;
class TStackInfo;
struct TGrVariables;

class TScriptPureList {
public:
    // Lists nested deeper are left to the token reader, which checks the stack at every level.
    static constexpr int32_t kMaxDepth = 8;
    // A call's list that reaches a parameter past these is left to the token reader.
    static constexpr size_t kKeptTypes = 8;

    // The plan of a list's code read within a part of the text that ends at `partEnd`; nullptr when an
    // operand may have an effect or the list is not operands separated by operators and commas.
    static std::unique_ptr<TScriptPureList> Of(TScriptInterpreter& interpreter, const TScriptListCode& code,
                                               size_t partEnd, int32_t levelsLeft = kMaxDepth);

    bool HasComma() const { return comma_; }
    bool Assigns() const { return assignment_; }
    // Evaluates the list into `values` (empty) or the parameter entries, as the token reader would, and
    // counts its steps; false, with nothing changed, when the token reader must evaluate it.
    bool Evaluate(TScriptInterpreter& interpreter, TScriptValues* values, TStackInfo* parameters,
                  int32_t& count) const;
    // The same for a list of one expression, into `value`; false when the token reader must evaluate
    // it (`value` may then hold part of the evaluation, the rest is unchanged).
    bool EvaluateOne(TScriptInterpreter& interpreter, TScriptValue& value) const;

private:
    using TOperator = TScriptToken::TOperator;

    struct TStep {
        enum class TKind : uint8_t { kNumber, kText, kName, kList, kConversion, kComma, kOperator };
        TKind Kind = TKind::kNumber;
        TOperator Operator = TOperator::kNone;
        int32_t Builtin = 0;
        int32_t Number = 0;
        uint32_t NameId = 0;
        std::u16string_view Text;
        // A sub-expression or a conversion's argument.
        std::unique_ptr<TScriptPureList> List;
        // A name: the list's first, whose variable takes the list's last value when the list assigns;
        // and one that "=" follows, whose value is replaced there, so that only its type is read
        // when it starts an expression.
        bool Target = false;
        bool Replaced = false;
    };

    // Takes the operand of the step at `index` (and of the one behind, for a conversion); false when
    // it may have an effect.
    bool TakeOperand(TScriptInterpreter& interpreter, const TScriptListCode& code, size_t& index,
                     size_t partEnd, int32_t levelsLeft);
    // A parenthesised list whose text starts at `start`: one value, no assignment.
    static std::unique_ptr<TScriptPureList> Inner(TScriptInterpreter& interpreter, size_t start,
                                                  size_t partEnd, int32_t levelsLeft);
    // Marks the names that an assignment reads; false when the list can only give way: an
    // assignment needs a variable read before it, and a list assigns once.
    bool MarkAssignment();
    // Evaluates into `values`, or straight into the parameter entries from `first` on, and assigns the
    // last value when the list assigns; false, with nothing changed, when the list gives way.
    bool ToValues(TScriptInterpreter& interpreter, TScriptValues& values, int32_t& count) const;
    bool ToParameters(TScriptInterpreter& interpreter, TGrVariables* first, int32_t& count) const;
    // One value for each expression between commas.
    bool Run(TScriptInterpreter& interpreter, TScriptValues& values, TGrVariables*& target) const;
    // The list's last value into the variable of its first name; false when the types differ.
    static bool Assign(TGrVariables* target, const TScriptValue& last);
    // The expression of the steps from `index` up to a comma or the end into `value` (of the type given,
    // unless none is); `index` is left behind the comma.
    bool Expression(TScriptInterpreter& interpreter, size_t& index, TScriptValue& value,
                    const TScriptValue::TType* type, TGrVariables*& target) const;
    // The value of a sub-expression or a conversion's argument (a list of one expression).
    bool Nested(TScriptInterpreter& interpreter, TScriptValue& value) const;
    // The operand of a step as the first of its expression, into `value`.
    static bool First(TScriptInterpreter& interpreter, const TStep& step, TScriptValue& value,
                      TGrVariables*& target);
    // The operator applied to `value` and the operand of a step.
    static bool Apply(TScriptInterpreter& interpreter, TOperator op, const TStep& step, TScriptValue& value,
                      TGrVariables*& target);
    // The variable a name stands for (nullptr: no variable, or one without a value), which becomes
    // `target` when the step is the list's target.
    static TGrVariables* Variable(TScriptInterpreter& interpreter, const TStep& step, TGrVariables*& target);

    std::vector<TStep> steps_;
    // The lists an evaluation opens, this one included.
    int32_t depth_ = 1;
    // The steps of the run an evaluation counts: names and conversions read, in inner lists too.
    int64_t reads_ = 0;
    bool comma_ = false;
    bool assignment_ = false;
};
