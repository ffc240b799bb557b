/*
 * Builds the table that ties named dialog controls to fields of the settings records, then moves
 * values through it. Table collects rows page by page, Missing reports names the form lacks,
 * SetLimits sets spin ranges and edit lengths, ToControls fills the controls and FromControls
 * writes them back. Each control is looked up by object name and type on every pass, and a row
 * whose control is absent or of another type is skipped without error. The field variant is read
 * and written through NumberOf, SetNumber, TextOf and SetText, so one row kind can serve fields of
 * several widths. SetLimits should run before ToControls, since a spin box clamps setValue to its
 * current range.
 */
#include "shared_ui/config/TConfigBindings.h"

#include "player/model/settings/THintValues.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/TColorSwatch.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

using Kind = TConfigBinding::Kind;

// Lets std::visit take one lambda per field type.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };

// Every numeric field reads as an int32, with a flag giving 0 or 1, and text fields read as 0. A
// uint32 colour in 0x00BBGGRR form fits without changing sign.
std::int32_t NumberOf(const TConfigBinding::Field& field) {
    return std::visit(Overloaded{[](bool* value) { return *value ? 1 : 0; },
                                 [](std::int32_t* value) { return *value; },
                                 [](std::uint8_t* value) { return static_cast<std::int32_t>(*value); },
                                 [](std::uint32_t* value) { return static_cast<std::int32_t>(*value); },
                                 [](std::string*) { return 0; }, [](TWideField) { return 0; }},
                      field);
}

// Writes a number into numeric fields and ignores text fields. Narrower fields keep only the low
// bits, e.g. 300 stored in a uint8 becomes 44.
void SetNumber(const TConfigBinding::Field& field, std::int32_t number) {
    std::visit(Overloaded{[number](bool* value) { *value = number != 0; },
                          [number](std::int32_t* value) { *value = number; },
                          [number](std::uint8_t* value) { *value = static_cast<std::uint8_t>(number); },
                          [number](std::uint32_t* value) { *value = static_cast<std::uint32_t>(number); },
                          [](std::string*) {}, [](TWideField) {}},
               field);
}

// A wide field is read up to its terminator. A numeric field becomes its decimal text, e.g. a font
// size of 12 becomes "12" for its label.
QString TextOf(const TConfigBinding::Field& field) {
    if (auto* const* text = std::get_if<std::string*>(&field)) {
        return QString::fromStdString(**text);
    }
    if (const auto* wide = std::get_if<TWideField>(&field)) {
        const std::u16string_view units(wide->Data, std::char_traits<char16_t>::length(wide->Data));
        return QString::fromStdU16String(std::u16string(units));
    }
    return QString::number(NumberOf(field));
}

// How many units of the text fit in `maxUnits` without splitting a surrogate pair.
std::size_t WideCutLength(const std::u16string& text, std::size_t maxUnits) {
    if (text.size() <= maxUnits) {
        return text.size();
    }
    // Example: with maxUnits 3, if unit 2 is a high surrogate (0xD800 to 0xDBFF), its low half
    // would be cut off, so only 2 units are kept.
    const bool splitsPair = maxUnits > 0 && text[maxUnits - 1] >= 0xD800 && text[maxUnits - 1] <= 0xDBFF;
    return splitsPair ? maxUnits - 1 : maxUnits;
}

// Text fields take the string as UTF-8, and a wide field is cut to leave one unit for the
// terminator. Numeric fields take the text as a decimal number.
void SetText(const TConfigBinding::Field& field, const QString& text) {
    if (auto* const* target = std::get_if<std::string*>(&field)) {
        **target = text.toStdString();
    } else if (const auto* wide = std::get_if<TWideField>(&field)) {
        const std::u16string units = text.toStdU16String();
        const std::size_t count = WideCutLength(units, wide->Units - 1);
        std::copy_n(units.data(), count, wide->Data);
        wide->Data[count] = u'\0';
    } else {
        bool valid = false;
        const std::int32_t number = text.toInt(&valid);
        // Text that is not a number, such as an empty label, leaves the field as it was.
        if (valid) {
            SetNumber(field, number);
        }
    }
}

