/*
 * Lists matching files through QDir and finds a language name by turning a file's first bytes into
 * UTF-16 text. Each '<' tag is then scanned for LANGUAGE, then NAME, '=' and a quoted value.
 * ReadLanguageName only reads up to kHeadBytes and hands them to NameInHead, so reading a file and
 * testing a string give the same answer.
 */
#include "shared_ui/config/TLanguageFiles.h"

#include "platform/text/CodePage.h"

#include <QDir>

#include <algorithm>
#include <fstream>

namespace {

// Only ASCII a–z are folded; any other unit is left as it is, so the searched word must be given
// in upper case.
char16_t Folded(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

// The first place of the upper-case word in text[from, to) without regard to case; npos when none.
std::size_t FindWord(const std::u16string& text, std::u16string_view word, std::size_t from, std::size_t to) {
    // Tries each start at which the whole word fits before `to`, and only the text side is folded.
    for (std::size_t at = from; at + word.size() <= to; ++at) {
        if (std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                       [](char16_t a, char16_t b) { return a == Folded(b); })) {
            return at;
        }
    }
    return std::u16string::npos;
}

std::u16string HeadText(const std::string& head) {
    if (head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
        static_cast<unsigned char>(head[1]) == 0xFE) {
        // UTF-16 little-endian: whole units only.
        std::u16string text;
        // After the FF FE mark, bytes are paired low byte first; a last odd byte is dropped
        // because `at + 1` must stay inside the head.
        for (std::size_t at = 2; at + 1 < head.size(); at += 2) {
            text += static_cast<char16_t>(static_cast<unsigned char>(head[at]) |
                                          static_cast<unsigned char>(head[at + 1]) << 8);
        }
        return text;
    }
    // Other text is limited to kAnsiBytes bytes and shortened to the length
    // plat::text::Utf8CutLength gives before plat::text::AnsiToWide converts it.
    const std::string_view ansi(head.data(), std::min(head.size(), TLanguageFiles::kAnsiBytes));
    return plat::text::AnsiToWide(ansi.substr(0, plat::text::Utf8CutLength(ansi, ansi.size())));
}

} // namespace

std::vector<std::string> TLanguageFiles::List(const std::string& folder, const std::string& pattern) {
    // Only readable plain files are listed, sorted by name without regard to case; names are
    // returned without the folder.
    const QDir dir(QString::fromStdString(folder), QString::fromStdString(pattern),
                   QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Readable);
    std::vector<std::string> files;
    for (const QString& name : dir.entryList()) {
        files.push_back(name.toStdString());
    }
    return files;
}

std::optional<std::u16string> TLanguageFiles::ReadLanguageName(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string head(kHeadBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than kHeadBytes leaves fewer bytes, and the head is trimmed to what was
    // actually read.
    head.resize(static_cast<std::size_t>(file.gcount()));
    return NameInHead(head);
}

std::optional<std::u16string> TLanguageFiles::NameInHead(const std::string& head) {
    const std::u16string text = HeadText(head);
    // Each step gives npos when the one before it failed, and a failed tag moves the search on to
    // the next '<'. For `<LANGUAGE NAME="English">`, LANGUAGE is at 1, NAME at 10, '=' at 14 and
    // the quotes at 15 and 23, giving substr(16, 7) = "English".
    for (std::size_t open = text.find(u'<'); open != std::u16string::npos; open = text.find(u'<', open + 1)) {
        // A tag without a closing '>' runs to the end of the text.
        const std::size_t close = std::min(text.find(u'>', open), text.size());
        const std::size_t language = FindWord(text, u"LANGUAGE", open, close);
        const std::size_t name =
            language == std::u16string::npos ? language : FindWord(text, u"NAME", language + 8, close);
        const std::size_t equals = name == std::u16string::npos ? name : text.find(u'=', name + 4);
        // An '=' or an opening quote at or past the tag's '>' rejects the tag, so `<LANGUAGE
        // NAME=>"x"` finds nothing.
        const std::size_t quote = equals >= close ? std::u16string::npos : text.find(u'"', equals);
        const std::size_t end = quote >= close ? std::u16string::npos : text.find(u'"', quote + 1);
        if (end != std::u16string::npos) {
            // Names longer than kMaxNameUnits are cut to that many units.
            return text.substr(quote + 1, std::min(end - quote - 1, kMaxNameUnits));
        }
    }
    return std::nullopt;
}
