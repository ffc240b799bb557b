#pragma once
// A list of expressions whose operands read and change nothing: integer and text literals, variables,
// parenthesised sub-expressions and the conversions "inttostr" and "strtoint". Its operands and
// operators are taken once from the list's code; an evaluation then combines them without the token
// reader. Since none of its operands has an effect, an evaluation that meets anything but the plain
// case (a name that is no variable, an operand of another type, a limit of the run in reach) gives up
// having changed nothing, and the token reader evaluates the list as it stands.
#include "player/scripting/TScriptToken.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TScriptInterpreter;
class TScriptListCode;
class TScriptValues;
class TScriptValue;
class TStackInfo;
struct TGrVariables;

class TScriptPureList {
public:
    // Lists nested deeper are left to the token reader, which checks the stack at every level.
    static constexpr int32_t kMaxDepth = 8;

    // The plan of a list's code read within a part of the text that ends at `partEnd`; nullptr when an
    // operand may have an effect or the list is not operands separated by operators and commas.
    static std::unique_ptr<TScriptPureList> Of(TScriptInterpreter& interpreter, const TScriptListCode& code,
                                               size_t partEnd, int32_t levelsLeft = kMaxDepth);

    bool HasComma() const { return comma_; }
    // Evaluates the list into `values` (empty) or the parameter entries, as the token reader would, and
    // counts its steps; false, with nothing changed, when the token reader must evaluate it.
    bool Evaluate(TScriptInterpreter& interpreter, TScriptValues* values, TStackInfo* parameters,
                  int32_t& count) const;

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
    };

    // Takes the operand of the step at `index` (and of the one behind, for a conversion); false when
    // it may have an effect.
    bool TakeOperand(TScriptInterpreter& interpreter, const TScriptListCode& code, size_t& index,
                     size_t partEnd, int32_t levelsLeft);
    // A parenthesised list whose text starts at `start`: one value, no assignment.
    static std::unique_ptr<TScriptPureList> Inner(TScriptInterpreter& interpreter, size_t start,
                                                  size_t partEnd, int32_t levelsLeft);
    // The evaluation itself: values appended in order, each checked against the type of the parameter
    // it goes into (from `parameter` on, when given).
    bool Run(TScriptInterpreter& interpreter, TScriptValues& values, const TGrVariables* parameter,
             TGrVariables*& target, bool& assigns) const;
    // The value of a sub-expression or a conversion.
    bool Operand(TScriptInterpreter& interpreter, const TStep& step, TScriptValue& value) const;

    std::vector<TStep> steps_;
    // The lists an evaluation opens, this one included.
    int32_t depth_ = 1;
    // The steps of the run an evaluation counts: names and conversions read, in inner lists too.
    int64_t reads_ = 0;
    bool comma_ = false;
    bool assignment_ = false;
};
