/*
 * Awake overwrites the one static reference that Instance() reads, so look-ups belong after it,
 * and with several managers the last to wake is answered.
 */
#include "game/character/RagdollManager.h"

namespace game {

KV_REGISTER_COMPONENT(RagdollManager);

void RagdollManager::Reflect(engine::Reflector<RagdollManager>& r) {
    r.field("RagdollGirl", &RagdollManager::RagdollGirl)
        .field("RagdollBoy", &RagdollManager::RagdollBoy)
        .field("RagdollGirlMixamo", &RagdollManager::RagdollGirlMixamo)
        .field("RagdollBoyMixamo", &RagdollManager::RagdollBoyMixamo);
}

void RagdollManager::Awake() {
    instance = engine::Ref<RagdollManager>(this);
}

}  // namespace game
