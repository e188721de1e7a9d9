/*
 * Turns a swing or a kick into damage on the bodies it touches. A swing first turns the owner
 * towards an enemy in reach, then passes the base item's use check, and finally sweeps a sphere in
 * front of the owner. Sweep results and physical collisions meet in one hit routine, which filters
 * them, keeps a body from being hurt repeatedly in a swing, and passes damage to its health. The
 * target list and hit count are shared by all of these and have to be cleared before the sweep.
 */
#include "game/character/rig/MeleeWeapon.h"

#include <string_view>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/EnemyHitTrigger.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SaveGameManager.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(MeleeWeapon);

void MeleeWeapon::Reflect(engine::Reflector<MeleeWeapon>& r) {
    r.field("m_SingleHit", &MeleeWeapon::m_SingleHit)
        .field("m_Reach", &MeleeWeapon::m_Reach)
        .field("m_HitRadius", &MeleeWeapon::m_HitRadius)
        .field("m_HitHeight", &MeleeWeapon::m_HitHeight)
        .field("m_SwingHits", &MeleeWeapon::m_SwingHits);
}

void MeleeWeapon::Awake() {
    Weapon::Awake();
    // The fists are the melee weapon the kick reaches through the status record.
    if (gameObject().name().find("Fist") == std::string::npos) return;
    CharacterStatus* status = gameObject().GetComponentInParent<CharacterStatus>();
    if (status) status->m_MeleeWeapon = engine::Ref<engine::GameObject>(&gameObject());
}

bool MeleeWeapon::TryUse(Inventory& inventory) {
    // Item::TryUse tests the rate again, but LockOn turns and moves the owner, so a swing that
    // comes too early has to be turned down before it.
    if (engine::Time::time() - m_LastUseTime < m_UseRate) return false;
    if (!LockOn()) return false;
    if (!Item::TryUse(inventory)) return false;
    BeginUse();
    // Cleared before the sweep, otherwise bodies from the previous swing would still count as hit.
    m_SwingHits = 0;
    swingTargets_.fill({});
    Sweep();
    return true;
}

bool MeleeWeapon::LockOn() {
    engine::GameObject* owner = Owner();
    EnemyHitTrigger* reach = owner ? owner->GetComponentInChildren<EnemyHitTrigger>() : nullptr;
    // Without a reach trigger, or with nothing entered, the swing goes ahead unaimed.
    if (!reach || !reach->Enter) return true;
    engine::Transform& self = owner->transform();
    // Looks at slot 0 only and drops a target that is gone, dead or too far away. This relies on
    // DeleteHitEnemy moving the next entry up and lowering the count; if no target is left, the
    // swing is refused.
    while (reach->hits > 0) {
        engine::GameObject* target = reach->Enemy[0].get();
        const Health* health = target ? target->GetComponentInParent<Health>() : nullptr;
        const engine::Vec3 to = target ? target->transform().position() - self.position() : engine::Vec3(0);
        const float squared = glm::dot(to, to);
        if (!target || !health || !health->IsAlive() || squared > kLockOnDropSquared) {
            reach->DeleteHitEnemy(0);
            continue;
        }
        const engine::Vec3 flat(to.x, 0, to.z);
        // The height difference is removed so the owner stays upright, and a target straight above
        // or below gives no direction to turn to.
        if (glm::dot(flat, flat) > 1e-8f) self.setRotation(engine::math::LookRotation(flat));
        if (squared > kLockOnStepSquared) {
            // Closes half the horizontal gap: from x 0 towards a target at x 4 the owner lands at
            // x 2, keeping its own height.
            const engine::Vec3 mid = self.position() + to * 0.5f;
            self.setPosition(engine::Vec3(mid.x, self.position().y, mid.z));
        }
        return true;
    }
    return false;
}

void MeleeWeapon::Sweep() {
    engine::GameObject* owner = Owner();
    if (!owner) return;
    const engine::Transform& self = owner->transform();
    const engine::Vec3 centre = self.position() + engine::math::Up() * m_HitHeight + self.forward() * m_Reach;
    const int found = engine::Physics::OverlapSphereNonAlloc(centre, m_HitRadius, overlap_, m_AttackLayers,
                                                             engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < found; ++i) {
        engine::Collider* hit = overlap_[static_cast<size_t>(i)].get();
        if (!hit) continue;
        const engine::Vec3 at = hit->bounds().center;
        const engine::Vec3 away = centre - at;
        const float length = glm::length(away);
        // The overlap gives no contact normal, so the direction from the collider's centre to the
        // sphere's centre stands in. When the two coincide, dividing by the length would fail, and
        // the reverse of the owner's facing is used.
        HitboxCollision(*hit, at, length > 1e-6f ? away / length : -self.forward());
    }
    overlap_.fill({});
}

