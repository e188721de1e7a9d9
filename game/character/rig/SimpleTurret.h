#pragma once
// A turret that turns toward its target about the vertical axis and fires its projectile template
// while the target is roughly in front of it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game::PlayerRig {

class SimpleTurret : public engine::Component {
    KV_COMPONENT(SimpleTurret, engine::Component)
public:
    static void Reflect(engine::Reflector<SimpleTurret>& r);

    float m_RotationSpeed = 30;  // degrees per second
    float m_FireRate = 1;        // seconds between shots
    float m_FireAngle = 10;      // degrees off the target at which it fires
    float m_ProjectileSpeed = 20;
    engine::Ref<engine::GameObject> m_Projectile;  // template
    engine::Ref<engine::Transform> m_Target;
    // State.
    int m_ShotCount = 0;

    // Gives the turret a target and switches it on.
    void AttackStart(engine::Transform* target);
    void Update() override;

private:
    void Fire(const engine::Vec3& direction);
    float sinceShot_ = 0;
};

}  // namespace game::PlayerRig
