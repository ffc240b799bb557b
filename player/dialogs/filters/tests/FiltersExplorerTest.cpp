// The filters explorer over a fake main window: the tree of categories and filters and its looks,
// the details of a selection, merit changes (a merit that is not a number is never sent), a filter
// that has disappeared, libraries unregistered, favourites, and copying a detail.
#include "player/dialogs/filters/IFiltersExplorerHost.h"
#include "player/dialogs/filters/TDummy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <utility>
#include <vector>

namespace {

// The categories and the filters within them are out of alphabetical order, so the sorting test
// has something to check. The DMO category has no Clsid, and NOCATEGORY is not a CATEGORY, so the
// tree should get three roots.
const char16_t* const kEnumeration = uR"(<FILTERENUM>
  <CATEGORY FriendlyName="Video Decoders" Clsid="{1}">
    <FILTER><NAME>Theora decoder</NAME><DisplayName>@device:sw:{1}\{t}</DisplayName></FILTER>
    <FILTER><NAME>AV1 decoder</NAME><DisplayName>@device:sw:{1}\{a}</DisplayName></FILTER>
  </CATEGORY>
  <CATEGORY FriendlyName="DirectShow Filters" Clsid="{2}">
    <FILTER><NAME>Null sink</NAME><DisplayName>@device:sw:{2}\{n}</DisplayName></FILTER>
  </CATEGORY>
  <CATEGORY FriendlyName="DMO Audio Effects">
    <FILTER><NAME>Echo</NAME><DisplayName>@device:dmo:{e}</DisplayName></FILTER>
  </CATEGORY>
  <NOCATEGORY/>
</FILTERENUM>)";

// Builds the reply FilterInfo gives for one filter. The merit is written in decimal, so 0x600001
// arrives as 6291457, yet the details pane shows it in hex. The library path is "/lib/<name>.so",
// and the HasProperties element is left out when hasProperties is false.
std::u16string Info(const std::u16string& name, const std::u16string& displayName, std::uint32_t merit,
                    bool hasProperties = true) {
    return u"<FILTER><NAME>" + name + u"</NAME><DisplayName>" + displayName +
           u"</DisplayName><CLSID>{c}</CLSID>" + u"<MERIT>" + QString::number(merit).toStdU16String() +
           u"</MERIT><VERSION>2</VERSION>" + u"<Filename>/lib/" + name + u".so</Filename>" +
           (hasProperties ? u"<HasProperties/>" : u"") + u"</FILTER>";
}

// Records each call and reports success, so tests can check what the explorer asked of its host.
// Only Confirm's answer can be changed, through answerYes.
class FakeExplorerHost : public IFiltersExplorerHost {
public:
    std::optional<std::u16string> AllFilters() override { return enumeration; }
    std::optional<std::u16string> FilterInfo(const std::u16string& displayName) override {
        const auto found = infos.find(displayName);
        // A display name with no entry gets nullopt, the same as a failed FilterInfo. The AV1
        // decoder has no entry, so its details stay hidden.
        return found != infos.end() ? std::optional(found->second) : std::nullopt;
    }
    bool SetFilterMerit(const std::u16string& displayName, std::uint32_t merit) override {
        merits.emplace_back(displayName, merit);
        return true;
    }
    bool ShowFilterProperties(const std::u16string& displayName) override {
        properties.push_back(displayName);
        return true;
    }
    bool RegisterLibrary(const std::string& path) override {
        registered.push_back(path);
        return true;
    }
    bool UnregisterLibrary(const std::string& path) override {
        unregistered.push_back(path);
        return true;
    }
    void ShowMessage(const std::u16string& text, const std::u16string& caption) override {
        messages.emplace_back(text, caption);
    }
    bool Confirm(const std::u16string& question) override {
        questions.push_back(question);
        return answerYes;
    }
    void FavoritesChanged() override { ++favoritesChanged; }
    void DialogShown() override {}
    void DialogHidden() override {}

