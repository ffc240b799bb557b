/*
 * Registers the playlist-clearing question and the folder tree's root names under fixed keys in a
 * string collection, each with its English text.
 */
#include "player/dialogs/FolderTreeStrings.h"

#include "subtitles/translator/TStringCollection.h"

void AddFolderTreeStrings(TStringCollection& strings) {
    strings.Add("Str_ClearPlaylist", u"Do you want clear the playlist ?");
    strings.Add("Str_Desktop", u"Desktop");
    strings.Add("Str_Media", u"My Media Files");
    strings.Add("Str_DVD", u"My DVD Iso");
    strings.Add("Str_History", u"History");
    strings.Add("Str_MyComputer", u"My Computer");
}
