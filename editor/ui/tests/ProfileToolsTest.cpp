// The profile tools with the main form: the import and export dialog between the open profile and a
// second one, deletions through each view leaving nothing behind that a view (the sync tool among
// them) could still reach, the Info window following the selection so that its texts are saved and
// unticking its action when closed, the main form's actions (F6, clearing the views, making windows
// fully visible), a kept document keeping its views, and the profile views' translation.
#include "editor/TPellitConf.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TImportExport.h"
#include "editor/ui/TInfo.h"
#include "editor/ui/TProfileBar.h"
#include "editor/ui/TProfileList.h"
#include "editor/ui/TProfileTree.h"
#include "editor/ui/TSync.h"
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ProfileToolsFixture.h"
#include "platform/text/CodePage.h"
#include "platform/win/Timer.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "subtitles/profiles/TScriptItems.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

class ProfileToolsTest : public ProfileToolsFixture {
protected:
    TImportExport& Dialog() { return tools_->ImportDialog(); }
    static QTreeWidgetItem* Node(QTreeWidget* tree, std::initializer_list<int> path) {
        QTreeWidgetItem* node = tree->topLevelItem(0);
        for (const int child : path) {
            node = node->child(child);
        }
        return node;
    }
    // Every item the views hold is either gone or still part of the document.
    void ExpectViewsHoldLiveItems(const char* what) {
        const TProfileCursor shown = forms_.Listing->Cursor();
        const TProfileCursor current = shared_.GetCurrentItem();
        for (const TProfileCursor& cursor : {shown, current}) {
            if (const TSelect* select = cursor.Select.Get(); select != nullptr) {
                bool found = false;
                for (TVolume* v = Profile().Volumes.Head; v != nullptr; v = v->Next) {
                    for (TLanguage* l = v->Languages.Head; l != nullptr; l = l->Next) {
                        for (TTitle* t = l->Titles.Head; t != nullptr; t = t->Next) {
                            for (TSelect* s = t->Selects.Head; s != nullptr; s = s->Next) {
                                found = found || s == select;
                            }
                        }
                    }
                }
                EXPECT_TRUE(found) << what;
            }
        }
    }
    // The first row of the profile list with the tag.
    int RowOf(char tag) {
        TProfileList& list = tools_->List();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Tag(row) == tag) {
                return row;
            }
        }
        return -1;
    }
    // The refresh paths of every view.
    void DriveViews() {
        forms_.Listing->EnableFilters();
        forms_.Listing->RepaintGrid();
        forms_.Listing->grab();
        tools_->List().grab();
        tools_->Scripts().grab();
        tools_->Tree().Fill(&Profile());
        tools_->Tree().grab();
        forms_.Info->StoreReadme();
        forms_.Main->Action("Ac_RefreshSubs")->trigger();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ProfileToolsTest, LanguagesAndVolumesGoBothWaysBetweenTheProfiles) {
    ASSERT_TRUE(Dialog().Prepare(&Profile()));
    EXPECT_EQ(Dialog().Execute(nullptr), TImportExport::kNoProfile);
    QTreeWidget* left = Dialog().LeftTree();
    QTreeWidget* right = Dialog().RightTree();
    EXPECT_EQ(Node(left, {})->text(0), "DVD Profile...");
    EXPECT_EQ(Node(left, {0, 0})->text(0), "English");
    EXPECT_EQ(right->topLevelItem(0)->childCount(), 0);

    // A language exported onto the right root lands in a new volume.
    left->setCurrentItem(Node(left, {0, 0}));
    right->setCurrentItem(Node(right, {}));
    Dialog().ExportTo();
    TDVDProfile& second = Dialog().SecondProfile();
    ASSERT_EQ(second.Volumes.Count, 1);
    ASSERT_EQ(second.Volumes.Head->Languages.Count, 1);
    const TLanguage* exported = second.Volumes.Head->Languages.Head;
    EXPECT_EQ(exported->Name, u"English");
    // As stored in the archive: one select per title.
    ASSERT_EQ(exported->Titles.Count, 2);
    EXPECT_EQ(exported->Titles.Head->Selects.Count, 1);

    // A volume exported twice makes two volumes.
    left->setCurrentItem(Node(left, {1}));
    Dialog().ExportTo();
    left->setCurrentItem(Node(left, {1}));
    Dialog().ExportTo();
    EXPECT_EQ(second.Volumes.Count, 3);
    EXPECT_EQ(second.Volumes.Tail->Name, "Disc 2");
    EXPECT_EQ(Node(right, {2})->text(0), "Disc 2");
    EXPECT_FALSE(Dialog().Imported());

    // The French language imported into the selected first volume of the open profile.
    right->setCurrentItem(Node(right, {1, 0}));
    left->setCurrentItem(Node(left, {0}));
    Dialog().ImportFrom();
    EXPECT_TRUE(Dialog().Imported());
    ASSERT_EQ(Profile().Volumes.Head->Languages.Count, 2);
    EXPECT_EQ(Profile().Volumes.Head->Languages.Tail->Name, u"French");
    EXPECT_EQ(Node(left, {0, 1})->text(0), "French");

    Dialog().NewRight();
    EXPECT_EQ(second.Volumes.Count, 0);
}

