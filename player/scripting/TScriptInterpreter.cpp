#include "player/scripting/TScriptInterpreter.h"

#include "player/scripting/ScriptChars.h"
#include "player/scripting/ScriptInlineStep.h"
#include "player/scripting/ScriptResult.h"

#include <pthread.h>

#include <array>
#include <cstdint>
#include <utility>

using namespace script_chars;
namespace result = script_result;

namespace {

// The length of the run of name characters at the position, at most kNameLimit. A part of the text ends
// on a "}" or ")", so a name reads the same in the part as in the whole text.
size_t NameLength(const TScriptCursor& cursor, size_t position) {
    size_t length = 0;
    while (length < TScriptInterpreter::kNameLimit && IsNameChar(cursor.At(position + length))) {
        ++length;
    }
    return length;
}

// Move the cursor past blanks, or past blanks and line ends.
void SkipBlanks(TScriptCursor& cursor) {
    while (IsBlank(cursor.Ch())) {
        ++cursor.Pos;
    }
}
void SkipBlanksAndLineEnds(TScriptCursor& cursor) {
    while (IsBlankOrLineEnd(cursor.Ch())) {
        ++cursor.Pos;
    }
}

bool IsKeyword(const TScriptCursor& cursor, std::u16string_view word) {
    return cursor.StartsWith(word) && IsWordEnd(cursor.At(cursor.Pos + word.size()));
}

// The keywords that start a statement, and "else", by the number the memo keeps for them.
enum : int8_t { kIf, kInt, kWstr, kFunction, kElse };
constexpr std::array<std::u16string_view, 5> kKeywords{u"if", u"int", u"wstr", u"function", u"else"};

int8_t KeywordAt(const TScriptCursor& cursor) {
    switch (cursor.Ch()) {
    case u'i':
        return IsKeyword(cursor, kKeywords[kIf])    ? kIf
               : IsKeyword(cursor, kKeywords[kInt]) ? kInt
                                                    : TScriptTextMemo::kNone;
    case u'w':
        return IsKeyword(cursor, kKeywords[kWstr]) ? kWstr : TScriptTextMemo::kNone;
    case u'f':
        return IsKeyword(cursor, kKeywords[kFunction]) ? kFunction : TScriptTextMemo::kNone;
    default:
        return TScriptTextMemo::kNone;
    }
}

} // namespace

bool TScriptInterpreter::IsLimit(int32_t code) {
    return code == result::kNestedTooDeep || code == result::kTooManySteps;
}

TScriptInterpreter::TScriptInterpreter(const TScriptServices& services)
    : services_(services), builtins_(*this) {}

void TScriptInterpreter::MarkStackFloor() {
    stackFloor_ = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
        return;
    }
    void* lowest = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &lowest, &size) == 0 && size > services_.Limits.StackReserve) {
        stackFloor_ = reinterpret_cast<std::uintptr_t>(lowest) + services_.Limits.StackReserve;
    }
    pthread_attr_destroy(&attributes);
}

int32_t TScriptInterpreter::RunScript(std::u16string_view text, size_t* consumed, TScriptValue& value,
                                      TScriptValue* output) {
    MarkStackFloor();
    depth_ = 0;
    steps_ = 0;
    TScriptCursor cursor(text);
    memo_.Reset(cursor);
    names_.Clear();
    int32_t last = result::kOk;
    while (last == result::kOk) {
        // Blanks between top-level blocks belong to none of them.
        while (IsBlankOrLineEnd(cursor.Ch())) {
            ++cursor.Pos;
        }
        if (cursor.Ch() == 0) {
            break;
        }
        last = RunScriptBlock(cursor, value, output, nullptr);
    }
    if (output != nullptr && output->Type == TScriptValue::kEmpty) {
        *output = value;
    }
    if (consumed != nullptr) {
        *consumed = cursor.Pos;
    }
    memo_.Reset({}); // the text may change once the run is over
    return last;
}

int32_t TScriptInterpreter::RunScriptBlock(TScriptCursor& cursor, TScriptValue& value, TScriptValue* output,
                                           TStackInfo* scope) {
    const TNesting nesting(*this);
    if (!nesting.Entered()) {
        return result::kNestedTooDeep;
    }
    return scope != nullptr ? RunBlock(cursor, value, output, *scope, false)
                            : RunTopLevelBlock(cursor, value, output);
}

// Out of line, so that the scope of its own takes no room in the frames of the blocks a recursion runs.
[[gnu::noinline]] int32_t TScriptInterpreter::RunTopLevelBlock(TScriptCursor& cursor, TScriptValue& value,
                                                               TScriptValue* output) {
    TStackInfo fresh(&bindings_);
    return RunBlock(cursor, value, output, fresh, true);
}

