/*
 * Adds the player's own keys to the common settings handling. Load and Save process the common
 * keys through the base class and then exchange the player keys with TPlayerConfigKeys, passing
 * hint values through IHintSettings. Single keys, such as volume, last file path and aspect
 * profile, are read or rewritten in the remembered file without a full save. DVD graph loading can
 * replace the graph's file name with a disc override or a play folder.
 */
#include "player/model/settings/TTovrinConfig.h"

#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/TIniExchange.h"
#include "player/model/settings/TPlayerConfigKeys.h"

namespace text = plat::text;

TTovrinConfig::TTovrinConfig(IHintSettings& hints) : hints_(hints) {}

// The player keys are read into fresh locals and only then moved in. On each successful load the
// whole player record, including fields that have no key, is therefore replaced by a newly
// constructed one.
bool TTovrinConfig::Load(const char* path) {
    IniFile ini;
    if (!OpenIni(path, ini)) {
        return false;
    }
    ReadCommonKeys(ini);
    Tag_PlayerConfig config;
    THintValues hints;
    TIniExchange keys(ini, TIniExchange::Direction::Read);
    TPlayerConfigKeys::Exchange(keys, config, hints);
    PlayerConfig() = std::move(config);
    hints_.SetHints(hints);
    return true;
}

// Common keys are written first, and the file is saved only when every write succeeded. Copies are
// exchanged because Exchange takes its arguments by non-const reference.
bool TTovrinConfig::Save(const char* path) {
    IniFile ini;
    if (!OpenIni(path, ini) || !WriteCommonKeys(ini)) {
        return false;
    }
    Tag_PlayerConfig config = PlayerConfig();
    THintValues hints = hints_.Hints();
    TIniExchange keys(ini, TIniExchange::Direction::Write);
    TPlayerConfigKeys::Exchange(keys, config, hints);
    return keys.Ok() && ini.Save(path);
}

// The product argument is ignored in favour of kProduct. After the base class sets FileName, a DVD
// load may overwrite it: a pending disc override wins once and is then cleared; otherwise the play
// folder is used when it is set.
void TTovrinConfig::LoadGraphForFile(const char* /*product*/, TPlayControl* hub, std::int32_t kind,
                                     const char16_t* mediaFile) {
    TConfigControl::LoadGraphForFile(kProduct, hub, kind, mediaFile);
    if (hub == nullptr || kind != kDvdMedia) {
        return;
    }
    Tag_PlayerConfig& config = PlayerConfig();
    if (config.DiscOverridePending) {
        const std::string disc = text::path::Join(config.DiscOverrideDrive, "VIDEO_TS");
        hub->SetGraphVariable(TPlayControl::kFileNameVariable, text::AnsiToWide(disc).c_str());
        config.DiscOverridePending = false;
        config.DiscOverrideDrive.clear();
    } else if (config.PlayFolderSet) {
        hub->SetGraphVariable(TPlayControl::kFileNameVariable, text::AnsiToWide(config.PlayFolder).c_str());
    }
}

// Only the two sound keys change, and the rest of the file stays as it is on disk.
void TTovrinConfig::SaveVolume() {
    const Tag_PlayerConfig& config = PlayerConfig();
    ChangeFile([&config](IniFile& ini) {
        return ini.WriteBool("Sound", "Mute", config.Mute) &&
               ini.WriteInteger("Sound", "Volume", config.Volume);
    });
}

// Empty when the key is missing or no file can be read.
std::string TTovrinConfig::GetLastFilePath() const {
    return ReadKey("FilePath", "LastFilePath");
}

void TTovrinConfig::SetLastFilePath(std::string_view path) {
    ChangeFile([path](IniFile& ini) { return ini.WriteString("FilePath", "LastFilePath", path); });
}

std::string TTovrinConfig::GetLastAspectProfile() const {
    return ReadKey("AspectRatio", "LastUsed");
}

void TTovrinConfig::SetLastAspectProfile(std::string_view name) {
    ChangeFile([name](IniFile& ini) { return ini.WriteString("AspectRatio", "LastUsed", name); });
}

std::string TTovrinConfig::GetSkinFileName() const {
    return PlayerConfig().SkinFileName;
}
