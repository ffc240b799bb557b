/*
 * Tests the plug-in host end to end with built test plug-ins copied into a temporary folder. Each
 * test scans the folder, writes a settings file and starts the host, then reads what the plug-in
 * saw from its control block, which it reaches by opening the same library. The fixture's test
 * window stands in for the main window and runs pending commands on kCommandMessage; its runner
 * records each command and answers with answer_ and result_. Plug-in commands, dialogs and
 * blocking stops run on threads of their own, and a watchdog aborts any scenario that hangs.
 */
#include "player/scripting/remote/TPlugIns.h"

#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"
#include "player/scripting/remote/PluginHostCallback.h"
#include "player/scripting/remote/tests/TestPluginControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using plat::win::HWND;
using plat::win::LPARAM;
using plat::win::UINT;
using plat::win::WPARAM;

namespace {

// Ends the test program when a scenario hangs, so a deadlock fails at once instead of never.
class Watchdog {
public:
    // Waits up to 30 seconds for the destructor to set done_; if that time passes first, it aborts
    // the whole test program.
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(lock_);
              if (!done_changed_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: the scenario hung\n");
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(lock_);
            done_ = true;
        }
        done_changed_.notify_all();
        thread_.join();
    }

private:
    std::mutex lock_;
    std::condition_variable done_changed_;
    bool done_ = false;
    // Declared last, so the lock, the condition and done_ are built before the thread can touch
    // them.
    std::thread thread_;
};

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

class TPlugInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tovplugXXXXXX";
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's path.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        MakeHost();
    }

    void MakeHost() {
        // Looped tests call this again to get a fresh host; the earlier host has been stopped by
        // then.
        host_ = TPlugIns::Create();
        host_->SetMainWindow(mainWindow_.hwnd());
        host_->SetCommandRunner(
            [this](std::u16string_view command, std::size_t& consumed, std::u16string& answer) {
                ++runs_;
                commands_.emplace_back(command);
                // The whole text counts as read, e.g. 10 units for "volume(50)".
                consumed = command.size();
                answer = answer_;
                if (onRun_) {
                    onRun_();
                }
                return result_;
            });
    }

    void TearDown() override {
        if (host_) {
            // Quitting comes before the stop, so a command still pending is answered with 0 and
            // the stop does not wait for it.
            host_->SetQuitting();
            host_->Stop();
            host_.reset();
        }
        // The test's handles are closed only after the host is gone, so each control block stays
        // valid while the host can still call the plug-in.
        for (void* handle : handles_) {
            dlclose(handle);
        }
        fs::remove_all(folder_);
    }

    // Copies a built test plug-in into the folder under `name` and opens it, so the test reaches the
    // same instance the host will load.
    TestPluginControl* AddPlugin(const char* built, const std::string& name) {
        const fs::path path = fs::path(folder_) / name;
        fs::copy_file(built, path);
        // Opening the copied path makes the test share the instance the host loads, so its control
        // block is the one the plug-in updates.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        handles_.push_back(handle);
        sends_[name] = reinterpret_cast<TestPluginSendFn>(dlsym(handle, "tovtest_Send"));
        return reinterpret_cast<TestPluginControlFn>(dlsym(handle, "tovtest_Control"))();
    }

    std::string WriteSettings(const std::string& text) {
        const std::string path = folder_ + "/Tovrin.ini";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    int32_t ScanAndStart(const std::string& settings) {
        host_->Scan(folder_.c_str());
        return host_->Start(WriteSettings(settings).c_str());
    }

    // Delivers the main thread's messages until `done` holds.
    template <typename Done> void PumpUntil(Done done) {
        // WaitMessage blocks until a message arrives; DispatchPending then delivers it, and for
        // kCommandMessage that runs the waiting command.
        while (!done()) {
            plat::win::WaitMessage();
            plat::win::DispatchPending();
        }
    }

    Watchdog watchdog_;
    std::string folder_;
    std::vector<void*> handles_;
    std::map<std::string, TestPluginSendFn> sends_;
    std::shared_ptr<TPlugIns> host_;
    int runs_ = 0;
    std::vector<std::u16string> commands_;
    std::u16string answer_ = std::u16string(20, u'x');
    int32_t result_ = 1;
    std::function<void()> onRun_;
    plat::win::testing::TestWindow mainWindow_{[this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == TPlugIns::kCommandMessage) {
            host_->RunPendingCommand();
            return plat::win::LRESULT{0};
        }
        return plat::win::DefWindowProc(hwnd, msg, wParam, lParam);
    }};
};