TEST_F(ProfileToolsTest, AFailedCopyIsShownAndCopiesNothing) {
    std::vector<std::u16string> shown;
    Dialog().SetOperations({nullptr, nullptr, [&](const std::u16string& error) { shown.push_back(error); }});
    English()->SetFile(u"English", u"../1-English.ds", English()->ArchivePath);
    ASSERT_TRUE(Dialog().Prepare(&Profile()));
    Dialog().LeftTree()->setCurrentItem(Node(Dialog().LeftTree(), {0, 0}));
    Dialog().ExportTo();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(u"../1-English.ds"), std::u16string::npos);
    // No volume was chosen on the right: the one made for the language is gone again.
    EXPECT_EQ(Dialog().SecondProfile().Volumes.Count, 0);
    EXPECT_EQ(Dialog().RightTree()->topLevelItem(0)->childCount(), 0);

    // Imported into the open profile without a chosen volume: the profile stays as it was and is
    // not taken as imported.
    Dialog().SecondProfile().AddVolume(u"Other")->AddLanguage(u"Broken", u"../2-Broken.ds",
                                                              English()->ArchivePath);
    Dialog().FillTree(&Dialog().SecondProfile(), *Dialog().RightTree());
    const int32_t volumes = Profile().Volumes.Count;
    Dialog().RightTree()->setCurrentItem(Node(Dialog().RightTree(), {0, 0}));
    Dialog().LeftTree()->setCurrentItem(nullptr);
    Dialog().ImportFrom();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Profile().Volumes.Count, volumes);
    EXPECT_FALSE(Dialog().Imported());
}

TEST_F(ProfileToolsTest, EscapeAndCloseBothEndTheDialogWithOk) {
    ASSERT_TRUE(Dialog().Prepare(&Profile()));
    Dialog().show();
    Dialog().setResult(0);
    QTest::keyClick(&Dialog(), Qt::Key_Escape);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
    Dialog().show();
    Dialog().setResult(0);
    QTest::mouseClick(Dialog().findChild<QPushButton*>("Bt_Close"), Qt::LeftButton);
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
}