// findChild searches all descendants and returns null when no child has the name or the named
// child is not a Control. A name bound to the wrong widget type is therefore skipped like a
// missing one.
template <class Control> Control* Find(const QWidget& form, std::string_view name) {
    return form.findChild<Control*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// Unchecks every button of an exclusive set (its group refuses that while exclusive).
void UncheckAll(const QWidget& form, const TConfigBinding& binding) {
    for (const auto& [name, value] : binding.Buttons) {
        if (auto* button = Find<QAbstractButton>(form, name)) {
            QButtonGroup* group = button->group();
            // The group's exclusivity and the button's own auto-exclusivity are both lifted and
            // then restored as they were, since either one keeps a checked button from being
            // unchecked.
            const bool exclusive = group != nullptr && group->exclusive();
            const bool autoExclusive = button->autoExclusive();
            if (group != nullptr) {
                group->setExclusive(false);
            }
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(autoExclusive);
            if (group != nullptr) {
                group->setExclusive(exclusive);
            }
        }
    }
}

void RadioToControls(const TConfigBinding& binding, QWidget& form) {
    // Mask -1 compares the whole field, while a narrower mask compares only its own bits. Example:
    // alignment 6 with the Bt_Left row's mask 0x3 gives 2, which checks Bt_Center, and with the
    // Bt_Top row's mask 0xC gives 4, which checks Bt_Top.
    const std::int32_t bits = NumberOf(binding.Value) & binding.Mask;
    const auto& buttons = binding.Buttons;
    auto chosen =
        std::find_if(buttons.begin(), buttons.end(), [bits](const auto& b) { return b.second == bits; });
    if (chosen == buttons.end() && binding.Fallback >= 0) {
        // Example: an OutlineStyle of 2 matches no button of its row, so Fallback 0 checks
        // Rb_BestOutlines.
        chosen = buttons.begin() + binding.Fallback;
    }
    if (chosen == buttons.end()) {
        // With no match and no fallback, no button stays checked, so FromControls finds none and
        // leaves the field unchanged.
        UncheckAll(form, binding);
    } else if (auto* button = Find<QAbstractButton>(form, chosen->first)) {
        // Checking one button of an exclusive set unchecks the others.
        button->setChecked(true);
    }
}

// The first checked button wins, and its value replaces only the Mask bits. Example: alignment 6
// with Bt_Right (3) checked and mask 0x3 gives (6 & ~3) | 3 = 7. With Mask -1, the value replaces
// the whole field.
void RadioFromControls(const TConfigBinding& binding, const QWidget& form) {
    for (const auto& [name, value] : binding.Buttons) {
        const auto* button = Find<QAbstractButton>(form, name);
        if (button != nullptr && button->isChecked()) {
            SetNumber(binding.Value, (NumberOf(binding.Value) & ~binding.Mask) | value);
            return;
        }
    }
}

// The speeds 2 to 8 of the list; the first is fixed.
void AddSeekSpeeds(std::vector<TConfigBinding>& table, Tag_PlayerConfig& player) {
    static constexpr std::string_view kNames[] = {"Ud_SeekSpeed_2", "Ud_SeekSpeed_3", "Ud_SeekSpeed_4",
                                                  "Ud_SeekSpeed_5", "Ud_SeekSpeed_6", "Ud_SeekSpeed_7",
                                                  "Ud_SeekSpeed_8"};
    // The seven names plus the unbound first speed must equal kShownSeekSpeeds, so the build fails
    // if either changes alone.
    static_assert(std::size(kNames) + 1 == TConfigBindings::kShownSeekSpeeds);
    for (std::size_t at = 0; at < std::size(kNames); ++at) {
        // The name at index `at` binds SeekSpeeds[at + 1], each limited to 0..20.
        table.push_back({kNames[at], Kind::Number, &player.SeekSpeeds[at + 1], 0, 20});
    }
}

void AddInterface(std::vector<TConfigBinding>& table, TConfigRecords& r) {
    // Text rows use Maximum as the line edit's maximum length; Minimum is unused for them.
    constexpr std::int32_t path = TConfigBindings::kFolderBytes;
    // Rows fill TConfigBinding's members in order: control, kind, field, minimum, maximum, then
    // buttons, mask and fallback. Radio rows pass 0, 0 only to reach Buttons. The capture radio
    // keeps Mask -1 and Fallback -1, so 0 checks Rb_CaptToFile, 1 checks Rb_CaptToClipboard and
    // any other value checks neither.
    table.insert(table.end(), {
                                  {"Sh_ColorKey", Kind::Colour, &r.Vokrad.ColorKey},
                                  {"Ch_AutoHideEnable", Kind::Check, &r.Player.AutoHideMouse},
                                  {"Ud_AutoHide", Kind::Number, &r.Player.AutoHideMouseTime, 0, 60},
                                  {"Ch_IsoTools_Enabled", Kind::Check, &r.Player.ISOToolsEnabled},
                                  {"Ed_IsoTools_Directory", Kind::Text, &r.Player.ISOToolsPath, 0, path},
                                  {"Ed_Capture_Directory", Kind::Text, &r.Player.CapturePath, 0, path},
                                  {"Rb_CaptToClipboard",
                                   Kind::Radio,
                                   &r.Player.CaptureToClipboard,
                                   0,
                                   0,
                                   {{"Rb_CaptToFile", 0}, {"Rb_CaptToClipboard", 1}}},
                                  {"Ch_CaptureResize", Kind::Check, &r.Player.ResizeCapture},
                                  {"Ud_CaptResizeX", Kind::Number, &r.Player.CaptureWidth, 1, 9999},
                                  {"Ud_CaptResizeY", Kind::Number, &r.Player.CaptureHeight, 1, 9999},
                                  {"Ch_CaptSavetoJPG", Kind::Check, &r.Player.CaptureAsJPEG},
                                  {"Ud_CaptJPGQuality", Kind::Number, &r.Player.JPGQuality, 1, 100},
                                  {"Cb_MouseWheelFunction", Kind::Index, &r.Player.MouseWheelFunction},
                                  {"Cb_DoubleClickFunction", Kind::Index, &r.Player.DoubleClickFunction},
                                  {"Ch_CheckForUpdates", Kind::Check, &r.Vokrad.CheckForUpdates},
                                  TConfigBindings::AutoStartDelay(r.Vokrad),
                              });
    AddSeekSpeeds(table, r.Player);
}

void AddDirectories(std::vector<TConfigBinding>& table, TConfigRecords& r) {
    constexpr std::int32_t path = TConfigBindings::kFolderBytes;
    table.insert(table.end(), {
                                  {"Ed_DVDScriptDir", Kind::Text, &r.Vokrad.DVDScriptPath, 0, path},
                                  {"Ed_TimedScriptDir", Kind::Text, &r.Vokrad.TimedScriptPath, 0, path},
                                  {"Ed_MediaFilesDir", Kind::Text, &r.Vokrad.MediaFilesPath, 0, path},
                                  {"Ed_DVDISOFilesDir", Kind::Text, &r.Vokrad.DVDISOFilesPath, 0, path},
                                  {"Ed_PlaylistDir", Kind::Text, &r.Vokrad.PlaylistPath, 0, path},
                              });
}

void AddOsd(std::vector<TConfigBinding>& table, TConfigRecords& r) {
    TSubtitleStyleRecord& osd = r.Player.OSDStyle;
    // The OSD alignment radio uses Mask -1 with no fallback. An alignment no button has, such as
    // 2, therefore checks none, and the field is kept on save.
    table.insert(
        table.end(),
        {
            {"Ch_OSDOn", Kind::Check, &r.Player.OSDOn},
            {"Ud_OSDTime", Kind::Number, &r.Player.OSDDuration, 1, 10},
            {"Lb_OSDFont", Kind::Label, TWideField{osd.fontName, kStyleFontNameUnits}},
            {"Lb_OSDFontSize", Kind::Label, &osd.fontSize},
            {"Bt_OSDBold", Kind::Check, &osd.bold},
            {"Bt_OSDItalic", Kind::Check, &osd.italic},
            {"Sh_OSDFontColor", Kind::Colour, &osd.primaryColour},
            {"Sh_OSDTl",
             Kind::Radio,
             &osd.alignment,
             0,
             0,
             {{"Sh_OSDTl", 5}, {"Sh_OSDTr", 7}, {"Sh_OSDMid", 10}, {"Sh_OSDBl", 1}, {"Sh_OSDBr", 3}}},
            {"Ud_OSDMarginL", Kind::Number, &osd.marginL, 0, 300},
            {"Ud_OSDMarginR", Kind::Number, &osd.marginR, 0, 300},
            {"Ud_OSDMarginV", Kind::Number, &osd.marginV, 0, 300},
            {"Ch_ShowHint", Kind::Check, &r.Hints.ShowHints},
            {"Sh_HintColor", Kind::Colour, &r.Hints.Colour},
            {"Ud_HintShowTime", Kind::Number, &r.Hints.PauseMs, 0, 10000},
            {"Ud_HintShowFor", Kind::Number, &r.Hints.HidePauseMs, 0, 10000},
            {"Ch_TipsMain", Kind::Check, &r.Player.TipsAtStart},
        });
}

void AddStyleOverrides(std::vector<TConfigBinding>& table, TConfigRecords& r) {
    // Mask 0xFF compares only the low byte of OutlineStyle. Fallback 0 means some button is always
    // checked when the form has it.
    table.insert(table.end(), {
                                  {"Ch_ForceShadow", Kind::Check, &r.Vokrad.OverrideDropShadow},
                                  {"Ud_OverShadow", Kind::Number, &r.Vokrad.Shadow, 0, 4},
                                  {"Ch_ForceOutline", Kind::Check, &r.Vokrad.OverrideOutline},
                                  {"Ud_OverOutline", Kind::Number, &r.Vokrad.Outline, 0, 4},
                                  {"Rb_BestOutlines",
                                   Kind::Radio,
                                   &r.Vokrad.OutlineStyle,
                                   0,
                                   0,
                                   {{"Rb_BestOutlines", 4}, {"Rb_CalcOutlines", 1}, {"Rb_FastOutlines", 3}},
                                   0xFF,
                                   0},
                              });
}

bool HasControl(const QWidget& form, std::string_view name) {
    return Find<QWidget>(form, name) != nullptr;
}

} // namespace

