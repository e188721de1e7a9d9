/*
 * Deals one blast around its own position. Explode gathers the colliders in the radius, sends
 * damage to the Health found at or above each one, and pushes rigid bodies that have no Health. It
 * then schedules the object's return to the pool, so a caller triggers it once per use.
 */
#include "game/character/rig/Explosion.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/ObjectPool.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Explosion);

void Explosion::Reflect(engine::Reflector<Explosion>& r) {
    r.field("m_Radius", &Explosion::m_Radius)
        .field("m_DamageAmount", &Explosion::m_DamageAmount)
        .field("m_ImpactForce", &Explosion::m_ImpactForce)
        .field("m_Lifespan", &Explosion::m_Lifespan)
        .field("m_Hits", &Explosion::m_Hits)
        .method("ReturnToPool", &Explosion::ReturnToPool);
}

void Explosion::Explode(engine::GameObject* originator) {
    const engine::Vec3 centre = transform().position();
    // At most 32 colliders fit into overlap_, and triggers are ignored. Colliders beyond that
    // number are not part of the blast.
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, m_Radius, overlap_, engine::Physics::kAllLayers,
                                                             engine::QueryTriggerInteraction::Ignore);
    std::array<const Health*, 32> hurt{};
    m_Hits = 0;
    for (int i = 0; i < found; ++i) {
        engine::Collider* c = overlap_[static_cast<size_t>(i)].get();
        if (!c) continue;
        const engine::Vec3 at = c->bounds().center;
        const engine::Vec3 away = at - centre;
        const float length = glm::length(away);
        // The direction is normalised and scaled by m_ImpactForce: a collider centred 4 units
        // along x gets (20, 0, 0) with the default force. One centred on the blast has no
        // direction, so it is pushed up instead of dividing by zero.
        const engine::Vec3 force = (length > 1e-6f ? away / length : engine::math::Up()) * m_ImpactForce;
        Health* health = c->gameObject().GetComponentInParent<Health>();
        if (!health) {
            engine::Rigidbody* rb = c->attachedRigidbody();
            if (rb && !rb->isKinematic) rb->AddExplosionForce(m_ImpactForce, centre, m_Radius);
            continue;
        }
        bool seen = false;
        // A character usually has several colliders under one Health. m_Hits is both the count and
        // the next free slot of hurt, so the search covers just the entries filled so far and the
        // damage lands once.
        for (int k = 0; k < m_Hits; ++k) seen = seen || hurt[static_cast<size_t>(k)] == health;
        if (seen || m_Hits >= static_cast<int>(hurt.size())) continue;
        hurt[static_cast<size_t>(m_Hits++)] = health;
        // Because a radius is passed along, Health does not apply its per-part multipliers to a
        // blast with a non-zero radius.
        health->Damage(m_DamageAmount, at, force, m_Radius, originator, &c->gameObject());
    }
    // Drops the collider references, so the pooled object does not hold on to them until its next
    // blast.
    overlap_.fill({});
    Invoke("ReturnToPool", m_Lifespan);
}

void Explosion::ReturnToPool() {
    ObjectPool::Destroy(&gameObject());
}

}  // namespace game::PlayerRig
