// The decoder host over real plug-in libraries built for the tests: which are kept, Init, the order
// of selection, the catch-all, buffers going back to their allocator, and failed or empty decodes
// reported by the script reader.
#include "subtitles/decoders/TPluginDecoderHost.h"

#include "platform/win/Library.h"
#include "subtitles/scripts/TScriptControl.h"

#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The plug-in folder comes from a macro set when the tests are built; every host and counter below
// reads that same folder.
const std::string kSystem = DECODER_TEST_SYSTEM_DIR;

// Calls a counter of a plug-in; loading it again reaches the instance the host holds.
int32_t PluginCounter(const char* plugin, const char* counter) {
    // The library is loaded by its path under the same folder, so the export found belongs to the
    // module the host already loaded, and FreeLibrary afterwards drops only this extra load. A
    // missing counter export reads as -1, which none of the expectations accepts.
    plat::win::HMODULE module = plat::win::LoadLibrary(kSystem + "/" + plugin + ".so");
    EXPECT_NE(module, nullptr) << plat::win::LastLibraryError();
    const auto read = reinterpret_cast<int32_t (*)()>(plat::win::GetProcAddress(module, counter));
    const int32_t value = read != nullptr ? read() : -1;
    plat::win::FreeLibrary(module);
    return value;
}

class DecoderHost : public ::testing::Test {
protected:
    // Each test gets its own host over the test folder, so an Init counter counts this fixture's
    // host plus any host the test makes itself.
    TPluginDecoderHost host{kSystem};

    std::string Decoded(std::u16string_view selector, std::string_view data, std::string& advanced) {
        std::string text;
        // A refused decode reads as "(refused)" so that tests can compare refusals and decoded
        // texts alike; the type argument is always empty here.
        return host.Decode(data, selector, "", advanced, text) ? text : std::string("(refused)");
    }
};

TEST_F(DecoderHost, KeepsPluginsWithTheRequiredExportsAndInitialisesThemOnce) {
    EXPECT_EQ(host.Loader().Count(), 3); // scr_d_noshow lacks ShowAdvanced
    TPluginDecoderHost second{kSystem};
    // Two: one Init for the fixture's host and one for `second`. scr_b_samilate is among the three
    // kept plug-ins, yet its counter is expected to stay at zero.
    EXPECT_EQ(PluginCounter("scr_a_sami", "TestInitCalls"), 2); // once per host that loaded it
    EXPECT_EQ(PluginCounter("scr_b_samilate", "TestInitCalls"), 0);
    EXPECT_EQ(PluginCounter("scr_c_generic", "TestInitCalls"), 2);
}

TEST_F(DecoderHost, FirstCompatiblePluginInLoadOrderDecodesElseTheCatchAll) {
    // Matching ignores case and a leading dot (".SMI", ".smi", "SAMI"). ".RT" reaches
    // scr_b_samilate, so scr_a_sami, first in load order, does not take it. Every other selector,
    // the empty one included, falls to scr_c_generic.
    const struct {
        std::u16string_view selector;
        const char* decoder;
    } cases[] = {{u".SMI", "scr_a_sami"},    {u".smi", "scr_a_sami"},    {u"SAMI", "scr_a_sami"},
                 {u".RT", "scr_b_samilate"}, {u".srt", "scr_c_generic"}, {u"SRT", "scr_c_generic"},
                 {u".JS", "scr_c_generic"},  {u".txt", "scr_c_generic"}, {u"", "scr_c_generic"}};
    for (const auto& c : cases) {
        std::string advanced;
        // The test plug-ins prefix their output with their own name, so finding "<name>: hello"
        // shows which one decoded.
        EXPECT_NE(Decoded(c.selector, "hello", advanced).find(std::string(c.decoder) + ": hello"),
                  std::string::npos)
            << c.decoder;
    }
}

TEST_F(DecoderHost, AdvancedSettingGoesInAndTheNewOneComesBack) {
    // The setting goes in as extra text, and scr_a_sami answers with its name and the old setting
    // in angle brackets.
    std::string advanced = "23.976";
    Decoded(u".SMI", "hello", advanced);
    EXPECT_EQ(advanced, "scr_a_sami<23.976>");
    // For the input "keep" the plug-in hands out no new setting, and the caller's string stays as
    // it was.
    advanced = "kept";
    Decoded(u".SMI", "keep", advanced);
    EXPECT_EQ(advanced, "kept");
}

