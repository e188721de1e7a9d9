/*
 * Keeps a character's health and shield and carries it through damage, death and respawn. Damage
 * checks whether a hit counts, and ApplyDamage then takes it from the shield first and from health
 * second, pushes the body, raises the damage event and starts either the shield's recovery or the
 * death. Die runs once per life, guarded by m_Dead, and OnRespawn opens the next life. Changes to
 * either amount are announced by events on the same object, and those handlers run before the
 * change returns.
 */
#include "game/character/rig/Health.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Abilities/DamageVisualization.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/ObjectPool.h"
#include "game/core/ChangeBgmOnDamage.h"
#include "game/core/SettingManager.h"
#include "game/core/SystemManager.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Health);

void Health::DamageMultiplier::Reflect(engine::RecordReflector<DamageMultiplier>& r) {
    r.field("m_HitObject", &DamageMultiplier::m_HitObject).field("m_Multiplier", &DamageMultiplier::m_Multiplier);
}

void Health::Reflect(engine::Reflector<Health>& r) {
    r.field("m_Invincible", &Health::m_Invincible)
        .field("m_MaxHealth", &Health::m_MaxHealth)
        .field("m_MaxShield", &Health::m_MaxShield)
        .field("m_ShieldRegenerativeInitialWait", &Health::m_ShieldRegenerativeInitialWait)
        .field("m_ShieldRegenerativeAmount", &Health::m_ShieldRegenerativeAmount)
        .field("m_ShieldRegenerativeWait", &Health::m_ShieldRegenerativeWait)
        .field("m_DamageMultipliers", &Health::m_DamageMultipliers)
        .field("m_SpawnedObjectsOnDeath", &Health::m_SpawnedObjectsOnDeath)
        .field("m_DestroyedObjectsOnDeath", &Health::m_DestroyedObjectsOnDeath)
        .field("m_DeactivateOnDeath", &Health::m_DeactivateOnDeath)
        .field("m_DestroyOnDeath", &Health::m_DestroyOnDeath)
        .field("m_DeactivateOnDeathDelay", &Health::m_DeactivateOnDeathDelay)
        .field("m_DeathLayer", &Health::m_DeathLayer)
        .field("m_TimeInvincibleAfterSpawn", &Health::m_TimeInvincibleAfterSpawn)
        .field("m_Ragdollg", &Health::m_Ragdollg)
        .field("m_DamageV", &Health::m_DamageV)
        .field("m_ChangeBgm", &Health::m_ChangeBgm)
        .field("m_Muteki", &Health::m_Muteki)
        .field("m_CurrentHealth", &Health::m_CurrentHealth)
        .field("m_CurrentShield", &Health::m_CurrentShield)
        .field("m_Dead", &Health::m_Dead)
        .method("Damage", &Health::DamageByName)
        .method("Heal", &Health::Heal)
        .method("InstantDeath", &Health::InstantDeath)
        .method("SetShieldAmount", &Health::SetShieldAmount)
        .method("ShieldRegenerate", &Health::ShieldRegenerate)
        .method("DeactivateInvoke", &Health::DeactivateInvoke)
        .method("DestroyInvoke", &Health::DestroyInvoke);
}

// Health and shield start full whatever values were stored. The ragdoll, damage reaction and music
// components are optional, and the code that uses them checks for null.
void Health::Awake() {
    m_CurrentHealth = m_MaxHealth;
    m_CurrentShield = m_MaxShield;
    m_AliveLayer = gameObject().layer();
    if (!m_Ragdollg) m_Ragdollg = engine::Ref<RagdollGenerater>(gameObject().GetComponent<RagdollGenerater>());
    if (!m_DamageV) m_DamageV = GetComponent<Abilities::DamageVisualization>();
    if (!m_ChangeBgm) m_ChangeBgm = GetComponent<ChangeBgmOnDamage>();
    EventHandler::RegisterEvent(&gameObject(), "OnRespawn", this, &Health::OnRespawn);
}

void Health::OnDestroy() {
    EventHandler::UnregisterEvent(&gameObject(), "OnRespawn", this, &Health::OnRespawn);
}

bool Health::IsAlive() const {
    // denorm_min is the smallest positive float, so this is practically a test for more than zero.
    // A character with no health but some shield left still counts as alive.
    return m_CurrentHealth > std::numeric_limits<float>::denorm_min() ||
           m_CurrentShield > std::numeric_limits<float>::denorm_min();
}