TEST_F(ProfileToolsTest, TheMainFormRefreshesAfterAnImport) {
    forms_.Main->Action("Ac_Save")->setEnabled(false);
    // An earlier test of this program may have asked the application to quit (closing its last
    // window does): until the application's own loop has run again, every dialog's loop would end
    // at once. One turn of it clears that.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    bool ran = false;
    QTimer::singleShot(0, &Dialog(), [this, &ran] {
        ran = true;
        Dialog().RightTree()->setCurrentItem(Dialog().RightTree()->topLevelItem(0));
        Dialog().LeftTree()->setCurrentItem(Node(Dialog().LeftTree(), {1, 0}));
        Dialog().ExportTo();
        Dialog().RightTree()->setCurrentItem(Node(Dialog().RightTree(), {0, 0}));
        Dialog().LeftTree()->setCurrentItem(Node(Dialog().LeftTree(), {0}));
        Dialog().ImportFrom();
        Dialog().done(QDialog::Accepted);
    });
    plat::win::ManualTimerHost timers;
    plat::win::InstallTimerHost(&timers);
    forms_.Main->Action("Ac_ImportExport")->trigger();
    plat::win::InstallTimerHost(nullptr);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(forms_.Main->IsModified());
    EXPECT_TRUE(timers.IsArmed(forms_.Main->MessageWindow().Handle(), TEditorWindow::kAutoRefreshTimer))
        << "the imported language goes to the player";
    EXPECT_EQ(Profile().Volumes.Head->Languages.Count, 2);
    EXPECT_EQ(Node(tools_->Tree().Tree(), {0})->childCount(), 2);
}

TEST_F(ProfileToolsTest, DeletionsThroughEachViewLeaveNoViewOnAGoneItem) {
    struct Case {
        const char* what;
        char tag;
    };
    const Case cases[] = {{"select", 'S'}, {"script", 's'}, {"language", 'L'}, {"volume", 'V'}};
    for (const Case& c : cases) {
        Load();
        forms_.Info->ShowProfileInfo(&forms_.Listing->Cursor());
        ASSERT_NE(forms_.Listing->Cursor().Select.Get(), nullptr) << c.what;
        TProfileList& list = tools_->List();
        // The sync tool synchronises the first select, the one the select case deletes.
        list.Grid()->setCurrentCell(RowOf('S'), 0);
        list.Action("Ac_Sync")->trigger();
        TSync& sync = *forms_.Sync;
        ASSERT_TRUE(sync.isVisible()) << c.what;
        ASSERT_NE(sync.SyncedSelect(), nullptr) << c.what;
        if (c.tag == 's') {
            TToolScripts& scripts = tools_->Scripts();
            scripts.Grid()->setCurrentCell(0, 0);
            scripts.Action("Ac_DelScript")->trigger();
            EXPECT_EQ(English()->Scripts.Count, 0) << c.what;
        } else {
            list.Grid()->setCurrentCell(RowOf(c.tag), 0);
            list.Action("Ac_Delete")->trigger();
        }
        // The tool left the sync mode and holds nothing the refresh could write into.
        EXPECT_FALSE(sync.isVisible()) << c.what;
        EXPECT_EQ(sync.SyncedSelect(), nullptr) << c.what;
        DriveViews();
        EXPECT_EQ(sync.Apply(), nullptr) << c.what;
        ExpectViewsHoldLiveItems(c.what);
        EXPECT_TRUE(forms_.Main->IsModified()) << c.what;
    }
    EXPECT_EQ(Profile().Volumes.Count, 1);
}

TEST_F(ProfileToolsTest, TheInfoWindowFollowsTheSelectionAndItsTextsAreSaved) {
    tools_->List().ClickRow(tools_->List().RowCount() - 1);
    auto* name = forms_.Info->findChild<QLineEdit*>("Ed_Pro_Name");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Renamed");
    EXPECT_EQ(Profile().Header.Title, "Renamed");
    EXPECT_TRUE(forms_.Main->IsModified());
    const std::string path = files_dir_ / "saved.zds";
    ASSERT_TRUE(forms_.Main->Document().SaveProfileToFile(Profile(), std::u16string(path.begin(), path.end()),
                                                          false));
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(std::u16string(path.begin(), path.end()), true, true));
    EXPECT_EQ(reopened.Header.Title, "Renamed");
}

