/*
 * Reads one list of the run's script text into a vector of token ops once, so that later
 * evaluations walk the ops instead of the text. The constructor finds the list's end with ScanEnd
 * and cuts it at the part's end. Read then steps through the tokens, asking Behind where each one
 * ends, and stops after the first one whose end depends on how its operand runs. When planned, the
 * finished ops go to TScriptPureList::Of.
 */
#include "player/scripting/TScriptListCode.h"

#include "player/scripting/ScriptChars.h"
#include "player/scripting/TScriptInterpreter.h"

using namespace script_chars;

TScriptListCode::TScriptListCode(TScriptInterpreter& interpreter, size_t start, size_t partEnd, bool bare,
                                 bool planned)
    : partEnd_(partEnd), bare_(bare) {
    end_ = ScanEnd(interpreter.Memo().Script(), start, closed_);
    // A list that runs past its part is cut there and counts as unclosed, so no op is read from
    // beyond the part.
    if (end_ >= partEnd) { // the part ends first
        end_ = partEnd;
        closed_ = false;
    }
    Read(interpreter, start);
    // The plan reads ops_, so it can only be built after Read.
    if (planned) {
        pure_ = TScriptPureList::Of(interpreter, *this, partEnd);
    }
}

size_t TScriptListCode::ScanEnd(const TScriptCursor& text, size_t from, bool& closed) {
    // Depth counts the unmatched "(" met since `from`, and only a ")" that finds it at 0 closes
    // the list. Example: behind the "(" of "f(a(b))", the first ")" takes depth from 1 to 0 and
    // the second one closes.
    int32_t depth = 0;
    for (size_t p = from;; ++p) {
        const char16_t c = text.At(p);
        if (c == 0 || c == kCr || c == kLf) {
            closed = false;
            return p;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth-- == 0) {
            closed = true;
            return p;
        }
    }
}

void TScriptListCode::Read(TScriptInterpreter& interpreter, size_t start) {
    const TScriptCursor& script = interpreter.Memo().Script();
    size_t position = start;
    // Also stops at a ")" met where a token should start, which is the list's own closer.
    while (position < end_ && script.At(position) != u')') {
        TOp op{position, position, TScriptToken::Read(script, position)};
        if (op.Token.Kind == TScriptToken::TKind::kBlanks) {
            // Lead stays at the start of the blanks while Position moves to the token behind them,
            // which is what Find matches against.
            op.Position = op.Token.Next;
            if (op.Position >= end_ || script.At(op.Position) == u')') {
                break;
            }
            op.Token = TScriptToken::Read(script, op.Position);
        }
        position = Behind(interpreter, op);
        ops_.push_back(op);
        // The op whose end is unknown is still kept, and reading just stops behind it.
        if (position == 0) {
            break;
        }
    }
}

size_t TScriptListCode::Behind(TScriptInterpreter& interpreter, TOp& op) {
    const TScriptCursor& script = interpreter.Memo().Script();
    const TScriptToken& token = op.Token;
    switch (token.Kind) {
    case TScriptToken::TKind::kNumber:
        // A number that runs exactly to the list's end fits even without NumberEnds.
        op.Fits = token.Next == end_ || token.NumberEnds;
        return token.Skip;
    case TScriptToken::TKind::kQuote:
        op.Fits = token.Next != TScriptToken::kNoQuote && token.Next < end_;
        return op.Fits ? token.Skip : 0;
    case TScriptToken::TKind::kOpen: {
        // A sub-expression, or the arguments of the function whose name stands before it.
        bool closed = false;
        // The whole parenthesised text is skipped as one op; an unclosed one, or one closing at or
        // past end_, stops reading.
        const size_t close = ScanEnd(script, op.Position + 1, closed);
        return closed && close < end_ ? close + 1 : 0;
    }
    case TScriptToken::TKind::kOther: {
        if (!IsNameChar(script.At(op.Position))) {
            return 0;
        }
        const TScriptInterpreter::TName name = interpreter.NameAt(script, op.Position);
        const size_t behind = op.Position + name.Length;
        op.NameLength = static_cast<uint8_t>(name.Length);
        op.NameId = name.Id;
        // Measured against the part's end, not the list's.
        op.Fits =
            name.Length < TScriptInterpreter::kNameLimit && behind < partEnd_ && IsNameEnd(script.At(behind));
        // A variable ends here; a function's arguments, if any, are the sub-expression that follows.
        return behind;
    }
    default:
        return token.Skip;
    }
}

size_t TScriptListCode::Find(size_t position, size_t from) const {
    for (size_t i = from; i < ops_.size(); ++i) {
        if (ops_[i].Position >= position) {
            // Only an op whose span from Lead to Position holds the position matches. A position
            // inside a token's text matches none, since the next op's Lead lies behind that token.
            return ops_[i].Lead <= position ? i : ops_.size();
        }
    }
    return ops_.size();
}
