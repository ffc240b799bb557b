// scr_wenna, scr_dossa and scr_quend as the program loads them, through the decoder host: the names
// they answer to, their advanced settings, files they refuse, and a generated corpus decoded next to
// ffmpeg's conversion of the same files to ASS.
#include "AssEvents.h"
#include "MarkupCorpus.h"

#include "foundation/tests/TempDir.h"
#include "platform/text/CodePage.h"
#include "platform/win/Library.h"
#include "plugins/decoders/include/ScrPluginApi.h"
#include "subtitles/decoders/TPluginDecoderHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The folder the plug-ins are loaded from, fixed when the test is built through MARKUP_SYSTEM_DIR;
// TLoadedPlugin loads from it as well.
const std::string kSystem = MARKUP_SYSTEM_DIR;

class MarkupPlugins : public ::testing::Test {
protected:
    // Every test of the fixture shares this one host, built once for the suite and deleted after
    // its last test.
    static void SetUpTestSuite() { host = new TPluginDecoderHost(kSystem); }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }

    // The script decoded for the selector, or "(refused)".
    static std::string Decoded(std::u16string_view selector, std::string_view data, std::string& advanced) {
        std::string text;
        // Decode's flag picks the result: on refusal the text is dropped and "(refused)" comes
        // back, the string FilesOfNoSuchFormatAreNotDecoded compares against. `advanced` goes by
        // reference, so the caller sees the setting the plug-in hands back.
        return host->Decode(data, selector, "", advanced, text) ? text : std::string("(refused)");
    }

    static TPluginDecoderHost* host;
};

TPluginDecoderHost* MarkupPlugins::host = nullptr;

