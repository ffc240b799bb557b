/*
 * Exercises the playlist model end to end: saving to a UTF-16 playlist file that must match a
 * golden file byte for byte and reading it back, which files and elements a load accepts, how
 * nested and relative entries expand, how the current index moves with and without Repeat, editing
 * and lookup, change notices and shuffle drawing. The fixture gives each test a fresh temporary
 * folder and deletes it afterwards. Its helpers write UTF-16LE files, build listing texts and
 * collect item paths. Every test builds its own TPlayList, so no list state passes between tests.
 */
#include "player/model/playlist/TPlayList.h"

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes, so the comparison with the golden file sees the byte-order mark and
// line ends unchanged. A file that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The list's API takes UTF-16 names, so every file-system path passes through AnsiToWide before it
// is handed over or compared with a stored path.
std::u16string U16(const fs::path& path) {
    return plat::text::AnsiToWide(path.string());
}

class TPlayListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place and returns null on failure. The
        // assertion ends the test before an unset folder_ is used.
        char pattern[] = "/tmp/tovplaylistXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes a playlist file as UTF-16LE with a byte-order mark.
    fs::path WriteWsx(const std::string& name, const std::u16string& text) {
        // The two bytes are the little-endian byte-order mark. Each UTF-16 unit then follows low
        // byte first, so 0x4E2D is written as 0x2D then 0x4E, and a surrogate pair is written as
        // its two units.
        std::string bytes("\xFF\xFE", 2);
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        const fs::path path = folder_ / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned to a load.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Sources are pasted into the src attribute without escaping, so callers pass only paths free
    // of quotes, ampersands and angle brackets.
    static std::u16string Listing(std::initializer_list<std::u16string> sources) {
        std::u16string text = u"<?wsx version=\"1.0\"?>\r\n<smil>\r\n";
        for (const auto& source : sources) {
            text += u"\t<media id=\"\" src=\"" + source + u"\" mediaName=\"\" >\r\n\t</media>\r\n";
        }
        return text + u"</smil>\r\n";
    }

    static std::vector<std::u16string> Paths(TPlayList& list) {
        std::vector<std::u16string> paths;
        for (int32_t i = 0; i < list.Count(); ++i) {
            // Passing false reads the item without making it current; the repeat test shows that
            // true moves the current index.
            paths.push_back(list.GetItem(i, false)->Path);
        }
        return paths;
    }

    fs::path folder_;
};

TEST_F(TPlayListTest, WritesTheGoldenFileAndReadsItBack) {
    TPlayList list;
    // The arguments used here are, in order, the path, profile file, duration, id, profile title,
    // a null pointer and whether to insert at the front. The second item sets each of the first
    // five, and its name holds every XML special character.
    list.AddFile(u"/media/a.avi", nullptr, 0, nullptr, 1, nullptr, false);
    list.AddFile(u"/media/b & <c> \"d\".mkv", u"/p/b.tovprf", 83450, u"x2", 2, nullptr, false);
    // The media name is set after adding. The first item, left alone, reads back with its file
    // name "a.avi".
    list.GetItem(1, false)->MediaName = u"Bee";
    list.SetCurrent(1);
    const fs::path saved = folder_ / "saved.wsx";
    ASSERT_TRUE(list.SaveToFile(U16(saved)));
    const std::string golden = FileBytes(fs::path(PLAYLIST_GOLDEN_FOLDER) / "TwoItems.wsx");
    // Any change in escaping, attribute order or line ends breaks this byte comparison.
    EXPECT_EQ(FileBytes(saved), golden);

    TPlayList reread;
    reread.LoadFromFile(U16(saved));
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.GetCurrent(), 1);
    const TPlaylistItem* second = reread.GetItem(1, false);
    EXPECT_EQ(second->Path, u"/media/b & <c> \"d\".mkv");
    // The display name comes back as the path's last component, with its special characters
    // decoded.
    EXPECT_EQ(second->DisplayName, u"b & <c> \"d\".mkv");
    EXPECT_EQ(second->MediaName, u"Bee");
    EXPECT_EQ(second->Id, u"x2");
    EXPECT_EQ(second->ProfileFile, u"/p/b.tovprf");
    EXPECT_EQ(second->ProfileTitle, 2);
    EXPECT_EQ(second->Duration, 83450);
    const TPlaylistItem* first = reread.GetItem(0, false);
    EXPECT_EQ(first->MediaName, u"a.avi");
    EXPECT_EQ(first->ProfileTitle, 1);
    EXPECT_EQ(first->Duration, 0);
    EXPECT_EQ(reread.FileName(), U16(saved));

    // A failed save returns false and leaves the list's items in place.
    EXPECT_FALSE(list.SaveToFile(u"/nonexistent/folder/list.wsx"));
    EXPECT_EQ(list.Count(), 2);
}

