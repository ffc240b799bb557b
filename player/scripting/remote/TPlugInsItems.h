#pragma once
// One remote-control plug-in file: where it is, what it calls itself, and, while loaded, its library
// and bound exports with the window and event groups it asked for.
#include "platform/win/Types.h"
#include "plugins/remote/include/TovPluginApi.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class TPlugIns;

class TPlugInsItems {
public:
    TPlugInsItems() = default;
    ~TPlugInsItems();
    TPlugInsItems(const TPlugInsItems&) = delete;
    TPlugInsItems& operator=(const TPlugInsItems&) = delete;

    // Remembers the owner and the file; the base name is the file name without folder and extension,
    // the description the plug-in's product name (read from the file without running it). False for
    // a null path.
    bool SetFile(TPlugIns* owner, const char* path);

    // Unloads, loads the library and binds the exports; without tovplug_Start or tovplug_Stop the
    // library is freed again and the answer is false. Otherwise starts the plug-in with `argument`.
    bool Load(int32_t argument);
    // Clears the callback, stops the plug-in and frees the library; true when the stop succeeded.
    bool Unload();
    // Hands the plug-in `callback` (null to take it back); true when the plug-in accepted it. The
    // window and group mask are cleared before, and again after a null callback.
    bool BindCallback(TovPluginHostCallback callback);
    // The plug-in's settings dialog over `parent`; a plug-in that is not loaded is loaded for this
    // call only. True when the user confirmed it; false, without a dialog, while the host's worker is
    // starting or stopping the plug-in or another dialog of it is open.
    bool ShowProperties(plat::win::HWND parent);

    // The worker's start and stop. They never call into the plug-in while its dialog is open, and the
    // worker never waits for a dialog (the dialog runs on the main thread, which may be waiting for the
    // worker): a stop is deferred to the dialog's end, and a start is skipped (a plug-in whose deferred
    // stop is pending simply keeps running). LoadForWorker: true when the plug-in runs with `callback`.
    bool LoadForWorker(TovPluginHostCallback callback);
    void UnloadForWorker();
    bool PropertiesOpen() const;

    TPlugIns* Owner() const { return owner_; }
    const std::string& Path() const { return path_; }
    const std::string& BaseName() const { return baseName_; }
    const std::string& Description() const { return description_; }
    bool Loaded() const { return loaded_; }
    plat::win::HWND Window() const { return window_; }
    uint32_t GroupMask() const { return groupMask_; }

private:
    enum class User { None, Worker, Properties };

    // Takes the plug-in for `user`; false while someone else has it.
    bool TryTake(User user);
    void GiveBack();
    bool RunProperties(plat::win::HWND parent);
    void BindExports();
    void FreeModule();

    TPlugIns* owner_ = nullptr;
    std::string path_;
    std::string baseName_;
    std::string description_;
    plat::win::HMODULE module_ = nullptr;
    std::atomic<bool> loaded_{false};
    mutable std::mutex useLock_;
    User user_ = User::None;
    bool unloadAfterProperties_ = false;
    TovPlugStartFn start_ = nullptr;
    TovPlugStopFn stop_ = nullptr;
    TovPlugSetCallbackFn setCallback_ = nullptr;
    TovPlugShowPropertiesFn showProperties_ = nullptr;
    uint32_t window_ = 0;
    uint32_t groupMask_ = 0;
};
