/*
 * Runs the built-in functions and objects of the command script language. Find matches the text at
 * the cursor against kBuiltins. Run then skips the matched name, wraps the interpreter, cursor,
 * value, output and scope in a TScriptCall, and dispatches through kRun at the same index, so the
 * two tables must keep one order. Object built-ins match their member before reading arguments, so
 * an unknown member gives kUndefined without reading any. Commands reach the main window, settings
 * dialog and system through the call's services; the first two may be null and are checked.
 */
#include "player/scripting/TScriptBuiltins.h"

#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "player/scripting/ScriptChars.h"
#include "player/scripting/ScriptResult.h"
#include "player/scripting/TScriptInterpreter.h"
#include "player/scripting/TSystemScriptServices.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>

namespace result = script_result;
using TKind = TScriptCall::TKind;

namespace {

// The integer in decimal ("%d"), written at the end of the digits given.
using TDigits = std::array<char16_t, 12>;
// Fills the buffer backwards from its end and returns a view into it, so the view is valid only
// while `digits` lives. Example: -45 writes '5', '4', then '-'.
std::u16string_view Decimal(int32_t number, TDigits& digits) {
    char16_t* start = digits.data() + digits.size();
    // The magnitude is negated as unsigned so the smallest value does not overflow: -2147483648
    // gives 2147483648u. That is ten digits plus the sign, which fits in the 12 units.
    uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
    // A do-while, so that 0 still writes one digit.
    do {
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) {
        *--start = u'-';
    }
    return {start, static_cast<size_t>(digits.data() + digits.size() - start)};
}

// Leading white space, an optional sign and decimal digits, read as the C library reads a 32-bit long:
// past the range it stays at the largest or smallest value; no digits give 0.
int32_t TextToInt(std::u16string_view text) {
    size_t p = 0;
    // Space and TAB through CR (TAB, LF, VT, FF, CR), the white space of the C locale.
    while (p < text.size() && (text[p] == u' ' || (text[p] >= u'\t' && text[p] <= u'\r'))) {
        ++p;
    }
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) {
        negative = text[p] == u'-';
        ++p;
    }
    // Accumulation stops at 2^31, so long digit strings cannot overflow int64. That bound is also
    // exactly the magnitude "-2147483648" needs.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t number = 0;
    for (; p < text.size() && script_chars::IsDigit(text[p]); ++p) {
        number = std::min(number * 10 + (text[p] - u'0'), kLimit);
    }
    // Positive results cap at 2147483647, while negative ones reach -2147483648. Examples:
    // "99999999999" gives 2147483647, "-99999999999" gives -2147483648, and "  +12x" gives 12.
    number = negative ? -number : std::min<int64_t>(number, std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(number);
}

// When the services supply no system, a single static TSystemScriptServices, built on first use,
// answers instead.
const IScriptSystem& SystemOf(const TScriptCall& call) {
    static const TSystemScriptServices machine;
    const IScriptSystem* system = call.Services().System;
    return system != nullptr ? *system : machine;
}

// The action name behind "cmd.": up to NUL, a parenthesis, a double quote, a blank or a line end.
std::string ActionName(TScriptCursor& cursor) {
    const size_t start = cursor.Pos;
    for (char16_t c = cursor.Ch();
         c != 0 && c != u'(' && c != u')' && c != u'"' && !script_chars::IsBlankOrLineEnd(c);
         c = cursor.Ch()) {
        ++cursor.Pos;
    }
    // The name is converted to ANSI and only ASCII letters are upper-cased, so "cmd.play" gives
    // "PLAY". The cursor is left on the character that stopped the scan.
    std::string name = plat::text::WideToAnsi(cursor.View(start, cursor.Pos));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    return name;
}

} // namespace

namespace {

// A built-in name: a function (followed by what ends a word) or an object's prefix (followed directly by
// its member). No two of them match the same text.
struct TBuiltin {
    std::u16string_view name;
    // True for an object prefix (ending in "."): Find then needs no word end after it.
    bool prefix;
};

} // namespace

// In the order of TScriptBuiltins::kRun.
constexpr TBuiltin kBuiltins[] = {
    {u"print", false},     {u"strtoint", false}, {u"inttostr", false}, {u"version", false},
    {u"version.", true},   {u"video.", true},    {u"system.", true},   {u"player.", true},
    {u"interface.", true}, {u"graph.", true},    {u"playlist.", true}, {u"volume.", true},
    {u"profile.", true},   {u"cmd.", true},
};

// The entry at index i runs the built-in named by kBuiltins[i]. The static_assert below checks
// only that the counts match, not the order.
const TScriptBuiltins::TRun TScriptBuiltins::kRun[] = {
    Print,
    StrToInt,
    IntToStr,
    Version,
    VersionMember,
    TScriptPlayerObjects::Video,
    System,
    TScriptPlayerObjects::Player,
    TScriptPlayerObjects::Interface,
    TScriptPlayerObjects::Graph,
    TScriptPlayerObjects::Playlist,
    TScriptPlayerObjects::Volume,
    TScriptPlayerObjects::Profile,
    Command,
};
static_assert(std::size(kBuiltins) == std::size(TScriptBuiltins::kRun));

