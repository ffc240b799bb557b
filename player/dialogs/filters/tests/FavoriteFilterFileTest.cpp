// Favourite filter files: their exact bytes, safe file names, and the listing that reads them back.
#include "player/dialogs/filters/FavoriteFilterFile.h"

#include "foundation/FileIo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// The element name follows the display name: the "@device:dmo:" one gives DMOFILTER, while a bare
// "dmo" gives FILTER. ID is XML-escaped (& to &amp;, " to &quot;, < and > to &lt; and &gt;), and
// each attribute after the first starts a new line with " \r\n\t   ".
TEST(FavoriteFilterFileTest, WritesOneElementByteForByte) {
    EXPECT_EQ(FavoriteFilterFile::Text(u"a&\"b", u"X", u"@device:dmo:{1}", u"/p.so"),
              "  <DMOFILTER ID=\"a&amp;&quot;b\" \r\n\t   CLSID=\"X\" \r\n\t   DisplayName=\"@device:dmo:{1}\" "
              "\r\n\t   FileName=\"/p.so\"/>");
    EXPECT_EQ(FavoriteFilterFile::Text(u"<v>", u"", u"dmo", u""),
              "  <FILTER ID=\"&lt;v&gt;\" \r\n\t   CLSID=\"\" \r\n\t   DisplayName=\"dmo\" \r\n\t   FileName=\"\"/>");
}

TEST(FavoriteFilterFileTest, MakesFileNamesSafe) {
    EXPECT_EQ(FavoriteFilterFile::FileName(u"a\\b/c:d*e?f\"g<h>i|j"), "a b c d e f g h i j.dshowfilter");
}

TEST(FavoriteFilterFileTest, ListsWhatParsesByIdElseFileName) {
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    ASSERT_TRUE(FavoriteFilterFile::Write(root, u"x:y", FavoriteFilterFile::Text(u"x:y", u"C", u"D", u"F")));
    const std::string noId = "<FILTER CLSID=\"C\"/>";
    ASSERT_TRUE(fileio::WriteWholeFile((root + "/plain.dshowfilter").c_str(), noId.data(), noId.size()));
    ASSERT_TRUE(fileio::WriteWholeFile((root + "/empty.dshowfilter").c_str(), "", 0));
    ASSERT_TRUE(fileio::WriteWholeFile((root + "/other.txt").c_str(), noId.data(), noId.size()));

    // Of the four files, other.txt is skipped for its extension and the empty file because it does
    // not parse. plain.dshowfilter has no ID, so its file name becomes its text.
    const auto favorites = FavoriteFilterFile::List(root);
    ASSERT_EQ(favorites.size(), 2u);
    EXPECT_EQ(favorites[0].text, u"plain.dshowfilter");
    EXPECT_EQ(favorites[1].text, u"x:y");
    EXPECT_EQ(favorites[1].path, root + "/x y.dshowfilter");
    // The attribute is written as FileName but is read back under the lower-case key "filename".
    EXPECT_EQ(favorites[1].fields.Text(u"filename"), u"F");
}