TEST_F(TPlugInsTest, ScanListsOnlyPluginLibrariesUnderTheirBaseNames) {
    AddPlugin(TESTPLUG_FULL, "plugA.so");
    AddPlugin(TESTPLUG_NOCALLBACK, "PLUGb.so");
    AddPlugin(TESTPLUG_FULL, "other.so");
    std::ofstream(folder_ + "/plug.txt") << "not a library";
    fs::create_directory(folder_ + "/plugdir.so");

    // Only plugA.so and PLUGb.so count: other.so misses the pattern, plug.txt has the wrong
    // extension and plugdir.so is a folder.
    ASSERT_EQ(host_->Scan(folder_.c_str()), 2);
    std::vector<std::pair<std::string, std::string>> listed;
    for (TPlugInsItems* item = host_->First(); item != nullptr; item = host_->Next()) {
        listed.emplace_back(item->BaseName(), item->Description());
        EXPECT_FALSE(item->Loaded());
    }
    // PLUGb comes first because 'P' sorts before 'p'; its build carries no product name, so its
    // description is empty.
    const std::vector<std::pair<std::string, std::string>> expected = {{"PLUGb", ""},
                                                                       {"plugA", "Test remote \xc3\xa9"}};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(host_->Scan(nullptr), -1);
    // A missing folder gives an empty list (0), unlike a null path (-1).
    EXPECT_EQ(host_->Scan((folder_ + "/missing").c_str()), 0);
}

TEST_F(TPlugInsTest, PluginFolderIsFoundBelowTheProgramFolderWithoutRegardToCase) {
    const char* before = std::getenv("TOVRIN_PROGRAM_FOLDER");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("TOVRIN_PROGRAM_FOLDER", folder_.c_str(), 1);
    // With no matching folder present, the default spelling is returned.
    EXPECT_EQ(TPlugIns::ProgramPlugInsFolder(), folder_ + "/Plug-ins");
    fs::create_directory(folder_ + "/PLUG-INS");
    // Once a folder spelled PLUG-INS exists, its own spelling is returned.
    EXPECT_EQ(TPlugIns::ProgramPlugInsFolder(), folder_ + "/PLUG-INS");
    if (before != nullptr) {
        ::setenv("TOVRIN_PROGRAM_FOLDER", kept.c_str(), 1);
    } else {
        ::unsetenv("TOVRIN_PROGRAM_FOLDER");
    }
}

TEST_F(TPlugInsTest, OnlyTheValueOneEnablesAndBothLifeExportsAreRequired) {
    struct Case {
        const char* built;
        const char* name;
        const char* setting; // nullptr: no key
        bool loaded;
    };
    const Case cases[] = {
        {TESTPLUG_FULL, "plug1.so", "1", true},       {TESTPLUG_FULL, "plug2.so", "2", false},
        {TESTPLUG_FULL, "plug3.so", "0", false},      {TESTPLUG_FULL, "plug4.so", "yes", false},
        {TESTPLUG_FULL, "plug5.so", nullptr, false},  {TESTPLUG_FULL, "plug6.so", " 1 ", true},
        {TESTPLUG_NOSTOP, "plug7.so", "1", false},    {TESTPLUG_NOSTART, "plug8.so", "1", false},
        {TESTPLUG_NOCALLBACK, "plug9.so", "1", true},
    };
    // plug2=1 sits under [Other], so only its [PlugIns] value 2 is read.
    std::string settings = "[Other]\nplug2=1\n[PlugIns]\n";
    std::vector<TestPluginControl*> controls;
    for (const Case& c : cases) {
        controls.push_back(AddPlugin(c.built, c.name));
        if (c.setting != nullptr) {
            settings += std::string(fs::path(c.name).stem()) + "=" + c.setting + "\n";
        }
    }
    // Three load: plug1, plug6 (the spaces around 1 are ignored) and plug9, which lacks the
    // callback export. plug7 and plug8 lack tovplug_Stop and tovplug_Start.
    EXPECT_EQ(ScanAndStart(settings), 3);
    std::size_t index = 0;
    // The names plug1 to plug9 sort in the order of cases, so index matches each item.
    for (TPlugInsItems* item = host_->First(); item != nullptr; item = host_->Next(), ++index) {
        EXPECT_EQ(item->Loaded(), cases[index].loaded) << cases[index].name;
        EXPECT_EQ(controls[index]->starts, cases[index].loaded ? 1 : 0) << cases[index].name;
    }
    EXPECT_EQ(controls[0]->startArgument, 0);
    // Window and mask are both zero when the plug-in is handed the callback.
    EXPECT_EQ(controls[0]->windowSeenBefore, 0u);
    EXPECT_EQ(controls[0]->maskSeenBefore, 0u);

    EXPECT_EQ(host_->Stop(), 3);
    EXPECT_EQ(controls[0]->stops, 1);
    EXPECT_EQ(controls[0]->callbackCalls, 2); // bound, then taken back before the stop
    EXPECT_EQ(controls[8]->stops, 1);
    EXPECT_EQ(host_->Start(nullptr), 0);
}

