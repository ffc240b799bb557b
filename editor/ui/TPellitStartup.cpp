/*
 * Starts the editor once per machine and only when there is a display. It builds the application,
 * the shared state, the wait form and every other form, and wires them together. It then shows the
 * main window, runs the command line and the event loop, and tears down afterwards. Run first
 * checks the named mutex and the display, then calls RunEditor, which drives CreateForms, PostInit
 * and Attach in that order.
 */
#include "editor/ui/TPellitStartup.h"

#include "editor/TEditorCommandLine.h"
#include "editor/TShared.h"
#include "editor/ui/TAbout.h"
#include "editor/ui/TEditorVideoForms.h"
#include "editor/ui/TErrMessage.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TInfo.h"
#include "editor/ui/TPellitMain.h"
#include "editor/ui/TProfileTools.h"
#include "editor/ui/TPropertyDialogs.h"
#include "editor/ui/TQtEditorDialogs.h"
#include "editor/ui/TSync.h"
#include "editor/ui/TWaitForm.h"
#include "editor/ui/TWaveEditorLink.h"
#include "editor/ui/TWindowPlacing.h"
#include "editor/ui/TYesNo.h"
#include "editor/ui/wave/TWaveControl.h"
#include "platform/win/NamedMutex.h"
#include "player/model/binding/PlayerGlobals.h"
#include "shared_ui/windows/THiddenFramePlaces.h"
#include "subtitles/menus/TNetMenuLook.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace win = plat::win;

namespace {

// A non-empty QT_QPA_PLATFORM counts, while DISPLAY or WAYLAND_DISPLAY count even when empty; for
// example, an empty QT_QPA_PLATFORM with neither other variable set gives false.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return (platform != nullptr && *platform != 0) || std::getenv("DISPLAY") != nullptr ||
           std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// argv[0] is skipped; each remaining argument is converted from the local 8-bit encoding and the
// list is joined by TEditorCommandLine::FromArguments.
std::u16string CommandLine(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdU16String());
    }
    return TEditorCommandLine::FromArguments(arguments);
}

int RunEditor(int argc, char** argv) {
    QApplication application(argc, argv);
    TWindowPlacing::Install();
    THiddenFramePlaces::Install();
    TShared shared;
    TWaitForm wait;
    // Only the wait form is set as a view here, so that ShowWait and the SetWaitInfo calls in
    // CreateForms have somewhere to show before the other forms exist.
    shared.SetViews({nullptr, nullptr, nullptr, &wait});
    shared.ShowWait(u"Loading Pellit", u"");
    int result = 0;
    try {
        TPellitStartup::TForms forms = TPellitStartup::CreateForms(shared);
        // Closing the main form ends the program in both modes, whatever windows are left (the video
        // window has no parent).
        forms.Main->SetProgramEnd(&TPellitStartup::EndProgram);
        // Once the forms exist, the full set of views replaces the wait-only set.
        shared.SetViews({forms.Main.get(), forms.Listing.get(), forms.Info.get(), &wait, forms.WaveLink.get(),
                         forms.Preview.get(), forms.Sync.get()});
        forms.Main->PostInit({forms.Listing.get(), forms.YesNo.get(), forms.Info.get(), forms.About.get(),
                              forms.Errors.get(), &wait, forms.Wave.get(), forms.Properties.get(),
                              forms.Sync.get(), forms.Preview.get(), forms.Video.get(), forms.Profile.get()});
        // The profile bar is attached after PostInit and gets the main window, its document, the
        // question dialogs, the property dialogs and the sync tool; its fourth argument is null.
        forms.Profile->Attach(*forms.Main, forms.Main->Document(), *forms.ProfileQuestions, nullptr,
                              forms.Properties.get(), forms.Sync.get());
        shared.HideWait();
        forms.Main->setWindowState(Qt::WindowNoState);
        forms.Main->show();
        forms.Main->repaint();
        // The command line runs only after the window is shown and repainted; an empty line is
        // skipped.
        const std::u16string commandLine = CommandLine(argc, argv);
        if (!commandLine.empty()) {
            forms.Main->RunCommandLine(commandLine);
        }
        result = QApplication::exec();
        // The profile bar is detached and the views are cleared before the forms are destroyed at
        // the end of this block.
        forms.Profile->Detach();
        shared.SetViews({});
    } catch (const std::exception& error) {
        // The message goes to stderr and the result stays 0.
        std::fprintf(stderr, "Pellit: %s\n", error.what());
    }
    // Runs after both a normal end and a caught exception.
    DestroyPlayerGlobals();
    return result;
}

} // namespace

TPellitStartup::TForms::TForms() = default;
TPellitStartup::TForms::TForms(TForms&&) noexcept = default;
TPellitStartup::TForms::~TForms() = default;

// The menu look is installed before any form is created. The main form comes first because YesNo,
// Properties, Sync, Info, About, Errors and ProfileQuestions take it as their parent.
TPellitStartup::TForms TPellitStartup::CreateForms(TShared& shared) {
    TNetMenuLook::Install();
    TForms forms;
    forms.Main = std::make_unique<TPellitMain>(shared);
    shared.SetWaitInfo(u"Events Listing");
    forms.Listing = std::make_unique<TEventsListing>(shared);
    forms.WaveLink = std::make_unique<TWaveEditorLink>(shared);
    // The wave control needs the link, and the link is then attached back to the control.
    forms.Wave = std::make_unique<TWaveControl>(*forms.WaveLink);
    forms.WaveLink->Attach(forms.Wave.get());
    forms.YesNo = std::make_unique<TYesNo>(forms.Main.get());
    forms.Properties = std::make_unique<TPropertyDialogs>(shared, forms.Main.get());
    forms.Sync = std::make_unique<TSync>(shared, forms.Main.get());
    shared.SetWaitInfo(u"Information");
    forms.Info = std::make_unique<TInfo>(shared, forms.Main.get());
    forms.About = std::make_unique<TAbout>(forms.Main.get());
    shared.SetWaitInfo(u"Error Message");
    forms.Errors = std::make_unique<TErrMessage>(forms.Main.get());
    forms.Preview = std::make_unique<TEventsPreview>(shared);
    forms.Video = std::make_unique<TEditorVideoForms>(shared);
    shared.SetWaitInfo(u"Profile Bar");
    forms.Profile = std::make_unique<TProfileTools>(shared);
    forms.ProfileQuestions = std::make_unique<TQtEditorDialogs>(*forms.YesNo, forms.Main.get());
    return forms;
}

void TPellitStartup::EndProgram() {
    // The quit is queued, so it happens once control returns to the event loop rather than inside
    // the close handler.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

int TPellitStartup::Run(int argc, char** argv) {
    std::unique_ptr<win::NamedMutex> mutex;
    // A mutex held elsewhere ends the run quietly with 0, a failed check only warns and goes on,
    // and any other result starts the editor.
    const auto taken = win::NamedMutex::TryAcquire(kMutexName, &mutex);
    if (taken == win::NamedMutex::Result::HeldElsewhere) {
        return 0;
    }
    if (taken == win::NamedMutex::Result::Failed) {
        std::fprintf(stderr,
                     "Pellit: the runtime folder cannot be used; a second editor will not be kept out\n");
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Pellit: no display to show the editor on (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set; QT_QPA_PLATFORM=offscreen runs it without one)\n");
        return 1;
    }
    return RunEditor(argc, argv);
}
