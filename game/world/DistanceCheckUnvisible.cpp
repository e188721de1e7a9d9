/*
 * Switches its object off when the player is far away, testing only on frames where the world
 * manager's counter equals kCheckSlot.
 */
#include "game/world/DistanceCheckUnvisible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(DistanceCheckUnvisible);

void DistanceCheckUnvisible::Reflect(engine::Reflector<DistanceCheckUnvisible>& r) {
    r.field("dis", &DistanceCheckUnvisible::dis);
}

void DistanceCheckUnvisible::Update() {
    if (SystemManager::FrameCnt != kCheckSlot) return;
    const SystemManager* world = SystemManager::Instance();
    if (!world) return;
    const engine::Vec3 p = transform().position();
    // Both sides are squared: with dis 500, a player 20 units away gives 400 and keeps it, 25
    // gives 625 and hides it.
    if (world->GetDistancePlayer(p.x, p.y, p.z) >= dis) gameObject().SetActive(false);
}

}  // namespace game
