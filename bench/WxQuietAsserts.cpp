// Preloaded into the aegisub peer of the editor-open benchmark: its wxWidgets build shows a modal
// dialog on every failed debug check, which would stop it under Xvfb before it opens the script.
// Switching wx's assert handler off (a null handler ignores failed checks) lets it run as a user's
// session would once the dialogs are dismissed. Does nothing in a process without wxWidgets.
extern "C" {
extern void* wxTheAssertHandler __attribute__((weak));
}

namespace {

__attribute__((constructor)) void QuietAsserts() {
    if (&wxTheAssertHandler != nullptr) {
        wxTheAssertHandler = nullptr;
    }
}

} // namespace
