/*
 * Builds the video window's context menu from the player's commands and from the bookmark, audio,
 * subtitle, angle, profile and filter sources. Forms registered with AddOwnerForm get an event
 * filter that pops the menu up on their context-menu events. Mode and permission changes and
 * list-changing player events restart a delay timer whose expiry calls Rebuild, which discards the
 * menu and builds a new one from scratch. Stream, angle and profile indices reported by player
 * events are remembered and ticked again in every new menu. Commands come from a Table of actions
 * found by object name; list-item clicks run queued handlers, the Table's when set, else built-in
 * ones that call the sources.
 */
#include "shared_ui/video/TVideoMenu2.h"

#include "platform/dvd/DvdAttributes.h"
#include "platform/text/CodePage.h"
#include "player/model/controllers/IAngleInfo.h"
#include "player/model/controllers/IFiltersInfo.h"
#include "player/model/controllers/ISubsInfo.h"
#include "player/model/controllers/TAudioInfo.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/LanguageNames.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/storage/TBookmarkControl.h"
#include "shared_ui/buttons/DelayTimer.h"
#include "shared_ui/video/TVideoPopupMenu.h"
#include "subtitles/menus/TNetMenuStyle.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TVolume.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <tuple>

namespace {

// Caption for a missing language name and for an audio format beyond the format table.
constexpr const char* kUnknown = "Unknow";
// The radio groups of the stream, volume and language items.
enum RadioGroup { kAudioGroup = 1, kSubtitleGroup, kAngleGroup, kProfileVolumeGroup, kProfileLanguageGroup };
// The subtitle sub-menu's stream items follow "Show subtitle" and a separator.
constexpr int kFirstSubtitleItem = 2;

// No LCID, or one EnglishLanguageName gives no text for, shows kUnknown.
QString LanguageName(std::optional<uint32_t> lcid) {
    const std::u16string name = lcid ? EnglishLanguageName(*lcid) : std::u16string();
    return name.empty() ? QString::fromLatin1(kUnknown) : QString::fromStdU16String(name);
}

// Formats are indexed by number: 0 gives "AC3" and 5 "LPCM"; 8 or more gives kUnknown.
const char* AudioFormatName(uint32_t format) {
    static constexpr std::array<const char*, 8> kFormats = {"AC3",        "Mpeg-1", "Mpeg-1 Drc", "Mpeg-2",
                                                            "Mpeg-2 DRC", "LPCM",   "dts",        "SDDS"};
    return format < kFormats.size() ? kFormats[format] : kUnknown;
}

// "English  (format - nCh.)" of an audio stream record.
QString AudioCaption(const IAudioInfo& audio, int32_t index) {
    // Format and channels stay at Other and 0 when the info is not a TAudioInfo or has no track at
    // the index. The track holds the bytes of a plat::dvd::DvdAudioAttributes: four bytes are
    // copied from the format field's offset, and the channel count is the byte at the channels
    // offset. For example format 0 and a channel byte of 6 give "English  (AC3 - 6Ch.)".
    uint32_t format = static_cast<uint32_t>(plat::dvd::DvdAudioFormat::Other);
    int channels = 0;
    if (const auto* info = dynamic_cast<const TAudioInfo*>(&audio)) {
        if (const TAudioInfo::TAudioTrack* track = info->GetTrack(index)) {
            std::memcpy(&format, track->data() + offsetof(plat::dvd::DvdAudioAttributes, format),
                        sizeof(format));
            channels = (*track)[offsetof(plat::dvd::DvdAudioAttributes, channels)];
        }
    }
    return QStringLiteral("%1  (%2 - %3Ch.)")
        .arg(LanguageName(audio.GetTrackLanguage(index)).left(TVideoMenu2::kMaxLanguageName),
             QString::fromLatin1(AudioFormatName(format)))
        .arg(channels);
}

// An item bound to a command shows its enabled and checked state; a click runs it once the menu
// has closed.
void Bind(QAction* item, QAction* command) {
    // Copies the command's enabled, visible, checkable and checked state onto the item; it runs
    // once now and again on each change of the command, for as long as the item exists.
    const auto follow = [item, command] {
        item->setEnabled(command->isEnabled());
        item->setVisible(command->isVisible());
        item->setCheckable(command->isCheckable());
        item->setChecked(command->isChecked());
    };
    follow();
    QObject::connect(command, &QAction::changed, item, follow);
    QObject::connect(
        item, &QAction::triggered, command, [command] { command->trigger(); }, Qt::QueuedConnection);
}

} // namespace