void TConfigBindings::AddDefaultStyle(std::vector<TConfigBinding>& table, TSubtitleStyleRecord& style,
                                      Tag_VokradConfig& vokrad) {
    // Two Radio rows share style.alignment: the horizontal buttons own bits 0x3 and the vertical
    // ones own 0xC. Each row keeps the other's bits when saving, and Bt_Sub's 0 means neither
    // vertical bit is set.
    table.insert(table.end(),
                 {
                     {"Lb_FontFace", Kind::Label, TWideField{style.fontName, kStyleFontNameUnits}},
                     {"Lb_FontSize", Kind::Label, &style.fontSize},
                     {"Lb_Encoding", Kind::Label, &style.encoding},
                     {"Bt_Bold", Kind::Check, &style.bold},
                     {"Bt_Italic", Kind::Check, &style.italic},
                     {"Sh_PriCol", Kind::Colour, &style.primaryColour},
                     {"Sh_SecCol", Kind::Colour, &style.secondaryColour},
                     {"Sh_TriCol", Kind::Colour, &style.tertiaryColour},
                     {"Sh_BackCol", Kind::Colour, &style.backColour},
                     {"Co_BorderStyle", Kind::Index, &style.borderStyle},
                     {"Ud_Outline", Kind::Number, &style.outline, 0, 4},
                     {"Ud_Shadow", Kind::Number, &style.shadow, 0, 4},
                     {"Ud_LeftMargin", Kind::Number, &style.marginL, 0, 2000},
                     {"Ud_RightMargin", Kind::Number, &style.marginR, 0, 2000},
                     {"Ud_VertMargin", Kind::Number, &style.marginV, 0, 2000},
                     {"Bt_Left",
                      Kind::Radio,
                      &style.alignment,
                      0,
                      0,
                      {{"Bt_Left", 1}, {"Bt_Center", 2}, {"Bt_Right", 3}},
                      0x3},
                     {"Bt_Top",
                      Kind::Radio,
                      &style.alignment,
                      0,
                      0,
                      {{"Bt_Top", 4}, {"Bt_Mid", 8}, {"Bt_Sub", 0}},
                      0xC},
                     {"Ch_UseScriptDef", Kind::Check, &vokrad.UseScriptDef},
                     {"Ch_ForceSubs", Kind::Check, &vokrad.ForceSubsOnVideo},
                     {"Ch_OnlyInWindow", Kind::Check, &vokrad.ForceSubsOnVideoOnlyInWindow},
                 });
}

