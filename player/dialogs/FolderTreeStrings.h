#pragma once
// The texts the playlist window and the file manager share in their string collections: the question
// before the playlist is cleared and the names of the folder tree's roots.
class TStringCollection;

void AddFolderTreeStrings(TStringCollection& strings);
