#pragma once
// The editor's video window and the Sub Mover window over it, made with the other forms and bound to
// the player at start-up: in local mode the window hosts the core's picture and is shown, the video
// menu pops up over it, and the mover drags the on-video display's subtitles (the events preview is
// told of clicks, the release gives the event its new place); in remote mode the window stays hidden
// and the on-video mover has nothing to lie over.
#include "editor/ui/TVideo.h"

#include <memory>
#include <vector>

class QWidget;
class TEventsListing;
class TOnVideoSubMove;
class TPlayControl;
class TShared;
class TTranslator;

class TEditorVideoForms {
public:
    explicit TEditorVideoForms(TShared& shared);
    ~TEditorVideoForms();
    TEditorVideoForms(const TEditorVideoForms&) = delete;
    TEditorVideoForms& operator=(const TEditorVideoForms&) = delete;

    // Binds the window to the play control (none: nothing to bind), the listing's event actions and
    // the main form's actions of the video menu.
    void Attach(TPlayControl* playControl, TEventsListing* listing, const TVideo::MainFormActions& main);
    // The close sequence: the windows stop reacting to the player before it goes.
    void Release();

    // Both windows through the translator; the event buttons keep their pictures only.
    void Translate(TTranslator& translator);
    // The windows the language template lists.
    std::vector<QWidget*> Forms() const;

    TVideo& Video() { return *video_; }
    TOnVideoSubMove& Mover() { return *mover_; }

private:
    TShared& shared_;
    std::unique_ptr<TVideo> video_;
    TOnVideoSubMove* mover_; // a child of the video window
};