// Builds the auto-start delay row with its limits kMinAutoStartDelay..kMaxAutoStartDelay;
// AddInterface adds this same row.
TConfigBinding TConfigBindings::AutoStartDelay(Tag_VokradConfig& vokrad) {
    return {"Ud_AutoStartDelay", Kind::Number, &vokrad.AutoBookmarkDelay, kMinAutoStartDelay,
            kMaxAutoStartDelay};
}

// Collects the rows of every page in a fixed order, the interface first and the style overrides
// last. ToControls and FromControls walk the rows in that order.
std::vector<TConfigBinding> TConfigBindings::Table(TConfigRecords records) {
    std::vector<TConfigBinding> table;
    AddInterface(table, records);
    AddDirectories(table, records);
    AddOsd(table, records);
    AddDefaultStyle(table, records.DefaultStyle, records.Vokrad);
    AddStyleOverrides(table, records);
    return table;
}

std::vector<std::string_view> TConfigBindings::Missing(const std::vector<TConfigBinding>& table,
                                                       const QWidget& form) {
    // Returns each name bound in the table that has no widget of any type in the form, including
    // every radio button. A Radio row's Control is also one of its own buttons, e.g. Bt_Left, so a
    // missing one is listed twice. An empty result means every lookup finds a widget, though not
    // necessarily one of the right type.
    std::vector<std::string_view> missing;
    for (const TConfigBinding& binding : table) {
        if (!HasControl(form, binding.Control)) {
            missing.push_back(binding.Control);
        }
        for (const auto& button : binding.Buttons) {
            if (!HasControl(form, button.first)) {
                missing.push_back(button.first);
            }
        }
    }
    return missing;
}