// The timer calls Rebuild when it expires. The menu style is owned here because each rebuilt menu
// is set to use it.
TVideoMenu2::TVideoMenu2()
    : topStyle_(
          std::make_unique<TNetMenuStyle>(true, TVideoPopupMenu::kItemIndent, TVideoPopupMenu::kExtraWidth)),
      timer_(DelayTimer::Create([this] { Rebuild(); })) {
    AddDefaultStrings();
}

TVideoMenu2::~TVideoMenu2() {
    // Detaching first unregisters from the sources and drops the menu; the owners then lose the
    // filter and the timer stops.
    DetachPlayer();
    ReleaseOwners();
}

void TVideoMenu2::AddDefaultStrings() {
    // Default captions by string key, read back through Caption. Some keys differ from the item's
    // object name: the "Me_FastBackward" item uses the "Me_FB" key.
    static constexpr std::pair<const char*, const char16_t*> kDefaults[] = {
        {"Me_Play", u"Play"},
        {"Me_Pause", u"Pause"},
        {"Me_Stop", u"Stop"},
        {"Me_FB", u"Fast Backward"},
        {"Me_FF", u"Fast Forward"},
        {"Me_PrevC", u"Previous Chapter"},
        {"Me_NextC", u"Next Chapter"},
        {"Me_Goto", u"Go to..."},
        {"Me_Chapters", u"Chapters..."},
        {"Me_Bookmarks", u"Bookmarks"},
        {"Me_AddBook", u"Add a bookmark here"},
        {"Me_ManBook", u"Manage bookmarks"},
        {"Me_Fullscreen", u"Switch Fullscreen"},
        {"Me_MeMenu", u"Menu..."},
        {"Me_MeTitle", u"Title"},
        {"Me_MeRoot", u"Root"},
        {"Me_MeSub", u"Subpictures"},
        {"Me_MeAudio", u"Audio"},
        {"Me_MeAngle", u"Angle"},
        {"Me_MeChapter", u"Chapter"},
        {"Me_Lang", u"Language..."},
        {"Me_Sub", u"Subtitle..."},
        {"Me_ShowSub", u"Show subtitle"},
        {"Me_Angle", u"Angle..."},
        {"Me_ProVol", u"Volume..."},
        {"Me_ProLang", u"Language..."},
        {"Me_ProShow", u"Show profile subtitle"},
        {"Me_Filters", u"Filters Configuration"},
        {"Me_Conf", u"Configuration"},
        {"Me_About", u"About..."},
        {"Me_Exit", u"Exit"},
    };
    for (const auto& [key, text] : kDefaults) {
        strings_.Add(key, text);
    }
}

TVideoMenu2::Table TVideoMenu2::TableOf(const QList<QAction*>& actions) {
    Table table;
    // For each entry of kActionNames, the first action with that object name fills the same slot;
    // a name with no action leaves its slot as the Table's default.
    for (std::size_t i = 0; i < kActionNames.size(); ++i) {
        for (QAction* action : actions) {
            if (action->objectName() == QLatin1String(kActionNames[i])) {
                table.Actions[i] = action;
                break;
            }
        }
    }
    return table;
}

void TVideoMenu2::SetActions(const Table& table) {
    // Takes effect at the next build; the menu already built keeps its bindings.
    table_ = table;
}

void TVideoMenu2::Listen(bool on) {
    // Without a callback a source forgets the listener registered with this user data.
    const TPlayerEventCallback callback = on ? &TVideoMenu2::PlayerEventCallback : nullptr;
    // One lambda serves both registering and unregistering, and null sources are skipped, so
    // calling Listen with no sources does nothing.
    const auto registration = [&](auto* source) {
        if (source != nullptr) {
            source->AddListener(this, kListenerTag, callback);
        }
    };
    registration(sources_.Bookmarks);
    registration(sources_.Audio);
    registration(sources_.Subs);
    registration(sources_.Angles);
    registration(sources_.Filters);
    registration(sources_.Profile);
}

