/*
 * Opens a profile into FProfile, chooses a volume from the stored disc id, and keeps FVolumeIndex
 * and FLanguageIndex as 0-based copies of the profile's 1-based chosen volume and current language
 * (UpdateSelection). Choices arrive through Open, SelectVolumeForDisc, SelectVolume and
 * SelectLanguage. Each one that changes something resends the current language when auto-send is
 * on (ResendWhenAuto, then Resend) and broadcasts events to FListeners. FSentPages is handed to
 * SendLanguage on every send and is cleared by SendEventList after it clears the core's pages. The
 * profile's GetVolume and GetLanguage take 1-based indexes, so every public index is shifted by
 * one before the call.
 */
#include "player/model/profiles/TProfileSubtitles.h"

#include "core/include/VokradOrders.h"
#include "platform/text/CodePage.h"
#include "player/model/events/PlayerEvents.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TVolume.h"

#include <algorithm>

TProfileSubtitles::TProfileSubtitles(TPlayerObjects* parent) : TPlayerObjects(parent) {
    FProfile.Clear();
}

TProfileSubtitles::~TProfileSubtitles() {
    FProfile.Clear();
    FListeners.Clear();
}

int32_t TProfileSubtitles::AddListener(void* userData, uint32_t tag, TPlayerEventCallback callback) {
    return TCallbackFunction::Register(&FListeners, userData, tag, callback);
}

int32_t TProfileSubtitles::Open(std::u16string_view path) {
    // Computed before Close, because Close clears the profile and ProfileFile would then be empty.
    // An empty path never counts as opened again.
    const bool again = !path.empty() && ProfileFile() == path;
    // Saved before Close, because ClearProfile's UpdateSelection resets both indexes to 0.
    const int32_t volume = FVolumeIndex;
    const int32_t language = FLanguageIndex;
    // Silent, so listeners hear only Show(false)'s event here; the selection is announced once, at
    // the end.
    Close(true);
    TBaseProfile& document = FProfile;
    // On failure the subtitles are already hidden by Close, and the announced indexes are the
    // zeros ClearProfile left.
    if (!document.Load(path, false, false)) {
        NotifySelection();
        return -1;
    }
    // Uses the disc id from the last SelectVolumeForDisc, so an id handed in before any profile
    // was open takes effect now.
    ChooseVolumeForDisc();
    // The same file opened again (its clip played again) is read anew and keeps the volume and language
    // chosen in it.
    if (again) {
        ChooseAgain(volume, language);
    }
    UpdateSelection();
    // The language is resent before Show(true), so the core holds the pages before order 501 turns
    // them on.
    if (FProfile.CurrentLanguage != nullptr) {
        ResendWhenAuto();
        Show(true);
    } else {
        Show(false);
    }
    NotifySelection();
    return 0;
}

void TProfileSubtitles::Close(bool silent) {
    ClearProfile();
    if (!silent) {
        NotifySelection();
    }
    Show(false);
}

void TProfileSubtitles::ClearProfile() {
    FProfile.Clear();
    UpdateSelection();
}

int32_t TProfileSubtitles::Show(bool on) {
    TOrderSubtitlesOn record{};
    record.on = on ? 1 : 0;
    const int32_t result = SendRecord(kOrderSubtitlesOn, record);
    // The flag and the event follow the request whatever SendRecord answers; the answer is only
    // passed back.
    FShown = on;
    Notify(kEventProfileShown, on ? 1 : 0);
    return result;
}