// The new volume's language has no script yet: the events listing no longer shows (and a new event no
// longer goes into) the script of the language shown before.
TEST_F(ProfileToolsTest, ANewVolumeLeavesTheScriptOfAnotherLanguage) {
    TScriptControl* english = English()->Scripts.Head->GetScript();
    ASSERT_EQ(forms_.Listing->Cursor().Script.Get(), english);
    const int32_t events = english->Events.Count;
    forms_.Main->Action("Ac_NewVolume")->trigger();
    ASSERT_EQ(tools_->List().GetCurrentItem().Volume.Get(), Profile().Volumes.Tail);
    EXPECT_EQ(forms_.Listing->Cursor().Script.Get(), nullptr);
    forms_.Listing->Action("Ac_NewEvent")->trigger();
    EXPECT_EQ(english->Events.Count, events);
}

TEST_F(ProfileToolsTest, TheMainFormsActionsAddVolumesLanguagesAndScripts) {
    forms_.Main->Action("Ac_NewVolume")->trigger();
    ASSERT_EQ(Profile().Volumes.Count, 3);
    EXPECT_EQ(Profile().Volumes.Tail->Name, "Unnamed...");
    EXPECT_EQ(tools_->List().GetCurrentItem().Volume.Get(), Profile().Volumes.Tail);
    forms_.Main->Action("Ac_NewLanguage")->trigger();
    EXPECT_EQ(Profile().Volumes.Tail->Languages.Count, 2);
    forms_.Main->Action("Ac_NewScript")->trigger();
    EXPECT_EQ(tools_->List().GetCurrentItem().Language.Get()->Scripts.Count, 1);
    EXPECT_EQ(tools_->Scripts().RowCount(), 2);
    EXPECT_EQ(tools_->Tree().Tree()->topLevelItem(0)->childCount(), 3);
    // "Add a new subtitle track" is the profile list's new select.
    const auto selects = [this] {
        int count = 0;
        for (const TTitle* title = tools_->List().GetCurrentItem().Language.Get()->Titles.Head;
             title != nullptr; title = title->Next) {
            count += title->Selects.Count;
        }
        return count;
    };
    const int before = selects();
    forms_.Main->Action("Ac_NewTrack")->trigger();
    EXPECT_EQ(selects(), before + 1);
    forms_.Main->Action("Ac_ShowProfExplo")->trigger();
    EXPECT_TRUE(tools_->Tree().isVisible());
    QTest::keyClick(tools_->Tree().Tree(), Qt::Key_Escape);
    EXPECT_FALSE(tools_->Tree().isVisible());
    EXPECT_FALSE(tools_->TreeShown());
}

TEST_F(ProfileToolsTest, F6GoesToTheTranscriberWhileItIsEnabledElseToTheProfileTree) {
    QAction* transcriber = forms_.Main->Action("Ac_ShowScriptTranscrib");
    QAction* tree = forms_.Main->Action("Ac_ShowProfExplo");
    // This run has no events preview: no transcriber.
    EXPECT_FALSE(transcriber->isEnabled());
    EXPECT_EQ(tree->shortcut(), QKeySequence("F6"));
    transcriber->setEnabled(true);
    EXPECT_EQ(transcriber->shortcut(), QKeySequence("F6"));
    EXPECT_TRUE(tree->shortcut().isEmpty());
    transcriber->setEnabled(false);
    EXPECT_EQ(tree->shortcut(), QKeySequence("F6"));
}

