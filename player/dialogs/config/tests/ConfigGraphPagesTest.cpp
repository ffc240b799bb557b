// The graph pages of the settings dialog: the filter marks, the video mixer choice and the external
// graph rules, the external graph setting (which keeps the real file name), the default media graphs
// by extension and FourCC, deletions that ask first, the graph log and the filters of the graph.
#include "player/dialogs/config/tests/ConfigFixture.h"
#include "player/model/controllers/IFiltersInfo.h"
#include "shared_ui/config/FilterMarks.h"
#include "shared_ui/config/FourCCEdits.h"
#include "shared_ui/config/TConfigGraphLogPage.h"
#include "shared_ui/config/TConfigPageTree.h"
#include "shared_ui/config/TDefaultGraphDelegate.h"
#include "shared_ui/config/TDefaultGraphsPanel.h"
#include "shared_ui/config/TFilterMarkList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The filters of a graph as the test sets them; remembers which property pages were asked for.
class FakeFiltersInfo : public IFiltersInfo {
public:
    // Listeners and XML parsing do nothing here; the filters come only from the test's vector.
    int32_t AddListener(void*, uint32_t, TPlayerEventCallback) override { return 0; }
    // Clear empties the vector whatever its argument.
    void Clear(bool) override { filters.clear(); }
    void ParseFiltersXml(const char16_t*) override {}
    int32_t GetCount() const override { return static_cast<int32_t>(filters.size()); }
    const TFiltersEntry* GetFilter(int32_t index) const override {
        // Null for an index outside the vector, negative ones included.
        return index >= 0 && index < GetCount() ? &filters[static_cast<size_t>(index)] : nullptr;
    }
    const TFiltersEntry* FindByName(const char16_t*, bool) const override { return nullptr; }
    const TFiltersEntry* FindByClsid(const char16_t*) const override { return nullptr; }
    int32_t ShowFilterProperties(plat::win::HWND owner, int32_t number) override {
        // Records each request with its owner window and filter number, and answers 0.
        shown.emplace_back(owner, number);
        return 0;
    }

    std::vector<TFiltersEntry> filters;
    std::vector<std::pair<plat::win::HWND, int32_t>> shown;
};

class GraphPagesTest : public ConfigFixture {
public:
    // Writes two DVD filter files of different kinds and one media filter, DVD graphs that differ
    // only by case or extension, and one media graph; the settings file is left to each test.
    void SetUp() override {
        ConfigFixture::SetUp();
        host.WriteProgramFile("DVD/Filters/blocker.dshowfilter", "<FILTER ID=\"x\" CLSID=\"{1}\"/>");
        host.WriteProgramFile("DVD/Filters/patcher.dshowpatch", "<FILTER ID=\"p\"/>");
        host.WriteProgramFile("Media/Filters/helper.dshowfilter", "<FILTER ID=\"h\" CLSID=\"{2}\"/>");
        host.WriteProgramFile("DVD/Graph/Foo.xgr", "<GRAPH/>");
        host.WriteProgramFile("DVD/Graph/a.xgr", "<GRAPH/>");
        host.WriteProgramFile("DVD/Graph/a.grf", "");
        host.WriteProgramFile("Media/Graph/Mine.exgr", "<GRAPH/>");
    }
    std::string ProgramPath(const std::string& relative) const { return host.ProgramFolder() + relative; }
    bool Exists(const std::string& relative) const { return fs::exists(ProgramPath(relative)); }
    QListWidget* DefaultGraphs() { return Find<QListWidget>("Ch_Media_ExtGraph"); }
    QStringList Rows(QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i) {
            rows << list->item(i)->text();
        }
        return rows;
    }
    // The text must match exactly one row.
    void Select(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }
    void PressDelete(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Delete); }
};