bool TProfileSubtitles::SelectVolumeForDisc(uint32_t idHigh, uint32_t idLow, bool suppress) {
    // Stored even when suppressed, so a later Open or an unsuppressed call chooses by it.
    FDiscIdHigh = static_cast<int32_t>(idHigh);
    FDiscIdLow = static_cast<int32_t>(idLow);
    if (suppress) {
        return false;
    }
    // Captured before choosing, to tell a volume chosen again from another disc's volume.
    const TVolume* shown = FProfile.SelectedVolume;
    const int32_t volume = FVolumeIndex;
    const int32_t language = FLanguageIndex;
    // No change of volume means nothing is sent or announced, as when the same id comes twice.
    if (!ChooseVolumeForDisc()) {
        return false;
    }
    // A media file has no disc id, so each new playing chooses the first volume again: the volume and
    // language chosen for it stay, as does the language of a disc's volume chosen again.
    if (shown != nullptr && ((idHigh == 0 && idLow == 0) || FProfile.SelectedVolume == shown)) {
        ChooseAgain(volume, language);
    }
    UpdateSelection();
    ResendWhenAuto();
    NotifySelection();
    return true;
}

bool TProfileSubtitles::ChooseVolumeForDisc() {
    return FProfile.SelectVolumeByDiscId(FDiscIdHigh, FDiscIdLow);
}

void TProfileSubtitles::ChooseAgain(int32_t volume, int32_t language) {
    // The language is selected again only when the volume still exists.
    if (FProfile.GetVolume(volume + 1, true) != nullptr) {
        FProfile.GetLanguage(language + 1, true);
    }
}

TVolume* TProfileSubtitles::SelectVolume(int32_t index) {
    // A negative index is refused before the +1 shift, so -1 never reaches the profile as index 0.
    TVolume* volume = index >= 0 ? FProfile.GetVolume(index + 1, true) : nullptr;
    if (volume == nullptr) {
        return nullptr;
    }
    // The chosen volume's first language is current now: the index says so.
    UpdateSelection();
    ResendWhenAuto();
    Notify(kEventProfileVolume, FVolumeIndex);
    Notify(kEventProfileLanguage, FLanguageIndex);
    return volume;
}

TLanguage* TProfileSubtitles::SelectLanguage(int32_t index) {
    TLanguage* language = index >= 0 ? FProfile.GetLanguage(index + 1, true) : nullptr;
    if (language == nullptr) {
        return nullptr;
    }
    // Set straight from the argument; the volume index is untouched.
    FLanguageIndex = index;
    ResendWhenAuto();
    Notify(kEventProfileLanguage, index);
    return language;
}

int32_t TProfileSubtitles::GetVolumeCount() const {
    return FProfile.Volumes.Count;
}

int32_t TProfileSubtitles::GetLanguageCount() const {
    return FProfile.SelectedVolume != nullptr ? FProfile.SelectedVolume->Languages.Count : 0;
}

TVolume* TProfileSubtitles::GetVolume(int32_t index) {
    return index >= 0 ? FProfile.GetVolume(index + 1, false) : nullptr;
}

TLanguage* TProfileSubtitles::GetLanguage(int32_t index) const {
    return FProfile.SelectedVolume != nullptr && index >= 0 ? FProfile.SelectedVolume->GetLanguage(index)
                                                            : nullptr;
}

void TProfileSubtitles::Resend() {
    TOrderProfileFlag record{};
    // Flag 1 when the profile uses chapter change, which the tests see as "504.1" for a volume
    // paged by chapter.
    record.flag = FProfile.UsesChapterChange() ? 1 : 0;
    SendRecord(kOrderProfileFlag, record);
    SendCurrentLanguage();
}

void TProfileSubtitles::SendCurrentLanguage() {
    SendLanguageNow(FProfile.CurrentLanguage);
}

bool TProfileSubtitles::SendLanguageNow(TLanguage* language) {
    // FSentPages goes along with the language; the result is true whatever is sent.
    SendLanguage(*this, language, FSentPages);
    return true;
}