void Health::Damage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                    engine::GameObject* attacker, engine::GameObject* hitObject) {
    if (m_Invincible || !IsAlive()) return;
    // After a respawn at time 20 with a window of 3 seconds, hits before 23 are dropped. They
    // cause no event, push or music either.
    if (engine::Time::time() < m_SpawnTime + m_TimeInvincibleAfterSpawn) return;
    ApplyDamage(amount, position, force, radius, attacker, hitObject);
}

void Health::ApplyDamage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                         engine::GameObject* attacker, engine::GameObject* hitObject) {
    // Played before the ragdoll check, so a hit on a limp body still switches the music.
    PlayDamageMusic();
    RagdollGenerater* ragdoll = m_Ragdollg.get();
    if (ragdoll && ragdoll->isRagDoll) {
        // A limp body takes no further hits; it only stops animating.
        engine::Animator* a = gameObject().GetComponentInChildren<engine::Animator>();
        if (a && a->enabled()) a->setEnabled(false);
        return;
    }
    // Multipliers apply only to point hits (radius 0) that name the object they struck. Matching
    // entries multiply together: 10 damage with entries of 2 and 1.5 for that object becomes 30.
    if (radius == 0 && hitObject) {
        for (const auto& m : m_DamageMultipliers)
            if (m.m_HitObject.get() == hitObject) amount *= m.m_Multiplier;
    }
    // Unlike m_Invincible, which ends the hit in Damage, this only zeroes the amount: the push and
    // the damage event still happen.
    if (m_Muteki) amount = 0;
    // With 30 shield and 100 health, a hit of 50 takes 30 from the shield and the remaining 20
    // from health, leaving 0 and 80. Health is held at zero or above.
    float fromShield = std::min(amount, m_CurrentShield);
    if (fromShield > 0) SetShieldAmount(m_CurrentShield - fromShield);
    float rest = amount - fromShield;
    if (rest > 0) SetHealthAmount(std::max(0.0f, m_CurrentHealth - rest));
    ApplyForce(position, force, radius);
    // Handlers get the amount after multipliers but before the split, so it is the whole hit and
    // not just the part that reached health.
    EventHandler::ExecuteEvent(&gameObject(), "OnHealthDamageDetails", amount, position, force, attacker);
    // Each hit that gets this far restarts the wait, so the shield recovers only after a pause
    // without damage.
    CancelInvoke(&Health::ShieldRegenerate);
    if (IsAlive()) {
        if (m_MaxShield > 0) Invoke(&Health::ShieldRegenerate, m_ShieldRegenerativeInitialWait);
    } else if (!m_Dead) {
        Die(position, force, attacker);
    }
}

void Health::ApplyForce(const engine::Vec3& position, const engine::Vec3& force, float radius) {
    engine::Rigidbody* rb = gameObject().GetComponent<engine::Rigidbody>();
    // Kinematic bodies are not moved by forces, and a zero force would have no direction to push
    // in.
    if (!rb || rb->isKinematic || force == engine::Vec3(0)) return;
    RagdollGenerater* ragdoll = m_Ragdollg.get();
    float squared = glm::dot(force, force);
    // Squared lengths are compared, so the limit must be squared as well. Above it the body goes
    // limp and the ragdoll's parts take the push instead of the main rigid body.
    if (ragdoll && squared > kRagdollForceSquared) {
        // An active damage reaction is stopped before the ragdoll takes over the body.
        if (Ability* reaction = m_DamageV.get(); reaction && reaction->m_Active) reaction->StopAbility(true);
        ragdoll->RagdollON(kRagdollSeconds);
        ragdoll->AddExplosionForceRigidbodies(glm::length(force), position, radius);
        return;
    }
    if (radius == 0) {
        rb->AddForceAtPosition(force, position);
    } else {
        rb->AddExplosionForce(glm::length(force), position, radius);
    }
}

void Health::PlayDamageMusic() const {
    const ChangeBgmOnDamage* music = m_ChangeBgm.get();
    SystemManager* world = SystemManager::Instance();
    if (music && world) world->PlayBGM_FromID(static_cast<int>(music->BgmID));
}

void Health::InstantDeath() {
    // The amount is exactly what is left, for example 80 + 30 = 110, and it takes the normal route
    // through Damage, with its invincibility checks and events.
    Damage(m_CurrentHealth + m_CurrentShield);
}

