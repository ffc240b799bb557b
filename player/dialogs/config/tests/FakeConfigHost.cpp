/*
 * Builds the test host's folders inside its own temporary folder (the program folder with its INI
 * and System folders below it), gives the command table a few actions with categories, and records
 * calls such as file associations and plug-in starts. The plug-in host exists only after
 * MakePluginHost, which scans it at once. ScanPlugins and StartPlugins record their calls even
 * when no host was made. The destructor stops a host that is still there.
 */
#include "player/dialogs/config/tests/FakeConfigHost.h"

#include "player/scripting/remote/TPlugIns.h"

#include <QDir>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct ActionSpec {
    const char* name;
    const char* caption;
    const char* category;
};

// Each category string is set exactly as written on its action's category property; the three
// playback actions share one category.
constexpr ActionSpec kActions[] = {
    {"Ac_Play", "Play", "01Standard playback key "},  {"Ac_Pause", "Pause", "01Standard playback key "},
    {"Ac_Stop", "Stop", "01Standard playback key "},  {"Ac_FullScreen", "Full screen", "02Display"},
    {"Ac_EnterConfig", "Show Config", "03Interface"},
};

} // namespace

FakeConfigHost::FakeConfigHost() {
    // The temporary folder's path has no trailing slash, so one is added here; every other folder
    // is built by appending to program_.
    program_ = folder_.path().toStdString() + "/";
    settings_ = program_ + "INI/";
    QDir().mkpath(QString::fromStdString(settings_));
    QDir().mkpath(QString::fromStdString(SystemFolder()));
    QList<QAction*> list;
    for (const ActionSpec& spec : kActions) {
        auto action = std::make_unique<QAction>(QString::fromLatin1(spec.caption));
        action->setObjectName(QString::fromLatin1(spec.name));
        action->setProperty(TActionControler::kCategoryProperty, QString::fromLatin1(spec.category));
        // The list gets raw pointers while the owning unique_ptrs move into actions, so the
        // QActions outlive BuildFromActionList.
        list.push_back(action.get());
        actions.push_back(std::move(action));
    }
    commands.BuildFromActionList(list);
}

FakeConfigHost::~FakeConfigHost() {
    // Stops a host the test left running, setting quitting before Stop in the same order as the
    // plug-in page fixture's TearDown.
    if (plugIns) {
        plugIns->SetQuitting();
        plugIns->Stop();
    }
}

bool FakeConfigHost::ReadSkinFirstLine(const std::string& archivePath, std::string& firstLine,
                                       QImage* preview) {
    // A test skin is a file whose first line is the skin's name; an empty file is a broken skin.
    std::ifstream file(archivePath);
    // A missing file fails getline too, so a missing file and an empty one both count as a broken
    // skin.
    if (!std::getline(file, firstLine) || firstLine.empty()) {
        return false;
    }
    if (preview != nullptr) {
        *preview = QImage(8, 6, QImage::Format_RGB32);
        preview->fill(Qt::red);
    }
    return true;
}

bool FakeConfigHost::ApplyFileAssociations(bool force) {
    associations.push_back(force);
    return true;
}

void FakeConfigHost::WriteProgramFile(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = program_ + relative;
    std::filesystem::create_directories(path.parent_path());
    // Replaces any existing file and writes the bytes unchanged in binary mode.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FakeConfigHost::ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // Copies the whole file; a missing file yields an empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

void FakeConfigHost::MakePluginHost() {
    plugIns = TPlugIns::Create();
    ScanPlugins();
}

void FakeConfigHost::ScanPlugins() {
    // Counted before the check, so a scan without a host still counts.
    ++scans;
    if (plugIns) {
        plugIns->Scan((program_ + "Plug-ins").c_str());
    }
}

std::int32_t FakeConfigHost::StartPlugins(bool force) {
    starts.push_back(force);
    // The force flag is only recorded; the host starts from the settings file, and 0 is returned
    // when no host exists.
    return plugIns ? plugIns->Start(SettingsFile().c_str()) : 0;
}
