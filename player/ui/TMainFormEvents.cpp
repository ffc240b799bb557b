/*
 * Turns the player's event callbacks into updates of the main form. OnPlayerEvent hands each event
 * to the plug-ins first, then passes it by kind to handlers that update the skin's script
 * displays, the allowed state of the actions, the stored volume, the player's mode, the disc's
 * profile and the background picture. The host supplies the skin, player hub, plug-ins, play queue
 * and mode. Handlers skip whatever of the skin, plug-ins or player is null. The background picture
 * and its visibility change only through SetBackground, which tells the listener when one is set.
 */
#include "player/ui/TMainFormEvents.h"

#include "foundation/TMemoryObject.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "player/model/controllers/IUserOperations.h"
#include "player/model/controllers/IVideoControl.h"
#include "player/model/controllers/TUOPS.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "player/model/errors/TErrorControl.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/shell/ShellFiles.h"
#include "player/scripting/remote/TPlugIns.h"
#include "player/ui/IMainFormEventsHost.h"
#include "player/ui/ProfileDisplayName.h"
#include "player/ui/TFileTypes.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TPlayerFolders.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/TVideo.h"
#include "subtitles/translator/TStringCollection.h"

#include <QImageReader>

#include <string_view>
#include <utility>

namespace {

// The actions that the user operations govern, with the operation each needs.
struct TUopAction {
    // Name looked up in TMainActions when its allowed state is set.
    std::string_view action;
    // Bit handed to IUserOperations::Allows.
    uint32_t operation;
};
// Several actions share one operation: both forward actions need kPlayForwards and both backward
// actions kPlayBackwards. In file mode the two chapter actions are set again afterwards by
// UpdateChapterActions.
constexpr TUopAction kUopActions[] = {
    {"Ac_Chapters", TUOPS::kPlayChapter},
    {"Ac_Pause", TUOPS::kPauseOn},
    {"Act_GoToSeekPos", TUOPS::kPlayChapterOrAtTime},
    {"Ac_PrevChapter", TUOPS::kPlayPrevOrReplayChapter},
    {"Ac_NextChapter", TUOPS::kPlayNextChapter},
    {"Ac_FastForward", TUOPS::kPlayForwards},
    {"Ac_StepForward", TUOPS::kPlayForwards},
    {"Ac_FastBack", TUOPS::kPlayBackwards},
    {"Ac_StepBack", TUOPS::kPlayBackwards},
    {"Ac_Menu_Title", TUOPS::kShowMenuTitle},
    {"Ac_Menu_Root", TUOPS::kShowMenuRoot},
    {"Ac_Menu_SubPic", TUOPS::kShowMenuSubpicture},
    {"Ac_Menu_Audio", TUOPS::kShowMenuAudio},
    {"Ac_Menu_Angle", TUOPS::kShowMenuAngle},
    {"Ac_Menu_Chapter", TUOPS::kShowMenuChapter},
    {"Act_MLang", TUOPS::kSelectAudioStream},
    {"Act_MSub", TUOPS::kSelectSubpictureStream},
    {"Act_MAng", TUOPS::kSelectAngle},
};

} // namespace

// Only references are kept, so the host and the actions must outlive this object.
TMainFormEvents::TMainFormEvents(IMainFormEventsHost& main, TMainActions& actions)
    : main_(main), actions_(actions) {}