// The selector is either an extension with its dot or a format name, in either case. Each case
// checks one line by substring, so one data string appears twice to test the style line and the
// event line of the same script.
TEST_F(MarkupPlugins, EachFormatReachesItsDecoder) {
    const struct {
        std::u16string_view selector;
        const char* data;
        const char* line; // an event line the script must hold
    } cases[] = {
        {u".rt", "<time begin=1 end=2/>smil",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,0,smil\n"},
        {u"SMIL", "<time begin=1 end=2/>smil", "0:00:02.00,Default,,0,0,0,0,smil\n"},
        {u"SMIL", "<smil><body><par begin=\"1s\" dur=\"1.5s\"><text>w3c</text></par></body></smil>",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,0,0,0,0,w3c\n"},
        {u".smi", "<SYNC Start=10><P Class=A>sami<SYNC Start=20>",
         "0:00:00.01,0:00:00.02,Default,,0,0,0,0,sami\n"},
        {u".SAMI", "<SYNC Start=10><P Class=A>sami<SYNC Start=20>", ",Default,,0,0,0,0,sami\n"},
        {u".js", "1 2 VTJC jaco", ",Default,,0,0,0,0,{\\a6}jaco\n"},
        {u".jss", "1 2 VTJC jaco", ",Default,,0,0,0,0,{\\a6}jaco\n"},
        {u".js", "#D1\n1 2 D1 jaco", "Style: Style_1, , 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0 ,0, 0, 0\n"},
        {u".js", "#D1\n1 2 D1 jaco", "0:00:02.00,Style_1,,0,0,0,0,jaco\n"},
    };
    for (const auto& c : cases) {
        // A fresh setting for each case, so a setting handed back by one decode is not carried
        // into the next.
        std::string advanced;
        EXPECT_NE(Decoded(c.selector, c.data, advanced).find(c.line), std::string::npos) << c.data;
    }
}

// One plug-in library loaded on its own, for calling its exports directly.
class TLoadedPlugin {
public:
    // Loads kSystem/name.so. Copying is deleted so the destructor frees the module exactly once.
    explicit TLoadedPlugin(const char* name)
        : FModule(plat::win::LoadLibrary(kSystem + "/" + name + ".so")) {}
    ~TLoadedPlugin() { plat::win::FreeLibrary(FModule); }
    TLoadedPlugin(const TLoadedPlugin&) = delete;
    TLoadedPlugin& operator=(const TLoadedPlugin&) = delete;

    // The callers check the result for null before calling through it.
    template <class Fn> Fn Export(const char* name) const {
        return reinterpret_cast<Fn>(plat::win::GetProcAddress(FModule, name));
    }

private:
    plat::win::HMODULE FModule;
};

TEST(MarkupPluginExports, AnswerToTheStartsOfTheirNames) {
    const struct {
        const char* plugin;
        const char* type;
        int32_t result;
    } cases[] = {
        {"scr_wenna", "SMIL", 1},   {"scr_wenna", ".rt", 1},    {"scr_wenna", "sm", 1},
        {"scr_wenna", ".smil", 1},  {"scr_wenna", ".SMILE", 0}, {"scr_wenna", ".sm", 0},
        {"scr_wenna", ".RTX", 0},   {"scr_wenna", ".smi", 0},   {"scr_wenna", "", 0},
        {"scr_dossa", ".SMI", 1},   {"scr_dossa", ".sami", 1},  {"scr_dossa", "SAMI", 1},
        {"scr_dossa", ".SAMIX", 0}, {"scr_dossa", ".rt", 0},    {"scr_quend", ".JS", 1},
        {"scr_quend", "js", 1},     {"scr_quend", ".jss", 1},   {"scr_quend", ".JSX", 0},
        {"scr_quend", ".srt", 0},
    };
    for (const auto& c : cases) {
        // Each case loads the library anew and frees it at the end of the iteration.
        const TLoadedPlugin plugin(c.plugin);
        const auto isCompatible = plugin.Export<ScrIsCompatibleFn>(scr_exports::kIsCompatible);
        ASSERT_NE(isCompatible, nullptr) << c.plugin;
        EXPECT_EQ(isCompatible(c.type, static_cast<int32_t>(std::strlen(c.type)), nullptr, 0), c.result)
            << c.plugin << " " << c.type;
    }
}

TEST(MarkupPluginExports, SettingsDialogsNeedTheirPointersAndAnApplication) {
    const TLoadedPlugin wenna("scr_wenna");
    // `advanced` points at a local array, so the checks can tell whether a plug-in replaced or
    // cleared the pointer.
    char setting[] = "x";
    char* advanced = setting;
    int32_t length = 1;
    // wenna answers 0 and clears both the setting and its length.
    EXPECT_EQ(wenna.Export<ScrShowAdvancedFn>(scr_exports::kShowAdvanced)(0, &advanced, &length), 0);
    EXPECT_EQ(advanced, nullptr);
    EXPECT_EQ(length, 0);
    for (const char* name : {"scr_dossa", "scr_quend"}) {
        const TLoadedPlugin plugin(name);
        const auto show = plugin.Export<ScrShowAdvancedFn>(scr_exports::kShowAdvanced);
        advanced = setting;
        // dossa and quend answer 0 for a null pointer and for an owner of 0, and leave the
        // caller's pointer as it was.
        EXPECT_EQ(show(0, nullptr, &length), 0) << name;
        EXPECT_EQ(show(0, &advanced, nullptr), 0) << name;
        EXPECT_EQ(show(0, &advanced, &length), 0) << name << ": no application runs here";
        EXPECT_EQ(advanced, setting);
    }
}

TEST_F(MarkupPlugins, AdvancedSettingsGoInAndComeBack) {
    // With an empty setting the SAMI plug-in takes the first class, ENUSCC, and hands its name
    // back. A setting given in lower case still picks FRFRCC and comes back exactly as given.
    const std::string twoClasses = "<SYNC Start=10><P Class=ENUSCC>en<P Class=FRFRCC>fr<SYNC Start=20>";
    std::string advanced;
    EXPECT_NE(Decoded(u".smi", twoClasses, advanced).find(",en\n"), std::string::npos);
    EXPECT_EQ(advanced, "ENUSCC");
    advanced = "frfrcc";
    EXPECT_NE(Decoded(u".smi", twoClasses, advanced).find(",fr\n"), std::string::npos);
    EXPECT_EQ(advanced, "frfrcc");

    // For the JS plug-in an empty setting comes back as "450.00" with a margin of 384 in the
    // event. Doubling it to 900 halves the margin to 192, and the setting returns with two
    // decimals.
    advanced = "";
    EXPECT_NE(Decoded(u".js", "1 2 VP225 x", advanced).find(",0,0,384,0,"), std::string::npos);
    EXPECT_EQ(advanced, "450.00");
    advanced = "900";
    EXPECT_NE(Decoded(u".js", "1 2 VP225 x", advanced).find(",0,0,192,0,"), std::string::npos);
    EXPECT_EQ(advanced, "900.00");

    // The RealText plug-in hands back an empty setting whatever was passed in.
    advanced = "anything";
    Decoded(u".rt", "<time begin=1 end=2/>x", advanced);
    EXPECT_EQ(advanced, "");
}

TEST_F(MarkupPlugins, FilesOfNoSuchFormatAreNotDecoded) {
    std::string binary;
    // The same 4096 bytes on every run, built from the index alone.
    for (int i = 0; i < 4096; ++i) {
        binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
    }
    for (const std::u16string_view selector : {u".rt", u".smi", u".js"}) {
        for (const std::string& data : {binary, std::string("plain text, no subtitles\n")}) {
            // A refused file must leave the caller's setting untouched.
            std::string advanced = "kept";
            EXPECT_EQ(Decoded(selector, data, advanced), "(refused)");
            EXPECT_EQ(advanced, "kept");
        }
    }
}

TEST_F(MarkupPlugins, HostileInputEndsWithinBounds) {
    // 100 MB on one line: a tag never closed, then text without markup.
    std::string oneLine = "<SYNC Start=10><P Class=A>" + std::string(100u << 20, 'x');
    std::string advanced;
    // The event has no closing SYNC; the check expects it to end 4 seconds after its start with
    // its text cut to 2499 characters.
    const std::string sami = Decoded(u".smi", oneLine, advanced);
    EXPECT_NE(sami.find("0:00:00.01,0:00:04.01,Default,,0,0,0,0," + std::string(2499, 'x') + "\n"),
              std::string::npos);
    // The first 26 bytes are exactly the SAMI prefix; they give way to a RealText tag and five
    // letters, which is 26 bytes again, so the 100 MB tail stays the same.
    oneLine.replace(0, 26, "<time begin=1 end=2/>" + std::string(5, 'y'));
    EXPECT_NE(Decoded(u".rt", oneLine, advanced).find("0:00:02.00"), std::string::npos);
    // The 27 replacement bytes are a JS line header with its time 1 to 2, again followed by the
    // long tail.
    oneLine.replace(0, 26, "1 2 VB xxxxxxxxxxxxxxxxxxxx");
    EXPECT_NE(Decoded(u".js", oneLine, advanced).find("0:00:02.00"), std::string::npos);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// ffmpeg's conversion of the file to ASS; empty when ffmpeg wrote nothing.
std::string PeerScript(const std::filesystem::path& input, const TCorpusFile& file) {
    // ffmpeg writes next to the input, ".ass" appended. `-y` overwrites a script left by an
    // earlier run, and the file's charset is passed only when the corpus entry names one.
    const std::filesystem::path output = input.string() + ".ass";
    const std::string charset = file.Charset != nullptr ? std::string(" -sub_charenc ") + file.Charset : "";
    const std::string command = "ffmpeg -nostdin -v quiet -y" + charset + " -i '" + input.string() + "' '" +
                                output.string() + "' >/dev/null 2>&1";
    // The exit status is ignored; what ffmpeg wrote is judged by reading the output file back.
    std::system(command.c_str());
    return ReadFile(output);
}

std::string Utf8(const std::string& text, int32_t codePage) {
    plat::text::WString wide;
    // Our decoded text goes from the file's code page to wide characters and back through
    // WideToAnsi before its events are compared with ffmpeg's.
    plat::text::MultiByteToWide(static_cast<uint32_t>(codePage), text, wide);
    return plat::text::WideToAnsi(wide);
}

TEST_F(MarkupPlugins, CorpusAgreesWithFfmpeg) {
    // Without ffmpeg there is nothing to compare against, so the test is skipped rather than
    // failed.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed; the comparison needs it as the peer";
    }
    const TempDir corpus;
    const std::filesystem::path folder = corpus.Path("markup_corpus");
    std::filesystem::create_directories(folder);
    for (const TCorpusFile& file : MarkupCorpus()) {
        SCOPED_TRACE(file.Name);
        const std::filesystem::path input = folder / file.Name;
        WriteFile(input, file.Bytes);
        const std::vector<TAssEvent> peer = ReadAssEvents(PeerScript(input, file));
        ASSERT_FALSE(peer.empty()) << "ffmpeg converted nothing";
        std::string advanced;
        // The file's extension is the selector, so each corpus name chooses the plug-in that
        // decodes it.
        const std::u16string selector = input.extension().u16string();
        const std::vector<TAssEvent> ours =
            ReadAssEvents(Utf8(Decoded(selector, file.Bytes, advanced), file.CodePage));
        ASSERT_EQ(ours.size(), peer.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // Times may differ by up to 10 units, as ReadAssEvents counts them.
            EXPECT_NEAR(ours[i].Start, peer[i].Start, 10) << "event " << i;
            // For a file marked OpenLast, the last event's end is not compared.
            if (!(file.OpenLast && i + 1 == ours.size())) {
                EXPECT_NEAR(ours[i].End, peer[i].End, 10) << "event " << i;
            }
            // When ffmpeg joins the classes, its text need only begin with ours.
            if (file.PeerJoinsClasses) {
                EXPECT_EQ(peer[i].Text.substr(0, ours[i].Text.size()), ours[i].Text) << "event " << i;
            } else {
                EXPECT_EQ(ours[i].Text, peer[i].Text) << "event " << i;
            }
        }
    }
}

} // namespace