TEST(FilterMarksTest, ClicksAndCyclesKeepAddAndBlockApart) {
    // The low bits give the kind (filter, patch, data) and the high bits give the marks.
    constexpr std::int32_t kFilter = 1, kPatch = 2, kData = 3, kAdd = 0x100, kBlock = 0x200;
    struct Row {
        std::int32_t before;
        std::int32_t (*action)(std::int32_t);
        std::int32_t after;
    };
    // Adding clears a block and blocking clears an add. A patch is never blocked, and its cycle
    // goes only between none and add, while a filter's cycle goes none, add, block, none.
    const Row rows[] = {
        {kFilter, FilterMarks::ToggleAdd, kFilter | kAdd},
        {kFilter | kAdd, FilterMarks::ToggleAdd, kFilter},
        {kFilter | kBlock, FilterMarks::ToggleAdd, kFilter | kAdd},
        {kFilter, FilterMarks::ToggleBlock, kFilter | kBlock},
        {kData | kAdd, FilterMarks::ToggleBlock, kData | kBlock},
        {kData | kBlock, FilterMarks::ToggleBlock, kData},
        {kPatch, FilterMarks::ToggleBlock, kPatch},
        {kPatch | kAdd, FilterMarks::ToggleBlock, kPatch | kAdd},
        {kFilter, FilterMarks::Cycle, kFilter | kAdd},
        {kFilter | kAdd, FilterMarks::Cycle, kFilter | kBlock},
        {kFilter | kBlock, FilterMarks::Cycle, kFilter},
        {kPatch, FilterMarks::Cycle, kPatch | kAdd},
        {kPatch | kAdd, FilterMarks::Cycle, kPatch},
    };
    for (const Row& row : rows) {
        // The starting value is printed in hex when a row fails.
        EXPECT_EQ(row.action(row.before), row.after) << std::hex << row.before;
    }
}

TEST(FourCCEditsTest, ShortAndBadTextsGiveDefinedValues) {
    // The last character fills the rightmost pair, and missing characters give 00 on the left; a
    // character outside one byte gives 00 in its place.
    const std::pair<QString, QString> characters[] = {
        {"XVID", "44 - 49 - 56 - 58"}, {"XV", "00 - 00 - 56 - 58"},        {"X", "00 - 00 - 00 - 58"},
        {"", "00 - 00 - 00 - 00"},     {"\u0100VID", "44 - 49 - 56 - 00"},
    };
    for (const auto& [typed, hex] : characters) {
        EXPECT_EQ(FourCCEdits::HexOfCharacters(typed), hex) << typed.toStdString();
    }
    // A space inside a pair reads as a zero digit, so "4 " gives 0x40; a bad digit, a wrong length
    // or a missing space gives 0.
    const std::pair<QString, std::uint32_t> values[] = {
        {"44 - 49 - 56 - 58", 0x44495658u},
        {"44 - 4  - 56 - 58", 0x44405658u},
        {"zz - 00 - 00 - 01", 0},
        {"", 0},
        {"123456789", 0},
        {"0x123456", 0},
        {"44 -49 - 56 - 58", 0},
    };
    for (const auto& [text, value] : values) {
        EXPECT_EQ(FourCCEdits::ParseHex(text), value) << text.toStdString();
    }
    // Pairs run from the high byte down, in capitals.
    EXPECT_EQ(FourCCEdits::HexOfValue(0x0000A1FF), "00 - 00 - A1 - FF");
}

TEST(DefaultGraphCaptionTest, RowsShowTheirTagAndText) {
    // A FourCC's characters are read from its low byte up, so 44495658 shows XVID with its bytes
    // listed as 58 56 49 44. Zero bytes show as spaces, an extension gets a dot, and the default
    // row has no tag.
    const struct {
        QString row;
        QString tag;
        QString text;
    } rows[] = {
        {"FOURCC:44495658", "[FourCC]", "XVID - [ 58 56 49 44 ]"},
        {"FOURCC:00005658", "[FourCC]", "XV   - [ 58 56 00 00 ]"},
        {"EXT:avi", "[Ext]", ".avi"},
        {"DEFAULT", "", " - Default - "},
    };
    for (const auto& row : rows) {
        const TDefaultGraphDelegate::Caption caption = TDefaultGraphDelegate::CaptionOf(row.row);
        EXPECT_EQ(caption.Tag, row.tag);
        EXPECT_EQ(caption.Text, row.text);
    }
}

