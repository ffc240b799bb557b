/*
 * Tests OrvikPlugin end to end against a fake port tree under a temporary sys root, a settings
 * file in a temporary plugin folder, and a scripted dialog runner that plays the user's part. The
 * dialog tests check which entries are listed and which is selected, what OK and Cancel write, and
 * how device paths that the system does not list are kept. The receiver tests use a fake IR-Man on
 * a pseudo-terminal to check Start, Stop and a switch of port while running. The last test checks
 * that QtPluginMessages queues boxes from other threads to the application's thread but shows them
 * at once on that thread.
 */
#include "plugins/remote/orvik/OrvikPlugin.h"

#include "platform/forms/DialogRunner.h"
#include "plugins/remote/orvik/QtPluginMessages.h"
#include "plugins/remote/orvik/TPortDialog.h"
#include "plugins/remote/orvik/tests/FakeIrman.h"
#include "plugins/remote/orvik/tests/TempFolder.h"
#include "shared_ui/windows/CaptionWidth.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::FakeIrman;
using testing::FakeModemLines;
using testing::ManualClock;
using testing::RecordingMessages;
using testing::TempFolder;

// Plays the user's part in a dialog without blocking, and keeps what it saw.
class ScriptedRunner : public plat::forms::DialogRunner {
public:
    // While it exists, this runner is the one DialogRunner::Current returns, so ShowProperties and
    // QtPluginMessages run their dialogs through it, and no real dialog blocks the test.
    ScriptedRunner() { SetCurrent(this); }
    ~ScriptedRunner() override { SetCurrent(nullptr); }
    int Run(QDialog& dialog) override {
        ++Runs;
        // Without a script, every dialog counts as cancelled.
        return Play ? Play(dialog) : QDialog::Rejected;
    }

    std::function<int(QDialog&)> Play;
    int Runs = 0;
};

QComboBox& PortList(QDialog& dialog) {
    // The result is dereferenced without a check, so this suits only a TPortDialog, which names
    // its combo box "Cb_Port".
    return *dialog.findChild<QComboBox*>("Cb_Port");
}

std::vector<std::string> Entries(QDialog& dialog) {
    std::vector<std::string> entries;
    for (int i = 0; i < PortList(dialog).count(); ++i) {
        entries.push_back(PortList(dialog).itemText(i).toStdString());
    }
    return entries;
}

class OrvikPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree mimics sysfs: class/tty holds one folder per port, and each folder links to a
        // device under devices.
        fs::create_directories(SysRoot.Path / "class" / "tty");
        fs::create_directories(SysRoot.Path / "devices" / "port");
    }

    void AddPort(const std::string& name) {
        const fs::path entry = SysRoot.Path / "class" / "tty" / name;
        fs::create_directories(entry);
        // Every port gets a device link and a type file, so it looks like a serial port that is
        // present.
        fs::create_directory_symlink(SysRoot.Path / "devices" / "port", entry / "device");
        std::ofstream(entry / "type") << "4\n";
    }
    void WriteSettings(const std::string& block) {
        // The path is simply appended to Name(). This matches the folder the plugin reads only
        // because FindPluginFolder keeps the trailing slash of the library path given in
        // MakePlugin.
        std::ofstream(PluginFolder.Name() + PluginSettings::FileName)
            << "<CONFIG><IRMANCONFIG>" << block << "</IRMANCONFIG></CONFIG>";
    }
    std::string SettingsFile() {
        std::ifstream file(PluginFolder.Name() + PluginSettings::FileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // OK on the entry with that text (or on whatever is selected, for an empty text).
    std::function<int(QDialog&)> ChooseAndConfirm(const std::string& text) {
        // Seen and Selected are taken before any change, so they show what the dialog offered.
        // Clicking OK calls accept, which makes result() return Accepted.
        return [this, text](QDialog& dialog) {
            Seen = Entries(dialog);
            Selected = PortList(dialog).currentText().toStdString();
            if (!text.empty()) {
                // A text that is not listed gives index -1, which leaves no entry selected.
                PortList(dialog).setCurrentIndex(PortList(dialog).findText(QString::fromStdString(text)));
            }
            dialog.findChild<QPushButton*>("Bt_Ok")->click();
            return dialog.result();
        };
    }

    std::unique_ptr<OrvikPlugin> MakePlugin() {
        return std::make_unique<OrvikPlugin>(OrvikPlugin::Services{
            Messages, &Clock, [this](int) { return std::make_unique<FakeModemLines>(Device); },
            [this] { return PluginFolder.Name() + "plug_orvik.so"; }, SysRoot.Path.string()});
    }

    TempFolder SysRoot;
    TempFolder PluginFolder{"plugin"};
    ManualClock Clock;
    FakeIrman Device{Clock};
    std::shared_ptr<RecordingMessages> Messages = std::make_shared<RecordingMessages>();
    ScriptedRunner Runner;
    std::vector<std::string> Seen;
    std::string Selected;
};

TEST_F(OrvikPluginTest, TheDialogListsTheSystemsPortsAndSelectsTheCurrentOne) {
    AddPort("ttyS0");
    AddPort("ttyS3");
    AddPort("ttyUSB0");
    WriteSettings("<COMPORT>4</COMPORT>");
    // The script cancels. ShowProperties then returns 0, and RunPortDialog never reaches
    // AcceptPort.
    Runner.Play = [this](QDialog& dialog) {
        Seen = Entries(dialog);
        Selected = PortList(dialog).currentText().toStdString();
        EXPECT_EQ("IR-Man Plug-In Configuration", dialog.windowTitle().toStdString());
        EXPECT_EQ("Connect using:", dialog.findChild<QLabel*>("Lb_ConnectUsing")->text().toStdString());
        EXPECT_EQ("OK", dialog.findChild<QPushButton*>("Bt_Ok")->text().toStdString());
        dialog.findChild<QPushButton*>("Bt_Cancel")->click();
        return dialog.result();
    };
    auto plugin = MakePlugin();
    EXPECT_EQ(0, plugin->ShowProperties());
    // Serial ports are shown by COM number, one above the tty index, while a USB port keeps its
    // device path. COMPORT 4 therefore matches the ttyS3 entry.
    EXPECT_EQ((std::vector<std::string>{"COM1", "COM4", "/dev/ttyUSB0"}), Seen);
    EXPECT_EQ("COM4", Selected);
    // Cancel does not write the file, so no temporary copy is left either.
    EXPECT_FALSE(fs::exists(PluginFolder.Name() + "plug_orvik.cfg.tmp"));
    EXPECT_EQ("<CONFIG><IRMANCONFIG><COMPORT>4</COMPORT></IRMANCONFIG></CONFIG>", SettingsFile())
        << "Cancel writes nothing";
}

// The dialog's list and buttons need less room than its caption: shown, it is still as wide as the title
// bar needs to show the whole caption.
TEST_F(OrvikPluginTest, TheDialogLeavesRoomForItsCaption) {
    AddPort("ttyS0");
    int width = 0;
    QString caption;
    Runner.Play = [&](QDialog& dialog) {
        // Showing the dialog lets the layout settle, so width() reflects the minimum width that
        // the constructor set.
        dialog.show();
        width = dialog.width();
        caption = dialog.windowTitle();
        dialog.reject();
        return dialog.result();
    };
    MakePlugin()->ShowProperties();
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GE(width, CaptionFittingWidth(caption));
}

TEST_F(OrvikPluginTest, OkWithoutASettingsFileCreatesIt) {
    AddPort("ttyS1");
    // ttyS1 is listed as COM2, and storing it sets the port number to 2.
    Runner.Play = ChooseAndConfirm("COM2");
    auto plugin = MakePlugin();
    EXPECT_EQ(1, plugin->ShowProperties());
    EXPECT_EQ(2, plugin->Settings().Port());
    EXPECT_NE(std::string::npos, SettingsFile().find("<COMPORT>2</COMPORT>"));
}

TEST_F(OrvikPluginTest, AnUnlistedCurrentPortSelectsTheFirstEntryWhichOkStores) {
    AddPort("ttyS1");
    AddPort("ttyS2");
    // COMPORT 9 has no listed entry, and with no DEVICE set nothing is inserted, so the dialog
    // falls back to the first entry, COM2.
    WriteSettings("<COMPORT>9</COMPORT>");
    Runner.Play = ChooseAndConfirm("");
    auto plugin = MakePlugin();
    EXPECT_EQ(1, plugin->ShowProperties());
    EXPECT_EQ("COM2", Selected);
    EXPECT_EQ(2, plugin->Settings().Port());
}

TEST_F(OrvikPluginTest, AnUnlistedDevicePathIsOfferedFirstAndOkKeepsIt) {
    AddPort("ttyS0");
    AddPort("ttyUSB0");
    const std::string byId = "/dev/serial/by-id/usb-Receiver_01-if00";
    const struct {
        std::string device;
        std::vector<std::string> entries;
    } cases[] = {
        {"/dev/ttyUSB0", {"COM1", "/dev/ttyUSB0"}},
        {byId, {byId, "COM1", "/dev/ttyUSB0"}},
    };
    for (const auto& c : cases) {
        // Each case writes a fresh settings file and makes a fresh plugin. DEVICE, not COMPORT,
        // decides which entry is selected.
        WriteSettings("<COMPORT>1</COMPORT><DEVICE>" + c.device + "</DEVICE>");
        Runner.Play = ChooseAndConfirm("");
        auto plugin = MakePlugin();
        EXPECT_EQ(1, plugin->ShowProperties());
        EXPECT_EQ(c.entries, Seen);
        EXPECT_EQ(c.device, Selected);
        EXPECT_EQ(c.device, plugin->Settings().DevicePath());
    }
}

TEST_F(OrvikPluginTest, OkWithAnEmptyListKeepsThePortAndStillWritesTheFile) {
    WriteSettings("<COMPORT>3</COMPORT>");
    // With no ports the combo box has index -1 and the selected name is empty. Setting that empty
    // name leaves port 3, and the file is still rewritten.
    Runner.Play = ChooseAndConfirm("");
    auto plugin = MakePlugin();
    EXPECT_EQ(1, plugin->ShowProperties());
    EXPECT_TRUE(Seen.empty());
    EXPECT_EQ(3, plugin->Settings().Port());
    // The rewritten file uses CRLF line ends and indents the element by six spaces.
    EXPECT_NE(std::string::npos, SettingsFile().find("\r\n      <COMPORT>3</COMPORT>\r\n"));
}

TEST_F(OrvikPluginTest, AUsbReceiverIsStoredByItsDevicePath) {
    AddPort("ttyUSB2");
    Runner.Play = ChooseAndConfirm("/dev/ttyUSB2");
    auto plugin = MakePlugin();
    EXPECT_EQ(1, plugin->ShowProperties());
    EXPECT_EQ("/dev/ttyUSB2", plugin->Settings().DevicePath());
    EXPECT_NE(std::string::npos, SettingsFile().find("<DEVICE>/dev/ttyUSB2</DEVICE>"));
}

TEST_F(OrvikPluginTest, OkOnAnotherPortWhileRunningReopensTheReceiverThere) {
    if (!Device.Terminal.IsValid()) {
        GTEST_SKIP() << "this system gives no pseudo-terminals";
    }
    // The second fake keeps its own clock and log. Its true flag is the one that makes it power
    // itself, as the comment below says.
    ManualClock otherClock;
    // The plug-in's modem lines belong to the first receiver; the second powers itself.
    FakeIrman other(otherClock, true);
    // Both receivers answer on the one clock the plug-in pauses on.
    Clock.AfterSleep = [&] {
        // Servicing both fakes after every sleep lets whichever port is open answer during the
        // handshake.
        Device.Service();
        other.Service();
    };
    WriteSettings("<DEVICE>" + Device.Terminal.SlavePath() + "</DEVICE>");
    auto plugin = MakePlugin();
    ASSERT_EQ(1, plugin->Start());
    ASSERT_TRUE(plugin->IsRunning());
    // Counting the entries here lets the check below look only at what Device heard after the port
    // switch.
    const std::size_t logged = Device.Log.size();

    // The pseudo-terminal is not a port the system lists; the user's choice is put in the list.
    Runner.Play = [&](QDialog& dialog) {
        // The script appends the second terminal before OK, because ChooseAndConfirm can only
        // select an entry that is listed.
        PortList(dialog).addItem(QString::fromStdString(other.Terminal.SlavePath()));
        return ChooseAndConfirm(other.Terminal.SlavePath())(dialog);
    };
    EXPECT_EQ(1, plugin->ShowProperties());
    EXPECT_TRUE(plugin->IsRunning());
    EXPECT_EQ(other.Terminal.SlavePath(), plugin->Settings().DevicePath());
    // The lines are switched through the one fake, so the handshake shows on the bytes each side heard.
    const std::vector<std::string> heard(Device.Log.begin() + static_cast<long>(logged), Device.Log.end());
    // Entries that start with 'I' are the handshake byte. The reopen must send it only to the new
    // port.
    EXPECT_EQ(0, std::count_if(heard.begin(), heard.end(), [](const std::string& e) { return e[0] == 'I'; }));
    EXPECT_EQ(1, std::count_if(other.Log.begin(), other.Log.end(),
                               [](const std::string& e) { return e[0] == 'I'; }));
    plugin->Stop();
    EXPECT_FALSE(plugin->IsRunning());
}

TEST_F(OrvikPluginTest, StartReportsAReceiverThatDoesNotAnswer) {
    if (!Device.Terminal.IsValid()) {
        GTEST_SKIP() << "this system gives no pseudo-terminals";
    }
    // An empty answer is never OK, so Start returns 0. Stop still returns 1 on the receiver that
    // never started.
    Device.Answer = "";
    WriteSettings("<DEVICE>" + Device.Terminal.SlavePath() + "</DEVICE>");
    auto plugin = MakePlugin();
    EXPECT_EQ(0, plugin->Start());
    EXPECT_EQ(std::vector<std::string>{PluginMessages::NoAnswer}, Messages->Shown());
    EXPECT_EQ(1, plugin->Stop());
}

// Records the message boxes the plug-in shows.
struct BoxRecord {
    std::string Caption;
    std::string Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool OnApplicationThread = false;
};

// The box is cast from the dialog the runner receives, so this test depends on QtPluginMessages
// showing its boxes through DialogRunner::Current.
TEST_F(OrvikPluginTest, MessagesFromOtherThreadsAreQueuedToTheApplicationWithoutWaiting) {
    std::vector<BoxRecord> boxes;
    Runner.Play = [&](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        boxes.push_back({box.windowTitle().toStdString(), box.text().toStdString(), box.icon(),
                         QThread::currentThread() == qApp->thread()});
        return int(QDialog::Accepted);
    };
    QtPluginMessages messages;
    // The join returns before any box is recorded, which shows that the message is queued instead
    // of waited for. processEvents then delivers it on the application's thread.
    std::thread([&] { messages.ShowMessage(PluginMessages::NoAnswer); }).join();
    EXPECT_TRUE(boxes.empty()) << "the other thread did not wait for the box";
    QCoreApplication::processEvents();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("IR-Man Plug-In Error", boxes[0].Caption);
    EXPECT_EQ("No Answer from IR-Man unit", boxes[0].Text);
    EXPECT_EQ(QMessageBox::Information, boxes[0].Icon);
    EXPECT_TRUE(boxes[0].OnApplicationThread);

    // Called on the application's thread, the box is shown at once without processEvents, with the
    // system's text for the error number.
    messages.ShowSystemError(EACCES);
    ASSERT_EQ(2u, boxes.size()) << "on the application's thread the box shows at once";
    EXPECT_EQ("Permission denied", boxes[1].Text);
}

} // namespace
} // namespace orvik
