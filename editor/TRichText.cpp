/*
 * Converts subtitle event text between its override-tag source form and a Qt rich-text document
 * for the editor. Loading walks the parsed event's runs, applying each override operation to a
 * running font that starts from the style, and inserts words, blanks and breaks in that font's
 * format. Saving walks the document's blocks and fragments, writes a tag block whenever a
 * fragment's font differs from the running one, and joins the blocks with a line-break code. TFont
 * and QTextCharFormat convert both ways through Format and FontOf, with the charset carried in a
 * custom property. Helpers also flatten the text, stack the characters one per line, and reduce
 * pasted rich text to the attributes the view shows.
 */
#include "editor/TRichText.h"

#include "core/include/SubtitleRecords.h"
#include "subtitles/model/TOverrideOp.h"
#include "subtitles/model/TTextEvent.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <utility>
#include <vector>

namespace {

QColor ColourOf(uint32_t bgr) {
    // Colours are stored with red in the low byte, so 0x0000FF is pure red. BgrOf packs a QColor
    // back the same way.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t BgrOf(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
           (static_cast<uint32_t>(colour.blue()) << 16);
}

// Applies one override operation to the running attributes.
void Apply(const TOverrideOp& op, const TRichText::TFont& style, TRichText::TFont& font) {
    // Each on/off pair shares one assignment, with the flag true only for the On opcode.
    // RestoreStyle resets every attribute to the style, and unknown opcodes leave the font as it
    // is.
    switch (op.opcode) {
    case kOpRestoreStyle:
        font = style;
        break;
    case kOpBoldOn:
    case kOpBoldOff:
        font.Bold = op.opcode == kOpBoldOn;
        break;
    case kOpItalicOn:
    case kOpItalicOff:
        font.Italic = op.opcode == kOpItalicOn;
        break;
    case kOpUnderlineOn:
    case kOpUnderlineOff:
        font.Underline = op.opcode == kOpUnderlineOn;
        break;
    case kOpStrikeOn:
    case kOpStrikeOff:
        font.StrikeOut = op.opcode == kOpStrikeOn;
        break;
    case kOpColour:
    case kOpAlpha:
        font.Colour = op.colour & 0xFFFFFF;
        break;
    case kOpFontName:
        font.Face = QString::fromStdU16String(std::u16string(op.fontName));
        break;
    case kOpFontSize:
        font.Size = op.number;
        break;
    case kOpCharset:
        // The charset is kept to one byte, as in StyleFont.
        font.Charset = op.number & 0xFF;
        break;
    default:
        break;
    }
}

// The tag block that takes the running font to the character's.
std::u16string TagBlock(const TRichText::TFont& running, const TRichText::TFont& next,
                        const TRichText::TFont& style) {
    // When the target equals the style, a single reset tag replaces a list of the differences.
    if (next == style) {
        return u"{\\r}";
    }
    QString block = "{";
    // Only the attributes that differ from the running font are written.
    if (next.Face != running.Face) {
        block += "\\fn" + next.Face;
    }
    if (next.Size != running.Size) {
        block += QString("\\fs%1").arg(next.Size);
    }
    if (next.Charset != running.Charset) {
        block += QString("\\fe%1").arg(next.Charset);
    }
    if (next.Colour != running.Colour) {
        // Written as uppercase hex in the stored order, padded to at least two digits. Example:
        // Colour 0x5 gives \c&H05&.
        block += "\\c&H" + QString::number(next.Colour, 16).toUpper().rightJustified(2, QChar('0')) + "&";
    }
    if (next.Bold != running.Bold) {
        block += next.Bold ? "\\b1" : "\\b0";
    }
    if (next.Italic != running.Italic) {
        block += next.Italic ? "\\i1" : "\\i0";
    }
    return (block + "}").toStdU16String();
}

// The pasted run's format reduced to what the rich view shows, over the format at the cursor.
QTextCharFormat SupportedFormat(const QTextCharFormat& base, const QTextCharFormat& pasted) {
    // Starts from the format at the cursor, so the attributes the pasted run lacks keep the
    // cursor's.
    QTextCharFormat format = base;
    if (pasted.hasProperty(QTextFormat::FontFamilies)) {
        format.setFontFamilies(pasted.fontFamilies().toStringList());
    }
    if (pasted.hasProperty(QTextFormat::FontPointSize)) {
        // Point sizes are rounded to whole numbers. A pixel size is taken as the point size
        // without conversion.
        format.setFontPointSize(std::round(pasted.fontPointSize()));
    } else if (pasted.hasProperty(QTextFormat::FontPixelSize)) {
        format.setFontPointSize(pasted.intProperty(QTextFormat::FontPixelSize));
    }
    if (pasted.hasProperty(QTextFormat::ForegroundBrush) && pasted.foreground().style() != Qt::NoBrush) {
        QColor colour = pasted.foreground().color();
        // Pasted colours are made opaque.
        colour.setAlpha(255);
        format.setForeground(colour);
    }
    if (pasted.hasProperty(QTextFormat::FontWeight)) {
        // The weight is reduced to bold or normal: any weight from Bold upward counts as bold.
        format.setFontWeight(pasted.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
    }
    if (pasted.hasProperty(QTextFormat::FontItalic)) {
        format.setFontItalic(pasted.fontItalic());
    }
    if (pasted.hasProperty(QTextFormat::FontUnderline) ||
        pasted.hasProperty(QTextFormat::TextUnderlineStyle)) {
        format.setFontUnderline(pasted.fontUnderline());
    }
    if (pasted.hasProperty(QTextFormat::FontStrikeOut)) {
        format.setFontStrikeOut(pasted.fontStrikeOut());
    }
    if (pasted.hasProperty(TRichText::kCharsetProperty)) {
        format.setProperty(TRichText::kCharsetProperty,
                           pasted.property(TRichText::kCharsetProperty).toInt() & 0xFF);
    }
    return format;
}

} // namespace

bool TRichText::TFont::SameStyleSet(const TFont& other) const {
    // Compares only the four style flags; face, size, colour and charset are not part of the set.
    return Bold == other.Bold && Italic == other.Italic && Underline == other.Underline &&
           StrikeOut == other.StrikeOut;
}

TRichText::TFont TRichText::StyleFont(const TSubtitleStyleRecord& style) {
    TFont font;
    font.Face = QString::fromStdU16String(std::u16string(style.fontName));
    font.Size = style.fontSize;
    // The alpha byte of the primary colour is dropped, keeping only the colour.
    font.Colour = style.primaryColour & 0xFFFFFF;
    font.Charset = style.encoding & 0xFF;
    font.Bold = style.bold != 0;
    font.Italic = style.italic != 0;
    font.Underline = style.underline != 0;
    font.StrikeOut = style.strikeout != 0;
    return font;
}

QTextCharFormat TRichText::Format(const TFont& font) {
    QTextCharFormat format;
    format.setFontFamilies({font.Face});
    // A size of 0 or less leaves the point size unset.
    if (font.Size > 0) {
        format.setFontPointSize(font.Size);
    }
    format.setForeground(ColourOf(font.Colour));
    format.setFontWeight(font.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.Italic);
    format.setFontUnderline(font.Underline);
    format.setFontStrikeOut(font.StrikeOut);
    format.setProperty(kCharsetProperty, font.Charset);
    return format;
}

TRichText::TFont TRichText::FontOf(const QTextCharFormat& format) {
    TFont font;
    const QStringList families = format.fontFamilies().toStringList();
    font.Face = families.isEmpty() ? QString() : families.front();
    // A fractional point size is truncated toward zero.
    font.Size = static_cast<int32_t>(format.fontPointSize());
    font.Colour = BgrOf(format.foreground().color());
    font.Charset = format.property(kCharsetProperty).toInt();
    font.Bold = format.fontWeight() >= QFont::Bold;
    font.Italic = format.fontItalic();
    font.Underline = format.fontUnderline();
    font.StrikeOut = format.fontStrikeOut();
    return font;
}

void TRichText::SourceToRich(const TTextEvent& parsed, const TFont& style, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    TFont font = style;
    // The first block takes the style's format, so empty text still shows in the style's font.
    cursor.setBlockCharFormat(Format(style));
    // The walk stops at the end run, or at a null run.
    for (const TTextRun* run = parsed.GetRun(kFirstRun); run != nullptr && run->Kind() != kRunEnd;
         run = parsed.NextRun(run)) {
        switch (run->Kind()) {
        case kRunOverrideBlock: {
            TOverrideOpReader reader = parsed.GetOpcodes(run);
            for (TOverrideOp op; reader.Next(op);) {
                Apply(op, style, font);
            }
            break;
        }
        case kRunBlanks:
        case kRunHardBlank:
            // Blank and hard-blank runs both become `count` plain spaces in the running font.
            cursor.insertText(QString(run->count, QChar(' ')), Format(font));
            break;
        case kRunSoftBreak:
        case kRunHardBreak:
            // Soft and hard breaks both start a new block, so the two are not told apart in the
            // rich view.
            cursor.insertBlock(QTextBlockFormat(), Format(font));
            break;
        case kRunWord:
            cursor.insertText(QString::fromStdU16String(std::u16string(parsed.GetRunText(run))),
                              Format(font));
            break;
        default:
            break;
        }
    }
}

std::u16string TRichText::RichToSource(const QTextDocument& document, const TFont& style,
                                       const TLayout& layout) {
    std::u16string source;
    // An alignment tag is written only when it differs from the style's alignment; a position tag
    // only when the layout is positioned.
    if (layout.Alignment != layout.StyleAlignment) {
        source += QString("{\\a%1}").arg(layout.Alignment).toStdU16String();
    }
    if (layout.Positioned) {
        source += QString("{\\pos(%1,%2)}").arg(layout.X).arg(layout.Y).toStdU16String();
    }
    // Blocks are joined with \N only for an advanced, positioned layout; any other layout uses \n.
    const std::u16string lineBreak = layout.Advanced && layout.Positioned ? u"\\N" : u"\\n";
    TFont running = style;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            source += lineBreak;
        }
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const TFont font = FontOf(piece.charFormat());
            // A tag block goes out only when face, size, colour or the style flags change;
            // `running` then follows the fragment.
            if (!(font.Face == running.Face && font.Size == running.Size && font.Colour == running.Colour &&
                  font.SameStyleSet(running))) {
                source += TagBlock(running, font, style);
                running = font;
            }
            source += piece.text().toStdU16String();
        }
    }
    return source;
}