// Esc or No at the question that opening from the history asks before losing changes: the document,
// the item worked on and its views stay as they were.
TEST_F(ProfileToolsTest, KeepingTheDocumentAtTheDiscardQuestionKeepsItsViews) {
    TProfileList& list = tools_->List();
    int lastSelect = -1;
    for (int row = 0; row < list.RowCount(); ++row) {
        lastSelect = list.Tag(row) == u'S' ? row : lastSelect;
    }
    ASSERT_GT(lastSelect, 0);
    list.Grid()->setCurrentCell(lastSelect, 0); // as a click on the row does
    list.ClickRow(lastSelect);
    TSelect* worked = list.GetCurrentItem().Select.Get();
    ASSERT_NE(worked, nullptr);
    ASSERT_EQ(forms_.Listing->Cursor().Select.Get(), worked);
    const int rows = list.RowCount();
    const std::u16string path = shared_.DocumentPath();
    ASSERT_FALSE(PellitSettings().History[0].empty());
    QAction* history = forms_.Main->findChild<QAction*>("Me_His1");
    ASSERT_NE(history, nullptr);
    for (const int answer : {0, IEditorDialogs::kNo}) {
        SCOPED_TRACE(answer);
        forms_.Main->MarkModified();
        dialogs_.Answer = answer;
        history->trigger();
        EXPECT_EQ(list.GetCurrentItem().Select.Get(), worked);
        EXPECT_EQ(list.RowCount(), rows);
        EXPECT_EQ(forms_.Listing->Cursor().Select.Get(), worked);
        EXPECT_TRUE(forms_.Main->IsModified());
        EXPECT_EQ(shared_.DocumentPath(), path);
    }
}

// Closing the Info window by any way unticks its action.
TEST_F(ProfileToolsTest, ClosingTheInfoWindowUnticksItsAction) {
    QAction* info = forms_.Main->Action("Ac_ShowInfo");
    info->trigger();
    ASSERT_TRUE(info->isChecked());
    ASSERT_TRUE(forms_.Info->isVisible());
    forms_.Info->close();
    EXPECT_FALSE(info->isChecked()) << "closed";
    info->trigger();
    ASSERT_TRUE(forms_.Info->isVisible());
    QTest::keyRelease(forms_.Info.get(), Qt::Key_Escape);
    EXPECT_FALSE(forms_.Info->isVisible());
    EXPECT_FALSE(info->isChecked()) << "Esc";
}

// "Make Windows Fully Visible" brings the profile bar and the Info window back onto the screen.
TEST_F(ProfileToolsTest, MakeWindowsFullyVisibleMovesTheToolWindowsOntoTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    forms_.Main->Action("Ac_ShowInfo")->trigger();
    QWidget& bar = tools_->Bar();
    ASSERT_TRUE(bar.isVisible());
    bar.move(screen.right() - 40, screen.top() - 100);
    forms_.Info->move(screen.left() - 300, screen.bottom() - 30);
    forms_.Main->Action("Ac_ShowAllForm")->trigger();
    EXPECT_TRUE(screen.contains(bar.frameGeometry()));
    EXPECT_TRUE(screen.contains(forms_.Info->frameGeometry()));
}

// The profile views, the tool scripts and the import dialog are in the language template and take a
// language file's texts.
TEST_F(ProfileToolsTest, TheProfileViewsAreTranslated) {
    const std::string templatePath = program_ / "template.lang";
    ASSERT_TRUE(forms_.Main->WriteLanguageTemplate(templatePath));
    const std::u16string text = ReadUtf16(templatePath);
    for (const std::u16string wanted :
         {u"<ToolScripts Caption=", u"<ProfileList Caption=", u"<ProfileBar Caption=",
          u"<ImportExport Caption=", u"<ToolScripts >", u"<ProfileList >", u"Tree_Title", u"AddNewScript"}) {
        EXPECT_NE(text.find(wanted), std::u16string::npos) << plat::text::WideToAnsi(wanted);
    }

    std::filesystem::create_directories(shared_.Folders().System);
    std::ofstream(shared_.Folders().System + "test.lang")
        << "<LANGUAGE Name=\"Test\"><FORM><ImportExport Caption=\"Importer\" /></FORM><StringCollection>"
           "<ProfileList><Tree_Title Text=\"Titre :\" /></ProfileList>"
           "<ToolScripts><AddNewScript Text=\"Nouveau...\" /></ToolScripts></StringCollection></LANGUAGE>";
    const std::string language = VokradConfig().Language;
    VokradConfig().Language = "test.lang";
    EXPECT_TRUE(forms_.Main->ApplyLanguage());
    VokradConfig().Language = language;
    EXPECT_EQ(tools_->List().FormatTitleLabel(3, false), u"Titre : 3");
    EXPECT_EQ(tools_->Scripts().Strings().GetText("AddNewScript"), u"Nouveau...");
    EXPECT_EQ(tools_->ImportDialog().windowTitle(), "Importer");
}

