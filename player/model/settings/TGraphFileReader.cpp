/*
 * Loads a graph description XML file into the controls of one graph page of the settings dialog.
 * Read first refills the page's choices from the filter lists, so item i of each choice matches
 * entry i of the corresponding name and CLSID vectors. It then clears and re-marks the patched and
 * forbidden bits of the filters grid from PATCH and FORBID elements. FILTER elements select
 * decoders, the audio renderer, the AVI splitter box and the mixer boxes, and each match is
 * recorded in a TFound; ApplyFallbacks then turns on the automatic option for anything the file
 * did not name. With gridBitsOnly only the grid bits change.
 */
#include "player/model/settings/TGraphFileReader.h"

#include "foundation/TXml.h"
#include "platform/text/CaseFold.h"
#include "player/model/settings/XmlAttributeText.h"

namespace text = plat::text;

namespace {

// Matched without regard to case against a FILTER element's CLSID attribute in ReadFilter and
// SetMixer.
constexpr std::u16string_view kAviSplitterClsid = u"{9736D831-9D6C-4E72-B6E7-560EF9181001}";
constexpr std::u16string_view kVmr9Clsid = u"{51B4ABF3-748F-4E3B-A276-C828330E926A}";
constexpr std::u16string_view kOverlayMixerClsid = u"{CD8743A1-3736-11D0-9E69-00C04FD7C15B}";

// False for an element without a name, so such an element matches no tag.
bool NameIs(const TXmlNode& element, std::u16string_view name) {
    return element.Name && text::EqualsNoCase(element.Name.get(), name);
}

void SetChecked(IConfigCheckBox* box, bool checked) {
    if (box != nullptr) {
        box->SetChecked(checked);
    }
}

// Index -1 clears the selection when the choice has no items.
void SelectFirst(IConfigChoice* choice) {
    if (choice != nullptr) {
        choice->SetItemIndex(choice->Count() > 0 ? 0 : -1);
    }
}

// The name up to its last dot.
std::u16string BaseName(const std::u16string& fileName) {
    // rfind gives npos when there is no dot, and substr then keeps the whole name; "dvd.patch.ax"
    // becomes "dvd.patch".
    return fileName.substr(0, fileName.rfind(u'.'));
}

} // namespace

TGraphFileReader::TGraphFileReader(const TFilterLists& lists) : lists_(lists) {}

// Items are added in vector order, which is what lets Select use a position in a CLSID vector as
// the item index.
void TGraphFileReader::Fill(IConfigChoice* choice, const std::vector<std::u16string>& names) {
    if (choice == nullptr) {
        return;
    }
    choice->Clear();
    for (const std::u16string& name : names) {
        choice->AddItem(name, 0, {});
    }
}

// Decoder choices are refilled only on DVD pages. The external AVI splitter box is reset so that
// it ends up checked only when the file names that splitter.
void TGraphFileReader::RefillChoices(const TGraphControls& page) const {
    if (page.IsDvd()) {
        Fill(page.Form().FindChoice(TGraphControls::kVideoDecoderChoice), lists_.VideoDecoderNames);
        Fill(page.Form().FindChoice(TGraphControls::kAudioDecoderChoice), lists_.AudioDecoderNames);
    }
    Fill(page.AudioRendererChoice(), lists_.RendererNames);
    SetChecked(page.Form().FindCheckBox(TGraphControls::kExternalAviSplitterBox), false);
}

// Every row whose cell equals the file's base name, compared without regard to case, gains the
// bit, and the row's other bits are kept; "Foo.ax" marks a row reading "foo". A null grid is
// skipped.
void TGraphFileReader::MarkRows(IConfigGrid* grid, const std::u16string& fileName, std::int32_t bit) {
    const std::u16string name = BaseName(fileName);
    for (std::int32_t row = 0; grid != nullptr && row < grid->RowCount(); ++row) {
        if (text::EqualsNoCase(grid->Cell(row), name)) {
            grid->SetRowNumber(row, grid->RowNumber(row) | bit);
        }
    }
}

// Returns true for the first matching CLSID even when the choice is null, so the filter still
// counts as found. On no match the choice keeps its current item.
bool TGraphFileReader::Select(IConfigChoice* choice, const std::vector<std::u16string>& clsids,
                              const std::u16string& clsid) {
    for (std::size_t i = 0; i < clsids.size(); ++i) {
        if (text::EqualsNoCase(clsids[i], clsid)) {
            if (choice != nullptr) {
                choice->SetItemIndex(static_cast<std::int32_t>(i));
            }
            return true;
        }
    }
    return false;
}

// All three boxes must exist; otherwise nothing changes and found.mixer stays false. Exactly one
// box ends up checked, and an unrecognised CLSID checks the automatic box.
void TGraphFileReader::SetMixer(const TGraphControls& page, const std::u16string& clsid, TFound& found) {
    IConfigCheckBox* vmr9 = page.Box(TGraphControls::kVmr9);
    IConfigCheckBox* overlay = page.Box(TGraphControls::kOverlayMixer);
    IConfigCheckBox* automatic = page.Box(TGraphControls::kAutoMixer);
    if (vmr9 == nullptr || overlay == nullptr || automatic == nullptr) {
        return;
    }
    const bool isOverlay = text::EqualsNoCase(clsid, kOverlayMixerClsid);
    const bool isVmr9 = text::EqualsNoCase(clsid, kVmr9Clsid);
    overlay->SetChecked(isOverlay);
    vmr9->SetChecked(isVmr9);
    automatic->SetChecked(!isOverlay && !isVmr9);
    found.mixer = true;
}

