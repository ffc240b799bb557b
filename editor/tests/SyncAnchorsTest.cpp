// The timing synchronisation's arithmetic: the anchors it shows are the times the player shows the
// select's first and last subtitle at once its DVDStart and ramp are applied, whatever the window.
#include "editor/TSyncAnchors.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Whole milliseconds become h:mm:ss.cc, as the script's time fields are written. Integer division
// truncates, so 156005 gives "0:02:36.00" and the last 5 ms are lost.
std::string TimeText(int32_t ms) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms / 10 % 100);
    return buffer;
}

// A v4 script of one-second events starting at the given times.
std::unique_ptr<TScriptControl> ScriptOf(const std::vector<int32_t>& starts) {
    // Every event lasts 1000 ms. Marked, Start and End are the first three fields of each Dialogue
    // line, as the Format line orders them.
    std::string text = "[Script Info]\r\nPlayResX: 640\r\nPlayResY: 480\r\n\r\n[Events]\r\n"
                       "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
    for (const int32_t start : starts) {
        text +=
            "Dialogue: Marked=0," + TimeText(start) + "," + TimeText(start + 1000) + ",Default,,0,0,0,,x\r\n";
    }
    auto script = std::make_unique<TScriptControl>();
    // The parser's LoadError is printed beside a failed parse; the script is returned either way.
    EXPECT_TRUE(script->Parse(text, 0)) << script->LoadError;
    return script;
}

// A title with one select over the script; its events built once, as the editor does on loading.
struct SyncedTitle {
    // FirstSub is the start of the window. LastSub at 3600000 ends the window after every start
    // the cases use.
    SyncedTitle(const std::vector<int32_t>& starts, int32_t firstSub, int32_t dvdStart, int32_t ramp)
        : script(ScriptOf(starts)) {
        select = title.Selects.Add();
        select->FirstSub = firstSub;
        select->LastSub = 3600000;
        select->DVDStart = dvdStart;
        select->TimeRamp = ramp;
        select->Script = script.get();
        // This first build is the one the loaded anchors are read from; PlayerTimes builds again
        // after ApplyTo.
        title.BuildEvents();
    }
    // The first and last start of the page the player gets after the select is rebuilt.
    std::pair<int32_t, int32_t> PlayerTimes() {
        TPointer<TSubEvents> page;
        // The page is filled for this select alone. Head and Tail hold its first and last event,
        // so a case needs at least one start.
        title.BuildEvents(&page, select);
        return {page.Head->GetRecord()->start, page.Tail->GetRecord()->start};
    }

    // `script` is declared before `title`, so it is built first and destroyed after the title that
    // points to it.
    std::unique_ptr<TScriptControl> script;
    TTitle title;
    TSelect* select = nullptr;
};

} // namespace

