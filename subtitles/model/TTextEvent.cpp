/*
 * Keeps a subtitle text event's record and its text, parses the text into a byte block of runs
 * with a separate compacted text, and writes both back out. AttachRecord either borrows a
 * serialised record and the text stored after it, or switches to the record embedded in the event.
 * Any change of text first copies borrowed text into OwnText, so the borrowed block is only read.
 * BuildRuns walks the text, passing "{…}" blocks to TOverrideBlockParser and words, blanks and
 * breaks to TRunBlockBuilder; word runs index Compacted. GetRun and NextRun walk the block by byte
 * offsets, and WriteSsaText uses them to rebuild tagged text.
 */
#include "subtitles/model/TTextEvent.h"

#include "foundation/TMemoryObject.h"
#include "platform/text/CodePage.h"
#include "platform/text/WideString.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/TOverrideBlockParser.h"
#include "subtitles/model/TRunBlockBuilder.h"
#include "subtitles/model/TTextLayout.h"
#include "subtitles/model/TTextPainter.h"

#include <cstring>
#include <utility>

namespace {

// The tag an opcode is written back as.
void WriteOpcodeTag(TMemoryObject& out, const TOverrideOp& op) {
    // Each listed opcode writes one tag, and any other opcode writes nothing. Numeric arguments
    // are cast to int.
    switch (op.opcode) {
    case kOpRestoreStyle:
        out.AppendString(u"\\r");
        break;
    case kOpBoldOn:
    case kOpBoldOff:
        out.AppendFormat(u"\\b%d", op.opcode == kOpBoldOn ? 1 : 0);
        break;
    case kOpOutline:
        out.AppendFormat(u"\\BORD%d", static_cast<int>(op.number));
        break;
    case kOpBlurEdgesOn:
    case kOpBlurEdgesOff:
        out.AppendFormat(u"\\be%d", op.opcode == kOpBlurEdgesOn ? 1 : 0);
        break;
    case kOpItalicOn:
    case kOpItalicOff:
        out.AppendFormat(u"\\i%d", op.opcode == kOpItalicOn ? 1 : 0);
        break;
    case kOpUnderlineOn:
    case kOpUnderlineOff:
        out.AppendFormat(u"\\u%d", op.opcode == kOpUnderlineOn ? 1 : 0);
        break;
    case kOpStrikeOn:
    case kOpStrikeOff:
        out.AppendFormat(u"\\s%d", op.opcode == kOpStrikeOn ? 1 : 0);
        break;
    case kOpShadow:
        out.AppendFormat(u"\\SHAD%d", static_cast<int>(op.number));
        break;
    case kOpColour:
    case kOpAlpha:
        if (op.colourIndex != 0) {
            // A nonzero index writes all eight hex digits. For example, index 3 with colour
            // 0x00FF0000 gives "\3c&H00FF0000&".
            out.AppendFormat(u"\\%d%c&H%08X&", static_cast<int>(op.colourIndex),
                             op.opcode == kOpColour ? u'c' : u'a', op.colour);
        } else {
            // Six digits always: the reader takes 1, 2, 4, 6 or 8 digits only.
            out.AppendFormat(u"\\c&H%06X&", op.colour & 0xFFFFFFu);
        }
        break;
    case kOpFontName:
        out.AppendString(u"\\fn");
        // The name is appended by its length, with no terminator.
        out.AppendChars(op.fontName.data(), static_cast<std::int32_t>(op.fontName.size()));
        break;
    case kOpScaleX:
        out.AppendFormat(u"\\fscx%d", static_cast<int>(op.number));
        break;
    case kOpScaleY:
        out.AppendFormat(u"\\fscy%d", static_cast<int>(op.number));
        break;
    case kOpSpacing:
        out.AppendFormat(u"\\fsp%d", static_cast<int>(op.number));
        break;
    case kOpFontSize:
        out.AppendFormat(u"\\fs%d", static_cast<int>(op.number));
        break;
    case kOpCharset:
        out.AppendFormat(u"\\fe%d", static_cast<int>(op.number));
        break;
    default:
        break;
    }
}

// "{tags}"; a block without opcodes (only tags that are not written back) writes nothing, since "{}"
// would read back as text.
void WriteOverrideBlock(TMemoryObject& out, TOverrideOpReader reader) {
    TOverrideOp op;
    // The first op is read here, so the do-while writes it before asking for the next.
    if (!reader.Next(op)) {
        return;
    }
    out.AppendString(u"{");
    do {
        WriteOpcodeTag(out, op);
    } while (reader.Next(op));
    out.AppendString(u"}");
}

} // namespace

TTextEvent::TTextEvent() : TSubEvents(kSubItemText) {}

TTextEvent::~TTextEvent() = default;

