/*
 * Stores the new hint values, then applies them to the hint display.
 */
#include "player/ui/TApplicationHints.h"

void TApplicationHints::SetHints(const THintValues& hints) {
    values_ = hints;
    display_.Apply(hints);
}