void Health::Heal(float amount) {
    if (m_MaxHealth > 0 && m_CurrentHealth < m_MaxHealth) {
        // Health is filled first and the remainder goes to the shield: at 90 of 100, healing 25
        // gives 10 to health and offers 15 to the shield, which is capped at its own maximum.
        float used = std::min(amount, m_MaxHealth - m_CurrentHealth);
        SetHealthAmount(m_CurrentHealth + used);
        amount -= used;
    }
    if (amount > 0 && m_MaxShield > 0 && m_CurrentShield < m_MaxShield)
        SetShieldAmount(m_CurrentShield + std::min(amount, m_MaxShield - m_CurrentShield));
}

// Does not check for death. ApplyDamage does that afterwards, when it can hand Die the position,
// force and attacker.
void Health::SetHealthAmount(float value) {
    m_CurrentHealth = value;
    EventHandler::ExecuteEvent(&gameObject(), "OnHealthAmountChange", m_CurrentHealth);
}

void Health::SetShieldAmount(float value) {
    m_CurrentShield = value;
    EventHandler::ExecuteEvent(&gameObject(), "OnHealthShieldAmountChange", m_CurrentShield);
    // Emptying the shield can be what kills when health is already zero. This setter knows nothing
    // of a hit, so the death is reported with zero vectors and no attacker.
    if (!IsAlive() && !m_Dead) Die(engine::Vec3(0), engine::Vec3(0), nullptr);
}

void Health::ShieldRegenerate() {
    if (!IsAlive() || m_CurrentShield >= m_MaxShield) return;
    SetShieldAmount(std::min(m_MaxShield, m_CurrentShield + m_ShieldRegenerativeAmount));
    // Books its own next step until the shield is full. With a maximum of 100 and an amount of 8,
    // a shield of 90 goes to 98, then to 100 by the cap, and the chain ends.
    if (m_CurrentShield < m_MaxShield) Invoke(&Health::ShieldRegenerate, m_ShieldRegenerativeWait);
}

void Health::Die(const engine::Vec3& position, const engine::Vec3& force, engine::GameObject* attacker) {
    // Set before the events, so a handler that changes the shield cannot start a second death from
    // inside this one.
    m_Dead = true;
    engine::GameObject* go = &gameObject();
    EventHandler::ExecuteEvent(go, "OnDeath");
    EventHandler::ExecuteEvent(go, "OnDeathDetails", position, force, attacker);
    const engine::Vec3 at = transform().position();
    const engine::Quat rot = transform().rotation();
    for (const auto& t : m_SpawnedObjectsOnDeath)
        if (engine::GameObject* original = t.get()) ObjectPool::Instantiate(*original, at, rot);
    for (const auto& d : m_DestroyedObjectsOnDeath)
        if (engine::GameObject* obj = d.get()) ObjectPool::Destroy(obj);
    // The layer is read again at death, since it may have changed since Awake, and it must be
    // saved before the death layer replaces it. A negative m_DeathLayer leaves the layer alone.
    m_AliveLayer = go->layer();
    if (m_DeathLayer >= 0) go->setLayer(m_DeathLayer);
    CancelInvoke(&Health::ShieldRegenerate);
    if (!m_DeactivateOnDeath && !m_DestroyOnDeath) return;
    float delay = m_DeactivateOnDeathDelay;
    // With MemorySave on, bodies are cleared away in half the time: a delay of 10 seconds becomes
    // 5.
    if (SettingManager* s = SettingManager::Instance(); s && s->MemorySave) delay *= 0.5f;
    if (m_DeactivateOnDeath) Invoke(&Health::DeactivateInvoke, delay);
    if (m_DestroyOnDeath) Invoke(&Health::DestroyInvoke, delay);
}

void Health::DestroyInvoke() {
    ObjectPool::Destroy(&gameObject());
}

void Health::DeactivateInvoke() {
    gameObject().SetActive(false);
}

void Health::OnRespawn() {
    // The fields are set directly and announced only at the end. Handlers therefore see both
    // amounts full and the character alive, not a half-restored state.
    m_Dead = false;
    m_CurrentHealth = m_MaxHealth;
    m_CurrentShield = m_MaxShield;
    gameObject().setLayer(m_AliveLayer);
    m_SpawnTime = engine::Time::time();
    EventHandler::ExecuteEvent(&gameObject(), "OnHealthAmountChange", m_CurrentHealth);
    EventHandler::ExecuteEvent(&gameObject(), "OnHealthShieldAmountChange", m_CurrentShield);
}

}  // namespace game::PlayerRig
