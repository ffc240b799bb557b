/*
 * Keeps a disc's profile path, and whether it was chosen, read from and saved to a DVDINFO file.
 * Load remembers the file name even when the file cannot be read, so a later Save still writes
 * there. Save writes 16-bit text that starts with a byte order mark and holds the Profile element
 * only when a profile is kept.
 */
#include "player/model/discinfo/TDVDInfo.h"

#include "foundation/TMemoryObject.h"
#include "foundation/TXml.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr int32_t kGrowStep = 1024;
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr const char16_t* kChosenAttribute = u"Chosen";

// Makes the file's folder when it is missing; its own parent must exist.
bool MakeFolderOf(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare file name has no folder and needs none.
    if (folder.empty()) {
        return true;
    }
    // Only the last level is made, so a missing grandparent makes Save fail; a folder that already
    // exists counts as success.
    return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

} // namespace

void TDVDInfo::Clear() {
    fileName_.reset();
    profile_.reset();
}

void TDVDInfo::Load(const char16_t* file) {
    fileName_.reset();
    if (file == nullptr) {
        return;
    }
    // Kept before reading so that a missing or broken file can still be saved to.
    fileName_ = file;
    TXml document;
    if (!document.LoadFromFile(file) || !document.First() ||
        !plat::text::EqualsNoCase(document.Current->Name.get(), u"DVDINFO")) {
        return;
    }
    TXmlNode* profile = nullptr;
    // An empty Profile element leaves the profile as it was.
    if (document.Current->FindChild(u"Profile", profile) == 1 && profile->Text && profile->Text[0] != 0) {
        profile_ = profile->Text.get();
        char16_t chosen[2] = {};
        // The attribute is read into one character; only an answer of 1 with the character '1'
        // marks the profile chosen, and anything else clears the flag.
        profileChosen_ = profile->GetAttribute(kChosenAttribute, chosen, 1) == 1 && chosen[0] == u'1';
    }
}

void TDVDInfo::SetProfile(const char16_t* path) {
    // A null or empty path removes the profile but leaves the chosen flag, which Save writes only
    // together with a profile.
    if (path == nullptr || path[0] == 0) {
        profile_.reset();
    } else {
        profile_ = path;
        profileChosen_ = true;
    }
}

bool TDVDInfo::GetProfile(TMemoryObject* buffer) const {
    if (!profile_) {
        return false;
    }
    // A null buffer only asks whether there is a profile; otherwise the path replaces the buffer's
    // content and is followed by a NUL.
    if (buffer != nullptr) {
        buffer->SetUsed(0);
        buffer->AppendChars(profile_->data(), static_cast<int32_t>(profile_->size()));
        buffer->AppendNul();
    }
    return true;
}

bool TDVDInfo::Save() const {
    // No file name means Load was never given one or Clear ran since.
    if (!fileName_ || !MakeFolderOf(plat::text::WideToAnsi(*fileName_))) {
        return false;
    }
    TMemoryObject text(kGrowStep);
    text.AppendChars(&kByteOrderMark, 1);
    text.AppendString(u"<DVDINFO>\r\n");
    if (profile_) {
        text.AppendString(profileChosen_ ? u"   <Profile Chosen=\"1\">" : u"   <Profile>");
        // The path is escaped so that characters such as & or < in it keep the document
        // well-formed.
        text.AppendXmlEscaped(profile_->c_str(), true, false);
        text.AppendString(u"</Profile>\r\n");
    }
    text.AppendString(u"</DVDINFO>\r\n");
    return text.SaveToFile(fileName_->c_str());
}
