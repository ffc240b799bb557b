#include "player/scripting/TScriptExpression.h"

#include "player/scripting/ScriptChars.h"
#include "player/scripting/ScriptInlineStep.h"
#include "player/scripting/ScriptOperators.h"
#include "player/scripting/ScriptResult.h"
#include "player/scripting/TScriptInterpreter.h"
#include "player/scripting/TScriptTextMemo.h"

#include <string_view>

using namespace script_chars;

TScriptExpression::TScriptExpression(TScriptInterpreter& interpreter, TScriptCursor& cursor,
                                     TStackInfo& scope, TScriptValue* output, bool single, bool bare)
    : interpreter_(interpreter), cursor_(cursor), scope_(scope), output_(output), single_(single),
      bare_(bare) {}

// The interpreter's entry to an evaluation stands here, so that the evaluation is inlined into it.
int32_t TScriptInterpreter::EvaluateList(TScriptCursor& cursor, TScriptValues* values, TStackInfo* parameters,
                                         TScriptValue* output, int32_t& error, TStackInfo& scope, bool single,
                                         bool bare) {
    const TNesting nesting(*this);
    if (!nesting.Entered()) {
        error = script_result::kNestedTooDeep;
        return -1;
    }
    int32_t count = 0;
    if ((values != nullptr || parameters != nullptr) &&
        TScriptExpression::EvaluatePlanned(*this, cursor, values, parameters, single, bare, count)) {
        error = script_result::kOk;
        return count;
    }
    TScriptExpression expression(*this, cursor, scope, output, single, bare);
    return expression.Evaluate(values, parameters, error);
}

// A list of pure operands whose code the run has read is evaluated from its plan, unless the run is
// not the plain case.
SCRIPT_INLINE_STEP bool TScriptExpression::EvaluatePlanned(TScriptInterpreter& interpreter,
                                                           TScriptCursor& cursor, TScriptValues* values,
                                                           TStackInfo* parameters, bool single, bool bare,
                                                           int32_t& count) {
    size_t start = cursor.Pos;
    if (!bare) {
        while (IsBlank(cursor.At(start))) {
            ++start;
        }
        if (cursor.At(start) != u'(') {
            return false;
        }
        ++start;
    }
    const TScriptTextMemo::TFacts* facts = interpreter.Memo().At(cursor, start);
    if (facts == nullptr || !facts->List || !facts->List->Fits(cursor.End, bare)) {
        return false;
    }
    const TScriptListCode& code = *facts->List;
    const TScriptPureList* plan = code.Pure();
    if (plan == nullptr || (single && plan->HasComma()) || (!code.Closed() && !bare) ||
        !plan->Evaluate(interpreter, values, parameters, count)) {
        return false;
    }
    cursor.Pos = bare && cursor.At(code.End()) == 0 ? code.End() : code.End() + 1;
    return true;
}

SCRIPT_INLINE_STEP int32_t TScriptExpression::Evaluate(TScriptValues* values, TStackInfo* parameters,
                                                       int32_t& error) {
    values_ = values;
    parameters_ = parameters;
    nextParameter_ = parameters != nullptr ? parameters->FirstVariable() : nullptr;
    start_ = cursor_.Pos;
    error = script_result::kSyntax;
    if (!bare_) {
        size_t open = cursor_.Pos;
        while (IsBlank(cursor_.At(open))) {
            ++open;
        }
        if (cursor_.At(open) != u'(') {
            error = script_result::kOk; // written without a list: no values
            return 0;
        }
        cursor_.Pos = open + 1;
    }
    if (!FindEnd()) {
        cursor_.Pos = start_;
        return -1;
    }
    if (values_ == nullptr && parameters_ == nullptr) {
        for (size_t p = cursor_.Pos; p < end_; ++p) {
            if (!IsBlank(cursor_.At(p))) {
                FailAtEnd(); // a member that takes no arguments was given some
                return -1;
            }
        }
    }
    if (!ReadTokens()) {
        error = limit_ != 0 ? limit_ : script_result::kSyntax;
        return -1;
    }
    if (pending_ != TOperator::kNone) {
        FailAtEnd();
        return -1;
    }
    PlaceBehindEnd();
    if (assignSeen_) {
        if (target_ == nullptr || current_ == nullptr ||
            (target_->Value.Type != TScriptValue::kEmpty && target_->Value.Type != current_->Type)) {
            return -1;
        }
        target_->Value = *current_;
    }
    error = script_result::kOk;
    return count_;
}

SCRIPT_INLINE_STEP bool TScriptExpression::FindEnd() {
    TScriptTextMemo& memo = interpreter_.Memo();
    if (TScriptTextMemo::TFacts* facts = memo.At(cursor_, cursor_.Pos)) {
        if (!facts->List) {
            // Reading the list's code adds answers for other positions: the facts are looked up anew.
            auto code = std::make_unique<TScriptListCode>(interpreter_, cursor_.Pos, cursor_.End, bare_);
            facts = memo.At(cursor_, cursor_.Pos);
            facts->List = std::move(code);
        }
        // The same text read within another part (rare) is read from the text.
        code_ = facts->List->Fits(cursor_.End, bare_) ? facts->List.get() : nullptr;
    }
    bool closed = false;
    if (code_ != nullptr) {
        end_ = code_->End();
        closed = code_->Closed();
    } else {
        end_ = TScriptListCode::ScanEnd(cursor_, cursor_.Pos, closed);
    }
    return closed || bare_;
}

