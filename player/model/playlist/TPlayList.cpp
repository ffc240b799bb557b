/*
 * Loads, edits, steps through and saves a playlist whose entries sit in a linked list (Items) with
 * a current index, Current. Loading reads the text, requires the "<?wsx" declaration, parses it
 * with TXml and turns each MEDIA child of the root SMIL node into an item through AddFile. An
 * entry that is itself a playlist is expanded in place by loading a nested TPlayList, and a shared
 * list of visited keys stops cycles. Normalize keeps Current in range, wrapping or clamping by
 * Repeat, and Next and Prev pick a random other entry under Shuffle. Adding, deleting and moving
 * items fire ItemsChanged when it is set.
 */
#include "player/model/playlist/TPlayList.h"

#include "foundation/FileIo.h"
#include "foundation/TMemoryObject.h"
#include "foundation/TXml.h"
#include "foundation/XmlText.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "player/model/playlist/PlaylistDuration.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// Extensions that mark an entry as a nested playlist; they are compared without case, so
// "list.wsx" matches.
constexpr std::u16string_view kPlaylistExtensions[] = {u".WSX", u".TOVWSX"};

bool IsPlaylistFile(std::u16string_view path) {
    // The extension runs from the last dot on; a path with no dot is never a playlist.
    const auto dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos) {
        return false;
    }
    const std::u16string_view extension = path.substr(dot);
    return std::any_of(std::begin(kPlaylistExtensions), std::end(kPlaylistExtensions),
                       [&](std::u16string_view known) { return plat::text::EqualsNoCase(extension, known); });
}

// The file-name part: after the last separator of either kind.
std::u16string_view FilePart(std::u16string_view path) {
    // For "C:\media/a.avi" this gives "a.avi"; a path ending in a separator gives an empty view.
    const auto separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

// The attribute's value when present and not longer than the playlist keeps.
std::optional<std::u16string> Attribute(TXmlNode* node, const char16_t* name) {
    // The call without a buffer gives the length, negative when the attribute is absent; values
    // longer than kMaxValue are treated as missing.
    const int length = node->GetAttribute(name, nullptr, 0);
    if (length < 0 || static_cast<std::size_t>(length) > TPlayList::kMaxValue) {
        return std::nullopt;
    }
    // The buffer has one spare character beyond the value; resize drops it so the string holds the
    // value only.
    std::u16string value(static_cast<std::size_t>(length) + 1, u'\0');
    node->GetAttribute(name, value.data(), length);
    value.resize(static_cast<std::size_t>(length));
    return value;
}

bool NameIs(const TXmlNode* node, std::u16string_view name) {
    return node->Name && plat::text::EqualsNoCase(node->Name.get(), name);
}

void AppendEscaped(TMemoryObject& text, const std::u16string& value) {
    text.AppendXmlEscaped(value.c_str(), false, false);
}

void AppendLine(TMemoryObject& text, std::u16string_view line) {
    text.AppendChars(line.data(), static_cast<int32_t>(line.size()));
    text.AppendChars(u"\r\n", 2);
}

} // namespace

// Without a source, draws come from a Mersenne Twister seeded with the wall-clock seconds at the
// first draw.
TPlayList::TPlayList(RandomSource random)
    : Random(random ? std::move(random) : ClockSeededRandom([] {
          return std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      })) {}

TPlayList::RandomSource TPlayList::ClockSeededRandom(std::function<int64_t()> seconds) {
    // The generator sits in a shared optional, so every copy of the returned function, including
    // those handed to nested playlists, draws from one sequence, seeded on the first draw rather
    // than at creation.
    auto generator = std::make_shared<std::optional<std::mt19937>>();
    return [generator, seconds = std::move(seconds)]() -> uint32_t {
        if (!*generator) {
            generator->emplace(static_cast<std::mt19937::result_type>(seconds()));
        }
        return static_cast<uint32_t>((**generator)());
    };
}

int32_t TPlayList::LoadFromFile(const std::u16string& fileName, VisitedFiles* visited) {
    // An unreadable file loads as empty text, which ReadDocument rejects, leaving an empty list;
    // the answer is 0 either way.
    return LoadFromText(fileName, ReadTextFile(fileName).value_or(std::u16string()), visited);
}

int32_t TPlayList::LoadFromText(const std::u16string& fileName, const std::u16string& text,
                                VisitedFiles* visited) {
    // Delete(-1) clears all items and notifies. FileName_ is set before reading so EntryPath
    // resolves relative entries against this file and nested loads record it as visited.
    Delete(-1);
    FileName_ = fileName;
    Current = 0;
    ReadDocument(text, visited);
    // A LASTPOS of 7 in a three-item list becomes 0 with Repeat and 2 without; an empty list gives
    // -1.
    Normalize();
    return 0;
}

