/*
 * Fetches the version page through an asynchronous request and compares the build code at its
 * start with the player's own. Start creates the request, which posts a message to the given
 * window. OnAnswer then reads the response, takes the text before the first "-" as the code and
 * hands it to CheckVersionAnswer, which asks the user whether to open the download page when the
 * code is newer. The request object marks a pending check and is dropped once the answer is
 * handled, so a new Start can follow.
 */
#include "player/ui/TVersionCheck.h"

#include "player/ui/IVersionCheckUser.h"
#include "player/ui/TAssyncHttpRequest.h"
#include "subtitles/translator/TStringCollection.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kBuildCodeLength = 13;
constexpr std::size_t kPrefixLength = 2;

std::u16string Wide(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The decimal value of a field of digits.
int FieldValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) {
        // FieldValue is only called on digits that IsBuildCode has accepted, so each character
        // adds its 0 to 9 value.
        value = value * 10 + (digit - '0');
    }
    return value;
}

} // namespace

TVersionCheck::TVersionCheck(IVersionCheckUser& user, const TStringCollection& strings,
                             std::string versionPage, std::chrono::milliseconds delay)
    : user_(user), strings_(strings), versionPage_(std::move(versionPage)), delay_(delay) {}

TVersionCheck::~TVersionCheck() = default;

int32_t TVersionCheck::Start(plat::win::HWND window, plat::win::UINT message, bool askedByUser) {
    // A second start while one is pending is refused, so one request and one askedByUser_ setting
    // always belong together.
    if (request_) {
        return -1;
    }
    request_ = std::make_unique<TAssyncHttpRequest>(window, 1, message, versionPage_, delay_);
    askedByUser_ = askedByUser;
    return 0;
}

void TVersionCheck::OnAnswer() {
    if (!request_) {
        return;
    }
    const QByteArray& response = request_->Response();
    if (!response.isEmpty()) {
        const std::string text = AnswerText(response.toStdString());
        const std::size_t dash = text.find('-');
        const std::string code = dash == std::string::npos ? std::string() : text.substr(0, dash);
        // A user who asked hears "none" when the page has no code before a dash and also when its
        // code is not newer; an automatic check stays quiet in both cases.
        if ((code.empty() || CheckVersionAnswer(code) == 0) && askedByUser_) {
            user_.Report(IVersionCheckUser::kInformation, strings_.GetText("Gen_NewVersionNone"), true);
        }
    } else if (askedByUser_) {
        user_.Report(IVersionCheckUser::kWarning, strings_.GetText("Gen_NewVersionError"), true);
    }
    request_.reset();
}

int32_t TVersionCheck::CheckVersionAnswer(std::string_view code) {
    // The digits after the two letters are compared as text, which follows numeric order for codes
    // of equal length; the letters play no part, so a code whose digits equal the own ones is not
    // newer whatever its letters.
    if (!IsBuildCode(code) || code.substr(kPrefixLength) <= kOwnBuildCode.substr(kPrefixLength)) {
        return 0;
    }
    // The check at start runs by itself: in silent mode nobody asked for it, so nothing is opened.
    if (!askedByUser_ && user_.Silent()) {
        return 1;
    }
    const std::u16string line = strings_.GetText("Gen_NewVersionAct") + u" " +
                                Wide(FormatBuildCode(kOwnBuildCode)) + u" => " +
                                strings_.GetText("Gen_NewVersionNew") + u" " + Wide(FormatBuildCode(code));
    if (user_.Ask(strings_.GetText("Gen_NewVersion1"), strings_.GetText("Gen_NewVersion2"), line, true) ==
        IVersionCheckUser::kYes) {
        user_.OpenPage(kDownloadPage);
    }
    return 1;
}

std::string TVersionCheck::FormatBuildCode(std::string_view code) {
    if (code.size() != kBuildCodeLength || !IsBuildCode(code)) {
        return "-";
    }
    const std::string_view digits = code.substr(kPrefixLength);
    // For "AB10020300042" the digits split into 10, 02, 03 and 00042, which gives "10.2.3
    // [42]-AB".
    return std::to_string(FieldValue(digits.substr(0, 2))) + "." +
           std::to_string(FieldValue(digits.substr(2, 2))) + "." +
           std::to_string(FieldValue(digits.substr(4, 2))) + " [" +
           std::to_string(FieldValue(digits.substr(6))) + "]-" + std::string(code.substr(0, kPrefixLength));
}

std::string TVersionCheck::AnswerText(const std::string& bytes) {
    // find returns npos when there is no NUL, and min then keeps the whole response.
    return bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
}

bool TVersionCheck::IsBuildCode(std::string_view code) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    return code.size() > kPrefixLength && std::all_of(code.begin(), code.begin() + kPrefixLength, isLetter) &&
           std::all_of(code.begin() + kPrefixLength, code.end(), isDigit);
}
