#pragma once
// The editor-wide services: one instance for the run, created before the forms and destroyed after
// them. It holds the mode (local, or remote with a running player), the folders, the document, the
// current profile item and the video link, and it is the switchboard between the forms: a form
// that changes or selects a profile item calls it, and it tells the others. Every operation skips
// the forms that do not exist. GUI thread only.
#include "editor/IEditorViews.h"
#include "editor/IProfileViews.h"
#include "editor/SelectTimeMapping.h"
#include "editor/TEditorFolders.h"
#include "editor/TMyVideo.h"
#include "editor/TProfileCursor.h"
#include "platform/win/Types.h"
#include "subtitles/translator/TStringCollection.h"

#include <cstdint>
#include <string>

class TDVDProfile;
class TLanguage;
class TPellitConf;
class TProfileDocument;
class TSelect;
class TSubEvents;
class TTitle;
class TVolume;

class TShared {
public:
    // The "Main" collection filled with its defaults.
    TShared();

    struct TViews {
        IMainFormView* Main = nullptr;
        IEventsListingView* Listing = nullptr;
        IInfoView* Info = nullptr;
        IWaitView* Wait = nullptr;
        IWaveView* Wave = nullptr;
        IEventsPreviewView* Preview = nullptr;
        ISyncToolView* Sync = nullptr;
        IVideoView* Video = nullptr;
        IProfileListView* ProfileList = nullptr;
        IToolScriptsView* ToolScripts = nullptr;
        IProfileTreeView* ProfileTree = nullptr;
    };

    void SetViews(const TViews& views) { views_ = views; }
    const TViews& Views() const { return views_; }
    TMyVideo& Video() { return video_; }

    // Looks for the player's published main window; keeps it and answers the local-mode flag (true
    // when there is none).
    bool DetectPlayer();
    bool IsLocalMode() const { return local_; }
    plat::win::HWND PlayerWindow() const { return player_; }
    // "/EDITMODE:ON"; off: "/O:" with the document's path (quoted) or "/CMD:CLEARPROFSUBS", then
    // "/EDITMODE:OFF". Nothing arrives in local mode.
    void SetPlayerEditMode(bool on);

    void SetDocument(TDVDProfile* profile) { document_ = profile; }
    TDVDProfile* Document() const { return document_; }
    // The path the document was read from or last written to; empty for a new profile.
    const std::u16string& DocumentPath() const { return documentPath_; }
    void SetDocumentPath(std::u16string path) { documentPath_ = std::move(path); }
    void SetConfig(TPellitConf* config) { config_ = config; }
    TPellitConf* Config() const { return config_; }
    // The folders below the program folder; a test gives its own.
    void SetFolders(TEditorFolders folders) { folders_ = std::move(folders); }
    const TEditorFolders& Folders() const { return folders_; }

    // Change notification: the script of a changed select or timed script is marked modified, the
    // editors follow the grid, the title is rebuilt, the player gets the language 500 ms later
    // (unless noRefresh) and the document is modified.
    void ItemModified(const TProfileCursor* cursor, bool noRefresh);
    void ProfileSaved();
    // A new current item: the tool scripts follow it, title rebuilt, Styles menu, the Info window
    // bound to its profile and language (so that its texts can be edited), filters, auto-refresh.
    void SelectionChanged(const TProfileCursor* cursor, bool force);
    // The listing shows the cursor; a select cursor makes its select the current one. An edit pending
    // on another event than the one the cursor shows is settled first: false, nothing changed, when
    // the user keeps it.
    bool OpenItem(const TProfileCursor* cursor);
    // The event editor holds an edit not applied.
    bool EditPending() const;
    // An edit pending in the event editor is settled against its own event, script and times before
    // the caller changes what the views show: true once applied or dropped (or with none), false when
    // the user closed the question, keeping the edit; the caller then changes nothing.
    bool SettlePendingEdit();
    // The same, asked only when showing the cursor would take the listing off the edited event.
    bool SettlePendingEditBefore(const TProfileCursor* cursor);
    // The whole profile (no cursor) or the given item becomes current and is opened. With the profile
    // list the list takes the cursor (the profile, kind 0, without one) and reports its current item,
    // and the profile tree is filled again. Without the list, the current item is the cursor, else the
    // document's first select of its current language, else that language's first timed script.
    void RefreshProfileViews(const TProfileCursor* cursor);
    // Asks before losing changes; empties the views and the document, which then holds one volume
    // "Unnamed..." with one language "English". False when the user declines.
    bool NewProfile();
    // The document's open (the dialog, or the history entry 0-3): once the user agreed to leave the
    // document and a file was chosen, "Use Filters" is unticked, the file loaded, the profile views
    // show the whole profile again and a profile opened is saved. False when nothing was opened; a
    // user who kept the document (Esc or No on the question, a cancelled dialog) keeps its views too.
    bool OpenProfile(TProfileDocument& document, int32_t historyEntry);

