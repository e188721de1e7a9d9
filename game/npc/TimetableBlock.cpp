/*
 * Registers a schedule block's skip flag, window ends and timetable with reflection, so they can
 * be reached by name.
 */
#include "game/npc/TimetableBlock.h"

#include "game/npc/CharacterAI_Time.h"

namespace game {

void TimetableBlock::Reflect(engine::RecordReflector<TimetableBlock>& r) {
    r.field("Skip", &TimetableBlock::Skip)
        .field("BeginTimeE", &TimetableBlock::BeginTimeE)
        .field("EndTimeE", &TimetableBlock::EndTimeE)
        .field("AItime", &TimetableBlock::AItime);
}

}  // namespace game