SCRIPT_INLINE_STEP int32_t TScriptInterpreter::RunBlock(TScriptCursor& cursor, TScriptValue& value,
                                                        TScriptValue* output, TStackInfo& scope,
                                                        bool topLevel) {
    if (cursor.Ch() != u'{') {
        const int32_t last = RunStatements(cursor, value, output, scope);
        if (last != result::kOk || cursor.Ch() != u'}') {
            return last;
        }
        ++cursor.Pos;
        return result::kStrayBrace;
    }
    // A braced block ends at its matching brace, so that a statement that reads to the end of its line
    // (an assignment) ends there too.
    const std::optional<size_t> close =
        topLevel ? StatementsEnd(cursor, cursor.Pos + 1) : ClosingBrace(cursor, cursor.Pos + 1);
    if (!close) {
        ++cursor.Pos;
        const int32_t last = RunStatements(cursor, value, output, scope);
        return last == result::kOk ? result::kUnclosedBlock : last;
    }
    TScriptCursor block = cursor.Part(cursor.Pos + 1, *close);
    const int32_t last = RunStatements(block, value, output, scope);
    if (last != result::kOk) {
        cursor.Pos = block.Pos;
        return last;
    }
    if (block.Ch() == u'}') {
        cursor.Pos = block.Pos + 1;
        return result::kStrayBrace;
    }
    cursor.Pos = *close + 1;
    return result::kOk;
}

int32_t TScriptInterpreter::RunStatements(TScriptCursor& cursor, TScriptValue& value, TScriptValue* output,
                                          TStackInfo& scope) {
    while (true) {
        // Blanks before the end make no statement: "{ }" is an empty block.
        SkipBlanks(cursor);
        if (cursor.Ch() == 0 || cursor.Ch() == u'}') {
            return result::kOk;
        }
        // A line end where a statement starts is a statement that only takes its step.
        if (IsLineEnd(cursor.Ch())) {
            if (!CountStep()) {
                return result::kTooManySteps;
            }
        } else if (const int32_t last = RunStatement(cursor, value, output, scope); last != result::kOk) {
            return last;
        }
        SkipBlanksAndLineEnds(cursor);
    }
}

SCRIPT_INLINE_STEP int32_t TScriptInterpreter::RunStatement(TScriptCursor& cursor, TScriptValue& value,
                                                            TScriptValue* output, TStackInfo& scope) {
    const size_t start = cursor.Pos;
    const TScriptTextMemo::TFacts* facts = memo_.At(cursor, start);
    if (facts != nullptr && facts->Statement) {
        const int32_t last = facts->Statement->PartEnd == cursor.End
                                 ? RunRecorded(*facts->Statement, cursor, value, output, scope)
                                 : kReadText;
        return last != kReadText ? last : ExecuteStatement(cursor, value, output, scope, nullptr, false);
    }
    // Only the start is kept across the statement, so that the frames of a recursion keep their size.
    const int32_t last = ExecuteStatement(cursor, value, output, scope, nullptr, false);
    if (last == result::kOk) {
        KeepRecord(cursor, start);
    }
    return last;
}

// Each kind takes the step ExecuteStatement counts, then runs as the text would; where the run is not
// the plain case, the step is given back and nothing else has changed.
[[gnu::noinline]] int32_t TScriptInterpreter::RunRecorded(const TScriptStatementCode& code,
                                                          TScriptCursor& cursor, TScriptValue& value,
                                                          TScriptValue* output, TStackInfo& scope) {
    if (steps_ >= services_.Limits.MaxSteps) {
        return kReadText; // the text ends the run there
    }
    switch (code.Kind) {
    case TScriptStatementCode::TKind::kName: {
        const TScriptBindings::TFound found = bindings_.Find(code.NameId);
        if (found.Function != nullptr) {
            ++steps_;
            cursor.Pos += code.NameLength;
            return CallFunction(cursor, *found.Function, value, output, scope);
        }
        if (found.Variable == nullptr || code.Plan == nullptr) {
            return kReadText;
        }
        ++steps_;
        if (!RecordedExpression(*code.Plan, value)) {
            --steps_;
            return kReadText;
        }
        cursor.Pos = code.End;
        return result::kOk;
    }
    case TScriptStatementCode::TKind::kDeclaration:
        ++steps_;
        scope.AddVariable(code.NameId, code.Type);
        cursor.Pos = code.End;
        return result::kOk;
    case TScriptStatementCode::TKind::kIf: {
        ++steps_;
        bool condition = false;
        const int32_t read = RecordedCondition(*code.Plan, condition);
        if (read == kReadText) {
            --steps_;
            return kReadText;
        }
        if (read != result::kOk) {
            cursor.Pos = code.End;
            return read;
        }
        cursor.Pos = static_cast<size_t>(code.Next);
        const int32_t open = condition ? code.Open : code.ElseOpen;
        return open != TScriptTextMemo::kNone ? RunBranch(cursor, static_cast<size_t>(open), value, output)
                                              : result::kOk;
    }
    default:
        return kReadText;
    }
}

