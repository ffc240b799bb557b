/*
 * Keeps the decoder plug-ins of one folder in a list and routes each call to the selected one.
 * LoadFolder fills the list, SelectCompatible or SelectCatchAll picks the current item, and the
 * decode calls then go through it. Settings that ShowAdvanced hands out are recorded with their
 * plug-in, so that FreeAdvanced returns each to its own plug-in; Clear drops these records along
 * with the list.
 */
#include "subtitles/decoders/TNewScriptLoader.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Only ASCII letters change, so the result does not depend on the locale.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
    return text;
}

bool IsPluginFileName(const std::string& name) {
    const std::string lowered = Lowered(name);
    // More than seven characters leaves at least one between the prefix and the suffix, so
    // "scr_.so" itself is rejected.
    return lowered.size() > 7 && lowered.starts_with("scr_") && lowered.ends_with(".so");
}

// The plug-in files of the folder, in name order so that load order does not depend on the file
// system.
std::vector<std::string> PluginFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // An error in opening or stepping through the folder ends the listing with the files found so
    // far; a missing folder gives none.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsPluginFileName(name) && it->is_regular_file(error)) {
            files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int32_t TNewScriptLoader::LoadFolder(const std::string& folder) {
    int32_t loaded = 0;
    for (const std::string& file : PluginFiles(folder)) {
        // Each file gets a list item first. One that fails to load is deleted again, so the list
        // holds only the kept plug-ins.
        TLoaderItems* item = FItems.Add();
        if (item->Load(file)) {
            ++loaded;
        } else {
            FItems.Delete(item);
        }
    }
    return loaded;
}

bool TNewScriptLoader::SelectCompatible(std::u16string_view type, const char* extra, int32_t extraLength) {
    // The type goes to the plug-ins as a char string in the ANSI code page.
    const std::string text = plat::text::WideToAnsi(type);
    for (TLoaderItems* item = FItems.Head; item != nullptr; item = item->Next) {
        // Plug-ins with DecodeAdv are left for SelectCatchAll, even when they would accept the
        // type.
        if (!item->HasDecodeAdv() &&
            item->IsCompatible(text.c_str(), static_cast<int32_t>(text.size()), extra, extraLength) != 0) {
            FItems.Current = item;
            return true;
        }
    }
    return false;
}

bool TNewScriptLoader::SelectCatchAll() {
    for (TLoaderItems* item = FItems.Head; item != nullptr; item = item->Next) {
        if (item->HasDecodeAdv()) {
            FItems.Current = item;
            return true;
        }
    }
    return false;
}

int32_t TNewScriptLoader::Decode(const void* data, int32_t size, void** text, int32_t* textSize,
                                 char** advanced, int32_t* advancedLength) const {
    return FItems.Current != nullptr
               ? FItems.Current->Decode(data, size, text, textSize, advanced, advancedLength)
               : 0;
}

int32_t TNewScriptLoader::FreeBuffer(void** text, char** advanced) const {
    return FItems.Current != nullptr ? FItems.Current->FreeBuffer(text, advanced) : 0;
}

std::string TNewScriptLoader::DecodeNotes() const {
    return FItems.Current != nullptr ? FItems.Current->DecodeNotes() : std::string();
}

int32_t TNewScriptLoader::ShowAdvanced(plat::win::HWND parent, char** advanced, int32_t* advancedLength) {
    if (FItems.Current == nullptr) {
        return 0;
    }
    // The caller's own setting is kept aside: only a different pointer that the plug-in puts in
    // its place is recorded as handed out.
    char* const given = advanced != nullptr ? *advanced : nullptr;
    const int32_t result = FItems.Current->ShowAdvanced(parent, advanced, advancedLength);
    if (advanced != nullptr && *advanced != nullptr && *advanced != given) {
        FHandedOut.emplace_back(*advanced, FItems.Current);
    }
    return result;
}

int32_t TNewScriptLoader::FreeAdvanced(char** advanced) {
    if (advanced == nullptr || *advanced == nullptr) {
        return 0;
    }
    const auto found = std::find_if(FHandedOut.begin(), FHandedOut.end(),
                                    [advanced](const auto& entry) { return entry.first == *advanced; });
    if (found == FHandedOut.end()) {
        return 0;
    }
    // The record is erased before the plug-in frees the buffer, so a second call with the same
    // pointer answers 0.
    const TLoaderItems* plugin = found->second;
    FHandedOut.erase(found);
    return plugin->FreeBuffer(nullptr, advanced);
}

int32_t TNewScriptLoader::Clear() {
    // Settings still out go with their libraries.
    FHandedOut.clear();
    return FItems.Clear();
}
