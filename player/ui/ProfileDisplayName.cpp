/*
 * Narrows the profile path to 8-bit text, keeps its file name, and hands Qt at most
 * kProfileNameBytes bytes, cut at the length Utf8CutLength returns.
 */
#include "player/ui/ProfileDisplayName.h"

#include "platform/text/CodePage.h"
#include "platform/text/Path.h"

namespace {

constexpr std::size_t kProfileNameBytes = 259;

} // namespace

QString ProfileDisplayName(const std::u16string& profile) {
    const std::string name = plat::text::path::FileName(plat::text::WideToAnsi(profile));
    return QString::fromUtf8(name.data(),
                             static_cast<qsizetype>(plat::text::Utf8CutLength(name, kProfileNameBytes)));
}
