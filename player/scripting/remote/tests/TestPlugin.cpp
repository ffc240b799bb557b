// A remote plug-in for the host tests. Which exports it has comes from the build; what it does is
// set by the test through tovtest_Control before the host loads it.
#include "player/scripting/remote/tests/TestPluginControl.h"

#include <thread>

namespace {

// Single state block shared by the test, the host's calls and the command thread; tovtest_Control
// hands out its address, so whatever the test writes before loading is what each export reads.
TestPluginControl control;
void* hostContext = nullptr;
// These stay null until tovplug_SetCallback stores them, and a later call with a null callback
// clears them again, so Send returns -1 without calling the host.
TovPluginHostCallback hostCallback = nullptr;
std::thread commandThread;

// Passes the host the text length in char16_t units and the answer buffer; answerSize is reset to
// capacity each time, so a reused command again offers the full size, and the host writes back
// answerSize and consumed.
int32_t Send(TestPluginCommand& command) {
    if (hostCallback == nullptr) {
        return -1;
    }
    command.answerSize = command.capacity;
    return hostCallback(hostContext, command.text.data(), static_cast<int32_t>(command.text.size()),
                        &command.consumed, command.answer.data(), &command.answerSize);
}

} // namespace

TOVPLUG_EXPORT TestPluginControl* tovtest_Control() {
    return &control;
}

TOVPLUG_EXPORT int32_t tovtest_Send(TestPluginCommand* command) {
    return Send(*command);
}

#ifndef TESTPLUG_NO_START
TOVPLUG_EXPORT int32_t tovplug_Start(int32_t argument) {
    ++control.starts;
    control.startArgument = argument;
    return 1;
}
#endif

#ifndef TESTPLUG_NO_STOP
TOVPLUG_EXPORT int32_t tovplug_Stop() {
    ++control.stops;
    const int32_t result = control.stopResult; // read before the test may unload the library
    // Joining here means threadCommand.result is written before Stop reports back.
    if (commandThread.joinable()) {
        commandThread.join();
    }
    // Entry is announced before waiting and return after release, so the test can see both edges
    // of the blocked call.
    if (control.stopBlocks) {
        std::unique_lock lock(control.releaseLock);
        control.stopEntered = true;
        control.released.notify_all();
        control.released.wait(lock, [] { return control.stopReleased; });
        control.stopReturned = true;
        control.released.notify_all();
    }
    return result;
}
#endif

#ifndef TESTPLUG_NO_CALLBACK
TOVPLUG_EXPORT int32_t tovplug_SetCallback(void* context, TovPluginHostCallback callback, uint32_t* window,
                                           uint32_t* groupMask) {
    ++control.callbackCalls;
    hostContext = context;
    hostCallback = callback;
    // This needs both pointers: the host's values are recorded before the test's values replace
    // them.
    if (window != nullptr && groupMask != nullptr) {
        control.windowSeenBefore = *window;
        control.maskSeenBefore = *groupMask;
        *window = control.window;
        *groupMask = control.groupMask;
    }
    if (callback != nullptr && control.commandThreadOnCallback) {
        commandThread = std::thread([] { control.threadCommand.result = Send(control.threadCommand); });
    }
    if (callback != nullptr && control.commandInSetCallback) {
        control.setCallbackCommand.result = Send(control.setCallbackCommand);
    }
    return 1;
}

TOVPLUG_EXPORT int32_t tovplug_ShowProperties(uint32_t parentWindow, int32_t reserved) {
    ++control.propertiesCalls;
    control.propertiesParent = parentWindow;
    control.propertiesReserved = reserved;
    if (control.duringProperties) {
        control.duringProperties();
    }
    if (control.propertiesBlocks) {
        std::unique_lock lock(control.releaseLock);
        control.propertiesEntered = true;
        control.released.notify_all();
        control.released.wait(lock, [] { return control.propertiesReleased; });
    }
    return control.propertiesResult;
}
#endif

#ifdef TESTPLUG_PRODUCT_NAME
TOVPLUG_EXPORT const char tovplug_ProductName[] = TESTPLUG_PRODUCT_NAME;
#endif
