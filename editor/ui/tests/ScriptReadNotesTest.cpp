// A SubRip file with a cue its decoder cannot read, read into the editor every way a subtitle file comes
// in: opened as the profile (the open dialog, a recent file, "/O:" on the command line, the import
// dialog's second profile), named by a language profile (a plain ".ds", a member of a ".zds"), added as
// a timed script, and read again after its decoder's settings changed. Each way says what the decoder
// dropped in the same words, once, when the file is read, and the error window shows it; refreshing the
// views says nothing more. The decoder is the real line-format plug-in of the program folder with its
// own settings dialog.
#include "editor/TPellitConf.h"
#include "editor/TProfileDocument.h"
#include "editor/ui/TProp_TimedScript.h"
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ProfileToolsFixture.h"
#include "platform/text/CodePage.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/errors/TErrorControl.h"
#include "subtitles/decoders/TPluginDecoderHost.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/zip/TZipControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Cue 2's times cannot be read: the decoder drops it and reads cues 1 and 3.
constexpr const char* kDamagedSubRip = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n"
                                       "2\r\n00:00:0x,000 --> 00:00:04,000\r\nGarbage times\r\n\r\n"
                                       "3\r\n00:00:05,000 --> 00:00:06,000\r\nThree\r\n";
constexpr const char16_t* kDropped = u"Cue 2 (line 5) was dropped: its lines match no entry of the format.\n";

std::u16string Wide(const std::string& text) {
    return plat::text::AnsiToWide(text);
}

std::u16string ReadWithChanges(const std::u16string& script) {
    return u"The script " + script + u" was read with changes:\n" + kDropped;
}

class ScriptReadNotesTest : public ProfileToolsFixture {
protected:
    ScriptReadNotesTest() { realPropertyDialogs_ = true; }

    void SetUp() override {
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        system_ = dist != nullptr ? fs::path(dist) / "System" : fs::path();
        if (!fs::exists(system_ / "scr_tamble.so")) {
            GTEST_SKIP() << "the program folder with scr_tamble.so is not built (TOVRIN_DIST_DIR)";
        }
        ProfileToolsFixture::SetUp();
        // The main form's start-up took the plug-ins beside the test program: there are none.
        InitScriptControlUnit(std::make_unique<TPluginDecoderHost>(system_.string()));
        ErrorControl()->AddListener(this, kListenerTag, &KeepReport);
        // An earlier test of this program may have asked the application to quit: until its own loop
        // has run once more, every dialog's loop would end at once.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QApplication::exec();
    }
    void TearDown() override {
        if (IsSkipped()) {
            return;
        }
        ErrorControl()->AddListener(this, kListenerTag, nullptr);
        InitScriptControlUnit(nullptr);
        ProfileToolsFixture::TearDown();
    }

    // A copy of the damaged file of its own for each way, so that no script pool holds it already.
    std::string Damaged(const std::string& name) {
        const std::string path = files_dir_ / name;
        std::ofstream(path, std::ios::binary) << kDamagedSubRip;
        return path;
    }
    // A plain language profile naming the file by its name, beside it.
    std::string PlainLanguage(const std::string& name, const std::string& script) {
        const std::string path = files_dir_ / name;
        std::ofstream(path, std::ios::binary) << "[Script]\r\nload: " + script + "\r\n";
        return path;
    }
    // A profile archive of one language whose profile names the file, a member of the archive.
    std::string Archive(const std::string& name, const std::string& script) {
        const std::string path = files_dir_ / name;
        const std::string volumes = "[Header]\r\nTitle: Damaged\r\n\r\n[Volumes]\r\nVolume: Disc\r\n"
                                    "Language: English\r\nScript: 1-English.ds\r\n";
        const std::string language = "[Script]\r\nload: " + script + "\r\n";
        const std::string subRip = kDamagedSubRip;
        TZipControl zip;
        EXPECT_TRUE(zip.Create(path.c_str()));
        EXPECT_TRUE(zip.AddEntry("volumes.vl", volumes.data(), static_cast<uint32_t>(volumes.size())));
        EXPECT_TRUE(zip.AddEntry("1-English.ds", language.data(), static_cast<uint32_t>(language.size())));
        EXPECT_TRUE(zip.AddEntry(script.c_str(), subRip.data(), static_cast<uint32_t>(subRip.size())));
        EXPECT_TRUE(zip.Close());
        return path;
    }

    // The reports that tell what a decoder dropped.
    std::vector<std::u16string> DecoderReports() const {
        std::vector<std::u16string> found;
        std::copy_if(reports_.begin(), reports_.end(), std::back_inserter(found),
                     [](const std::u16string& text) {
                         return text.find(u"was read with changes") != std::u16string::npos;
                     });
        return found;
    }
    std::u16string ErrorWindowText() const { return forms_.Errors->Text().toStdU16String(); }

