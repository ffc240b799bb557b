// The editor's settings dialog on a program folder of its own: the pages and tree, every setting
// shown and written back through "Pellit.ini" with the file's other bytes kept, Cancel reading the
// file again, the language list, the graph files of the three graph pages (by extension and FourCC
// too), the controls that have no counterpart on Linux, and the filters page, disabled with the reason
// while a running player owns the graph.
#include "editor/TPellitConf.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/config/TConfig.h"
#include "foundation/IniFile.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/TConfigPageTree.h"
#include "shared_ui/config/tests/FakeConfigChoosers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Sections and lines of other programs and the user's comments: saving must keep them byte for byte.
constexpr const char* kOtherBytes = "; kept comment\r\n[Other]\r\nKey=  spaced value ;x\r\n\r\n";
// One value per kind of control the round-trip test reads back: spin box, radio pair, check box,
// folder edit, delay, drive and language.
constexpr const char* kSettings = "[Profile Editor]\r\nNbFramesToCapture=45\r\nEventDoubleClickMode=1\r\n"
                                  "AutoCreateSelect=1\r\n[FilePath]\r\nStylesTemplatePath=/styles/\r\n"
                                  "[General]\r\nAutoBookmarkDelay=700\r\nLanguage=french.pellit.lang\r\n"
                                  "[DVDGeneral]\r\nDrive=/dev/sr9\r\n";

class EditorConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = folder.Path().string() + "/";
        // The folders the dialog reads language files from and writes the settings and graph files
        // into.
        for (const char* sub : {"INI", "System", "DVD/Graph", "Media/Graph"}) {
            fs::create_directories(program + sub);
        }
        settings = program + "INI/Pellit.ini";
        // Binary, so the CRLF line ends reach the file as written and the byte comparison after
        // saving holds.
        std::ofstream(settings, std::ios::binary) << kOtherBytes << kSettings;
        std::ofstream(program + "System/english.pellit.lang", std::ios::binary)
            << "<LANGUAGE NAME=\"English (UK)\">";
        // Written as UTF-16 with a byte-order mark, size times two bytes, so the list must decode
        // a name that is not plain 8-bit text.
        const std::u16string french = u"\uFEFF<LANGUAGE NAME=\"Fran\u00e7ais\">";
        std::ofstream(program + "System/french.pellit.lang", std::ios::binary)
            .write(reinterpret_cast<const char*>(french.data()),
                   static_cast<std::streamsize>(french.size() * 2));
        // A language file without a NAME attribute, which the list is expected to leave out.
        std::ofstream(program + "System/nameless.pellit.lang", std::ios::binary) << "<LANGUAGE>";
        config.SetRootFolder(program);
        pellit::TConfig::TLinks links;
        links.SystemFolder = program + "System/";
        links.OpticalDrives = [] { return std::vector<std::string>{"/dev/sr0", "/dev/sr1"}; };
        links.ShowError = [this](const std::u16string& text) { errors.push_back(text); };
        links.ApplyLanguage = [this] { ++languageApplied; };
        // Reads remote on each call, so a test can switch modes between shows of the same dialog.
        links.RemoteMode = [this] { return remote; };
        dialog = std::make_unique<pellit::TConfig>(config, choosers, std::move(links));
        dialog->SetSettingsPath(settings);
        dialog->LoadSettings();
    }

    // Reports a missing control with its name but does not stop the test; the caller gets the null
    // pointer.
    template <class T> T* Control(const char* name) const {
        T* control = dialog->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    std::string Key(const char* section, const char* key) const {
        IniFile ini;
        ini.Load(settings.c_str());
        return ini.ReadString(section, key, "<none>");
    }

    bool Exists(const std::string& name) const { return fs::exists(program + name); }

    TestFolder folder;
    std::string program;
    std::string settings;
    TPellitConf config;
    FakeConfigChoosers choosers;
    std::unique_ptr<pellit::TConfig> dialog;
    std::vector<std::u16string> errors;
    int languageApplied = 0;
    bool remote = false;
};

TEST_F(EditorConfigTest, TheTreeHoldsNinePagesInThreeGroupsAndOnlyPagesCanBeChosen) {
    dialog->show();
    auto* tree = Control<QTreeWidget>("Tr_Config");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QStringList pages;
    for (int group = 0; group < 3; ++group) {
        // Group items are headings only; just the nine pages can be selected.
        EXPECT_FALSE(tree->topLevelItem(group)->flags() & Qt::ItemIsSelectable);
        for (int page = 0; page < tree->topLevelItem(group)->childCount(); ++page) {
            pages << tree->topLevelItem(group)->child(page)->text(0);
        }
    }
    EXPECT_EQ(pages, (QStringList{"Interface", "Directories", "Information", "DVD Graph", "Media Graph",
                                  "Transcriber Graph", "Filters Configuration", "Graph Log", "Properties"}));
    // The dialog opens on the Interface page.
    EXPECT_EQ(dialog->CurrentPage(), pellit::TConfig::kInterface);
    struct Case {
        int page;
        bool saveGraph;
    };
    for (const Case& c :
         {Case{pellit::TConfig::kDvdGraph, true}, Case{pellit::TConfig::kTransGraph, true},
          Case{pellit::TConfig::kGraphLog, false}, Case{pellit::TConfig::kProperties, false}}) {
        // Selecting through the tree, as a user would, must move the dialog's current page and
        // show the save-graph button only on graph pages.
        Control<TConfigPageTree>("Tr_Config")->SelectPage(c.page);
        EXPECT_EQ(dialog->CurrentPage(), c.page);
        EXPECT_EQ(Control<QPushButton>("Bt_SaveGraphToFile")->isVisible(), c.saveGraph) << c.page;
    }
}