TEST_F(GraphPagesTest, TheMixerBoxesActAsOneChoice) {
    ShowDialog();
    auto* vmr9 = Find<QCheckBox>("Ch_DVD_UseVMR9");
    auto* overlay = Find<QCheckBox>("Ch_DVD_UseOverlayMixer");
    auto* automatic = Find<QCheckBox>("Ch_DVD_UseAutoMixer");
    // The three boxes behave as one choice: checking one unchecks the others.
    vmr9->click();
    EXPECT_TRUE(vmr9->isChecked());
    EXPECT_FALSE(automatic->isChecked());
    automatic->click();
    EXPECT_FALSE(vmr9->isChecked());
    EXPECT_FALSE(overlay->isChecked());
    automatic->click();
    EXPECT_TRUE(automatic->isChecked()) << "clicking the checked one keeps it";
}

TEST_F(GraphPagesTest, AnExternalGraphDisablesWhatFeedsTheGraphFile) {
    ShowDialog();
    auto* external = Find<QCheckBox>("Ch_ExternalDVDGraph");
    auto* choice = Find<QComboBox>("Cb_DVDCustomGraph");
    EXPECT_FALSE(external->isChecked());
    EXPECT_FALSE(choice->isEnabled());
    // Turning the external graph on enables its choice and disables each control that feeds the
    // default graph.
    external->click();
    EXPECT_TRUE(choice->isEnabled());
    EXPECT_EQ(choice->currentIndex(), 0) << "a choice without an entry takes the first";
    for (const char* name :
         {"Ch_UseAutoFilters", "Cb_DVDVid", "Ch_DVD_UseVMR9", "Cb_DVD_AudioRenderer", "Ch_DVD_FiltersList"}) {
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    }
    external->click();
    EXPECT_TRUE(Find<QWidget>("Ch_DVD_FiltersList")->isEnabled());
    // Turning it off again restores them, with Cb_DVDVid enabled only when Ch_UseAutoFilters is
    // unchecked.
    EXPECT_EQ(Find<QWidget>("Cb_DVDVid")->isEnabled(), !Find<QCheckBox>("Ch_UseAutoFilters")->isChecked());
}

TEST_F(GraphPagesTest, BothLinksOpenTheFiltersExplorer) {
    // There is no ShowDialog here: Find makes the dialog, and each click on a link label counts
    // one explorer show on the host.
    for (const char* name : {"Lb_DVD_FiltersManager", "Lb_Media_FiltersManager"}) {
        QTest::mouseClick(Find<QLabel>(name), Qt::LeftButton);
    }
    EXPECT_EQ(host.explorerShows, 2);
}

TEST_F(GraphPagesTest, TheExternalGraphSettingNamesTheRealFile) {
    // Each setting is matched against the DVD graphs SetUp wrote. A name differing only in case,
    // or Foo.exgr, saves as the file found; a missing file saves as empty.
    const struct {
        const char* setting;
        const char* saved;
    } rows[] = {
        {"Foo.xgr", "Foo.xgr"},  {"a.grf", "a.grf"},  {"a.xgr", "a.xgr"},
        {"FOO.XGR", "Foo.xgr"}, // written where names ignore case: the file as it is
        {"Foo.exgr", "Foo.xgr"}, {"missing.xgr", ""}, {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setting);
        StartFrom(std::string("[Filters]\nCustomDVDGraph=") + row.setting + "\nCustomMediaGraph=Mine.exgr\n");
        ShowDialog();
        ASSERT_TRUE(Dialog().SaveSettings());
        EXPECT_EQ(Setting("Filters", "CustomDVDGraph"), row.saved);
        EXPECT_EQ(Setting("Filters", "CustomMediaGraph"), "Mine.exgr");
    }
}