// Each name is stored as path, profile file and id at once, so all three attributes must escape
// and unescape it. Names such as "&amp;" and "&lt;;&#38;" check that text already shaped like an
// entity is escaped again rather than kept. Tab, newline and CR must also survive attribute-value
// normalisation.
TEST_F(TPlayListTest, AwkwardFileNamesRoundTrip) {
    // Every character a Linux file name may hold that XML, the file format or the path rules treat
    // specially, and text beyond the basic plane.
    const std::u16string names[] = {
        u"/m/a&b.avi",
        u"/m/&amp;.avi",
        u"/m/<x>.avi",
        u"/m/\"q\".avi",
        u"/m/'s'.avi",
        u"/m/tab\there.avi",
        u"/m/new\nline.avi",
        u"/m/cr\rhere.avi",
        u"/m/back\\slash.avi",
        u"/m/ lead and trail .avi",
        u"/m/=?*|:;#%!.avi",
        u"/m/\x01\x1f.avi",
        u"/m/\u00e9\u4e2d\U0001F600.avi",
        u"/m/-dash.avi",
        u"/m/&lt;;&#38;.avi",
        u"/m/]]>.avi",
    };
    TPlayList list;
    for (const auto& name : names) {
        list.AddFile(name.c_str(), name.c_str(), 10, name.c_str(), 3, nullptr, false);
    }
    const fs::path saved = folder_ / "awkward.wsx";
    ASSERT_TRUE(list.SaveToFile(U16(saved)));
    TPlayList reread;
    reread.LoadFromFile(U16(saved));
    // An equal count shows no name was split into two entries or dropped. The loop then compares
    // the names in order.
    ASSERT_EQ(reread.Count(), static_cast<int32_t>(std::size(names)));
    for (int32_t i = 0; i < reread.Count(); ++i) {
        const TPlaylistItem* item = reread.GetItem(i, false);
        EXPECT_EQ(item->Path, names[i]) << i;
        EXPECT_EQ(item->Id, names[i]) << i;
        EXPECT_EQ(item->ProfileFile, names[i]) << i;
    }
}

TEST_F(TPlayListTest, ReadsOnlyPlaylistsWithTheirDeclaration) {
    struct Case {
        std::u16string text;
        int32_t count;
        int32_t current;
    };
    // Each case holds the file text, the count it loads and the current index after the load. A
    // file with no declaration loads nothing. Element and attribute names match in any case, and a
    // media element without src is skipped. An upper-case declaration followed by an element after
    // the root loads nothing. An empty src is skipped, and a LastPos of 7 over two items lands on
    // the last, 1. A negative one lands on 0.
    const Case cases[] = {
        {u"<smil><media src=\"/a.avi\"/></smil>", 0, -1},
        {u"<?wsx version=\"1.0\"?><smil></smil>", 0, -1},
        {u"<?wsx version=\"1.0\"?><SMIL><MEDIA SRC=\"/a.avi\"></MEDIA><media id=\"no src\"></media></SMIL>",
         1, 0},
        {u"<?WSX version=\"1.0\"?>\r\n<smil><media src=\"/a.avi\"/></smil><other/>", 0, -1},
        {u"<?wsx?><smil><media src=\"/a.avi\"/><media src=\"\"/><media src=\"/b\"/><LastPos "
         u"NO=\"7\"/></smil>",
         2, 1},
        {u"<?wsx?><smil><media src=\"/a\"/><media src=\"/b\"/><lastpos no=\"-3\"/></smil>", 2, 0},
        {u"<?wsx?><smil><media src=\"/a.avi", 0, -1},
        {u"", 0, -1},
    };
    for (const Case& c : cases) {
        TPlayList list;
        // The item added here is gone after every load, rejected ones included, so a load clears
        // the list before reading.
        list.AddFile(u"/kept-before-load.avi", nullptr, 0, nullptr, 1, nullptr, false);
        list.LoadFromFile(U16(WriteWsx("case.wsx", c.text)));
        // Narrowing each UTF-16 unit to a char is enough to label these ASCII-only cases.
        EXPECT_EQ(list.Count(), c.count) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(list.GetCurrent(), c.current) << std::string(c.text.begin(), c.text.end());
    }
    TPlayList missing;
    // A file that does not exist leaves the list empty.
    missing.LoadFromFile(U16(folder_ / "missing.wsx"));
    EXPECT_EQ(missing.Count(), 0);
}