SCRIPT_INLINE_STEP bool TScriptExpression::NothingPending() const {
    return !separator_ && pending_ == TOperator::kNone;
}

bool TScriptExpression::ReadTokens() {
    if (code_ == nullptr) {
        while (cursor_.Pos < end_ && cursor_.Ch() != u')') {
            if (!Step(TScriptToken::Read(cursor_, cursor_.Pos))) {
                return false;
            }
        }
        return true;
    }
    size_t next = 0;
    while (cursor_.Pos < end_ && cursor_.Ch() != u')') {
        TScriptListCode& code = *code_;
        if (next >= code.Size() || code[next].Lead > cursor_.Pos || code[next].Position < cursor_.Pos) {
            next = code.Find(cursor_.Pos, next < code.Size() && code[next].Lead <= cursor_.Pos ? next : 0);
        }
        if (next == code.Size()) { // an operand left the reader where the list's code does not go
            if (!Step(TScriptToken::Read(cursor_, cursor_.Pos))) {
                return false;
            }
            continue;
        }
        cursor_.Pos = code[next].Position; // blanks before a token change nothing
        if (!StepCode(code[next])) {
            return false;
        }
        ++next;
    }
    return true;
}

SCRIPT_INLINE_STEP bool TScriptExpression::StepCode(TScriptListCode::TOp& op) {
    switch (op.Token.Kind) {
    case TKind::kNumber:
    case TKind::kQuote:
        if (op.Fits) {
            const TScriptOperand operand =
                op.Token.Kind == TKind::kNumber
                    ? TScriptOperand::OfInt(op.Token.Number)
                    : TScriptOperand::OfText(cursor_.View(op.Position + 1, op.Token.Next));
            cursor_.Pos = op.Token.Skip;
            return Combine(operand);
        }
        break;
    case TKind::kOther:
        if (op.PlainName && op.Fits) {
            return NameOperand(op);
        }
        // The interpreter runs a built-in from what it found at the name, while the name ends
        // within the part.
        if (op.Builtin != TScriptBuiltins::kNone && op.Position + op.NameLength < cursor_.End) {
            return BuiltinOperand(op.Builtin);
        }
        if (op.NameLength > 0) {
            // Run from the text, which tells the interpreter whether this is a plain name or a
            // built-in.
            const bool stepped = Step(op.Token);
            const TScriptTextMemo::TFacts* facts =
                interpreter_.Memo().At(interpreter_.Memo().Script(), op.Position);
            op.PlainName = facts != nullptr && facts->PlainName;
            op.Builtin = facts != nullptr ? facts->Builtin : static_cast<int8_t>(TScriptBuiltins::kNone);
            return stepped;
        }
        break;
    case TKind::kComma:
    case TKind::kArithmetic:
    case TKind::kWord:
        if (NothingPending()) {
            return Separator(op.Token);
        }
        break;
    default:
        break;
    }
    return Step(op.Token);
}

SCRIPT_INLINE_STEP bool TScriptExpression::Separator(const TScriptToken& token) {
    switch (token.Kind) {
    case TKind::kComma:
        if (single_) {
            return FailAtEnd();
        }
        separator_ = true;
        break;
    case TKind::kArithmetic:
        if (current_ == nullptr || current_->Type == TScriptValue::kEmpty) {
            return FailAtEnd(); // nothing to its left
        }
        pending_ = token.Operator;
        break;
    default:
        if (token.Operator == TOperator::kAssign) {
            if (assignSeen_ || target_ == nullptr) {
                return FailAtStart();
            }
            assignSeen_ = true;
        }
        pending_ = token.Operator;
        break;
    }
    cursor_.Pos = token.Skip;
    return true;
}

// A variable is read where it stands; a function's answer comes as a value of its own.
SCRIPT_INLINE_STEP bool TScriptExpression::NameOperand(const TScriptListCode::TOp& op) {
    const size_t before = cursor_.Pos;
    // The list's code has checked what follows the name; a variable needs no more than its binding.
    if (const TScriptBindings::TFound found = interpreter_.Bound(op.NameId);
        found.Function == nullptr && found.Variable != nullptr) {
        cursor_.Pos += op.NameLength;
        return TookOperand(interpreter_.CountStep() ? script_result::kOk : script_result::kTooManySteps,
                           before, found.Variable) &&
               Combine(TScriptOperand::Of(found.Variable->Value));
    }
    TScriptValue answer;
    TGrVariables* variable = nullptr;
    const int32_t read =
        interpreter_.NameOperand(cursor_, {op.NameLength, op.NameId}, answer, output_, scope_, variable);
    return TookOperand(read, before, variable) &&
           Combine(TScriptOperand::Of(variable != nullptr ? variable->Value : answer));
}

