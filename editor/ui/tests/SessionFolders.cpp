/*
 * Builds the folders of one session of the real programs below the test's own TestFolder and the
 * environment that sends the programs there. The constructor fills "prog" from the built folder
 * and creates "run" and "tmp". Environment only names paths below the same folder, so it is meant
 * to be used after construction. The "data" and "config" folders it names are not created here.
 */
#include "editor/ui/tests/SessionFolders.h"

namespace fs = std::filesystem;

SessionFolders::SessionFolders(const fs::path& built) {
    fs::create_directories(Program());
    // Only the top level of the built folder is visited. Plain files become symlinks, so each
    // program still finds the others beside itself in "prog".
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        if (!entry.is_directory()) {
            // The programs, so that one starts the other from its own folder.
            fs::create_symlink(entry.path(), Program() / entry.path().filename());
            continue;
        }
        const std::string name = entry.path().filename().string();
        // These three folders are shared with the built folder through one directory symlink each.
        // Every other folder is copied recursively, so whatever the programs write there stays in
        // the session.
        if (name == "System" || name == "Skins" || name == "Plug-ins") {
            fs::create_directory_symlink(entry.path(), Program() / name);
        } else {
            fs::copy(entry.path(), Program() / name, fs::copy_options::recursive);
        }
    }
    for (const char* folder : {"run", "tmp"}) {
        fs::create_directories(folder_.Path() / folder);
    }
    // `replace` sets the runtime folder's mode to exactly 0700 (owner read, write, execute),
    // whatever mode create_directories gave it.
    fs::permissions(folder_.Path() / "run", fs::perms::owner_all, fs::perm_options::replace);
}

std::map<std::string, std::string> SessionFolders::Environment(const std::string& display) const {
    // DISPLAY comes from the caller. Forcing xcb and emptying WAYLAND_DISPLAY keeps the programs
    // on that X display even when the test itself runs in a Wayland session.
    return {{"DISPLAY", display},
            {"QT_QPA_PLATFORM", "xcb"},
            {"WAYLAND_DISPLAY", ""},
            {"TOVRIN_RUNTIME_DIR", *this / "run"},
            {"TOVRIN_PROGRAM_FOLDER", Program().string()},
            {"TOVRIN_AUDIO_SINK", "fake"},
            // The player's first start writes the user's file associations: the session's folders take them.
            {"XDG_DATA_HOME", *this / "data"},
            {"XDG_CONFIG_HOME", *this / "config"},
            {"TMPDIR", *this / "tmp"}};
}