TEST_F(GraphPagesTest, SettingsGoThroughTheControlsWithoutAChangedByte) {
    const std::string before = StartFrom(std::string(kStartSettings) +
                                         "[Filters]\nCustomDVDGraph=a.grf\nCustomMediaGraph=Mine.exgr\n");
    ShowDialog();
    // Saving unchanged settings keeps every byte of the settings file.
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
    // The default graph files the pages wrote read back into the same controls and write the same bytes.
    const std::string dvdGraph = FakeConfigHost::ReadFile(ProgramPath("DVD/Graph/dvd.tovrin.defexgr"));
    const std::string mediaGraph = FakeConfigHost::ReadFile(ProgramPath("Media/Graph/media.tovrin.defexgr"));
    ASSERT_FALSE(dvdGraph.empty());
    // The second show reads the default graph files the first save wrote, and saving again must
    // write them unchanged.
    ShowDialog();
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(FakeConfigHost::ReadFile(ProgramPath("DVD/Graph/dvd.tovrin.defexgr")), dvdGraph);
    EXPECT_EQ(FakeConfigHost::ReadFile(ProgramPath("Media/Graph/media.tovrin.defexgr")), mediaGraph);
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
}

TEST_F(GraphPagesTest, FilterMarksGoIntoTheDefaultGraphAndComeBack) {
    StartFrom(kStartSettings);
    ShowDialog();
    auto* filters = Find<TFilterMarkList>("Ch_DVD_FiltersList");
    ASSERT_EQ(Rows(filters), (QStringList{"blocker", "patcher"}));
    // Space moves the current row's marks one step along the cycle that FilterMarksTest checks.
    filters->setCurrentRow(0);
    QTest::keyClick(filters, Qt::Key_Space);
    QTest::keyClick(filters, Qt::Key_Space); // Add, then Block
    filters->setCurrentRow(1);
    QTest::keyClick(filters, Qt::Key_Space);
    // The blocked filter is saved as FORBID and the added patch as PATCH, each by file name; the
    // next show reads them back as 1 | 0x200 and 2 | 0x100.
    ASSERT_TRUE(Dialog().SaveSettings());
    const std::string graph = FakeConfigHost::ReadFile(ProgramPath("DVD/Graph/dvd.tovrin.defexgr"));
    EXPECT_NE(graph.find("<FORBID Filename=\"blocker.dshowfilter\"/>"), std::string::npos) << graph;
    EXPECT_NE(graph.find("<PATCH Filename=\"patcher.dshowpatch\"/>"), std::string::npos) << graph;
    ShowDialog();
    EXPECT_EQ(filters->item(0)->data(Qt::UserRole).toInt(), 1 | 0x200);
    EXPECT_EQ(filters->item(1)->data(Qt::UserRole).toInt(), 2 | 0x100);
}

TEST_F(GraphPagesTest, DeletingAFilterDescriptionAsksFirst) {
    StartFrom(kStartSettings);
    ShowDialog();
    auto* filters = Find<TFilterMarkList>("Ch_DVD_FiltersList");
    filters->setCurrentRow(0);
    // The question goes through choosers, which answers with confirm and records the question's
    // text.
    choosers.confirm = false;
    PressDelete(filters);
    EXPECT_TRUE(Exists("DVD/Filters/blocker.dshowfilter"));
    ASSERT_EQ(choosers.asked.size(), 1);
    EXPECT_TRUE(choosers.asked.back().contains("blocker.dshowfilter"));
    // A refusal keeps the file and reloads nothing.
    EXPECT_EQ(host.favoriteReloads, 0);
    choosers.confirm = true;
    PressDelete(filters);
    EXPECT_FALSE(Exists("DVD/Filters/blocker.dshowfilter"));
    EXPECT_EQ(Rows(filters), (QStringList{"patcher"})) << "the lists were rebuilt";
    EXPECT_EQ(host.favoriteReloads, 1) << "the filters explorer lists its favourites again";
    // A confirmed delete removes only the DVD file; the media description with the same extension
    // stays.
    EXPECT_TRUE(Exists("Media/Filters/helper.dshowfilter"));
}