// Tries the names in table order and returns the first match's index, or kNone. A function name
// needs a word end after it, so "version.name" fails "version" and then matches the prefix
// "version.".
int32_t TScriptBuiltins::Find(const TScriptCursor& cursor) {
    for (size_t i = 0; i < std::size(kBuiltins); ++i) {
        const TBuiltin& builtin = kBuiltins[i];
        if (cursor.StartsWith(builtin.name) &&
            (builtin.prefix || script_chars::IsWordEnd(cursor.At(cursor.Pos + builtin.name.size())))) {
            return static_cast<int32_t>(i);
        }
    }
    return kNone;
}

// `builtin` must be an index that Find returned for this cursor position. Moving past the name
// lets the built-in read its member or arguments next.
int32_t TScriptBuiltins::Run(int32_t builtin, TScriptCursor& cursor, TScriptValue& value,
                             TScriptValue* output, TStackInfo& scope) {
    cursor.Pos += kBuiltins[builtin].name.size();
    TScriptCall call(interpreter_, cursor, value, output, scope);
    return kRun[builtin](call);
}

// Appends its one integer or text argument to the output value, not to the call's value. Without
// an output it is a syntax error, reported after the argument has been read.
int32_t TScriptBuiltins::Print(TScriptCall& call) {
    TScriptValues values;
    if (const int32_t read = call.Arguments({TKind::kIntOrText}, values); read != result::kOk) {
        return read;
    }
    if (call.Output == nullptr) {
        return result::kSyntax;
    }
    TDigits digits;
    const std::u16string_view printed = values[0].Type == TScriptValue::kInt
                                            ? Decimal(values[0].Int, digits)
                                            : std::u16string_view(values[0].Text);
    TScriptValue& output = *call.Output;
    // An output that is not text yet is started as empty text, dropping any integer it held.
    if (output.Type != TScriptValue::kText) {
        output.SetText(u"");
    }
    // Output that would pass the interpreter's text limit fails whole and leaves the output as it
    // was.
    if (output.Text.size() + printed.size() > call.Interpreter.MaxTextUnits()) {
        return result::kSyntax;
    }
    output.Text += printed;
    return result::kOk;
}

// Shared by strtoint and inttostr: any built-in other than kStrToInt converts an integer to text.
// It returns false, leaving `value` untouched, when the argument's type does not fit.
bool TScriptBuiltins::Convert(int32_t builtin, const TScriptValue& argument, TScriptValue& value) {
    if (builtin == kStrToInt) {
        if (argument.Type != TScriptValue::kText) {
            return false;
        }
        value.SetInt(TextToInt(argument.Text));
        return true;
    }
    if (argument.Type != TScriptValue::kInt) {
        return false;
    }
    TDigits digits;
    value.SetText(Decimal(argument.Int, digits));
    return true;
}

int32_t TScriptBuiltins::StrToInt(TScriptCall& call) {
    TScriptValues values;
    const int32_t read = call.Arguments({TKind::kText}, values);
    // The value is set only when the arguments were read without error. In every case the read's
    // result is what the call returns.
    if (read == result::kOk) {
        Convert(kStrToInt, values[0], call.Value);
    }
    return read;
}

int32_t TScriptBuiltins::IntToStr(TScriptCall& call) {
    TScriptValues values;
    const int32_t read = call.Arguments({TKind::kInt}, values);
    if (read == result::kOk) {
        Convert(kIntToStr, values[0], call.Value);
    }
    return read;
}

int32_t TScriptBuiltins::Version(TScriptCall& call) {
    TScriptValues values;
    const int32_t read = call.Arguments({}, values);
    if (read == result::kOk) {
        const TScriptVersion& version = call.Services().Version;
        // Takes no arguments. The narrow name and date are widened by "%hs": name "N", build 7 and
        // date "D" give "N (Build 7) [D]".
        call.Yield(plat::text::Format(u"%hs (Build %d) [%hs]", version.Name, version.Build, version.Date));
    }
    return read;
}

int32_t TScriptBuiltins::VersionMember(TScriptCall& call) {
    const TScriptVersion& version = call.Services().Version;
    std::optional<TScriptValue> member;
    // Name and date are widened from ANSI to text, while build stays an integer. The member is
    // chosen before the arguments are read, which must be none.
    if (call.Member(u"name")) {
        member = TScriptValue::OfText(plat::text::AnsiToWide(version.Name));
    } else if (call.Member(u"date")) {
        member = TScriptValue::OfText(plat::text::AnsiToWide(version.Date));
    } else if (call.Member(u"build")) {
        member = TScriptValue::OfInt(version.Build);
    } else {
        return result::kUndefined;
    }
    TScriptValues values;
    const int32_t read = call.Arguments({}, values);
    if (read == result::kOk) {
        call.Value = std::move(*member);
    }
    return read;
}

