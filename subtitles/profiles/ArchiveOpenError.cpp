/*
 * Builds the error report for a profile archive that cannot be opened. The zip control's last
 * error text becomes a sentence with a capital and a closing period, shown on the line below the
 * path.
 */
#include "subtitles/profiles/ArchiveOpenError.h"

#include "foundation/ErrorReport.h"
#include "subtitles/zip/TZipControl.h"

std::string ZipFailureSentence(const TZipControl& archive) {
    std::string sentence = ZipErrorText(archive.LastError());
    // Only an ASCII lowercase first letter is raised; empty error text yields just ".".
    if (!sentence.empty() && sentence.front() >= 'a' && sentence.front() <= 'z') {
        sentence.front() = static_cast<char>(sentence.front() - 'a' + 'A');
    }
    return sentence + ".";
}

void ReportUnopenedArchive(std::u16string_view path, const TZipControl& archive) {
    ReportError(5, u"Unable to open file : %s \n%hs\n", std::u16string(path), ZipFailureSentence(archive));
}