    // The timed script properties of the tool scripts' first script; in its decoder's own settings
    // dialog the frame rate 25 is typed and confirmed.
    bool ChangeDecoderSettings() {
        TProp_TimedScript& dialog = forms_.Properties->TimedScript();
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            QTimer::singleShot(0, &dialog, [] {
                QWidget* settings = QApplication::activeModalWidget();
                if (settings == nullptr || settings->objectName() != "101") {
                    return;
                }
                settings->findChild<QLineEdit*>("1002")->setText("25");
                settings->findChild<QPushButton*>("OK")->click();
            });
            dialog.findChild<QPushButton*>("Bt_Advanced")->click();
            if (dialog.isVisible()) {
                dialog.findChild<QPushButton*>("Bt_Cancel")->click(); // the settings were not confirmed
            }
        });
        tools_->Scripts().Grid()->setCurrentCell(0, 0);
        tools_->Scripts().findChild<QAction*>("Ac_Properties")->trigger();
        return shown;
    }

    static constexpr uint32_t kListenerTag = 0x5C71;
    static uint8_t KeepReport(void* user, uint32_t, uint32_t event, intptr_t a, intptr_t, intptr_t) {
        if (event == TErrorControl::kErrorEvent && a != 0) {
            static_cast<ScriptReadNotesTest*>(user)->reports_.emplace_back(
                reinterpret_cast<const char16_t*>(a));
        }
        return 1;
    }

    fs::path system_;
    std::vector<std::u16string> reports_;
};

TEST_F(ScriptReadNotesTest, EveryWayOfReadingAFileSaysOnceWhatItsDecoderDropped) {
    struct Way {
        const char* name;
        // Reads the file in; answers the name the report gives the script.
        std::function<std::u16string()> read;
    };
    const Way ways[] = {
        {"Add Existing Timed Script",
         [&] {
             const std::string path = Damaged("added.srt");
             files_.Chosen = {Wide(path)};
             tools_->Scripts().findChild<QAction*>("Ac_AddScript")->trigger();
             return Wide(path);
         }},
        {"File > Open Profile",
         [&] {
             const std::string path = Damaged("opened.srt");
             dialogs_.Chosen = Wide(path);
             forms_.Main->Action("Ac_Open")->trigger();
             return Wide(path);
         }},
        {"a recent profile",
         [&] {
             const std::string path = Damaged("recent.srt");
             PellitSettings().History[0] = path;
             forms_.Main->RebuildHistoryMenu();
             forms_.Main->findChild<QAction*>("Me_His1")->trigger();
             return Wide(path);
         }},
        {"/O: on the command line",
         [&] {
             const std::string path = Damaged("command line.srt");
             forms_.Main->RunCommandLine(u"/O:\"" + Wide(path) + u"\"");
             return Wide(path);
         }},
        {"a language profile naming the file",
         [&] {
             const std::string path = Damaged("named.srt");
             dialogs_.Chosen = Wide(PlainLanguage("named.ds", "named.srt"));
             forms_.Main->Action("Ac_Open")->trigger();
             return Wide(path);
         }},
        {"a profile archive whose language names its member",
         [&] {
             dialogs_.Chosen = Wide(Archive("member.zds", "member.srt"));
             forms_.Main->Action("Ac_Open")->trigger();
             return std::u16string(u"member.srt");
         }},
        {"the import dialog's second profile",
         [&] {
             const std::string path = Damaged("second.srt");
             dialogs_.Chosen = Wide(path);
             TDVDProfile second;
             forms_.Main->Document().OpenProfile(&second, TProfileDocument::kNoHistoryEntry);
             return Wide(path);
         }},
        {"the decoder's settings changed",
         [&] {
             const std::string path = Damaged("settings.srt");
             forms_.Main->RunCommandLine(u"/O:\"" + Wide(path) + u"\"");
             reports_.clear(); // the opening told it: now it is read again
             EXPECT_TRUE(ChangeDecoderSettings());
             EXPECT_EQ(Profile().Pool->Entries.Head->GetScript()->Advanced, "25.0000");
             return Wide(path);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        forms_.Errors->hide();
        reports_.clear();
        const std::u16string script = way.read();
        const std::u16string expected = ReadWithChanges(script);
        EXPECT_EQ(DecoderReports(), std::vector<std::u16string>{expected});
        EXPECT_TRUE(forms_.Errors->isVisible());
        EXPECT_EQ(ErrorWindowText(), expected.substr(0, expected.size() - 1)) << "the window shows it";
        // Refreshing the views reads nothing: nothing more is told.
        shared_.RefreshProfileViews(nullptr);
        forms_.Main->AutoRefreshTick();
        QApplication::processEvents();
        EXPECT_EQ(DecoderReports().size(), 1u);
    }
}

} // namespace