int32_t TScriptBuiltins::System(TScriptCall& call) {
    const IScriptSystem& system = SystemOf(call);
    TScriptValues values;
    std::optional<int32_t> number;
    std::optional<std::u16string> text;
    // The dotted prefixes are tried before the bare names. An unknown member after "time." or
    // "date." leaves `number` empty and ends in kUndefined.
    if (call.Prefix(u"time.")) {
        const TLocalTime now = system.Now();
        number = call.Member(u"hour")  ? std::optional(now.Hour)
                 : call.Member(u"min") ? std::optional(now.Minute)
                 : call.Member(u"sec") ? std::optional(now.Second)
                 : call.Member(u"ms")  ? std::optional(now.Millisecond)
                                       : std::nullopt;
    } else if (call.Member(u"time")) {
        text = system.TimeText(system.Now());
    } else if (call.Prefix(u"date.")) {
        const TLocalTime now = system.Now();
        number = call.Member(u"year")    ? std::optional(now.Year)
                 : call.Member(u"month") ? std::optional(now.Month)
                 : call.Member(u"day")   ? std::optional(now.Day)
                                         : std::nullopt;
    } else if (call.Member(u"date")) {
        text = system.DateText(system.Now());
    } else if (call.Member(u"memory")) {
        // The working set is clamped to 0..INT32_MAX, so a working set of 3 GiB reads as
        // 2147483647.
        number = static_cast<int32_t>(std::clamp<int64_t>(system.WorkingSetBytes(), 0, INT32_MAX));
    }
    if (!number && !text) {
        return result::kUndefined;
    }
    const int32_t read = call.Arguments({}, values);
    if (read == result::kOk) {
        // Exactly one of the two is set once the check above has passed. A number is yielded as an
        // integer, otherwise the text is yielded.
        number ? call.Yield(*number) : call.Yield(*text);
    }
    return read;
}

int32_t TScriptBuiltins::Command(TScriptCall& call) {
    // "cmd.ir" passes a remote-control code, and any other name after "cmd." is taken as an
    // action.
    return call.Member(u"ir") ? RemoteCode(call) : RunAction(call);
}

// A remote-control code: learnt by the settings dialog while it is open, else the action mapped to it
// runs. An empty code maps to nothing.
int32_t TScriptBuiltins::RemoteCode(TScriptCall& call) {
    TScriptValues values;
    if (const int32_t read = call.Arguments({TKind::kText}, values); read != result::kOk) {
        return read;
    }
    // The code is converted to ANSI before it goes to the dialog or main window.
    const std::string code = plat::text::WideToAnsi(values[0].Text);
    IScriptSettingsDialog* settings = call.Services().SettingsDialog;
    IScriptMainWindow* main = call.Services().MainWindow;
    // While the settings dialog is visible, the code goes only to it. It is shown there, and
    // assigned too if the dialog is waiting for a code.
    if (settings != nullptr && settings->IsVisible()) {
        settings->ShowRemoteCode(code);
        if (settings->IsWaitingForRemoteCode()) {
            settings->AssignRemoteCode(code);
        }
    } else if (main != nullptr && !code.empty()) {
        main->ExecuteRemoteCode(code);
    }
    // Succeeds even when neither the dialog nor the main window took the code.
    return result::kOk;
}

int32_t TScriptBuiltins::RunAction(TScriptCall& call) {
    // The action name is read before the arguments, which must be empty. Any failure while reading
    // them is reported as kWrongType rather than the read's own result.
    const std::string command = ActionName(call.Cursor);
    TScriptValues values;
    if (call.Arguments({}, values) != result::kOk) {
        return result::kWrongType;
    }
    IScriptMainWindow* main = call.Services().MainWindow;
    const std::optional<std::string> action =
        main != nullptr ? main->FindActionByCommand(command) : std::nullopt;
    // A missing main window, or no action for the command, is a syntax error.
    if (!action) {
        return result::kSyntax;
    }
    // Entering the mode the video form is already in does nothing. With no form the mode is empty,
    // neither comparison holds, and the action runs.
    const std::optional<uint8_t> mode = main->VideoMode();
    if ((*action == "Ac_EnterFileMode" && mode == IScriptMainWindow::kModeFile) ||
        (*action == "Ac_EnterDVDMode" && mode == IScriptMainWindow::kModeDisc)) {
        return result::kOk;
    }
    // Opening the settings and quitting are posted to the main window rather than run at once.
    // Before the quit is posted, direct control is turned on.
    if (*action == "Ac_EnterConfig") {
        main->PostMessage(IScriptMainWindow::kMsgShowSettings);
    } else if (*action == "Ac_Quit") {
        main->SetDirectControl(true);
        main->PostMessage(IScriptMainWindow::kMsgQuit);
    } else {
        TScriptPlayerObjects::ExecuteAction(*main, *action);
    }
    return result::kOk;
}
