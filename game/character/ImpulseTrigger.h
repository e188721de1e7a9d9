#pragma once
// The water-jet volume under a fire engine (the world manager switches its object with the water-jet
// button): a character it reaches is hurt a little and thrown by the jet's force, at the midpoint
// between it and the driver; without a driver it is thrown into its ragdoll where it stands.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

class ImpulseTrigger : public engine::Component {
    KV_COMPONENT(ImpulseTrigger, engine::Component)
public:
    static constexpr float kDamageRadius = 20;
    static constexpr float kLooseRagdollSeconds = 5;
    static constexpr float kLooseForce = 400;
    static constexpr float kLooseRadius = 10;

    static void Reflect(engine::Reflector<ImpulseTrigger>& r);

    engine::Ref<engine::GameObject> Attacker;
    float DamageAmount = 0.01f;
    engine::Vec3 power{300, 300, 300};
    engine::Vec3 apos{0, 0, 0};
    int Hits = 0;  // characters the jet reached (read by the runner and the tests)

    void OnTriggerEnter(engine::Collider& other) override;
    // The jet reaches a character's body.
    void Hit(engine::GameObject& character);
    // Places the pooled attack spark at the position.
    void AttackSparkMake(const engine::Vec3& position);
};

}  // namespace game
