// Select times and video times: the select's scale factor stretches times after its first subtitle
// (not its time ramp in milliseconds) and the window's start lands on the DVD start. A time typed for an
// event is taken back to a script time on the hundredth grid a saved script holds: the earliest that the
// select, rebuilt with the event changed, shows as typed, else the nearest, the earlier of two as near;
// an event that becomes or stops being the first or last of the window changes the span the ramp
// stretches, and so what the select shows.
#include "editor/SelectTimeMapping.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TimeScale.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

TSelect Select(int32_t first, int32_t dvdStart, double factor, int32_t ramp) {
    TSelect select;
    select.FirstSub = first;
    select.LastSub = first + 50000;
    select.DVDStart = dvdStart;
    select.ScaleFactor = factor;
    select.TimeRamp = ramp;
    return select;
}

// The time as the grid and the event editor show it, in hundredths.
std::string Shown(int32_t time) {
    std::string text;
    scrutils::FormatTimeMs(time, text);
    return text;
}

struct TWindow {
    std::vector<int32_t> Starts; // of the script's events, 1 s long each
    int32_t FirstSub;
    int32_t LastSub;
    int32_t DVDStart;
    int32_t TimeRamp;
    bool Enabled = true;
};

// The window of the report: the select's first subtitle moved to 2.00 s, its last (50 s later
// in the script) a second later than the script says: a factor of 1.02.
const TWindow kReported{{10000, 30000, 60000}, 10000, 60000, 2000, 1000};
// Factors of 2.5 and 1.5 leave hundredths no time on the grid shows.
const TWindow kStretched{{0, 10000, 20000}, 0, 20000, 0, 30000};
const TWindow kHalfAgain{{0, 10000, 20000}, 0, 20000, 0, 10000};
const TWindow kMovedOnly{{10000, 20000, 30000}, 10000, 30000, 100000, 0};
// The title's rebuild skips a select that is not enabled: it keeps the factor it has, 1.0 when read.
const TWindow kDisabled{{10000, 30000, 60000}, 10000, 60000, 2000, 1000, false};
// Its window opens 20 s before the first of two subtitles, which stand a second apart, and the ramp
// is 20 s: the last subtitle, moved, is shown later as it comes nearer the first one.
const TWindow kTurning{{20000, 21000}, 0, 100000, 0, 20000};
// A shrinking ramp: the first subtitle, moved nearer the last, comes back earlier on the video.
const TWindow kShrinking{{10000, 40000}, 0, 100000, 5000, -20000};

// A script of the window's events and a title with one select over it, built as the editor builds it.
class SelectOfScript {
public:
    explicit SelectOfScript(const TWindow& window) {
        for (const int32_t start : window.Starts) {
            AddEvent(start);
        }
        select_ = title_.Selects.Add();
        select_->FirstSub = window.FirstSub;
        select_->LastSub = window.LastSub;
        select_->DVDStart = window.DVDStart;
        select_->TimeRamp = window.TimeRamp;
        select_->Enabled = window.Enabled ? 1 : 0;
        select_->Script = &script_;
        select_->Owner = &title_;
        title_.BuildEvents();
    }
    TSubEvents* AddEvent(int32_t start) {
        auto event = std::make_unique<TTextEvent>();
        event->CreateRecord();
        event->GetRecord()->start = start;
        event->GetRecord()->end = start + 1000;
        return script_.Events.Insert(nullptr, std::move(event));
    }
    void RemoveEvent(TSubEvents* event) { script_.Events.Delete(event); }
    TSubEvents* Event(int index) {
        TSubEvents* event = script_.Events.Head;
        for (int i = 0; i < index; ++i) {
            event = event->Next;
        }
        return event;
    }
    const TSelect& Select() const { return *select_; }
    void Rebuild() { title_.BuildEvents(); }

private:
    TScriptControl script_;
    TTitle title_;
    TSelect* select_ = nullptr;
};

// The script time stored for a time typed for the event's start or end (a new event's with `index` -1).
int32_t Typed(SelectOfScript& fixture, int index, TEventTime which, int32_t typed) {
    if (index < 0) {
        TSubEventRecord record{};
        record.end = typed + 1000;
        return VideoToSelectTime(fixture.Select(), typed, nullptr, record, which);
    }
    TSubEvents* event = fixture.Event(index);
    return VideoToSelectTime(fixture.Select(), typed, event, *event->GetRecord(), which);
}

} // namespace

TEST(SelectTimeMappingTest, MapsScriptTimesToTheVideoThroughTheScaleFactor) {
    struct Case {
        TSelect select;
        int32_t scriptTime;
        int32_t videoTime;
    };
    const Case cases[] = {
        {Select(10000, 100000, 1.0, 0), 10000, 100000},    // the window's start lands on the DVD start
        {Select(10000, 100000, 1.0, 0), 25000, 115000},    // ramp 0 keeps the spacing
        {Select(10000, 100000, 1.0, 0), 4000, 94000},      // before the window: moved only
        {Select(10000, 100000, 2.0, 7000), 15000, 110000}, // stretched by the factor, never by the ramp
        {Select(0, 0, 1.5, 0), 2000, 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectToVideoTime(c.select, c.scriptTime), c.videoTime) << c.scriptTime;
    }
}

