// The main form's profile bar, tool scripts and actions open the real property dialogs: what is
// typed there reaches the profile, and a cancelled new item is not added.
#include "editor/ui/TProfileList.h"
#include "editor/ui/TProp_Language.h"
#include "editor/ui/TProp_Select.h"
#include "editor/ui/TProp_TimedScript.h"
#include "editor/ui/TProp_Volume.h"
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ProfileToolsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>

namespace {

class MainFormPropertiesTest : public ProfileToolsFixture {
protected:
    MainFormPropertiesTest() { realPropertyDialogs_ = true; }

    void SetUp() override {
        ProfileToolsFixture::SetUp();
        // An earlier test of this program may have asked the application to quit: until its own loop
        // has run once more, every dialog's loop would end at once.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QApplication::exec();
    }

    // Runs `open`; once `dialog` shows, runs `inside` there. False when the dialog never showed.
    static bool WhileShown(QDialog& dialog, const std::function<void()>& inside,
                           const std::function<void()>& open) {
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            inside();
        });
        open();
        return shown;
    }
    // Runs `open`; once `dialog` shows, types `name` into its edit of that name (when given) and
    // presses the button.
    static bool Answer(TPropertyDialog& dialog, const char* edit, const QString& name, const char* button,
                       const std::function<void()>& open) {
        return WhileShown(
            dialog,
            [&] {
                if (edit != nullptr) {
                    QLineEdit* field = dialog.findChild<QLineEdit*>(edit);
                    field->clear();
                    QTest::keyClicks(field, name);
                }
                dialog.findChild<QPushButton*>(button)->click();
            },
            open);
    }

    TProp_Language& LanguageDialog() { return forms_.Properties->Language(); }
    void DoubleClickRow(int row) { Q_EMIT tools_->List().Grid()->cellDoubleClicked(row, 0); }
};

} // namespace

TEST_F(MainFormPropertiesTest, NewItemsFromTheMainFormsActionsTakeWhatTheDialogsSay) {
    QAction* newVolume = forms_.Main->Action("Ac_NewVolume");
    ASSERT_TRUE(
        Answer(forms_.Properties->Volume(), "Ed_Vol_Name", "", "Bt_Cancel", [&] { newVolume->trigger(); }));
    EXPECT_EQ(Profile().Volumes.Count, 2);

    ASSERT_TRUE(
        Answer(forms_.Properties->Volume(), "Ed_Vol_Name", "Disc 3", "Bt_Ok", [&] { newVolume->trigger(); }));
    ASSERT_EQ(Profile().Volumes.Count, 3);
    EXPECT_EQ(Profile().Volumes.Tail->Name, "Disc 3");

    ASSERT_TRUE(Answer(LanguageDialog(), "Ed_Lang_Name", "Deutsch", "Bt_Ok",
                       [&] { forms_.Main->Action("Ac_NewLanguage")->trigger(); }));
    ASSERT_EQ(Profile().Volumes.Tail->Languages.Count, 2);
    EXPECT_EQ(Profile().Volumes.Tail->Languages.Tail->Name, u"Deutsch");

    ASSERT_TRUE(Answer(forms_.Properties->TimedScript(), nullptr, "", "Bt_Cancel",
                       [&] { forms_.Main->Action("Ac_NewScript")->trigger(); }));
    EXPECT_EQ(Profile().Volumes.Tail->Languages.Tail->Scripts.Count, 0);
}

TEST_F(MainFormPropertiesTest, TheProfileBarsItemsOpenTheirDialogs) {
    // The profile list's rows: volume, language, title, its two selects, ...
    ASSERT_EQ(tools_->List().Row(1).ItemKind, TProfileCursor::kLanguage);
    ASSERT_TRUE(Answer(LanguageDialog(), "Ed_Lang_Name", "Anglais", "Bt_Ok", [&] { DoubleClickRow(1); }));
    EXPECT_EQ(English()->Name, u"Anglais");
    EXPECT_TRUE(forms_.Main->IsModified());

    ASSERT_TRUE(
        Answer(forms_.Properties->Select(), "Ed_Sel_Name", "Renamed", "Bt_Ok", [&] { DoubleClickRow(3); }));
    EXPECT_EQ(English()->Titles.Head->Selects.Head->Name, "Renamed");

    TScriptControl* script = English()->Scripts.Head->GetScript();
    tools_->Scripts().Grid()->setCurrentCell(0, 0);
    ASSERT_TRUE(Answer(forms_.Properties->TimedScript(), "Ed_Scr_Title", "Retitled", "Bt_Ok",
                       [&] { tools_->Scripts().findChild<QAction*>("Ac_Properties")->trigger(); }));
    EXPECT_EQ(script->Title, u"Retitled");
}

TEST_F(MainFormPropertiesTest, AScriptAddedFromTheOpenSelectDialogJoinsItsListAndMakesNoSelect) {
    const std::string path = files_dir_ / "added.ssa";
    std::ofstream(path) << FixtureScript({{1000, 2000, "added"}}, 20);
    files_.Chosen = {std::u16string(path.begin(), path.end())};
    const int32_t selects = English()->Titles.Head->Selects.Count;
    TProp_Select& dialog = forms_.Properties->Select();
    QComboBox* scripts = dialog.findChild<QComboBox*>("Cb_TimScr");
    int listed = 0;
    QString chosen;
    ASSERT_TRUE(WhileShown(
        dialog,
        [&] {
            dialog.findChild<QPushButton*>("Bt_AddExisting")->click();
            listed = scripts->count();
            chosen = scripts->currentText();
            dialog.findChild<QPushButton*>("Bt_Cancel")->click();
        },
        [&] { DoubleClickRow(3); }));
    EXPECT_EQ(English()->Scripts.Count, 2);
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(chosen.contains("added")) << chosen.toStdString();
    // The select being edited is the one the new script is for: none is made at once.
    EXPECT_EQ(English()->Titles.Head->Selects.Count, selects);
}