int32_t TProfileSubtitles::SendEventList(const TPointer<TStyles>* styles, const TPointer<TSubEvents>* events,
                                         int32_t number) {
    if (styles == nullptr || events == nullptr) {
        return -1;
    }
    // Clears the core's pages and forgets which were sent, then sends styles, the flag and the
    // events. Page `number` is recorded only when SendEvents reports it was sent.
    SendOrder(kOrderClearSubtitles, nullptr, nullptr);
    FSentPages.clear();
    SendStyles(*this, *styles);
    TOrderProfileFlag record{};
    record.flag = FProfile.UsesChapterChange() ? 1 : 0;
    SendRecord(kOrderProfileFlag, record);
    if (SendEvents(*this, number, *events)) {
        FSentPages.insert(number);
    }
    return 0;
}

void TProfileSubtitles::NotifySelection() {
    Notify(kEventProfileChanged, 0);
    Notify(kEventProfileVolume, FVolumeIndex);
    Notify(kEventProfileLanguage, FLanguageIndex);
}

void TProfileSubtitles::UpdateSelection() {
    // Index is 1-based in the profile; the clamps below turn an Index of 0 (which would give -1)
    // into 0.
    FVolumeIndex = FProfile.SelectedVolume != nullptr ? FProfile.SelectedVolume->Index - 1 : 0;
    FLanguageIndex = FProfile.CurrentLanguage != nullptr ? FProfile.CurrentLanguage->Index - 1 : 0;
    FVolumeIndex = std::max(FVolumeIndex, 0);
    FLanguageIndex = std::max(FLanguageIndex, 0);
}

bool TProfileSubtitles::GetProfilePath(char16_t* buffer, std::size_t size) const {
    const std::u16string path = ProfileFile();
    if (path.empty() || buffer == nullptr || size == 0) {
        return false;
    }
    // Keeps room for the terminator: with size 8, at most 7 units are copied.
    const std::size_t length = std::min(path.size(), size - 1);
    std::copy_n(path.data(), length, buffer);
    buffer[length] = u'\0';
    return true;
}

namespace {

// The 8-bit text into the buffer, cut at a character boundary to fit; false when empty.
bool CopyCut(const std::string& text, char* buffer, std::size_t size) {
    if (text.empty() || buffer == nullptr || size == 0) {
        return false;
    }
    // At most size - 1 bytes, so the terminator always fits.
    const std::size_t length = plat::text::Utf8CutLength(text, size - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = '\0';
    return true;
}

} // namespace

bool TProfileSubtitles::GetProfilePathA(char* buffer, std::size_t size) const {
    return CopyCut(plat::text::WideToAnsi(ProfileFile()), buffer, size);
}

std::u16string TProfileSubtitles::ProfileFile() const {
    const std::u16string* file = FProfile.GetFileName();
    return file != nullptr ? *file : std::u16string();
}

bool TProfileSubtitles::GetProfileTitle(char* buffer, std::size_t size) const {
    return CopyCut(FProfile.Header.Title, buffer, size);
}

int32_t TProfileSubtitles::TitleForMediaFile() const {
    return TitleForMediaFile(FProfile.CurrentLanguage);
}

int32_t TProfileSubtitles::TitleForMediaFile(const TLanguage* language) {
    // Every title is checked: a title 255 anywhere gives -1. Titles 3 and 255 give -1, titles 2
    // and 5 give 2, and no titles give -1.
    const TTitle* first = language != nullptr ? language->Titles.Head : nullptr;
    for (const TTitle* title = first; title != nullptr; title = title->Next) {
        if (title->Number == kMediaFileTitle) {
            return -1;
        }
    }
    return first != nullptr ? first->Number : -1;
}

int32_t TProfileSubtitles::SetSubtitleOffset(int32_t milliseconds) {
    TOrderSubtitleOffset record{};
    record.milliseconds = milliseconds;
    SendRecord(kOrderSubtitleOffset, record);
    // 1 whatever the order's answer.
    return 1;
}

void TProfileSubtitles::ResendWhenAuto() {
    if (FAutoSend) {
        Resend();
    }
}

void TProfileSubtitles::Notify(uint32_t event, intptr_t a) {
    TCallbackFunction::Broadcast(&FListeners, event, a, 0, 0);
}
