/*
 * Both trigger callbacks pass through one helper that filters the collider and writes the flag, so
 * entry and exit accept exactly the same bodies.
 */
#include "game/world/EnterAreaConvenienceHitColliders.h"

#include "engine/physics/Collider.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaConvenienceHitColliders);

void EnterAreaConvenienceHitColliders::Reflect(engine::Reflector<EnterAreaConvenienceHitColliders>& r) {
    r.field("num", &EnterAreaConvenienceHitColliders::num);
}

// It can be const because it writes static flags, not this component. Bodies inside are not
// counted: the latest accepted event decides the flag.
void EnterAreaConvenienceHitColliders::Set(const engine::Collider& other, bool on) const {
    // Only the player's body counts, not another trigger volume it carries.
    if (other.isTrigger || !other.CompareTag("Player")) return;
    // A num other than 1 or 2 writes nothing.
    if (num == 1)
        SystemManager::Visible_ConvenienceSyohinCollHit1 = on;
    else if (num == 2)
        SystemManager::Visible_ConvenienceSyohinCollHit2 = on;
}

void EnterAreaConvenienceHitColliders::OnTriggerEnter(engine::Collider& other) {
    Set(other, true);
}

void EnterAreaConvenienceHitColliders::OnTriggerExit(engine::Collider& other) {
    Set(other, false);
}

}  // namespace game