TEST_F(GraphPagesTest, FourCCGraphsAreWrittenFromTheTypedCode) {
    StartFrom(kStartSettings);
    ShowDialog();
    auto* characters = Find<QLineEdit>("Ed_Media_FourCC");
    auto* hex = Find<QLineEdit>("Ed_Media_FourCCHex");
    auto* add = Find<QPushButton>("Bt_AddFourCC");
    // Add stays disabled until the code is not zero.
    EXPECT_FALSE(add->isEnabled());
    QTest::keyClicks(characters, "XV");
    EXPECT_EQ(hex->text(), "00 - 00 - 56 - 58") << "a short code is padded with zero bytes";
    EXPECT_EQ(characters->text(), "XV") << "the typed text stays as typed";
    QTest::keyClicks(characters, "ID");
    EXPECT_EQ(hex->text(), "44 - 49 - 56 - 58");
    ASSERT_TRUE(add->isEnabled());
    add->click();
    // The file name carries the code's hex digits, and the list shows the new row after DEFAULT.
    EXPECT_TRUE(Exists("Media/Graph/media.tovrin.fourcc-44495658.defexgr"));
    EXPECT_EQ(Rows(DefaultGraphs()), (QStringList{"DEFAULT", "FOURCC:44495658"}));
    // Hexadecimal text shows its characters; a zero code cannot be added.
    hex->setText("00 - 00 - 00 - 00");
    EXPECT_FALSE(add->isEnabled());
    // Typed hex shows its characters from the low byte up: 31 56 57 57 reads WWV1.
    hex->setText("31 - 56 - 57 - 57");
    EXPECT_EQ(characters->text(), "WWV1");
    // Reading the FourCC row shows its digits.
    Select(DefaultGraphs(), "FOURCC:44495658");
    // Reading a FourCC entry fills both code edits and empties the extension edit.
    ASSERT_TRUE(
        Dialog().findChild<TDefaultGraphsPanel*>()->ApplyToDefaultGraphEntry(TDefaultGraphsPanel::kRead));
    EXPECT_EQ(hex->text(), "44 - 49 - 56 - 58");
    EXPECT_EQ(characters->text(), "XVID");
    EXPECT_TRUE(Find<QLineEdit>("Ed_AddExt")->text().isEmpty());
}

