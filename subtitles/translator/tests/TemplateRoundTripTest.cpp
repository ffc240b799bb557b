/*
 * Tests the language-template writer and the translator. It compares single form blocks and string
 * blocks against exact UTF-16 text, and checks which components are left out, including Qt's inner
 * widgets. It then saves a template full of awkward captions, translates a second identically
 * built form from it, and has xmllint confirm that each saved file is well-formed. FormBlock
 * renders one form's block through a fresh TTranslator, and ExpectWellFormed shells out to the
 * xmllint program configured at build time.
 */
#include "subtitles/translator/TLanguageTemplate.h"

#include "foundation/TMemoryObject.h"
#include "foundation/tests/TempDir.h"
#include "subtitles/translator/TStringCollection.h"
#include "subtitles/translator/TTranslator.h"
#include "subtitles/translator/tests/TestForm.h"

#include <QKeySequenceEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The buffer holds UTF-16 text, and TextLength counts code units, not bytes.
std::u16string FormBlock(QWidget* form) {
    TMemoryObject buffer(256);
    TTranslator().WriteFormTemplate(buffer, form);
    return std::u16string(buffer.Text(), static_cast<std::size_t>(buffer.TextLength()));
}

// xmllint's verdict on the file; skips the test when xmllint is not installed.
void ExpectWellFormed(const std::string& path) {
    // XMLLINT_PROGRAM comes from the build. CMake marks a program it could not find with a
    // "-NOTFOUND" value, so both that and an empty value mean xmllint is unavailable.
    const std::string xmllint = XMLLINT_PROGRAM;
    if (xmllint.empty() || xmllint.find("NOTFOUND") != std::string::npos) {
        // GTEST_SKIP only returns from this helper. The calling test keeps running, but it is
        // reported as skipped.
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    }
    const std::string command = xmllint + " --noout '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The form's windowTitle becomes its Caption attribute. A component with a tooltip gets a second,
// indented Hint line, and the children appear in the order they were created.
TEST(TemplateWriter, FormBlocksAreWrittenByteForByte) {
    QWidget form;
    form.setObjectName("FAbout");
    form.setWindowTitle("About");
    auto* version = new QLabel("Version", &form);
    version->setObjectName("Lb_Version");
    auto* ok = new QPushButton("OK", &form);
    ok->setObjectName("Bt_Ok");
    ok->setToolTip("Close");
    EXPECT_EQ(FormBlock(&form), u"        <FAbout Caption=\"About\">"
                                u"                <Lb_Version\tText=\"Version\" />\r\n"
                                u"                <Bt_Ok\tText=\"OK\"\r\n"
                                u"                  \tHint=\"Close\" />\r\n"
                                u"        </FAbout>\r\n\r\n");
}

// "abc" is written before "Zed" even though it was added second and 'Z' comes before 'a' in ASCII,
// so keys are not sorted in plain code-unit order. The text is escaped for XML: & becomes &amp;, "
// becomes &quot;, and < and > become &lt; and &gt;.
TEST(TemplateWriter, StringBlocksAreWrittenByteForByteInKeyOrder) {
    TStringCollection strings("Messages");
    strings.Add("Zed", u"Last <one>");
    strings.Add("abc", u"First & \"only\"");
    TMemoryObject buffer(256);
    TTranslator().WriteStringsTemplate(buffer, strings);
    EXPECT_EQ(std::u16string(buffer.Text(), static_cast<std::size_t>(buffer.TextLength())),
              u"        <Messages >\r\n"
              u"                <abc\tText=\"First &amp; &quot;only&quot;\" />\r\n"
              u"                <Zed\tText=\"Last &lt;one&gt;\" />\r\n"
              u"        </Messages>\r\n\r\n");
}

// Each component is excluded for a different reason. The panel has tag -999, the check box's name
// contains "_nt_", and the button's caption is a single space. The radio button's class
// "TRadioButton" is not mapped, and "Ed Name" contains a space, which an XML element name cannot.
TEST(TemplateWriter, LeavesOutComponentsNotMeantForTranslation) {
    TestForm built;
    built.label->setText("Shown");
    built.panel->setText("Hidden by tag");
    built.panel->setProperty(translator::kTagProperty, translator::kTagNotTranslated);
    built.check->setText("Hidden by name");
    built.check->setObjectName("Cb_nt_Loop");
    built.button->setText(" ");
    built.radio->setText("Unmapped class");
    built.edit->setText("Unusable name");
    built.edit->setObjectName("Ed Name");
    const std::u16string block = FormBlock(built.form.get());
    EXPECT_NE(block.find(u"<Lb_Title\tText=\"Shown\""), std::u16string::npos);
    for (const char16_t* absent :
         {u"Pn_Status", u"Cb_nt_Loop", u"Bt_Ok", u"Rb_Other", u"Ed Name", u"Mm_Notes"}) {
        EXPECT_EQ(block.find(absent), std::u16string::npos) << QString::fromUtf16(absent).toStdString();
    }
}

// Qt's inner widgets are no components of the form: a spin box's line edit showing its value, a key
// editor's line edit, a scroll area's viewport and a tab widget's page holder are not listed, while the
// form's own components inside the last two are; a language file naming an inner widget changes nothing.
TEST(TemplateWriter, ListsTheFormsOwnComponentsAndNoneOfQtsInnerWidgets) {
    // QSpinBox, QKeySequenceEdit, QScrollArea and QTabWidget have no class in ClassOfWidget, so
    // they are never written themselves. Only the named labels and the check box inside them
    // appear in the block.
    QWidget form;
    form.setObjectName("FConfig");
    form.setWindowTitle("Settings");
    auto* delay = new QSpinBox(&form);
    delay->setObjectName("Se_Delay");
    delay->setSuffix(" ms");
    delay->setValue(10);
    auto* key = new QKeySequenceEdit(QKeySequence("Ctrl+K"), &form);
    key->setObjectName("Hk_Key");
    auto* label = new QLabel("Delay", &form);
    label->setObjectName("Lb_Delay");
    auto* scroll = new QScrollArea(&form);
    scroll->setObjectName("Sb_Pages");
    auto* inside = new QLabel("Inside");
    inside->setObjectName("Lb_Inside");
    scroll->setWidget(inside);
    auto* tabs = new QTabWidget(&form);
    tabs->setObjectName("Pc_Tabs");
    auto* page = new QWidget;
    page->setObjectName("Ts_Page");
    auto* loop = new QCheckBox("Loop", page);
    loop->setObjectName("Cb_Loop");
    tabs->addTab(page, "Page");

    EXPECT_EQ(FormBlock(&form), u"        <FConfig Caption=\"Settings\">"
                                u"                <Lb_Delay\tText=\"Delay\" />\r\n"
                                u"                <Lb_Inside\tText=\"Inside\" />\r\n"
                                u"                <Cb_Loop\tText=\"Loop\" />\r\n"
                                u"        </FConfig>\r\n\r\n");

    TempDir dir;
    // The file names the spin box's inner line edit by its "qt_" name. Because that object is not
    // a component, the spin box still shows "10 ms" afterwards, while Cb_Loop takes its new text.
    const std::string path =
        dir.Write("inner.tovrin.lang", "<LANGUAGE><FORM><FConfig><qt_spinbox_lineedit Text=\"99\" />"
                                       "<Cb_Loop Text=\"Boucle\" /></FConfig></FORM></LANGUAGE>");
    TTranslator translator;
    ASSERT_TRUE(translator.LoadFile(path.c_str()));
    translator.TranslateForm(&form);
    EXPECT_EQ(loop->text(), "Boucle");
    EXPECT_EQ(delay->text(), "10 ms");
    EXPECT_EQ(delay->value(), 10);
}

// The captions cover XML specials, accelerator ampersands, a tab, an apostrophe, non-Latin scripts
// and a character outside the BMP. They are assigned in turn, with component i getting awkward[i %
// 10], and each hint is "hint " plus that caption.
TEST(TemplateWriter, AWrittenTemplateTranslatesBackEveryAwkwardCaption) {
    const QString awkward[] = {
        "Say \"hi\"",         "Save && quit", "a < b > c",         "Ünïcödé ñame", "日本語のメニュー",
        "Film 🎬 & \"<tag>\"", "'single'",     "semi;colon=equals", "tab\there",    "&Open...",
    };
    TestForm source;
    source.form->setWindowTitle("Fenêtre \"principale\" & <co>");
    std::vector<QObject*> components = translator::FormComponents(source.form.get());
    std::vector<std::pair<QObject*, QString>> written;
    for (std::size_t i = 0; i < components.size(); ++i) {
        QObject* component = components[i];
        const QString className = translator::ComponentClass(component);
        if (!translator::IsMappedClass(className)) {
            continue;
        }
        const QString text = awkward[i % std::size(awkward)];
        translator::SetComponentText(component, className, text);
        translator::SetComponentHint(component, "hint " + text);
        written.emplace_back(component, className);
    }
    // With at least 14 mapped components and 10 captions, every caption is written at least once
    // as a component text.
    ASSERT_GE(written.size(), 14u);
    TStringCollection strings("Messages");
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        // Keys Msg0 to Msg9 carry the same ten captions through a string block.
        strings.Add("Msg" + std::to_string(i), awkward[i].toStdU16String());
    }

    TempDir dir;
    TLanguageTemplate language;
    language.AddForm(source.form.get());
    language.AddStrings(strings);
    const std::string path = dir.Path("new.tovrin.lang");
    ASSERT_TRUE(language.SaveToFile(path.c_str()));

    // A second TestForm built the same way starts from its own texts, and the strings start as
    // "default", so only values actually read back from the file can make the checks pass.
    TestForm target;
    TStringCollection targetStrings("Messages");
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        targetStrings.Add("Msg" + std::to_string(i), u"default");
    }
    TTranslator translator;
    ASSERT_TRUE(translator.LoadFile(path.c_str()));
    translator.TranslateForm(target.form.get());
    ASSERT_TRUE(translator.TranslateStrings(&targetStrings));

    EXPECT_EQ(target.form->windowTitle(), source.form->windowTitle());
    for (const auto& [component, className] : written) {
        // A registered component that is not a descendant of the form is looked up under
        // target.elsewhere when the form has no child of that name.
        QObject* twin = target.form->findChild<QObject*>(component->objectName());
        if (!twin) {
            twin = target.elsewhere->findChild<QObject*>(component->objectName());
        }
        ASSERT_NE(twin, nullptr) << component->objectName().toStdString();
        EXPECT_EQ(translator::ComponentText(twin, className), translator::ComponentText(component, className))
            << component->objectName().toStdString();
        EXPECT_EQ(translator::ComponentHint(twin), translator::ComponentHint(component));
    }
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        EXPECT_EQ(targetStrings.GetText("Msg" + std::to_string(i)), awkward[i].toStdU16String());
    }
    // Runs last, so a missing xmllint marks the test skipped only after every translation check
    // above has already run.
    ExpectWellFormed(path);
}

TEST(TemplateWriter, EveryTemplateWrittenIsWellFormed) {
    TempDir dir;
    TestForm built;
    TLanguageTemplate empty;
    // A template with no forms and no strings must still save as a well-formed file.
    ASSERT_TRUE(empty.SaveToFile(dir.Path("empty.lang").c_str()));
    ExpectWellFormed(dir.Path("empty.lang"));
    TLanguageTemplate plain;
    plain.AddForm(built.form.get());
    plain.AddStrings(TStringCollection("Nothing"));
    ASSERT_TRUE(plain.SaveToFile(dir.Path("plain.lang").c_str()));
    ExpectWellFormed(dir.Path("plain.lang"));
    // Saving into a folder that does not exist makes SaveToFile return false.
    EXPECT_FALSE(plain.SaveToFile(dir.Path("no/such/folder.lang").c_str()));
}

} // namespace
