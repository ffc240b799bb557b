// The player's file types on the desktop, in a temporary home: associating takes a type over, keeping
// the user's earlier default behind the player's; releasing brings that default back, and another
// program's association is never touched.
#include "player/ui/TFileAssociations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Each test gets a new temporary home, created by QTemporaryDir and removed with the fixture,
// holding a data folder and a config folder; every TFileAssociations the test builds is pointed at
// these folders instead of the user's.
class FileAssociationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp seeds an earlier default for AVI files, other.desktop, so the tests can see
        // whether the player's entry keeps it behind its own and gives it back.
        std::filesystem::create_directories(DataHome() + "/applications");
        std::filesystem::create_directories(ConfigHome());
        // The user's own player, the default for AVI files.
        std::ofstream(DataHome() + "/applications/other.desktop")
            << "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true "
               "%F\nMimeType=video/x-msvideo;\n";
        // The release test expects exactly this line back, and the test on another program's type
        // compares the whole file with what this writes.
        std::ofstream(ConfigHome() + "/mimeapps.list")
            << "[Default Applications]\nvideo/x-msvideo=other.desktop;\n";
    }

    std::string DataHome() const { return home_.path().toStdString() + "/data"; }
    std::string ConfigHome() const { return home_.path().toStdString() + "/config"; }
    // The desktop's tool only takes an entry whose program exists: the test's own stands for the player.
    TFileAssociations Associations() const {
        // A new object is built on each call, so anything that carries over between calls in a
        // test lives only in the files under the temporary home.
        return {
            {DataHome(), ConfigHome()}, QCoreApplication::applicationFilePath().toStdString(), IconFolder()};
    }
    // The icons the build drew into the program folder; the built one when the test knows it.
    static std::string IconFolder() {
        // Without TOVRIN_DIST_DIR the folder is "/nonexistent/System/Icons/": the Icon= line is
        // still checked as text, but loading the image is skipped. The trailing slash lets the
        // names in kIcons be appended directly.
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        return std::string(dist != nullptr ? dist : "/nonexistent") + "/System/Icons/";
    }
    std::string Entry(const char* id) const {
        // A missing file reads as an empty string, so the find checks on it fail instead of
        // throwing.
        std::ifstream file(DataHome() + "/applications/" + id);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::string MimeApps() const {
        std::ifstream file(ConfigHome() + "/mimeapps.list");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // What the desktop's own tool answers as the type's default; empty without the tool.
    std::string QueryDefault(const char* mimeType) const {
        QProcess query;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The data and config folders, both the user's and the system's, are pointed at the
        // temporary home so that only the test's entries can answer.
        environment.insert("XDG_DATA_HOME", QString::fromStdString(DataHome()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(ConfigHome()));
        environment.insert("XDG_DATA_DIRS", QString::fromStdString(DataHome()));
        environment.insert("XDG_CONFIG_DIRS", QString::fromStdString(ConfigHome()));
        // With the desktop session variables removed, xdg-mime does not pick a desktop-specific
        // way of answering.
        environment.remove("XDG_CURRENT_DESKTOP");
        environment.remove("DESKTOP_SESSION");
        query.setProcessEnvironment(environment);
        query.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        // If xdg-mime cannot start or takes longer than ten seconds, the output read below is
        // empty.
        query.waitForFinished(10000);
        return query.readAllStandardOutput().trimmed().toStdString();
    }

    QTemporaryDir home_;
};

TEST_F(FileAssociationsTest, ExtensionsMapToTheDesktopsMimeTypes) {
    // Case does not matter for a known extension, and an unknown one maps to an empty type.
    EXPECT_EQ(TFileAssociations::MimeTypeOf(u".avi"), "video/x-msvideo");
    EXPECT_EQ(TFileAssociations::MimeTypeOf(u".AVI"), "video/x-msvideo");
    EXPECT_EQ(TFileAssociations::MimeTypeOf(u".no-such-type"), "");
}

TEST_F(FileAssociationsTest, ReleasingBringsTheUsersEarlierDefaultBack) {
    // The two tables differ only in the second field: true associates .avi, false releases it.
    const std::vector<TExtensionEntry> associated = {{u".avi", true, true, 1}};
    const std::vector<TExtensionEntry> released = {{u".avi", false, true, 1}};
    EXPECT_TRUE(Associations().Apply(associated, false));
    // The player's entry goes in front of other.desktop on the same line, so the earlier default
    // is kept behind it.
    EXPECT_NE(MimeApps().find("video/x-msvideo=tovrin-video.desktop;other.desktop;"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(DataHome() + "/applications/tovrin-video.desktop"));
    // Associated already: nothing changes, even when the kind changed in the table.
    EXPECT_FALSE(Associations().AssociateExtension("tovrin-audio.desktop", u".avi"));
    const bool tool = !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty();
    if (tool) {
        EXPECT_EQ(QueryDefault("video/x-msvideo"), "tovrin-video.desktop");
    }
    EXPECT_TRUE(Associations().Apply(released, false));
    // After release, other.desktop leads the line again and no word "tovrin" is left anywhere in
    // the file.
    EXPECT_NE(MimeApps().find("video/x-msvideo=other.desktop;"), std::string::npos);
    EXPECT_EQ(MimeApps().find("tovrin"), std::string::npos);
    if (tool) {
        EXPECT_EQ(QueryDefault("video/x-msvideo"), "other.desktop");
    } else {
        std::printf("xdg-mime is not installed: the desktop tool's view was not checked\n");
    }
}

TEST_F(FileAssociationsTest, AnExtensionTheDesktopDoesNotKnowGetsThePlayersOwnType) {
    // ".ZDS" is unknown to the desktop, so it gets the player's own type, in lower case whatever
    // the case of the extension; "*" in an extension and a bare dot both give an empty type.
    EXPECT_EQ(TFileAssociations::AssociationTypeOf(u".ZDS"), "application/x-tovrin-zds");
    EXPECT_EQ(TFileAssociations::AssociationTypeOf(u".avi"), "video/x-msvideo");
    EXPECT_EQ(TFileAssociations::AssociationTypeOf(u".a*b"), "");
    EXPECT_EQ(TFileAssociations::AssociationTypeOf(u"."), "");

    ASSERT_TRUE(Associations().Apply({{u".ZDS", true, true, 0}}, false));
    // The player's own type is declared through a glob file in the temporary data home, mapping
    // the lower-case "*.zds".
    const std::string globs = DataHome() + "/mime/globs2";
    auto read = [](const std::string& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    EXPECT_NE(read(globs).find("application/x-tovrin-zds:*.zds"), std::string::npos);
    EXPECT_NE(MimeApps().find("application/x-tovrin-zds=tovrin-archivescripts.desktop;"), std::string::npos);
    EXPECT_NE(
        read(DataHome() + "/applications/tovrin-archivescripts.desktop").find("application/x-tovrin-zds;"),
        std::string::npos);
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        EXPECT_EQ(QueryDefault("application/x-tovrin-zds"), "tovrin-archivescripts.desktop");
    }

    // Released as ".zds" although it was associated as ".ZDS": the package file, the glob and
    // every "tovrin" line in mimeapps.list must go.
    ASSERT_TRUE(Associations().Apply({{u".zds", false, true, 0}}, false));
    EXPECT_FALSE(std::filesystem::exists(DataHome() + "/mime/packages/tovrin.xml"));
    EXPECT_EQ(read(globs).find("x-tovrin-zds"), std::string::npos);
    EXPECT_EQ(MimeApps().find("tovrin"), std::string::npos);
}

TEST_F(FileAssociationsTest, ReleasingAnotherProgramsTypeLeavesItUntouched) {
    const std::string before = MimeApps();
    // .avi belongs to other.desktop here, so unassociating it returns false; Apply with the
    // release entry still returns true but leaves the file byte for byte as it was.
    EXPECT_FALSE(Associations().UnassociateExtension(u".avi"));
    EXPECT_TRUE(Associations().Apply({{u".avi", false, true, 1}}, false));
    EXPECT_EQ(MimeApps(), before);
    EXPECT_FALSE(std::filesystem::exists(DataHome() + "/applications/tovrin-video.desktop"));
}

TEST_F(FileAssociationsTest, ForcingWritesTheFiveDesktopEntriesAndAnEmptyTableDoesNothing) {
    // An empty table writes nothing and returns false, even when forced.
    EXPECT_FALSE(Associations().Apply({}, true));
    EXPECT_FALSE(std::filesystem::exists(DataHome() + "/applications/tovrin-iso.desktop"));
    // Forced, an unknown extension and an entry with both flags false are enough to write every
    // entry in kDesktopIds.
    EXPECT_TRUE(Associations().Apply({{u".zzunknown", true, true, 1}, {u".x", false, false, 9}}, true));
    for (const char* id : TFileAssociations::kDesktopIds) {
        EXPECT_TRUE(std::filesystem::exists(DataHome() + "/applications/" + id)) << id;
    }
}

} // namespace

// Every entry shows its kind's icon, drawn by the build into the program folder; the video and audio
// entries offer "Enqueue with Tovrin", which hands the files to the player as "/PL:", the play queue's
// option.
TEST_F(FileAssociationsTest, EachEntryShowsItsKindsIconAndVideoAndAudioOfferToEnqueue) {
    // Forcing with a release-only table writes every entry without associating any type.
    ASSERT_TRUE(Associations().Apply({{u".avi", false, true, 1}}, true));
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    // kind indexes kDesktopIds and kIcons in parallel.
    for (std::size_t kind = 0; kind < TFileAssociations::kDesktopIds.size(); ++kind) {
        SCOPED_TRACE(TFileAssociations::kDesktopIds[kind]);
        const std::string entry = Entry(TFileAssociations::kDesktopIds[kind]);
        const std::string icon = IconFolder() + TFileAssociations::kIcons[kind];
        EXPECT_NE(entry.find("\nIcon=" + icon + "\n"), std::string::npos) << entry;
        if (std::getenv("TOVRIN_DIST_DIR") != nullptr) {
            EXPECT_FALSE(QImage(QString::fromStdString(icon)).isNull()) << "the build drew the icon";
        }
        // Only the video and audio kinds carry the enqueue action, with the test's own program
        // path and "/PL: %F"; every other kind must have no Actions= line at all.
        const bool enqueues = kind == TFileAssociations::kVideoKind || kind == TFileAssociations::kAudioKind;
        EXPECT_EQ(entry.find("Actions=enqueue;\n\n[Desktop Action enqueue]\nName=Enqueue with Tovrin\nExec=" +
                             program + " /PL: %F\n") != std::string::npos,
                  enqueues)
            << entry;
        EXPECT_EQ(entry.find("Actions=") != std::string::npos, enqueues);
    }
}