std::optional<std::u16string> TPlayList::ReadTextFile(const std::u16string& fileName) {
    std::u16string text;
    if (!ReadTextFileW(fileName.c_str(), text)) {
        return std::nullopt;
    }
    return text;
}

void TPlayList::ReadDocument(const std::u16string& text, VisitedFiles* visited) {
    // The declaration line is part of the format: a text without it is no playlist.
    const auto start = text.find_first_not_of(u" \t\r\n");
    if (start == std::u16string::npos ||
        !plat::text::StartsWithNoCase(std::u16string_view(text).substr(start), u"<?wsx")) {
        return;
    }
    TXml document;
    document.Parse(text);
    TXmlNode* smil = document.Tail;
    // Only the last top-level node counts; it must be named SMIL and have children.
    if (smil == nullptr || !NameIs(smil, u"SMIL") || smil->Children.Count == 0) {
        return;
    }
    for (TXmlNode* child = smil->Children.Head; child != nullptr; child = child->Next) {
        if (NameIs(child, u"MEDIA")) {
            const auto source = Attribute(child, u"SRC");
            // Entries whose SRC is missing, empty or too long add nothing.
            if (!source || source->empty()) {
                continue;
            }
            const std::u16string id = Attribute(child, u"ID").value_or(u"");
            const auto duration = Attribute(child, u"dur");
            std::optional<std::u16string> profile;
            // Title 1 is kept unless a PROFILE child is found (FindChild answering 1) and has a
            // TITLE.
            int32_t title = 1;
            TXmlNode* profileNode = nullptr;
            if (child->FindChild(u"PROFILE", profileNode) == 1) {
                profile = Attribute(profileNode, u"SRC");
                if (const auto titleText = Attribute(profileNode, u"TITLE")) {
                    title = XmlNumber(titleText->c_str());
                }
            }
            if (profile) {
                profile = EntryPath(*profile);
            }
            AddFile(EntryPath(*source).c_str(), profile ? profile->c_str() : nullptr,
                    duration ? ParsePlaylistDuration(*duration) : 0, id.c_str(), title, visited, false);
            const auto mediaName = Attribute(child, u"mediaName");
            // The stored name replaces the file-name default only for plain media entries, since a
            // playlist entry appends no item of its own for Items.Tail to be.
            if (!IsPlaylistFile(*source) && mediaName && !mediaName->empty()) {
                Items.Tail->MediaName = *mediaName;
            }
        } else if (NameIs(child, u"LASTPOS")) {
            const auto number = Attribute(child, u"NO");
            // A LASTPOS without NO resets Current to 0; a later LASTPOS overrides an earlier one.
            Current = number ? XmlNumber(number->c_str()) : 0;
        }
    }
}

std::u16string TPlayList::PlaylistText() const {
    TMemoryObject text(4096);
    AppendLine(text, u"<?wsx version=\"1.0\"?>");
    AppendLine(text, u"<smil>");
    for (const TPlaylistItem* item = Items.Head; item != nullptr; item = item->Next) {
        text.AppendString(u"\t<media id=\"");
        AppendEscaped(text, item->Id);
        text.AppendString(u"\" src=\"");
        AppendEscaped(text, item->Path);
        text.AppendString(u"\" mediaName=\"");
        // A media name equal to the display name is written empty, so only a name differing from
        // the default is stored; reading keeps the default for an empty one.
        AppendEscaped(text, item->MediaName != item->DisplayName ? item->MediaName : std::u16string());
        text.AppendString(u"\" ");
        // A zero duration leaves out dur, which loading reads back as 0.
        if (item->Duration != 0) {
            text.AppendString(u" dur=\"");
            text.AppendString(FormatPlaylistDuration(item->Duration).c_str());
            text.AppendString(u"\" ");
        }
        AppendLine(text, u">");
        if (!item->ProfileFile.empty()) {
            text.AppendString(u"\t\t<profile src=\"");
            AppendEscaped(text, item->ProfileFile);
            text.AppendFormat(u"\" title=\"%d\"/>\r\n", item->ProfileTitle);
        }
        AppendLine(text, u"\t</media>");
    }
    // The written position is brought into range without changing Current; an empty list writes
    // -1.
    text.AppendFormat(u"\t\t<lastpos no=\"%d\"></lastpos>\r\n", Normalized(Current));
    AppendLine(text, u"</smil>");
    return std::u16string(text.Text(), static_cast<std::size_t>(text.TextLength()));
}