bool TScriptExpression::Step(const TScriptToken& token) {
    if (IsSeparator(token.Kind) && NothingPending()) {
        return Separator(token);
    }
    // Blanks between tokens (a TAB too: it must not be taken for an operand that reads nothing).
    if (token.Kind == TKind::kBlanks) {
        cursor_.Pos = token.Next;
        return true;
    }
    if (token.Kind == TKind::kOpen) {
        return SubExpression();
    }
    TScriptValue operand;
    return ReadOperand(token, operand) && Combine(TScriptOperand::Of(operand));
}

bool TScriptExpression::BuiltinOperand(int32_t builtin) {
    const size_t before = cursor_.Pos;
    TScriptValue operand;
    const int32_t read = interpreter_.BuiltinOperand(builtin, cursor_, operand, output_, scope_);
    return TookOperand(read, before, nullptr) && Combine(TScriptOperand::Of(operand));
}

bool TScriptExpression::SubExpression() {
    TScriptValues inner;
    int32_t innerError = 0;
    if (interpreter_.EvaluateList(cursor_, &inner, nullptr, output_, innerError, scope_, true, false) < 0) {
        limit_ = TScriptInterpreter::IsLimit(innerError) ? innerError : 0;
        return FailAtEnd();
    }
    return Combine(inner.Empty() ? TScriptOperand{} : TScriptOperand::Of(inner.Back()));
}

bool TScriptExpression::ReadOperand(const TScriptToken& token, TScriptValue& operand) {
    if (token.Kind == TKind::kQuote) {
        if (token.Next == TScriptToken::kNoQuote || token.Next >= end_) {
            return FailAtStart(); // no closing quote within the list
        }
        operand.SetText(cursor_.View(cursor_.Pos + 1, token.Next));
        cursor_.Pos = token.Skip;
        return true;
    }
    if (token.Kind == TKind::kNumber) {
        return ReadNumber(token, operand);
    }
    const size_t before = cursor_.Pos;
    TGrVariables* entry = nullptr;
    const int32_t read = interpreter_.ExecuteStatement(cursor_, operand, output_, scope_, &entry, true);
    return TookOperand(read, before, entry);
}

SCRIPT_INLINE_STEP bool TScriptExpression::TookOperand(int32_t read, size_t before, TGrVariables* entry) {
    if (read != script_result::kOk || cursor_.Pos == before) {
        limit_ = TScriptInterpreter::IsLimit(read) ? read : 0;
        return FailAtEnd(); // any other failure of an operand is a failure of the expression
    }
    if (!assignSeen_ && target_ == nullptr && entry != nullptr) {
        target_ = entry;
    }
    return true;
}

// A number ends at the end of the list, or before a blank, a comma or an operator.
bool TScriptExpression::ReadNumber(const TScriptToken& token, TScriptValue& operand) {
    if (token.Next != end_ && !token.NumberEnds) {
        return FailAtStart();
    }
    operand.SetInt(token.Number);
    cursor_.Pos = token.Skip;
    return true;
}

SCRIPT_INLINE_STEP bool TScriptExpression::Combine(const TScriptOperand& operand) {
    if (pending_ != TOperator::kNone) {
        if (current_ == nullptr || operand.Type == TScriptValue::kEmpty) {
            return FailAtEnd();
        }
        if (current_->Type == TScriptValue::kEmpty) {
            *current_ = TScriptValue::OfType(operand.Type);
        }
        if (operand.Type != current_->Type) {
            return FailAtEnd();
        }
        if (!script_operators::Apply(pending_, *current_, operand, interpreter_.MaxTextUnits())) {
            return FailAtEnd();
        }
    } else if (!Append(operand)) {
        return false;
    }
    separator_ = false;
    pending_ = TOperator::kNone;
    return true;
}

SCRIPT_INLINE_STEP bool TScriptExpression::Append(const TScriptOperand& operand) {
    if (parameters_ != nullptr) {
        if (operand.Type == TScriptValue::kEmpty) {
            return FailAtEnd();
        }
        if (nextParameter_ != nullptr) {
            if (nextParameter_->Value.Type != operand.Type) {
                return FailAtEnd();
            }
            nextParameter_->Value.Assign(operand);
            current_ = &nextParameter_->Value;
            nextParameter_ = nextParameter_->Next;
        } else {
            overflow_.Assign(operand);
            current_ = &overflow_;
        }
    } else if (values_ != nullptr) {
        values_->Add(operand);
        current_ = &values_->Back();
    } else {
        return FailAtEnd();
    }
    ++count_;
    return true;
}

bool TScriptExpression::FailAtStart() {
    cursor_.Pos = start_;
    return false;
}

bool TScriptExpression::FailAtEnd() {
    PlaceBehindEnd();
    return false;
}

void TScriptExpression::PlaceBehindEnd() {
    cursor_.Pos = bare_ && cursor_.At(end_) == 0 ? end_ : end_ + 1;
}