TEST_F(GraphPagesTest, ExtensionGraphsTakeTheTextBeforeAnyCharacterAFileNameCannotHold) {
    const std::pair<QString, QString> cuts[] = {
        {"avi.old", "avi"}, {"mp4", "mp4"}, {"mk/v", "mk"}, {".avi", ""},
        {"a:b", "a"},       {"x*", "x"},    {"", ""}};
    // Everything from the first character a file name cannot hold is dropped, so ".avi" leaves
    // nothing.
    for (const auto& [typed, kept] : cuts) {
        EXPECT_EQ(TDefaultGraphsPanel::CutExtension(typed), kept) << typed.toStdString();
    }
    StartFrom(kStartSettings);
    ShowDialog();
    auto* extension = Find<QLineEdit>("Ed_AddExt");
    auto* add = Find<QPushButton>("Bt_AddExtention");
    const struct {
        const char* typed;
        const char* file; // nullptr: nothing written
    } rows[] = {
        {"avi.old", "Media/Graph/media.tovrin.ext-avi.defexgr"},
        {"mp4", "Media/Graph/media.tovrin.ext-mp4.defexgr"},
        {"mk/v", "Media/Graph/media.tovrin.ext-mk.defexgr"},
        {".avi", nullptr},
        {"*", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Counting the folder's files shows that each add writes exactly one file, or none.
        const auto filesBefore = std::distance(fs::directory_iterator(ProgramPath("Media/Graph")), {});
        extension->setText(row.typed);
        // Any text enables the button, even text that cuts down to nothing.
        ASSERT_TRUE(add->isEnabled());
        add->click();
        const auto filesAfter = std::distance(fs::directory_iterator(ProgramPath("Media/Graph")), {});
        if (row.file != nullptr) {
            EXPECT_TRUE(Exists(row.file));
            EXPECT_EQ(filesAfter, filesBefore + 1);
        } else {
            EXPECT_EQ(filesAfter, filesBefore);
        }
    }
    // The rows come sorted after DEFAULT, and "avi.old" was stored as avi.
    EXPECT_EQ(Rows(DefaultGraphs()), (QStringList{"DEFAULT", "EXT:avi", "EXT:mk", "EXT:mp4"}));
    extension->clear();
    EXPECT_FALSE(add->isEnabled());
}

TEST_F(GraphPagesTest, DeletingADefaultGraphAsksFirstAndNeverDeletesTheDefault) {
    host.WriteProgramFile("Media/Graph/media.tovrin.defexgr", "<GRAPH/>");
    host.WriteProgramFile("Media/Graph/media.tovrin.ext-avi.defexgr", "<GRAPH/>");
    StartFrom(kStartSettings);
    ShowDialog();
    QListWidget* list = DefaultGraphs();
    Select(list, "DEFAULT");
    // The default entry is never deleted, and nothing is asked.
    PressDelete(list);
    EXPECT_TRUE(Exists("Media/Graph/media.tovrin.defexgr"));
    EXPECT_TRUE(choosers.asked.isEmpty()) << "nothing to ask about";
    Select(list, "EXT:avi");
    choosers.confirm = false;
    PressDelete(list);
    EXPECT_TRUE(Exists("Media/Graph/media.tovrin.ext-avi.defexgr"));
    choosers.confirm = true;
    PressDelete(list);
    EXPECT_FALSE(Exists("Media/Graph/media.tovrin.ext-avi.defexgr"));
    EXPECT_EQ(Rows(list), (QStringList{"DEFAULT"}));
    // Only the two deletes of the extension entry asked.
    EXPECT_EQ(choosers.asked.size(), 2);
}

TEST_F(GraphPagesTest, SaveToGraphFileWritesThePageShown) {
    StartFrom(kStartSettings);
    ShowDialog();
    Dialog().ShowPage(TConfigPageTree::kMediaGraph);
    auto* save = Find<QPushButton>("Bt_SaveGraphToFile");
    EXPECT_FALSE(save->isHidden());
    choosers.saveFile = QString::fromStdString(ProgramPath("mine.exgr"));
    // The file chooser answers with saveFile, and the page shown is written without the header
    // that the default graph files carry.
    save->click();
    const std::string graph = FakeConfigHost::ReadFile(ProgramPath("mine.exgr"));
    EXPECT_NE(graph.find("File_Source_0"), std::string::npos);
    EXPECT_EQ(graph.find("PLEASE DON'T EDIT"), std::string::npos) << "no header";
    Dialog().ShowPage(TConfigPageTree::kPlugins);
    // The button is hidden on the plug-ins page.
    EXPECT_TRUE(save->isHidden());
}

TEST_F(GraphPagesTest, TheGraphLogShowsTenLevelsColouredAndIndented) {
    std::u16string log =
        u"<GRAPHLOG><INFO Text=\"start\"/><FAILURE Text=\"" + std::u16string(600, u'x') + u"\"/>";
    std::u16string nested;
    // Builds twelve nested SUCCESS levels from the innermost out, so level 0 is the outermost;
    // only ten of them are expected as lines.
    for (int depth = 11; depth >= 0; --depth) {
        nested = u"<SUCCESS Text=\"level " + QString::number(depth).toStdU16String() + u"\">" + nested +
                 u"</SUCCESS>";
    }
    host.graphLog = log + nested + u"<OTHER Text=\"kept colour\"/></GRAPHLOG>";
    StartFrom(kStartSettings);
    ShowDialog();
    // The log view's document is read block by block, one block per line.
    const QTextDocument& document = *Find<QTextEdit>("Me_GraphLog")->document();
    std::vector<QTextBlock> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        lines.push_back(block);
    }
    // start, blank, the long failure, blank, ten levels, blank, the other element, blank, the end.
    ASSERT_EQ(lines.size(), 2u + 2u + 11u + 2u + 1u);
    EXPECT_EQ(lines[0].text(), "start");
    EXPECT_TRUE(lines[1].text().isEmpty());
    // The 600-character failure text is cut to kMaxTextUnits.
    EXPECT_EQ(lines[2].text().size(), TConfigGraphLogPage::kMaxTextUnits);
    for (int depth = 0; depth < 10; ++depth) {
        const QTextBlock& line = lines[4 + static_cast<size_t>(depth)];
        // Each level is indented five spaces deeper, and only the outermost is bold.
        EXPECT_EQ(line.text(), QString(5 * depth, ' ') + "level " + QString::number(depth));
        const QTextCharFormat format = line.begin().fragment().charFormat();
        EXPECT_EQ(format.foreground().color(), QColor(0, 0x80, 0));
        EXPECT_EQ(format.fontWeight(), depth == 0 ? QFont::Bold : QFont::Normal);
    }
    EXPECT_EQ(lines[15].text(), "kept colour");
    // The unknown element shows green, the colour the levels used; INFO shows blue and FAILURE
    // red.
    EXPECT_EQ(lines[15].begin().fragment().charFormat().foreground().color(), QColor(0, 0x80, 0));
    EXPECT_EQ(lines[0].begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(lines[2].begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    // On refresh, text that is not a log empties the view.
    host.graphLog = u"not a log";
    Dialog().RefreshGraphLog();
    EXPECT_TRUE(document.toPlainText().isEmpty());
}

TEST_F(GraphPagesTest, TheFiltersOfTheGraphAreListedAndOpenTheirPropertyPages) {
    StartFrom(kStartSettings);
    FakeFiltersInfo filters;
    ShowDialog();
    Dialog().ShowPage(TConfigPageTree::kFiltersConfig);
    auto* grid = Find<QTableWidget>("Gr_Filters");
    EXPECT_EQ(grid->rowCount(), 0) << "no graph built yet";
    host.filters = &filters;
    // The fake host hands out 77 as its owner window, and it must reach ShowFilterProperties
    // unchanged.
    host.ownerWindow = 77;
    filters.filters.resize(2);
    filters.filters[0].Name = u"Source";
    filters.filters[1].Name = u"Decoder";
    filters.filters[1].HasPropertyPages = true;
    // Bt_Refresh fills the grid from host.filters.
    Find<QPushButton>("Bt_Refresh")->click();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), "Decoder");
    // The double click passes the host's owner window along with the filter number.
    Q_EMIT grid->cellDoubleClicked(1, 0);
    EXPECT_EQ(filters.shown, (std::vector<std::pair<plat::win::HWND, int32_t>>{{77, 2}})) << "1-based";
    // A filter without properties is greyed and says why; it opens nothing.
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(grid->item(0, 0)->toolTip(), "This filter has no properties");
    EXPECT_TRUE(grid->item(1, 0)->flags() & Qt::ItemIsEnabled);
    // A double click on the greyed row opens nothing, so there is still only one request.
    Q_EMIT grid->cellDoubleClicked(0, 0);
    EXPECT_EQ(filters.shown.size(), 1u);
    Dialog().hide();
    filters.filters.clear();
    ShowDialog();
    EXPECT_EQ(grid->rowCount(), 0) << "each show starts empty";
}

} // namespace
