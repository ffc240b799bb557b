// The editor's first-run settings give new scripts and languages the look the player gives subtitle
// files without a style of their own. Without them a new style takes colour 16,16,16, which is the
// player's overlay colour key: its text was drawn transparent over the film.
#include "foundation/IniFile.h"
#include "player/model/controllers/TVideoControl.h"
#include "player/model/settings/TIniExchange.h"
#include "player/model/settings/TVokradConfigKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TSubtitleStyleRecord DefaultStyleOf(const std::string& path) {
    IniFile ini;
    EXPECT_TRUE(ini.Load(path.c_str())) << path;
    TIniExchange keys(ini, TIniExchange::Direction::Read);
    Tag_VokradConfig config;
    TSubtitleStyleRecord style{};
    TVokradConfigKeys::Exchange(keys, config, style);
    return style;
}

TEST(FirstRunSettingsTest, NewStylesLookAsThePlayersDefaultStyle) {
    const TSubtitleStyleRecord editor =
        DefaultStyleOf(std::string(EDITOR_FIRST_RUN_FOLDER) + "/ini/Pellit.ini");
    const TSubtitleStyleRecord player =
        DefaultStyleOf(std::string(PLAYER_FIRST_RUN_FOLDER) + "/INI/Tovrin.ini");
    EXPECT_NE(editor.primaryColour, TVideoControl::kDefaultColorKey) << "drawn transparent by the player";
    EXPECT_EQ(editor.primaryColour, player.primaryColour);
    EXPECT_EQ(editor.tertiaryColour, player.tertiaryColour);
    EXPECT_EQ(editor.backColour, player.backColour);
    EXPECT_EQ(editor.borderStyle, player.borderStyle);
    EXPECT_EQ(editor.outline, player.outline);
    EXPECT_EQ(editor.shadow, player.shadow);
    EXPECT_EQ(editor.fontSize, player.fontSize);
    EXPECT_EQ(editor.alignment, player.alignment);
    EXPECT_EQ(editor.marginV, player.marginV);
}

} // namespace
