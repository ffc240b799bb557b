/*
 * Builds the player's command actions and the program's own actions and runs them. Each player
 * action from CreatePlayerActions is matched by its name, without the command prefix, against a
 * handler table, a tag table and the two checkable names; the internal "Act_" actions are created
 * here from specs. Attach stores the tag as action data, keeps a wrapped handler in handlers_ and
 * connects triggered to Run. Run does nothing while direct control is off or no handler is kept,
 * and an action is enabled only with a handler and an unset or true allowed property; Bind and
 * SetAllowed re-evaluate that. The handlers reach the player through the host's PlayControl and
 * mostly do nothing without one.
 */
#include "player/ui/TMainActions.h"

#include "platform/shell/WaitCursor.h"
#include "platform/text/CodePage.h"
#include "player/model/controllers/IAngleInfo.h"
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/controllers/IOSDControl.h"
#include "player/model/controllers/ISubsInfo.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/storage/TBookmarkControl.h"
#include "player/scripting/actions/PlayerActionVocabulary.h"
#include "player/scripting/actions/ShortcutCode.h"
#include "player/scripting/actions/TActionControler.h"
#include "player/ui/IMainActionsHost.h"
#include "player/ui/TMainFormEvents.h"
#include "player/ui/TMediaOpener.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/skin/TSkinForm.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>

// One action's setup: tag becomes the action's data, hourglass wraps the run in a wait cursor,
// shortCut 0 is the default for all but one internal action.
struct TMainActions::TActionSpec {
    std::string_view name;
    std::string_view category;
    std::string_view caption;
    Handler run = nullptr;
    bool hourglass = false;
    int32_t tag = 0;
    bool checkable = false;
    uint16_t shortCut = 0;
};