// The nesting is counted for the plan's own test of the limits, which asks for more room than entering
// a level does: a level that could not be entered gives way there.
SCRIPT_INLINE_STEP bool TScriptInterpreter::EvaluateRecorded(const TScriptPureList& plan,
                                                             TScriptValue& built) {
    const TNesting nesting(*this);
    return plan.EvaluateOne(*this, built);
}

// Out of line, so that the evaluation and the nesting it counts take no room in the frames of the blocks run.
[[gnu::noinline]] bool TScriptInterpreter::RecordedExpression(const TScriptPureList& plan,
                                                              TScriptValue& value) {
    planned_.Clear();
    if (!EvaluateRecorded(plan, planned_)) {
        return false;
    }
    // Moving swaps the texts' memory, so that the next evaluation builds in the memory given back.
    value = std::move(planned_);
    return true;
}

[[gnu::noinline]] int32_t TScriptInterpreter::RecordedCondition(const TScriptPureList& plan,
                                                                bool& condition) {
    planned_.Clear();
    if (!EvaluateRecorded(plan, planned_)) {
        return kReadText;
    }
    condition = planned_.Int != 0;
    return planned_.Type == TScriptValue::kInt ? result::kOk : result::kWrongType;
}

[[gnu::noinline]] void TScriptInterpreter::KeepRecord(const TScriptCursor& cursor, size_t start) {
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, start);
    if (facts != nullptr && !facts->Statement) {
        facts->Statement = std::make_unique<TScriptStatementCode>(RecordOf(cursor, start));
    }
}

TScriptStatementCode TScriptInterpreter::RecordOf(const TScriptCursor& cursor, size_t start) {
    TScriptStatementCode code;
    code.PartEnd = cursor.End;
    const TScriptTextMemo::TFacts& facts = *memo_.At(cursor, start);
    if (facts.PlainName) {
        RecordName(cursor, start, code);
    } else if (facts.Builtin == TScriptBuiltins::kNone && (facts.Keyword == kInt || facts.Keyword == kWstr)) {
        RecordDeclaration(cursor, start, code);
    } else if (facts.Builtin == TScriptBuiltins::kNone && facts.Keyword == kIf) {
        RecordIf(cursor, start, code);
    }
    return code;
}

void TScriptInterpreter::RecordName(const TScriptCursor& cursor, size_t start, TScriptStatementCode& code) {
    const TScriptTextMemo::TFacts& facts = *memo_.At(cursor, start);
    code.Kind = TScriptStatementCode::TKind::kName;
    code.NameId = static_cast<uint32_t>(facts.NameId);
    code.NameLength = facts.NameLength;
    // The expression as VariableStatement evaluates it: bare, one value, and where it leaves the cursor.
    if (facts.List && facts.List->Fits(cursor.End, true) && facts.List->Pure() != nullptr &&
        !facts.List->Pure()->HasComma()) {
        code.Plan = facts.List->Pure();
    }
    const size_t lineEnd = LineEnd(cursor, start);
    code.End = cursor.At(lineEnd) != 0 ? lineEnd + 1 : lineEnd;
}

// The cursor stands behind the declared name.
void TScriptInterpreter::RecordDeclaration(const TScriptCursor& cursor, size_t start,
                                           TScriptStatementCode& code) {
    const int8_t keyword = memo_.At(cursor, start)->Keyword;
    size_t nameStart = start + kKeywords[keyword].size();
    while (cursor.At(nameStart) == u' ') {
        ++nameStart;
    }
    const TName name = NameAt(cursor, nameStart);
    if (nameStart + name.Length != cursor.Pos) {
        return;
    }
    code.Kind = TScriptStatementCode::TKind::kDeclaration;
    code.NameId = name.Id;
    code.Type = keyword == kInt ? TScriptValue::kInt : TScriptValue::kText;
    code.End = cursor.Pos;
}

