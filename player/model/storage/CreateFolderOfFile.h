#pragma once
// Creates the folder a file is to go in (the part of the path before its last separator, '\' or '/'),
// with any of its parents that are missing, unless that part is empty. Existing folders are left as
// they are.
#include <string_view>

void CreateFolderOfFile(std::u16string_view path);