TEST_F(EditorConfigTest, SettingsRoundTripThroughTheFileKeepingItsOtherBytes) {
    dialog->show();
    EXPECT_EQ(Control<QSpinBox>("Ed_NbOfFrames")->value(), 45);
    EXPECT_TRUE(Control<QRadioButton>("Rb_EditDirect")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("Ed_StylesTemplateDir")->text(), "/styles/");
    // The delay spin box shows General/AutoBookmarkDelay from the file.
    EXPECT_EQ(Control<QSpinBox>("Ud_AutoStartDelay")->value(), 700);
    // A stored drive that is not present now stays chosen.
    EXPECT_EQ(Control<QComboBox>("Ed_DvdDrive")->currentData().toString(), "/dev/sr9");
    EXPECT_EQ(Control<QComboBox>("Cb_Language")->currentText(), QString::fromUtf16(u"Fran\u00e7ais"));

    Control<QSpinBox>("Ed_NbOfFrames")->setValue(12);
    Control<QRadioButton>("Rb_OpenEditor")->setChecked(true);
    Control<QAbstractButton>("Ch_AutoCreateSelect")->setChecked(false);
    Control<QLineEdit>("Ed_StylesTemplateDir")->setText("/templates/");
    // The file is expected to hold 10, not 5, so the control does not keep 5 as given.
    Control<QSpinBox>("Ud_AutoStartDelay")->setValue(5);
    // The list is Auto, /dev/sr0, /dev/sr1, then "/dev/sr9 (not present)", so index 2 saves
    // /dev/sr1.
    Control<QComboBox>("Ed_DvdDrive")->setCurrentIndex(2);
    ASSERT_TRUE(dialog->SaveSettings());
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {
        {"Profile Editor", "NbFramesToCapture", "12"}, {"Profile Editor", "EventDoubleClickMode", "0"},
        {"Profile Editor", "AutoCreateSelect", "0"},   {"FilePath", "StylesTemplatePath", "/templates/"},
        {"General", "AutoBookmarkDelay", "10"},        {"DVDGeneral", "Drive", "/dev/sr1"},
        {"General", "Language", "french.pellit.lang"},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(Key(k.section, k.key), k.value) << k.key;
    }
    // The other program's section and the comment stay at the start of the file, unchanged.
    EXPECT_EQ(ReadBytes(settings).substr(0, std::string(kOtherBytes).size()), kOtherBytes);
    // The language was not changed, so it is not applied to the forms.
    EXPECT_EQ(languageApplied, 0);
    // Saving again without a change writes the same bytes.
    const std::string saved = ReadBytes(settings);
    dialog->show();
    ASSERT_TRUE(dialog->SaveSettings());
    EXPECT_EQ(ReadBytes(settings), saved);

    // Reopened, the dialog shows what was saved.
    dialog->hide();
    dialog->show();
    EXPECT_EQ(Control<QSpinBox>("Ed_NbOfFrames")->value(), 12);
    EXPECT_TRUE(Control<QRadioButton>("Rb_OpenEditor")->isChecked());
}