TEST_F(TPlayListTest, ReadsAnsiTextAndSkipsOverlongSources) {
    const fs::path ansi = folder_ / "ansi.tovwsx";
    // There is no byte-order mark, so the file is read as 8-bit text. The multi-byte sequences in
    // the first src must come out as the UTF-16 path expected below, and the dur value 0:00:01.5
    // becomes 1500 milliseconds. The second src is a slash plus kMaxValue characters, one more
    // than the limit, and that entry is skipped, not cut short.
    std::ofstream(ansi, std::ios::binary)
        << "<?wsx version=\"1.0\"?>\r\n<smil>\r\n"
        << "<media src=\"/m/\xc3\xa9t\xc3\xa9.avi\" dur=\"0:00:01.5\"/>\r\n"
        << "<media src=\"/" << std::string(TPlayList::kMaxValue, 'x') << "\"/>\r\n"
        << "</smil>\r\n";
    TPlayList list;
    list.LoadFromFile(U16(ansi));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0, false)->Path, u"/m/\u00e9t\u00e9.avi");
    EXPECT_EQ(list.GetItem(0, false)->Duration, 1500);
}

TEST_F(TPlayListTest, NestedPlaylistsExpandOnce) {
    const fs::path a = folder_ / "a.wsx";
    const fs::path b = folder_ / "b.WSX";
    // a.wsx lists 1.avi, b and 2.avi. b.WSX lists b1.avi, a, itself reached through "." and
    // b2.avi. The expected result splices b into a once and drops both back-references, so a list
    // is known again through a "." path and an upper-case extension.
    WriteWsx("a.wsx", Listing({u"/m/1.avi", U16(b), u"/m/2.avi"}));
    WriteWsx("b.WSX", Listing({u"/m/b1.avi", U16(a), U16(folder_ / "." / "b.WSX"), u"/m/b2.avi"}));
    TPlayList list;
    list.LoadFromFile(U16(a));
    EXPECT_EQ(Paths(list),
              (std::vector<std::u16string>{u"/m/1.avi", u"/m/b1.avi", u"/m/b2.avi", u"/m/2.avi"}));

    // A link to the list itself is the same file.
    fs::create_symlink(a, folder_ / "link.tovwsx");
    // c lists c.avi and a .tovwsx link to a. Its five items are c.avi plus a's four, so the link
    // resolves to a and expands once.
    WriteWsx("c.wsx", Listing({u"/m/c.avi", U16(folder_ / "link.tovwsx")}));
    TPlayList self;
    self.LoadFromFile(U16(folder_ / "c.wsx"));
    EXPECT_EQ(self.Count(), 5);
    TPlayList direct;
    // Adding a playlist directly returns 1 while it adds a's four items, so AddFile's result is
    // not the number of items added.
    EXPECT_EQ(direct.AddFile(U16(a).c_str(), nullptr, 0, nullptr, 1, nullptr, false), 1);
    EXPECT_EQ(direct.Count(), 4);
}

TEST_F(TPlayListTest, RelativeEntriesAreFoundFromTheListsOwnFolder) {
    fs::create_directories(folder_ / "lists" / "inner");
    WriteWsx("lists/inner/nested.wsx", Listing({u"n.avi"}));
    // Expected: plain names join the list's folder and ".." is collapsed. A backslash becomes a
    // separator, and absolute paths and URLs stay as they are. A nested list's entries resolve
    // from that list's own folder, giving lists/inner/n.avi.
    WriteWsx("lists/films.wsx", Listing({u"a.avi", u"../b.mkv", u"sub\\c.mp4", u"/abs/d.avi",
                                         u"http://host/e.avi", u"inner/nested.wsx"}));
    TPlayList list;
    list.LoadFromFile(U16(folder_ / "lists" / "films.wsx"));
    const std::string lists = (folder_ / "lists").string();
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{U16(lists + "/a.avi"), U16(folder_ / "b.mkv"),
                                                        U16(lists + "/sub/c.mp4"), u"/abs/d.avi",
                                                        u"http://host/e.avi", U16(lists + "/inner/n.avi")}));
}

