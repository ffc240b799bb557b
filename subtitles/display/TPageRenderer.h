#pragma once
// Lays out, places and draws subtitle pages. A layout binds each event to its style (by name without
// regard to case, else the first style) and the page's mapping, lays it out, and places the events of
// every time slot in time order, so that an event keeps its place while later slots hold it. That work
// is done for a slot when it is first shown, and kept. Places come out as a layout of the whole page in
// time order gives them, while a long page costs only what is shown of it: an event the slot before
// also holds keeps the place it got where it came on screen, and of the earlier slots only the events
// that place depends on (those before it in the slot where it came) are laid out and placed. Placing
// puts an event by its alignment and margins, or at its \pos position, and stacks events of one layer
// that would overlap: bottom and middle events move above, top events below, and each move counts
// toward the colour the event is drawn in. Drawing paints the shown slot's events at the page's time.
//
// Use: under the subtitle lock, select the time (TSubDisplay::SetTime), then draw into a device
// context on the back picture, e.g. `plat::gdi::ImageDc dc(image); display.Paint(&dc, false, nullptr);`.
#include "platform/gdi/TextMeasurer.h"
#include "subtitles/display/TEventPlacement.h"
#include "subtitles/display/TPageLayouter.h"
#include "subtitles/model/TDrawOverrides.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

class TChronoEvents;
class TFontPool;

class TPageRenderer : public TPageLayouter {
public:
    // Makes the context the layout measures text on.
    using MeasurerFactory = std::function<std::unique_ptr<plat::gdi::TextMeasurer>()>;

    // Measures on a memory context over Qt (fonts at 96 pixels per inch).
    TPageRenderer();
    explicit TPageRenderer(MeasurerFactory makeMeasurer);

    void Layout(TTitleBlock& page, std::int32_t wrapOverride) override;
    void LayOutShown(TTitleBlock& page) override;
    bool Paint(TTitleBlock& page, plat::gdi::Dc* dc, std::int32_t time, bool replace,
               TSubEvents* single) override;

    // The outline method, outline width and shadow depth drawing uses in place of the styles' own.
    void SetDrawOverrides(const TDrawOverrides& overrides) { overrides_ = overrides; }
    const TDrawOverrides& DrawOverrides() const { return overrides_; }

private:
    // Where an event of an unplaced slot takes its place from: the nearest earlier slot that holds it
    // (without a slot between that does not) and was placed, else the slot where it came on screen
    // (`fresh`: it is placed there among the events before it).
    struct TPlaceSource {
        const TChronoEvents* slot = nullptr;
        std::size_t index = 0;
        bool fresh = false;
    };
    // The places events got where they came on screen.
    using TFreshPlaces = std::unordered_map<const TSubEvents*, TEventPlacement>;

    // Binds the event to its style and the page's mapping and lays it out, once per layout.
    void LayOutEvent(TTitleBlock& page, TSubEvents& event, TFontPool& pool);
    static TPlaceSource SourceOf(const TChronoEvents& slot, std::size_t index);
    // The place of the slot's event `index`: kept by a placed earlier slot, else worked out in `fresh`.
    static TEventPlacement PlaceFrom(const TChronoEvents& slot, std::size_t index, const TFreshPlaces& fresh);
    // The fresh places the slot's events depend on, laid out and placed in time order.
    TFreshPlaces PlaceNeeded(TTitleBlock& page, const TChronoEvents& slot, TFontPool& pool);
    // The place of `event` among the events before it in its slot, with their places.
    static TEventPlacement PlaceAmong(TTitleBlock& page, TSubEvents& event,
                                      std::span<TSubEvents* const> before,
                                      std::span<const TEventPlacement> placedBefore);

    MeasurerFactory makeMeasurer_;
    TDrawOverrides overrides_;
};
