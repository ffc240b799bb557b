/*
 * Runs one plug-in library's life: Load binds its exports and starts it, and Unload takes the
 * callback back, stops it and frees the library. A user flag under useLock_ gives the plug-in to
 * one of two users at a time, the host's worker or the settings dialog. The worker never waits for
 * the dialog: a stop it asks for meanwhile is recorded and carried out when the dialog ends, and a
 * start it asks for is skipped, so a plug-in that is still running keeps running.
 */
#include "player/scripting/remote/TPlugInsItems.h"

#include "platform/win/Library.h"
#include "player/scripting/remote/PluginBaseName.h"
#include "player/scripting/remote/PluginProductName.h"

#include <utility>

TPlugInsItems::~TPlugInsItems() {
    Unload();
}

bool TPlugInsItems::SetFile(TPlugIns* owner, const char* path) {
    if (path == nullptr) {
        return false;
    }
    owner_ = owner;
    path_ = path;
    baseName_ = PluginBaseName(path_);
    description_ = ReadPluginProductName(path_).value_or(std::string());
    return true;
}

bool TPlugInsItems::Load(int32_t argument) {
    Unload();
    if (module_ == nullptr) {
        module_ = plat::win::LoadLibrary(path_);
        if (module_ == nullptr) {
            return false;
        }
    }
    BindExports();
    // tovplug_Start and tovplug_Stop are required; the callback and settings exports may be
    // missing and stay null.
    if (start_ == nullptr || stop_ == nullptr) {
        FreeModule();
        return false;
    }
    start_(argument);
    loaded_ = true;
    return true;
}

bool TPlugInsItems::Unload() {
    // Cleared before the stop call, so Loaded() reads false while tovplug_Stop is still running.
    loaded_ = false;
    bool stopped = false;
    // The callback is taken back before tovplug_Stop, so the plug-in holds no callback while it
    // stops.
    if (setCallback_ != nullptr) {
        BindCallback(nullptr);
    }
    if (stop_ != nullptr) {
        stopped = stop_() != 0;
    }
    FreeModule();
    return stopped;
}

bool TPlugInsItems::BindCallback(TovPluginHostCallback callback) {
    window_ = 0;
    groupMask_ = 0;
    if (setCallback_ == nullptr) {
        return false;
    }
    // Taking the callback back passes null for the context and the out pointers as well, so the
    // plug-in has nowhere to write a window or mask.
    const bool accepted = callback != nullptr ? setCallback_(this, callback, &window_, &groupMask_) != 0
                                              : setCallback_(nullptr, nullptr, nullptr, nullptr) != 0;
    if (callback == nullptr) {
        window_ = 0;
        groupMask_ = 0;
    }
    return accepted;
}

bool TPlugInsItems::ShowProperties(plat::win::HWND parent) {
    if (!TryTake(User::Properties)) {
        return false;
    }
    const bool confirmed = RunProperties(parent);
    // A stop the worker deferred runs now, while the plug-in is still ours; the worker may defer
    // another meanwhile.
    std::unique_lock use(useLock_);
    // The lock is released around Unload so the worker can record another deferred stop meanwhile
    // instead of blocking; user_ stays Properties until the loop ends, so the worker still never
    // calls in.
    while (std::exchange(unloadAfterProperties_, false)) {
        use.unlock();
        Unload();
        use.lock();
    }
    user_ = User::None;
    return confirmed;
}

bool TPlugInsItems::LoadForWorker(TovPluginHostCallback callback) {
    {
        std::lock_guard use(useLock_);
        // The dialog holds the plug-in, so any deferred stop is cancelled and the current state is
        // reported: a plug-in restarted while its dialog is open keeps the instance it already
        // has.
        if (user_ == User::Properties) {
            unloadAfterProperties_ = false;
            return loaded_;
        }
        user_ = User::Worker;
    }
    const bool loaded = Load(0);
    if (loaded) {
        BindCallback(callback);
    }
    GiveBack();
    return loaded;
}

void TPlugInsItems::UnloadForWorker() {
    {
        std::lock_guard use(useLock_);
        if (user_ == User::Properties) {
            unloadAfterProperties_ = true;
            return;
        }
        user_ = User::Worker;
    }
    Unload();
    GiveBack();
}

bool TPlugInsItems::PropertiesOpen() const {
    std::lock_guard use(useLock_);
    return user_ == User::Properties;
}

bool TPlugInsItems::TryTake(User user) {
    std::lock_guard use(useLock_);
    if (user_ != User::None) {
        return false;
    }
    user_ = user;
    return true;
}

void TPlugInsItems::GiveBack() {
    std::lock_guard use(useLock_);
    user_ = User::None;
}

bool TPlugInsItems::RunProperties(plat::win::HWND parent) {
    if (loaded_) {
        return showProperties_ != nullptr && showProperties_(parent, 0) != 0;
    }
    // A library that is not loaded is opened only for this call and freed again; tovplug_Start is
    // never called for it.
    const bool heldBefore = module_ != nullptr;
    plat::win::HMODULE module = heldBefore ? module_ : plat::win::LoadLibrary(path_);
    if (module == nullptr) {
        return false;
    }
    const auto show = reinterpret_cast<TovPlugShowPropertiesFn>(
        plat::win::GetProcAddress(module, tovplug_exports::kShowProperties));
    const bool confirmed = show != nullptr && show(parent, 0) != 0;
    if (!heldBefore) {
        plat::win::FreeLibrary(module);
    }
    return confirmed;
}

void TPlugInsItems::BindExports() {
    start_ = reinterpret_cast<TovPlugStartFn>(plat::win::GetProcAddress(module_, tovplug_exports::kStart));
    stop_ = reinterpret_cast<TovPlugStopFn>(plat::win::GetProcAddress(module_, tovplug_exports::kStop));
    setCallback_ = reinterpret_cast<TovPlugSetCallbackFn>(
        plat::win::GetProcAddress(module_, tovplug_exports::kSetCallback));
    showProperties_ = reinterpret_cast<TovPlugShowPropertiesFn>(
        plat::win::GetProcAddress(module_, tovplug_exports::kShowProperties));
}

void TPlugInsItems::FreeModule() {
    if (module_ != nullptr) {
        plat::win::FreeLibrary(module_);
        module_ = nullptr;
    }
    start_ = nullptr;
    stop_ = nullptr;
    setCallback_ = nullptr;
    showProperties_ = nullptr;
}
