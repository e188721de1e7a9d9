// The seat and bed searches near a character. The seats work completes them; until then nothing is
// found, and an escort only takes the seat or bed its character uses when there is room.
#include "game/npc/CharacterAI.h"

namespace game {

SitObject* CharacterAI::SitSearchCol(engine::Transform* /*trm*/, float /*radius*/, const std::string& /*LayerName*/) {
    return nullptr;
}

SleepObject* CharacterAI::SleepSearchCol(engine::Transform* /*trm*/, float /*radius*/,
                                         const std::string& /*LayerName*/) {
    return nullptr;
}

}  // namespace game
