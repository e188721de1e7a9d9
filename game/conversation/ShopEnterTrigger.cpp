/*
 * Keeps Enter in step with the trigger events of colliders whose object is tagged "Player":
 * entering sets it, leaving clears it, and other bodies change nothing.
 */
#include "game/conversation/ShopEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

KV_REGISTER_COMPONENT(ShopEnterTrigger);

void ShopEnterTrigger::Reflect(engine::Reflector<ShopEnterTrigger>& r) {
    r.field("Enter", &ShopEnterTrigger::Enter);
}

void ShopEnterTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() == "Player") Enter = true;
}

void ShopEnterTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag() == "Player") Enter = false;
}

}  // namespace game