void TVideoMenu2::AttachPlayer(const Sources& sources, bool editorLock) {
    // Detaching first unregisters from any earlier sources and drops the menu; no rebuild is
    // started here, so there is no menu until Rebuild next runs.
    DetachPlayer();
    sources_ = sources;
    editorLock_ = editorLock;
    Listen(true);
}

void TVideoMenu2::DetachPlayer() {
    // Must run before sources_ is cleared, since it unregisters from the sources held at this
    // moment.
    Listen(false);
    sources_ = Sources{};
    // The items of the menu call into the sources: a click still queued goes with them.
    menu_.reset();
    subMenus_ = SubMenus{};
}

void TVideoMenu2::SetEditMode(bool editorLock) {
    // Only notes the flag and schedules a rebuild; the menu changes after the delay.
    editorLock_ = editorLock;
    RestartTimer();
}

void TVideoMenu2::SetAllowed(bool allowed) {
    // A rebuild while not allowed leaves no menu at all.
    allowed_ = allowed;
    RestartTimer();
}

void TVideoMenu2::AddOwnerForm(QWidget* form) {
    // A null form releases every owner.
    if (form == nullptr) {
        ReleaseOwners();
        return;
    }
    // A form already registered is ignored, so it never gets the filter twice; QPointer lets a
    // destroyed form read as null.
    for (const QPointer<QWidget>& owner : owners_) {
        if (owner == form) {
            return;
        }
    }
    owners_.emplace_back(form);
    form->installEventFilter(this);
}

void TVideoMenu2::ReleaseOwners() {
    for (const QPointer<QWidget>& owner : owners_) {
        // Owners already destroyed are skipped.
        if (owner != nullptr) {
            owner->removeEventFilter(this);
        }
    }
    owners_.clear();
    // With no owners a rebuild would build nothing, so the pending one is stopped.
    timer_->Stop();
}

void TVideoMenu2::RestartTimer() {
    // Restarting on each call turns a burst of changes into one rebuild, kRebuildDelayMs after the
    // last; with no owners nothing is scheduled.
    timer_->Stop();
    if (!owners_.empty()) {
        timer_->Start(kRebuildDelayMs);
    }
}

QMenu* TVideoMenu2::Menu() const {
    return menu_.get();
}

void TVideoMenu2::SetLogo(const QImage& logo) {
    // Kept for later menus and also passed to the menu already built.
    logo_ = logo;
    if (menu_) {
        menu_->SetLogo(logo_);
    }
}

