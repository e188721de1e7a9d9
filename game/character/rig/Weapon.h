#pragma once
// A held item that hurts: its damage, push and damage event, the layers it attacks, and how long one
// use lasts. The body that holds it (the inventory's object) is its owner and attacker.
#include <string>

#include "engine/core/GameObject.h"
#include "game/character/rig/Item.h"

namespace game {
class CharacterStatus;
}

namespace game::PlayerRig {

class Weapon : public Item {
    KV_COMPONENT(Weapon, Item)
public:
    static void Reflect(engine::Reflector<Weapon>& r);

    float m_DamageAmount = 10;
    float m_ImpactForce = 2;
    std::string m_DamageEvent;  // raised on the hit object when named
    int m_AttackLayers = ~0;
    float m_UseDuration = 0.4f;  // how long one use lasts
    // State.
    double m_UseEndTime = -1;
    int m_HitEffects = 0;  // hit effects added (read by the runner and the tests)

    bool IsInUse() const;
    bool TryStopUse() override;
    // The body that holds the weapon (the inventory's object), or null.
    engine::GameObject* Owner() const;
    CharacterStatus* OwnerStatus() const;

    void Awake() override;

protected:
    enum class HitParticle { None, Dust, Spark };

    void BeginUse();
    // The force of a hit: the reversed hit normal times the impact force.
    engine::Vec3 HitForce(const engine::Vec3& normal) const { return -normal * m_ImpactForce; }
    // Raises the damage event on the hit object (when named) and adds the hit effects.
    void HitEffects(engine::GameObject& hitObject, float amount, const engine::Vec3& point, const engine::Vec3& force,
                    const engine::Vec3& normal, HitParticle particle);

    mutable engine::Ref<engine::GameObject> owner_;
};

}  // namespace game::PlayerRig
