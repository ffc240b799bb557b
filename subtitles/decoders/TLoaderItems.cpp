/*
 * Wraps one plug-in library. Load opens it, binds each export by name into a function pointer, and
 * keeps the library only when the four required exports are bound; otherwise it unloads it. Each
 * call then goes through its pointer and answers 0 when that export is absent. Unload, which the
 * destructor also runs, frees the library and clears every pointer, so a later Load starts afresh.
 */
#include "subtitles/decoders/TLoaderItems.h"

#include "platform/win/Library.h"

#include <cstring>

namespace {

// Answers null for an export the library lacks, so each pointer is checked before it is called.
template <class Fn> Fn Bind(plat::win::HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(plat::win::GetProcAddress(module, name));
}

} // namespace

TLoaderItems::~TLoaderItems() {
    Unload();
}

bool TLoaderItems::Load(const std::string& path) {
    // With a library already loaded, Load only checks the exports again: the new path is not
    // opened, and FPath keeps the first one.
    if (FModule == nullptr) {
        FModule = plat::win::LoadLibrary(path);
        if (FModule == nullptr) {
            return false;
        }
        FPath = path;
        BindExports();
    }
    if (!HasRequiredExports()) {
        Unload();
        return false;
    }
    return true;
}

void TLoaderItems::BindExports() {
    FInit = Bind<ScrInitFn>(FModule, scr_exports::kInit);
    FIsCompatible = Bind<ScrIsCompatibleFn>(FModule, scr_exports::kIsCompatible);
    FDecode = Bind<ScrDecodeFn>(FModule, scr_exports::kDecode);
    FDecodeAdv = Bind<ScrDecodeAdvFn>(FModule, scr_exports::kDecodeAdv);
    FFreeBuffer = Bind<ScrFreeBufferFn>(FModule, scr_exports::kFreeBuffer);
    FShowAdvanced = Bind<ScrShowAdvancedFn>(FModule, scr_exports::kShowAdvanced);
    FGetAdvInfo = Bind<ScrGetAdvInfoFn>(FModule, scr_exports::kGetAdvInfo);
    FGetDecodeNotes = Bind<ScrGetDecodeNotesFn>(FModule, scr_exports::kGetDecodeNotes);
    // Init runs only for a library that passes the same check Load makes, so it never runs for one
    // that is about to be unloaded; Init itself may be absent.
    if (HasRequiredExports() && FInit != nullptr) {
        FInit();
    }
}

bool TLoaderItems::HasRequiredExports() const {
    return FIsCompatible != nullptr && FDecode != nullptr && FFreeBuffer != nullptr &&
           FShowAdvanced != nullptr;
}

void TLoaderItems::Unload() {
    if (FModule != nullptr) {
        plat::win::FreeLibrary(FModule);
    }
    FModule = nullptr;
    FInit = nullptr;
    FIsCompatible = nullptr;
    FDecode = nullptr;
    FDecodeAdv = nullptr;
    FFreeBuffer = nullptr;
    FShowAdvanced = nullptr;
    FGetAdvInfo = nullptr;
    FGetDecodeNotes = nullptr;
}

int32_t TLoaderItems::IsCompatible(const char* type, int32_t length, const char* extra,
                                   int32_t extraLength) const {
    return FIsCompatible != nullptr ? FIsCompatible(type, length, extra, extraLength) : 0;
}

int32_t TLoaderItems::Decode(const void* data, int32_t size, void** text, int32_t* textSize, char** advanced,
                             int32_t* advancedLength) const {
    // DecodeAdv takes one more argument, passed here as null. A plug-in with both exports is never
    // called through Decode.
    if (FDecodeAdv != nullptr) {
        return FDecodeAdv(data, size, nullptr, text, textSize, advanced, advancedLength);
    }
    return FDecode != nullptr ? FDecode(data, size, text, textSize, advanced, advancedLength) : 0;
}

int32_t TLoaderItems::FreeBuffer(void** text, char** advanced) const {
    return FFreeBuffer != nullptr ? FFreeBuffer(text, advanced) : 0;
}

int32_t TLoaderItems::ShowAdvanced(plat::win::HWND parent, char** advanced, int32_t* advancedLength) const {
    return FShowAdvanced != nullptr ? FShowAdvanced(parent, advanced, advancedLength) : 0;
}

std::string TLoaderItems::DecodeNotes() const {
    char* notes = nullptr;
    int32_t length = 0;
    // A zero answer or a null text gives empty notes.
    if (FGetDecodeNotes == nullptr || FGetDecodeNotes(&notes, &length) == 0 || notes == nullptr) {
        return {};
    }
    // The plug-in's length is not trusted past its text's end.
    std::string text(notes, length > 0 ? strnlen(notes, static_cast<std::size_t>(length)) : 0);
    // Once copied into text, the notes go back through the plug-in's FreeBuffer in the advanced
    // slot, with no text buffer.
    FreeBuffer(nullptr, &notes);
    return text;
}