TEST(SelectTimeMappingTest, TypedTimesAreStoredOnTheHundredthGrid) {
    struct Case {
        const char* name;
        const TWindow& window;
        int event; // its index in the script; -1 for a new event
        TEventTime which;
        int32_t typed;
        int32_t stored;
    };
    const Case cases[] = {
        // 29.608 s shows 22.00 but is saved as 29.60, which shows 21.99.
        {"the report's 22.00", kReported, 1, TEventTime::Start, 22000, 29610},
        {"the report's 22.01", kReported, 1, TEventTime::Start, 22010, 29620},
        {"an end", kReported, 1, TEventTime::End, 23500, 31080},
        {"a new event's start", kReported, -1, TEventTime::Start, 22000, 29610},
        // The first start, moved later, shortens the span: 12.95 s, the first hundredth that shows 5.00
        // as the select stands, shows 5.01 once the event is there.
        {"the first start moved later", kReported, 0, TEventTime::Start, 5000, 12940},
        {"the first start moved out of the window", kReported, 0, TEventTime::Start, 1000, 9000},
        // As the last start h the event shows at DVD start + h - FirstSub + ramp: 50.50 is 57.50 s,
        // where the select as it stands would take 57.55 s, which then shows 50.55.
        {"the last start moved earlier", kReported, 2, TEventTime::Start, 50500, 57500},
        // ... though 57.00 s stretches to 57.999999... before it is truncated: no hundredth shows
        // 50.00, and of 49.99 (56.99 s first) and 50.01 the earlier is taken.
        {"the last start on no hundredth", kReported, 2, TEventTime::Start, 50000, 56990},
        {"the last start moved out of the window", kReported, 2, TEventTime::Start, 70000, 74770},
        // By 2.5: 4.01 s shows 10.02, 4.02 s 10.05.
        {"nearest later", kStretched, 1, TEventTime::Start, 10040, 4020},
        {"nearest, the earlier of two", kStretched, 1, TEventTime::Start, 10060, 4020},
        {"nearest by 1.5, the earlier of two", kHalfAgain, 1, TEventTime::Start, 3020, 2010},
        {"moved only", kMovedOnly, 1, TEventTime::Start, 115550, 25550},
        {"before the DVD start: the script's start", kMovedOnly, 1, TEventTime::Start, 50000, 0},
        {"a select that is not enabled", kDisabled, 1, TEventTime::Start, 22000, 30000},
    };
    for (const Case& c : cases) {
        SelectOfScript fixture(c.window);
        EXPECT_EQ(Typed(fixture, c.event, c.which, c.typed), c.stored) << c.name;
    }
}

// Every time typed in hundredths takes the script time that a search of every hundredth finds, each
// set in the script and the title rebuilt as the editor rebuilds it after the edit: the earliest that
// shows as typed, else the earliest of the nearest, the earlier of two as near. The windows include
// first and last starts whose move turns back what the select shows.
TEST(SelectTimeMappingTest, EveryTypedTimeTakesTheHundredthTheRebuiltSelectShowsAsTyped) {
    struct Case {
        const char* name;
        const TWindow& window;
        int event;
        TEventTime which;
    };
    const Case cases[] = {
        {"middle start", kReported, 1, TEventTime::Start}, {"first start", kReported, 0, TEventTime::Start},
        {"last start", kReported, 2, TEventTime::Start},   {"last end", kReported, 2, TEventTime::End},
        {"new event", kReported, -1, TEventTime::Start},   {"by 2.5", kStretched, 1, TEventTime::Start},
        {"last of two", kTurning, 1, TEventTime::Start},   {"first of two", kTurning, 0, TEventTime::Start},
        {"shrinking", kShrinking, 0, TEventTime::Start},   {"not enabled", kDisabled, 2, TEventTime::Start},
    };
    constexpr int32_t kLastCandidate = 150000; // the script times searched
    constexpr int32_t kLastTyped = 100000;
    for (const Case& c : cases) {
        SelectOfScript fixture(c.window);
        TSubEvents* event = c.event >= 0 ? fixture.Event(c.event) : fixture.AddEvent(0);
        // What the rebuilt select shows of each script time: the earliest time for each hundredth.
        std::map<int64_t, int32_t> earliest;
        for (int32_t time = 0; time <= kLastCandidate; time += 10) {
            (c.which == TEventTime::Start ? event->GetRecord()->start : event->GetRecord()->end) = time;
            fixture.Rebuild();
            const int32_t shown = SelectToVideoTime(fixture.Select(), time);
            earliest.emplace(shown >= 0 ? shown / 10 : -((9 - shown) / 10), time);
        }
        const TSubEventRecord record = *event->GetRecord();
        if (c.event < 0) {
            fixture.RemoveEvent(event);
            event = nullptr;
        }
        int wrong = 0;
        std::string example;
        for (int32_t typed = 0; typed <= kLastTyped; typed += 10) {
            const int64_t hundredth = typed / 10;
            auto above = earliest.lower_bound(hundredth);
            std::optional<int32_t> expected;
            if (above != earliest.end() && above->first == hundredth) {
                expected = above->second;
            } else {
                const auto distance = [hundredth](auto it) { return it->first - hundredth; };
                if (above == earliest.begin()) {
                    expected = above->second;
                } else {
                    const auto below = std::prev(above);
                    const bool belowNearer =
                        above == earliest.end() || -distance(below) < distance(above) ||
                        (-distance(below) == distance(above) && below->second < above->second);
                    expected = belowNearer ? below->second : above->second;
                }
            }
            const int32_t stored = VideoToSelectTime(fixture.Select(), typed, event, record, c.which);
            if (stored != *expected && wrong++ == 0) {
                example =
                    Shown(typed) + " stored " + std::to_string(stored) + ", not " + std::to_string(*expected);
            }
        }
        EXPECT_EQ(wrong, 0) << c.name << ": " << example;
    }
}
