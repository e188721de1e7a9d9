/*
 * Fires a shot as an instant ray and moves rounds between the reserve and the magazine. TryUse
 * lets the base item decide whether a shot may happen, then starts the use time, plays the shot
 * sound and calls Fire. Fire hands a hit either to an explosive round, or to the body's health or
 * a loose rigid body followed by the shared hit effects. TryReload works only on the counts in the
 * Inventory.
 */
#include "game/character/rig/ShootableWeapon.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/DestructableS.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/core/SoundManager.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(ShootableWeapon);

void ShootableWeapon::Reflect(engine::Reflector<ShootableWeapon>& r) {
    r.field("m_Range", &ShootableWeapon::m_Range)
        .field("m_MuzzleHeight", &ShootableWeapon::m_MuzzleHeight)
        .field("m_HitSpark", &ShootableWeapon::m_HitSpark)
        .field("m_Projectile", &ShootableWeapon::m_Projectile)
        .field("m_ShotCount", &ShootableWeapon::m_ShotCount)
        .field("m_HitCount", &ShootableWeapon::m_HitCount)
        .field("m_ShotVolume", &ShootableWeapon::m_ShotVolume);
}

// Linear in decibels, not in loudness: -80 dB gives 0, -20 dB gives 0.75, and 0 dB or more gives
// 1. A missing parameter also counts as full volume.
float ShootableWeapon::SoundVolume() {
    const SoundManager* sound = SoundManager::Found();
    const engine::AudioMixer* mixer = sound ? sound->m_AudioMixer.get() : nullptr;
    float db = 0;
    if (!mixer || !mixer->GetFloat("SEVolume", db)) return 1;
    return std::clamp((db + 80) / 80, 0.0f, 1.0f);
}

bool ShootableWeapon::TryUse(Inventory& inventory) {
    // A refusal by the base item returns before the use time, the shot count and the sound are
    // touched.
    if (!Item::TryUse(inventory)) return false;
    BeginUse();
    ++m_ShotCount;
    m_ShotVolume = SoundVolume();
    if (engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>()) {
        source->volume = m_ShotVolume;
        source->Play();
    }
    Fire();
    return true;
}

bool ShootableWeapon::TryReload(Inventory& inventory) {
    if (m_ConsumableItemType.empty()) return false;
    const int loaded = inventory.GetItemCount(m_ConsumableItemType, true);
    const int unloaded = inventory.GetItemCount(m_ConsumableItemType, false);
    // Without a clip size the whole reserve fits. With a clip of 30, 12 loaded and 10 in reserve,
    // room is 18 and take is 10, leaving 22 and 0.
    const int room = m_ClipSize > 0 ? m_ClipSize - loaded : unloaded;
    const int take = std::min(room, unloaded);
    // Covers a full magazine, an empty reserve and a loaded count above the clip size, where room
    // is negative.
    if (take <= 0) return false;
    inventory.SetItemCount(m_ConsumableItemType, loaded + take, unloaded - take);
    return true;
}

void ShootableWeapon::Fire() {
    engine::GameObject* owner = Owner();
    const engine::Transform& from = owner ? owner->transform() : transform();
    const engine::Vec3 origin = from.position() + engine::math::Up() * m_MuzzleHeight;
    const engine::Vec3 direction = from.forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, m_Range, m_AttackLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    ++m_HitCount;
    engine::GameObject& hitObject = collider->gameObject();
    const engine::Vec3 force = direction * m_ImpactForce;
    // Looked up at the first hit and then kept; an authored link wins over the search.
    if (!m_Projectile.get())
        m_Projectile = engine::Ref<DestructableS>(gameObject().GetComponentInChildren<DestructableS>(true));
    if (DestructableS* round = m_Projectile.get()) {
        // Must be set before Collide, which deals with the hit from here on; the return skips the
        // direct damage and HitEffects below.
        round->m_Originator = engine::Ref<engine::GameObject>(owner);  // the blast hurts on the shooter's behalf
        round->Collide(*collider, hit.point, hit.normal, direction);
        return;
    }
    // Searched upward from the collider, so a hit on a limb reaches the health on the body's root.
    // A body with health gets no separate push here.
    if (Health* health = hitObject.GetComponentInParent<Health>()) {
        health->Damage(m_DamageAmount, hit.point, force, 0, owner, &hitObject);
    } else if (engine::Rigidbody* rb = collider->attachedRigidbody(); rb && !rb->isKinematic) {
        rb->AddForceAtPosition(force, hit.point);
    }
    HitEffects(hitObject, m_DamageAmount, hit.point, force, hit.normal,
               m_HitSpark ? HitParticle::Spark : HitParticle::None);
}

}  // namespace game::PlayerRig
