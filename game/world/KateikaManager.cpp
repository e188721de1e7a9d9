/*
 * Exposes the lesson's flag and resets through reflection, and lets EatCheck switch the box
 * collider on its own object; without such a collider the call does nothing.
 */
#include "game/world/KateikaManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

KV_REGISTER_COMPONENT(KateikaManager);

void KateikaManager::Reflect(engine::Reflector<KateikaManager>& r) {
    r.field("AnkouClearFlag", &KateikaManager::AnkouClearFlag)
        .method("AnkouLifeReset", &KateikaManager::AnkouLifeReset)
        .method("AnkouCookSet", &KateikaManager::AnkouCookSet);
}

void KateikaManager::EatCheck(bool on) {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(on);
}

}  // namespace game
