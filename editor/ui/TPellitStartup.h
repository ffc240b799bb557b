#pragma once
// The editor's program entry: one editor per user (the mutex "Pellit3Mutex", a lock the kernel
// releases when the process dies), the wait form as splash, the forms in their fixed order, the main
// form's second start-up stage, the start command line, and the message loop.
#include <memory>

class TAbout;
class TEditorVideoForms;
class TErrMessage;
class TEventsListing;
class TEventsPreview;
class TInfo;
class TPellitMain;
class TProfileTools;
class TPropertyDialogs;
class TQtEditorDialogs;
class TShared;
class TSync;
class TWaveControl;
class TWaveEditorLink;
class TYesNo;

class TPellitStartup {
public:
    static constexpr const char* kMutexName = "Pellit3Mutex";

    // The forms of the run, made in their fixed order; forms of later parts of the editor join the
    // order as they are built.
    struct TForms {
        TForms();
        TForms(TForms&&) noexcept;
        ~TForms();

        std::unique_ptr<TPellitMain> Main;
        std::unique_ptr<TEventsListing> Listing;
        // The link outlives the wave display, which reports through it.
        std::unique_ptr<TWaveEditorLink> WaveLink;
        std::unique_ptr<TWaveControl> Wave;
        std::unique_ptr<TYesNo> YesNo;
        std::unique_ptr<TPropertyDialogs> Properties;
        std::unique_ptr<TInfo> Info;
        std::unique_ptr<TAbout> About;
        std::unique_ptr<TErrMessage> Errors;
        std::unique_ptr<TSync> Sync;
        std::unique_ptr<TEventsPreview> Preview;
        std::unique_ptr<TEditorVideoForms> Video;
        std::unique_ptr<TProfileTools> Profile;
        std::unique_ptr<TQtEditorDialogs> ProfileQuestions;
    };

    // Makes the forms, their menus drawn in the programs' menu look (installed here for every menu
    // the forms make).
    static TForms CreateForms(TShared& shared);

    static int Run(int argc, char** argv);
    // What closing the main form does: the message loop ends, once it runs (a close that comes while
    // the editor is still starting, the player's quit question, finds it not running yet).
    static void EndProgram();
};