// Only Number and Text rows set limits; other kinds ignore Minimum and Maximum.
void TConfigBindings::SetLimits(const std::vector<TConfigBinding>& table, QWidget& form) {
    for (const TConfigBinding& binding : table) {
        if (binding.Type == Kind::Number) {
            if (auto* spin = Find<QSpinBox>(form, binding.Control)) {
                spin->setRange(binding.Minimum, binding.Maximum);
            }
        } else if (binding.Type == Kind::Text) {
            if (auto* edit = Find<QLineEdit>(form, binding.Control)) {
                edit->setMaxLength(binding.Maximum);
            }
        }
    }
}

void TConfigBindings::ToControls(const std::vector<TConfigBinding>& table, QWidget& form) {
    for (const TConfigBinding& binding : table) {
        const std::string_view name = binding.Control;
        switch (binding.Type) {
        case Kind::Check:
            if (auto* box = Find<QAbstractButton>(form, name)) {
                // Any nonzero field checks the box.
                box->setChecked(NumberOf(binding.Value) != 0);
            }
            break;
        case Kind::Number:
            if (auto* spin = Find<QSpinBox>(form, name)) {
                // setValue clamps to the range from SetLimits, e.g. a stored JPG quality of 150
                // shows as 100.
                spin->setValue(NumberOf(binding.Value));
            }
            break;
        case Kind::Text:
            if (auto* edit = Find<QLineEdit>(form, name)) {
                edit->setText(TextOf(binding.Value));
            }
            break;
        case Kind::Colour:
            if (auto* swatch = Find<TColorSwatch>(form, name)) {
                // NumberOf's int32 is cast back, and SetColour drops the top byte.
                swatch->SetColour(static_cast<std::uint32_t>(NumberOf(binding.Value)));
            }
            break;
        case Kind::Index:
            if (auto* choice = Find<QComboBox>(form, name)) {
                // An index the choice does not have leaves it with no current item (index -1).
                choice->setCurrentIndex(NumberOf(binding.Value));
            }
            break;
        case Kind::Label:
            if (auto* label = Find<QLabel>(form, name)) {
                label->setText(TextOf(binding.Value));
            }
            break;
        case Kind::Radio:
            RadioToControls(binding, form);
            break;
        }
    }
}

// Writes each control's state back into its field in table order; Text and Label rows parse or
// truncate through SetText.
void TConfigBindings::FromControls(const std::vector<TConfigBinding>& table, const QWidget& form) {
    for (const TConfigBinding& binding : table) {
        const std::string_view name = binding.Control;
        switch (binding.Type) {
        case Kind::Check:
            if (const auto* box = Find<QAbstractButton>(form, name)) {
                SetNumber(binding.Value, box->isChecked() ? 1 : 0);
            }
            break;
        case Kind::Number:
            if (const auto* spin = Find<QSpinBox>(form, name)) {
                SetNumber(binding.Value, spin->value());
            }
            break;
        case Kind::Text:
            if (const auto* edit = Find<QLineEdit>(form, name)) {
                SetText(binding.Value, edit->text());
            }
            break;
        case Kind::Colour:
            if (const auto* swatch = Find<TColorSwatch>(form, name)) {
                // Colour() is at most 0xFFFFFF, so the int32 cast keeps its value.
                SetNumber(binding.Value, static_cast<std::int32_t>(swatch->Colour()));
            }
            break;
        case Kind::Index:
            // A stored index the choice does not list is kept.
            if (const auto* choice = Find<QComboBox>(form, name);
                choice != nullptr && choice->currentIndex() >= 0) {
                SetNumber(binding.Value, choice->currentIndex());
            }
            break;
        case Kind::Label:
            if (const auto* label = Find<QLabel>(form, name)) {
                // A font-size label's text is parsed back into its number, and a font name is cut
                // to fit the wide field's size.
                SetText(binding.Value, label->text());
            }
            break;
        case Kind::Radio:
            RadioFromControls(binding, form);
            break;
        }
    }
}
