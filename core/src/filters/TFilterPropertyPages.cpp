/*
 * Shows the property frame of a filter. The filter is either one already in a running graph,
 * chosen by its 1-based place in the graph's filter list, or a fresh instance made from a
 * catalogue entry. A catalogue filter is made through the GStreamer element factory and is let go
 * when its reference leaves scope, after the frame or the property check.
 */
#include "core/src/filters/TFilterPropertyPages.h"

#include "platform/forms/PropertyFrameHost.h"
#include "platform/media/ElementProperties.h"
#include "platform/media/MediaGraph.h"
#include "platform/text/CodePage.h"

bool TFilterPropertyPages::ShowGraphFilter(const plat::media::MediaGraph* graph, plat::win::HWND owner,
                                           std::uint32_t number) {
    // Number 0 is refused here so that number - 1 below cannot wrap.
    if (graph == nullptr || number == 0) {
        return false;
    }
    const std::vector<plat::media::GraphFilter> filters = graph->Filters();
    if (number > filters.size()) {
        return false;
    }
    const plat::media::GraphFilter& filter = filters[number - 1];
    // The frame is captioned with the filter's identifier. Whatever the frame call returns, a
    // valid number gives true.
    plat::forms::OleCreatePropertyFrame(owner, 0, 0, plat::text::AnsiToWide(filter.identifier),
                                        filter.element);
    return true;
}

namespace {

plat::media::ElementRef MakeCatalogueFilter(const plat::media::FilterInfo& info) {
    // A null name lets the factory choose the element's name. An unknown factory name yields a
    // null element, which the callers test through the reference's bool.
    return plat::media::ElementRef::Sink(gst_element_factory_make(info.factoryName.c_str(), nullptr));
}

} // namespace

bool TFilterPropertyPages::ShowCatalogueFilter(const plat::media::FilterCatalogue& catalogue,
                                               plat::win::HWND owner, const char16_t* displayName) {
    const plat::media::FilterInfo* info =
        displayName != nullptr ? catalogue.FindByDisplayName(plat::text::WideToAnsi(displayName)) : nullptr;
    if (info == nullptr) {
        return false;
    }
    const plat::media::ElementRef filter = MakeCatalogueFilter(*info);
    return filter && plat::forms::OleCreatePropertyFrame(owner, 0, 0, u"", filter.get());
}

bool TFilterPropertyPages::CatalogueFilterHasProperties(const plat::media::FilterInfo& info) {
    const plat::media::ElementRef filter = MakeCatalogueFilter(info);
    return filter && plat::media::ElementProperties::Any(filter.get());
}
