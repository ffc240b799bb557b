#pragma once
// Reports of a profile archive that cannot be read, with why on a line of their own, so that the user
// learns what is wrong with the file.
#include <string>
#include <string_view>

class TZipControl;

// Why the zip control's last operation failed, as a sentence.
std::string ZipFailureSentence(const TZipControl& archive);
// Reports at the error level "Unable to open file : <path>" and, on the next line, why the archive at
// `path` could not be opened.
void ReportUnopenedArchive(std::u16string_view path, const TZipControl& archive);
