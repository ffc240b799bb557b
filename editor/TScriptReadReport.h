#pragma once
// What went wrong or changed while the editor read subtitle scripts, said in one message: each file
// that did not load with the reason, and what a decoder plug-in dropped or changed of each file that
// did. Every way the editor reads a script (a profile opened, a script added, a script read again)
// reports through it, so the words are the same whichever way a file came in; the player reads the
// same files through the same loaders and says nothing of it.
#include <string>
#include <string_view>

class TScriptControl;
class TScriptsPool;

class TScriptReadReport {
public:
    // "Unable to load the script : <file>\n<reason>\n".
    void AddFailure(std::u16string_view file, std::string_view reason);
    // "The script <file> was read with changes:\n<notes>" when the decoder left notes on the script.
    // The notes are taken from the script, so that one reading is told once.
    void AddNotes(TScriptControl& script, std::u16string_view file);
    // The notes of every script of the pool, each under its path.
    void AddNotesOf(const TScriptsPool& pool);
    // Reports what was added as one error and empties the report; nothing when nothing was added.
    void Send();

private:
    std::u16string text_;
};