TEST_F(TPlugInsTest, PlayerEventsReachThePluginsOfTheirGroup) {
    std::map<HWND, std::vector<Received>> received;
    auto recorder = [&received](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg >= TOVPLUG_MSG_POSITION && msg <= TOVPLUG_MSG_PROFILE) {
            received[hwnd].push_back({msg, wParam, lParam});
        }
        return plat::win::LRESULT{0};
    };
    plat::win::testing::TestWindow first(recorder);
    plat::win::testing::TestWindow second(recorder);
    TestPluginControl* a = AddPlugin(TESTPLUG_FULL, "plugA.so");
    TestPluginControl* b = AddPlugin(TESTPLUG_FULL, "plugB.so");
    a->window = first.hwnd();
    a->groupMask = TOVPLUG_GROUP_NAVIGATION;
    b->window = second.hwnd();
    // 0x30 sets bits outside the three named groups.
    b->groupMask = TOVPLUG_GROUP_POSITION | TOVPLUG_GROUP_NAVIGATION | TOVPLUG_GROUP_PROFILE | 0x30;
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\nplugB=1\n"), 2);

    // Event 4 reaches both plug-ins, since each has the navigation group. Event 6 reaches neither;
    // events 1 and 39 reach only plugB; event 32 reaches no plug-in, although plugB has the extra
    // bits.
    EXPECT_EQ(host_->DispatchPlayerEvent(4, 3, 2, 0), 2);
    EXPECT_EQ(host_->DispatchPlayerEvent(6, 1, 0, 0), 0);
    EXPECT_EQ(host_->DispatchPlayerEvent(1, 1500, 25, 0), 1);
    EXPECT_EQ(host_->DispatchPlayerEvent(39, 1, 0, 0), 1);
    EXPECT_EQ(host_->DispatchPlayerEvent(32, 1, 0, 0), 0);
    plat::win::DispatchPending();
    // For event 4 the lParam 0x20003 packs b=2 in the high half and a=3 in the low half; the other
    // events place their arguments differently.
    EXPECT_EQ(received[first.hwnd()], (std::vector<Received>{{2028, 4, 0x20003}}));
    EXPECT_EQ(received[second.hwnd()],
              (std::vector<Received>{{2028, 4, 0x20003}, {2025, 1, 1500}, {2029, 1, 0}}));

    host_->Stop();
    // After the stop, no plug-in is left to receive events.
    EXPECT_EQ(host_->DispatchPlayerEvent(4, 3, 2, 0), 0);
}