bool TVideoMenu2::eventFilter(QObject* /*watched*/, QEvent* event) {
    // The context-menu event of any watched owner pops the menu up at the event's global position
    // and is consumed; other events, and every event while no menu exists, go on to the owner.
    if (event->type() != QEvent::ContextMenu || !menu_) {
        return false;
    }
    menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

void TVideoMenu2::Rebuild() {
    timer_->Stop();
    // Ignores calls made while BuildItems runs.
    if (building_) {
        return;
    }
    // A visible menu is closed before it is destroyed, and the sub-menu pointers are cleared with
    // it since they belonged to it.
    if (menu_ && menu_->isVisible()) {
        menu_->close();
    }
    menu_.reset();
    subMenus_ = SubMenus{};
    // Not allowed, or every owner gone, leaves no menu, so context-menu events reach the owners
    // untouched.
    if (!allowed_ || std::none_of(owners_.begin(), owners_.end(), [](const auto& owner) { return owner; })) {
        return;
    }
    menu_ = std::make_unique<TVideoPopupMenu>(nullptr, kQuitTag);
    menu_->setObjectName("VideoMenu");
    menu_->setStyle(topStyle_.get());
    menu_->SetLogo(logo_);
    BuildItems();
}

QString TVideoMenu2::Caption(const char* key) const {
    return QString::fromStdU16String(strings_.GetText(key));
}

QAction* TVideoMenu2::AddItem(QMenu& menu, const char* name, const QString& caption) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QAction* TVideoMenu2::AddCommandItem(QMenu& menu, const char* name, const char* key, Command command) {
    // Gives no item, and returns null, when the Table has no action for the command;
    // AddClosingItems tests this.
    QAction* action = ActionOf(command);
    if (action == nullptr) {
        return nullptr;
    }
    QAction* item = AddItem(menu, name, Caption(key));
    Bind(item, action);
    return item;
}

void TVideoMenu2::AddSeparator(QMenu& menu, const char* name) {
    menu.addSeparator()->setObjectName(QLatin1String(name));
}

QMenu* TVideoMenu2::AddSubMenu(QMenu& menu, const char* name, const char* key, QAction* boundTo) {
    // The sub-menu and its entry action both get the name. With no boundTo the entry stays enabled
    // until DisableEmptySubMenus or the caller changes it.
    QMenu* sub = menu.addMenu(Caption(key));
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    if (boundTo != nullptr) {
        QAction* entry = sub->menuAction();
        // Its items come after: the built menu disables it if it stays empty.
        entry->setEnabled(boundTo->isEnabled());
        QObject::connect(boundTo, &QAction::changed, entry, [entry, boundTo, sub] {
            entry->setEnabled(boundTo->isEnabled() && HasItems(*sub));
        });
    }
    return sub;
}

bool TVideoMenu2::HasItems(const QMenu& menu) {
    const QList<QAction*> items = menu.actions();
    // Separators do not count, so a menu holding only separators is empty.
    return std::any_of(items.begin(), items.end(), [](const QAction* item) { return !item->isSeparator(); });
}

// A sub-menu with nothing to choose is shown disabled, whatever its action allows.
void TVideoMenu2::DisableEmptySubMenus(QMenu& menu) {
    // Only the given menu's direct sub-menus are checked.
    for (QAction* item : menu.actions()) {
        if (QMenu* sub = item->menu(); sub != nullptr && !HasItems(*sub)) {
            item->setEnabled(false);
        }
    }
}

// Radio items of one menu share a single exclusive QActionGroup: the first one creates it as the
// menu's child and findChild finds it afterwards, so checking one item unchecks the rest. The
// handler gets the item's tag, runs queued after the menu closes, and its connection ends with the
// menu.
QAction* TVideoMenu2::AddListItem(QMenu& menu, const QString& name, const QString& caption, int32_t tag,
                                  bool radio, ItemHandler click) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(name);
    item->setData(tag);
    if (radio) {
        item->setCheckable(true);
        QActionGroup* group = menu.findChild<QActionGroup*>();
        if (group == nullptr) {
            group = new QActionGroup(&menu);
        }
        group->addAction(item);
    }
    if (click) {
        QObject::connect(
            item, &QAction::triggered, &menu, [click = std::move(click), tag] { click(tag); },
            Qt::QueuedConnection);
    }
    return item;
}

TVideoMenu2::ItemHandler TVideoMenu2::Handler(const ItemHandler& given, ItemHandler builtIn) const {
    // A handler set in the Table wins over the built-in one that calls the source.
    return given ? given : std::move(builtIn);
}

// The order of the calls fixes the top-level layout. The profile section is left out under the
// editor lock, and disabling empty sub-menus and ticking remembered indices come last, once every
// item exists.
void TVideoMenu2::BuildItems() {
    if (building_) {
        return;
    }
    building_ = true;
    QMenu& menu = *menu_;
    AddPlaybackItems(menu);
    AddBookmarkItems(menu);
    AddDiscMenuItems(menu);
    AddStreamItems(menu);
    AddSeparator(menu, "Me_Se4");
    if (!editorLock_) {
        AddProfileItems(menu);
    }
    AddFilterItems(menu);
    AddClosingItems(menu);
    DisableEmptySubMenus(menu);
    TickRemembered();
    building_ = false;
}

void TVideoMenu2::AddPlaybackItems(QMenu& menu) {
    AddCommandItem(menu, "Me_Play", "Me_Play", kPlay);
    AddCommandItem(menu, "Me_Pause", "Me_Pause", kPause);
    AddCommandItem(menu, "Me_Stop", "Me_Stop", kStop);
    AddSeparator(menu, "Me_Se1");
    AddCommandItem(menu, "Me_FastBackward", "Me_FB", kFastBack);
    AddCommandItem(menu, "Me_FastForward", "Me_FF", kFastForward);
    AddSeparator(menu, "Me_Se2");
    AddCommandItem(menu, "Me_PrevChapter", "Me_PrevC", kPrevChapter);
    AddCommandItem(menu, "Me_NextChapter", "Me_NextC", kNextChapter);
    AddSeparator(menu, "Me_Se3");
    AddCommandItem(menu, "Me_Chapters", "Me_Chapters", kChapters);
}

