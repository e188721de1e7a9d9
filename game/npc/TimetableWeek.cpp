/*
 * Turns a weekday number into the matching flag of the mask and registers the seven flags with
 * reflection. With the default flags, 0 gives false and 1 to 6 give true.
 */
#include "game/npc/TimetableWeek.h"

namespace game {

bool TimetableWeek::WeekHit(int wk) const {
    switch (wk) {
        case 0:
            return Sun;
        case 1:
            return Mon;
        case 2:
            return Tue;
        case 3:
            return Wed;
        case 4:
            return Thu;
        case 5:
            return Fri;
        case 6:
            return Sat;
        default:
            // Numbers do not wrap: 7 is not taken as Sunday.
            return false;
    }
}

void TimetableWeek::Reflect(engine::RecordReflector<TimetableWeek>& r) {
    r.field("Sun", &TimetableWeek::Sun)
        .field("Mon", &TimetableWeek::Mon)
        .field("Tue", &TimetableWeek::Tue)
        .field("Wed", &TimetableWeek::Wed)
        .field("Thu", &TimetableWeek::Thu)
        .field("Fri", &TimetableWeek::Fri)
        .field("Sat", &TimetableWeek::Sat);
}

}  // namespace game
