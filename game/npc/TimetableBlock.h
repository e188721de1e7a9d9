#pragma once
// A block of a schedule set: a window and an authored timetable whose entries it contributes. The
// timetable's object name may carry a class tag ("1_1" ... "3_2") that the teacher remap reads.
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "game/npc/SharedData.h"
#include "game/npc/TimetableTimes.h"

namespace game {

class CharacterAI_Time;

struct TimetableBlock {
    bool Skip = false;  // every entry of the block is passed over
    SharedData<TimetableTimes> BeginTimeE;
    SharedData<TimetableTimes> EndTimeE;
    engine::Ref<CharacterAI_Time> AItime;

    static void Reflect(engine::RecordReflector<TimetableBlock>& r);
};

}  // namespace game