bool TTextEvent::GetStyleName(const char16_t*& name) const {
    // Without a record, `name` is left untouched.
    if (!TextRecord) {
        return false;
    }
    name = TextRecord->styleName;
    return true;
}

void TTextEvent::Layout(plat::gdi::TextMeasurer*, TFontPool* pool) {
    if (pool != nullptr) {
        // -1 means no wrap override, because layout only applies overrides of 0 or more. The
        // measurer is not used.
        LayoutWith(*pool, -1);
    }
}

void TTextEvent::LayoutWith(TFontPool& pool, std::int32_t wrapOverride) {
    TTextLayout::Layout(*this, pool, wrapOverride);
}

bool TTextEvent::Draw(plat::gdi::Dc* dc, std::int32_t x, std::int32_t y, std::int32_t colourIndex,
                      TFontPool* pool, double verticalScale, double) {
    if (dc == nullptr || pool == nullptr) {
        return false;
    }
    TTextPainter::DrawRuns(*this, *dc, x, y, colourIndex, *pool, verticalScale);
    return true;
}

void TTextEvent::Reparse(const TSubtitleStyleRecord* style) {
    // Pointer identity decides this: only the exact bound style record triggers a rebuild.
    if (style == GetStyle()) {
        BuildRuns();
    }
}

void TTextEvent::CreateRecord() {
    AttachRecord(nullptr);
}

std::size_t TTextEvent::GetRecordSize() const {
    return TextEventWireSize(TextPresent, GetText().size());
}

std::size_t TTextEvent::WriteRecord(void* destination, std::size_t capacity) const {
    const std::size_t size = GetRecordSize();
    // On a missing record, a null destination or too small a capacity, nothing is written and 0 is
    // returned.
    if (!TextRecord || !destination || capacity < size) {
        return 0;
    }
    auto* out = static_cast<std::byte*>(destination);
    // Working on a copy keeps the live record's size field unchanged.
    TTextEventRecord copy = *TextRecord;
    copy.head.size = static_cast<std::uint32_t>(size);
    std::memcpy(out, &copy, sizeof copy);
    if (TextPresent) {
        const std::u16string_view text = GetText();
        // The record is copied first, so the text written from kTextEventTextOffset takes any
        // bytes the two share.
        std::memcpy(out + kTextEventTextOffset, text.data(), text.size() * sizeof(char16_t));
        const char16_t zero = 0;
        // The terminator is written explicitly, and GetRecordSize counts it.
        std::memcpy(out + kTextEventTextOffset + text.size() * sizeof(char16_t), &zero, sizeof zero);
    }
    return size;
}

TTextEventRecord* TTextEvent::AttachRecord(TTextEventRecord* record) {
    if (Borrowed && TextPresent) {
        OwnText.assign(BorrowedText, BorrowedLength); // the old block is not ours to keep reading
    }
    BorrowedText = nullptr;
    BorrowedLength = 0;
    if (record) {
        TextRecord = record;
        Borrowed = true;
        // Forcing a terminator in the last unit keeps reads of the style name inside the field.
        TextRecord->styleName[kStyleNameUnits - 1] = u'\0';
        const std::uint32_t size = TextRecord->head.size;
        TextPresent = size > kTextEventRecordBytes;
        OwnText.clear();
        if (TextPresent) {
            BorrowedText = reinterpret_cast<const char16_t*>(reinterpret_cast<std::byte*>(record) +
                                                             kTextEventTextOffset);
            BorrowedLength =
                plat::text::WLenBounded(BorrowedText, (size - kTextEventTextOffset) / sizeof(char16_t));
        }
    } else {
        // The embedded record is zeroed each time before use, so nothing from an earlier owned
        // record survives.
        OwnedTextRecord = TTextEventRecord{};
        TextRecord = &OwnedTextRecord;
        Borrowed = false;
        SetFixedText(TextRecord->styleName, kStyleNameUnits, u"Default");
        TextRecord->head.kind = GetKind();
        TextRecord->head.posX = -1;
        TextRecord->head.posY = -1;
        TextRecord->wrapStyle = kDefaultWrapStyle;
    }
    // The base class is given this record's header, with a flag that is true only for the owned
    // record.
    DesignateRecord(&TextRecord->head, !Borrowed);
    TextChanged = true;
    return TextRecord;
}

void TTextEvent::SetText(const char16_t* text, bool append) {
    // A null pointer drops the text, unlike an empty string, which keeps the text present but
    // empty.
    if (!text) {
        BorrowedText = nullptr;
        BorrowedLength = 0;
        OwnText.clear();
        TextPresent = false;
        TextChanged = true;
        return;
    }
    SetText(std::u16string_view(text, plat::text::WLen(text)), append);
}

