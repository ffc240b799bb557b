#pragma once
// Times of a select's script and times on the video, as the player shows the select's events: a
// script time after the window's start is stretched from it by the select's scale factor, then the
// window's start is moved to the select's DVD start.
#include "subtitles/model/TSubEvents.h"

#include <cstdint>

struct TSelect;

// Which of an event's times a time is for.
enum class TEventTime { Start, End };

int32_t SelectToVideoTime(const TSelect& select, int32_t time);

// The script time to store for an event's start or end that was typed (or taken from the video) as
// the video time `shown`: a time the saved script can hold, a whole hundredth, and of those the
// earliest that the select shows as typed, or, where none does, the one it shows nearest (the earlier
// of two as near). `record` is the event as it will be stored (its other time in script time) and
// `edited` the script's event it replaces, none for an event not yet in the script. The select is
// shown as the title's rebuild leaves it after the change: an event whose start becomes or stops
// being the first or last of the window changes the span the ramp stretches, and so the factor.
int32_t VideoToSelectTime(const TSelect& select, int32_t shown, const TSubEvents* edited,
                          const TSubEventRecord& record, TEventTime which);
