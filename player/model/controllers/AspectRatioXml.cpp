/*
 * Reads an ASPECTRATIO element into TAspectSettings and writes the settings back as text.
 * ParseAspectRatioXml parses the text and hands its head element to ReadAspectRatioNode. That
 * function reads the Mode name and then four blocks, each only when it is present and has at least
 * one child. Inside CustomRes a missing number keeps the field's earlier value, while the other
 * three blocks set each missing number to a fixed default, or to the screen size for the
 * position's width and height. WriteAspectRatioXml writes all four blocks with every child,
 * whatever the flags say.
 */
#include "player/model/controllers/AspectRatioXml.h"

#include "foundation/TXml.h"
#include "foundation/XmlText.h"
#include "platform/text/CaseFold.h"

#include <array>
#include <string_view>

namespace {

// Mode names in the settings' numbering, index 0 LetterBox up to 4 Custom; reading matches the
// 16-bit list and writing uses the 8-bit one, so both lists must keep the same order.
constexpr std::array<std::u16string_view, 5> kModeNames{u"LetterBox", u"Stretched", u"Crop", u"No Scale",
                                                        u"Custom"};
constexpr std::array<const char*, 5> kModeNamesA{"LetterBox", "Stretched", "Crop", "No Scale", "Custom"};

// FindChild answers 1 when it found the child; any other answer gives nullptr.
TXmlNode* Child(TXmlNode* parent, const char16_t* name) {
    TXmlNode* child = nullptr;
    return parent->FindChild(name, child) == 1 ? child : nullptr;
}

// The number of a child element, or the fallback when the element is missing.
int32_t ChildNumber(TXmlNode* parent, const char16_t* name, int32_t fallback) {
    const TXmlNode* child = Child(parent, name);
    return child != nullptr ? XmlNumber(child->Text.get()) : fallback;
}

void ReadChildNumber(TXmlNode* parent, const char16_t* name, int32_t& field) {
    // The field's current value is the fallback, so a missing child leaves the field as it was.
    field = ChildNumber(parent, name, field);
}

// A block with child elements: its InUse attribute counts unless it begins with "0".
TXmlNode* Block(TXmlNode* element, const char16_t* name, int32_t* inUse) {
    TXmlNode* block = Child(element, name);
    // A missing or childless block gives nullptr, so none of its fields is touched and its InUse
    // flag keeps its earlier value.
    if (block == nullptr || block->Children.Count == 0) {
        return nullptr;
    }
    if (inUse != nullptr) {
        *inUse = 1;
        // Without the attribute the block counts as in use; with it, only a value whose first
        // character is '0' turns it off, e.g. "0" or "01" gives 0 while "1" or "yes" gives 1.
        if (block->GetAttribute(u"InUse", nullptr, 0) > 0) {
            const char16_t* value = block->Attributes.Current->Value.get(); // the lookup leaves it there
            *inUse = value[0] == u'0' ? 0 : 1;
        }
    }
    return block;
}

void ReadMode(TXmlNode* element, int32_t& mode) {
    const TXmlNode* node = Child(element, u"Mode");
    // A missing Mode element, or one without text, leaves the mode as it was.
    if (node == nullptr || node->Text == nullptr) {
        return;
    }
    // A name that matches none of the five gives 0, LetterBox; case is ignored, so "no scale"
    // gives 3.
    mode = 0;
    for (size_t i = 0; i < kModeNames.size(); ++i) {
        if (plat::text::EqualsNoCase(node->Text.get(), kModeNames[i])) {
            mode = static_cast<int32_t>(i);
        }
    }
}

} // namespace

TAspectSettings DefaultAspectSettings(TScreenSize screen) {
    // Value-initialised, so every field except the position's size is zero, including all three
    // InUse flags.
    TAspectSettings settings{};
    settings.Width = screen.Width;
    settings.Height = screen.Height;
    return settings;
}

int32_t ParseAspectRatioXml(const char16_t* text, TAspectSettings* settings, TScreenSize screen) {
    TXml document;
    // No text, text that fails to parse, or a document without a head element answers 0 and leaves
    // the settings untouched.
    if (text == nullptr || !document.Parse(text) || document.Head == nullptr) {
        return 0;
    }
    return ReadAspectRatioNode(document.Head, settings, screen);
}