// The condition as ReadCondition evaluates it, and the blocks as IfStatement keeps them.
void TScriptInterpreter::RecordIf(const TScriptCursor& cursor, size_t start, TScriptStatementCode& code) {
    size_t open = start + kKeywords[kIf].size();
    while (IsBlank(cursor.At(open))) {
        ++open;
    }
    if (cursor.At(open) != u'(') {
        return;
    }
    const TScriptTextMemo::TFacts* list = memo_.At(cursor, open + 1);
    if (list == nullptr || !list->List || !list->List->Fits(cursor.End, false) || !list->List->Closed()) {
        return;
    }
    const TScriptPureList* plan = list->List->Pure();
    if (plan == nullptr || plan->HasComma() || plan->Assigns()) {
        return;
    }
    const size_t conditionEnd = list->List->End() + 1;
    const TScriptTextMemo::TBranches& branches = memo_.At(cursor, conditionEnd)->Branches;
    if (branches.Reach == TScriptTextMemo::kUnknown || static_cast<size_t>(branches.Reach) >= cursor.End) {
        return;
    }
    code.Kind = TScriptStatementCode::TKind::kIf;
    code.Plan = plan;
    code.End = conditionEnd;
    code.Open = branches.Open;
    code.ElseOpen = branches.ElseOpen;
    code.Next = branches.Next;
}

int32_t TScriptInterpreter::ExecuteStatement(TScriptCursor& cursor, TScriptValue& value, TScriptValue* output,
                                             TStackInfo& scope, TGrVariables** entry, bool expressionMode) {
    if (!CountStep()) {
        return result::kTooManySteps;
    }
    // A statement once read as a plain name or a built-in is one again: the keywords are not tried.
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, cursor.Pos);
    if (facts != nullptr && cursor.Pos + facts->NameLength < cursor.End) {
        if (facts->PlainName) {
            return NameStatement(cursor, {facts->NameLength, static_cast<uint32_t>(facts->NameId)}, value,
                                 output, scope, entry, expressionMode);
        }
        if (facts->Builtin != TScriptBuiltins::kNone) {
            return builtins_.Run(facts->Builtin, cursor, value, output, scope);
        }
    }
    if (facts != nullptr && facts->Keyword != TScriptTextMemo::kNone &&
        cursor.Pos + kKeywords[facts->Keyword].size() < cursor.End) {
        return KeywordStatement(facts->Keyword, cursor, value, output, scope);
    }
    switch (cursor.Ch()) {
    case u' ':
    case u'\t':
    case kCr:
    case kLf:
        return result::kOk;
    case u'/':
        if (cursor.At(cursor.Pos + 1) == u'/') {
            while (cursor.Ch() != 0 && cursor.Ch() != kCr && cursor.Ch() != kLf) {
                ++cursor.Pos;
            }
            return result::kOk;
        }
        if (cursor.At(cursor.Pos + 1) == u'*') {
            const size_t close = cursor.View(cursor.Pos + 2, cursor.End).find(u"*/");
            if (close == std::u16string_view::npos) {
                return result::kSyntax;
            }
            cursor.Pos += 2 + close + 2;
            return result::kOk;
        }
        break;
    default:
        break;
    }
    if (const int8_t keyword = KeywordAt(cursor); keyword != TScriptTextMemo::kNone) {
        // Decided by the keyword and the character behind it: while that is inside the part being
        // read, it holds the next time.
        if (facts != nullptr) {
            facts->Keyword = keyword;
        }
        return KeywordStatement(keyword, cursor, value, output, scope);
    }
    const int32_t builtin = TScriptBuiltins::Find(cursor);
    // What decided that this is no keyword, and which built-in or none, lies within the name and the
    // character behind it; while that character is inside the part being read, it holds the next time.
    const TName name = NameAt(cursor, cursor.Pos);
    if (name.Length > 0 && cursor.Pos + name.Length < cursor.End) {
        if (TScriptTextMemo::TFacts* facts = memo_.At(cursor, cursor.Pos)) {
            facts->PlainName = builtin == TScriptBuiltins::kNone;
            facts->Builtin = static_cast<int8_t>(builtin);
        }
    }
    if (builtin != TScriptBuiltins::kNone) {
        return builtins_.Run(builtin, cursor, value, output, scope);
    }
    return NameStatement(cursor, name, value, output, scope, entry, expressionMode);
}

SCRIPT_INLINE_STEP int32_t TScriptInterpreter::KeywordStatement(int8_t keyword, TScriptCursor& cursor,
                                                                TScriptValue& value, TScriptValue* output,
                                                                TStackInfo& scope) {
    switch (keyword) {
    case kIf:
        return IfStatement(cursor, value, output, scope);
    case kFunction:
        cursor.Pos += kKeywords[kFunction].size();
        return DefineFunction(cursor, scope);
    default:
        return DeclareVariable(cursor, scope);
    }
}

