/*
 * Writes one authored value into the Likability table of the CharacterStatus on the same object,
 * once, in Awake. A missing record or an ID outside the table only logs a warning and changes
 * nothing.
 */
#include "game/npc/LikeSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterStatus.h"

namespace game {

KV_REGISTER_COMPONENT(LikeSet);

void LikeSet::Reflect(engine::Reflector<LikeSet>& r) {
    r.field("TargetID", &LikeSet::TargetID).field("Like", &LikeSet::Like);
}

void LikeSet::Awake() {
    CharacterStatus* status = GetComponent<CharacterStatus>();
    if (!status) {
        engine::LogWarning("LikeSet: {} has no status record", name());
        return;
    }
    if (TargetID < 0 || TargetID >= CharacterStatus::kMaxCharacter) {
        engine::LogWarning("LikeSet: {} names character {}, outside 0..{}", name(), TargetID,
                           CharacterStatus::kMaxCharacter - 1);
        return;
    }
    const auto slot = static_cast<size_t>(TargetID);
    // A table too short for the slot grows to full size with zeros; existing entries keep their
    // values.
    if (status->Likability.size() <= slot) status->Likability.resize(CharacterStatus::kMaxCharacter, 0);
    status->Likability[slot] = static_cast<int16_t>(Like);
}

}  // namespace game
