/*
 * Turns file sizes and modification times into the file list's texts, blank when the value is
 * missing or implausible.
 */
#include "player/dialogs/filemanager/FileListText.h"

#include <QLocale>

#include <array>

namespace FileListText {

QString FormatSize(int64_t size) {
    if (size <= 0) {
        return {};
    }
    constexpr std::array<const char*, 4> kUnits = {"KB", "MB", "GB", "TB"};
    if (size < 1024) {
        return QStringLiteral("%1 B").arg(size);
    }
    // Example: 5,000,000 bytes gives 4882, then 4 with unit MB, so "4 MB"; sizes beyond the TB
    // range stay counted in TB.
    int64_t scaled = size / 1024;
    std::size_t unit = 0;
    while (scaled >= 1024 && unit + 1 < kUnits.size()) {
        scaled /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(scaled).arg(QLatin1StringView(kUnits[unit]));
}

bool IsPlausibleDate(const QDateTime& time) {
    if (!time.isValid()) {
        return false;
    }
    const QDate date = time.date();
    const QTime clock = time.time();
    // Month and day need no check here, since a valid date keeps them in range.
    return date.year() > 1000 && date.year() < 4000 && clock.hour() < 24 && clock.minute() < 60;
}

QString FormatModified(const QDateTime& time) {
    if (!IsPlausibleDate(time)) {
        return {};
    }
    const QDateTime local = time.toLocalTime();
    const QLocale locale = QLocale::system();
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(local.time(), QLocale::ShortFormat);
}

} // namespace FileListText