int32_t TScriptInterpreter::NameOperand(TScriptCursor& cursor, const TName& name, TScriptValue& value,
                                        TScriptValue* output, TStackInfo& scope, TGrVariables*& variable) {
    if (!CountStep()) {
        return result::kTooManySteps;
    }
    return ReadName(cursor, name, value, output, scope, variable);
}

SCRIPT_INLINE_STEP int32_t TScriptInterpreter::ReadName(TScriptCursor& cursor, const TName& name,
                                                        TScriptValue& value, TScriptValue* output,
                                                        TStackInfo& scope, TGrVariables*& variable) {
    const size_t start = cursor.Pos;
    if (name.Length >= kNameLimit || !IsNameEnd(cursor.At(start + name.Length))) {
        return result::kSyntax;
    }
    // The scope in force is the current one, so the names bound are those it sees.
    const TScriptBindings::TFound found = bindings_.Find(name.Id);
    cursor.Pos = start + name.Length;
    if (found.Function != nullptr) {
        return CallFunction(cursor, *found.Function, value, output, scope);
    }
    variable = found.Variable;
    return variable != nullptr ? result::kOk : result::kUndefined;
}

TScriptInterpreter::TName TScriptInterpreter::NameAt(const TScriptCursor& cursor, size_t position) {
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, position);
    if (facts == nullptr) {
        const size_t length = NameLength(cursor, position);
        return {length, names_.Id(cursor.View(position, position + length))};
    }
    if (facts->NameId == TScriptTextMemo::kUnknown) {
        const size_t length = NameLength(cursor, position);
        facts->NameLength = static_cast<uint8_t>(length);
        facts->NameId = static_cast<int32_t>(names_.Id(cursor.View(position, position + length)));
    }
    return {facts->NameLength, static_cast<uint32_t>(facts->NameId)};
}

SCRIPT_INLINE_STEP size_t TScriptInterpreter::LineEnd(const TScriptCursor& cursor, size_t position) {
    const auto scan = [](const TScriptCursor& text, size_t from) {
        while (text.At(from) != 0 && text.At(from) != kCr && text.At(from) != kLf) {
            ++from;
        }
        return from;
    };
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, position);
    if (facts == nullptr) {
        return scan(cursor, position);
    }
    if (facts->LineEnd == TScriptTextMemo::kUnknown) {
        facts->LineEnd = static_cast<int32_t>(scan(memo_.Script(), position));
    }
    return std::min(static_cast<size_t>(facts->LineEnd), cursor.End);
}

SCRIPT_INLINE_STEP int32_t TScriptInterpreter::NameStatement(TScriptCursor& cursor, const TName& name,
                                                             TScriptValue& value, TScriptValue* output,
                                                             TStackInfo& scope, TGrVariables** entry,
                                                             bool expressionMode) {
    const size_t start = cursor.Pos;
    TGrVariables* variable = nullptr;
    const int32_t read = ReadName(cursor, name, value, output, scope, variable);
    if (read != result::kOk || variable == nullptr) {
        return read;
    }
    if (entry != nullptr) {
        *entry = variable;
    }
    if (expressionMode) {
        value = variable->Value;
        return result::kOk;
    }
    return VariableStatement(cursor, start, value, output, scope);
}

// The whole line from the name on is one expression (which may assign with "="); the statement ends
// behind its line end.
SCRIPT_INLINE_STEP int32_t TScriptInterpreter::VariableStatement(TScriptCursor& cursor, size_t start,
                                                                 TScriptValue& value, TScriptValue* output,
                                                                 TStackInfo& scope) {
    TScriptCursor expression = cursor;
    expression.Pos = start;
    TScriptValues values;
    int32_t error = 0;
    const int32_t count = EvaluateList(expression, &values, nullptr, output, error, scope, true, true);
    const size_t lineEnd = LineEnd(cursor, start);
    cursor.Pos = cursor.At(lineEnd) != 0 ? lineEnd + 1 : lineEnd;
    if (count == 1) {
        value = std::move(values[0]);
        return result::kOk;
    }
    return count < 0 ? error : result::kSyntax;
}

