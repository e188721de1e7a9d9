#include "game/world/TrophyRecord.h"

namespace game {

void TrophyRecord::Reflect(engine::RecordReflector<TrophyRecord>& r) {
    r.field("tID", &TrophyRecord::tID).field("Clear", &TrophyRecord::Clear).field("Skip", &TrophyRecord::Skip);
}

}  // namespace game
