/*
 * Checks XdgAssociations against files in a temporary folder. It covers the exact text of desktop
 * entries and their actions, the entries and defaults it refuses, and how setting and removing a
 * default leave the rest of mimeapps.list. It also checks that failed writes leave no descriptor
 * or temporary file behind and, when xdg-mime is installed, that the desktop's own tool reads the
 * result back.
 */
#include "platform/shell/XdgAssociations.h"

#include "foundation/tests/TempDir.h"
#include "platform/shell/MimeAppsList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using plat::shell::DesktopEntry;
using plat::shell::MimeAppsList;
using plat::shell::XdgAssociations;

// The name, program path and arguments hold spaces, quotes, a dollar sign, backticks, backslashes
// and a percent sign, so the expected Exec line shows each escaping rule at once.
DesktopEntry PlayerEntry() {
    DesktopEntry entry;
    entry.Id = "tovrin.desktop";
    entry.Name = "Tovrin \\ player";
    entry.Program = "/opt/my player/tovrin";
    entry.Arguments = {"--enqueue", "say \"$HOME\" `x` \\ 100%"};
    entry.Icon = "/opt/my player/tovrin.png";
    entry.MimeTypes = {"video/mpeg", "application/x-tovrin-playlist"};
    return entry;
}

// Counts this process's open descriptors; the iterator's own descriptor is counted each time, so
// two counts taken this way compare.
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class XdgAssociationsTest : public testing::Test {
protected:
    TempDir dir;
    XdgAssociations associations{dir.Path("data"), dir.Path("config")};
};

TEST_F(XdgAssociationsTest, DesktopEntriesQuoteTheirCommandLine) {
    ASSERT_TRUE(associations.WriteDesktopEntry(PlayerEntry()));
    // In the expected text the program is quoted for its space, and the argument is quoted with a
    // backslash before each quote, dollar sign, backtick and backslash. Every backslash is then
    // doubled again for the key's string escaping, % becomes %%, and %F is appended for the files.
    EXPECT_EQ(TempDir::Read(dir.Path("data/applications/tovrin.desktop")),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Tovrin \\\\ player\n"
              "Exec=\"/opt/my player/tovrin\" --enqueue \"say \\\\\"\\\\$HOME\\\\\" \\\\`x\\\\` \\\\\\\\ "
              "100%%\" %F\n"
              "Terminal=false\nIcon=/opt/my player/tovrin.png\n"
              "MimeType=video/mpeg;application/x-tovrin-playlist;\n");
    EXPECT_TRUE(associations.RemoveDesktopEntry("tovrin.desktop"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("data/applications/tovrin.desktop")));
    // Removing an entry that is already gone still answers true; an id with a path part is
    // refused.
    EXPECT_TRUE(associations.RemoveDesktopEntry("tovrin.desktop"));
    EXPECT_FALSE(associations.RemoveDesktopEntry("../escape.desktop"));
}

// The further actions the desktop offers on the files come after the entry, each with its own command.
TEST_F(XdgAssociationsTest, DesktopActionsFollowTheEntryWithTheirOwnCommandLine) {
    DesktopEntry entry = PlayerEntry();
    entry.Arguments = {};
    entry.Actions = {{"enqueue", "Enqueue with Tovrin", {"/PL:"}}, {"show-2", "Show \\ too", {"a b"}}};
    ASSERT_TRUE(associations.WriteDesktopEntry(entry));
    // Empty Arguments leave only the program and %F in each Exec line, and each action gets its
    // own group in the order of the Actions key.
    EXPECT_EQ(TempDir::Read(dir.Path("data/applications/tovrin.desktop")),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Tovrin \\\\ player\n"
              "Exec=\"/opt/my player/tovrin\" %F\n"
              "Terminal=false\nIcon=/opt/my player/tovrin.png\n"
              "MimeType=video/mpeg;application/x-tovrin-playlist;\n"
              "Actions=enqueue;show-2;\n"
              "\n[Desktop Action enqueue]\nName=Enqueue with Tovrin\nExec=\"/opt/my player/tovrin\" /PL: %F\n"
              "\n[Desktop Action show-2]\nName=Show \\\\ too\nExec=\"/opt/my player/tovrin\" \"a b\" %F\n");
}

