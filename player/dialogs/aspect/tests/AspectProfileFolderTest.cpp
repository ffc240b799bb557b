// Aspect profile files: the escaping of names into file names and back, the listing, the bytes
// written, and reading into the default settings.
#include "player/dialogs/aspect/TAspectProfileFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The screen size that defaults are built for. Read fills whatever a file lacks from
// DefaultAspectSettings for this size.
constexpr TScreenSize kScreen{2560, 1440};

// A fatal ASSERT in this void helper ends only the helper, so a failed open leaves the file
// missing while the test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(AspectProfileFolderTest, NamesBecomeFileNamesAndComeBack) {
    // Each pair is a name and its escaped file-name form. Reserved characters become entities, '?'
    // and non-ASCII UTF-8 stay as they are, and an existing "&col;" has its '&' escaped so that it
    // reads back as "&col;" rather than ':'.
    const std::pair<const char*, const char*> cases[] = {
        {"Wide", "Wide"},
        {"a:b", "a&col;b"},
        {"a/b\\c", "a&slash;b&bkslash;c"},
        {"x*y|z", "x&ast;y&bar;z"},
        {"<a&b>", "&lt;a&amp;b&gt;"},
        {"\"q\"", "&quot;q&quot;"},
        {"what?", "what?"},
        {"\xc3\xa9t\xc3\xa9 16:9", "\xc3\xa9t\xc3\xa9 16&col;9"},
        {"&col;", "&amp;col;"},
    };
    for (const auto& [name, escaped] : cases) {
        const QString text = QString::fromUtf8(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(TAspectProfileFolder::EscapeName(text), QString::fromUtf8(escaped));
        // DisplayName takes the whole file name with its ".tovar" extension and undoes the
        // escaping, so every case must round-trip.
        EXPECT_EQ(TAspectProfileFolder::DisplayName(QString::fromUtf8(escaped) + ".tovar"), text);
    }
}

TEST(AspectProfileFolderTest, SavedProfilesAreListedByNameWithTheirBytes) {
    QTemporaryDir root;
    const TAspectProfileFolder folder(root.path());
    EXPECT_TRUE(folder.Folder().endsWith('/'));
    TAspectSettings settings = DefaultAspectSettings(kScreen);
    // A non-default mode, so the read-back comparison at the end covers a changed field.
    settings.Mode = 2;
    for (const char* name : {"b:c", "A/B", "zeta", "\xc3\xa9t\xc3\xa9"}) {
        ASSERT_TRUE(TAspectProfileFolder::Write(folder.PathOf(QString::fromUtf8(name)), settings)) << name;
    }
    // A directory named like a profile and a file with another extension; the four-name list below
    // shows that List skips both.
    QDir(root.path()).mkdir("folder.tovar");
    WriteBytes(root.filePath("notes.txt"), "x");
    EXPECT_TRUE(QFile::exists(root.filePath("b&col;c.tovar")));
    EXPECT_TRUE(QFile::exists(root.filePath("A&slash;B.tovar")));
    QStringList names;
    for (const TAspectProfileFolder::TEntry& entry : folder.List()) {
        names << entry.name;
        // Names come back unescaped, and each entry's path is exactly what PathOf gives for that
        // name.
        EXPECT_EQ(entry.path, folder.PathOf(entry.name));
    }
    EXPECT_EQ(names, (QStringList{"A/B", "b:c", "zeta", QString::fromUtf8("\xc3\xa9t\xc3\xa9")}));

    QFile file(folder.PathOf("zeta"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<ASPECTRATIO")) << "no byte-order mark";
    // The file ends with the closing tag followed by two zero bytes; the literal's length of 16 is
    // 14 tag characters plus the two NULs.
    EXPECT_TRUE(bytes.endsWith(QByteArray("</ASPECTRATIO>\0\0", 16)));
    EXPECT_TRUE(bytes.contains("\r\n  <Mode>")) << "CR LF between lines";
    TAspectSettings read{};
    EXPECT_EQ(TAspectProfileFolder::Read(folder.PathOf("zeta"), kScreen, read),
              TAspectProfileFolder::TReadResult::Parsed);
    // Writing then reading with the same screen gives equal settings.
    EXPECT_EQ(read, settings);
}

TEST(AspectProfileFolderTest, ReadingGivesDefaultsForWhatTheFileLacksAndLeavesFailuresAlone) {
    QTemporaryDir root;
    // A file holding only a mode, a document with another root element, and bytes that are no
    // document at all.
    WriteBytes(root.filePath("partial.tovar"), "<ASPECTRATIO><Mode>Crop</Mode></ASPECTRATIO>");
    WriteBytes(root.filePath("other.tovar"), "<OTHER/>");
    WriteBytes(root.filePath("garbage.tovar"), QByteArray("\x01\xff<<<", 5));
    TAspectSettings earlier{};
    earlier.BlankingInUse = 1;
    earlier.BlankingTop = 40;
    earlier.SwitchInUse = 1;
    earlier.SwitchWidth = 800;
    earlier.Left = 12;

    TAspectSettings read = earlier;
    ASSERT_EQ(TAspectProfileFolder::Read(root.filePath("partial.tovar"), kScreen, read),
              TAspectProfileFolder::TReadResult::Parsed);
    TAspectSettings expected = DefaultAspectSettings(kScreen);
    expected.Mode = 2;
    // On Parsed the target is replaced whole: defaults for the screen plus Mode 2 from "Crop".
    // Blanking, switch and Left from earlier do not survive.
    EXPECT_EQ(read, expected) << "nothing of the earlier settings stays";

    using Result = TAspectProfileFolder::TReadResult;
    // A file that opens but is not a profile is NotParsed. A missing file, a directory and an
    // empty path are Unreadable. In every case the target keeps its earlier value.
    const std::pair<QString, Result> failures[] = {{root.filePath("other.tovar"), Result::NotParsed},
                                                   {root.filePath("garbage.tovar"), Result::NotParsed},
                                                   {root.filePath("missing.tovar"), Result::Unreadable},
                                                   {root.path(), Result::Unreadable},
                                                   {QString(), Result::Unreadable}};
    for (const auto& [path, result] : failures) {
        read = earlier;
        EXPECT_EQ(TAspectProfileFolder::Read(path, kScreen, read), result) << path.toStdString();
        EXPECT_EQ(read, earlier);
    }
}

TEST(AspectProfileFolderTest, AFileThatCannotBeWrittenIsAFailure) {
    QTemporaryDir root;
    const TAspectProfileFolder folder(root.path());
    const TAspectSettings settings{};
    // Write creates no folders, so a path into a missing subfolder fails.
    EXPECT_FALSE(TAspectProfileFolder::Write(root.filePath("missing/x.tovar"), settings));
    // The ':' escapes to "&col;", so the file name grows to 405 characters plus ".tovar".
    EXPECT_FALSE(
        TAspectProfileFolder::Write(folder.PathOf(QString(200, 'n') + ":" + QString(200, 'n')), settings))
        << "a name longer than a file name can be";
    // Failed writes leave no profile to list.
    EXPECT_TRUE(folder.List().empty());
    // The lower-case spelling still counts as the default name.
    EXPECT_TRUE(TAspectProfileFolder::IsDefaultName("|default|"));
}

} // namespace