namespace {

// The profile tools with the main form's events preview.
class ProfileToolsPreviewTest : public ProfileToolsTest {
protected:
    ProfileToolsPreviewTest() { withPreview_ = true; }
};

} // namespace

// F6 goes to the profile explorer until the transcriber is used; clearing the views empties the
// profile list and tree and puts the preview back in preview mode and F6 on the explorer.
TEST_F(ProfileToolsPreviewTest, ClearingTheViewsEmptiesThemAndGivesF6BackToTheExplorer) {
    QAction* transcriber = forms_.Main->Action("Ac_ShowScriptTranscrib");
    QAction* explorer = forms_.Main->Action("Ac_ShowProfExplo");
    EXPECT_FALSE(transcriber->isEnabled()) << "disabled at start";
    EXPECT_EQ(explorer->shortcut(), QKeySequence("F6"));
    auto* button = forms_.Preview->findChild<QToolButton*>("Bt_Transcriber");
    ASSERT_TRUE(button->isEnabled()) << "the editor hosts its own core";
    button->click();
    EXPECT_EQ(forms_.Preview->Mode(), TEventsPreview::kTranscriberMode);
    EXPECT_TRUE(transcriber->isEnabled());
    EXPECT_TRUE(transcriber->isChecked());
    EXPECT_TRUE(explorer->shortcut().isEmpty()) << "F6 belongs to the transcriber now";
    transcriber->trigger();
    EXPECT_EQ(forms_.Preview->Mode(), TEventsPreview::kPreviewMode) << "F6 switches back";
    button->click();
    ASSERT_GT(tools_->List().RowCount(), 0);
    ASSERT_GT(tools_->Tree().Tree()->topLevelItemCount(), 0);

    forms_.Main->ClearViews();
    EXPECT_EQ(tools_->List().RowCount(), 0);
    EXPECT_EQ(tools_->Tree().Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(forms_.Preview->Mode(), TEventsPreview::kPreviewMode);
    EXPECT_TRUE(forms_.Preview->Cursor().IsEmpty());
    EXPECT_FALSE(transcriber->isEnabled());
    EXPECT_FALSE(transcriber->isChecked());
    EXPECT_EQ(explorer->shortcut(), QKeySequence("F6"));
}

// The language template names each form once.
TEST_F(ProfileToolsPreviewTest, TheLanguageTemplateNamesEachFormOnce) {
    const std::string templatePath = program_ / "template.lang";
    ASSERT_TRUE(forms_.Main->WriteLanguageTemplate(templatePath));
    const std::u16string text = ReadUtf16(templatePath);
    const auto count = [&text](std::u16string_view wanted) {
        int found = 0;
        for (std::size_t at = text.find(wanted); at != std::u16string::npos; at = text.find(wanted, at + 1)) {
            ++found;
        }
        return found;
    };
    for (const std::u16string_view form :
         {u"<EventsPreview Caption=", u"<Sync Caption=", u"<PellitMain Caption=", u"<EventsListing Caption=",
          u"<ToolScripts Caption="}) {
        EXPECT_EQ(count(form), 1) << plat::text::WideToAnsi(std::u16string(form));
    }
    EXPECT_EQ(count(u"<EventsPreview >"), 1);
}
