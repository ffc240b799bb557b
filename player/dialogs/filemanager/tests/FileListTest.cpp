// The file list's size and date texts and its orders.
#include "player/dialogs/filemanager/FileListSort.h"
#include "player/dialogs/filemanager/FileListText.h"

#include <gtest/gtest.h>

namespace {

// Sizes fall into binary units and are cut down, never rounded up: kMiB - 1 is 1048575 bytes,
// 1023.999 KB, yet the text is "1023 KB", and 3 TiB plus 1 GiB stays "3 TB". Zero and negative
// sizes give an empty text.
TEST(FileListTextTest, Sizes) {
    constexpr int64_t kKiB = 1024;
    constexpr int64_t kMiB = kKiB * 1024;
    constexpr int64_t kGiB = kMiB * 1024;
    constexpr int64_t kTiB = kGiB * 1024;
    struct Case {
        int64_t size;
        const char* text;
    };
    // The largest size works too: INT64_MAX is 2^63 - 1, and divided by 2^40 it gives 8388607.99,
    // shown as "8388607 TB". Terabytes are the largest unit.
    const Case cases[] = {
        {0, ""},
        {-5, ""},
        {1, "1 B"},
        {1023, "1023 B"},
        {1024, "1 KB"},
        {kMiB - 1, "1023 KB"},
        {kMiB, "1 MB"},
        {5 * kGiB, "5 GB"},
        {kTiB - 1, "1023 GB"},
        // Sizes of a terabyte and more are shown, not left blank.
        {kTiB, "1 TB"},
        {3 * kTiB + kGiB, "3 TB"},
        {2000 * kTiB, "2000 TB"},
        {INT64_MAX, "8388607 TB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileListText::FormatSize(c.size), QString::fromLatin1(c.text)) << c.size;
    }
}

// The cases show that years from 1001 through 3999 are plausible, that the years just outside them
// are not, and that a null QDateTime is not.
TEST(FileListTextTest, Dates) {
    struct Case {
        QDateTime time;
        bool plausible;
    };
    const Case cases[] = {
        {QDateTime(QDate(2004, 8, 20), QTime(23, 59)), true},
        {QDateTime(QDate(2004, 8, 20), QTime(0, 0)), true},
        {QDateTime(QDate(1001, 1, 1), QTime(12, 0)), true},
        {QDateTime(QDate(3999, 12, 31), QTime(12, 0)), true},
        {QDateTime(QDate(1000, 12, 31), QTime(12, 0)), false},
        {QDateTime(QDate(4000, 1, 1), QTime(12, 0)), false},
        {QDateTime(), false},
    };
    // FormatModified gives an empty text exactly when the date is implausible, so both functions
    // are checked against the same flag.
    for (const Case& c : cases) {
        EXPECT_EQ(FileListText::IsPlausibleDate(c.time), c.plausible) << c.time.toString().toStdString();
        EXPECT_EQ(FileListText::FormatModified(c.time).isEmpty(), !c.plausible);
    }
    // The expected time is formatted with the system locale, so the check holds whatever language
    // the machine uses.
    const QDateTime local(QDate(2004, 8, 20), QTime(13, 45));
    EXPECT_TRUE(FileListText::FormatModified(local).contains(QLocale::system().toString(local.time(), QLocale::ShortFormat)));
}

// Every item is dated January 2020 at noon, and `day` picks the day, so the date order follows
// `day`.
ShellItem Item(const char* name, int64_t size, const char* type, int day, bool folder = false) {
    ShellItem item;
    item.DisplayName = QString::fromLatin1(name);
    item.Size = size;
    item.TypeName = QString::fromLatin1(type);
    item.Modified = QDateTime(QDate(2020, 1, day), QTime(12, 0));
    item.Folder = folder;
    return item;
}

// `items` is taken by value, so each case sorts its own copy of the same input.
QString Order(std::vector<ShellItem> items, int32_t column) {
    FileListSort::Sort(items, column);
    QStringList names;
    for (const ShellItem& item : items) {
        names << item.DisplayName;
    }
    return names.join(' ');
}

// Column 1 sorts by name and ignores case, so adir comes before Zdir and a.avi before A.mkv.
// Columns 2 to 4 sort by size, type and date. A negative column reverses the keys, but ties still
// keep the input order: under -2, A.mkv and a.avi (size 20) both come before c.avi and b.mp3 (size
// 10). Column 7 is out of range and sorts as column 1.
TEST(FileListSortTest, OrdersAreStable) {
    // Items with equal keys keep the order of the folder; folders come first in every order.
    const std::vector<ShellItem> items = {
        Item("c.avi", 10, "video", 3), Item("A.mkv", 20, "video", 1), Item("b.mp3", 10, "audio", 3),
        Item("Zdir", 0, "folder", 2, true), Item("a.avi", 20, "video", 2), Item("adir", 0, "folder", 9, true),
    };
    struct Case {
        int32_t column;
        const char* order;
    };
    const Case cases[] = {
        {1, "adir Zdir a.avi A.mkv b.mp3 c.avi"},
        {-1, "Zdir adir c.avi b.mp3 A.mkv a.avi"},
        {2, "Zdir adir c.avi b.mp3 A.mkv a.avi"},
        {-2, "Zdir adir A.mkv a.avi c.avi b.mp3"},
        {3, "Zdir adir b.mp3 c.avi A.mkv a.avi"},
        {-3, "Zdir adir c.avi A.mkv a.avi b.mp3"},
        {4, "Zdir adir A.mkv a.avi c.avi b.mp3"},
        {-4, "adir Zdir c.avi b.mp3 a.avi A.mkv"},
        {7, "adir Zdir a.avi A.mkv b.mp3 c.avi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Order(items, c.column), QString::fromLatin1(c.order)) << c.column;
    }
}

TEST(FileListSortTest, Columns) {
    struct Case {
        int32_t current;
        int32_t clicked;
        int32_t next;
    };
    // Clicking another column sorts ascending by it. Clicking the ascending column again makes it
    // descending, and clicking a descending one makes it ascending. A current value of INT32_MIN
    // with column 1 clicked gives -1.
    const Case clicks[] = {{1, 2, 2}, {2, 2, -2}, {-2, 2, 2}, {-2, 4, 4}, {3, 1, 1}, {INT32_MIN, 1, -1}};
    for (const Case& c : clicks) {
        EXPECT_EQ(FileListSort::ClickedColumn(c.current, c.clicked), c.next) << c.current << " " << c.clicked;
    }
    // Stored values from -4 to 4 other than 0 are kept. 0, ±5 and INT32_MIN become 1.
    const std::pair<int32_t, int32_t> stored[] = {{1, 1}, {-4, -4}, {0, 1}, {5, 1}, {-5, 1}, {INT32_MIN, 1}};
    for (const auto& [value, valid] : stored) {
        EXPECT_EQ(FileListSort::ValidColumn(value), valid) << value;
    }
}

} // namespace