uint8_t TMainFormEvents::OnPlayerEvent(uint32_t event, intptr_t a, intptr_t b, intptr_t c) {
    // Plug-ins see every event before the form handles it, including kinds the switch ignores.
    ForwardToPlugins(event, a, b, c);
    switch (event) {
    case kEventTime:
        // For a time event, a carries the position in milliseconds.
        OnTimeChanged(a);
        break;
    case kEventDiscOpened:
        OpenDiscProfile();
        // The dialog may have been opened while the disc was still opening, or the disc's information
        // has just taken the profile given with it.
        main_.DiscInformationChanged();
        break;
    case kEventDuration:
        if (TPlayerSkin* skin = main_.Skin()) {
            skin->Script().SetDuration(a);
        }
        break;
    case kEventTitleChapter:
        OnTitleChapterChanged(a, b);
        break;
    case kEventUserOperations:
        UpdateActionsFromUops();
        break;
    case kEventError:
        // A nonzero a is the error text. Errors at the listener-only level reach only the
        // plug-ins, which have already been told above.
        if (a != 0 && b != TErrorControl::kListenerOnlyLevel) {
            main_.ShowError(reinterpret_cast<const char16_t*>(a));
        }
        break;
    case kEventEndOfMedia:
        OnEndOfMedia();
        break;
    case kEventVolume:
        OnVolume(a);
        break;
    case kEventGraphBuilt:
        // A new graph brings back the skin's background, replacing any jacket picture of the media
        // before.
        main_.RefreshGraphLog();
        RestoreSkinBackground();
        break;
    case kEventGraphConfiguration:
        OnGraphConfiguration(a);
        break;
    case kEventDiscDataLoaded:
        LoadJacketPicture();
        break;
    default:
        break;
    }
    // Every event, known or not, answers 1.
    return 1;
}

void TMainFormEvents::ForwardToPlugins(uint32_t event, intptr_t a, intptr_t b, intptr_t c) {
    TPlugIns* plugIns = main_.PlugIns();
    if (plugIns == nullptr) {
        return;
    }
    // The plug-in groups stay locked for the whole dispatch and are unlocked once it returns.
    plugIns->LockGroups();
    plugIns->DispatchPlayerEvent(static_cast<int32_t>(event), static_cast<int32_t>(a),
                                 static_cast<int32_t>(b), static_cast<int32_t>(c));
    plugIns->UnlockGroups();
}

void TMainFormEvents::OnEndOfMedia() {
    // A file moves on in the play queue. A disc triggers Next Chapter, only if that action exists.
    if (main_.IsFileMode()) {
        main_.PlayNextQueueItem(true);
    } else if (QAction* next = actions_.Find("Ac_NextChapter")) {
        next->trigger();
    }
}

void TMainFormEvents::ResetDisplays() {
    if (TVideo* video = main_.VideoForm()) {
        video->ResetCaption();
    }
    if (TPlayerSkin* skin = main_.Skin()) {
        skin->Script().SetTitle(QStringLiteral("0"));
        skin->Script().SetChapter(QStringLiteral("0"));
        skin->Script().SetTime(0);
        skin->Script().SetPosition(0);
        skin->Script().SetDuration(0);
    }
}

void TMainFormEvents::UpdateDisplays(int32_t title, int32_t chapter, int64_t ms) {
    TPlayerSkin* skin = main_.Skin();
    // Nothing is updated while the form closes or when there is no skin.
    if (main_.IsClosing() || skin == nullptr) {
        return;
    }
    if (title >= 0) {
        skin->Script().SetTitle(QString::number(title));
    }
    if (chapter >= 0) {
        skin->Script().SetChapter(QString::number(chapter));
    }
    if (ms >= 0) {
        skin->Script().SetTime(ms);
    }
}

void TMainFormEvents::OnTitleChapterChanged(intptr_t kind, intptr_t number) {
    if (kind == kTitleEvent) {
        // In file mode the title shown is the queue's current index plus one, and the event's
        // number is ignored. For example, index 2 shows "3".
        const int32_t title =
            main_.IsFileMode() ? main_.PlayQueue().GetCurrent() + 1 : static_cast<int32_t>(number);
        UpdateDisplays(title, -1, -1);
    } else if (kind == kChapterEvent) {
        UpdateDisplays(-1, static_cast<int32_t>(number), -1);
    }
}

