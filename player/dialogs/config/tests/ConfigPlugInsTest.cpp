// The plug-ins page of the settings dialog over the real plug-in host and test plug-ins: the list and
// its check marks from the settings file, enabling that writes [PlugIns] and restarts the plug-ins at
// once, Refresh, the properties dialog without the host's list lock, and a restart while a plug-in's
// thread waits for the main thread.
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"
#include "player/dialogs/config/tests/ConfigFixture.h"
#include "player/scripting/remote/TPlugIns.h"
#include "player/scripting/remote/tests/TestPluginControl.h"
#include "shared_ui/config/TConfigPageTree.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <thread>

namespace fs = std::filesystem;
namespace win = plat::win;

namespace {

class PlugInsPageTest : public ConfigFixture {
public:
    void SetUp() override {
        ConfigFixture::SetUp();
        folder = host.ProgramFolder() + "Plug-ins/";
        fs::create_directories(folder);
        fs::copy_file(TESTPLUG_FULL, folder + "plugtest.so");
        fs::copy_file(TESTPLUG_NOCALLBACK, folder + "plugbare.so");
        // The instance the host loads, so that the test sets what it does.
        library = dlopen((folder + "plugtest.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        control = reinterpret_cast<TestPluginControlFn>(dlsym(library, "tovtest_Control"))();
        host.MakePluginHost();
        host.plugIns->SetMainWindow(mainWindow.hwnd());
        host.plugIns->SetCommandRunner([this](std::u16string_view, std::size_t& consumed, std::u16string&) {
            consumed = 0;
            ++commandsRun;
            return int32_t{1};
        });
    }
    void TearDown() override {
        host.plugIns->SetQuitting();
        host.plugIns->Stop();
        ConfigFixture::TearDown();
        control->duringProperties = nullptr;
        dlclose(library);
    }
    QListWidget& List() { return *Find<QListWidget>("Ch_PlugIns"); }
    QListWidgetItem& Entry(const char* text) {
        const auto found = List().findItems(QString::fromUtf8(text), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        return *found.front();
    }
    QString LoadedText() { return Find<QLabel>("Lb_NbLoadedPlugIns")->text(); }

    std::string folder;
    void* library = nullptr;
    TestPluginControl* control = nullptr;
    int commandsRun = 0;
    bool commandPosted = false;
    // Takes the host's command messages without running them, so that a command stays waiting.
    win::testing::TestWindow mainWindow{
        [this](win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
            if (msg == TPlugIns::kCommandMessage) {
                commandPosted = true;
                return win::LRESULT{0};
            }
            return win::DefWindowProc(hwnd, msg, wParam, lParam);
        }};
};

TEST_F(PlugInsPageTest, TheListShowsThePlugInsAndWhatTheSettingsEnable) {
    const std::string settings = StartFrom("[PlugIns]\nplugtest=1\nplugbare=0\n");
    ShowDialog();
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(Entry("plugbare").checkState(), Qt::Unchecked) << "without a product name: the base name";
    EXPECT_EQ(Entry("Test remote \xc3\xa9").checkState(), Qt::Checked);
    EXPECT_EQ(LoadedText(), "1");
    EXPECT_TRUE(host.starts.empty()) << "filling starts nothing";
    EXPECT_EQ(control->starts, 0);
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), settings) << "and writes nothing";
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), settings) << "Save with the same marks";
}

TEST_F(PlugInsPageTest, ACheckMarkWritesTheSectionAndRestartsThePlugIns) {
    StartFrom("[PlugIns]\nplugtest=1\n");
    ShowDialog();
    Entry("plugbare").setCheckState(Qt::Checked);
    EXPECT_EQ(Setting("PlugIns", "plugbare"), "1");
    EXPECT_EQ(Setting("PlugIns", "plugtest"), "1");
    EXPECT_EQ(host.starts, (std::vector<bool>{true})) << "started forced";
    EXPECT_EQ(LoadedText(), "2");
    EXPECT_EQ(control->starts, 1);

    Entry("plugbare").setCheckState(Qt::Unchecked);
    Entry("Test remote \xc3\xa9").setCheckState(Qt::Unchecked);
    EXPECT_EQ(LoadedText(), "0");
    EXPECT_EQ(control->stops, 2);
    EXPECT_EQ(Setting("PlugIns", "plugtest"), "<none>");
    EXPECT_NE(FakeConfigHost::ReadFile(host.SettingsFile()).find("[PlugIns]"), std::string::npos)
        << "the section stays, empty";
    EXPECT_EQ(host.plugIns->Count(), 0);
}

TEST_F(PlugInsPageTest, RefreshListsANewPlugInUnchecked) {
    StartFrom("[PlugIns]\nplugtest=1\n");
    ShowDialog();
    fs::copy_file(TESTPLUG_NOCALLBACK, folder + "plugnew.so");
    Find<QPushButton>("Bt_PlugInsRefresh")->click();
    EXPECT_EQ(host.scans, 2);
    ASSERT_EQ(List().count(), 3);
    EXPECT_EQ(Entry("plugnew").checkState(), Qt::Unchecked);
    EXPECT_EQ(Entry("Test remote \xc3\xa9").checkState(), Qt::Checked);
}

TEST_F(PlugInsPageTest, ThePropertiesDialogRunsWithoutTheHostsListLock) {
    StartFrom("[PlugIns]\n");
    ShowDialog();
    host.ownerWindow = mainWindow.hwnd();
    bool lockFree = false;
    control->duringProperties = [this, &lockFree] {
        // Another thread, as the host's worker would, takes the lock while the dialog is open.
        lockFree = std::async(std::launch::async, [this] {
                       const bool taken = host.plugIns->Lock();
                       if (taken) {
                           host.plugIns->Unlock();
                       }
                       return taken;
                   }).get();
    };
    Q_EMIT List().itemDoubleClicked(&Entry("Test remote \xc3\xa9"));
    EXPECT_EQ(control->propertiesCalls, 1);
    EXPECT_EQ(control->propertiesParent, mainWindow.hwnd());
    EXPECT_TRUE(lockFree);
}

TEST_F(PlugInsPageTest, ACheckMarkWhileAPlugInThreadWaitsForTheMainThreadEndsWithoutADeadlock) {
    StartFrom("[PlugIns]\nplugtest=1\n");
    ShowDialog();
    ASSERT_EQ(host.StartPlugins(true), 1);
    // A thread of the plug-in sends a command and waits in the host for the main thread to run it.
    TestPluginCommand command;
    command.text = u"cmd.stop";
    command.capacity = 64;
    const auto send = reinterpret_cast<TestPluginSendFn>(dlsym(library, "tovtest_Send"));
    std::thread pluginThread([&] { command.result = send(&command); });
    while (!commandPosted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The main thread restarts the plug-ins meanwhile: the waiting command is answered, the restart ends.
    Entry("plugbare").setCheckState(Qt::Checked);
    pluginThread.join();
    EXPECT_EQ(LoadedText(), "2");
    EXPECT_TRUE(command.result == 0 || command.result == 1) << command.result;
    EXPECT_EQ(control->stops, 1);
}

} // namespace
