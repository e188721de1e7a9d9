/*
 * Turns the turret toward its target at a limited rate and launches a copy of the projectile when
 * the interval has passed and the aim is close enough. Turning is about the vertical axis only,
 * while the shot flies along the full direction, so it can go up or down at a target on another
 * level. AttackStart supplies the target that Update needs.
 */
#include "game/character/rig/SimpleTurret.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Grenade.h"
#include "game/character/rig/ObjectPool.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(SimpleTurret);

namespace math = engine::math;

void SimpleTurret::Reflect(engine::Reflector<SimpleTurret>& r) {
    r.field("m_RotationSpeed", &SimpleTurret::m_RotationSpeed)
        .field("m_FireRate", &SimpleTurret::m_FireRate)
        .field("m_FireAngle", &SimpleTurret::m_FireAngle)
        .field("m_ProjectileSpeed", &SimpleTurret::m_ProjectileSpeed)
        .field("m_Projectile", &SimpleTurret::m_Projectile)
        .field("m_Target", &SimpleTurret::m_Target)
        .field("m_ShotCount", &SimpleTurret::m_ShotCount);
}

void SimpleTurret::AttackStart(engine::Transform* target) {
    m_Target = engine::Ref<engine::Transform>(target);
    setEnabled(true);
}

void SimpleTurret::Update() {
    engine::Transform* target = m_Target.get();
    if (!target) return;
    float dt = engine::Time::deltaTime();
    engine::Vec3 to = target->position() - transform().position();
    // A target straight above or below gives no heading; leaving here also keeps a zero vector
    // from reaching normalize.
    if (std::abs(to.x) < 1e-4f && std::abs(to.z) < 1e-4f) return;
    // With x first, heading 0 is along +z and 90 degrees along +x.
    engine::Quat aim = math::AngleAxis(std::atan2(to.x, to.z) * math::kRad2Deg, math::Up());
    transform().setRotation(math::RotateTowards(transform().rotation(), aim, m_RotationSpeed * dt));
    sinceShot_ += dt;
    // The timer keeps growing while the aim is off, so an overdue shot leaves as soon as the
    // turret lines up.
    if (sinceShot_ < m_FireRate || math::Angle(transform().rotation(), aim) > m_FireAngle) return;
    sinceShot_ = 0;
    Fire(glm::normalize(to));
}

void SimpleTurret::Fire(const engine::Vec3& direction) {
    ++m_ShotCount;
    engine::GameObject* original = m_Projectile.get();
    if (!original) return;
    // The direction has unit length, so the copy starts one unit from the turret's position.
    engine::GameObject* shot =
        ObjectPool::Instantiate(*original, transform().position() + direction, transform().rotation());
    if (!shot) return;
    if (auto* grenade = shot->GetComponent<Grenade>()) {
        grenade->ApplyThrowForce(&gameObject(), direction * m_ProjectileSpeed, engine::Vec3(0));
    } else if (auto* rb = shot->GetComponent<engine::Rigidbody>()) {
        rb->setVelocity(direction * m_ProjectileSpeed);
    }
}

}  // namespace game::PlayerRig
