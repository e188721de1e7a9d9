/*
 * Resolves one landing: it picks a single effect for the hit, then places dust and a decal
 * whatever that effect was. The effects form a strict priority chain of explosion, named damage
 * event, health and plain push, so a later one runs only when those before it are not available.
 * The explosion, dust and decal come from the object pool and share the hit point and a rotation
 * facing along the surface normal.
 */
#include "game/character/DestructableS.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Explosion.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/ObjectPool.h"

namespace game {

KV_REGISTER_COMPONENT(DestructableS);

void DestructableS::Reflect(engine::Reflector<DestructableS>& r) {
    r.field("m_ParentItemType", &DestructableS::m_ParentItemType)
        .field("m_DamageAmount", &DestructableS::m_DamageAmount)
        .field("m_ImpactForce", &DestructableS::m_ImpactForce)
        .field("m_DamageEvent", &DestructableS::m_DamageEvent)
        .field("m_Explosion", &DestructableS::m_Explosion)
        .field("m_DefaultDecal", &DestructableS::m_DefaultDecal)
        .field("m_DefaultDust", &DestructableS::m_DefaultDust)
        .field("m_Originator", &DestructableS::m_Originator)
        .field("m_Collisions", &DestructableS::m_Collisions)
        .field("m_LastExplosion", &DestructableS::m_LastExplosion);
}

void DestructableS::Collide(engine::Collider& hit, const engine::Vec3& point, const engine::Vec3& normal,
                            const engine::Vec3& forward) {
    ++m_Collisions;
    engine::GameObject& hitObject = hit.gameObject();
    // The force scales with the length of forward: a unit vector (0, 0, 1) and the default impact
    // force of 5 give (0, 0, 5).
    const engine::Vec3 force = forward * m_ImpactForce;
    const engine::Quat facing = engine::math::LookRotation(normal);
    // A found child explosion is kept for later landings; when there is none the reference stays
    // null and the next landing searches again.
    if (!m_Explosion.get()) {
        const auto* own = gameObject().GetComponentInChildren<PlayerRig::Explosion>(true);
        m_Explosion = engine::Ref<engine::GameObject>(own ? &own->gameObject() : nullptr);
    }
    if (const engine::GameObject* explosion = m_Explosion.get()) {
        // Having a template settles the choice: if the pool returns null, m_LastExplosion becomes
        // null and no event, health damage or push takes its place.
        engine::GameObject* blast = PlayerRig::ObjectPool::Instantiate(*explosion, point, facing);
        m_LastExplosion = engine::Ref<engine::GameObject>(blast);
        if (auto* e = blast ? blast->GetComponent<PlayerRig::Explosion>() : nullptr) e->Explode(m_Originator.get());
    } else if (!m_DamageEvent.empty()) {
        PlayerRig::EventHandler::ExecuteEvent(&hitObject, m_DamageEvent, m_DamageAmount, point, force);
    } else if (PlayerRig::Health* health = hitObject.GetComponentInParent<PlayerRig::Health>()) {
        // Health is searched upwards from the hit object, so a limb's collider can hurt the
        // character above it, while hitObject still tells which part was struck.
        health->Damage(m_DamageAmount, point, force, 0, m_Originator.get(), &hitObject);
    } else if (engine::Rigidbody* rb = hit.attachedRigidbody(); rb && !rb->isKinematic) {
        rb->AddForceAtPosition(force, point);
    }
    // Decals and dust of the item type where it landed.
    if (const engine::GameObject* dust = m_DefaultDust.get()) PlayerRig::ObjectPool::Instantiate(*dust, point, facing);
    if (const engine::GameObject* decal = m_DefaultDecal.get())
        PlayerRig::ObjectPool::Instantiate(*decal, point, facing);
}

}  // namespace game
