/*
 * Reads the first line of a skin script, either from an entry of a skin archive or from a plain
 * file. When an archive is used and a preview image is asked for, it also reads the archive's
 * preview bitmap. Failures to find the script go to the action sink as error text. The line is
 * decoded through SkinText::ScriptText and shortened to kMaxLength bytes without splitting a UTF-8
 * character.
 */
#include "player/ui/skin/SkinFirstLine.h"

#include "player/ui/skin/ISkinActionSink.h"
#include "player/ui/skin/SkinArchive.h"
#include "player/ui/skin/SkinScriptReader.h"
#include "player/ui/skin/SkinText.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QString>

namespace {
std::u16string U16(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}
} // namespace

bool SkinFirstLine::ReadSkinFirstLine(std::string& result, const std::string& scriptName,
                                      const std::string& archivePath, QImage* preview,
                                      ISkinActionSink& sink) {
    std::string script;
    if (!archivePath.empty()) {
        SkinArchive archive;
        std::string error;
        const bool found = archive.Open(archivePath) &&
                           archive.ReadEntry(scriptName, SkinArchive::kMaxScriptBytes, script, error) ==
                               SkinArchive::Status::Loaded;
        // The preview is cleared first, so the caller always gets either the loaded bitmap or an
        // empty image. It is read only when the script was found.
        if (preview != nullptr) {
            *preview = QImage();
            if (found &&
                archive.ReadBitmap("__Preview.bmp", *preview, error) != SkinArchive::Status::Loaded) {
                *preview = QImage();
            }
        }
        // The archive is closed before the error report, on both the found and not-found paths.
        archive.Close();
        if (!found) {
            sink.ReportError(U16("Unable find file : " + scriptName + " into archive " + archivePath));
            return false;
        }
    } else if (!SkinArchive::ReadPlainFile(scriptName, script)) {
        sink.ReportError(U16("Unable to open file : " + scriptName));
        return false;
    }
    std::size_t index = 0;
    std::string line;
    // A script with no readable first line still returns true, with an empty result.
    result.clear();
    if (scrutils::ReadTextLine(SkinText::ScriptText(script), index, line, SkinScriptReader::kMaxLine)) {
        // Cut at a character boundary: the text is UTF-8.
        std::size_t cut = std::min(line.size(), kMaxLength);
        // Continuation bytes match 10xxxxxx. If kMaxLength lands on the second byte of a
        // three-byte character, cut steps back to that character's lead byte, so the whole
        // character is dropped. cut stays at the full length when the line is already short
        // enough.
        while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        result = line.substr(0, cut);
    }
    return true;
}
