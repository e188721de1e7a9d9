#pragma once
// A volume that swaps a placeholder for a live enemy: while on, the player coming in hides the
// volume's object and shows the enemy. Reset puts the enemy back, hidden, at the volume.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyReplaceTrigger : public engine::Component {
    KV_COMPONENT(EnemyReplaceTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<EnemyReplaceTrigger>& r);

    bool ON = false;
    engine::Ref<engine::GameObject> ReplaceEnemy;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reset();
};

}  // namespace game
