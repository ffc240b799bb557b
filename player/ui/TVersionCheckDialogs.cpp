/*
 * Shows the version check's messages and question on the player's shared ErrMessage and YesNo
 * boxes and opens pages through the desktop's URL handler; each call is skipped when its box is
 * null.
 */
#include "player/ui/TVersionCheckDialogs.h"

#include "platform/text/CodePage.h"
#include "player/dialogs/TErrMessage.h"
#include "player/dialogs/TYesNo.h"

#include <QDesktopServices>
#include <QUrl>

void TVersionCheckDialogs::Report(uint8_t kind, const std::u16string& text, bool force) {
    if (ErrMessage != nullptr) {
        // The text is converted from UTF-16 with WideToAnsi before the box gets it.
        ErrMessage->Report(kind, plat::text::WideToAnsi(text), force);
    }
}

int32_t TVersionCheckDialogs::Ask(const std::u16string& line1, const std::u16string& line2,
                                  const std::u16string& line3, bool yesNo) {
    if (YesNo == nullptr) {
        return TYesNo::kNo;
    }
    return YesNo->Ask(QString::fromStdU16String(line1), QString::fromStdU16String(line2),
                      QString::fromStdU16String(line3), yesNo);
}

bool TVersionCheckDialogs::Silent() const {
    return YesNo != nullptr && YesNo->Silent();
}

void TVersionCheckDialogs::OpenPage(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