namespace {

// Menu ids of TPlayControl::ShowMenu and buttons of TPlayControl::MenuButton, carried as tags.
struct TTagged {
    std::string_view name;
    int32_t tag;
};
// Show-menu ids and menu-button ids overlap (Menu_Title and Menu_Left are both 2) because ShowMenu
// and MenuButton send them to different player calls.
constexpr TTagged kTags[] = {
    {"Menu_Title", 2}, {"Menu_Root", 3},    {"Menu_SubPic", 4}, {"Menu_Audio", 5},
    {"Menu_Angle", 6}, {"Menu_Chapter", 7}, {"Menu_Up", 0},     {"Menu_Down", 1},
    {"Menu_Left", 2},  {"Menu_Right", 3},   {"Menu_Select", 4},
};
// Same value as the Menu_Chapter tag, for the skin button that bypasses the actions.
constexpr uint8_t kChapterMenu = 7;

// Ctrl+Shift+Alt+D, the default shortcut of Act_ShowDebug.
constexpr uint16_t kShowDebugShortCut = ShortCutBit::Ctrl | ShortCutBit::Shift | ShortCutBit::Alt | 'D';

// Passes the size explicitly, so the view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TMainActions::TMainActions(IMainActionsHost& main, QObject& owner) : main_(main), owner_(owner) {
    struct TCommandHandler {
        std::string_view name;
        Handler run;
        bool hourglass;
    };
    // Names carry no command prefix; a player action not listed here gets no handler and stays
    // disabled until a form binds it.
    static const TCommandHandler kHandlers[] = {
        {"Play", &TMainActions::Play, true},
        {"Pause", &TMainActions::Pause, true},
        {"Stop", &TMainActions::Stop, true},
        {"NextChapter", &TMainActions::NextChapter, true},
        {"PrevChapter", &TMainActions::PrevChapter, true},
        {"FastForward", &TMainActions::FastForward, true},
        {"FastBack", &TMainActions::FastBack, true},
        {"StepForward", &TMainActions::StepForward, true},
        {"JumpForward", &TMainActions::JumpForward, false},
        {"JumpBackward", &TMainActions::JumpBackward, false},
        {"EnterFileMode", &TMainActions::EnterFileMode, true},
        {"EnterDVDMode", &TMainActions::EnterDVDMode, true},
        {"GetDiskInfos", &TMainActions::Nothing, false},
        {"Menu_Title", &TMainActions::ShowMenu, true},
        {"Menu_Root", &TMainActions::ShowMenu, true},
        {"Menu_SubPic", &TMainActions::ShowMenu, true},
        {"Menu_Audio", &TMainActions::ShowMenu, true},
        {"Menu_Angle", &TMainActions::ShowMenu, true},
        {"Menu_Chapter", &TMainActions::ShowMenu, true},
        {"Menu_Up", &TMainActions::MenuButton, true},
        {"Menu_Down", &TMainActions::MenuButton, true},
        {"Menu_Left", &TMainActions::MenuButton, true},
        {"Menu_Right", &TMainActions::MenuButton, true},
        {"Menu_Select", &TMainActions::MenuButton, true},
        {"NextAudio", &TMainActions::NextAudio, false},
        {"NextSubpicture", &TMainActions::NextSubpicture, false},
        {"NextAngle", &TMainActions::NextAngle, false},
        {"HideSub", &TMainActions::HideSub, false},
        {"VolumeMore", &TMainActions::VolumeMore, false},
        {"VolumeLess", &TMainActions::VolumeLess, false},
        {"VolumeMute", &TMainActions::VolumeMute, false},
        {"AddBookmark", &TMainActions::AddBookmark, true},
        {"GoToNextBook", &TMainActions::GoToNextBook, true},
        {"GoToPrevBook", &TMainActions::GoToPrevBook, true},
        {"ShowHideScriptSub", &TMainActions::ShowHideScriptSub, false},
        {"SubOffsetAdd", &TMainActions::SubOffsetAdd, false},
        {"SubOffsetMinus", &TMainActions::SubOffsetMinus, false},
        {"SwitchFullScreen", &TMainActions::SwitchFullScreen, false},
        {"VideoOnTop", &TMainActions::VideoOnTop, false},
        {"BringToFront", &TMainActions::BringToFront, false},
        {"ResetWindowsPosition", &TMainActions::ResetWindowsPosition, false},
        {"CloseForm", &TMainActions::CloseForm, false},
        {"ShowDebugInfo", &TMainActions::ShowDebugInfo, false},
        {"Quit", &TMainActions::Quit, false},
    };
    // The name is cut by the prefix's length only, so with an "Ac_" prefix "Ac_Menu_Up" is matched
    // as "Menu_Up".
    for (QAction* action : CreatePlayerActions(&owner_)) {
        const std::string name =
            action->objectName().toStdString().substr(std::strlen(TActionControler::kCommandPrefix));
        TActionSpec spec;
        // The loop does not stop at a match; as the names are distinct, at most one entry applies.
        for (const TCommandHandler& handler : kHandlers) {
            if (handler.name == name) {
                spec.run = handler.run;
                spec.hourglass = handler.hourglass;
            }
        }
        for (const TTagged& tagged : kTags) {
            // An unmatched name keeps tag 0; a matched one keeps its value through the later
            // iterations.
            spec.tag = tagged.name == name ? tagged.tag : spec.tag;
        }
        // Only these two toggle their check on trigger, which HideSub and VideoOnTop read.
        spec.checkable = name == "HideSub" || name == "VideoOnTop";
        Attach(*action, spec);
    }
    // The program's own actions.
    static const TActionSpec kInternal[] = {
        {"Act_GoToSeekPos", "", "Act_GoToSeekPos", &TMainActions::GoToSeekPos, false, kInternalTag},
        {"Act_MenuAddBookmark", "", "Add Bookmark Here", &TMainActions::MenuAddBookmark, false, kInternalTag},
        {"Act_PlayFromDisk", "PlayMenu", "Playback from disk", nullptr, false, kInternalTag},
        {"Act_PlayFromFolder", "PlayMenu", "Playback from folder", nullptr, false, kInternalTag},
        {"Act_PlaySetFolder", "PlayMenu", "Set folder", nullptr, false, kInternalTag},
        {"Act_Goto", "OnlyState", "Act_Goto", &TMainActions::Nothing, false, kInternalTag},
        {"Act_MLang", "OnlyState", "Act_MLang", &TMainActions::Nothing, false, kInternalTag},
        {"Act_MSub", "OnlyState", "Act_MSub", &TMainActions::Nothing, false, kInternalTag},
        {"Act_MAng", "OnlyState", "Act_MAng", &TMainActions::Nothing, false, kInternalTag},
        {"Act_MProVol", "OnlyState", "Act_MProVol", &TMainActions::Nothing, false, kInternalTag},
        {"Act_MProLang", "OnlyState", "Act_MProLang", &TMainActions::Nothing, false, kInternalTag},
        {"Act_SaveState", "", "Act_SaveState", nullptr, false, kInternalTag},
        {"Act_LoadState", "", "Act_LoadState", nullptr, false, kInternalTag},
        {"Act_ShowDebug", "", "Show Debug", nullptr, false, kInternalTag, false, kShowDebugShortCut},
    };
    // Internal actions are parented to owner_; those whose spec has no handler start disabled
    // until Bind gives them one.
    for (const TActionSpec& spec : kInternal) {
        auto* action = new QAction(Text(spec.caption), &owner_);
        action->setObjectName(Text(spec.name));
        action->setProperty(TActionControler::kCategoryProperty, Text(spec.category));
        action->setShortcut(ShortCutToKeySequence(spec.shortCut));
        Attach(*action, spec);
    }
}

