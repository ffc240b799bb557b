/*
 * Gives the base host's optional members their defaults: no dialog, nothing freed and no decode
 * notes.
 */
#include "subtitles/scripts/TScriptDecoderHost.h"

int32_t TScriptDecoderHost::ShowAdvanced(plat::win::HWND, std::u16string_view, char**, int32_t*) {
    return 0;
}

int32_t TScriptDecoderHost::FreeAdvanced(char**) {
    return 0;
}

std::string TScriptDecoderHost::DecodeNotes() const {
    return {};
}
