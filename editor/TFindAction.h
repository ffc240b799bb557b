#pragma once
// What one button of the find form asks of a find engine: the texts (8-bit, converted to UTF-16
// before each search) and the switches.
#include <string>

struct TFindAction {
    std::string FindText;
    std::string ReplaceText;
    bool Replace = false;    // replace in the found event (Replace and Replace All)
    bool MatchCase = false;  // compare case-sensitively
    bool Up = false;         // search towards the beginning of the script
    bool ReplaceAll = false; // every event; also starts the search at the script's first event
    bool Cancel = false;     // close the find form
    bool Silent = false;     // no message when nothing is found
    bool KeepCursor = false; // the listing does not move to the found event
};