void TMainActions::Attach(QAction& target, const TActionSpec& spec) {
    QAction* action = &target;
    // ShowMenu, MenuButton and NavigateDvdMenu read this tag back as the menu id or button.
    action->setData(spec.tag);
    action->setCheckable(spec.checkable);
    if (spec.run != nullptr) {
        // Captures the member pointer and the flag by value, so the spec array need not outlive
        // the action.
        handlers_[action] = [this, action, run = spec.run, hourglass = spec.hourglass] {
            if (hourglass) {
                plat::shell::PushWaitCursor();
            }
            (this->*run)(*action);
            if (hourglass) {
                plat::shell::PopWaitCursor();
            }
        };
    }
    // owner_ is the connection's context, so the connection ends when the main form is destroyed.
    QObject::connect(action, &QAction::triggered, &owner_, [this, action] { Run(*action); });
    RefreshEnabled(*action);
    // Appended last; Find and Bind only see an action after this.
    list_.append(action);
}

void TMainActions::Run(QAction& action) {
    // Direct control off makes every action do nothing, even an enabled one.
    if (!directControl_) {
        return;
    }
    const auto handler = handlers_.find(&action);
    if (handler != handlers_.end()) {
        // A copy: the handler may rebind its own action.
        const std::function<void()> run = handler->second;
        run();
    }
}

void TMainActions::RefreshEnabled(QAction& action) {
    const QVariant allowed = action.property(kAllowedProperty);
    // An unset property counts as allowed; with the property false, the action stays disabled even
    // with a handler.
    action.setEnabled(handlers_.contains(&action) && (!allowed.isValid() || allowed.toBool()));
}

QAction* TMainActions::Find(std::string_view name) const {
    const QString wanted = Text(name);
    // Linear search by exact object name; the first match wins.
    for (QAction* action : list_) {
        if (action->objectName() == wanted) {
            return action;
        }
    }
    return nullptr;
}

void TMainActions::Bind(std::string_view name, std::function<void()> handler) {
    QAction* action = Find(name);
    if (action == nullptr) {
        // An unknown name is ignored.
        return;
    }
    if (handler) {
        // Replaces the table handler as well; a bound handler has no wait cursor wrapped around
        // it.
        handlers_[action] = std::move(handler);
    } else {
        handlers_.erase(action);
    }
    RefreshEnabled(*action);
}

void TMainActions::SetAllowed(std::string_view name, bool allowed) {
    if (QAction* action = Find(name)) {
        action->setProperty(kAllowedProperty, allowed);
        RefreshEnabled(*action);
    }
}

// Goes through trigger, so the target's Run checks (direct control, handler) and its wait cursor
// apply.
void TMainActions::RunNamed(std::string_view name) {
    if (QAction* action = Find(name)) {
        action->trigger();
    }
}

TPlayControl* TMainActions::Player() const {
    return main_.PlayControl();
}

