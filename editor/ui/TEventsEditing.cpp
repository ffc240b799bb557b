/*
 * Handles the events grid's editing actions: new events, copy, cut and paste through the
 * clipboard, and ten numbered bookmarks. BindActions enables the listing's named actions and
 * routes them here. Each change goes into the script of the listing's cursor, next to the current
 * row. Rebuilt then moves the cursor, rebuilds the rows, refreshes the editors and reports the
 * change. Bookmarks are comment events whose text holds a marker and a digit, placed before the
 * row they mark; toggling one removes any bookmark with the same number before adding.
 */
#include "editor/ui/TEventsEditing.h"

#include "editor/EventsClipboardText.h"
#include "editor/TEventRows.h"
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/scripts/TScriptTextEvent.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStringDecoder>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// Object names that NewEventHere checks to pick the new event's start: the focused preview grid,
// or the active video window.
constexpr const char* kPreviewGrid = "Dg_SubPreview";
constexpr const char* kVideoForm = "Video";

// The text a bookmark event carries, e.g. number 3 gives "##BOOKMARK##-3".
std::u16string BookmarkText(int32_t number) {
    return u"##BOOKMARK##-" + QString::number(number).toStdU16String();
}

// The clipboard's events parsed into `script`: its text as UTF-8, or 8-bit text of another code
// page (bytes that are not UTF-8) as it stands.
bool ParseClipboard(TScriptControl& script) {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime == nullptr || !mime->hasText()) {
        return false;
    }
    // The raw bytes are tried as UTF-8 first; when the raw data is empty, the clipboard's own text
    // is used instead.
    const QByteArray bytes = mime->data("text/plain");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = bytes.isEmpty() ? mime->text() : QString(utf8.decode(bytes));
    if (utf8.hasError()) {
        return eventsclipboard::ParseEventsBytes(std::string_view(bytes.constData(), bytes.size()), script);
    }
    // Empty text yields no events.
    return !text.isEmpty() && eventsclipboard::ParseEventsText(text.toStdU16String(), script);
}

} // namespace

TEventsEditing::TEventsEditing(TShared& shared, TEventsListing& listing)
    : shared_(shared), listing_(listing) {
    BindActions();
}

void TEventsEditing::BindActions() {
    // Each action is enabled as it is bound. The listing is the connection's context, so the
    // connection ends when the listing is destroyed.
    const auto bind = [this](const char* name, std::function<void()> handler) {
        QAction* action = listing_.Action(name);
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, &listing_, std::move(handler));
    };
    bind("Ac_NewEvent", [this] { NewEventHere(); });
    bind("Ac_CopyEvents", [this] { Copy(); });
    bind("Ac_CutEvents", [this] { Cut(); });
    bind("Ac_PasteEvents", [this] { Paste(); });
    // Ten pairs, Ac_SetBook0..9 and Ac_GoBook0..9, each capturing its own digit.
    for (int32_t number = 0; number <= 9; ++number) {
        const std::string digit = std::to_string(number);
        bind(("Ac_SetBook" + digit).c_str(), [this, number] { ToggleBookmark(number); });
        bind(("Ac_GoBook" + digit).c_str(), [this, number] { GoToBookmark(number); });
    }
}

TSubEvents* TEventsEditing::CurrentEvent() const {
    return listing_.Model().EventAt(listing_.CurrentRow());
}

// The start depends on where the command was given. With the preview grid focused it is that
// grid's time, or -1 without a time source. With the video window active it is the video's time.
// In both cases kOpenEnd is passed as the end. Otherwise both times are -1, which copies the
// current event's times.
void TEventsEditing::NewEventHere() {
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    if (focus != nullptr && focus->objectName() == kPreviewGrid) {
        NewEvent(previewTime_ ? previewTime_() : -1, kOpenEnd, -1);
    } else if (active != nullptr && active->objectName() == kVideoForm) {
        NewEvent(shared_.Video().GetTime(), kOpenEnd, -1);
    } else {
        NewEvent(-1, -1, -1);
    }
}

// The current event's times are copied only when both times are -1 and that event has a record.
// Otherwise each time at or above 0 is set, and a negative one keeps the record's value.
void TEventsEditing::SetTimes(TTextEvent& event, int32_t start, int32_t end) const {
    TSubEventRecord& head = event.GetTextRecord()->head;
    const TSubEvents* current = CurrentEvent();
    if (start == -1 && end == -1 && current != nullptr && current->GetRecord() != nullptr) {
        head.start = current->GetRecord()->start;
        head.end = current->GetRecord()->end;
        return;
    }
    // The new event is not in the script yet: it joins the select's window as it is stored.
    const auto scriptTime = [this, &head](int32_t time, TEventTime which) {
        return shared_.IsEditingSelect() ? shared_.VideoToSelectTime(time, nullptr, head, which) : time;
    };
    if (start >= 0) {
        head.start = scriptTime(start, TEventTime::Start);
    }
    if (end >= 0) {
        head.end = scriptTime(end, TEventTime::End);
    }
}

