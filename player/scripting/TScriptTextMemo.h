#pragma once
// What the interpreter has worked out about the script text of one run, kept by position: the text
// does not change while it runs, so loops and recursions read each statement, list and token once.
// Every answer is one for the whole text. A part of the text (a block, a function's body) reads as
// ending early, so the users check an answer against the end of the part they read.
#include "player/scripting/TScriptCursor.h"
#include "player/scripting/TScriptListCode.h"
#include "player/scripting/TScriptStatementCode.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class TScriptTextMemo {
public:
    static constexpr int32_t kUnknown = -2;
    static constexpr int32_t kNone = -1;

    struct TNearScan {
        int32_t Stop = kUnknown;
        bool Found = false;
    };

    // The blocks of an "if" whose condition ends here, found whole: where its block and its "else"
    // block (kNone: none) open, where the statement ends, and the furthest position read to find them
    // (kUnknown: not found), which a part must reach past for them to hold there.
    struct TBranches {
        int32_t Open = kUnknown;
        int32_t ElseOpen = kNone;
        int32_t Next = kUnknown;
        int32_t Reach = kUnknown;
    };

    // The answers found at one position (kUnknown: not worked out yet).
    struct TFacts {
        // The statement here is the name that starts here: no keyword, no built-in.
        bool PlainName = false;
        // The statement here is this built-in (TScriptBuiltins::Find; -1: none or not known).
        int8_t Builtin = -1;
        // The name that starts here: its length (at most 50) and number.
        uint8_t NameLength = 0;
        int32_t NameId = kUnknown;
        // The "}" that closes a block whose text starts here (kNone: none).
        int32_t ClosingBrace = kUnknown;
        // The list of expressions whose text starts here.
        std::unique_ptr<TScriptListCode> List;
        // The CR, LF or end of the text that ends the line.
        int32_t LineEnd = kUnknown;
        // The keyword that starts here ("if", "int", "wstr", "function" or "else"; kNone: not known).
        int8_t Keyword = kNone;
        // The scans for a block's "{" and for an "else" that start here, past blanks and at most one
        // line end: where each stopped, and whether it found its character there.
        TNearScan BraceNear;
        TNearScan ElseNear;
        TBranches Branches;
        // The statement that starts here, once it has run.
        std::unique_ptr<TScriptStatementCode> Statement;
    };

    // Starts a run over the text.
    void Reset(const TScriptCursor& script);
    // The whole text of the run.
    const TScriptCursor& Script() const { return script_; }
    // The answers for the position; nullptr when the cursor reads another text or the text is too long
    // for positions of 32 bits. Valid until the next call.
    TFacts* At(const TScriptCursor& cursor, size_t position) {
        if (cursor.Base != script_.Base || position >= slotCount_) {
            return nullptr;
        }
        TFacts* facts = slots_[position];
        return facts != nullptr ? facts : Add(position);
    }

private:
    TFacts* Add(size_t position);

    TScriptCursor script_;
    // For each position, its answers (nullptr: none yet), and how many positions there are. The
    // answers stay where they are while more are added.
    std::vector<TFacts*> slots_;
    size_t slotCount_ = 0;
    std::deque<TFacts> facts_;
};
