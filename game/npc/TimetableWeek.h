#pragma once
// The weekdays a timetable entry is meant for. The roster chooses the day's set itself, so the
// timetable step does not read it.
#include "engine/core/TypeInfo.h"
#include "game/npc/SharedData.h"

namespace game {

struct TimetableWeek {
    bool Sun = false;
    bool Mon = true;
    bool Tue = true;
    bool Wed = true;
    bool Thu = true;
    bool Fri = true;
    bool Sat = true;

    // The flag of weekday wk (0 Sunday ... 6 Saturday); false for any other number.
    bool WeekHit(int wk) const;

    static void Reflect(engine::RecordReflector<TimetableWeek>& r);
};

}  // namespace game

KV_SHARED_DATA_TYPE(game::TimetableWeek);