void TTextEvent::SetText(std::u16string_view text, bool append) {
    if (BorrowedText) {
        // Borrowed text is copied first, so an append has its base and the record block is never
        // written.
        OwnText.assign(BorrowedText, BorrowedLength);
        BorrowedText = nullptr;
        BorrowedLength = 0;
    }
    // Appending without existing text acts as a replace.
    if (append && TextPresent) {
        OwnText.append(text);
    } else {
        OwnText.assign(text);
    }
    TextPresent = true;
    TextChanged = true;
}

bool TTextEvent::SetTextAnsi(const char* text, std::uint32_t codePage, bool append) {
    std::u16string wide;
    // If there is no text or the conversion fails, the current text stays as it was.
    if (!text || !plat::text::MultiByteToWide(codePage, text, wide)) {
        return false;
    }
    SetText(std::u16string_view(wide), append);
    return true;
}

std::u16string_view TTextEvent::GetText() const {
    if (!TextPresent) {
        return {};
    }
    // A borrowed view points into the record block and is valid only while that block is.
    return BorrowedText ? std::u16string_view(BorrowedText, BorrowedLength) : std::u16string_view(OwnText);
}

void TTextEvent::BuildRuns() {
    Runs.clear();
    Compacted.clear();
    TTextEventRecord* record = TextRecord;
    if (record) {
        // The position is reset on every parse, and only a positioning block in this text sets it
        // again.
        record->head.posX = -1;
        record->head.posY = -1;
        record->head.positioned = 0;
        record->head.placedByPosition = 0;
    }
    if (!TextPresent) {
        return;
    }
    const std::u16string_view text = GetText();
    TRunBlockBuilder builder(Runs);
    // Parsing starts from the record's values, so alignment and wrap overrides from earlier parses
    // carry into this one.
    std::int32_t alignment = record ? record->alignment : 0;
    std::int32_t wrapStyle = record ? record->wrapStyle : kDefaultWrapStyle;
    bool drawing = false;
    const auto written = [this] { return static_cast<std::int32_t>(Compacted.size()); };
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'{') {
            // If the parse fails, the '{' falls through and is kept as a word character.
            if (auto block = TOverrideBlockParser(text, i, alignment, wrapStyle).Parse()) {
                alignment = block->alignment;
                wrapStyle = block->wrapStyle;
                if (block->positioned && record) {
                    record->head.posX = block->posX;
                    record->head.posY = block->posY;
                    record->head.positioned = 1;
                    record->head.placedByPosition = 1;
                }
                // The drawing state changes only when a block sets it explicitly.
                drawing = block->drawing.value_or(drawing);
                if (block->keepsRun) {
                    // The run's offset is the count of compacted characters so far. A block with
                    // keepsRun unset leaves no run but keeps its alignment, wrap and position
                    // effects.
                    builder.AppendOverrideBlock(written(), block->opcodes);
                }
                i = block->end;
                continue;
            }
        }
        if (drawing) {
            // In drawing mode, characters are skipped one at a time, but '{' is still parsed so a
            // block can end drawing.
            ++i; // drawing commands are not text
        } else if (c == u' ') {
            std::size_t end = i;
            // A stretch of spaces becomes one blank run. For example, "a   b" gives a blank of
            // count 3 at offset 1, and the spaces never enter Compacted.
            while (end < text.size() && text[end] == u' ') {
                ++end;
            }
            builder.Append(kRunBlanks, written(), static_cast<std::int32_t>(end - i));
            i = end;
        } else if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'n' || text[i + 1] == u'N')) {
            // "\n" is a soft break and "\N" a hard one. Both characters are consumed and neither
            // enters Compacted; any other backslash is kept as a word character.
            builder.Append(text[i + 1] == u'n' ? kRunSoftBreak : kRunHardBreak, written(), 1);
            i += 2;
        } else {
            // The run is noted before the push, so its offset is the character's own index in
            // Compacted.
            builder.AddWordChar(written());
            Compacted.push_back(c);
            ++i;
        }
    }
    // The end run is always added, so a present but empty text still has one run.
    builder.Append(kRunEnd, written(), 0);
    if (record) {
        // The final values are stored back so the next parse starts from them.
        record->alignment = alignment;
        record->wrapStyle = wrapStyle;
    }
}