int32_t ReadAspectRatioNode(TXmlNode* element, TAspectSettings* settings, TScreenSize screen) {
    // A null settings pointer or a nameless element also answers 0.
    if (element == nullptr || settings == nullptr || element->Name == nullptr ||
        !plat::text::EqualsNoCase(element->Name.get(), u"ASPECTRATIO")) {
        return 0;
    }
    TAspectSettings& s = *settings;
    ReadMode(element, s.Mode);
    // CustomRes has no InUse flag, hence the nullptr.
    if (TXmlNode* custom = Block(element, u"CustomRes", nullptr)) {
        ReadChildNumber(custom, u"Width", s.CustomWidth);
        ReadChildNumber(custom, u"Height", s.CustomHeight);
    }
    if (TXmlNode* change = Block(element, u"ResolutionSwitch", &s.SwitchInUse)) {
        // Here missing children take fallbacks instead of keeping old values, e.g. a
        // ResolutionSwitch with only Width 1024 and Height 768 gives 1024 by 768, 16 bits, 60 Hz.
        s.SwitchWidth = ChildNumber(change, u"Width", 0);
        s.SwitchHeight = ChildNumber(change, u"Height", 0);
        s.SwitchBits = ChildNumber(change, u"Bits", 16);
        s.SwitchFrequency = ChildNumber(change, u"Frequency", 60);
    }
    if (TXmlNode* place = Block(element, u"PosAndSize", &s.PosInUse)) {
        s.Left = ChildNumber(place, u"Left", 0);
        s.Top = ChildNumber(place, u"Top", 0);
        // Position falls back to 0 and size to the screen's size.
        s.Width = ChildNumber(place, u"Width", screen.Width);
        s.Height = ChildNumber(place, u"Height", screen.Height);
    }
    if (TXmlNode* bars = Block(element, u"Blanking", &s.BlankingInUse)) {
        s.BlankingLeft = ChildNumber(bars, u"Left", 0);
        s.BlankingTop = ChildNumber(bars, u"Top", 0);
        s.BlankingRight = ChildNumber(bars, u"Right", 0);
        s.BlankingBottom = ChildNumber(bars, u"Bottom", 0);
        s.BlankingColor = ChildNumber(bars, u"Color", 0);
    }
    // Answers 1 even when no child was recognised, since only the element's name is checked.
    return 1;
}

bool WriteAspectRatioXml(TMemoryObject* buffer, const TAspectSettings* settings) {
    if (buffer == nullptr || settings == nullptr) {
        return false;
    }
    const TAspectSettings& s = *settings;
    // An out-of-range mode is written as an empty Mode element, which reading turns into 0.
    const char* mode =
        s.Mode >= 0 && s.Mode < static_cast<int32_t>(kModeNamesA.size()) ? kModeNamesA[s.Mode] : "";
    // InUse is written as 0 or 1 whatever non-zero value is kept, e.g. 5 is written as "1".
    const auto flag = [](int32_t value) { return value != 0 ? 1 : 0; };
    TMemoryObject& out = *buffer;
    // Resets the used length so that earlier content is replaced, not added to.
    out.SetUsed(0);
    out.AppendFormatA("<ASPECTRATIO>\r\n  <Mode>%s</Mode>\r\n\r\n", mode);
    out.AppendFormatA(
        "  <CustomRes>\r\n    <Width>%d</Width>\r\n    <Height>%d</Height>\r\n  </CustomRes>\r\n\r\n",
        s.CustomWidth, s.CustomHeight);
    out.AppendFormatA(
        "  <ResolutionSwitch InUse=\"%d\">\r\n    <Width>%d</Width>\r\n    <Height>%d</Height>\r\n"
        "    <Bits>%d</Bits>\r\n    <Frequency>%d</Frequency>\r\n  </ResolutionSwitch>\r\n\r\n",
        flag(s.SwitchInUse), s.SwitchWidth, s.SwitchHeight, s.SwitchBits, s.SwitchFrequency);
    out.AppendFormatA("  <PosAndSize InUse=\"%d\">\r\n    <Left>%d</Left>\r\n    <Top>%d</Top>\r\n"
                      "    <Width>%d</Width>\r\n    <Height>%d</Height>\r\n  </PosAndSize>\r\n\r\n",
                      flag(s.PosInUse), s.Left, s.Top, s.Width, s.Height);
    out.AppendFormatA("  <Blanking InUse=\"%d\">\r\n    <Left>%d</Left>\r\n    <Top>%d</Top>\r\n"
                      "    <Right>%d</Right>\r\n    <Bottom>%d</Bottom>\r\n    <Color>%d</Color>\r\n"
                      "  </Blanking>\r\n\r\n</ASPECTRATIO>",
                      flag(s.BlankingInUse), s.BlankingLeft, s.BlankingTop, s.BlankingRight, s.BlankingBottom,
                      s.BlankingColor);
    out.AppendData(nullptr, 2);
    return true;
}
