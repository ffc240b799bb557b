/*
 * Drives the shell dialogs without a user. ScriptedUser takes the dialog runner's place for its
 * lifetime, records how each QFileDialog was set up, then runs a script that picks a path or
 * cancels. The tests check the filter conversion, that the folder browser cuts a chosen file to
 * its folder, that the open dialog takes the filter index, suffix and start folder, and which
 * parent each dialog gets.
 */
#include "platform/shell/ShellDialogs.h"

#include "platform/forms/DialogRunner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::shell::BrowseForFolder;
using plat::shell::ConvertFilter;
using plat::shell::OpenFileDialog;

// Plays the user's part in the file dialog and keeps what the dialog was set up with.
class ScriptedUser : public plat::forms::DialogRunner {
public:
    // Becomes the current runner when constructed and gives that up when destroyed, so only one
    // ScriptedUser may answer at a time; the blocks in the tests end one before the next begins.
    explicit ScriptedUser(std::function<int(QFileDialog&)> script) : script_(std::move(script)) {
        SetCurrent(this);
    }
    ~ScriptedUser() override { SetCurrent(nullptr); }

    int Run(QDialog& dialog) override {
        // Only file dialogs are run here, and any other dialog makes dynamic_cast throw
        // std::bad_cast. The fields are read before the script runs, so they hold the setup, not
        // the user's choice.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        folder = files.directory().absolutePath();
        nameFilters = files.nameFilters();
        selectedFilter = files.selectedNameFilter();
        suffix = files.defaultSuffix();
        foldersOnly =
            files.fileMode() == QFileDialog::Directory && files.testOption(QFileDialog::ShowDirsOnly);
        owner = files.parentWidget();
        return script_(files);
    }

    QString title;
    QString folder;
    QStringList nameFilters;
    QString selectedFilter;
    QString suffix;
    bool foldersOnly = false;
    QWidget* owner = nullptr;

private:
    std::function<int(QFileDialog&)> script_;
};

// A script that selects the path as if the user had picked it, then accepts.
std::function<int(QFileDialog&)> Choose(const QString& path) {
    return [path](QFileDialog& dialog) {
        dialog.selectFile(path);
        return static_cast<int>(QDialog::Accepted);
    };
}

TEST(ShellDialogs, WindowsFiltersBecomeQtNameFilters) {
    struct Row {
        const char* windows;
        QStringList qt;
    };
    // A description that already names its patterns gets them a second time, an empty pattern part
    // drops its description, and a lone description or empty text gives no filter.
    const Row rows[] = {
        {"Videos|*.avi;*.mpg|All files|*.*|", {"Videos (*.avi *.mpg)", "All files (*)"}},
        {"Subtitles (*.srt)|*.srt", {"Subtitles (*.srt) (*.srt)"}},
        {"No pattern||Lists|*.tpl; *.m3u|", {"Lists (*.tpl *.m3u)"}},
        {"Dangling", {}},
        {"", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ConvertFilter(row.windows), row.qt) << row.windows;
    }
}

TEST(ShellDialogs, TheFolderBrowserAcceptsFoldersAndCutsFilesToTheirFolder) {
    QTemporaryDir root;
    // The folder name has an accented letter, so a non-ASCII path must come back unchanged.
    ASSERT_TRUE(QDir(root.path()).mkpath("Films/Été"));
    const QString inner = root.path() + "/Films/Été";
    QFile file(inner + "/clip.vob");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        ScriptedUser user(Choose(inner));
        EXPECT_EQ(BrowseForFolder(nullptr, "Pick", root.path() + "/Films"), inner);
        EXPECT_EQ(user.title, "Pick");
        EXPECT_EQ(user.folder, root.path() + "/Films");
        EXPECT_TRUE(user.foldersOnly);
    }
    {
        ScriptedUser user(Choose(inner + "/clip.vob"));
        EXPECT_EQ(BrowseForFolder(nullptr, "Pick", ""), inner);
    }
    ScriptedUser cancels([](QFileDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_EQ(BrowseForFolder(nullptr, "Pick", root.path()), "");
}

TEST(ShellDialogs, TheOpenDialogTakesFilterIndexExtensionAndFolder) {
    QTemporaryDir root;
    QFile file(root.path() + "/list.tpl");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString filter = "Videos|*.avi|Lists|*.tpl|";
    {
        ScriptedUser user(Choose(root.path() + "/list.tpl"));
        EXPECT_EQ(OpenFileDialog(nullptr, "Open", filter, "tpl", root.path(), 2), root.path() + "/list.tpl");
        EXPECT_EQ(user.nameFilters, QStringList({"Videos (*.avi)", "Lists (*.tpl)"}));
        EXPECT_EQ(user.selectedFilter, "Lists (*.tpl)");
        EXPECT_EQ(user.suffix, "tpl");
        EXPECT_EQ(user.folder, root.path());
    }
    // 0, 3 and -1 all lie outside the two filters, so each falls back to the first; the script
    // cancels, so the result is empty.
    for (int outOfRange : {0, 3, -1}) {
        ScriptedUser user([](QFileDialog&) { return static_cast<int>(QDialog::Rejected); });
        EXPECT_EQ(OpenFileDialog(nullptr, "Open", filter, "", root.path(), outOfRange), "");
        EXPECT_EQ(user.selectedFilter, "Videos (*.avi)") << outOfRange;
    }
}

// Asked without an owner, either dialog stands above the window the user is in (one that stays on top of
// the others would otherwise hide it); asked by a window, above that one.
TEST(ShellDialogs, EachDialogStandsAboveTheWindowThatAsks) {
    // A tool window that stays on top becomes the active window; `other` is never shown and serves
    // only as an explicit owner.
    QWidget active(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    QWidget other;
    ScriptedUser user([](QFileDialog&) { return static_cast<int>(QDialog::Rejected); });
    OpenFileDialog(nullptr, "Open", "All|*.*|", "", "", 1);
    EXPECT_EQ(user.owner, &active);
    BrowseForFolder(nullptr, "Folder", "");
    EXPECT_EQ(user.owner, &active);
    OpenFileDialog(&other, "Open", "All|*.*|", "", "", 1);
    EXPECT_EQ(user.owner, &other);
}

} // namespace
