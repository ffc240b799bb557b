// The disc information dialog over per-disc folders made by the test: what it shows for each kind of
// folder, that nothing of an earlier disc stays shown, that edits go to the disc shown, and the jacket
// replacement with its failures.
#include "foundation/TMemoryObject.h"
#include "player/dialogs/info/IDiscInfoHost.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "shared_ui/config/tests/FakeConfigChoosers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Stands in for the player. HasPlayer answers the player field, which one test turns off, and
// every profile notice, jacket reload and error is recorded for checking.
class FakeDiscInfoHost : public IDiscInfoHost {
public:
    bool HasPlayer() const override { return player; }
    void DiscProfileChanged(const std::u16string& folder, const std::u16string& profile) override {
        profiles.emplace_back(folder, profile);
    }
    void LoadJacketPicture() override { ++jacketLoads; }
    void ShowError(const std::u16string& text) override { errors.push_back(QString::fromStdU16String(text)); }

    bool player = true;
    std::vector<std::pair<std::u16string, std::u16string>> profiles;
    int jacketLoads = 0;
    QStringList errors;
};

// Aspect-ratio settings with every section in use and distinct numbers, so each value label can be
// matched to its own field. The blanking colour 255 (0x0000FF) is expected to show as pure red, so
// its lowest byte is read as red.
constexpr const char* kAspectRatio =
    "<ASPECTRATIO>\r\n  <Mode>Stretched</Mode>\r\n"
    "  <ResolutionSwitch InUse=\"1\"><Width>1024</Width><Height>768</Height>"
    "<Bits>32</Bits><Frequency>60</Frequency></ResolutionSwitch>\r\n"
    "  <PosAndSize InUse=\"1\"><Left>10</Left><Top>20</Top><Width>640</Width>"
    "<Height>480</Height></PosAndSize>\r\n"
    "  <Blanking InUse=\"1\"><Left>1</Left><Top>2</Top><Right>3</Right>"
    "<Bottom>4</Bottom><Color>255</Color></Blanking>\r\n</ASPECTRATIO>";