void TVideoMenu2::AddBookmarkItems(QMenu& menu) {
    // The whole Bookmarks sub-menu is left out when the Table has no add-bookmark command.
    if (ActionOf(kAddBookmark) == nullptr) {
        return;
    }
    QMenu* sub = AddSubMenu(menu, "Me_Bookmarks", "Me_Bookmarks", nullptr);
    subMenus_.Bookmarks = sub;
    AddCommandItem(*sub, "Me_AddBook", "Me_AddBook", kAddBookmark);
    AddCommandItem(*sub, "Me_ManBook", "Me_ManBook", kManageBookmark);
    AddSeparator(*sub, "Me_SetBooks");
    TBookmarkControl* bookmarks = sources_.Bookmarks;
    if (bookmarks == nullptr) {
        return;
    }
    const ItemHandler click =
        Handler(table_.Bookmark, [bookmarks](int32_t tag) { bookmarks->GoToBookmark(tag); });
    // Bookmark items are plain, not radio; each is tagged with its bookmark index, and its name is
    // read as UTF-8.
    for (int32_t i = 0; i < bookmarks->Count(); ++i) {
        const TBookmarksEntry* entry = bookmarks->GetBookmark(i);
        AddListItem(*sub, QStringLiteral("Me_Book"), QString::fromUtf8(entry->Name), i, false, click);
    }
}

void TVideoMenu2::AddDiscMenuItems(QMenu& menu) {
    static constexpr std::array<std::tuple<const char*, const char*, Command>, 6> kDiscMenus = {{
        {"Me_MTitle", "Me_MeTitle", kMenuTitle},
        {"Me_MRoot", "Me_MeRoot", kMenuRoot},
        {"Me_MSub", "Me_MeSub", kMenuSubPic},
        {"Me_MAudio", "Me_MeAudio", kMenuAudio},
        {"Me_MAngle", "Me_MeAngle", kMenuAngle},
        {"Me_MChapter", "Me_MeChapter", kMenuChapter},
    }};
    // The section appears when full screen or any of the six disc-menu commands exists.
    const bool anyDiscMenu = std::any_of(kDiscMenus.begin(), kDiscMenus.end(), [this](const auto& entry) {
        return ActionOf(std::get<2>(entry)) != nullptr;
    });
    if (ActionOf(kSwitchFullScreen) == nullptr && !anyDiscMenu) {
        return;
    }
    AddSeparator(menu, "Me_Se4");
    AddCommandItem(menu, "Me_Fullscreen", "Me_Fullscreen", kSwitchFullScreen);
    // The disc-menu sub-menu is added even when only full screen exists; left empty,
    // DisableEmptySubMenus disables it.
    QMenu* sub = AddSubMenu(menu, "Me_MenuMenu", "Me_MeMenu", nullptr);
    for (const auto& [name, key, command] : kDiscMenus) {
        AddCommandItem(*sub, name, key, command);
    }
}

void TVideoMenu2::AddStreamItems(QMenu& menu) {
    // The section appears when any of the three commands exists; the angle sub-menu is included
    // with it either way.
    if (ActionOf(kMLang) == nullptr && ActionOf(kMSub) == nullptr && ActionOf(kHideSub) == nullptr) {
        return;
    }
    AddSeparator(menu, "Me_Se4");
    AddAudioItems(menu);
    AddSubtitleItems(menu);
    AddAngleItems(menu);
}

void TVideoMenu2::AddAudioItems(QMenu& menu) {
    QMenu* sub = AddSubMenu(menu, "Me_Lang", "Me_Lang", ActionOf(kMLang));
    subMenus_.Audio = sub;
    IAudioInfo* audio = sources_.Audio;
    if (audio == nullptr) {
        return;
    }
    const ItemHandler click = Handler(table_.Audio, [audio](int32_t tag) { audio->SelectStream(tag); });
    // Each stream's radio item is tagged with its index, which is also its position in the
    // sub-menu, so Tick with the stream index finds it.
    for (int32_t i = 0; i < audio->GetCount(); ++i) {
        AddListItem(*sub, QStringLiteral("Me_Audio"), AudioCaption(*audio, i), i, true, click);
    }
}

