// The exports of scr_tamble, the decoder of line formats described by ".sdf" definitions.
#include "platform/text/Path.h"
#include "plugins/decoders/include/ScrPluginApi.h"
#include "plugins/decoders/support/ScrExports.h"
#include "plugins/decoders/support/ShowAdvancedDialog.h"
#include "plugins/decoders/tamble/TTambleDecoder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// One decoder, made on first use, serves every export, so the definitions Init loads stay for
// later decodes, and the notes and frame rate of the last decode stay for GetDecodeNotes and
// ShowAdvanced.
TTambleDecoder& Decoder() {
    static TTambleDecoder decoder;
    return decoder;
}

// The folder of this library, where its definitions lie.
std::string OwnFolder() {
    Dl_info info{};
    // dladdr looks up the shared object that holds Decoder's code, which is this library; when it
    // fails or gives no file name, the folder is empty and Init loads nothing.
    if (dladdr(reinterpret_cast<void*>(&Decoder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return plat::text::path::Folder(info.dli_fname);
}

} // namespace

extern "C" {

// Reports success even when the folder is unknown or LoadFolder loaded nothing, since its result
// is not looked at.
__attribute__((visibility("default"))) int32_t Init() {
    const std::string folder = OwnFolder();
    if (!folder.empty()) {
        Decoder().LoadFolder(folder);
    }
    return 1;
}

__attribute__((visibility("default"))) int32_t IsCompatible(const char* type, int32_t length, const char*,
                                                            int32_t) {
    // A type is accepted when its name starts with one of these extensions, with or without the
    // dot; the last two parameters are not used.
    return scr::MatchesNameStart(type, length, {"TXT", ".TXT", "SUB", ".SUB", "SRT", ".SRT"}) ? 1 : 0;
}

__attribute__((visibility("default"))) int32_t DecodeAdv(const void* data, int32_t size, const char* filter,
                                                         void** text, int32_t* textSize, char** advanced,
                                                         int32_t* advancedLength) {
    return Decoder().Decode(data, size, filter, text, textSize, advanced, advancedLength);
}

__attribute__((visibility("default"))) int32_t Decode(const void* data, int32_t size, void** text,
                                                      int32_t* textSize, char** advanced,
                                                      int32_t* advancedLength) {
    // Without a filter, every loaded definition may be tried.
    return Decoder().Decode(data, size, nullptr, text, textSize, advanced, advancedLength);
}

__attribute__((visibility("default"))) int32_t FreeBuffer(void** text, char** advanced) {
    return scr::FreeHandedOut(text, advanced);
}

__attribute__((visibility("default"))) int32_t ShowAdvanced(uint32_t, char** advanced,
                                                            int32_t* advancedLength) {
    return scr::ShowAdvancedDialog(scr::kFrameRatePrompt,
                                   scr::FormatSetting(Decoder().FrameRate(), scr::kFrameRateSetting),
                                   advanced, advancedLength);
}

__attribute__((visibility("default"))) int32_t GetAdvInfo(void*, void*) {
    return 1;
}

__attribute__((visibility("default"))) int32_t GetDecodeNotes(char** notes, int32_t* length) {
    const std::string text = Decoder().Notes();
    // Gives 0 when there is nowhere to put the notes, the last decode made none, or the copy could
    // not be handed out; the length is clamped to fit int32_t.
    if (notes == nullptr || text.empty()) {
        return 0;
    }
    *notes = scr::HandOut(text);
    if (*notes == nullptr) {
        return 0;
    }
    if (length != nullptr) {
        *length = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    }
    return 1;
}

} // extern "C"