TEST_F(TPlugInsTest, ThreadedCommandGetsItsAnswerCutInsideItsBuffer) {
    TestPluginControl* control = AddPlugin(TESTPLUG_FULL, "plugA.so");
    // The plug-in sends threadCommand from a thread of its own once it is handed the callback.
    control->commandThreadOnCallback = true;
    control->threadCommand.text = u"volume(50)";
    control->threadCommand.capacity = 16;
    control->threadCommand.answer.fill(u'#');
    result_ = 7;
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    // The command runs either from the main window or while Start serves commands as it waits.
    PumpUntil([this] { return runs_ > 0; }); // the main window or the start runs it
    host_->Stop();                           // joins the plug-in's thread
    const TestPluginCommand& sent = control->threadCommand;
    EXPECT_EQ(commands_, std::vector<std::u16string>{u"volume(50)"});
    EXPECT_EQ(sent.result, 7);
    // The 20-unit answer is cut to 7 units plus a terminator, and answerSize reports 16. The
    // terminator is at index 7, so index 8 keeps the '#' fill.
    EXPECT_EQ(sent.answerSize, 16);
    EXPECT_EQ(std::u16string(sent.answer.data()), std::u16string(7, u'x'));
    EXPECT_EQ(sent.answer[8], u'#');
    // 10 is the length of "volume(50)".
    EXPECT_EQ(sent.consumed, 10);
}

TEST_F(TPlugInsTest, CommandFromInsideSetCallbackRunsWhileStarting) {
    TestPluginControl* control = AddPlugin(TESTPLUG_FULL, "plugA.so");
    control->commandInSetCallback = true;
    control->setCallbackCommand.text = u"play";
    control->setCallbackCommand.capacity = 128;
    answer_ = u"ok";
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    // The command is sent from inside the callback binding, on the worker, while the main thread
    // waits in Start and runs it. answerSize 6 is "ok" with its terminator, two per unit as with
    // 16 above.
    EXPECT_EQ(control->setCallbackCommand.result, 1);
    EXPECT_EQ(control->setCallbackCommand.answerSize, 6);
    EXPECT_EQ(std::u16string(control->setCallbackCommand.answer.data()), u"ok");
}

// A command waits for the main thread, which does not run it; quitting, or stopping alone, answers
// it with 0 and the plug-in's thread goes on.
TEST_F(TPlugInsTest, QuittingOrStoppingAnswersThePendingCommandWithZero) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "stop");
        MakeHost();
        const std::string name = quit ? "plugQ.so" : "plugS.so";
        AddPlugin(TESTPLUG_FULL, name);
        // In the first pass only plugQ is in the folder, so 1 loads; the second pass adds plugS,
        // so both load.
        ASSERT_EQ(ScanAndStart("[PlugIns]\nplugQ=1\nplugS=1\n"), quit ? 1 : 2);
        TestPluginCommand command;
        command.text = u"stop";
        command.capacity = 16;
        // The plug-in thread blocks inside the send until the host answers it.
        std::thread pluginThread([&] { command.result = sends_[name](&command); });
        // Returns once kCommandMessage has been posted, so the command is pending before the stop.
        plat::win::WaitMessage(); // the command is posted
        if (quit) {
            host_->SetQuitting();
        }
        EXPECT_EQ(host_->Stop(), quit ? 1 : 2);
        pluginThread.join();
        EXPECT_EQ(command.result, 0);
        plat::win::DispatchPending();
        // The posted message finds no command left, because the stop already answered it.
        EXPECT_EQ(runs_, 0);
        EXPECT_TRUE(host_->StalledPlugIn().empty());
    }
}

TEST_F(TPlugInsTest, CommandThatQuitsThePlayerDoesNotWaitForItself) {
    TestPluginControl* control = AddPlugin(TESTPLUG_FULL, "plugA.so");
    control->commandThreadOnCallback = true;
    control->threadCommand.text = u"cmd.Quit";
    int32_t stopped = -1;
    // The runner quits and stops from inside the command it is running, so Stop must not wait for
    // that command.
    onRun_ = [this, &stopped] {
        host_->SetQuitting();
        stopped = host_->Stop();
    };
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    PumpUntil([this] { return runs_ > 0; }); // the main window or the start runs it
    EXPECT_EQ(stopped, 1);
    // The plug-in gets 0, not result_, because the command's run quit and stopped the host.
    EXPECT_EQ(control->threadCommand.result, 0);
    EXPECT_EQ(control->stops, 1);
}