    std::optional<std::u16string> enumeration = kEnumeration;
    // Echo's info name "Echo: DMO" differs from its tree text "Echo". Favourites take the info
    // name, which is why the file becomes "Echo  DMO.dshowfilter": the colon turns into a space
    // next to the existing one.
    std::map<std::u16string, std::u16string> infos{
        {u"@device:sw:{1}\\{t}", Info(u"Theora decoder", u"@device:sw:{1}\\{t}", 0x600001)},
        {u"@device:sw:{2}\\{n}", Info(u"Null sink", u"@device:sw:{2}\\{n}", 0x200000)},
        {u"@device:dmo:{e}", Info(u"Echo: DMO", u"@device:dmo:{e}", 77)}};
    std::vector<std::pair<std::u16string, std::uint32_t>> merits;
    std::vector<std::u16string> properties;
    std::vector<std::string> registered;
    std::vector<std::string> unregistered;
    std::vector<std::pair<std::u16string, std::u16string>> messages;
    std::vector<std::u16string> questions;
    bool answerYes = true;
    int favoritesChanged = 0;
};

class FiltersExplorerTest : public ::testing::Test {
protected:
    // The folders are given with a trailing "/". The tree is filled before each test, so every
    // test starts from the enumeration above.
    void SetUp() override {
        form_.SetFilterFolders(dvd_.path().toStdString() + "/", media_.path().toStdString() + "/");
        form_.RefreshFilters();
    }

    // With an empty filter the loop's size check skips the children, and the category node itself
    // is returned. With a filter, nullptr means the category has no child of that name.
    QTreeWidgetItem* Node(const QString& category, const QString& filter = {}) {
        for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = tree_->topLevelItem(i);
            if (root->text(0) == category) {
                for (int j = 0; filter.size() > 0 && j < root->childCount(); ++j) {
                    if (root->child(j)->text(0) == filter) {
                        return root->child(j);
                    }
                }
                return filter.isEmpty() ? root : nullptr;
            }
        }
        return nullptr;
    }

    template <typename T>
    T* Find(const char* name) {
        return form_.findChild<T*>(name);
    }

    QTemporaryDir dvd_;
    QTemporaryDir media_;
    FakeExplorerHost host_;
    // The temporary folders and host_ are declared before form_, so they are built before it and
    // destroyed after it. tree_ follows form_ because it reads from it.
    TDummy form_{host_};
    QTreeWidget* tree_ = form_.FiltersTree();
};

// Roots and children must come out sorted even though the enumeration lists them unsorted.
TEST_F(FiltersExplorerTest, ListsCategoriesAndFiltersSortedWithTheirLooks) {
    ASSERT_EQ(tree_->topLevelItemCount(), 3);
    EXPECT_EQ(tree_->topLevelItem(0)->text(0), "DMO Audio Effects");
    EXPECT_EQ(tree_->topLevelItem(1)->text(0), "DirectShow Filters");
    EXPECT_EQ(tree_->topLevelItem(2)->text(0), "Video Decoders");
    QTreeWidgetItem* decoders = Node("Video Decoders");
    ASSERT_EQ(decoders->childCount(), 2);
    EXPECT_EQ(decoders->child(0)->text(0), "AV1 decoder");
    EXPECT_EQ(decoders->child(1)->text(0), "Theora decoder");

    // The looks are: a DirectShow category in bold, DMO nodes green (0,0x80,0), and other
    // categories navy (0,0,0x80).
    EXPECT_TRUE(Node("DirectShow Filters")->font(0).bold());
    EXPECT_FALSE(decoders->font(0).bold());
    EXPECT_EQ(Node("DMO Audio Effects")->foreground(0).color(), QColor(0, 0x80, 0));
    EXPECT_EQ(Node("DMO Audio Effects", "Echo")->foreground(0).color(), QColor(0, 0x80, 0));
    EXPECT_EQ(decoders->foreground(0).color(), QColor(0, 0, 0x80));
    EXPECT_FALSE(Find<QLabel>("Lb_Time")->text().isEmpty());
}

