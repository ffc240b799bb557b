#include "editor/ScriptResolution.h"

#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/TScriptControl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace scriptresolution {

namespace {

constexpr double kAspectTolerance = 0.2;
// Keeps a quotient that is a whole number up to rounding from being rounded up past it.
constexpr double kRoundingSlack = 1e-9;

// A script's sides and margins are whatever its file says: a side or margin scaled past the 32-bit
// range is held to it rather than cast out of it.
int32_t Held(double value) {
    return static_cast<int32_t>(std::clamp(value, double{INT32_MIN}, double{INT32_MAX}));
}

int32_t RoundUp(double value) {
    return Held(std::ceil(value - kRoundingSlack));
}

double Ratio(int32_t now, int32_t before) {
    return before == 0 ? 1.0 : static_cast<double>(now) / before;
}

int32_t Scaled(int32_t value, double ratio) {
    return Held(std::trunc(value * ratio));
}

} // namespace

double AspectOf(int32_t x, int32_t y) {
    if (y <= 0) {
        return kAspectFree;
    }
    const double aspect = static_cast<double>(x) / y;
    if (std::abs(aspect - kAspect4x3) <= kAspectTolerance) {
        return kAspect4x3;
    }
    if (std::abs(aspect - kAspect16x9) <= kAspectTolerance) {
        return kAspect16x9;
    }
    return kAspectFree;
}

std::optional<int32_t> HeightFor(int32_t width, double aspect) {
    if (aspect == kAspectFree) {
        return std::nullopt;
    }
    return RoundUp(width / aspect);
}

std::optional<int32_t> WidthFor(int32_t height, double aspect) {
    if (aspect == kAspectFree) {
        return std::nullopt;
    }
    return RoundUp(height * aspect);
}

void Rescale(TScriptControl& script, int32_t width, int32_t height, bool adaptEvents) {
    const double ratioX = Ratio(width, script.PlayResX);
    const double ratioY = Ratio(height, script.PlayResY);
    for (TSubEvents* item = script.Events.Head; item != nullptr; item = item->Next) {
        auto* event = dynamic_cast<TTextEvent*>(item);
        TTextEventRecord* record = event != nullptr ? event->GetTextRecord() : nullptr;
        if (record == nullptr) {
            continue;
        }
        if (adaptEvents) {
            // An event without a position keeps -1 (none) rather than moving to 0.
            if (record->head.positioned != 0) {
                record->head.posX = Scaled(record->head.posX, ratioX);
                record->head.posY = Scaled(record->head.posY, ratioY);
            }
            record->marginL = Scaled(record->marginL, ratioX);
            record->marginR = Scaled(record->marginR, ratioX);
            record->marginV = Scaled(record->marginV, ratioY);
        }
        record->head.resX = width;
        record->head.resY = height;
    }
    script.PlayResX = width;
    script.PlayResY = height;
    script.Modified = 1;
}

} // namespace scriptresolution
