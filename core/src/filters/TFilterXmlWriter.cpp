/*
 * Writes the catalogue listings as XML-like text into a TMemoryObject. The listings are the common
 * lists (audio renderers, and decoders for DVD video and audio caps), every filter by category,
 * the filters matching a FourCC, and the details of one filter. Values are converted from the ANSI
 * code page and escaped, while tags and indents are fixed text. The common and FourCC lists end
 * lines with "\n"; the all-filters and single-filter texts end them with "\r\n".
 */
#include "core/src/filters/TFilterXmlWriter.h"

#include "core/src/filters/TFilterMatcher.h"
#include "foundation/TMemoryObject.h"
#include "platform/media/FilterCategories.h"
#include "platform/text/CodePage.h"

#include <array>
#include <string_view>

using plat::media::FilterCatalogue;
using plat::media::FilterCategories;
using plat::media::FilterCategory;
using plat::media::FilterCategoryInfo;
using plat::media::FilterInfo;

namespace {

// Caps of the DVD streams the common lists are for.
constexpr std::string_view kDvdVideoCaps = "video/mpeg, mpegversion=(int)2, systemstream=(boolean)false";
constexpr std::string_view kDvdAudioCaps = "audio/x-ac3";

// These categories are written by name only, with no filters and no class id.
constexpr std::array<const char16_t*, 10> kDmoCategories{
    u"DMO Audio Decoder",         u"DMO Audio Encoder",
    u"DMO Video Decoders",        u"DMO Video Encoders",
    u"DMO Audio Effects",         u"DMO Video Effects",
    u"DMO Audio Capture Effects", u"DMO Acoustic Echo Cancel",
    u"DMO Audio Noise Suppress",  u"DMO AGC"};

void AppendEscaped(TMemoryObject& text, const std::string& value) {
    text.AppendXmlEscaped(plat::text::AnsiToWide(value).c_str(), true, false);
}

// "<indent><TAG>escaped value</TAG><line end>".
void AppendElement(TMemoryObject& text, const char16_t* indent, std::u16string_view tag,
                   const std::string& value, const char16_t* lineEnd) {
    // The view is copied into a string so that %s gets a terminated text; the view itself need not
    // end in a null.
    const std::u16string name(tag);
    // Example: indent of eight spaces, tag NAME, value "Mixer" and "\r\n" give "
    // <NAME>Mixer</NAME>\r\n".
    text.AppendFormat(u"%s<%s>", indent, name.c_str());
    AppendEscaped(text, value);
    text.AppendFormat(u"</%s>%s", name.c_str(), lineEnd);
}

void WriteCatalogueFilter(const FilterInfo& info, TMemoryObject& text) {
    // A category listing gives each filter's name and display name, with the FILTER tags indented
    // four spaces.
    text.AppendFormat(u"%s<FILTER>\r\n", u"    ");
    AppendElement(text, u"        ", u"NAME", info.friendlyName, u"\r\n");
    AppendElement(text, u"        ", u"DisplayName", FilterCatalogue::DisplayName(info), u"\r\n");
    text.AppendFormat(u"%s</FILTER>\r\n", u"    ");
}

// A filter of the common lists: "<indent><FILTER>" with its name and class id.
void WriteListedFilter(const FilterInfo& info, const char16_t* indent, TMemoryObject& text) {
    // The FILTER tags take the indent of their list (four spaces under AudioRenderer, six in
    // matcher lists), while their elements always take eight.
    text.AppendFormat(u"%s<FILTER>\n", indent);
    AppendElement(text, u"        ", u"NAME", info.friendlyName, u"\n");
    AppendElement(text, u"        ", u"CLSID", info.classId.ToString(), u"\n");
    text.AppendFormat(u"%s</FILTER>\n", indent);
}

} // namespace

TFilterXmlWriter::TFilterXmlWriter(const FilterCatalogue& catalogue) : catalogue_(catalogue) {}

void TFilterXmlWriter::WriteMatches(const std::vector<const FilterInfo*>& filters, TMemoryObject& text) {
    for (const FilterInfo* info : filters) {
        WriteListedFilter(*info, u"      ", text);
    }
}

