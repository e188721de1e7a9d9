/*
 * Swaps this object for an enemy when the player's body enters while ON is set, and Reset prepares
 * the pair for another swap. The two objects take turns being active: the swap hides this one and
 * shows the enemy, Reset does the reverse.
 */
#include "game/character/EnemyReplaceTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

KV_REGISTER_COMPONENT(EnemyReplaceTrigger);

void EnemyReplaceTrigger::Reflect(engine::Reflector<EnemyReplaceTrigger>& r) {
    r.field("ON", &EnemyReplaceTrigger::ON)
        .field("ReplaceEnemy", &EnemyReplaceTrigger::ReplaceEnemy)
        .method("Reset", &EnemyReplaceTrigger::Reset);
}

void EnemyReplaceTrigger::OnTriggerEnter(engine::Collider& other) {
    const engine::Rigidbody* rb = other.attachedRigidbody();
    const engine::GameObject& body = rb ? rb->gameObject() : other.gameObject();
    if (!ON || !body.CompareTag("Player")) return;
    gameObject().SetActive(false);
    if (engine::GameObject* enemy = ReplaceEnemy.get()) enemy->SetActive(true);
}

void EnemyReplaceTrigger::Reset() {
    // Reset also disarms the volume, so the swap cannot happen again until ON is set from
    // elsewhere.
    ON = false;
    if (engine::GameObject* enemy = ReplaceEnemy.get()) {
        // The enemy is hidden before it is moved, so its jump back is not seen.
        enemy->SetActive(false);
        enemy->transform().setPosition(transform().position());
        enemy->transform().setLocalRotation(transform().localRotation());
    }
    gameObject().SetActive(true);
}

}  // namespace game