// A missing ID or CLSID attribute reads as empty and matches no branch. Select is evaluated before
// the ||, so a later FILTER with the same ID that matches moves the selection, while an unmatched
// one cannot clear an earlier success.
void TGraphFileReader::ReadFilter(const TGraphControls& page, TXmlNode& filter, TFound& found) const {
    const std::u16string id = XmlAttributeText(filter, u"ID").value_or(u"");
    const std::u16string clsid = XmlAttributeText(filter, u"CLSID").value_or(u"");
    IConfigForm& form = page.Form();
    if (text::EqualsNoCase(id, u"AVI_Splitter") && text::EqualsNoCase(clsid, kAviSplitterClsid)) {
        SetChecked(form.FindCheckBox(TGraphControls::kExternalAviSplitterBox), true);
    } else if (page.IsDvd() && text::EqualsNoCase(id, u"DVD_Video_Filter")) {
        found.videoDecoder =
            Select(form.FindChoice(TGraphControls::kVideoDecoderChoice), lists_.VideoDecoderClsids, clsid) ||
            found.videoDecoder;
    } else if (page.IsDvd() && text::EqualsNoCase(id, u"DVD_Audio_Filter")) {
        found.audioDecoder =
            Select(form.FindChoice(TGraphControls::kAudioDecoderChoice), lists_.AudioDecoderClsids, clsid) ||
            found.audioDecoder;
    } else if (text::EqualsNoCase(id, u"AudioRenderer")) {
        found.renderer = Select(page.AudioRendererChoice(), lists_.RendererClsids, clsid) || found.renderer;
    } else if (text::EqualsNoCase(id, u"VideoMixer")) {
        SetMixer(page, clsid, found);
    }
}

// The automatic decoders box is checked only when neither decoder was found. If just one was
// found, the box is cleared and only the missing decoder's choice falls back to its first item.
void TGraphFileReader::ApplyFallbacks(const TGraphControls& page, const TFound& found) {
    IConfigForm& form = page.Form();
    if (page.IsDvd()) {
        SetChecked(form.FindCheckBox(TGraphControls::kAutoDecodersBox),
                   !found.videoDecoder && !found.audioDecoder);
        if (!found.videoDecoder) {
            SelectFirst(form.FindChoice(TGraphControls::kVideoDecoderChoice));
        }
        if (!found.audioDecoder) {
            SelectFirst(form.FindChoice(TGraphControls::kAudioDecoderChoice));
        }
    }
    SetChecked(page.Box(TGraphControls::kAutoAudioRenderer), !found.renderer);
    if (!found.renderer) {
        SelectFirst(page.AudioRendererChoice());
    }
    // Without an automatic mixer box, the mixer boxes keep their state when the file named no
    // mixer.
    IConfigCheckBox* automaticMixer = page.Box(TGraphControls::kAutoMixer);
    if (!found.mixer && automaticMixer != nullptr) {
        automaticMixer->SetChecked(true);
        SetChecked(page.Box(TGraphControls::kVmr9), false);
        SetChecked(page.Box(TGraphControls::kOverlayMixer), false);
    }
    // Add-to-ROT has no fallback: it is checked exactly when the file has an ADDTOROT element.
    SetChecked(page.Box(TGraphControls::kAddToRot), found.addToRot);
}

// Does nothing for a null form or an unknown kind. With gridBitsOnly the choices are not refilled
// and FILTER and ADDTOROT elements are ignored, so the grid can be refreshed without disturbing
// the page's selections.
void TGraphFileReader::Read(IConfigForm* form, const char* fileName, bool gridBitsOnly,
                            std::int32_t kind) const {
    if (form == nullptr || !TGraphControls::IsKind(kind)) {
        return;
    }
    const TGraphControls page(*form, kind);
    if (!gridBitsOnly) {
        RefillChoices(page);
    }
    TXml document;
    // A null file name skips loading. The grid bits are still cleared below and, unless
    // gridBitsOnly is set, the fallbacks still apply.
    if (fileName != nullptr) {
        document.LoadFromFileA(fileName);
    }
    IConfigGrid* grid = page.FiltersGrid();
    // Both bits are cleared on every row first, so rows named by an earlier file but not by this
    // one lose their marks.
    for (std::int32_t row = 0; grid != nullptr && row < grid->RowCount(); ++row) {
        grid->SetRowNumber(row, grid->RowNumber(row) & ~(TFilterLists::kPatched | TFilterLists::kForbidden));
    }
    TFound found;
    TXmlNode* root = document.Head;
    // Only children of a root element named GRAPH are read; any other root leaves the loop with
    // nothing to do.
    for (TXmlNode* child = root != nullptr && NameIs(*root, u"GRAPH") ? root->Children.Head : nullptr;
         child != nullptr; child = child->Next) {
        // Grid marks are applied in both modes, before the gridBitsOnly skip.
        if (NameIs(*child, u"PATCH") || NameIs(*child, u"FORBID")) {
            const std::int32_t bit =
                NameIs(*child, u"PATCH") ? TFilterLists::kPatched : TFilterLists::kForbidden;
            MarkRows(grid, XmlAttributeText(*child, u"Filename").value_or(u""), bit);
        } else if (gridBitsOnly) {
            continue;
        } else if (NameIs(*child, u"FILTER")) {
            ReadFilter(page, *child, found);
        } else if (NameIs(*child, u"ADDTOROT")) {
            found.addToRot = true;
        }
    }
    if (!gridBitsOnly) {
        ApplyFallbacks(page, found);
    }
}