std::u16string TRichText::PlainSource(const QTextDocument& document) {
    std::u16string source;
    // Blocks are joined with \N, and no formatting tags are written.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            source += u"\\N";
        }
        source += block.text().toStdU16String();
    }
    return source;
}

void TRichText::MakeVertical(QTextDocument& document) {
    // Each block's position and text are collected first, because the insertions below move the
    // positions of later blocks.
    std::vector<std::pair<int, QString>> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        lines.emplace_back(block.position(), block.text());
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // From the end, so that the positions still to visit do not move.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const QString& text = line->second;
        // i stops at 1, so a break goes before every character but the first. Example: "abc"
        // becomes a, b and c on three lines.
        for (int i = static_cast<int>(text.size()) - 1; i > 0; --i) {
            // No break goes between the two halves of a surrogate pair, so the pair stays one
            // character.
            if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) {
                continue;
            }
            cursor.setPosition(line->first + i);
            // The new block keeps the character format found at the cursor.
            cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
        }
    }
    cursor.endEditBlock();
}

void TRichText::InsertFiltered(QTextCursor& cursor, const QTextDocument& pasted) {
    // One edit block makes the whole paste, selection removal included, a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QTextCharFormat base = cursor.charFormat();
    bool firstLine = true;
    // Starts a new block before every pasted block but the first, so the first joins the cursor's
    // current line.
    const auto newLine = [&] {
        if (!firstLine) {
            cursor.insertBlock(QTextBlockFormat(), base);
        }
        firstLine = false;
    };
    for (QTextBlock block = pasted.begin(); block.isValid(); block = block.next()) {
        newLine();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QTextCharFormat format = SupportedFormat(base, piece.charFormat());
            QString text = piece.text();
            // Object replacement characters, which stand for embedded objects, are dropped from
            // the text.
            text.remove(QChar::ObjectReplacementCharacter);
            // Line separators inside a fragment become new blocks in the cursor's base format.
            const QStringList lines = text.split(QChar::LineSeparator);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0) {
                    cursor.insertBlock(QTextBlockFormat(), base);
                }
                cursor.insertText(lines[i], format);
            }
        }
    }
    cursor.endEditBlock();
}