std::int32_t TFilterXmlWriter::WriteCommonFilters(TMemoryObject& text) const {
    // Only audio renderers are counted; decoder matches are written but not counted, so a
    // catalogue with two audio renderers returns 2 whatever the DVD lists hold.
    std::int32_t renderers = 0;
    text.AppendString(u"<FILTERENUM>\n  <AudioRenderer>\n");
    for (const FilterInfo& info : catalogue_.Filters()) {
        if (info.category == FilterCategory::AudioRenderer) {
            WriteListedFilter(info, u"    ", text);
            ++renderers;
        }
    }
    const TFilterMatcher matcher(catalogue_);
    text.AppendString(u"  </AudioRenderer>\n  <DVDVideoFilters>\n");
    // The matcher picks the decoders from the caps and the category, and they are written in the
    // order it returns them.
    WriteMatches(matcher.MatchCaps(kDvdVideoCaps, FilterCategory::VideoDecoder), text);
    text.AppendString(u"  </DVDVideoFilters>\n  <DVDAudioFilters>\n");
    WriteMatches(matcher.MatchCaps(kDvdAudioCaps, FilterCategory::AudioDecoder), text);
    text.AppendString(u"  </DVDAudioFilters>\n</FILTERENUM>\n");
    return renderers;
}

void TFilterXmlWriter::WriteCategory(FilterCategory category, TMemoryObject& text) const {
    for (const FilterInfo& info : catalogue_.Filters()) {
        if (info.category == category) {
            WriteCatalogueFilter(info, text);
        }
    }
}

void TFilterXmlWriter::WriteAllFilters(TMemoryObject& text) const {
    text.AppendString(u"<FILTERENUM>\r\n");
    // Categories come in FilterCategories::All order, and each lists its filters in catalogue
    // order. A filter whose category is not among them is not written.
    for (const FilterCategoryInfo& listed : FilterCategories::All()) {
        text.AppendFormat(u"%s<CATEGORY FriendlyName=\"", u"  ");
        text.AppendXmlEscaped(plat::text::AnsiToWide(listed.name).c_str(), false, false);
        text.AppendString(u"\" Clsid=\"");
        text.AppendXmlEscaped(plat::text::AnsiToWide(listed.id.ToString()).c_str(), false, false);
        text.AppendString(u"\">\r\n");
        WriteCategory(listed.category, text);
        text.AppendFormat(u"%s</CATEGORY>\r\n", u"  ");
    }
    // The DMO categories follow with a three-space indent, no filters and no line ends between
    // them.
    for (const char16_t* name : kDmoCategories) {
        text.AppendFormat(u"%s<CATEGORY FriendlyName=\"%s\">", u"   ", name);
        text.AppendFormat(u"%s</CATEGORY>", u"   ");
    }
    text.AppendString(u"</FILTERENUM>\r\n");
}

void TFilterXmlWriter::WriteFourCCFilters(const std::vector<const FilterInfo*>& filters,
                                          TMemoryObject& text) {
    text.AppendString(u"  <FourCCFilters>\n");
    WriteMatches(filters, text);
    text.AppendString(u"  </FourCCFilters>\n");
}

void TFilterXmlWriter::WriteFilterInfo(const FilterInfo& info, bool hasProperties, TMemoryObject& text) {
    text.AppendFormat(u"%s<FILTER>\r\n", u"    ");
    AppendElement(text, u"        ", u"NAME", info.friendlyName, u"\r\n");
    AppendElement(text, u"        ", u"DisplayName", FilterCatalogue::DisplayName(info), u"\r\n");
    AppendElement(text, u"        ", u"CLSID", info.classId.ToString(), u"\r\n");
    // The merit is written as signed decimal; for example, merit 0x200000 appears as 2097152.
    text.AppendFormat(u"%s<MERIT>%d</MERIT>\r\n", u"        ", static_cast<std::int32_t>(info.merit));
    // The PIN element carries only the number of pin templates, indented nine spaces.
    text.AppendFormat(u"%s<PIN Nb=\"%d\"/>\r\n", u"         ",
                      static_cast<std::int32_t>(info.pinTemplates.size()));
    text.AppendFormat(u"%s<VERSION>%X</VERSION>\r\n", u"        ", kFilterDataVersion);
    // Filename appears only when a plugin file is known. HasProperties is an empty element whose
    // presence alone is the flag.
    if (!info.pluginFile.empty()) {
        AppendElement(text, u"        ", u"Filename", info.pluginFile, u"\r\n");
    }
    if (hasProperties) {
        text.AppendFormat(u"%s<HasProperties></HasProperties>\r\n", u"        ");
    }
    text.AppendFormat(u"%s</FILTER>\r\n", u"    ");
}