void MeleeWeapon::HitboxCollision(const engine::Collision& collision) {
    engine::Collider* hit = collision.collider.get();
    if (!hit) return;
    const engine::ContactPoint contact = collision.GetContact(0);
    HitboxCollision(*hit, collision.contactCount() > 0 ? contact.point : hit->bounds().center,
                    collision.contactCount() > 0 ? contact.normal : engine::Vec3(0, 0, 1));
}

bool MeleeWeapon::Kicking() const {
    const CharacterStatus* status = OwnerStatus();
    return status && status->isKickAttack;
}

bool MeleeWeapon::AlreadyHit(const engine::GameObject& body) const {
    for (const auto& t : swingTargets_)
        if (t.get() == &body) return true;
    return false;
}

// The rules that let a collision count at all.
bool MeleeWeapon::CountsHit(engine::Collider& hit) {
    engine::GameObject* owner = Owner();
    // A kick is a use of the fists: it counts while the kick runs.
    if (!owner || !(IsInUse() || Kicking()) || !owner->GetComponent<RigidbodyCharacterController>()) return false;
    const engine::Rigidbody* body = hit.attachedRigidbody();
    // The owner's own limbs are found through their rigidbody as well as directly.
    if (&hit.gameObject() == owner || (body && &body->gameObject() == owner)) return false;
    if (gameObject().CompareTag("Player") && hit.gameObject().CompareTag("Player")) return false;
    // The mask has one bit per layer, so layer 8 is tested with 1 << 8 = 256.
    if ((m_AttackLayers & (1 << hit.gameObject().layer())) == 0) return false;
    // Only hits on something with health raise the count, so touching scenery does not use up a
    // single-hit swing.
    if (m_SingleHit && m_SwingHits > 0) return false;
    if (!Kicking()) return true;
    CharacterStatus* status = OwnerStatus();
    if (!status->isKickHit) return false;
    // Uses up the kick's permission to hit, so later collisions are refused until the flag is set
    // again. This stays the last test, because a collision refused earlier must not spend it.
    status->isKickHit = false;
    return true;
}

void MeleeWeapon::HitboxCollision(engine::Collider& hit, const engine::Vec3& point, const engine::Vec3& normal) {
    const bool kicking = Kicking();
    if (!CountsHit(hit)) return;
    const engine::Vec3 force = HitForce(normal);
    engine::GameObject& hitObject = hit.gameObject();
    Health* health = hitObject.GetComponentInParent<Health>();
    if (!health) {
        engine::Rigidbody* rb = hit.attachedRigidbody();
        // Objects without health are only pushed, and a kinematic body is left out because forces
        // do not move it.
        if (m_ImpactForce > 0 && rb && !rb->isKinematic) rb->AddForceAtPosition(force, point);
        return;
    }
    // Compares the object that owns the health, so a body with several colliders is not hurt once
    // per collider.
    if (AlreadyHit(health->gameObject())) return;
    if (m_SwingHits < kMaxSwingTargets)
        swingTargets_[static_cast<size_t>(m_SwingHits)] = engine::Ref<engine::GameObject>(&health->gameObject());
    ++m_SwingHits;
    const CharacterStatus* status = OwnerStatus();
    const float strength = status ? (kicking ? status->LegStrength : status->ArmStrength) : 0;
    // A third of the limb's strength is added: a base of 10 with strength 30 deals 20. Without a
    // status record the base stands alone.
    const float amount = m_DamageAmount + strength / 3;
    health->Damage(amount, point, force, 0, Owner(), &hitObject);
    const SaveGameManager* save = SaveGameManager::Instance();
    // The damage call has already been made; with friendly fire off this return skips just the hit
    // effects on that tag.
    if (save && !save->FriendlyFire && hitObject.CompareTag("Character 1")) return;
    HitEffects(hitObject, amount, point, force, normal, HitParticle::Dust);
}

}  // namespace game::PlayerRig
