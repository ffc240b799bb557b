/*
 * Validates the fields of a desktop entry and renders it as desktop-file text. IsValid gates Text,
 * which assumes valid input. Exec lines pass through two escaping stages: per-argument quoting
 * first, then string-value escaping of the whole line.
 */
#include "platform/shell/DesktopEntry.h"

#include <algorithm>
#include <string_view>

namespace plat::shell {
namespace {

bool HasControl(std::string_view text) {
    // The cast to unsigned char keeps bytes from 0x80 up, such as UTF-8, from reading as negative
    // and being flagged.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool IsActionIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool ArgumentsClean(const std::vector<std::string>& arguments) {
    return std::none_of(arguments.begin(), arguments.end(),
                        [](const std::string& a) { return HasControl(a); });
}

// An action needs a non-empty id of letters, digits and '-', a non-empty name, and no control
// characters in its name or arguments.
bool IsValidAction(const DesktopAction& action) {
    return !action.Id.empty() && std::all_of(action.Id.begin(), action.Id.end(), IsActionIdChar) &&
           !action.Name.empty() && !HasControl(action.Name) && ArgumentsClean(action.Arguments);
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Only lower-case letters are accepted, so "Text" fails while "text" passes.
bool IsMimeToken(std::string_view token) {
    return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("!#$&^_.+-").find(c) != std::string_view::npos;
    });
}

// A value of the string type: backslashes doubled, as the format asks.
std::string EscapeValue(std::string_view text) {
    // For example, a\b becomes a\\b.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// One Exec argument: quoted when it holds a reserved character, with '"', '`', '$' and '\' escaped
// inside the quotes; '%' doubled so it is not taken for a field code.
std::string ExecArgument(std::string_view argument) {
    // Each character escaped below is also in this set, so escapes appear only inside quotes.
    constexpr std::string_view kReserved = " \t\"'\\><~|&;$*?#()`";
    std::string body;
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            body += '\\';
        }
        body += c;
        // Doubling happens even in unquoted arguments: %f becomes %%f.
        if (c == '%') {
            body += '%';
        }
    }
    // An empty argument becomes "" so it still counts as an argument. For example, a b becomes "a
    // b", and a\b becomes "a\\b".
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    return quote ? '"' + body + '"' : body;
}

} // namespace

bool IsDesktopId(const std::string& id) {
    constexpr std::string_view kSuffix = ".desktop";
    // The bare ".desktop" fails the length check, and a leading dot is refused.
    return id.size() > kSuffix.size() && id.size() <= 255 && id.ends_with(kSuffix) && id.front() != '.' &&
           std::all_of(id.begin(), id.end(), IsIdChar);
}

bool IsMimeType(const std::string& mimeType) {
    // Only the first slash splits the type. In "a/b/c" the subtype "b/c" holds '/' and fails.
    const std::size_t slash = mimeType.find('/');
    return slash != std::string::npos && mimeType.size() <= 255 &&
           IsMimeToken(std::string_view(mimeType).substr(0, slash)) &&
           IsMimeToken(std::string_view(mimeType).substr(slash + 1));
}

bool DesktopEntry::IsValid() const {
    const bool fieldsClean =
        !HasControl(Name) && !HasControl(Program) && !HasControl(Icon) && ArgumentsClean(Arguments);
    // Action ids are checked only for form, so duplicate ids pass.
    return IsDesktopId(Id) && !Name.empty() && Program.starts_with('/') && fieldsClean &&
           std::all_of(MimeTypes.begin(), MimeTypes.end(), IsMimeType) &&
           std::all_of(Actions.begin(), Actions.end(), IsValidAction);
}

// The Exec value of the program with those arguments, the files appended.
std::string DesktopEntry::Exec(const std::vector<std::string>& arguments) const {
    std::string exec = ExecArgument(Program);
    for (const std::string& argument : arguments) {
        exec += ' ' + ExecArgument(argument);
    }
    // EscapeValue then doubles every backslash from the quoting stage: "a\\b" becomes "a\\\\b".
    // The appended %F holds no backslash, so it is left unchanged.
    return EscapeValue(exec + " %F");
}

std::string DesktopEntry::Text() const {
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + EscapeValue(Name) +
                       "\nExec=" + Exec(Arguments) + "\nTerminal=false\n";
    if (!Icon.empty()) {
        text += "Icon=" + EscapeValue(Icon) + "\n";
    }
    text += "MimeType=";
    for (const std::string& mimeType : MimeTypes) {
        // Each type is followed by ';', the last included; an empty list still writes a bare
        // MimeType= line.
        text += mimeType + ';';
    }
    text += "\n";
    // Without actions, neither the Actions key nor any action group is written.
    if (Actions.empty()) {
        return text;
    }
    text += "Actions=";
    for (const DesktopAction& action : Actions) {
        text += action.Id + ';';
    }
    text += "\n";
    // Each action gets its own group after a blank line, running the same Program with that
    // action's arguments.
    for (const DesktopAction& action : Actions) {
        text += "\n[Desktop Action " + action.Id + "]\nName=" + EscapeValue(action.Name) +
                "\nExec=" + Exec(action.Arguments) + "\n";
    }
    return text;
}

} // namespace plat::shell