int32_t TScriptInterpreter::CallFunction(TScriptCursor& cursor, const TGrVariables& function,
                                         TScriptValue& value, TScriptValue* output, TStackInfo& scope) {
    TStackInfo call(&bindings_, false);
    // The call scope holds the parameters alone while the arguments are read into them.
    call.AddParameters(function.Parameters);
    int32_t error = 0;
    const int32_t count = EvaluateList(cursor, nullptr, &call, output, error, scope, false, false);
    if (count < 0) {
        return IsLimit(error) ? error : result::kWrongType;
    }
    if (static_cast<size_t>(count) < function.Parameters.size()) {
        return result::kTooFewArguments;
    }
    if (static_cast<size_t>(count) > function.Parameters.size()) {
        return result::kTooManyArguments;
    }
    call.ComeIntoForce();
    const TGrVariables* answer = call.AddVariable(TScriptNames::kResult, TScriptValue::kEmpty);
    // The body's statements leave their values in one that nothing reads: a call that never assigns
    // "result" yields nothing.
    TScriptCursor body = cursor.Part(function.BodyStart, function.BodyEnd);
    // The body's nesting counts from its own start; the stack still holds the callers' frames.
    const int32_t callerDepth = std::exchange(depth_, 0);
    const int32_t last = RunScriptBlock(body, bodyValue_, output, &call);
    depth_ = callerDepth;
    if (last != result::kOk) {
        cursor.Pos = body.Pos; // where in the definition it failed
        return last;
    }
    if (answer->Value.Type != TScriptValue::kEmpty) {
        value = answer->Value;
    }
    return result::kOk;
}

int32_t TScriptInterpreter::IfStatement(TScriptCursor& cursor, TScriptValue& value, TScriptValue* output,
                                        TStackInfo& scope) {
    cursor.Pos += 2;
    bool condition = false;
    if (const int32_t read = ReadCondition(cursor, output, scope, condition); read != result::kOk) {
        return read;
    }
    // Blocks found whole before are found the same in a part that reaches past them.
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, cursor.Pos);
    if (facts != nullptr && facts->Branches.Reach != TScriptTextMemo::kUnknown &&
        static_cast<size_t>(facts->Branches.Reach) < cursor.End) {
        const TScriptTextMemo::TBranches branches = facts->Branches;
        cursor.Pos = static_cast<size_t>(branches.Next);
        const int32_t open = condition ? branches.Open : branches.ElseOpen;
        return open != TScriptTextMemo::kNone ? RunBranch(cursor, static_cast<size_t>(open), value, output)
                                              : result::kOk;
    }
    const size_t conditionEnd = cursor.Pos;
    size_t open = 0;
    size_t close = 0;
    if (!FindBlock(cursor, open, close)) {
        return result::kIfWithoutBlock;
    }
    cursor.Pos = close + 1;
    const int32_t last = condition ? RunBranch(cursor, open, value, output) : result::kOk;
    TScriptCursor probe = cursor;
    if (!FindNear(probe, u'e')) {
        if (probe.Pos < cursor.End) {
            KeepBranches(cursor, conditionEnd,
                         {static_cast<int32_t>(open), TScriptTextMemo::kNone,
                          static_cast<int32_t>(cursor.Pos), static_cast<int32_t>(probe.Pos)});
        }
        return last;
    }
    if (!ElseAt(probe)) {
        cursor.Pos = probe.Pos;
        return result::kSyntax;
    }
    probe.Pos += 4;
    const size_t ifOpen = open;
    if (!FindBlock(probe, open, close)) {
        cursor.Pos = probe.Pos;
        return result::kElseWithoutBlock;
    }
    cursor.Pos = close + 1;
    KeepBranches(cursor, conditionEnd,
                 {static_cast<int32_t>(ifOpen), static_cast<int32_t>(open), static_cast<int32_t>(cursor.Pos),
                  static_cast<int32_t>(close)});
    return condition ? last : RunBranch(cursor, open, value, output);
}

// Out of line, so that the values of the condition take no room in the frames of the blocks run.
[[gnu::noinline]] int32_t TScriptInterpreter::ReadCondition(TScriptCursor& cursor, TScriptValue* output,
                                                            TStackInfo& scope, bool& condition) {
    TScriptValues values;
    int32_t error = 0;
    const int32_t count = EvaluateList(cursor, &values, nullptr, output, error, scope, false, false);
    if (count < 0) {
        return error;
    }
    if (count != 1) {
        return count > 1 ? result::kTooManyArguments : result::kTooFewArguments;
    }
    if (values[0].Type != TScriptValue::kInt) {
        return result::kWrongType;
    }
    condition = values[0].Int != 0;
    return result::kOk;
}

SCRIPT_INLINE_STEP int32_t TScriptInterpreter::RunBranch(const TScriptCursor& cursor, size_t open,
                                                         TScriptValue& value, TScriptValue* output) {
    TStackInfo blockScope(&bindings_);
    TScriptCursor block = cursor;
    block.Pos = open;
    return RunScriptBlock(block, value, output, &blockScope);
}

void TScriptInterpreter::KeepBranches(const TScriptCursor& cursor, size_t conditionEnd,
                                      const TScriptTextMemo::TBranches& branches) {
    if (TScriptTextMemo::TFacts* facts = memo_.At(cursor, conditionEnd)) {
        facts->Branches = branches;
    }
}

