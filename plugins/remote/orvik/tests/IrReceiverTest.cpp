/*
 * Tests IrReceiver against a fake receiver on a pseudo-terminal, with a manual clock whose times
 * show up in the device log. The tests cover the power cycle and handshake on open, the text made
 * for each code, refusals on a busy, missing or silent port, and how quickly a stop returns. They
 * also check that a reopen replaces the reader and that an unplug is reported. A recording host
 * stands in for the player's callback; it can hold the reader inside a call, so the tests can show
 * that a stop does not wait for the callback and that the reader still owns the messages object
 * until it ends.
 */
#include "plugins/remote/orvik/IrReceiver.h"

#include "platform/serial/SerialPort.h"
#include "platform/serial/SystemErrorText.h"
#include "plugins/remote/orvik/tests/FakeIrman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace orvik {
namespace {

using namespace std::chrono_literals;
using testing::FakeIrman;
using testing::FakeModemLines;
using testing::ManualClock;
using testing::RecordingMessages;
using Bytes = std::vector<std::uint8_t>;

// This bounds each wait, so a missing command or message fails the test instead of hanging it.
constexpr auto FailureLimit = 5s;

// The player's side of the callback: records the command texts; a test may hold calls at a gate.
class RecordingHost {
public:
    // The reader calls this with the host as context. The call wakes any waiter and then blocks
    // for as long as Gated is set.
    static int32_t Callback(void* context, const char16_t* text, int32_t length, int32_t* consumed,
                            char16_t* answer, int32_t* answerSize) {
        auto& host = *static_cast<RecordingHost*>(context);
        std::unique_lock lock(host.Mutex);
        host.Texts.emplace_back(text, text + length);
        // This stays true only while every call passes null for all three out-parameters, so one
        // call that asks for an answer clears it for good.
        host.NoAnswerAsked =
            host.NoAnswerAsked && consumed == nullptr && answer == nullptr && answerSize == nullptr;
        // The notify comes before the wait, so AwaitCount sees the new text even while this call
        // stays held at the gate. The wait releases the mutex, which lets Open take it.
        host.Changed.notify_all();
        host.Changed.wait(lock, [&] { return !host.Gated; });
        return 1;
    }

    bool AwaitCount(std::size_t count) {
        std::unique_lock lock(Mutex);
        // Returns false if fewer than count texts arrive within FailureLimit.
        return Changed.wait_for(lock, FailureLimit, [&] { return Texts.size() >= count; });
    }
    void Open() {
        const std::lock_guard lock(Mutex);
        Gated = false;
        Changed.notify_all();
    }
    std::vector<std::u16string> Received() {
        const std::lock_guard lock(Mutex);
        return Texts;
    }

    bool Gated = false;
    bool NoAnswerAsked = true;

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<std::u16string> Texts;
};

class IrReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake device needs a pseudo-terminal. Without one, every test in this fixture is
        // skipped.
        if (!Device.Terminal.IsValid()) {
            GTEST_SKIP() << "this system gives no pseudo-terminals";
        }
        Host->Set(&Player, &RecordingHost::Callback);
    }

    std::unique_ptr<IrReceiver> MakeReceiver() {
        // The factory ignores its int argument, and every receiver it makes drives Device's modem
        // lines.
        return std::make_unique<IrReceiver>(Messages, Host, Clock,
                                            [this](int) { return std::make_unique<FakeModemLines>(Device); });
    }
    // True when nothing holds the port any more.
    bool PortIsFree() {
        plat::serial::SerialPort probe;
        // Open returns 0 only if nothing else holds the port. The tests below expect a held port
        // to fail with EBUSY.
        return probe.Open(Device.Terminal.SlavePath()) == 0;
    }

    ManualClock Clock;
    // Members are built in declaration order, so Clock exists before Device uses it, and Receiver
    // comes last because it uses Messages, Host, Clock and Device. They are destroyed in reverse
    // order, so the receiver goes before the fake it drives.
    FakeIrman Device{Clock};
    std::shared_ptr<RecordingMessages> Messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<HostCallbackSlot> Host = std::make_shared<HostCallbackSlot>();
    RecordingHost Player;
    std::unique_ptr<IrReceiver> Receiver = MakeReceiver();
};