TEST_F(XdgAssociationsTest, EntriesThatCannotBeWrittenSafelyAreRefused) {
    const auto with = [](auto change) {
        DesktopEntry entry = PlayerEntry();
        change(entry);
        return entry;
    };
    // Each entry differs from PlayerEntry in one field. The ids have a path, lack the suffix or
    // are only the suffix, and the names are empty or two lines. The program is relative, and an
    // argument holds a line break. The MIME types lack a slash, use capitals or hold a semicolon.
    // The action ids are empty, spaced or bracketed, and the action names are empty or two lines.
    const DesktopEntry refused[] = {
        with([](DesktopEntry& e) { e.Id = "../../evil.desktop"; }),
        with([](DesktopEntry& e) { e.Id = "tovrin"; }),
        with([](DesktopEntry& e) { e.Id = ".desktop"; }),
        with([](DesktopEntry& e) { e.Name = ""; }),
        with([](DesktopEntry& e) { e.Name = "two\nlines"; }),
        with([](DesktopEntry& e) { e.Program = "relative/tovrin"; }),
        with([](DesktopEntry& e) { e.Arguments = {"new\nline"}; }),
        with([](DesktopEntry& e) { e.MimeTypes = {"video"}; }),
        with([](DesktopEntry& e) { e.MimeTypes = {"Video/MPEG"}; }),
        with([](DesktopEntry& e) { e.MimeTypes = {"video/mp;eg"}; }),
        with([](DesktopEntry& e) {
            e.Actions = {{"", "Enqueue", {}}};
        }),
        with([](DesktopEntry& e) {
            e.Actions = {{"en queue", "Enqueue", {}}};
        }),
        with([](DesktopEntry& e) {
            e.Actions = {{"enqueue]", "Enqueue", {}}};
        }),
        with([](DesktopEntry& e) {
            e.Actions = {{"enqueue", "", {}}};
        }),
        with([](DesktopEntry& e) {
            e.Actions = {{"enqueue", "two\nlines", {}}};
        }),
        with([](DesktopEntry& e) {
            e.Actions = {{"enqueue", "Enqueue", {"new\nline"}}};
        }),
    };
    for (const DesktopEntry& entry : refused) {
        EXPECT_FALSE(associations.WriteDesktopEntry(entry)) << entry.Id << " " << entry.Name;
    }
    // Every refusal comes before any folder is made, so the data folder never appears.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("data")));
}

TEST_F(XdgAssociationsTest, DefaultsAreSetAndRemovedKeepingTheRestOfTheList) {
    // The list holds a comment, other types, a removed association for the same application and a
    // private group, each kept or changed as the expected text shows.
    const std::string existing =
        "# mine\n[Default Applications]\ntext/plain=editor.desktop;\n"
        "video/mpeg=other.desktop;\n\n[Removed Associations]\nvideo/mpeg=tovrin.desktop;\n"
        "[Private]\nkey=value\n";
    std::filesystem::create_directories(dir.Path("config"));
    dir.Write("config/mimeapps.list", existing);
    ASSERT_TRUE(associations.SetDefault("video/mpeg", "tovrin.desktop"));
    ASSERT_TRUE(associations.SetDefault("video/dvd", "tovrin.desktop"));
    // tovrin goes ahead of other.desktop for video/mpeg, and the new type is appended to the
    // defaults. The line under Removed Associations is dropped while its header stays, and an
    // Added Associations group is appended after the private one.
    EXPECT_EQ(
        TempDir::Read(associations.MimeAppsPath()),
        "# mine\n[Default Applications]\ntext/plain=editor.desktop;\n"
        "video/mpeg=tovrin.desktop;other.desktop;\nvideo/dvd=tovrin.desktop;\n\n[Removed Associations]\n"
        "[Private]\nkey=value\n\n[Added "
        "Associations]\nvideo/mpeg=tovrin.desktop;\nvideo/dvd=tovrin.desktop;\n");
    EXPECT_TRUE(associations.IsDefault("video/mpeg", "tovrin.desktop"));
    EXPECT_FALSE(associations.IsDefault("text/plain", "tovrin.desktop"));

    ASSERT_TRUE(associations.RemoveDefault("video/mpeg", "tovrin.desktop"));
    ASSERT_TRUE(associations.RemoveDefault("video/dvd", "tovrin.desktop"));
    // Removal takes tovrin out of both groups, leaves other.desktop as the default and keeps the
    // now empty Added Associations header.
    EXPECT_EQ(TempDir::Read(associations.MimeAppsPath()),
              "# mine\n[Default Applications]\ntext/plain=editor.desktop;\nvideo/mpeg=other.desktop;\n\n"
              "[Removed Associations]\n[Private]\nkey=value\n\n[Added Associations]\n");
    EXPECT_FALSE(associations.IsDefault("video/mpeg", "tovrin.desktop"));
}