TEST_F(EditorConfigTest, CancelReadsTheFileAgain) {
    dialog->show();
    Control<QSpinBox>("Ed_NbOfFrames")->setValue(3);
    Control<QSpinBox>("Ud_AutoStartDelay")->setValue(9000);
    // Puts the controls into the settings object only; nothing is written to the file.
    dialog->StoreControls();
    EXPECT_EQ(PellitSettings().NbFramesToCapture, 3);
    Control<QPushButton>("Bt_Cancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Cancel restores both values from the file, undoing what StoreControls set.
    EXPECT_EQ(PellitSettings().NbFramesToCapture, 45);
    EXPECT_EQ(VokradConfig().AutoBookmarkDelay, 700);
    dialog->show();
    // Shown again, the control holds the file's value, not the 9000 typed before.
    EXPECT_EQ(Control<QSpinBox>("Ud_AutoStartDelay")->value(), 700);
}

TEST_F(EditorConfigTest, LanguagesAreListedByTheirNamesAndAnotherChoiceIsApplied) {
    dialog->show();
    auto* list = Control<QComboBox>("Cb_Language");
    ASSERT_EQ(list->count(), 2) << "a file without a name is left out";
    EXPECT_EQ(list->itemText(0), "English (UK)");
    // Though the member starts true, it is expected false after showing until the user picks a
    // language.
    EXPECT_FALSE(dialog->LanguageChanged());
    list->setCurrentIndex(0);
    // Emitted by hand because setCurrentIndex does not emit activated.
    Q_EMIT list->activated(0);
    EXPECT_TRUE(dialog->LanguageChanged());
    ASSERT_TRUE(dialog->SaveSettings());
    EXPECT_EQ(Key("General", "Language"), "english.pellit.lang");
    // Saving after a language choice applies it to the forms once.
    EXPECT_EQ(languageApplied, 1);
}

TEST_F(EditorConfigTest, SaveWritesTheThreeDefaultGraphs) {
    dialog->show();
    ASSERT_TRUE(dialog->SaveSettings());
    // The default graph files are named by kind and kProduct, in the DVD and Media graph folders.
    for (const char* file : {"DVD/Graph/dvd.pellit.defexgr", "Media/Graph/media.pellit.defexgr",
                             "Media/Graph/transcriber.pellit.defexgr"}) {
        EXPECT_TRUE(Exists(file)) << file;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorConfigTest, ExtensionAndFourCCGraphsOfTheMediaAndTranscriberPages) {
    dialog->show();
    for (const char* kind : {"Media", "Trans"}) {
        SCOPED_TRACE(kind);
        const std::string stem = std::string(kind) == "Media" ? "media" : "transcriber";
        auto* extension = Control<QLineEdit>(QString("Ed_%1_AddExt").arg(kind).toLatin1());
        auto* addExtension = Control<QPushButton>(QString("Bt_%1_AddExtention").arg(kind).toLatin1());
        extension->setText(".avi");
        addExtension->click();
        // An extension given with a leading dot empties the field and writes no file with an empty
        // extension.
        EXPECT_EQ(extension->text(), "");
        EXPECT_FALSE(Exists("Media/Graph/" + stem + ".pellit.ext-.defexgr"));
        extension->setText("avi");
        addExtension->click();
        EXPECT_TRUE(Exists("Media/Graph/" + stem + ".pellit.ext-avi.defexgr"));

        auto* characters = Control<QLineEdit>(QString("Ed_%1_FourCC").arg(kind).toLatin1());
        auto* hex = Control<QLineEdit>(QString("Ed_%1_FourCCHex").arg(kind).toLatin1());
        auto* addFourCC = Control<QPushButton>(QString("Bt_%1_AddFourCC").arg(kind).toLatin1());
        // An all-zero code leaves the add button disabled.
        hex->setText("00 - 00 - 00 - 00");
        EXPECT_FALSE(addFourCC->isEnabled());
        characters->setText("");
        // Typed key by key, the hex field lists the character codes last character first: X 58, V
        // 56, I 49, D 44.
        QTest::keyClicks(characters, "DIVX");
        EXPECT_EQ(hex->text(), "58 - 56 - 49 - 44");
        addFourCC->click();
        EXPECT_TRUE(Exists("Media/Graph/" + stem + ".pellit.fourcc-58564944.defexgr"));
        auto* list = Control<QListWidget>(QString("Ch_%1_ExtGraph").arg(kind).toLatin1());
        // The added FourCC graph also appears in the page's list under that code.
        EXPECT_FALSE(list->findItems("FOURCC:58564944", Qt::MatchExactly).isEmpty());
    }
}

TEST_F(EditorConfigTest, WhatLinuxLacksIsDisabledWithTheReason) {
    dialog->show();
    // Each graph page has this control; on Linux it must be disabled and carry a tooltip.
    for (const char* name : {"Ch_DVD_AddToRot", "Ch_Media_AddToRot", "Ch_Trans_AddToRot"}) {
        auto* control = Control<QWidget>(name);
        EXPECT_FALSE(control->isEnabled()) << name;
        EXPECT_FALSE(control->toolTip().isEmpty()) << name;
    }
    // The editor has no filters explorer to open.
    EXPECT_FALSE(Control<QLabel>("Lb_DVD_FiltersManager")->isVisibleTo(dialog.get()));
}

TEST_F(EditorConfigTest, WithARunningPlayerTheFiltersPageIsDisabledWithTheReason) {
    auto* page = Control<QWidget>("Pg_Directshow");
    // The sequence true, false, true checks that each show sets the page's state again, both ways.
    for (const bool mode : {true, false, true}) {
        remote = mode;
        dialog->show();
        EXPECT_EQ(page->isEnabled(), !mode) << "remote " << mode;
        EXPECT_EQ(page->toolTip().contains("player owns the graph"), mode) << "remote " << mode;
        dialog->hide();
    }
}

} // namespace
