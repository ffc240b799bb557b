#include "editor/ui/TQtFormatDialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// The charsets a SubStation "\fe" tag names, with the names font choosers give them.
constexpr std::array<std::pair<int, const char*>, 17> kCharsets{{
    {0, "Western"},
    {1, "Default"},
    {2, "Symbol"},
    {128, "Japanese"},
    {129, "Hangul"},
    {134, "Chinese (simplified)"},
    {136, "Chinese (traditional)"},
    {161, "Greek"},
    {162, "Turkish"},
    {163, "Vietnamese"},
    {177, "Hebrew"},
    {178, "Arabic"},
    {186, "Baltic"},
    {204, "Cyrillic"},
    {222, "Thai"},
    {238, "Central European"},
    {255, "OEM/DOS"},
}};

// Whether the family's style slants (the font database does not call every oblique style italic).
bool Slanted(const QString& family, const QString& style) {
    return QFontDatabase::italic(family, style) || style.contains("Italic", Qt::CaseInsensitive) ||
           style.contains("Oblique", Qt::CaseInsensitive);
}

// The family's style that is bold and italic as asked: of those, the one nearest to the regular (or
// bold) weight and then the one of the shortest name, so that a plain font starts on "Book" or
// "Regular" rather than on the list's first style.
QString MatchingStyle(const QString& family, bool bold, bool italic) {
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::bold(family, style) != bold || Slanted(family, style) != italic) {
            continue;
        }
        const int distance =
            std::abs(QFontDatabase::weight(family, style) - (bold ? QFont::Bold : QFont::Normal));
        if (best.isEmpty() || distance < bestDistance ||
            (distance == bestDistance && style.size() < best.size())) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

bool FontSlants(const QFont& font) {
    return font.italic() || Slanted(font.family(), font.styleName());
}

// Another family chosen in the chooser keeps the weight and slant shown before it: by itself the
// chooser takes the new family's first listed style, which may be oblique or light.
void KeepStyleAcrossFamilies(QFontDialog* chooser, bool bold, bool italic) {
    struct Shown {
        QString family;
        bool bold;
        bool italic;
    };
    auto shown = std::make_shared<Shown>(Shown{chooser->currentFont().family(), bold, italic});
    QObject::connect(chooser, &QFontDialog::currentFontChanged, chooser, [chooser, shown](const QFont& font) {
        if (font.family() == shown->family) {
            shown->bold = font.bold();
            shown->italic = FontSlants(font);
            return;
        }
        shown->family = font.family();
        const QString style = MatchingStyle(font.family(), shown->bold, shown->italic);
        if (!style.isEmpty()) {
            QFont kept(font);
            kept.setStyleName(style);
            chooser->setCurrentFont(kept);
        }
    });
}

QColor ColourOf(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

QString TQtFormatDialogs::CharsetName(int32_t charset) {
    for (const auto& [value, name] : kCharsets) {
        if (value == charset) {
            return name;
        }
    }
    return QString::number(charset);
}

bool TQtFormatDialogs::ChooseFont(TRichText::TFont& font) {
    QDialog dialog(owner_);
    dialog.setObjectName("FontDialog");
    dialog.setWindowTitle("Font");
    auto* layout = new QVBoxLayout(&dialog);
    // The font chooser sits inside the dialog, so that the charset list can stand beside it.
    auto* chooser = new QFontDialog(&dialog);
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont initial(font.Face);
    initial.setPointSize(std::max(1, font.Size));
    initial.setBold(font.Bold);
    initial.setItalic(font.Italic);
    initial.setStyleName(MatchingStyle(font.Face, font.Bold, font.Italic));
    chooser->setCurrentFont(initial);
    const QString shownFamily = chooser->currentFont().family();
    KeepStyleAcrossFamilies(chooser, font.Bold, font.Italic);
    layout->addWidget(chooser);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Script:", &dialog));
    auto* charsets = new QComboBox(&dialog);
    charsets->setObjectName("Cb_Charset");
    for (const auto& [value, name] : kCharsets) {
        charsets->addItem(name, value);
    }
    const int current = charsets->findData(font.Charset);
    charsets->setCurrentIndex(current >= 0 ? current : 0);
    row->addWidget(charsets, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QFont chosen = chooser->currentFont();
    // A face this system lacks shows as the family standing in for it: the face stays unless another
    // family is chosen.
    if (chosen.family() != shownFamily) {
        font.Face = chosen.family();
    }
    font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : font.Size;
    font.Charset = charsets->currentData().toInt();
    font.Bold = chosen.bold();
    font.Italic = FontSlants(chosen);
    return true;
}

bool TQtFormatDialogs::ChooseColour(uint32_t& colour) {
    const QColor chosen = QColorDialog::getColor(ColourOf(colour), owner_, "Color");
    if (!chosen.isValid()) {
        return false;
    }
    colour = static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
             (static_cast<uint32_t>(chosen.blue()) << 16);
    return true;
}