TEST_F(DecoderHost, EveryBufferGoesBackToThePluginThatAllocatedIt) {
    std::string advanced = "x";
    // Every plug-in sees every kind of input, failures and empty results included, so a buffer
    // that any of these paths never returns shows up in a counter at the end.
    for (const std::u16string_view selector : {u".SMI", u".RT", u".srt"}) {
        for (const std::string_view data : {"hello", "keep", "nothing", "fail"}) {
            Decoded(selector, data, advanced);
        }
    }
    char* setting = nullptr;
    int32_t length = 0;
    // scr_b_samilate is chosen directly, with no extra text, and its dialog hands out one buffer
    // that counts as live until FreeBuffer returns it.
    ASSERT_TRUE(host.Loader().SelectCompatible(u".RT", nullptr, 0));
    ASSERT_EQ(host.Loader().ShowAdvanced(0, &setting, &length), 1);
    EXPECT_EQ(std::string(setting, static_cast<std::size_t>(length)), "scr_b_samilate setting");
    EXPECT_EQ(PluginCounter("scr_b_samilate", "TestLiveBuffers"), 1);
    host.Loader().FreeBuffer(nullptr, &setting);
    // After the free, no plug-in may still hold a live buffer from any of the decodes above.
    for (const char* plugin : {"scr_a_sami", "scr_b_samilate", "scr_c_generic"}) {
        EXPECT_EQ(PluginCounter(plugin, "TestLiveBuffers"), 0) << plugin;
    }
}

TEST_F(DecoderHost, FailedOrEmptyDecodesAreRefused) {
    std::string advanced;
    // A plug-in that fails and one that answers with nothing are both refusals, and so is empty
    // input.
    EXPECT_EQ(Decoded(u".SMI", "fail", advanced), "(refused)");
    EXPECT_EQ(Decoded(u".srt", "nothing", advanced), "(refused)");
    EXPECT_EQ(Decoded(u".srt", "", advanced), "(refused)");
}

TEST(DecoderHostWithoutPlugins, DecodesNothingAndCallsNothing) {
    // A folder that does not exist leaves the loader with no plug-ins. The loader's own Decode and
    // ShowAdvanced then answer 0 even with null arguments.
    TPluginDecoderHost host{kSystem + "/missing"};
    std::string advanced;
    std::string text;
    EXPECT_EQ(host.Loader().Count(), 0);
    EXPECT_FALSE(host.Decode("hello", u".srt", "", advanced, text));
    EXPECT_EQ(host.Loader().Decode("x", 1, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(host.Loader().ShowAdvanced(0, nullptr, nullptr), 0);
}

// The script reader over the host: a decoded script loads, one that holds no events is reported.
TEST(DecoderHostScripts, DecodedScriptsLoadAndEmptyOnesAreReported) {
    // The host is installed for the whole script unit. Each test here resets it with nullptr at
    // its end, and WithoutAHostOrAPluginNoDialogIsShown relies on starting without one.
    InitScriptControlUnit(std::make_unique<TPluginDecoderHost>(kSystem));
    TScriptControl script;
    ASSERT_TRUE(script.DecodeAndParse("hello", -1, u".srt")) << script.LoadError;
    EXPECT_EQ(script.Events.Count, 1);
    // The plug-in's new setting is kept on the script: scr_c_generic's name with the empty setting
    // it was given in brackets.
    EXPECT_EQ(script.Advanced, "scr_c_generic<>");

    // "noevents" decodes yet holds no events. Each of these inputs must fail and leave a load
    // error.
    for (const std::string_view data : {"", "nothing", "noevents", "fail"}) {
        EXPECT_FALSE(script.DecodeAndParse(data, -1, u".srt")) << data;
        EXPECT_FALSE(script.LoadError.empty()) << data;
        EXPECT_EQ(script.Events.Count, 1) << "the loaded script stays as it was";
    }
    InitScriptControlUnit(nullptr);
}

// The decoders write a fixed title; a converted file is titled after its name.
TEST(DecoderHostScripts, ADecodedScriptIsTitledAfterItsFile) {
    InitScriptControlUnit(std::make_unique<TPluginDecoderHost>(kSystem));
    // The file is written to a temporary folder and its path converted to the wide form LoadFile
    // takes. The expected title is the file name without folder or extension.
    const TempDir folder;
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(folder.Write("Night Walk.srt", "hello")), -1))
        << script.LoadError;
    EXPECT_EQ(script.Title, u"Night Walk");
    TScriptControl unnamed;
    ASSERT_TRUE(unnamed.DecodeAndParse("hello", -1, u".srt")) << unnamed.LoadError;
    EXPECT_EQ(unnamed.Title, u"") << "data without a file name gets no title";
    InitScriptControlUnit(nullptr);
}

// The text a plug-in kept from the last IsCompatible call.
std::string PluginLastExtra(const char* plugin) {
    // Reads an export the same way PluginCounter does, answering "(none)" when the plug-in lacks
    // it.
    plat::win::HMODULE module = plat::win::LoadLibrary(kSystem + "/" + plugin + ".so");
    const auto read = reinterpret_cast<const char* (*)()>(plat::win::GetProcAddress(module, "TestLastExtra"));
    const std::string extra = read != nullptr ? read() : "(none)";
    plat::win::FreeLibrary(module);
    return extra;
}

// What a script's ShowAdvanced answered, the setting it handed out, and FreeAdvanced's answer.
struct TShownSetting {
    int32_t Result;
    std::string Setting;
    int32_t Freed;
};

