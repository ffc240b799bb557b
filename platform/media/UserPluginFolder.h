#pragma once
// The user's own GStreamer plug-in folder ("<XDG data home>/gstreamer-1.0/plugins"), which the
// registry scans besides the system folders. Registering a plug-in library copies it there;
// unregistering removes a library from there (system plug-ins cannot be removed without root). Both
// rescan the registry, so the catalogue sees the change at once.
#include <filesystem>

namespace plat::media {

class UserPluginFolder {
public:
    // The folder GStreamer scans for this user (it need not exist yet).
    static std::filesystem::path Folder();

    // True when the file loads as a GStreamer plug-in and now lies in the folder.
    static bool Register(const std::filesystem::path& library);
    // True when the file lay in the folder and was removed.
    static bool Unregister(const std::filesystem::path& library);

private:
    static bool Contains(const std::filesystem::path& library);
    // Drops the plug-in of that file from this process's registry.
    static void Forget(const std::filesystem::path& library);
    static void Rescan();
};

} // namespace plat::media