void TVideoMenu2::AddSubtitleItems(QMenu& menu) {
    QMenu* sub = AddSubMenu(menu, "Me_Subs", "Me_Sub", ActionOf(kMSub));
    subMenus_.Subtitles = sub;
    // "Show subtitle" and a separator come first, which is why stream i is ticked at position i +
    // kFirstSubtitleItem.
    AddCommandItem(*sub, "Me_ShowSub", "Me_ShowSub", kHideSub);
    AddSeparator(*sub, "Me_SeSub");
    ISubsInfo* subs = sources_.Subs;
    if (subs == nullptr) {
        return;
    }
    const ItemHandler click = Handler(table_.Subtitle, [subs](int32_t tag) { subs->SelectStream(tag); });
    for (int32_t i = 0; i < subs->GetCount(); ++i) {
        AddListItem(*sub, QStringLiteral("Me_Subtitles"), LanguageName(subs->GetTrackLanguage(i)), i, true,
                    click);
    }
}

void TVideoMenu2::AddAngleItems(QMenu& menu) {
    QMenu* sub = AddSubMenu(menu, "Me_Lang", "Me_Angle", nullptr);
    subMenus_.Angles = sub;
    IAngleInfo* angles = sources_.Angles;
    // The entry is enabled only when there is at least one angle. Names are zero-based and
    // captions one-based: angle 0 is named "Me_ChangeAng0" and shown as "Angle 1".
    const int32_t count = angles != nullptr ? angles->GetCount() : 0;
    sub->menuAction()->setEnabled(count > 0);
    if (count <= 0) {
        return;
    }
    const ItemHandler click = Handler(table_.Angle, [angles](int32_t tag) { angles->SelectAngle(tag); });
    for (int32_t i = 0; i < count; ++i) {
        AddListItem(*sub, QStringLiteral("Me_ChangeAng%1").arg(i), QStringLiteral("Angle %1").arg(i + 1), i,
                    true, click);
    }
}

void TVideoMenu2::AddProfileItems(QMenu& menu) {
    QMenu* volumes = AddSubMenu(menu, "Me_ProVol", "Me_ProVol", ActionOf(kMProVol));
    QMenu* languages = AddSubMenu(menu, "Me_ProLang", "Me_ProLang", ActionOf(kMProLang));
    subMenus_.ProfileVolumes = volumes;
    subMenus_.ProfileLanguages = languages;
    if (TProfileSubtitles* profile = sources_.Profile) {
        const ItemHandler selectVolume =
            Handler(table_.ProfileVolume, [profile](int32_t tag) { profile->SelectVolume(tag); });
        // Item names are one-based ("ProVol_1" for index 0), while tags and tick positions stay
        // zero-based.
        for (int32_t i = 0; i < profile->GetVolumeCount(); ++i) {
            AddListItem(*volumes, QStringLiteral("ProVol_%1").arg(i + 1),
                        QString::fromStdString(profile->GetVolume(i)->Name), i, true, selectVolume);
        }
        // Language items have no handler of their own: a click chooses the language.
        const ItemHandler selectLanguage =
            Handler(table_.ProfileLanguage, [profile](int32_t tag) { profile->SelectLanguage(tag); });
        for (int32_t i = 0; i < profile->GetLanguageCount(); ++i) {
            AddListItem(*languages, QStringLiteral("ProLan_%1").arg(i + 1),
                        QString::fromStdU16String(profile->GetLanguage(i)->Name), i, true, selectLanguage);
        }
    }
    AddCommandItem(menu, "Me_ShowProfSub", "Me_ProShow", kShowHideScriptSub);
    AddSeparator(menu, "Me_Se5");
}

void TVideoMenu2::AddFilterItems(QMenu& menu) {
    QMenu* sub = AddSubMenu(menu, "Me_Filters", "Me_Filters", nullptr);
    subMenus_.Filters = sub;
    IFiltersInfo* filters = sources_.Filters;
    // Filters take no Table handler. Filter i is opened with index i + 1 and the main window as
    // owner.
    const int32_t count = filters != nullptr ? filters->GetCount() : 0;
    sub->menuAction()->setEnabled(count > 0);
    const plat::win::HWND owner = sources_.MainWindow;
    for (int32_t i = 0; i < count; ++i) {
        const TFiltersEntry* filter = filters->GetFilter(i);
        // A missing entry or name gives an empty caption, and items are enabled only for filters
        // with property pages.
        const QString caption =
            filter != nullptr && filter->Name ? QString::fromStdU16String(*filter->Name) : QString();
        QAction* item =
            AddListItem(*sub, QStringLiteral("Me_Filters"), caption, i, false,
                        [filters, owner](int32_t tag) { filters->ShowFilterProperties(owner, tag + 1); });
        item->setEnabled(filter != nullptr && filter->HasPropertyPages);
    }
}

