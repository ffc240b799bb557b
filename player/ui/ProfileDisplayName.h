#pragma once
// The name the skin's profile display shows for a profile file: its file name, cut to whole
// characters within the display's limit.
#include <QString>

#include <string>

QString ProfileDisplayName(const std::u16string& profile);