// Each test gets its own temporary folder, fake host, fake choosers and a dialog built on them.
// The dialog is declared last, so it is made after the objects it refers to and destroyed before
// them.
class DVDAssignTest : public ::testing::Test {
protected:
    // A per-disc folder below the test's folder, ending with a separator.
    QString Disc(const QString& name) {
        // mkpath also makes missing parents and succeeds when the folder is already there.
        QDir(root_.path()).mkpath(name);
        // The trailing separator is the form Fill expects, and it lets the tests add file names by
        // plain concatenation.
        return root_.filePath(name) + "/";
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // ASSERT_TRUE returns only from this helper, so the calling test carries on after a failed
        // write.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    static void Picture(const QString& path, Qt::GlobalColor colour) {
        // A small solid picture is enough to load as a non-null pixmap; save picks the format from
        // the path's extension.
        QImage image(16, 24, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }
    static void AssignProfile(const QString& folder, const std::u16string& profile) {
        TDVDInfo info;
        info.Load((folder + "Info.xml").toStdU16String().c_str());
        info.SetProfile(profile.c_str());
        ASSERT_TRUE(info.Save());
    }
    static QString ProfileOf(const QString& folder) {
        TDVDInfo info;
        info.Load((folder + "Info.xml").toStdU16String().c_str());
        // A false answer from GetProfile gives an empty string, which the clearing checks compare
        // against.
        TMemoryObject path(520);
        return info.GetProfile(&path) ? QString::fromUtf16(path.Text()) : QString();
    }
    // Whether the folder's information marks its profile as the user's choice.
    static bool ProfileChosenIn(const QString& folder) {
        TDVDInfo info;
        info.Load((folder + "Info.xml").toStdU16String().c_str());
        return info.ProfileChosen();
    }
    // A disc with a profile, aspect-ratio settings and a bitmap jacket.
    QString FullDisc(const QString& name) {
        const QString folder = Disc(name);
        // Each disc's profile carries its own folder name, so a profile written to the wrong disc
        // shows as a mismatch.
        AssignProfile(folder, u"/profiles/" + name.toStdU16String() + u".zds");
        Write(folder + "AspectRatio.xml", kAspectRatio);
        // The bitmap jacket is what the replacement cases expect to see kept or replaced.
        Picture(folder + "Jacket.bmp", Qt::red);
        return folder;
    }
    void Fill(const QString& folder) { dialog_.Fill(folder.toStdU16String()); }
    // Controls are found by object name anywhere below the dialog, so the tests need none of its
    // private members.
    template <class T> T* Control(const char* name) const { return dialog_.findChild<T*>(name); }
    QString Value(const char* name) const { return Control<QLabel>(name)->text(); }
    bool Checked(const char* name) const { return Control<QCheckBox>(name)->isChecked(); }
    bool Enabled(const char* name) const { return Control<QWidget>(name)->isEnabled(); }
    QStringList Jackets(const QString& folder) const {
        // Folders count too, because one case blocks the new jacket's path with a folder named
        // Jacket.png.
        return QDir(folder).entryList({"Jacket*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    void Click(const char* button) { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }

    QTemporaryDir root_;
    FakeDiscInfoHost host_;
    FakeConfigChoosers choosers_;
    TDVDAssign dialog_{host_, choosers_};
};

// A fully set disc must fill every value label with its own number, check only the boxes whose
// sections are in use, colour the blanking frame, load the jacket and enable all five buttons.
TEST_F(DVDAssignTest, ShowsWhatTheFolderHolds) {
    Fill(FullDisc("full"));
    EXPECT_EQ(Control<QLineEdit>("Ed_ProfileName")->text(), "/profiles/full.zds");
    EXPECT_FALSE(Checked("Ch_AR_UseDefaultSize"));
    EXPECT_TRUE(Checked("Ch_AR_UseBlanking"));
    EXPECT_TRUE(Checked("Ch_AR_UseCustomRes"));
    const std::pair<const char*, const char*> values[] = {
        {"Lb_AR_Left", "10"},        {"Lb_AR_Top", "20"},      {"Lb_AR_Width", "640"},
        {"Lb_AR_Height", "480"},     {"Lb_AR_BLeft", "1"},     {"Lb_AR_BTop", "2"},
        {"Lb_AR_BRight", "3"},       {"Lb_AR_BBottom", "4"},   {"Lb_AR_CustWidth", "1024"},
        {"Lb_AR_CustHeight", "768"}, {"Lb_AR_CustBits", "32"}, {"Lb_AR_CustFreq", "60"},
    };
    for (const auto& [name, value] : values) {
        EXPECT_EQ(Value(name), value) << name;
        EXPECT_TRUE(Enabled(name)) << name;
    }
    const auto* colour = Control<QFrame>("Sh_AR_BlankCol");
    EXPECT_TRUE(colour->autoFillBackground());
    EXPECT_EQ(colour->palette().color(QPalette::Window), QColor(255, 0, 0)); // 0x0000FF is red
    EXPECT_FALSE(Control<QLabel>("Im_Jacket")->pixmap().isNull());
    for (const char* button : {"Bt_AssignProfile", "Bt_ClearProfile", "Bt_ClearAspectRatio",
                               "Bt_Jacket_Assign", "Bt_Jacket_Clear"}) {
        EXPECT_TRUE(Enabled(button)) << button;
    }
}

// Each folder is shown after the full one: nothing of the full disc may stay on screen.
TEST_F(DVDAssignTest, EachFillStartsFromNothing) {
    // aspectPresent tells whether an aspect-ratio file exists at all: a broken or foreign file
    // still enables the aspect controls but shows no values, while no file disables them.
    struct Case {
        const char* name;
        const char* aspectRatio; // nullptr: no file
        bool aspectPresent;
    };
    const Case cases[] = {
        {"empty", nullptr, false},
        {"broken", "<<<>>> not a document", true},
        {"foreign", "<OTHER/>", true},
    };
    for (const Case& c : cases) {
        // A fresh full disc is filled before each case, so the full disc's values are on screen
        // when the case's folder is filled.
        Fill(FullDisc(QString("full-before-") + c.name));
        const QString folder = Disc(c.name);
        if (c.aspectRatio != nullptr) {
            Write(folder + "AspectRatio.xml", c.aspectRatio);
        }
        Fill(folder);
        EXPECT_TRUE(Control<QLineEdit>("Ed_ProfileName")->text().isEmpty()) << c.name;
        EXPECT_TRUE(Checked("Ch_AR_UseDefaultSize")) << c.name;
        EXPECT_FALSE(Checked("Ch_AR_UseBlanking")) << c.name;
        EXPECT_FALSE(Checked("Ch_AR_UseCustomRes")) << c.name;
        // One label from each group (position, blanking and custom resolution) is sampled.
        for (const char* name : {"Lb_AR_Left", "Lb_AR_BBottom", "Lb_AR_CustFreq"}) {
            EXPECT_TRUE(Value(name).isEmpty()) << c.name << " " << name;
            EXPECT_EQ(Enabled(name), c.aspectPresent) << c.name << " " << name;
        }
        EXPECT_FALSE(Control<QFrame>("Sh_AR_BlankCol")->autoFillBackground()) << c.name;
        EXPECT_TRUE(Control<QLabel>("Im_Jacket")->pixmap().isNull()) << c.name;
        EXPECT_EQ(Enabled("Ch_AR_UseBlanking"), c.aspectPresent) << c.name;
        EXPECT_EQ(Enabled("Bt_ClearAspectRatio"), c.aspectPresent) << c.name;
        // The clear buttons stay off for a folder with no profile or jacket, while both assign
        // buttons stay on because any shown folder can take one.
        EXPECT_FALSE(Enabled("Bt_ClearProfile")) << c.name;
        EXPECT_FALSE(Enabled("Bt_Jacket_Clear")) << c.name;
        EXPECT_TRUE(Enabled("Bt_AssignProfile")) << c.name;
        EXPECT_TRUE(Enabled("Bt_Jacket_Assign")) << c.name;
    }
}

// Before any Fill the dialog has no folder and its controls are off; with no player, even a full
// disc fills nothing.
TEST_F(DVDAssignTest, NoFolderOrNoPlayerShowsNothing) {
    EXPECT_FALSE(Enabled("Bt_AssignProfile"));
    EXPECT_FALSE(Enabled("Bt_Jacket_Assign"));
    EXPECT_FALSE(Enabled("Ch_AR_UseDefaultSize"));
    host_.player = false;
    Fill(FullDisc("full"));
    EXPECT_TRUE(Control<QLineEdit>("Ed_ProfileName")->text().isEmpty());
    EXPECT_FALSE(Enabled("Bt_ClearAspectRatio"));
}

TEST_F(DVDAssignTest, AnEmptyFolderShowsTheLastDiscAgain) {
    const QString folder = FullDisc("full");
    Fill(folder);
    Fill({});
    EXPECT_EQ(dialog_.DiscFolder(), folder.toStdU16String());
    EXPECT_EQ(Control<QLineEdit>("Ed_ProfileName")->text(), "/profiles/full.zds");
}

// The boxes are displays only: neither a click nor Space may change them, and the dialog is shown
// so that input reaches them.
TEST_F(DVDAssignTest, TheCheckBoxesOnlyShowValues) {
    Fill(FullDisc("full"));
    dialog_.show();
    for (const char* name : {"Ch_AR_UseDefaultSize", "Ch_AR_UseBlanking", "Ch_AR_UseCustomRes"}) {
        const bool before = Checked(name);
        QTest::mouseClick(Control<QCheckBox>(name), Qt::LeftButton);
        QTest::keyClick(Control<QCheckBox>(name), Qt::Key_Space);
        EXPECT_EQ(Checked(name), before) << name;
    }
}

// The dialog shows an earlier disc than the one loaded: its edits go to the disc it shows.
TEST_F(DVDAssignTest, ProfileEditsGoToTheDiscShown) {
    const QString shown = FullDisc("shown");
    const QString other = FullDisc("other");
    Fill(shown);
    // The fake chooser answers this path as the user's pick; an empty path stands for a cancelled
    // choice, which is used at the end.
    choosers_.openFile = "/profiles/new.zds";
    Click("Bt_AssignProfile");
    EXPECT_EQ(ProfileOf(shown), "/profiles/new.zds");
    EXPECT_TRUE(ProfileChosenIn(shown)) << "kept as the user's choice";
    EXPECT_EQ(ProfileOf(other), "/profiles/other.zds");
    EXPECT_EQ(Control<QLineEdit>("Ed_ProfileName")->text(), "/profiles/new.zds");
    ASSERT_EQ(host_.profiles.size(), 1U);
    EXPECT_EQ(host_.profiles[0].first, shown.toStdU16String());
    EXPECT_EQ(host_.profiles[0].second, u"/profiles/new.zds");
    // The last question put through the choosers carries the chooser's caption.
    EXPECT_EQ(choosers_.asked.last(), "Select the profile...");

    // A refused confirmation must leave the profile file as it was.
    choosers_.confirm = false;
    Click("Bt_ClearProfile");
    EXPECT_EQ(ProfileOf(shown), "/profiles/new.zds");
    EXPECT_EQ(choosers_.asked.last(), "Do you want to clear the profile ?");
    choosers_.confirm = true;
    Click("Bt_ClearProfile");
    EXPECT_TRUE(ProfileOf(shown).isEmpty());
    EXPECT_EQ(ProfileOf(other), "/profiles/other.zds");
    EXPECT_TRUE(Control<QLineEdit>("Ed_ProfileName")->text().isEmpty());
    EXPECT_FALSE(Enabled("Bt_ClearProfile"));
    ASSERT_EQ(host_.profiles.size(), 2U);
    // Clearing is reported to the host as an empty profile.
    EXPECT_EQ(host_.profiles[1].second, u"");

    choosers_.openFile.clear(); // cancelled
    Click("Bt_AssignProfile");
    // A cancelled choice writes nothing and tells the host nothing.
    EXPECT_EQ(host_.profiles.size(), 2U);
}

TEST_F(DVDAssignTest, AProfileThatCannotBeSavedIsReported) {
    const QString folder = FullDisc("full");
    Fill(folder);
    // The disc's folder goes, and a file takes its name: Info.xml cannot be written.
    QDir(folder).removeRecursively();
    // chopped(1) drops the trailing separator, so the file takes the disc folder's own name.
    Write(folder.chopped(1), "in the way");
    choosers_.openFile = "/profiles/new.zds";
    Click("Bt_AssignProfile");
    // The failure is shown once, and the host hears of no profile change.
    EXPECT_EQ(host_.errors.size(), 1);
    EXPECT_TRUE(host_.profiles.empty());
}

// AspectRatio.xml is removed only after confirmation; afterwards the clear button is off and the
// display goes back to the default size.
TEST_F(DVDAssignTest, ClearingTheAspectRatioRemovesItsFileWhenConfirmed) {
    const QString folder = FullDisc("full");
    Fill(folder);
    choosers_.confirm = false;
    Click("Bt_ClearAspectRatio");
    EXPECT_TRUE(QFile::exists(folder + "AspectRatio.xml"));
    choosers_.confirm = true;
    Click("Bt_ClearAspectRatio");
    EXPECT_EQ(choosers_.asked.last(), "Do you want to clear the Aspect Ratio settings ?");
    EXPECT_FALSE(QFile::exists(folder + "AspectRatio.xml"));
    EXPECT_FALSE(Enabled("Bt_ClearAspectRatio"));
    EXPECT_TRUE(Checked("Ch_AR_UseDefaultSize"));
}

// Each case starts from a full disc holding Jacket.bmp. It checks which Jacket entries are left,
// whether one error is shown, and whether the player reloads its jacket, which happens only when a
// new picture went in.
TEST_F(DVDAssignTest, AJacketIsReplacedOnlyByAPictureThatWasWritten) {
    struct Case {
        const char* name;
        // Prepares the disc folder and answers the file the user chooses.
        std::function<QString(const QDir& root, const QString& folder)> choose;
        QStringList left;
        bool reported;
    };
    const Case cases[] = {
        {"jpeg over bitmap",
         [](const QDir& root, const QString&) {
             Picture(root.filePath("new.jpg"), Qt::blue);
             return root.filePath("new.jpg");
         },
         {"Jacket.jpg"},
         false},
        {"the jacket itself",
         [](const QDir&, const QString& folder) {
             // The folder now holds both Jacket.bmp and the chosen Jacket.png; only the chosen one
             // may remain, with no error.
             Picture(folder + "Jacket.png", Qt::green);
             return folder + "Jacket.png";
         },
         {"Jacket.png"},
         false},
        {"not a picture",
         [](const QDir& root, const QString&) {
             // The bytes are no image whatever the extension says, so the old jacket must stay and
             // an error must be shown.
             Write(root.filePath("fake.jpg"), "JFIF but not really");
             return root.filePath("fake.jpg");
         },
         {"Jacket.bmp"},
         true},
        {"missing file",
         [](const QDir& root, const QString&) { return root.filePath("gone.png"); },
         {"Jacket.bmp"},
         true},
        {"target cannot be written",
         [](const QDir& root, const QString& folder) {
             // The old bitmap must survive a write that failed, so both names remain afterwards.
             QDir(folder).mkdir("Jacket.png"); // a folder where the new jacket would go
             Picture(root.filePath("new.png"), Qt::blue);
             return root.filePath("new.png");
         },
         {"Jacket.bmp", "Jacket.png"},
         true},
        {"extension only from the file name",
         [](const QDir& root, const QString&) {
             // The folder name has a dot and the renamed file has none. The assignment must then
             // leave the bitmap in place, report nothing and not reload, so the folder's dot is
             // never taken as the extension.
             root.mkpath("pictures.d");
             Picture(root.filePath("pictures.d/cover.png"), Qt::blue);
             QFile::rename(root.filePath("pictures.d/cover.png"), root.filePath("pictures.d/cover"));
             return root.filePath("pictures.d/cover");
         },
         {"Jacket.bmp"},
         false},
    };
    for (const Case& c : cases) {
        const QString folder = FullDisc(c.name);
        Fill(folder);
        host_.errors.clear();
        host_.jacketLoads = 0;
        choosers_.openFile = c.choose(QDir(root_.path()), folder);
        Click("Bt_Jacket_Assign");
        EXPECT_EQ(Jackets(folder), c.left) << c.name;
        EXPECT_EQ(host_.errors.size(), c.reported ? 1 : 0) << c.name;
        // A replacement counts only when no error was shown and the folder holds something other
        // than just the bitmap.
        const bool replaced = !c.reported && c.left != QStringList{"Jacket.bmp"};
        EXPECT_EQ(host_.jacketLoads, replaced ? 1 : 0) << c.name;
        // Whatever happened, a jacket is still in the folder, so the clear button stays on and a
        // picture is shown.
        EXPECT_TRUE(Enabled("Bt_Jacket_Clear")) << c.name;
        EXPECT_FALSE(Control<QLabel>("Im_Jacket")->pixmap().isNull()) << c.name;
    }
}

// A disc's first information, in a player whose bookmarks folder does not exist yet.
TEST_F(DVDAssignTest, TheJacketAndTheProfileGoIntoFoldersMadeForThem) {
    // Neither Bookmarks nor the disc folder exists yet; assigning the jacket must create them.
    const QString folder = root_.filePath("Bookmarks/new-disc") + "/";
    Picture(root_.filePath("cover.png"), Qt::blue);
    Fill(folder);
    choosers_.openFile = root_.filePath("cover.png");
    Click("Bt_Jacket_Assign");
    EXPECT_EQ(Jackets(folder), QStringList{"Jacket.png"});
    EXPECT_EQ(host_.jacketLoads, 1);

    // The folders are removed again before the profile is saved, so saving must create them too
    // and report no error.
    QDir(root_.filePath("Bookmarks")).removeRecursively();
    choosers_.openFile = "/profiles/first.zds";
    Click("Bt_AssignProfile");
    EXPECT_EQ(ProfileOf(folder), "/profiles/first.zds");
    EXPECT_TRUE(host_.errors.isEmpty()) << host_.errors.join('|').toStdString();
}

// Every entry named Jacket with any extension is removed, here both the bitmap and the png, and
// only after confirmation.
TEST_F(DVDAssignTest, ClearingTheJacketRemovesEveryJacket) {
    const QString folder = FullDisc("full");
    Picture(folder + "Jacket.png", Qt::green);
    Fill(folder);
    choosers_.confirm = false;
    Click("Bt_Jacket_Clear");
    EXPECT_EQ(Jackets(folder).size(), 2);
    choosers_.confirm = true;
    Click("Bt_Jacket_Clear");
    EXPECT_EQ(choosers_.asked.last(), "Do you want to remove the Stop Jacket ?");
    EXPECT_TRUE(Jackets(folder).isEmpty());
    EXPECT_FALSE(Enabled("Bt_Jacket_Clear"));
}

// Showing the dialog returns it to the general page even after the jacket page was chosen; the
// page button then switches pages, and the close label hides the dialog.
TEST_F(DVDAssignTest, ShowingOpensTheGeneralPage) {
    dialog_.Bt_ChangePageClick(true);
    dialog_.show();
    EXPECT_TRUE(dialog_.findChild<QWidget*>("Pg_General")->isVisible());
    QTest::mouseClick(dialog_.findChild<QWidget*>("Bt_PgJacket"), Qt::LeftButton);
    EXPECT_TRUE(dialog_.findChild<QWidget*>("Pg_Jacket")->isVisible());
    QTest::mouseClick(dialog_.findChild<QLabel*>("Lb_Close"), Qt::LeftButton);
    EXPECT_FALSE(dialog_.isVisible());
}

} // namespace