    // The current item, completed with the document's current volume, its first language, the
    // current select and its script; zeroed without a document.
    TProfileCursor GetCurrentItem() const;
    TLanguage* GetCurrentLanguage() const;
    TVolume* GetCurrentVolume() const;
    bool IsEditingSelect() const { return editingSelect_; }
    TSelect* CurrentSelect() const;

    // Time mapping through the current select (unchanged without one): the video time shown for a
    // script time, and the script time to store for an event's time typed (or taken from the video) as
    // a video time (see ::VideoToSelectTime).
    int32_t SelectToVideoTime(int32_t time) const;
    int32_t VideoToSelectTime(int32_t time, const TSubEvents* edited, const TSubEventRecord& record,
                              TEventTime which) const;

    void ShowWait(std::u16string_view action, std::u16string_view info);
    void SetWaitInfo(std::u16string_view info);
    void HideWait();
    // Main window caption "Pellit - " followed by the name.
    void SetMainCaption(std::u16string_view name);
    void RestartAutoRefresh();
    void SetEventTimes(int32_t start, int32_t end);
    // The event, made the events listing's current one, takes the position (script units).
    void SetEventPosition(TSubEvents* event, int32_t x, int32_t y);
    // The event the events preview shows at the time becomes the current item's event and is opened,
    // the preview moved to it; nothing moves when the user keeps an edit pending on another event.
    void SelectEventAtTime(int32_t time);
    // The core's video window shown (the player's in remote mode); in local mode the video window also
    // comes back when minimised and to the front.
    void ShowVideo();
    // The listing shows the cursor and opens the event editor on it; false, nothing changed, when the
    // user keeps an edit pending on another event.
    bool EditSelectedEvents(const TProfileCursor* cursor);
    void DeleteEvents();
    // The events preview moves to the column of the cursor's event.
    void ShowEventInPreview(const TProfileCursor& cursor);
    // The sync tool shows the event's text, or nothing without an event or text.
    void ShowSyncEventText(const TSubEvents* event);
    // A new event from `start` to `end` (video times) in the listing.
    void NewEventAt(int32_t start, int32_t end);
    // Source of the video window: 0 DVD, 1 media file, 2 media file for the transcriber.
    enum SourceMode : int32_t { kSourceDvd = 0, kSourceMedia = 1, kSourceTranscriber = 2 };
    int32_t GetSourceMode() const { return sourceMode_; }
    void SetSourceMode(int32_t mode) { sourceMode_ = mode; }
    // The wave display marks the current event's start and end (-1 and -1 without an event).
    void MarkWaveRange(int32_t start, int32_t end);
    // Rebuilds the cursor's title as RebuildShownTitle does, then the events preview shows the cursor.
    void ShowTitleInPreview(const TProfileCursor* cursor, bool force);
    // The events preview shows again, forced, the item the listing was last opened on.
    void ShowOpenItemInPreview();
    // A select's window or timing was edited: the sync tool reloads (applying the select again when
    // it synchronises it), the event editors follow, and the select is modified.
    void SelectEdited(const TProfileCursor* cursor);
    // The sync tool takes the cursor's title (its select list).
    void SyncSelect(const TProfileCursor* cursor);
    // With a cursor: its select is chosen in the sync tool, which is shown; without: hidden.
    void SetSyncSelect(const TProfileCursor* cursor);

    // The texts the forms share ("Main").
    TStringCollection Strings{"Main"};

private:
    // The tool scripts list (without its follow-up) and the profile list are repainted.
    void RepaintProfileViews();
    TProfileCursor FirstItemOf(TDVDProfile& profile) const;
    // Rebuilds the merged events of the cursor's title when it is another title than last time, or
    // when forced.
    void RebuildShownTitle(const TProfileCursor* cursor, bool force);

    TViews views_;
    TMyVideo video_;
    bool local_ = true;
    plat::win::HWND player_ = 0;
    TDVDProfile* document_ = nullptr;
    std::u16string documentPath_;
    TPellitConf* config_ = nullptr;
    TEditorFolders folders_;
    TProfileCursor current_;
    bool editingSelect_ = false;
    TItemRef<TTitle> shownTitle_;
    int32_t sourceMode_ = kSourceDvd;
};
