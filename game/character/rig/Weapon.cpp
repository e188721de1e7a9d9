/*
 * Holds what weapons share: finding the holder, timing a use and answering a hit. A use is stored
 * as an end time on the game clock, so nothing has to count it down each frame. Derived weapons
 * call BeginUse when they strike or fire and HitEffects when they connect.
 */
#include "game/character/rig/Weapon.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Inventory.h"
#include "game/core/SoundManager.h"
#include "game/world/ParticleManager.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Weapon);

void Weapon::Reflect(engine::Reflector<Weapon>& r) {
    r.field("m_DamageAmount", &Weapon::m_DamageAmount)
        .field("m_ImpactForce", &Weapon::m_ImpactForce)
        .field("m_DamageEvent", &Weapon::m_DamageEvent)
        .field("m_AttackLayers", &Weapon::m_AttackLayers)
        .field("m_UseDuration", &Weapon::m_UseDuration)
        .field("m_UseEndTime", &Weapon::m_UseEndTime)
        .field("m_HitEffects", &Weapon::m_HitEffects)
        .method("TryStopUse", &Weapon::TryStopUse);
}

// Called for its side effect of filling owner_; the result is not needed.
void Weapon::Awake() {
    Owner();
}

// Found on first need: a weapon that starts put away may not have woken yet.
engine::GameObject* Weapon::Owner() const {
    // A missing inventory leaves owner_ null, so the next call searches again.
    if (engine::GameObject* owner = owner_.get()) return owner;
    Inventory* inventory = gameObject().GetComponentInParent<Inventory>();
    owner_ = engine::Ref<engine::GameObject>(inventory ? &inventory->gameObject() : nullptr);
    return owner_.get();
}

CharacterStatus* Weapon::OwnerStatus() const {
    engine::GameObject* owner = Owner();
    return owner ? owner->GetComponent<CharacterStatus>() : nullptr;
}

bool Weapon::IsInUse() const {
    return engine::Time::time() < m_UseEndTime;
}

// At time 10 with a duration of 0.4 the weapon is in use until just before 10.4; beginning again
// earlier moves the end on.
void Weapon::BeginUse() {
    m_UseEndTime = engine::Time::time() + m_UseDuration;
}

bool Weapon::TryStopUse() {
    if (!IsInUse()) return false;
    // Lies before any game time, so IsInUse turns false at once.
    m_UseEndTime = -1;
    return true;
}

void Weapon::HitEffects(engine::GameObject& hitObject, float amount, const engine::Vec3& point,
                        const engine::Vec3& force, const engine::Vec3& normal, HitParticle particle) {
    if (!m_DamageEvent.empty()) EventHandler::ExecuteEvent(&hitObject, m_DamageEvent, amount, point, force, Owner());
    // Counted for each hit, even when no particle is made.
    ++m_HitEffects;
    ParticleManager* particles = ParticleManager::Instance();
    // HitParticle::None drops only the particle; the hit sound below still plays.
    if (particles && particle != HitParticle::None) {
        // Facing out of the hit surface, upright as the hit object stands.
        const engine::Quat facing = engine::math::LookRotation(normal, hitObject.transform().up());
        particles->MakeParticle(
            particle == HitParticle::Spark ? ParticleManager::Ptype::SparkSmoke1 : ParticleManager::Ptype::AttackSpark,
            point, facing);
    }
    if (SoundManager* sound = SoundManager::Found()) sound->PlaySe("hit1");
}

}  // namespace game::PlayerRig
