/*
 * Registers the hour, minute and second of a clock time with reflection by name.
 */
#include "game/npc/TimetableTimes.h"

namespace game {

void TimetableTimes::Reflect(engine::RecordReflector<TimetableTimes>& r) {
    r.field("Hour", &TimetableTimes::Hour)
        .field("Minute", &TimetableTimes::Minute)
        .field("Second", &TimetableTimes::Second);
}

}  // namespace game