// The pixels of the node's row as the tree draws it that lie near the colour.
int PixelsNear(QTreeWidget& tree, QTreeWidgetItem* node, const QColor& colour) {
    // Scrolling first keeps visualItemRect from being empty for a row outside the viewport. Only
    // that row's pixels are grabbed.
    tree.scrollToItem(node);
    const QImage row = tree.viewport()->grab(tree.visualItemRect(node)).toImage();
    int count = 0;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x) {
            const QColor pixel = row.pixelColor(x, y);
            // A pixel counts when the sum of its three channel differences is under 60. For
            // example, (10,10,110) against navy (0,0,128) gives 10+10+18=38, so it counts.
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                 std::abs(pixel.blue() - colour.blue()) <
                             60
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST_F(FiltersExplorerTest, ASelectedNodeIsDrawnWhiteTheOthersInTheirColours) {
    // A desktop theme whose selected text is black.
    QPalette theme = form_.palette();
    // Because the theme's selected text is black, any white seen on a selected row must come from
    // the explorer itself.
    theme.setColor(QPalette::HighlightedText, Qt::black);
    form_.setPalette(theme);
    form_.resize(600, 400);
    form_.show();
    QTreeWidgetItem* decoders = Node("Video Decoders");
    QTreeWidgetItem* echo = Node("DMO Audio Effects", "Echo");
    EXPECT_GT(PixelsNear(*tree_, decoders, QColor(0, 0, 0x80)), 0) << "a category is navy";
    EXPECT_GT(PixelsNear(*tree_, echo, QColor(0, 0x80, 0)), 0) << "a DMO node is green";
    for (QTreeWidgetItem* node : {decoders, echo}) {
        tree_->setCurrentItem(node);
        EXPECT_GT(PixelsNear(*tree_, node, Qt::white), 0) << node->text(0).toStdString();
        EXPECT_EQ(PixelsNear(*tree_, node, QColor(0, 0, 0x80)), 0) << node->text(0).toStdString();
        EXPECT_EQ(PixelsNear(*tree_, node, QColor(0, 0x80, 0)), 0) << node->text(0).toStdString();
    }
}

// Both a missing enumeration and a text whose root is not FILTERENUM must leave the tree empty.
TEST_F(FiltersExplorerTest, NoEnumerationLeavesAnEmptyTree) {
    host_.enumeration = std::nullopt;
    form_.RefreshFilters();
    EXPECT_EQ(tree_->topLevelItemCount(), 0);
    host_.enumeration = u"<OTHER><CATEGORY FriendlyName=\"x\"/></OTHER>";
    form_.RefreshFilters();
    EXPECT_EQ(tree_->topLevelItemCount(), 0);
}

// The info holds the merit in decimal, but the label and the field show it as 0x600001, and the
// preset combo follows.
TEST_F(FiltersExplorerTest, SelectingAFilterShowsItsDetailsAndMerit) {
    form_.show();
    tree_->setCurrentItem(Node("Video Decoders", "Theora decoder"));
    EXPECT_TRUE(Find<QLabel>("Lb_FriendlyName")->isVisible());
    EXPECT_EQ(Find<QLabel>("Lb_FriendlyName")->text(), "Theora decoder");
    EXPECT_EQ(Find<QLabel>("Lb_FileName")->text(), "/lib/Theora decoder.so");
    EXPECT_EQ(Find<QLabel>("Lb_Merit")->text(), "0x600001");
    EXPECT_EQ(Find<QLineEdit>("Ed_Merit")->text(), "0x600001");
    EXPECT_EQ(Find<QComboBox>("Cb_Merit")->currentText(), "MERIT_NORMAL + 1");

    // Selecting a category, or a filter whose FilterInfo fails, hides the details.
    tree_->setCurrentItem(Node("Video Decoders"));
    EXPECT_FALSE(Find<QLabel>("Lb_FriendlyName")->isVisible());
    tree_->setCurrentItem(Node("Video Decoders", "AV1 decoder")); // no information
    EXPECT_FALSE(Find<QLabel>("Lb_FriendlyName")->isVisible());
}

// No filter is selected here, so the merit field and the preset combo are tested only against each
// other.
TEST_F(FiltersExplorerTest, TheMeritFieldAndThePresetsFollowEachOther) {
    auto* edit = Find<QLineEdit>("Ed_Merit");
    auto* presets = Find<QComboBox>("Cb_Merit");
    const std::pair<const char*, const char*> typed[] = {
        {"6291457", "MERIT_NORMAL + 1"}, {"0x", "USER DEFINED"}, {"0x800000", "MERIT_PREFERRED"}, {"abc", "USER DEFINED"}};
    for (const auto& [text, preset] : typed) {
        edit->setText(text);
        EXPECT_EQ(presets->currentText(), preset) << text;
    }
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to reach the
    // preset handler. Preset 5 should write 0x400000 into the field.
    presets->setCurrentIndex(5);
    Q_EMIT presets->activated(5);
    EXPECT_EQ(edit->text(), "0x400000");
}

// For unparsable text the button is disabled, and even a direct call to Bt_ChangeMeritClick must
// send nothing to the host.
TEST_F(FiltersExplorerTest, ChangesAMeritOnlyForANumber) {
    form_.show();
    tree_->setCurrentItem(Node("Video Decoders", "Theora decoder"));
    auto* edit = Find<QLineEdit>("Ed_Merit");
    auto* change = Find<QPushButton>("Bt_ChangeMerit");
    for (const char* text : {"abc", "0xZZ", ""}) {
        edit->setText(text);
        EXPECT_FALSE(change->isEnabled()) << text;
        form_.Bt_ChangeMeritClick();
    }
    EXPECT_TRUE(host_.merits.empty());

    edit->setText("0x800000");
    ASSERT_TRUE(change->isEnabled());
    QTest::mouseClick(change, Qt::LeftButton);
    // The merit goes to the host under the selected filter's display name. The message text is
    // "Merit Changed" and its caption is "Success".
    ASSERT_EQ(host_.merits.size(), 1u);
    EXPECT_EQ(host_.merits[0], std::make_pair(std::u16string(u"@device:sw:{1}\\{t}"), 0x800000u));
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], std::make_pair(std::u16string(u"Merit Changed"), std::u16string(u"Success")));
}