bool TTextEvent::WriteSsaText(TMemoryObject& out, bool layoutBreaks) const {
    if (Runs.empty()) {
        return false;
    }
    if (TextRecord && TextRecord->alignment >= kOverrideTagBit) {
        // Only values marked as tag overrides are written, using their low seven bits.
        out.AppendFormat(u"{\\a%d}", TextRecord->alignment & 0x7F);
    }
    if (TextRecord && TextRecord->wrapStyle >= kOverrideTagBit) {
        out.AppendFormat(u"{\\q%d}", TextRecord->wrapStyle & 0x7F);
    }
    // The position lives in the record once parsed; without writing it back it would be lost.
    if (IsPositioned()) {
        out.AppendFormat(u"{\\pos(%d,%d)}", TextRecord->head.posX, TextRecord->head.posY);
    }
    // Blank runs with nothing written between them (only a block that leaves no run or writes no tag
    // separated them) are written as one blank: they read back as one run.
    std::int32_t afterBlank = -1; // where the output ended after the last blank run
    for (const TTextRun* run = GetRun(kFirstRun); run; run = NextRun(run)) {
        switch (run->Kind()) {
        case kRunBlanks:
            // A blank is skipped when nothing has been written since the last one. For example,
            // blank, then a block writing no tags, then blank gives one space.
            if (out.Used != afterBlank) {
                out.AppendString(u" ");
            }
            afterBlank = out.Used;
            break;
        case kRunHardBlank:
            out.AppendString(layoutBreaks ? u" " : u"\\H");
            break;
        case kRunSoftBreak:
            out.AppendString(layoutBreaks ? u" " : u"\\n");
            break;
        case kRunHardBreak:
            out.AppendString(u"\\N");
            break;
        case kRunWord: {
            const std::u16string_view word = GetRunText(run);
            out.AppendChars(word.data(), static_cast<std::int32_t>(word.size()));
            break;
        }
        case kRunOverrideBlock:
            WriteOverrideBlock(out, GetOpcodes(run));
            break;
        default:
            break;
        }
        // A hard break ends its line itself: only the lines the layout ends get a soft break.
        if (layoutBreaks && run->BreaksLine() && run->Kind() != kRunHardBreak) {
            out.AppendString(u"\\n");
        }
    }
    // The counted terminator makes out.Used include it.
    out.AppendNul();
    return true;
}

void TTextEvent::Assign(const TTextEvent& other) {
    if (&other == this) {
        return;
    }
    if (other.TextRecord) {
        // Switching to the owned record first keeps the copied bytes from overwriting a borrowed
        // block.
        if (!TextRecord || Borrowed) {
            AttachRecord(nullptr);
        }
        *TextRecord = *other.TextRecord;
        SetKind(other.GetKind());
    }
    if (other.TextPresent) {
        // The text ends up in OwnText, so the copy no longer depends on the other event's storage.
        SetText(other.GetText(), false);
    } else {
        SetText(nullptr, false);
    }
    // Run offsets are relative to the block, so the copied runs stay valid over the copied
    // Compacted.
    Runs = other.Runs;
    Compacted = other.Compacted;
}

TTextRun* TTextEvent::GetRun(std::int32_t offset) {
    return const_cast<TTextRun*>(std::as_const(*this).GetRun(offset));
}

const TTextRun* TTextEvent::GetRun(std::int32_t offset) const {
    if (offset == kFirstRun) {
        // The kFirstRun value is mapped to the offset just after the block's leading word.
        offset = kFirstRunOffset;
    }
    // The whole run header must fit inside the block, or there is no run at this offset.
    if (offset < kFirstRunOffset || static_cast<std::size_t>(offset) + sizeof(TTextRun) > Runs.size()) {
        return nullptr;
    }
    return reinterpret_cast<const TTextRun*>(Runs.data() + offset);
}

TTextRun* TTextEvent::NextRun(const TTextRun* run) {
    return const_cast<TTextRun*>(std::as_const(*this).NextRun(run));
}

const TTextRun* TTextEvent::NextRun(const TTextRun* run) const {
    // Runs only ever link forward; a link that does not would be a damaged block.
    if (!run || run->next <= OffsetOf(run)) {
        return nullptr;
    }
    return GetRun(run->next);
}

std::int32_t TTextEvent::OffsetOf(const TTextRun* run) const {
    return static_cast<std::int32_t>(reinterpret_cast<const std::byte*>(run) - Runs.data());
}

TOverrideOpReader TTextEvent::GetOpcodes(const TTextRun* run) const {
    if (!run || run->Kind() != kRunOverrideBlock) {
        return TOverrideOpReader({});
    }
    // The opcodes follow the run header directly, and the reader is given the rest of the block.
    return TOverrideOpReader(std::span<const std::byte>(Runs).subspan(OffsetOf(run) + sizeof(TTextRun)));
}

std::u16string_view TTextEvent::GetRunText(const TTextRun* run) const {
    // The indexes must stay inside Compacted. For example, first 4 with count 3 needs at least 7
    // characters.
    if (!run || run->Kind() != kRunWord || run->first < 0 || run->count < 0 ||
        static_cast<std::size_t>(run->first) + static_cast<std::size_t>(run->count) > Compacted.size()) {
        return {};
    }
    return std::u16string_view(Compacted).substr(run->first, run->count);
}