TEST_F(TPlayListTest, CurrentIndexNormalisesWithAndWithoutRepeat) {
    TPlayList list;
    // An empty list has no current item, and Next on it answers -1.
    EXPECT_EQ(list.GetCurrent(), -1);
    EXPECT_EQ(list.Next(), -1);
    for (const char16_t* path : {u"/a.avi", u"/b.avi", u"/c.avi"}) {
        list.AddFile(path, nullptr, 0, nullptr, 1, nullptr, false);
    }
    struct Case {
        bool repeat;
        int32_t from;
        // A pointer to a member function lets one table drive Next, Prev, Last and First.
        int32_t (TPlayList::*move)();
        int32_t expected;
    };
    // Without Repeat the index stops at either end. With Repeat, Next from the last item wraps to
    // 0 and Prev from the first wraps to 2.
    const Case cases[] = {
        {false, 2, &TPlayList::Next, 2}, {true, 2, &TPlayList::Next, 0},  {false, 0, &TPlayList::Prev, 0},
        {true, 0, &TPlayList::Prev, 2},  {false, 1, &TPlayList::Next, 2}, {true, 1, &TPlayList::Prev, 0},
        {false, 1, &TPlayList::Last, 2}, {true, 2, &TPlayList::First, 0},
    };
    for (const Case& c : cases) {
        list.Repeat = c.repeat;
        list.SetCurrent(c.from);
        EXPECT_EQ((list.*c.move)(), c.expected) << c.repeat << " from " << c.from;
    }
    list.Repeat = false;
    // Without Repeat, SetCurrent clamps 9 to 2 and -5 to 0. With Repeat it wraps 3 to 0 and -1 to
    // 2, as 3 mod 3 and -1 + 3.
    EXPECT_EQ(list.SetCurrent(9), 2);
    EXPECT_EQ(list.SetCurrent(-5), 0);
    list.Repeat = true;
    EXPECT_EQ(list.SetCurrent(3), 0);
    EXPECT_EQ(list.SetCurrent(-1), 2);
    // An index of -1 reads the last item.
    EXPECT_EQ(list.GetItem(-1, false)->Path, u"/c.avi");
    EXPECT_EQ(list.GetItem(7, true), nullptr);
    EXPECT_EQ(list.GetCurrent(), 0); // 7 wraps with repeat
    EXPECT_EQ(list.GetItem(1, true)->Path, u"/b.avi");
    EXPECT_EQ(list.GetCurrent(), 1);
}

TEST_F(TPlayListTest, MoveDeleteAndLookUp) {
    TPlayList list;
    for (const char16_t* path : {u"/A", u"/B", u"/C"}) {
        list.AddFile(path, nullptr, 0, nullptr, 1, nullptr, false);
    }
    // Move takes the item out and reinserts it at the target, so moving /A from 0 to 2 shifts /B
    // and /C up.
    EXPECT_TRUE(list.Move(0, 2));
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{u"/B", u"/C", u"/A"}));
    EXPECT_TRUE(list.Move(2, 0));
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{u"/A", u"/B", u"/C"}));
    // A move to the same index, past the end or from a negative index returns false.
    EXPECT_FALSE(list.Move(1, 1));
    EXPECT_FALSE(list.Move(0, 3));
    EXPECT_FALSE(list.Move(-1, 0));
    // Index is one-based: the item at position 2 reports 3.
    EXPECT_EQ(list.GetItem(2, false)->Index, 3);
    // The final true inserts at the front, shifting /C to 3.
    list.AddFile(u"/Z", nullptr, 0, nullptr, 1, nullptr, true);
    EXPECT_EQ(list.IndexOf(u"/Z"), 0);
    EXPECT_EQ(list.IndexOf(u"/C"), 3);
    // IndexOf compares paths exactly, case included, and answers -1 for null.
    EXPECT_EQ(list.IndexOf(u"/c"), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    list.SetItemProfile(0, u"/p.tovprf", 0);
    // A null profile file keeps the one already set while the title still becomes 4. An index past
    // the end is ignored.
    list.SetItemProfile(0, nullptr, 4);
    list.SetItemProfile(9, u"/ignored", 4);
    EXPECT_EQ(list.GetItem(0, false)->ProfileFile, u"/p.tovprf");
    EXPECT_EQ(list.GetItem(0, false)->ProfileTitle, 4);
    // With four items, 4 is past the end. Delete(1) then removes /A, which the front insert had
    // moved there.
    EXPECT_FALSE(list.Delete(4));
    EXPECT_TRUE(list.Delete(1));
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{u"/Z", u"/B", u"/C"}));
    // AddFile with no path adds nothing and returns 0.
    EXPECT_EQ(list.AddFile(nullptr, nullptr, 0, nullptr, 1, nullptr, false), 0);
    // Delete(-1) removes every item, and the list returns to having no current item.
    EXPECT_TRUE(list.Delete(-1));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetCurrent(), -1);
}