TEST_F(FiltersExplorerTest, AFilterWhoseInformationFailsLeavesTheTreeOnRefresh) {
    tree_->setCurrentItem(Node("Video Decoders", "Theora decoder"));
    // Removing the info stands for a filter that has disappeared. The refresh returns 0 and
    // removes only that node, while its sibling stays.
    host_.infos.erase(u"@device:sw:{1}\\{t}");
    EXPECT_EQ(form_.RefreshSelectedFilter(), 0);
    EXPECT_EQ(Node("Video Decoders", "Theora decoder"), nullptr);
    EXPECT_NE(Node("Video Decoders", "AV1 decoder"), nullptr);
}

// The library path sent to the host comes from the Filename in the filter's info.
TEST_F(FiltersExplorerTest, UnregisteringTheSelectedLibraryRemovesItsNode) {
    tree_->setCurrentItem(Node("DirectShow Filters", "Null sink"));
    form_.Bt_UnregisterClick();
    ASSERT_EQ(host_.unregistered.size(), 1u);
    EXPECT_EQ(host_.unregistered[0], "/lib/Null sink.so");
    EXPECT_EQ(Node("DirectShow Filters", "Null sink"), nullptr);
    EXPECT_EQ(host_.messages.front(), std::make_pair(std::u16string(u"Filter Unregistered"), std::u16string(u"Success")));

    form_.RegisterDroppedFile("/lib/Dropped filter.so"); // the fake host touches no file
    EXPECT_EQ(host_.registered, std::vector<std::string>{"/lib/Dropped filter.so"});
    EXPECT_EQ(host_.messages.back(), std::make_pair(std::u16string(u"Filter Registered"), std::u16string(u"Success")));
}

