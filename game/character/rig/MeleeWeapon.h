#pragma once
// A weapon that swings: the fists and hand-held blades. A swing first locks on to the first target of
// the holder's reach list (turning to it, stepping in when it stands a little far), then hits what
// lies in the hitbox in front of the holder, each body at most once per swing. The damage is the
// weapon's own plus a third of the holder's arm strength (of its leg strength while it kicks).
#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/character/rig/Weapon.h"

namespace game::PlayerRig {

class MeleeWeapon : public Weapon {
    KV_COMPONENT(MeleeWeapon, Weapon)
public:
    static constexpr int kMaxSwingTargets = 8;
    // Squared distances of the lock-on: a target beyond the first is dropped; between the two the
    // holder steps to the midpoint.
    static constexpr float kLockOnDropSquared = 3.8f;
    static constexpr float kLockOnStepSquared = 3.0f;

    static void Reflect(engine::Reflector<MeleeWeapon>& r);

    bool m_SingleHit = false;  // one target per swing
    float m_Reach = 0.9f;      // the hitbox's centre, this far in front of the holder
    float m_HitRadius = 0.7f;
    float m_HitHeight = 1.0f;  // above the holder's feet
    // State.
    int m_SwingHits = 0;  // targets hit in the current swing

    bool TryUse(Inventory& inventory) override;
    // Hands a collision to the weapon's hit handling (the kick does, with the kick's collision).
    void HitboxCollision(const engine::Collision& collision);
    void HitboxCollision(engine::Collider& hit, const engine::Vec3& point, const engine::Vec3& normal);
    // The lock-on step of a swing: false when the listed targets all dropped out (no swing now).
    bool LockOn();

    void Awake() override;

private:
    bool Kicking() const;
    bool CountsHit(engine::Collider& hit);
    bool AlreadyHit(const engine::GameObject& body) const;
    void Sweep();

    std::array<engine::Ref<engine::GameObject>, kMaxSwingTargets> swingTargets_{};
    std::array<engine::Ref<engine::Collider>, 16> overlap_{};
};

}  // namespace game::PlayerRig