void TEventsEditing::NewEvent(int32_t start, int32_t end, int32_t bookmark) {
    TScriptControl* script = listing_.Cursor().Script.Get();
    if (script == nullptr) {
        return;
    }
    auto event = std::make_unique<TTextEvent>();
    event->CreateRecord();
    // Width 0: the event's layout scales both ways by the height ratio.
    event->GetTextRecord()->head.resY = script->PlayResY;
    SetTimes(*event, start, end);
    TSubEvents* current = CurrentEvent();
    TSubEvents* added = nullptr;
    // A bookmark is a comment with the marker text, inserted before the current event; a plain
    // event goes through Insert relative to the current one.
    if (bookmark >= 0) {
        event->GetTextRecord()->head.comment = 1;
        event->SetText(BookmarkText(bookmark), false);
        added = script->Events.InsertBefore(current, std::move(event));
    } else {
        added = script->Events.Insert(current, std::move(event));
    }
    Rebuilt(added);
    // Only a plain event opens for editing, and only when the double-click mode setting is 0.
    if (bookmark < 0 && PellitSettings().EventDoubleClickMode == 0) {
        listing_.EditSelection();
    }
}

void TEventsEditing::Rebuilt(TSubEvents* selected) {
    listing_.SetCursorEvent(selected);
    listing_.RebuildRows(false);
    listing_.UpdateEditors(false, false);
    listing_.Changed();
}

// Only text events among the selected rows are copied, and the count is returned. The clipboard is
// set even when none were copied.
int TEventsEditing::Copy() {
    std::vector<const TTextEvent*> events;
    for (const int row : listing_.SelectedRows()) {
        if (const auto* event = dynamic_cast<const TTextEvent*>(listing_.Model().EventAt(row))) {
            events.push_back(event);
        }
    }
    QApplication::clipboard()->setText(QString::fromStdU16String(eventsclipboard::EventsText(events)));
    return static_cast<int>(events.size());
}

// The selection is deleted even when Copy found no text events in it.
void TEventsEditing::Cut() {
    Copy();
    listing_.DeleteSelectedEvents(false);
}

// Pasted events keep their order: each is inserted after the one pasted before it, starting at the
// current event. The cursor stays on the current event.
int TEventsEditing::Paste() {
    TScriptControl* script = listing_.Cursor().Script.Get();
    if (script == nullptr) {
        return 0;
    }
    TScriptControl parsed;
    if (!ParseClipboard(parsed)) {
        return 0;
    }
    TSubEvents* current = CurrentEvent();
    TSubEvents* after = current;
    int count = 0;
    for (const TSubEvents* item = parsed.Events.Head; item != nullptr; item = item->Next) {
        // Events in the clipboard that are not text events are skipped.
        const auto* source = dynamic_cast<const TScriptTextEvent*>(item);
        if (source == nullptr) {
            continue;
        }
        auto event = std::make_unique<TScriptTextEvent>();
        event->Assign(*source);
        event->Effect = source->Effect;
        // The events take this script's resolution and wrapping, as its own events do.
        TTextEventRecord* record = event->GetTextRecord();
        record->head.resX = script->PlayResX;
        record->head.resY = script->PlayResY;
        record->wrapStyle = script->WrapStyle;
        after = script->Events.Insert(after, std::move(event));
        ++count;
    }
    if (count > 0) {
        Rebuilt(current);
    }
    return count;
}

// The first event in script order that carries bookmark `number`, or null.
TSubEvents* TEventsEditing::FindBookmark(TScriptControl& script, int32_t number) {
    for (TSubEvents* event = script.Events.Head; event != nullptr; event = event->Next) {
        if (TEventRows::BookmarkNumber(*event) == number) {
            return event;
        }
    }
    return nullptr;
}

void TEventsEditing::DestroyEvent(TScriptControl& script, TSubEvents* event) {
    // The registry forgets the event while its pointer is still valid, before the script deletes
    // it.
    TItemRegistry::Instance().Forget(event);
    script.Events.Delete(event);
    // The title's merged copies refer to the script's events.
    if (TTitle* title = listing_.Cursor().Title.Get()) {
        title->BuildEvents();
    }
}

// A row's bookmark is the event just before it. Whatever bookmark sits there is removed, and if it
// had the same number the toggle is done. Otherwise any bookmark with this number elsewhere is
// removed and a new one is placed before the current event. E.g. a row showing 2, toggled with 5:
// the 2 goes, any 5 elsewhere goes, and a 5 is inserted.
void TEventsEditing::ToggleBookmark(int32_t number) {
    TScriptControl* script = listing_.Cursor().Script.Get();
    TSubEvents* event = CurrentEvent();
    if (script == nullptr || event == nullptr) {
        return;
    }
    TSubEvents* before = event->Prev;
    const int32_t shown = before != nullptr ? TEventRows::BookmarkNumber(*before) : -1;
    // The bookmark shown on the row goes first, so that the one toggled off is the one seen.
    if (shown >= 0) {
        DestroyEvent(*script, before);
    }
    if (shown == number) {
        Rebuilt(event);
        return;
    }
    if (TSubEvents* elsewhere = FindBookmark(*script, number)) {
        DestroyEvent(*script, elsewhere);
    }
    NewEvent(-1, -1, number);
}

void TEventsEditing::GoToBookmark(int32_t number) {
    TScriptControl* script = listing_.Cursor().Script.Get();
    TSubEvents* bookmark = script != nullptr ? FindBookmark(*script, number) : nullptr;
    if (bookmark == nullptr) {
        return;
    }
    // A copy of the listing's cursor, pointed at the bookmark event, is opened through the shared
    // state; the listing's own cursor is not changed here.
    TProfileCursor cursor = listing_.Cursor();
    cursor.Event = TItemRef<TSubEvents>::Of(bookmark);
    shared_.OpenItem(&cursor);
}