bool TPlayList::SaveToFile(const std::u16string& fileName) const {
    const std::string bytes = FileBytes();
    // The name is converted to the ANSI code page for WriteWholeFile, whose result is returned.
    return fileio::WriteWholeFile(plat::text::WideToAnsi(fileName).c_str(), bytes.data(), bytes.size());
}

std::string TPlayList::FileBytes() const {
    const std::u16string text = PlaylistText();
    // The bytes start with the FF FE mark, then each UTF-16 unit low byte first: u'A' (0x0041)
    // becomes 41 00.
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

int32_t TPlayList::AddFile(const char16_t* path, const char16_t* profileFile, int32_t duration,
                           const char16_t* id, int32_t profileTitle, VisitedFiles* visited, bool atFront) {
    if (path == nullptr) {
        return 0;
    }
    const std::u16string_view source(path);
    // A null or overlong path adds nothing and answers 0.
    if (source.size() > kMaxValue) {
        return 0;
    }
    if (IsPlaylistFile(source)) {
        // A playlist path is expanded instead of added, at the end whatever atFront says; 0 when
        // it was already visited.
        return AddPlaylistFile(std::u16string(source), visited) ? 1 : 0;
    }
    TPlaylistItem* item = atFront ? Items.AddBefore() : Items.Add();
    Items.Renumber();
    item->Path = source;
    const std::u16string fullPath = FullPath(item->Path);
    const std::u16string_view filePart = FilePart(fullPath);
    // When the absolute path ends in a separator, the display name falls back to the written path
    // and MediaName stays empty.
    if (filePart.empty()) {
        item->DisplayName = item->Path;
    } else {
        item->DisplayName = filePart;
        item->MediaName = filePart;
    }
    if (profileFile != nullptr) {
        item->ProfileFile = profileFile;
    }
    if (id != nullptr) {
        item->Id = id;
    }
    item->Duration = duration;
    item->ProfileTitle = profileTitle;
    TellItemsChanged();
    return 1;
}

bool TPlayList::AddPlaylistFile(const std::u16string& fileName, VisitedFiles* visited) {
    VisitedFiles fresh;
    // Without a caller's list, a local one serves this call only.
    VisitedFiles& seen = visited != nullptr ? *visited : fresh;
    if (!FileName_.empty()) {
        // This playlist's own key goes in first, so a nested file listing it back is refused: A
        // lists B, B lists A, and B's entry for A finds A's key.
        seen.push_back(VisitKey(FileName_));
    }
    // Keys are canonical absolute paths, so "a.wsx" and ".\a.wsx" meet.
    if (std::find(seen.begin(), seen.end(), VisitKey(fileName)) != seen.end()) {
        return false;
    }
    // The nested list shares Random; its items are copied with CopyRecord onto the end.
    TPlayList nested(Random);
    nested.LoadFromFile(fileName, &seen);
    for (const TPlaylistItem* item = nested.Items.Head; item != nullptr; item = item->Next) {
        Items.Add()->CopyRecord(*item);
    }
    Items.Renumber();
    TellItemsChanged();
    return true;
}

TPlaylistItem* TPlayList::GetItem(int32_t index, bool makeCurrent) {
    Normalize();
    // A negative index means Current. The item returned is for the index as given, so an
    // out-of-range index gives nullptr even though SetCurrent brought Current into range.
    const int32_t at = index < 0 ? Current : index;
    if (makeCurrent) {
        SetCurrent(at);
    }
    return ItemAt(at);
}

bool TPlayList::Delete(int32_t index) {
    if (index < 0) {
        // Current is left as it was until the next Normalize.
        Items.Clear();
        TellItemsChanged();
        return true;
    }
    TPlaylistItem* item = ItemAt(index);
    if (item == nullptr) {
        return false;
    }
    // Deleting index 1 with Current 3 makes Current 2; deleting the current item leaves Current on
    // the same index, now the following item.
    Items.Delete(item);
    Items.Renumber();
    // The current item stays current when an item before it goes.
    if (index < Current) {
        --Current;
    }
    TellItemsChanged();
    return true;
}

bool TPlayList::Move(int32_t from, int32_t to) {
    TPlaylistItem* moving = ItemAt(from);
    TPlaylistItem* target = ItemAt(to);
    if (moving == nullptr || target == nullptr || from == to) {
        return false;
    }
    // The copy is linked after the target when moving down and before it when moving up, then the
    // original goes: [A,B,C,D] from 0 to 2 becomes [A,B,C,A',D], then [B,C,A',D], with A' at 2.
    auto copy = std::make_unique<TPlaylistItem>();
    copy->CopyRecord(*moving);
    if (from > to) {
        Items.InsertBefore(target, std::move(copy));
    } else {
        Items.Insert(target, std::move(copy));
    }
    Items.Delete(moving);
    Items.Renumber();
    // The current index follows its item.
    if (Current == from) {
        Current = to;
    } else if (from < Current && Current <= to) {
        --Current;
    } else if (to <= Current && Current < from) {
        ++Current;
    }
    TellItemsChanged();
    return true;
}

void TPlayList::SetItemProfile(int32_t index, const char16_t* profileFile, int32_t title) {
    TPlaylistItem* item = ItemAt(index);
    if (item == nullptr) {
        return;
    }
    // A null file or a title of 0 keeps the old value; no change notice is sent.
    if (profileFile != nullptr) {
        item->ProfileFile = profileFile;
    }
    if (title != 0) {
        item->ProfileTitle = title;
    }
}

int32_t TPlayList::SetCurrent(int32_t index) {
    // Stepping past the end goes to 0 with Repeat and stays on the last item without.
    Current = index;
    Normalize();
    return Current;
}

int32_t TPlayList::GetCurrent() {
    Normalize();
    return Current;
}

int32_t TPlayList::Next() {
    // Under Shuffle, direction is ignored.
    return Shuffle ? RandomIndex() : SetCurrent(GetCurrent() + 1);
}

int32_t TPlayList::Prev() {
    return Shuffle ? RandomIndex() : SetCurrent(GetCurrent() - 1);
}

int32_t TPlayList::First() {
    return SetCurrent(0);
}

int32_t TPlayList::Last() {
    return SetCurrent(Items.Count - 1);
}

int32_t TPlayList::RandomIndex() {
    if (Items.Count <= 1) {
        return SetCurrent(0);
    }
    const int32_t current = GetCurrent();
    // The draw is among the Count-1 other entries and skips over the current one, so it never
    // repeats it: with 4 items and current 1, draws 0, 1, 2 give 0, 2, 3.
    auto drawn = static_cast<int32_t>(Random() % static_cast<uint32_t>(Items.Count - 1));
    return SetCurrent(drawn >= current ? drawn + 1 : drawn);
}

int32_t TPlayList::IndexOf(const char16_t* path) const {
    if (path == nullptr) {
        return -1;
    }
    int32_t index = 0;
    for (const TPlaylistItem* item = Items.Head; item != nullptr; item = item->Next, ++index) {
        // An exact, case-sensitive comparison of the path as stored.
        if (item->Path == path) {
            return index;
        }
    }
    return -1;
}

void TPlayList::TellItemsChanged() const {
    if (ItemsChanged) {
        ItemsChanged();
    }
}

void TPlayList::Normalize() {
    Current = Normalized(Current);
}

int32_t TPlayList::Normalized(int32_t index) const {
    if (Items.Count == 0) {
        return -1;
    }
    if (index < 0) {
        return Repeat ? Items.Count - 1 : 0;
    }
    if (index >= Items.Count) {
        return Repeat ? 0 : Items.Count - 1;
    }
    return index;
}

TPlaylistItem* TPlayList::ItemAt(int32_t index) const {
    if (index < 0 || index >= Items.Count) {
        return nullptr;
    }
    TPlaylistItem* item = Items.Head;
    // Walks from the head, so lookups cost one step per index.
    for (int32_t i = 0; i < index; ++i) {
        item = item->Next;
    }
    return item;
}

std::u16string TPlayList::FullPath(const std::u16string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const auto absolute =
        std::filesystem::absolute(std::filesystem::path(plat::text::WideToAnsi(path)), error);
    if (error) {
        return path;
    }
    return plat::text::AnsiToWide(absolute.lexically_normal().string());
}

std::u16string TPlayList::EntryPath(const std::u16string& written) const {
    const std::string path = plat::text::WideToAnsi(written);
    // URLs, absolute paths and entries of an unnamed playlist stay as written; "clips\a.avi" in
    // "D:\lists\x.wsx" becomes "D:\lists\clips\a.avi".
    if (written.empty() || FileName_.empty() || plat::text::path::IsAbsolute(path) ||
        written.find(u"://") != std::u16string::npos) {
        return written;
    }
    const std::string folder = plat::text::path::Folder(plat::text::WideToAnsi(FileName_));
    return plat::text::AnsiToWide(
        std::filesystem::path(plat::text::path::Join(folder, path)).lexically_normal().string());
}

std::u16string TPlayList::VisitKey(const std::u16string& path) {
    std::error_code error;
    const auto resolved =
        std::filesystem::weakly_canonical(std::filesystem::path(plat::text::WideToAnsi(path)), error);
    return error ? FullPath(path) : plat::text::AnsiToWide(resolved.string());
}