// Whoever shows the list hears of every change of its items, and of nothing that changes none.
TEST_F(TPlayListTest, EveryChangeOfTheItemsIsTold) {
    TPlayList list;
    int told = 0;
    list.SetOnItemsChanged([&told] { ++told; });
    // The nested list has the .tovwsx extension, so adding it expands into its two items.
    const fs::path nested = WriteWsx("nested.tovwsx", Listing({u"/m/x.avi", u"/m/y.avi"}));
    // The cases run in order on one list, so each acts on what the earlier ones left. After the
    // first two cases there are three items, which is why Move(0, 2) and Delete(1) are in range
    // and Move(0, 9) and Delete(9) are not.
    const struct {
        const char* change;
        std::function<void()> run;
        bool tells;
    } cases[] = {
        {"a file added", [&] { list.AddFile(u"/m/a.avi", nullptr, 0, nullptr, 1, nullptr, false); }, true},
        {"a play list expanded",
         [&] { list.AddFile(U16(nested).c_str(), nullptr, 0, nullptr, 1, nullptr, false); }, true},
        {"an item moved", [&] { list.Move(0, 2); }, true},
        {"an item deleted", [&] { list.Delete(1); }, true},
        {"a move out of range", [&] { list.Move(0, 9); }, false},
        {"a delete out of range", [&] { list.Delete(9); }, false},
        {"no path", [&] { list.AddFile(nullptr, nullptr, 0, nullptr, 1, nullptr, false); }, false},
        {"the current changed", [&] { list.Next(); }, false},
        {"every item deleted", [&] { list.Delete(-1); }, true},
        {"a file loaded", [&] { list.LoadFromFile(U16(nested)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The counter is reset per case, and several notices from one change still count as a
        // single yes.
        told = 0;
        c.run();
        EXPECT_EQ(told > 0, c.tells);
    }
}

TEST_F(TPlayListTest, NamesOfAnAddedFile) {
    TPlayList list;
    list.AddFile(u"relative/clip.avi", nullptr, 0, nullptr, 1, nullptr, false);
    list.AddFile(u"/folder/", nullptr, 0, nullptr, 1, nullptr, false);
    list.AddFile(u"C:\\Films\\old.avi", nullptr, 0, nullptr, 1, nullptr, false);
    EXPECT_EQ(list.GetItem(0, false)->DisplayName, u"clip.avi");
    EXPECT_EQ(list.GetItem(0, false)->MediaName, u"clip.avi");
    EXPECT_EQ(list.GetItem(1, false)->DisplayName, u"/folder/");
    EXPECT_EQ(list.GetItem(1, false)->MediaName, u"");
    EXPECT_EQ(list.GetItem(2, false)->DisplayName, u"old.avi");
}

TEST_F(TPlayListTest, ShuffleDrawsFromOneGeneratorAndNeverRepeatsTheCurrentItem) {
    int64_t clockReads = 0;
    // The generator takes its seed from the given clock. One clock read for sixty draws shows it
    // is seeded once and then kept.
    TPlayList list(TPlayList::ClockSeededRandom([&clockReads] {
        ++clockReads;
        return int64_t{1700000000}; // every draw falls in the same second
    }));
    for (int i = 0; i < 6; ++i) {
        list.AddFile((u"/" + std::u16string(1, static_cast<char16_t>(u'a' + i))).c_str(), nullptr, 0, nullptr,
                     1, nullptr, false);
    }
    list.Shuffle = true;
    std::set<int32_t> seen;
    int32_t previous = list.GetCurrent();
    for (int i = 0; i < 60; ++i) {
        // In shuffle mode Next and Prev both draw a random item. Each draw must differ from the
        // item current before it, and all six items must turn up across the sixty draws.
        const int32_t drawn = i % 2 == 0 ? list.Next() : list.Prev();
        EXPECT_NE(drawn, previous);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 6);
        seen.insert(drawn);
        previous = drawn;
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(clockReads, 1);

    uint32_t next = 0;
    // A callable returning successive integers replaces the clock-seeded generator, so the draws
    // are predictable.
    TPlayList fixed([&next] { return next++; });
    fixed.AddFile(u"/only", nullptr, 0, nullptr, 1, nullptr, false);
    fixed.Shuffle = true;
    // With one item there is nothing else to draw, so Next returns that item although it is
    // already current.
    EXPECT_EQ(fixed.Next(), 0);
    TPlayList empty([&next] { return next++; });
    // An empty list has no index to draw and answers -1.
    EXPECT_EQ(empty.RandomIndex(), -1);
}

} // namespace