TEST_F(TPlugInsTest, CommandAfterQuittingAnswersZeroAndPostsNothing) {
    AddPlugin(TESTPLUG_FULL, "plugA.so");
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    host_->SetQuitting();
    TestPluginCommand command;
    command.text = u"play";
    command.capacity = 16;
    // A command after quitting is refused before anything is posted.
    EXPECT_EQ(sends_["plugA.so"](&command), 0);
    EXPECT_EQ(plat::win::PendingMessageCount(), 0u);
    EXPECT_EQ(runs_, 0);
}

TEST_F(TPlugInsTest, HostCallbackRefusesNullContextTextAndLength) {
    AddPlugin(TESTPLUG_FULL, "plugA.so");
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    TPlugInsItems* item = host_->First();
    // A null context, null text and a negative length each give 0 and post nothing.
    EXPECT_EQ(PluginHostCallback(nullptr, u"play", 4, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(PluginHostCallback(item, nullptr, 4, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(PluginHostCallback(item, u"play", -1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(plat::win::PendingMessageCount(), 0u);
}

TEST_F(TPlugInsTest, PluginThatNeverStopsIsReportedAndLeftLoaded) {
    TestPluginControl* control = AddPlugin(TESTPLUG_FULL, "plugA.so");
    control->stopBlocks = true;
    // A short timeout lets the blocked tovplug_Stop be abandoned quickly.
    host_->SetStallTimeout(std::chrono::milliseconds(100));
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    // The plug-in is not counted as unloaded, because its stop never returned.
    EXPECT_EQ(host_->Stop(), 0);
    EXPECT_EQ(host_->StalledPlugIn(), "plugA");
    // Once the host has stalled, starts are refused, scans fail and the list lock cannot be taken.
    EXPECT_EQ(host_->Start((folder_ + "/Tovrin.ini").c_str()), 0);
    EXPECT_EQ(host_->Scan(folder_.c_str()), -1);
    EXPECT_FALSE(host_->Lock()); // the stuck worker holds it

    // The player goes on and drops the host; the worker keeps what it uses until the plug-in returns.
    std::weak_ptr<TPlugIns> left = host_;
    host_.reset();
    // The stuck worker still holds the host, so it outlives the last outside owner.
    EXPECT_FALSE(left.expired());
    {
        std::lock_guard lock(control->releaseLock);
        control->stopReleased = true;
    }
    control->released.notify_all();
    {
        std::unique_lock lock(control->releaseLock);
        // Waits until the plug-in's stop has actually returned.
        control->released.wait(lock, [control] { return control->stopReturned; });
    }
    // The host is freed only when the worker ends and drops it.
    while (left.lock() != nullptr) { // the worker drops the host as it ends
        std::this_thread::yield();
    }
}

TEST_F(TPlugInsTest, PropertiesDialogOfAPluginThatIsNotLoaded) {
    TestPluginControl* control = AddPlugin(TESTPLUG_FULL, "plugA.so");
    AddPlugin(TESTPLUG_NOCALLBACK, "plugB.so");
    ASSERT_EQ(host_->Scan(folder_.c_str()), 2);
    TPlugInsItems* full = host_->First();
    TPlugInsItems* without = host_->Next();
    // The plug-in is not loaded, so it is opened just for the dialog: the parent 77 and reserved 0
    // reach it, and it is never started.
    EXPECT_TRUE(full->ShowProperties(77));
    EXPECT_EQ(control->propertiesCalls, 1);
    EXPECT_EQ(control->propertiesParent, 77u);
    EXPECT_EQ(control->propertiesReserved, 0);
    EXPECT_EQ(control->starts, 0);
    // The plug-in now declines the dialog, so ShowProperties gives false.
    control->propertiesResult = 0;
    EXPECT_FALSE(full->ShowProperties(77));
    // The other build answers false whether it is loaded or not.
    EXPECT_FALSE(without->ShowProperties(77));

    // 2 because the build without the callback export still loads.
    ASSERT_EQ(host_->Start(WriteSettings("[PlugIns]\nplugA=1\nplugB=1\n").c_str()), 2);
    control->propertiesResult = 1;
    // Loaded now, so the dialog goes through the bound export.
    EXPECT_TRUE(full->ShowProperties(5));
    EXPECT_FALSE(without->ShowProperties(5));
}

// The settings dialog runs on a thread of its own here, blocked in the plug-in until released, while
// the main thread stops (and restarts) the plug-ins: the worker neither waits for the dialog nor calls
// into the plug-in under it; the stop it was asked for comes when the dialog closes.
TEST_F(TPlugInsTest, AStopAskedForWhileTheSettingsDialogIsOpenComesWhenItCloses) {
    struct Case {
        const char* name;
        bool restart;     // started again while the dialog is open
        int stopsAtClose; // tovplug_Stop calls once the dialog closed
    };
    // plugS is only stopped while its dialog is open; plugR is also started again before the
    // dialog closes.
    for (const Case& c : {Case{"plugS.so", false, 1}, Case{"plugR.so", true, 0}}) {
        SCOPED_TRACE(c.name);
        MakeHost();
        TestPluginControl* control = AddPlugin(TESTPLUG_FULL, c.name);
        control->propertiesBlocks = true;
        const std::string baseName = fs::path(c.name).stem();
        ASSERT_EQ(ScanAndStart("[PlugIns]\n" + baseName + "=1\n"), 1);
        TPlugInsItems* item = host_->First();
        while (item->BaseName() != baseName) {
            item = host_->Next();
        }
        bool confirmed = false;
        // The dialog runs on its own thread and blocks inside the plug-in until released.
        std::thread dialog([&] { confirmed = item->ShowProperties(3); });
        {
            std::unique_lock lock(control->releaseLock);
            // Waits until the dialog has entered the plug-in, so the worker finds it open.
            control->released.wait(lock, [control] { return control->propertiesEntered; });
        }
        // Stop returns without waiting for the dialog and counts the plug-in; the actual stop is
        // deferred.
        EXPECT_EQ(host_->Stop(), 1);
        if (c.restart) {
            // The restart finds the dialog open, cancels the deferred stop and counts the plug-in
            // as still loaded, without calling tovplug_Start again.
            EXPECT_EQ(host_->Start((folder_ + "/Tovrin.ini").c_str()), 1);
        }
        // Scan is refused while the open dialog uses its item.
        EXPECT_EQ(host_->Scan(folder_.c_str()), -1); // the dialog uses its item
        EXPECT_EQ(control->stops, 0);
        EXPECT_EQ(control->starts, 1);
        EXPECT_TRUE(item->Loaded());
        {
            std::lock_guard lock(control->releaseLock);
            control->propertiesReleased = true;
        }
        control->released.notify_all();
        dialog.join();
        EXPECT_TRUE(confirmed);
        // plugS gets its deferred stop when the dialog closes; for plugR the restart cancelled it,
        // so it has none.
        EXPECT_EQ(control->stops, c.stopsAtClose);
        EXPECT_EQ(item->Loaded(), c.restart);
        EXPECT_TRUE(host_->StalledPlugIn().empty());
        host_->Stop();
        // Whichever path was taken, the plug-in ends with exactly one start and one stop.
        EXPECT_EQ(control->stops, 1);
        EXPECT_EQ(control->starts, 1);
    }
}

TEST_F(TPlugInsTest, TheSettingsDialogIsRefusedWhileTheWorkerStopsThePlugin) {
    TestPluginControl* control = AddPlugin(TESTPLUG_FULL, "plugA.so");
    control->stopBlocks = true;
    ASSERT_EQ(ScanAndStart("[PlugIns]\nplugA=1\n"), 1);
    TPlugInsItems* item = host_->First();
    int32_t stopped = -1;
    // Stop runs on its own thread because the plug-in's stop blocks until released.
    std::thread stopper([&] { stopped = host_->Stop(); });
    {
        std::unique_lock lock(control->releaseLock);
        control->released.wait(lock, [control] { return control->stopEntered; });
    }
    // The worker holds the plug-in, so the dialog is refused without calling into it.
    EXPECT_FALSE(item->ShowProperties(3));
    EXPECT_EQ(control->propertiesCalls, 0);
    {
        std::lock_guard lock(control->releaseLock);
        control->stopReleased = true;
    }
    control->released.notify_all();
    stopper.join();
    EXPECT_EQ(stopped, 1);
    // After the stop the plug-in is unloaded, so the dialog opens it only for this call.
    EXPECT_TRUE(item->ShowProperties(3));
    EXPECT_EQ(control->propertiesCalls, 1);
}

} // namespace