bool TScriptInterpreter::ElseAt(const TScriptCursor& cursor) {
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, cursor.Pos);
    if (facts != nullptr && facts->Keyword == kElse && cursor.Pos + kKeywords[kElse].size() < cursor.End) {
        return true;
    }
    const bool found = IsKeyword(cursor, kKeywords[kElse]);
    if (found && facts != nullptr) {
        facts->Keyword = kElse;
    }
    return found;
}

bool TScriptInterpreter::FindBlock(TScriptCursor& cursor, size_t& open, size_t& close) {
    TScriptCursor probe = cursor;
    if (!FindNear(probe, u'{')) {
        return false;
    }
    open = probe.Pos;
    const std::optional<size_t> closing = ClosingBrace(cursor, open + 1);
    close = closing.value_or(0);
    return closing.has_value();
}

SCRIPT_INLINE_STEP bool TScriptInterpreter::FindNear(TScriptCursor& cursor, char16_t target) {
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, cursor.Pos);
    if (facts == nullptr) {
        return FindAtTopLevel(cursor, target, 1, false) == 1;
    }
    TScriptTextMemo::TNearScan& scan = target == u'{' ? facts->BraceNear : facts->ElseNear;
    if (scan.Stop == TScriptTextMemo::kUnknown) {
        TScriptCursor probe = memo_.Script();
        probe.Pos = cursor.Pos;
        scan.Found = FindAtTopLevel(probe, target, 1, false) == 1;
        scan.Stop = static_cast<int32_t>(probe.Pos);
    }
    // The scan of the whole text holds for a part that reaches past where it stopped; a part that
    // ends first reads its end there, and nothing is found.
    if (static_cast<size_t>(scan.Stop) >= cursor.End) {
        cursor.Pos = cursor.End;
        return false;
    }
    cursor.Pos = static_cast<size_t>(scan.Stop);
    return scan.Found;
}

SCRIPT_INLINE_STEP std::optional<size_t> TScriptInterpreter::ClosingBrace(const TScriptCursor& cursor,
                                                                          size_t start) {
    TScriptTextMemo::TFacts* facts = memo_.At(cursor, start);
    if (facts == nullptr) {
        TScriptCursor probe = cursor;
        probe.Pos = start;
        return FindAtTopLevel(probe, u'}', -1, true) == 1 ? std::optional(probe.Pos) : std::nullopt;
    }
    if (facts->ClosingBrace == TScriptTextMemo::kUnknown) {
        TScriptCursor probe = memo_.Script();
        probe.Pos = start;
        facts->ClosingBrace = FindAtTopLevel(probe, u'}', -1, true) == 1 ? static_cast<int32_t>(probe.Pos)
                                                                         : TScriptTextMemo::kNone;
    }
    // The brace found in the whole text is also the one of a part that reaches past it; a part that
    // ends before it holds none.
    const int32_t close = facts->ClosingBrace;
    return close != TScriptTextMemo::kNone && static_cast<size_t>(close) < cursor.End
               ? std::optional<size_t>(close)
               : std::nullopt;
}

std::optional<size_t> TScriptInterpreter::StatementsEnd(const TScriptCursor& cursor, size_t start) {
    int32_t depth = 0;
    for (size_t pos = start; cursor.At(pos) != 0; ++pos) {
        const std::u16string_view rest = cursor.View(pos, cursor.End);
        size_t skip = 0;
        if (rest.starts_with(u'"')) {
            skip = rest.find(u'"', 1);
        } else if (rest.starts_with(u"//")) {
            skip = std::min(rest.find_first_of(u"\r\n"), rest.size()) - 1;
        } else if (rest.starts_with(u"/*")) {
            skip = rest.find(u"*/", 2);
            skip = skip != std::u16string_view::npos ? skip + 1 : skip;
        } else if (rest.front() == u'{') {
            ++depth;
        } else if (rest.front() == u'}' && depth-- == 0) {
            return pos;
        }
        if (skip == std::u16string_view::npos) {
            return std::nullopt; // a literal or a comment that never ends
        }
        pos += skip;
    }
    return std::nullopt;
}