TEST_F(XdgAssociationsTest, FailedWritesAnswerFalseAndHoldNothingOpen) {
    const std::size_t descriptors = OpenDescriptors();
    dir.Write("file", "x");
    // "file" is a regular file, so no folder can be made below it.
    const XdgAssociations blocked(dir.Path("file/data"), dir.Path("file/config"));
    EXPECT_FALSE(blocked.SetDefault("video/mpeg", "tovrin.desktop"));
    EXPECT_FALSE(blocked.WriteDesktopEntry(PlayerEntry()));

    std::filesystem::create_directories(dir.Path("folder/mimeapps.list"));
    const XdgAssociations listIsFolder(dir.Path("data"), dir.Path("folder"));
    EXPECT_FALSE(listIsFolder.SetDefault("video/mpeg", "tovrin.desktop"));
    EXPECT_FALSE(listIsFolder.IsDefault("video/mpeg", "tovrin.desktop"));

    std::filesystem::create_directories(dir.Path("config"));
    // One byte over the size limit: the write is refused and the file keeps every byte.
    const std::string big(MimeAppsList::kMaxSize + 1, '#');
    dir.Write("config/mimeapps.list", big);
    EXPECT_FALSE(associations.SetDefault("video/mpeg", "tovrin.desktop"));
    EXPECT_EQ(TempDir::Read(associations.MimeAppsPath()), big);

    EXPECT_FALSE(associations.SetDefault("not a type", "tovrin.desktop"));
    EXPECT_FALSE(associations.SetDefault("video/mpeg", "a/b.desktop"));
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("config")), {}),
              1); // no temporary left
}

// What xdg-mime answers for the type with only our temporary folders to look in.
std::string QueryDefault(const TempDir& dir, const std::string& mimeType) {
    // env -i clears the environment, and both system folder lists point to a folder that does not
    // exist, so only the test's files can answer. Errors are discarded, and a failed popen gives
    // an empty answer.
    const std::string command = "env -i PATH=/usr/bin:/bin HOME='" + dir.Path("home") + "' XDG_DATA_HOME='" +
                                dir.Path("data") + "' XDG_CONFIG_HOME='" + dir.Path("config") +
                                "' XDG_DATA_DIRS='" + dir.Path("none") + "' XDG_CONFIG_DIRS='" +
                                dir.Path("none") + "' " + XDG_MIME_PROGRAM + " query default " + mimeType +
                                " 2>/dev/null";
    std::string answer;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe)) {
            answer += chunk;
        }
        ::pclose(pipe);
    }
    return answer;
}

TEST_F(XdgAssociationsTest, XdgMimeReadsBackWhatWasWritten) {
    // The build sets XDG_MIME_PROGRAM; an empty value or one holding "NOTFOUND" means no program
    // was found.
    if (std::string(XDG_MIME_PROGRAM).empty() ||
        std::string(XDG_MIME_PROGRAM).find("NOTFOUND") != std::string::npos) {
        GTEST_SKIP() << "xdg-mime is not installed (Debian package xdg-utils)";
    }
    ASSERT_TRUE(associations.WriteDesktopEntry(PlayerEntry()));
    ASSERT_TRUE(associations.SetDefault("video/mpeg", "tovrin.desktop"));
    EXPECT_EQ(QueryDefault(dir, "video/mpeg"), "tovrin.desktop\n");
    ASSERT_TRUE(associations.RemoveDefault("video/mpeg", "tovrin.desktop"));
    ASSERT_TRUE(associations.RemoveDesktopEntry("tovrin.desktop"));
    // With the default and the entry both removed, xdg-mime prints nothing for the type.
    EXPECT_EQ(QueryDefault(dir, "video/mpeg"), "");
}

} // namespace
