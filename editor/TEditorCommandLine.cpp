/*
 * Parses and builds the editor's command texts. Run scans for each '/', checks for an O: or CMD:
 * key right after it, and hands the value read by ParseCommandValue to the target; profile paths
 * are converted to the ANSI code page first. Text that follows no key is skipped. FromArguments
 * goes the other way: it rejoins shell-split arguments and quotes key values with Quote, so the
 * parser reads each value back whole.
 */
#include "editor/TEditorCommandLine.h"

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"

namespace {

bool KeyAt(std::u16string_view text, std::size_t position, std::u16string_view key) {
    // Only key.size() characters are compared, so the key matches as a prefix: "CMD:title" matches
    // "CMD:".
    return text.size() - position >= key.size() &&
           plat::text::EqualsNoCase(text.substr(position, key.size()), key);
}

// Reading starts after the opening quote at position. Example: for "a""b" c the value is a"b, and
// position ends just past the closing quote. An unclosed quote takes the rest of the text and
// leaves position at the end.
bool ReadQuoted(std::u16string_view text, std::u16string& value, std::size_t& position) {
    std::size_t at = position + 1;
    while (at < text.size()) {
        if (text[at] == u'"' && at + 1 < text.size() && text[at + 1] == u'"') {
            value.push_back(u'"');
            at += 2;
        } else if (text[at] == u'"') {
            break;
        } else {
            value.push_back(text[at++]);
        }
    }
    position = at < text.size() ? at + 1 : at;
    return !value.empty();
}

} // namespace

bool TEditorCommandLine::ParseCommandValue(std::u16string_view text, std::u16string& value,
                                           std::size_t& position) {
    value.clear();
    std::size_t at = position;
    // Leading blanks and slashes are skipped, so an unquoted "/home/me/a" would read only as
    // "home"; this is why FromArguments quotes such values.
    while (at < text.size() && (text[at] == u' ' || text[at] == u'/')) {
        ++at;
    }
    position = at;
    if (at >= text.size()) {
        return false;
    }
    if (text[at] == u'"') {
        return ReadQuoted(text, value, position);
    }
    // An unquoted value stops only at '/' or '"', so any blanks it contains or trails are kept. A
    // stopping quote is stepped over; a stopping slash is left for Run to test as the next key.
    const std::size_t end = text.find_first_of(u"\"/", at);
    const std::size_t stop = end == std::u16string_view::npos ? text.size() : end;
    value.assign(text.substr(at, stop - at));
    position = stop < text.size() && text[stop] == u'"' ? stop + 1 : stop;
    return !value.empty();
}

void TEditorCommandLine::Run(std::u16string_view text, ITarget& target) {
    std::size_t position = 0;
    std::u16string value;
    // Each search starts where the last value ended, so a slash inside a quoted value is never
    // taken as a key.
    while ((position = text.find(u'/', position)) != std::u16string_view::npos) {
        ++position;
        if (KeyAt(text, position, u"O:")) {
            position += 2;
            if (ParseCommandValue(text, value, position)) {
                target.OpenProfileFromCommand(plat::text::WideToAnsi(value));
            }
        } else if (KeyAt(text, position, u"CMD:")) {
            position += 4;
            if (ParseCommandValue(text, value, position)) {
                target.SetCaptionFromCommand(value);
            }
        }
    }
}

namespace {

template <typename Text>
Text QuoteText(std::basic_string_view<typename Text::value_type> text) {
    Text quoted(1, '"');
    for (const auto c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + Text(1, '"');
}

// The key an argument starts with ("/O:" or "/CMD:", any case), empty when none.
std::u16string_view KeyOf(std::u16string_view argument) {
    for (const std::u16string_view key : {std::u16string_view(u"/O:"), std::u16string_view(u"/CMD:")}) {
        if (KeyAt(argument, 0, key)) {
            return argument.substr(0, key.size());
        }
    }
    return {};
}

} // namespace

std::string TEditorCommandLine::Quote(std::string_view text) {
    return QuoteText<std::string>(text);
}

std::u16string TEditorCommandLine::Quote(std::u16string_view text) {
    return QuoteText<std::u16string>(text);
}

std::u16string TEditorCommandLine::FromArguments(const std::vector<std::u16string>& arguments) {
    std::u16string text;
    for (const std::u16string& argument : arguments) {
        if (!text.empty()) {
            text += u' ';
        }
        const std::u16string_view key = KeyOf(argument);
        const std::u16string_view value = std::u16string_view(argument).substr(key.size());
        // An argument without a key, or with an already quoted value, passes unchanged. For
        // example, /O:/home/me/a.zds becomes /O:"/home/me/a.zds", and a bare /O: becomes /O:"",
        // which reads back as no value.
        if (key.empty() || (!value.empty() && value.front() == u'"')) {
            text += argument;
        } else {
            text.append(key).append(Quote(value));
        }
    }
    return text;
}
