#pragma once
// A clock time of a timetable window: hour, minute and second of the game day. Timetables share
// these by reference, so a block's window moved in place moves every entry made from it.
#include <cstdint>

#include "engine/core/TypeInfo.h"
#include "game/npc/SharedData.h"

namespace game {

struct TimetableTimes {
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;

    TimetableTimes() = default;
    TimetableTimes(int32_t hour, int32_t minute, int32_t second) : Hour(hour), Minute(minute), Second(second) {}

    // Seconds since midnight, as the game clock counts them.
    float Getfloat() const { return static_cast<float>(Hour * 3600 + Minute * 60 + Second); }

    static void Reflect(engine::RecordReflector<TimetableTimes>& r);
};

}  // namespace game

KV_SHARED_DATA_TYPE(game::TimetableTimes);