TEST_F(IrReceiverTest, OpeningPowerCyclesTheReceiverThenShakesHands) {
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    EXPECT_TRUE(Receiver->IsRunning());
    // Each entry is a line change or a byte, stamped with the clock's time in milliseconds: both
    // lines are dropped at 0 and raised at 250, then the two bytes are sent at 512 and 524.
    const std::vector<std::string> expected = {"DTR off@0",  "RTS off@0", "DTR on@250",
                                               "RTS on@250", "I@512",     "R@524"};
    EXPECT_EQ(expected, Device.Log);
    EXPECT_EQ(624u, Clock.Now) << "the answer is read 100 ms after the last byte";
    EXPECT_TRUE(Messages->Shown().empty());
    EXPECT_FALSE(PortIsFree()) << "the port is held while the reader runs";
}

TEST_F(IrReceiverTest, CodesBecomeCommandTexts) {
    // The cases include an all-zero code, an all-0xFF code and a code with zeros at the front of
    // each half. The expected texts show that the first group always has four digits, while the
    // second drops its leading zeros, so 0x0000000A becomes "A".
    const struct {
        Bytes Code;
        std::u16string Text;
    } cases[] = {
        {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, u"cmd.ir(\"IRM49521234-56789ABC\")"},
        {{0, 0, 0, 0, 0, 0}, u"cmd.ir(\"IRM49520000-0\")"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, u"cmd.ir(\"IRM4952FFFF-FFFFFFFF\")"},
        {{0x00, 0x01, 0x00, 0x00, 0x00, 0x0A}, u"cmd.ir(\"IRM49520001-A\")"},
    };
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    std::size_t count = 0;
    for (const auto& c : cases) {
        // The reader empties the port after each code, so the next press waits for the command.
        ASSERT_TRUE(Device.Press(c.Code));
        ASSERT_TRUE(Player.AwaitCount(++count));
        EXPECT_EQ(c.Text, Player.Received().back());
    }
    EXPECT_TRUE(Player.NoAnswerAsked);
}

TEST_F(IrReceiverTest, AReceiverThatDoesNotSayOkIsReportedAndLeftUnpowered) {
    // The answers are empty, wrong, cut short and in the wrong case, and each one must count as no
    // answer.
    for (const char* answer : {"", "NO", "O", "ok"}) {
        SCOPED_TRACE(answer);
        // Each pass gets its own clock and device, so every run starts at time 0 and has a fresh
        // log. Host is shared, and no code is pressed.
        ManualClock clock;
        FakeIrman device(clock);
        device.Answer = answer;
        auto messages = std::make_shared<RecordingMessages>();
        IrReceiver receiver(messages, Host, clock,
                            [&](int) { return std::make_unique<FakeModemLines>(device); });
        EXPECT_FALSE(receiver.OpenIrReceiver(device.Terminal.SlavePath()));
        EXPECT_FALSE(receiver.IsRunning());
        EXPECT_EQ(std::vector<std::string>{PluginMessages::NoAnswer}, messages->Shown());
        EXPECT_EQ(624u, clock.Now);
        ASSERT_GE(device.Log.size(), 2u);
        // The power is dropped at 624, the same time a good answer would have been read, so the
        // failure is found only once the full wait has passed.
        EXPECT_EQ("DTR off@624", device.Log[device.Log.size() - 2]);
        EXPECT_EQ("RTS off@624", device.Log.back());
        plat::serial::SerialPort probe;
        EXPECT_EQ(0, probe.Open(device.Terminal.SlavePath())) << "the port is closed";
    }
}

TEST_F(IrReceiverTest, APortHeldElsewhereIsRefusedWithTheSystemsText) {
    plat::serial::SerialPort other;
    ASSERT_EQ(0, other.Open(Device.Terminal.SlavePath()));
    // The open fails before any line is touched, so the device log stays empty.
    EXPECT_FALSE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    EXPECT_EQ(std::vector<std::string>{plat::serial::SystemErrorText(EBUSY)}, Messages->Shown());
    EXPECT_TRUE(Device.Log.empty()) << "no power cycle on a port not opened";
}