void TMainFormEvents::OnTimeChanged(int64_t ms) {
    // Integer division counts whole seconds: 1000 ms and 1999 ms both give 1, so only the first
    // event of each second updates the displays. lastSecond_ starts at -1, so the very first event
    // always passes.
    if (ms / 1000 == lastSecond_) {
        return;
    }
    lastSecond_ = ms / 1000;
    if (TPlayerSkin* skin = main_.Skin()) {
        skin->Script().SetPosition(ms);
    }
    UpdateDisplays(-1, -1, ms);
}

void TMainFormEvents::UpdateActionsFromUops() {
    TPlayControl* player = main_.PlayControl();
    // With no player or no user-operations controller, every action in the table is disallowed.
    const IUserOperations* uops = player != nullptr ? player->Controllers().UserOperations.get() : nullptr;
    for (const TUopAction& entry : kUopActions) {
        actions_.SetAllowed(entry.action, uops != nullptr && uops->Allows(entry.operation));
    }
    // Runs last, so in file mode the queue decides the chapter actions rather than the user
    // operations.
    UpdateChapterActions();
}

void TMainFormEvents::UpdateChapterActions() {
    if (!main_.IsFileMode()) {
        return;
    }
    // A non-empty queue enables both chapter actions, and an empty one disables them.
    const bool queued = main_.PlayQueue().Count() > 0;
    actions_.SetAllowed("Ac_PrevChapter", queued);
    actions_.SetAllowed("Ac_NextChapter", queued);
}

void TMainFormEvents::OnVolume(intptr_t volume) {
    TPlayerSkin* skin = main_.Skin();
    // Volume 0 shows the mute text and returns before the setting is written, so the stored volume
    // keeps the last nonzero value.
    if (volume == 0) {
        if (skin != nullptr) {
            skin->Script().SetVolume(QString::fromStdU16String(main_.MainStrings().GetText("Osd_Mute")));
        }
        return;
    }
    if (skin != nullptr) {
        skin->Script().SetVolume(QString::number(volume));
    }
    PlayerConfig().Volume = static_cast<int32_t>(volume);
}

void TMainFormEvents::OnGraphConfiguration(intptr_t bits) {
    TPlayControl* player = main_.PlayControl();
    // Only the kDiscGraph bit matters: bits 5 mean a disc graph, bits 3 a file graph.
    const bool disc = (bits & kDiscGraph) != 0;
    if (player != nullptr) {
        // The bookmarks folder is set before the mode switch, so the new mode starts with its own
        // folder.
        const std::string& folder = disc ? main_.Folders().DVDBookmarks : main_.Folders().MediaBookmarks;
        player->SetBookmarksFolder(plat::text::AnsiToWide(folder).c_str());
    }
    if (disc) {
        main_.SwitchToDiscMode();
    } else {
        main_.SwitchToFileMode();
    }
}

void TMainFormEvents::OpenDiscProfile() {
    TPlayControl* player = main_.PlayControl();
    auto* info = player != nullptr ? dynamic_cast<TDVDInfo*>(player->DVDInfo()) : nullptr;
    auto* subtitles = player != nullptr
                          ? dynamic_cast<TProfileSubtitles*>(player->Controllers().ProfileSubtitles.get())
                          : nullptr;
    // std::exchange empties the pending profile, so it applies to this opening only, whether or
    // not it is used.
    const std::u16string given = std::exchange(profileForNewMedia_, {});
    if (!given.empty() && info != nullptr) {
        // The profile was opened with the file: the file's information now remembers it.
        info->SetProfile(given.c_str());
        info->Save();
        return;
    }
    TMemoryObject path(520);
    // An editor that edits the profile keeps its subtitles on whatever opens.
    if (main_.EditorLock() || info == nullptr || subtitles == nullptr || !info->GetProfile(&path) ||
        IsFoundCompanion(*player, *info, path.Text())) {
        return;
    }
    // The profile the disc keeps is the one the skin names from now on.
    if (subtitles->Open(path.Text()) != 0) {
        return;
    }
    if (TPlayerSkin* skin = main_.Skin()) {
        skin->Script().SetProfileName(ProfileDisplayName(path.Text()));
    }
    // A media file shows the page of the profile it keeps, not that of the profile found beside it.
    if (!player->GetDiscId(nullptr, nullptr)) {
        player->SetProfileTitle(subtitles->TitleForMediaFile());
    }
}

