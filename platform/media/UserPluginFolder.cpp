#include "platform/media/UserPluginFolder.h"

#include "platform/media/GstInit.h"

#include <gst/gst.h>

namespace fs = std::filesystem;

namespace plat::media {

fs::path UserPluginFolder::Folder() {
    return fs::path(g_get_user_data_dir()) / "gstreamer-1.0" / "plugins";
}

bool UserPluginFolder::Contains(const fs::path& library) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(Folder(), error);
    const fs::path file = fs::weakly_canonical(library, error);
    return !error && file.parent_path() == folder;
}

void UserPluginFolder::Rescan() {
    gst_update_registry();
}

bool UserPluginFolder::Register(const fs::path& library) {
    EnsureGstInitialized();
    std::error_code error;
    if (!fs::is_regular_file(library, error)) {
        return false;
    }
    GError* loadError = nullptr;
    GstPlugin* plugin = gst_plugin_load_file(library.c_str(), &loadError);
    g_clear_error(&loadError);
    if (plugin == nullptr) {
        return false;
    }
    gst_object_unref(plugin);
    if (!Contains(library)) {
        fs::create_directories(Folder(), error);
        if (error || !fs::copy_file(library, Folder() / library.filename(),
                                    fs::copy_options::overwrite_existing, error)) {
            return false;
        }
    }
    Rescan();
    return true;
}

bool UserPluginFolder::Unregister(const fs::path& library) {
    EnsureGstInitialized();
    std::error_code error;
    if (!Contains(library) || !fs::remove(library, error)) {
        return false;
    }
    Rescan();
    return true;
}

} // namespace plat::media