void TVideoMenu2::AddClosingItems(QMenu& menu) {
    AddCommandItem(menu, "Me_Config", "Me_Conf", kEnterConfig);
    AddCommandItem(menu, "Me_About", "Me_About", kAbout);
    AddSeparator(menu, "Me_Se6");
    if (QAction* quit = AddCommandItem(menu, "Me_Quit", "Me_Exit", kQuit)) {
        // The Quit item's data is kQuitTag, the same tag the popup menu was created with.
        quit->setData(kQuitTag);
    }
}

void TVideoMenu2::Tick(QMenu* menu, int32_t index) {
    // A null menu or an index outside its actions is ignored, and only checkable items are ticked;
    // in a radio group this unticks the others.
    if (menu == nullptr || index < 0 || index >= menu->actions().size()) {
        return;
    }
    QAction* item = menu->actions()[index];
    if (item->isCheckable()) {
        item->setChecked(true);
    }
}

void TVideoMenu2::TickRemembered() {
    Tick(subMenus_.Audio, audioStream_);
    // A negative subtitle index is skipped, since adding the offset would land on a real item;
    // other negative indices fall to Tick's range check.
    if (subtitleStream_ >= 0) {
        Tick(subMenus_.Subtitles, subtitleStream_ + kFirstSubtitleItem);
    }
    Tick(subMenus_.Angles, angle_);
    Tick(subMenus_.ProfileVolumes, profileVolume_);
    Tick(subMenus_.ProfileLanguages, profileLanguage_);
}

uint8_t TVideoMenu2::PlayerEventCallback(void* userData, uint32_t tag, uint32_t event, intptr_t a, intptr_t b,
                                         intptr_t /*c*/) {
    // userData is the menu registered in Listen, and events with other tags are ignored; the
    // result is 1 in every case.
    if (userData != nullptr && tag == kListenerTag) {
        static_cast<TVideoMenu2*>(userData)->OnPlayerEvent(event, a, b);
    }
    return 1;
}

void TVideoMenu2::OnPlayerEvent(uint32_t event, intptr_t a, intptr_t b) {
    // `a` carries the index; for the subpicture event `b` also says whether subtitles are shown.
    const auto index = static_cast<int32_t>(a);
    switch (event) {
    case kEventAudioStream:
        audioStream_ = index;
        Tick(subMenus_.Audio, index);
        break;
    case kEventSubpictureStream:
        // A negative index keeps the remembered stream but still updates the shown state.
        if (index >= 0) {
            subtitleStream_ = index;
            Tick(subMenus_.Subtitles, index + kFirstSubtitleItem);
        }
        subtitlesShown_ = b != 0;
        if (QAction* hideSub = ActionOf(kHideSub)) {
            hideSub->setCheckable(true);
            hideSub->setChecked(subtitlesShown_);
        }
        break;
    case kEventAngle:
        angle_ = index;
        Tick(subMenus_.Angles, index);
        break;
    case kEventProfileVolume:
        profileVolume_ = index;
        Tick(subMenus_.ProfileVolumes, index);
        break;
    case kEventProfileLanguage:
        profileLanguage_ = index;
        Tick(subMenus_.ProfileLanguages, index);
        break;
    // Events that change a list schedule a full rebuild instead of editing items in place.
    case kEventAnglesCleared:
    case kEventProfileChanged:
    case kEventAudioStreams:
    case kEventSubpictureStreams:
    case kEventBookmarks:
    case kEventFilters:
        RestartTimer();
        break;
    case kEventProfileShown:
        if (QAction* shown = ActionOf(kShowHideScriptSub)) {
            shown->setCheckable(true);
            // A nonzero `a` means the profile subtitles are shown.
            shown->setChecked(a != 0);
        }
        break;
    default:
        break;
    }
}