// Each case loads the anchors, makes at most one edit and checks the shown values. It then applies
// them and checks that the player really shows them.
TEST(SyncAnchorsTest, ShownTimesAreThePlayerTimesAfterEveryEdit) {
    enum class Edit { None, First, Last, Ramp };
    struct Case {
        const char* name;
        std::vector<int32_t> starts;
        int32_t firstSub, dvdStart, ramp;
        Edit edit;
        int32_t value;
        int32_t shownFirst, shownLast, rampSteps;
    };
    // Shown times are DVDStart plus each start's distance from FirstSub, scaled by the ramp. With
    // FirstSub 4000, DVDStart 100000 and a 5000 ms ramp, 6000 becomes 6600 and the 50000 ms span
    // becomes 55000, giving 106600 and 161600. Moving the first to 200000 keeps that span
    // (255000). A typed ramp of 250 steps keeps the first at 106000 and lengthens the span by 2500
    // ms, giving 158500.
    const Case cases[] = {
        {"window at the first event",
         {10000, 20000, 60000},
         10000,
         100000,
         0,
         Edit::None,
         0,
         100000,
         150000,
         0},
        {"window before the first event",
         {10000, 20000, 60000},
         4000,
         100000,
         0,
         Edit::None,
         0,
         106000,
         156000,
         0},
        {"window before, with a ramp",
         {10000, 60000},
         4000,
         100000,
         5000,
         Edit::None,
         0,
         106600,
         161600,
         500},
        {"first moved keeps the ramp",
         {10000, 60000},
         4000,
         100000,
         5000,
         Edit::First,
         200000,
         200000,
         255000,
         500},
        {"last 0.37 s before the theoretical one",
         {10000, 60000},
         10000,
         100000,
         0,
         Edit::Last,
         149630,
         100000,
         149630,
         -37},
        {"last before, window before the first",
         {10000, 60000},
         4000,
         100000,
         0,
         Edit::Last,
         155630,
         106000,
         155630,
         -37},
        {"last rounded to the hundredth the player can show",
         {10000, 60000},
         4000,
         100000,
         0,
         Edit::Last,
         156005,
         106000,
         156000,
         0},
        {"ramp typed", {10000, 60000}, 4000, 100000, 0, Edit::Ramp, 250, 106000, 158500, 250},
        {"single event: factor 1 whatever the ramp",
         {30000},
         0,
         5000,
         7000,
         Edit::None,
         0,
         35000,
         35000,
         700},
    };
    // SCOPED_TRACE names the failing case, since every case shares the same checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncedTitle synced(c.starts, c.firstSub, c.dvdStart, c.ramp);
        TSyncAnchors anchors;
        anchors.Load(*synced.select);
        switch (c.edit) {
        case Edit::None:
            break;
        case Edit::First:
            anchors.SetFirst(c.value);
            break;
        case Edit::Last:
            anchors.SetLast(c.value);
            break;
        case Edit::Ramp:
            anchors.SetRampSteps(c.value);
            break;
        }
        EXPECT_EQ(anchors.First(), c.shownFirst);
        EXPECT_EQ(anchors.Last(), c.shownLast);
        EXPECT_EQ(anchors.RampSteps(), c.rampSteps);
        // ApplyTo writes the anchors back into the select. The player's rebuilt page must then
        // match First and Last exactly.
        anchors.ApplyTo(*synced.select);
        const auto [playerFirst, playerLast] = synced.PlayerTimes();
        EXPECT_EQ(playerFirst, anchors.First());
        EXPECT_EQ(playerLast, anchors.Last());
    }
}

// TheoreticLast is the last start with no ramp: 100000 + (60000 − 10000) = 150000.
TEST(SyncAnchorsTest, TheoreticLastAndFactor) {
    SyncedTitle synced({10000, 60000}, 10000, 100000, 0);
    TSyncAnchors anchors;
    anchors.Load(*synced.select);
    EXPECT_EQ(anchors.TheoreticLast(), 150000);
    EXPECT_EQ(anchors.Last(), anchors.TheoreticLast()); // no ramp: L = L0
    // A last 370 ms early gives a factor of 49630 / 50000 = 0.9926.
    anchors.SetLast(149630);
    // (L - F) / (L0 - F)
    EXPECT_DOUBLE_EQ(anchors.Factor(), 49630.0 / 50000.0);
}

// SetLast beyond reach in either direction clamps the steps. TimeRamp is ten times the steps, as
// the last check reads at the maximum.
TEST(SyncAnchorsTest, RampHeldWithinTheControlsRange) {
    SyncedTitle synced({10000, 60000}, 10000, 100000, 0);
    TSyncAnchors anchors;
    anchors.Load(*synced.select);
    anchors.SetLast(2000000000);
    EXPECT_EQ(anchors.RampSteps(), TSyncAnchors::kMaxRampSteps);
    anchors.SetLast(-2000000000);
    EXPECT_EQ(anchors.RampSteps(), TSyncAnchors::kMinRampSteps);
    anchors.SetRampSteps(100000);
    EXPECT_EQ(anchors.TimeRamp(), TSyncAnchors::kMaxRampSteps * 10);
}

TEST(SyncAnchorsTest, NudgesStopAtZero) {
    struct Case {
        int32_t time, delta, result;
    };
    // Nudge adds the delta but holds the result within 0 and INT32_MAX: 300 − 500 gives 0, and
    // INT32_MAX + 500 stays INT32_MAX without overflow.
    for (const Case c : {Case{300, -500, 0}, Case{300, -200, 100}, Case{300, 200, 500}, Case{0, -500, 0},
                         Case{INT32_MAX, 500, INT32_MAX}}) {
        EXPECT_EQ(TSyncAnchors::Nudge(c.time, c.delta), c.result) << c.time << " " << c.delta;
    }
}
