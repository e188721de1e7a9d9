#pragma once
// The health of a character or object: damage into the shield first, the ragdoll on a hard hit,
// healing that overflows into the shield, death and the restore on respawn. The character's own
// rules (charms, friendly fire, speech) live in the game's health subclass.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace game {
class ChangeBgmOnDamage;
class RagdollGenerater;
namespace PlayerRig::Abilities {
class DamageVisualization;
}
}  // namespace game

namespace game::PlayerRig {

class Health : public engine::Component {
    KV_COMPONENT(Health, engine::Component)
public:
    // A hit object whose damage is multiplied (a head box, a weak spot).
    struct DamageMultiplier {
        engine::Ref<engine::GameObject> m_HitObject;
        float m_Multiplier = 1;
        static void Reflect(engine::RecordReflector<DamageMultiplier>& r);
    };
    // The squared force above which a hit throws the body into its ragdoll.
    static constexpr float kRagdollForceSquared = 60;
    // How long such a hit keeps the body limp.
    static constexpr float kRagdollSeconds = 3;

    static void Reflect(engine::Reflector<Health>& r);

    // Authored.
    bool m_Invincible = false;
    float m_MaxHealth = 100;
    float m_MaxShield = 0;
    float m_ShieldRegenerativeInitialWait = 2;
    float m_ShieldRegenerativeAmount = 2;
    float m_ShieldRegenerativeWait = 0.1f;
    std::vector<DamageMultiplier> m_DamageMultipliers;
    std::vector<engine::Ref<engine::GameObject>> m_SpawnedObjectsOnDeath;  // templates placed at the body
    std::vector<engine::Ref<engine::GameObject>> m_DestroyedObjectsOnDeath;
    bool m_DeactivateOnDeath = false;
    bool m_DestroyOnDeath = false;  // the object is destroyed after the same delay as deactivation
    float m_DeactivateOnDeathDelay = 0;
    int m_DeathLayer = -1;  // -1 keeps the layer
    float m_TimeInvincibleAfterSpawn = 0;
    engine::Ref<RagdollGenerater> m_Ragdollg;
    engine::Ref<Abilities::DamageVisualization> m_DamageV;  // the hit reaction, stopped by a throwing hit
    engine::Ref<ChangeBgmOnDamage> m_ChangeBgm;             // battle music on every hit
    bool m_Muteki = false;
    // State.
    float m_CurrentHealth = 0;
    float m_CurrentShield = 0;
    double m_SpawnTime = -1e9;
    int m_AliveLayer = 0;
    bool m_Dead = false;

    void Damage(float amount) { Damage(amount, engine::Vec3(0), engine::Vec3(0), 0, nullptr, nullptr); }
    void Damage(float amount, const engine::Vec3& position, const engine::Vec3& force) {
        Damage(amount, position, force, 0, nullptr, nullptr);
    }
    void Damage(float amount, const engine::Vec3& position, const engine::Vec3& force, engine::GameObject* attacker) {
        Damage(amount, position, force, 0, attacker, nullptr);
    }
    virtual void Damage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                        engine::GameObject* attacker, engine::GameObject* hitObject);
    void InstantDeath();
    virtual void Heal(float amount);
    bool IsAlive() const;
    void SetShieldAmount(float value);
    void SetHealthAmount(float value);

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void Die(const engine::Vec3& position, const engine::Vec3& force, engine::GameObject* attacker);
    // The damage step after the outer checks.
    void ApplyDamage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                     engine::GameObject* attacker, engine::GameObject* hitObject);

private:
    void DamageByName(float amount) { Damage(amount); }
    void ShieldRegenerate();
    void DeactivateInvoke();
    void DestroyInvoke();
    void PlayDamageMusic() const;
    void OnRespawn();
    void ApplyForce(const engine::Vec3& position, const engine::Vec3& force, float radius);
};

}  // namespace game::PlayerRig
