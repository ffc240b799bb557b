/*
 * Manages a volume's language list and its paired disc identifier slots. Each language is appended
 * with the volume's pool and then renumbered; it is found by its 1-based Index or by its name
 * without regard to case. Languages are loaded or cleared only when they name a file entry.
 * Identifier halves fill the first slot holding 0, so 0 marks a free slot, and a pair matches only
 * where both halves are set.
 */
#include "subtitles/profiles/TVolume.h"

#include "platform/text/CaseFold.h"
#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/profiles/TLanguage.h"

namespace {

// IDHigh and IDLow are filled independently, so slot i pairs the i-th high value stored with the
// i-th low value stored. Adding them in step keeps pairs aligned: AddIdHigh(5) then AddIdLow(7) on
// empty arrays both land in slot 0.
bool StoreInFirstFree(std::array<int32_t, TVolume::kIdSlots>& slots, int32_t value) {
    for (int32_t& slot : slots) {
        if (slot == 0) {
            slot = value;
            return true;
        }
    }
    return false;
}

} // namespace

TVolume::TVolume() = default;

TVolume::~TVolume() {
    ReleaseProfileItem(this);
}

bool TVolume::HasLanguage(std::u16string_view name) const {
    if (name.empty()) {
        return Languages.Count > 0;
    }
    for (const TLanguage* language = Languages.Head; language; language = language->Next) {
        if (plat::text::EqualsNoCase(language->Name, name)) {
            return true;
        }
    }
    return false;
}

// The argument is 0-based while Index is 1-based after Renumber, so GetLanguage(0) finds Index 1.
// The walk does not move Languages.Current.
TLanguage* TVolume::GetLanguage(int32_t index) const {
    for (TLanguage* language = Languages.Head; language; language = language->Next) {
        if (language->Index == index + 1) {
            return language;
        }
    }
    return nullptr;
}

int TVolume::AddLanguage(std::u16string_view name, std::u16string_view entry,
                         std::u16string_view archivePath) {
    TLanguage* language = Languages.Add();
    if (language == nullptr) {
        return 0;
    }
    // The pool is set before renumbering and before SetFile, so the language already has its pool
    // when its file is set.
    language->Pool = Pool;
    Languages.Renumber();
    // Only with all three strings given is a file set. Otherwise only the name is kept, cut to
    // TLanguage::kMaxName UTF-16 units.
    if (!name.empty() && !entry.empty() && !archivePath.empty()) {
        language->SetFile(name, entry, archivePath);
    } else {
        language->Name = std::u16string(name.substr(0, TLanguage::kMaxName));
    }
    return 1;
}

bool TVolume::LoadLanguages(TZipControl* archive, bool force) {
    for (TLanguage* language = Languages.Head; language; language = language->Next) {
        if (!language->Entry.empty()) {
            // Each Load result is ignored; the answer depends only on whether any language exists,
            // not on whether the loads succeeded.
            language->Load(archive, force);
        }
    }
    return HasLanguage();
}

bool TVolume::HasUnloadedLanguage() const {
    for (const TLanguage* language = Languages.Head; language; language = language->Next) {
        // A language whose load failed does not count, so the answer is true only for languages
        // not yet tried.
        if (language->Loaded == 0 && language->LoadFailed == 0 && !language->Entry.empty()) {
            return true;
        }
    }
    return false;
}

bool TVolume::UnloadLanguages() {
    for (TLanguage* language = Languages.Head; language; language = language->Next) {
        // A language without a file (made from one subtitle script, or new) could not be read again.
        if (!language->Entry.empty()) {
            language->Clear();
        }
    }
    return false;
}

bool TVolume::AddIdHigh(int32_t value) {
    return StoreInFirstFree(IDHigh, value);
}

bool TVolume::AddIdLow(int32_t value) {
    return StoreInFirstFree(IDLow, value);
}

bool TVolume::HasIdPair(std::size_t slot) const {
    // Slots past kIdSlots answer false instead of indexing beyond the arrays.
    return slot < kIdSlots && IDHigh[slot] != 0 && IDLow[slot] != 0;
}

bool TVolume::MatchesDiscId(int32_t high, int32_t low) const {
    for (std::size_t slot = 0; slot < kIdSlots; ++slot) {
        // A query with a 0 half never matches, because HasIdPair rejects any slot holding 0.
        if (HasIdPair(slot) && IDHigh[slot] == high && IDLow[slot] == low) {
            return true;
        }
    }
    return false;
}