// Only the DVD box is checked, so the file must appear in the DVD folder and nowhere in the media
// folder. The host is told once that the favourites changed.
TEST_F(FiltersExplorerTest, AddsListsAndDeletesFavorites) {
    form_.show();
    tree_->setCurrentItem(Node("DMO Audio Effects", "Echo"));
    Find<QCheckBox>("Ch_DShowDVDFile")->setChecked(true);
    form_.Bt_CreateDShowFileClick();
    EXPECT_EQ(host_.favoritesChanged, 1);
    const QString file = dvd_.filePath("Echo  DMO.dshowfilter");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QDir(media_.path()).isEmpty());

    QTreeWidget* favorites = form_.FavoritesTree();
    // The favourites tree should have two bold roots with the DVD root first. Its child shows the
    // file's ID, not the file name.
    ASSERT_EQ(favorites->topLevelItemCount(), 2);
    QTreeWidgetItem* dvdRoot = favorites->topLevelItem(0);
    EXPECT_EQ(dvdRoot->text(0), "DVD Graph Filters");
    EXPECT_TRUE(dvdRoot->font(0).bold());
    ASSERT_EQ(dvdRoot->childCount(), 1);
    EXPECT_EQ(dvdRoot->child(0)->text(0), "Echo: DMO");

    // Switches to the favourites page. There a selection still fills the details pane, but the
    // add-favourite button is hidden.
    QTest::mouseClick(Find<QToolButton>("Bt_Favorites"), Qt::LeftButton);
    favorites->setCurrentItem(dvdRoot->child(0));
    EXPECT_EQ(Find<QLabel>("Lb_DisplayName")->text(), "@device:dmo:{e}");
    EXPECT_FALSE(Find<QPushButton>("Bt_CreateDShowFile")->isVisible());
    // Deleting asks first; No keeps the file.
    host_.answerYes = false;
    // The Delete key goes through Confirm with the favourite's ID in quotes. A No answer keeps
    // both the file and the node.
    QTest::keyClick(favorites, Qt::Key_Delete);
    EXPECT_EQ(host_.questions, std::vector<std::u16string>{u"Delete the favourite filter \"Echo: DMO\"?"});
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(form_.FavoritesTree()->topLevelItem(0)->childCount(), 1);
    host_.answerYes = true;
    // The node is looked up again from the tree instead of reusing the earlier pointer.
    favorites->setCurrentItem(form_.FavoritesTree()->topLevelItem(0)->child(0));
    QTest::keyClick(favorites, Qt::Key_Delete);
    EXPECT_EQ(host_.questions.size(), 2u);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(form_.FavoritesTree()->topLevelItem(0)->childCount(), 0);
    // A category is no favourite: nothing is asked.
    favorites->setCurrentItem(form_.FavoritesTree()->topLevelItem(0));
    QTest::keyClick(favorites, Qt::Key_Delete);
    EXPECT_EQ(host_.questions.size(), 2u);
}

TEST_F(FiltersExplorerTest, DoubleClicksCopyADetailAndShowProperties) {
    form_.show();
    tree_->setCurrentItem(Node("DirectShow Filters", "Null sink"));
    // Double-clicking a detail label copies its text to the clipboard.
    QTest::mouseDClick(Find<QLabel>("Lb_DisplayName"), Qt::LeftButton);
    QTest::mouseRelease(Find<QLabel>("Lb_DisplayName"), Qt::LeftButton); // the double click's own release
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "@device:sw:{2}\\{n}");
    // Double-clicking a filter node asks the host to show that filter's properties frame, and no
    // message is shown.
    Q_EMIT tree_->itemDoubleClicked(tree_->currentItem(), 0);
    EXPECT_EQ(host_.properties, std::vector<std::u16string>{u"@device:sw:{2}\\{n}"});
    EXPECT_TRUE(host_.messages.empty());

    // A filter whose frame would show nothing says so instead.
    host_.infos[u"@device:sw:{1}\\{t}"] = Info(u"Theora decoder", u"@device:sw:{1}\\{t}", 0x600001, false);
    tree_->setCurrentItem(Node("Video Decoders", "Theora decoder"));
    Find<QPushButton>("Bt_DisplayPropertires")->click();
    EXPECT_EQ(host_.properties.size(), 1u);
    EXPECT_EQ(host_.messages, (std::vector<std::pair<std::u16string, std::u16string>>{
                                  {u"This filter has no properties", u"Display Properties"}}));
}

} // namespace