int32_t TScriptInterpreter::FindAtTopLevel(TScriptCursor& cursor, char16_t target, int32_t lineLimit,
                                           bool lenient) {
    int32_t parentheses = 0;
    int32_t braces = 0;
    bool literal = false;
    int32_t lines = 0;
    bool afterCr = false;
    for (;; ++cursor.Pos) {
        const char16_t c = cursor.Ch();
        if (c == target && parentheses == 0 && braces == 0 && !literal) {
            return 1;
        }
        if (c == 0) {
            return parentheses != 0 || braces != 0 || literal ? -1 : (target == 0 ? 1 : 0);
        }
        const bool lineEnd = c == kCr || (c == kLf && !afterCr); // CR, LF and CR LF each end one line
        afterCr = c == kCr;
        if (lineEnd && lineLimit >= 0 && ++lines > lineLimit) {
            return parentheses != 0 || literal ? -1 : 0;
        }
        if (IsBlankOrLineEnd(c)) {
            continue;
        }
        if (!lenient) {
            return -1;
        }
        switch (c) {
        case u'(':
            ++parentheses;
            break;
        case u')':
            --parentheses;
            break;
        case u'"':
            literal = parentheses == 0 ? !literal : literal;
            break;
        case u'{':
            braces += literal ? 0 : 1;
            break;
        case u'}':
            braces -= literal ? 0 : 1;
            break;
        default:
            break;
        }
    }
}

int32_t TScriptInterpreter::DefineFunction(TScriptCursor& cursor, TStackInfo& scope) {
    while (cursor.Ch() == u' ') {
        ++cursor.Pos;
    }
    const size_t nameStart = cursor.Pos;
    const TName name = NameAt(cursor, nameStart);
    const char16_t afterName = cursor.At(nameStart + name.Length);
    if (name.Length == 0 || name.Length >= kNameLimit || (afterName != u'(' && afterName != u' ')) {
        return result::kSyntax;
    }
    if (scope.FindFunction(name.Id) != nullptr) {
        return result::kSyntax;
    }
    cursor.Pos = nameStart + name.Length;
    while (cursor.Ch() == u' ') {
        ++cursor.Pos;
    }
    if (cursor.Ch() != u'(') {
        return result::kSyntax;
    }
    const size_t parametersStart = cursor.Pos + 1;
    size_t parametersEnd = parametersStart;
    for (; cursor.At(parametersEnd) != u')'; ++parametersEnd) {
        const char16_t c = cursor.At(parametersEnd);
        if (c == 0 || c == kCr || c == kLf) {
            return result::kSyntax;
        }
    }
    // The parameters: declarations separated by commas. A declaration that cannot be read makes the
    // definition fail, rather than leaving a function with fewer parameters than written.
    TStackInfo declared(nullptr);
    TScriptCursor parameters = cursor.Part(parametersStart, parametersEnd);
    while (true) {
        while (parameters.Ch() == u' ') {
            ++parameters.Pos;
        }
        if (parameters.Ch() == 0) {
            break;
        }
        if (DeclareVariable(parameters, declared) != result::kOk) {
            return result::kSyntax;
        }
        while (parameters.Ch() != 0 && parameters.Ch() != u',') {
            ++parameters.Pos;
        }
        if (parameters.Ch() == u',') {
            ++parameters.Pos;
        }
    }
    size_t open = parametersEnd + 1;
    for (; cursor.At(open) != u'{'; ++open) {
        if (cursor.At(open) == 0) {
            return result::kSyntax;
        }
    }
    const std::optional<size_t> close = ClosingBrace(cursor, open + 1);
    if (!close) {
        return result::kSyntax;
    }
    TGrVariables* function = scope.AddFunction(name.Id);
    for (const TGrVariables* parameter = declared.FirstVariable(); parameter != nullptr;
         parameter = parameter->Next) {
        function->Parameters.push_back({parameter->NameId, parameter->Value.Type});
    }
    function->BodyStart = open + 1;
    function->BodyEnd = *close;
    cursor.Pos = *close + 1;
    return result::kOk;
}

int32_t TScriptInterpreter::DeclareVariable(TScriptCursor& cursor, TStackInfo& scope) {
    TScriptValue::TType type = TScriptValue::kEmpty;
    if (cursor.StartsWith(u"int")) {
        type = TScriptValue::kInt;
        cursor.Pos += 3;
    } else if (cursor.StartsWith(u"wstr")) {
        type = TScriptValue::kText;
        cursor.Pos += 4;
    } else {
        return result::kSyntax;
    }
    if (cursor.Ch() != u' ') {
        return result::kSyntax;
    }
    while (cursor.Ch() == u' ') {
        ++cursor.Pos;
    }
    const size_t start = cursor.Pos;
    const TName name = NameAt(cursor, start);
    const char16_t after = cursor.At(start + name.Length);
    if (name.Length == 0 || name.Length >= kNameLimit ||
        !(after == 0 || after == u'\t' || after == kLf || after == kCr || after == u' ' || after == u',')) {
        return result::kSyntax;
    }
    scope.AddVariable(name.Id, type);
    cursor.Pos = start + name.Length;
    return result::kOk;
}