TShownSetting ShowScriptSetting(const TScriptControl& script, std::string given) {
    // `given` is a copy, so the pointer starts at a buffer the caller owns. When the dialog hands
    // out nothing the pointer still points there, and the cases expect FreeAdvanced to answer 0
    // for it.
    char* advanced = given.data();
    int32_t length = static_cast<int32_t>(given.size());
    const int32_t result = script.ShowAdvanced(0, &advanced, &length);
    // The setting is read with the length that came back, and is empty when the pointer came back
    // null.
    const std::string setting(advanced != nullptr ? advanced : "", advanced != nullptr ? length : 0);
    return {result, setting, script.FreeAdvanced(&advanced)};
}

TEST(DecoderHostScripts, TheDialogOfThePluginForTheFileNameIsShownAndItsSettingFreedThere) {
    InitScriptControlUnit(std::make_unique<TPluginDecoderHost>(kSystem));
    // The extension is taken from the last path component, so the dot in "folder.x" does not
    // count. A name without an extension, ".ssa" and ".ASS" are treated as native: no dialog, and
    // the setting untouched.
    const struct {
        const char16_t* fileName;
        const char* given;
        int32_t result;
        const char* setting;
        int32_t freed; // 1 when the setting went back to the plug-in
    } cases[] = {
        {u"movie.smi", "23.976", 1, "scr_a_sami setting", 1},
        {u"folder.x/movie.RT", "", 1, "scr_b_samilate setting", 1},
        {u"movie.srt", "25", 1, "scr_c_generic setting", 1}, // the catch-all
        {u"movie", "25", 0, "25", 0},                        // no extension counts as native
        {u"movie.smi", "keep", 1, "keep", 0}, // the caller's own string is never freed by a plug-in
        {u"movie.ssa", "25", 0, "25", 0},     // native scripts have no dialog
        {u"movie.ASS", "25", 0, "25", 0},
    };
    for (const auto& c : cases) {
        TScriptControl script;
        script.FileName = c.fileName;
        const TShownSetting shown = ShowScriptSetting(script, c.given);
        EXPECT_EQ(shown.Result, c.result) << c.given;
        EXPECT_EQ(shown.Setting, c.setting);
        EXPECT_EQ(shown.Freed, c.freed);
    }
    // None of the dialogs above may leave a buffer live in any plug-in.
    for (const char* plugin : {"scr_a_sami", "scr_b_samilate", "scr_c_generic"}) {
        EXPECT_EQ(PluginCounter(plugin, "TestLiveBuffers"), 0) << plugin;
    }
    InitScriptControlUnit(nullptr);
}

TEST(DecoderHostScripts, ThePluginIsChosenWithTheScriptsSettingAsExtraText) {
    InitScriptControlUnit(std::make_unique<TPluginDecoderHost>(kSystem));
    TScriptControl script;
    script.FileName = u"movie.smi";
    // Choosing the plug-in for the dialog passes the script's setting as IsCompatible's extra
    // text, which scr_a_sami keeps for PluginLastExtra to read.
    ShowScriptSetting(script, "ENCC");
    EXPECT_EQ(PluginLastExtra("scr_a_sami"), "ENCC");
    InitScriptControlUnit(nullptr);
}

TEST(DecoderHostScripts, ASettingGoesBackToItsPluginWhateverWasChosenSince) {
    auto owned = std::make_unique<TPluginDecoderHost>(kSystem);
    // The raw pointer is taken before ownership moves to the script unit, which keeps the host
    // alive until the reset at the end.
    TPluginDecoderHost* host = owned.get();
    InitScriptControlUnit(std::move(owned));
    TScriptControl sami;
    sami.FileName = u"movie.smi";
    char* advanced = nullptr;
    int32_t length = 0;
    ASSERT_EQ(sami.ShowAdvanced(0, &advanced, &length), 1);
    std::string text;
    std::string setting;
    // Decoding ".RT" makes scr_b_samilate current, yet the free below must still reach scr_a_sami,
    // whose buffer is still live.
    ASSERT_TRUE(host->Decode("hello", u".RT", "", setting, text)); // another plug-in is current now
    EXPECT_EQ(PluginCounter("scr_a_sami", "TestLiveBuffers"), 1);
    EXPECT_EQ(sami.FreeAdvanced(&advanced), 1);
    // FreeAdvanced clears the pointer, so a second call finds nothing and answers 0.
    EXPECT_EQ(advanced, nullptr);
    EXPECT_EQ(PluginCounter("scr_a_sami", "TestLiveBuffers"), 0);
    EXPECT_EQ(sami.FreeAdvanced(&advanced), 0); // nothing left to free
    InitScriptControlUnit(nullptr);
}

TEST(DecoderHostScripts, WithoutAHostOrAPluginNoDialogIsShown) {
    TScriptControl script;
    script.FileName = u"movie.smi";
    // With no host installed the script shows no dialog, and a host over a folder with no plug-ins
    // does the same.
    EXPECT_EQ(ShowScriptSetting(script, "x").Result, 0);
    InitScriptControlUnit(std::make_unique<TPluginDecoderHost>(kSystem + "/missing"));
    EXPECT_EQ(ShowScriptSetting(script, "x").Result, 0);
    InitScriptControlUnit(nullptr);
}

} // namespace
