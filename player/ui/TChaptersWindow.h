#pragma once
// The main window's side of the chapters window: the title list it shows and the title and chapter
// playing, kept while no window is made so that one made later starts from them, and the command that
// shows and hides it.
#include "player/ui/TFormOnDemand.h"

#include <cstdint>
#include <map>

class TChapters;
class TMainActions;
class TMyTitles;

class TChaptersWindow {
public:
    explicit TChaptersWindow(TMainActions& actions);
    ~TChaptersWindow();

    // A window of the caller's (null: the window goes); it takes the title list and the chapter playing.
    // Binds Ac_Chapters.
    void SetForm(TChapters* chapters);
    // The window is made the first time it is asked for: most runs never show it. Binds Ac_Chapters.
    void MakeFormOnDemand();
    // The window once made; null before.
    TChapters* Form() const { return form_; }
    // The window, made now when it is made on demand; null when there is none.
    TChapters* RequireForm();

    // The player's title list (none unbinds); it must outlive the binding.
    void SetTitles(TMyTitles* titles);
    // The player's title (kind 1) or chapter (kind 2) changed.
    void OnTitleChapterChanged(intptr_t kind, intptr_t number);
    // Playback stopped (a disc opened next starts from its first play, with no chapter playing).
    void ForgetPlaying();

private:
    void Bind();

    TMainActions& actions_;
    TChapters* form_ = nullptr;
    TFormOnDemand<TChapters> ownForm_;
    TMyTitles* titles_ = nullptr;
    // The last number told of each kind, title before chapter.
    std::map<intptr_t, intptr_t> playing_;
};
