/*
 * Keeps plug-in libraries in the user's GStreamer plug-in folder. Registering first loads the file
 * as a plug-in to prove it is one, copies it into the folder unless it already lies there, and
 * rescans. Unregistering deletes a file only if it lies directly in that folder, drops its plug-in
 * from this process's registry, then rescans.
 */
#include "platform/media/UserPluginFolder.h"

#include "platform/media/GstInit.h"

#include <gst/gst.h>

namespace fs = std::filesystem;

namespace plat::media {

fs::path UserPluginFolder::Folder() {
    // g_get_user_data_dir gives the XDG data home, for example ~/.local/share, so the result is
    // ~/.local/share/gstreamer-1.0/plugins.
    return fs::path(g_get_user_data_dir()) / "gstreamer-1.0" / "plugins";
}

bool UserPluginFolder::Contains(const fs::path& library) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(Folder(), error);
    const fs::path file = fs::weakly_canonical(library, error);
    // Only the file's immediate parent counts, so a library in a subfolder is not contained. When
    // canonicalizing the file fails, the answer is false.
    return !error && file.parent_path() == folder;
}

void UserPluginFolder::Forget(const fs::path& library) {
    GstRegistry* registry = gst_registry_get();
    GList* plugins = gst_registry_get_plugin_list(registry);
    for (GList* item = plugins; item != nullptr; item = item->next) {
        auto* plugin = static_cast<GstPlugin*>(item->data);
        const char* file = gst_plugin_get_filename(plugin);
        // Paths are compared as given, not canonicalized.
        if (file != nullptr && fs::path(file) == library) {
            gst_registry_remove_plugin(registry, plugin);
        }
    }
    // Frees the list and the reference it held on each plug-in.
    gst_plugin_list_free(plugins);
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
    // The error text is dropped, and only a null plug-in decides failure.
    g_clear_error(&loadError);
    if (plugin == nullptr) {
        return false;
    }
    // Loading only checked that the file is a plug-in, so its reference is released at once.
    gst_object_unref(plugin);
    if (!Contains(library)) {
        fs::create_directories(Folder(), error);
        // The copy keeps the file name and replaces a library of that name already there.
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
    // The containment check comes first, so nothing outside the folder is deleted. A failed
    // removal returns before the registry is touched.
    if (!Contains(library) || !fs::remove(library, error)) {
        return false;
    }
    // A plug-in loaded in this process stays in the registry after its file is gone.
    Forget(library);
    Rescan();
    return true;
}

} // namespace plat::media