bool TMainFormEvents::IsFoundCompanion(const TPlayControl& player, const TDVDInfo& info,
                                       const std::u16string& profile) {
    std::u16string media;
    // All four must hold: no choice marked in the information, no disc id, a file name that can be
    // read into media, and a profile that counts as that file's companion.
    return !info.ProfileChosen() && !player.GetDiscId(nullptr, nullptr) && player.GetFileName(&media) &&
           TFileTypes::IsCompanionProfile(PlayerConfig().Extensions, media, profile);
}

void TMainFormEvents::LoadJacketPicture() {
    // Cleared first, so that a failed search leaves no jacket from an earlier disc.
    jacket_ = QImage();
    TPlayControl* player = main_.PlayControl();
    TMemoryObject folder(520);
    if (player != nullptr && player->GetDiscFolder(&folder)) {
        const std::u16string discFolder = folder.Text();
        const std::u16string mask = plat::text::AnsiToWide(
            plat::text::path::Join(plat::text::WideToAnsi(discFolder), kJacketPattern));
        TMemoryObject found(520);
        // A result of 1 means a file in the disc folder matched the jacket pattern, with any
        // extension.
        if (FindFirstMatch(mask.c_str(), found) == 1) {
            const std::string file = plat::text::path::Join(plat::text::WideToAnsi(discFolder),
                                                            plat::text::WideToAnsi(found.Text()));
            QImageReader reader(QString::fromStdString(file));
            // An unreadable file gives a null image, which falls through to the skin's background
            // below.
            jacket_ = reader.read();
        }
    }
    if (jacket_.isNull()) {
        RestoreSkinBackground();
        return;
    }
    // The jacket takes the current visibility rather than forcing it on.
    SetBackground(jacket_, backgroundShown_);
}

void TMainFormEvents::RestoreSkinBackground() {
    TPlayerSkin* skin = main_.Skin();
    // Both calls tell the listener: first the skin's picture with the old visibility, then the
    // same picture hidden.
    SetBackground(skin != nullptr ? skin->Script().VideoBackground() : QImage(), backgroundShown_);
    HideBackgrounds();
}

void TMainFormEvents::HideBackgrounds() {
    SetBackground(background_, false);
}

void TMainFormEvents::ShowVideo(bool show) {
    TPlayControl* player = main_.PlayControl();
    // Without a video controller, the background is still toggled.
    IVideoControl* video = player != nullptr ? player->Controllers().Video.get() : nullptr;
    if (show) {
        if (video != nullptr) {
            video->Refresh(false);
            video->Show();
        }
        HideBackgrounds();
        return;
    }
    if (video != nullptr) {
        video->Hide();
    }
    SetBackground(background_, true);
}

void TMainFormEvents::UpdateBackground(int32_t backgroundSwitch) {
    // A switch of -1 keeps the current visibility, 0 turns it off and any positive value turns it
    // on. The picture is unchanged in each case.
    SetBackground(background_, backgroundSwitch >= 0 ? backgroundSwitch != 0 : backgroundShown_);
}

void TMainFormEvents::SetBackgroundListener(BackgroundListener listener) {
    backgroundListener_ = std::move(listener);
    if (backgroundListener_) {
        // A new listener hears the current state at once rather than waiting for the next change.
        backgroundListener_(background_, backgroundShown_);
    }
}

void TMainFormEvents::SetBackground(const QImage& picture, bool shown) {
    background_ = picture;
    backgroundShown_ = shown;
    if (backgroundListener_) {
        // The listener is told even when neither the picture nor the visibility changed.
        backgroundListener_(background_, backgroundShown_);
    }
}
