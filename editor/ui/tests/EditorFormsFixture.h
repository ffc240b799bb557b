#pragma once
// The editor's main form with the forms its start-up docks in it, made and torn down in the start-up's
// order, for tests that drive the main window on the offscreen platform.
#include "editor/IEditorDialogs.h"
#include "editor/TShared.h"
#include "editor/ui/IProfileActions.h"
#include "editor/ui/TAbout.h"
#include "editor/ui/TEditorVideoForms.h"
#include "editor/ui/TErrMessage.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TInfo.h"
#include "editor/ui/TPellitMain.h"
#include "editor/ui/TPropertyDialogs.h"
#include "editor/ui/TSync.h"
#include "editor/ui/TWaitForm.h"
#include "editor/ui/TYesNo.h"

#include <memory>

struct EditorFormsFixture {
    // Makes the forms and runs the main form's PostInit; the wave display and its view are docked
    // when given, the main form's profile actions go to `profile`, and the events preview and the video
    // window are made when asked for.
    bool Make(TShared& shared, IEditorDialogs& dialogs, TWaveControl* wave = nullptr,
              IWaveView* waveView = nullptr, IProfileActions* profile = nullptr, bool withPreview = false,
              bool withVideo = false) {
        Main = std::make_unique<TPellitMain>(shared);
        Listing = std::make_unique<TEventsListing>(shared);
        YesNo = std::make_unique<TYesNo>();
        Properties = std::make_unique<TPropertyDialogs>(shared, Main.get());
        Sync = std::make_unique<TSync>(shared, Main.get());
        Info = std::make_unique<TInfo>(shared);
        About = std::make_unique<TAbout>();
        Errors = std::make_unique<TErrMessage>();
        if (withPreview) {
            Preview = std::make_unique<TEventsPreview>(shared);
        }
        if (withVideo) {
            Video = std::make_unique<TEditorVideoForms>(shared);
        }
        shared.SetViews({Main.get(), Listing.get(), Info.get(), &Wait, waveView, Preview.get(), Sync.get()});
        Main->UseDialogs(dialogs);
        return Main->PostInit({Listing.get(), YesNo.get(), Info.get(), About.get(), Errors.get(), &Wait, wave,
                               Properties.get(), Sync.get(), Preview.get(), Video.get(), profile});
    }
    // Docked forms sit in the main window's panels: they go before it. A docked wave display is
    // destroyed by its owner before this.
    void Destroy(TShared& shared) {
        shared.SetViews({});
        Video.reset();
        Preview.reset();
        Errors.reset();
        About.reset();
        Info.reset();
        Sync.reset();
        Properties.reset();
        YesNo.reset();
        Listing.reset();
        Main.reset();
    }

    TWaitForm Wait;
    std::unique_ptr<TPellitMain> Main;
    std::unique_ptr<TEventsListing> Listing;
    std::unique_ptr<TYesNo> YesNo;
    std::unique_ptr<TPropertyDialogs> Properties;
    std::unique_ptr<TSync> Sync;
    std::unique_ptr<TInfo> Info;
    std::unique_ptr<TAbout> About;
    std::unique_ptr<TErrMessage> Errors;
    std::unique_ptr<TEventsPreview> Preview;
    std::unique_ptr<TEditorVideoForms> Video;
};
