#pragma once
// The texts of the file list's size and date columns.
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace FileListText {

// Blank for 0 (and below); bytes below 1 KiB, then KB, MB, GB and TB, each truncated.
QString FormatSize(int64_t size);
// Year 1001 to 3999, month 1 to 12, day 1 to 31, hour 0 to 23, minute 0 to 59.
bool IsPlausibleDate(const QDateTime& time);
// The local date and time in the system's short formats, or blank when not plausible.
QString FormatModified(const QDateTime& time);

} // namespace FileListText