std::string TMainActions::BookmarkName(bool discMode, int32_t title, int32_t chapter, int32_t timeMs) {
    // Sub-second milliseconds are dropped: 3725000 ms gives 3725 s, that is 1 h, 2 min, 5 s,
    // printed as "Time :  1:02:05"; in disc mode with title 3 and chapter 12 it reads "Title : 3
    // Chapter :12  Time :  1:02:05".
    const int32_t seconds = timeMs / 1000;
    char text[96];
    if (discMode) {
        std::snprintf(text, sizeof text, "Title :%2d Chapter :%2d  Time : %2d:%02d:%02d", title, chapter,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "Time : %2d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    }
    return text;
}

void TMainActions::Play(QAction&) {
    main_.Opener().Ac_Play();
}

void TMainActions::Pause(QAction&) {
    if (TPlayControl* player = Player()) {
        player->Pause();
    }
}

void TMainActions::Stop(QAction&) {
    main_.Opener().Ac_Stop();
}

void TMainActions::NextChapter(QAction&) {
    // In file mode, next and previous move through the play queue instead of chapters.
    if (main_.IsFileMode()) {
        main_.PlayNextQueueItem(true);
    } else if (TPlayControl* player = Player()) {
        player->NextChapter();
    }
}

void TMainActions::PrevChapter(QAction&) {
    if (main_.IsFileMode()) {
        main_.PlayPreviousQueueItem();
    } else if (TPlayControl* player = Player()) {
        player->PrevChapter();
    }
}

void TMainActions::FastForward(QAction&) {
    if (TPlayControl* player = Player()) {
        player->ScanSpeed(+1);
    }
}

void TMainActions::FastBack(QAction&) {
    if (TPlayControl* player = Player()) {
        player->ScanSpeed(-1);
    }
}

void TMainActions::StepForward(QAction&) {
    if (TPlayControl* player = Player()) {
        player->Step(+1);
    }
}

// Not an action: called directly by skin buttons, so direct control and enabled state are not
// checked.
void TMainActions::Bt_StepBackwardClick() {
    if (TPlayControl* player = Player()) {
        player->Step(-1);
    }
}

void TMainActions::Bt_ChapterClick() {
    if (TPlayControl* player = Player()) {
        player->ShowMenu(kChapterMenu);
    }
}

void TMainActions::JumpForward(QAction&) {
    if (TPlayControl* player = Player()) {
        // kJumpMs is 5000, a five-second jump each way.
        player->Jump(kJumpMs);
    }
}

void TMainActions::JumpBackward(QAction&) {
    if (TPlayControl* player = Player()) {
        player->Jump(-kJumpMs);
    }
}

void TMainActions::GoToSeekPos(QAction&) {
    if (TPlayControl* player = Player()) {
        // Seeks to the last SetSeekTarget value, 0 until one is set.
        player->SeekTo(seekTarget_);
    }
}

void TMainActions::EnterFileMode(QAction&) {
    main_.Opener().Ac_EnterFileMode();
}

void TMainActions::EnterDVDMode(QAction&) {
    main_.Opener().Ac_EnterDVDMode();
}

void TMainActions::Nothing(QAction&) {}

void TMainActions::ShowMenu(QAction& action) {
    if (TPlayControl* player = Player()) {
        // The tag from the table, e.g. 3 for Menu_Root.
        player->ShowMenu(static_cast<uint8_t>(action.data().toInt()));
    }
}

void TMainActions::MenuButton(QAction& action) {
    if (TPlayControl* player = Player()) {
        player->MenuButton(static_cast<uint8_t>(action.data().toInt()));
    }
}

bool TMainActions::NavigateDvdMenu(std::string_view name) {
    const QAction* action = Find(name);
    TPlayControl* player = Player();
    // The checks short-circuit, so MenuButton is sent only in DVD mode with an enabled action,
    // direct control on and a player; only a result of 0 counts as moved or selected. The handler
    // table is bypassed.
    return action != nullptr && action->isEnabled() && directControl_ && player != nullptr &&
           main_.IsDVDMode() && player->MenuButton(static_cast<uint8_t>(action->data().toInt())) == 0;
}

void TMainActions::NextAudio(QAction&) {
    // Each stream action needs both a player and the matching controller.
    if (Player() != nullptr && Player()->Controllers().Audio) {
        Player()->Controllers().Audio->NextStream();
    }
}

void TMainActions::NextSubpicture(QAction&) {
    if (Player() != nullptr && Player()->Controllers().Subs) {
        Player()->Controllers().Subs->NextStream();
    }
}

void TMainActions::NextAngle(QAction&) {
    if (Player() != nullptr && Player()->Controllers().Angles) {
        Player()->Controllers().Angles->NextAngle();
    }
}

void TMainActions::HideSub(QAction& action) {
    // The action ticks itself on each run; the tick is the new shown state.
    if (Player() != nullptr && Player()->Controllers().Subs) {
        Player()->Controllers().Subs->ShowSubtitles(action.isChecked());
    }
}

void TMainActions::VolumeMore(QAction&) {
    if (Player() != nullptr && Player()->Controllers().Audio) {
        // The step is the configured volume increment, negated for VolumeLess.
        Player()->Controllers().Audio->ChangeVolume(PlayerConfig().VolumeIncrement);
    }
}

void TMainActions::VolumeLess(QAction&) {
    if (Player() != nullptr && Player()->Controllers().Audio) {
        Player()->Controllers().Audio->ChangeVolume(-PlayerConfig().VolumeIncrement);
    }
}

void TMainActions::VolumeMute(QAction&) {
    if (Player() != nullptr && Player()->Controllers().Audio) {
        Player()->Controllers().Audio->Mute(-1);
    }
}

std::optional<TMainActions::BookmarkPlace> TMainActions::CurrentBookmarkPlace() const {
    TPlayControl* player = Player();
    // Only a bookmark controller that is a TBookmarkControl counts; any other kind gives nullopt.
    auto* bookmarks =
        player != nullptr ? dynamic_cast<TBookmarkControl*>(player->Controllers().Bookmarks.get()) : nullptr;
    if (bookmarks == nullptr) {
        return std::nullopt;
    }
    BookmarkPlace place{bookmarks};
    int32_t duration = 0;
    player->GetPosition(&place.title, &place.chapter, &place.time, &duration);
    return place;
}

void TMainActions::AddBookmark(QAction&) {
    if (const std::optional<BookmarkPlace> at = CurrentBookmarkPlace()) {
        // The name has the title and chapter form only in DVD mode.
        const std::string name = BookmarkName(main_.IsDVDMode(), at->title, at->chapter, at->time);
        at->bookmarks->AddBookmark(plat::text::AnsiToWide(name).c_str());
    }
}

void TMainActions::MenuAddBookmark(QAction&) {
    // Runs through the Ac_AddBookmark action, so its direct-control check and wait cursor apply.
    RunNamed("Ac_AddBookmark");
}

void TMainActions::GoToBookmark(bool next) {
    const std::optional<BookmarkPlace> at = CurrentBookmarkPlace();
    if (!at) {
        return;
    }
    TBookmarkControl* bookmarks = at->bookmarks;
    int32_t title = at->title;
    int32_t chapter = at->chapter;
    const int32_t time = at->time;
    // File mode has no titles, so the search gets kNoTitle (255) for both.
    if (main_.IsFileMode()) {
        title = kNoTitle;
        chapter = kNoTitle;
    }
    // A negative time is clamped to 0 before the unsigned conversion.
    const auto place = static_cast<uint32_t>(std::max(time, 0));
    if (next) {
        bookmarks->GoToNextBookmark(static_cast<uint8_t>(title), static_cast<uint8_t>(chapter), place);
    } else {
        bookmarks->GoToPreviousBookmark(static_cast<uint8_t>(title), static_cast<uint8_t>(chapter), place);
    }
}

void TMainActions::GoToNextBook(QAction&) {
    GoToBookmark(true);
}

void TMainActions::GoToPrevBook(QAction&) {
    GoToBookmark(false);
}

void TMainActions::ShowHideScriptSub(QAction&) {
    main_.ShowProfileSubtitles(!main_.ProfileSubtitlesShown());
}

void TMainActions::ChangeSubtitleOffset(int32_t step) {
    if (TPlayControl* player = Player()) {
        // The offset accumulates in steps of 50 only while a player exists: two adds and one minus
        // give 50, and it is sent whole each time.
        subtitleOffset_ += step;
        player->SetSubtitleOffset(subtitleOffset_);
    }
}

void TMainActions::SubOffsetAdd(QAction&) {
    ChangeSubtitleOffset(kSubtitleOffsetStep);
}

void TMainActions::SubOffsetMinus(QAction&) {
    ChangeSubtitleOffset(-kSubtitleOffsetStep);
}

void TMainActions::SwitchFullScreen(QAction&) {
    main_.SetScreenMode(3);
}

void TMainActions::VideoOnTop(QAction& action) {
    // The action ticks itself on each run; the option follows the tick.
    main_.SetVideoStayOnTop(action.isChecked());
}

// The player comes back as one: restored, the window of the screen mode with the keys, its windows
// restacked (the editor told).
void TMainActions::BringToFront(QAction&) {
    main_.OnApplicationRestore();
}

void TMainActions::ResetWindowsPosition(QAction&) {
    main_.ResetWindowsPosition();
}

void TMainActions::CloseForm(QAction&) {
    QWidget* active = QApplication::activeWindow();
    TPlayerSkin* skin = main_.Skin();
    const QWidget* skinMain = skin != nullptr ? skin->Script().MainForm() : nullptr;
    // Nothing is closed when no window is active or the active one is the skin's main form.
    if (active != nullptr && active != skinMain) {
        active->close();
    }
}

void TMainActions::ShowDebugInfo(QAction&) {
    if (Player() != nullptr && Player()->Controllers().OSD) {
        Player()->Controllers().OSD->ShowCommand(u"Osd_DebugInfo");
    }
}

void TMainActions::Quit(QAction&) {
    main_.Ac_QuitExecute();
}