TEST_F(IrReceiverTest, AMissingPortIsRefusedWithTheSystemsText) {
    EXPECT_FALSE(Receiver->OpenIrReceiver("/dev/ttyS-missing"));
    EXPECT_EQ(std::vector<std::string>{plat::serial::SystemErrorText(ENOENT)}, Messages->Shown());
}

TEST_F(IrReceiverTest, StoppingAnIdleReaderTakesUnderTenMilliseconds) {
    // The quickest of a few stops: a reader that polls on a long timeout is slow every time, while a
    // late wake-up on a busy machine only delays some of them.
    std::vector<std::chrono::steady_clock::duration> took;
    // Each pass reopens the port, which also checks that every stop frees it.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
        const auto start = std::chrono::steady_clock::now();
        Receiver->StopIrReceiver();
        took.push_back(std::chrono::steady_clock::now() - start);
        EXPECT_FALSE(Receiver->IsRunning());
        EXPECT_TRUE(PortIsFree());
    }
    // TOVRIN_TEST_SLOWDOWN scales the limit for slow builds. The check uses the minimum, so a
    // single quick stop is enough to pass.
    EXPECT_LT(*std::min_element(took.begin(), took.end()), 10ms * TOVRIN_TEST_SLOWDOWN);
}

TEST_F(IrReceiverTest, StoppingWithoutAStartReturnsAtOnce) {
    Receiver->StopIrReceiver();
    EXPECT_FALSE(Receiver->IsRunning());
    EXPECT_TRUE(Messages->Shown().empty());
}

TEST_F(IrReceiverTest, StopReturnsWhileTheReaderIsHeldInTheCallbackAndTheReaderEndsWhenReleased) {
    std::promise<void> readerGone;
    // The promise is local, and the lambda captures it by reference, so it must outlive the
    // reader.
    Messages->OnDestroyed = [&] { readerGone.set_value(); };
    // The gate is set before the reader starts, so the first callback blocks.
    Player.Gated = true;
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    ASSERT_TRUE(Device.Press({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(Player.AwaitCount(1));

    Receiver->StopIrReceiver();
    EXPECT_FALSE(Receiver->IsRunning());
    EXPECT_TRUE(PortIsFree()) << "the held reader keeps no port";
    // A second reader can open the port while the first is still blocked in the callback.
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath())) << "a new reader may take the port";
    Receiver->StopIrReceiver();

    // Only the held reader still owns the messages: they go when it ends.
    Receiver.reset();
    auto gone = readerGone.get_future();
    // Dropping the test's last reference leaves the held reader as the only owner. If the messages
    // object went with this reset, the status check below would read ready.
    Messages.reset();
    EXPECT_EQ(std::future_status::timeout, gone.wait_for(0s)) << "the reader is still in the callback";
    Player.Open();
    EXPECT_EQ(std::future_status::ready, gone.wait_for(FailureLimit));
    // The reader made no further call after it was released.
    EXPECT_EQ(1u, Player.Received().size());
}

TEST_F(IrReceiverTest, OpeningAgainReplacesTheReaderInsteadOfAddingOne) {
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    ASSERT_TRUE(Device.Press({0, 0, 0, 0, 0, 7}));
    ASSERT_TRUE(Player.AwaitCount(1));
    Receiver->StopIrReceiver();
    // Had the second open added a reader, the one press would have given two commands.
    EXPECT_EQ(1u, Player.Received().size()) << "one reader, one command";
}

TEST_F(IrReceiverTest, AnUnpluggedDeviceIsReportedOnceAndEndsTheReader) {
    ASSERT_TRUE(Receiver->OpenIrReceiver(Device.Terminal.SlavePath()));
    // Closing the master side makes the reader's port fail as if the device were unplugged; the
    // report is the system's text for EIO.
    Device.Terminal.CloseMaster();
    ASSERT_TRUE(Messages->AwaitCount(1));
    Receiver->StopIrReceiver();
    EXPECT_EQ(std::vector<std::string>{plat::serial::SystemErrorText(EIO)}, Messages->Shown());
}

} // namespace
} // namespace orvik
