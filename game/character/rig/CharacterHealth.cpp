/*
 * Filters hits and healing through the world's rules before handing them to Health. A hit passes
 * the friendly fire check, then the charms, then stops any sitting and plays a voice; only after
 * that does an attacker with a different tag cost health, and the AI or speech reacts last.
 * Landing events enter the same Damage path through FallDamage. Changes to the maxima are copied
 * into the status record and passed to the save manager.
 */
#include "game/character/rig/CharacterHealth.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/npc/CharacterAI.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(CharacterHealth);

namespace {
// Shared by Awake and OnDestroy so that the handler is removed under the name it was added with.
constexpr const char* kLandEvent = "OnControllerLand";
constexpr const char* kBoyWarning = "おい、危ないだろ！やめろよ！";
constexpr const char* kGirlWarning = "ちょっと、危ないでしょ！";
}  // namespace

void CharacterHealth::Reflect(engine::Reflector<CharacterHealth>& r) {
    using S = CharacterHealth;
    r.field("m_UseFallDamage", &S::m_UseFallDamage)
        .field("m_MinFallDamageHeight", &S::m_MinFallDamageHeight)
        .field("m_DeathHeight", &S::m_DeathHeight)
        .field("m_MinFallDamage", &S::m_MinFallDamage)
        .field("m_MaxFallDamage", &S::m_MaxFallDamage)
        .field("m_DamageCurve", &S::m_DamageCurve)
        .field("m_DamageSound", &S::m_DamageSound)
        .field("m_RigidCC", &S::m_RigidCC)
        .field("m_ChatEvent", &S::m_ChatEvent)
        .field("m_CharacterAI", &S::m_CharacterAI)
        .field("m_Sit", &S::m_Sit)
        .field("m_CharacterStatus", &S::m_CharacterStatus)
        .method("SetMaxHealth", &S::SetMaxHealth)
        .method("AddMaxHealth", &S::AddMaxHealth)
        .method("SetMaxShield", &S::SetMaxShield)
        .method("AddMaxShield", &S::AddMaxShield)
        .method("SoundPlay", &S::SoundPlay);
}

void CharacterHealth::Awake() {
    Health::Awake();
    // Links already set are kept; only empty ones are looked up on this object. Each may stay
    // null, so its users check it first.
    if (!m_RigidCC) m_RigidCC = GetComponent<RigidbodyCharacterController>();
    if (!m_ChatEvent) m_ChatEvent = GetComponent<ChatEvent>();
    if (!m_CharacterAI) m_CharacterAI = GetComponent<CharacterAI>();
    if (!m_Sit) m_Sit = GetComponent<Abilities::Sit>();
    if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
    EventHandler::RegisterEvent(&gameObject(), kLandEvent, this, &CharacterHealth::OnControllerLand);
}

void CharacterHealth::OnDestroy() {
    EventHandler::UnregisterEvent(&gameObject(), kLandEvent, this, &CharacterHealth::OnControllerLand);
    Health::OnDestroy();
}

// With friendly fire off, the player's hits on the other playable bodies only draw a warning.
bool CharacterHealth::FriendlyFireBlocks(engine::GameObject* attacker) {
    const SaveGameManager* saves = SaveGameManager::Instance();
    // Without a save manager the hit goes through as if friendly fire were on.
    if (!saves || saves->FriendlyFire || !attacker) return false;
    if (!CompareTag("Character 1") || !attacker->CompareTag("Player")) return false;
    const CharacterStatus* status = m_CharacterStatus.get();
    ChatEvent* speech = m_ChatEvent.get();
    // Other values of Sex get no spoken line, but the hit is still blocked and the AI still told.
    if (status && speech && (status->Sex == 0 || status->Sex == 1))
        speech->Chat(SpeechLines::Damage(status->Sex == 0 ? kBoyWarning : kGirlWarning), kLineDistance);
    if (CharacterAI* ai = m_CharacterAI.get(); ai && m_CurrentHealth > 0) ai->OnDamage(attacker);
    return true;
}

float CharacterHealth::ApplyCharms(float amount) {
    CharacterStatus* status = m_CharacterStatus.get();
    if (!status || !status->TimeCharmON) return amount;
    // The division comes first, so with both charms active the barrier pays for the reduced hit:
    // 30 becomes 10, which takes 10 * 200 = 2000 from TimeCharmBarrier.
    if (status->TimeCharmDamageDown > 0) amount /= kDamageDownDivisor;
    if (status->TimeCharmBarrier > 0) {
        // Fractions are free: 10.9 costs 10 points and 0.9 costs none. The hit that uses up the
        // barrier is still cut to the small remainder.
        const int points = static_cast<int>(std::trunc(amount));
        status->TimeCharmBarrier -= points * kBarrierSecondsPerPoint;
        amount = kBarrierLeftDamage;
    }
    return amount;
}

void CharacterHealth::Damage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                             engine::GameObject* attacker, engine::GameObject* hitObject) {
    // Comes before the charms, so a blocked hit uses up no barrier time.
    if (FriendlyFireBlocks(attacker)) return;
    amount = ApplyCharms(amount);
    if (attacker) {
        engine::LogInfo("{} Damaged {} amount={}", attacker->name(), gameObject().name(), amount);
    } else {
        engine::LogInfo("{}has kicked the bucket.", gameObject().name());
    }
    RigidbodyCharacterController* controller = m_RigidCC.get();
    if (Abilities::Sit* sit = m_Sit.get(); sit && sit->m_Active && controller) controller->TryStopAbility(sit, true);
    // Compared before Health::Damage lowers the values. A hit at least as large as health and
    // shield together plays no hurt voice.
    if (amount < m_CurrentHealth + m_CurrentShield && !m_DamageSound.empty()) SoundPlay();
    if (!attacker) return;  // no attacker, no harm: falls and stray volumes change no health
    // An attacker with the same tag costs no health, yet the reactions below still run.
    if (attacker->tag() != gameObject().tag()) Health::Damage(amount, position, force, radius, attacker, hitObject);
    // Speech reacts only on characters without an AI, and only if they have health left after the
    // hit. The AI is told either way.
    if (CharacterAI* ai = m_CharacterAI.get()) {
        ai->OnDamage(attacker);
    } else if (ChatEvent* speech = m_ChatEvent.get(); speech && m_CurrentHealth > 0) {
        speech->OnDamage(attacker, amount, Abilities::DamageVisualization::DamageType::None);
    }
}

void CharacterHealth::SoundPlay() {
    // An empty list would give an upper bound of -1 and no valid index.
    if (m_DamageSound.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(m_DamageSound.size()) - 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayVoice(m_DamageSound[static_cast<size_t>(pick)]);
}

void CharacterHealth::Heal(float amount) {
    const CharacterStatus* status = m_CharacterStatus.get();
    if (status && status->TimeCharmON && status->TimeCharmRecoverUp > 0) amount *= 2;
    // Checked before Health::Heal raises the health, so the sound plays only when there was
    // something to heal.
    if (CompareTag("Player") && m_CurrentHealth < m_MaxHealth)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("se_heal");
    Health::Heal(amount);
}

// Writes both maxima whichever one changed, so the setters must assign their field first.
// Fractions are dropped: 120.7 is stored as 120, while the field here keeps 120.7.
void CharacterHealth::StoreMaxima() {
    CharacterStatus* status = m_CharacterStatus.get();
    if (!status) return;
    status->HPMax = static_cast<int>(m_MaxHealth);
    status->SieldMax = static_cast<int>(m_MaxShield);
    if (SaveGameManager* saves = SaveGameManager::Instance()) saves->AddWaitSaveStatus(status);
}

// The current health is left as it is, even when the new maximum is higher.
void CharacterHealth::SetMaxHealth(float value) {
    m_MaxHealth = value;
    StoreMaxima();
}

void CharacterHealth::AddMaxHealth(float value) {
    SetMaxHealth(m_MaxHealth + value);
}

void CharacterHealth::SetMaxShield(float value) {
    m_MaxShield = value;
    StoreMaxima();
}

void CharacterHealth::AddMaxShield(float value) {
    SetMaxShield(m_MaxShield + value);
}

// With the default values a fall of 12 gives t = (12 - 4) / (20 - 4) = 0.5, and the straight curve
// makes that 1 + 0.5 * 99 = 50.5. A fall of exactly 4 gives 0. The two early returns also keep the
// divisor from being zero when both heights are equal.
float CharacterHealth::FallDamage(float height) const {
    if (height <= m_MinFallDamageHeight) return 0;
    if (height >= m_DeathHeight) return std::numeric_limits<float>::infinity();
    const float t = (height - m_MinFallDamageHeight) / (m_DeathHeight - m_MinFallDamageHeight);
    return m_MinFallDamage + m_DamageCurve.Evaluate(t) * (m_MaxFallDamage - m_MinFallDamage);
}

void CharacterHealth::OnControllerLand(float height) {
    // Read at each landing, so the setting can be switched during play without registering the
    // event again.
    if (!m_UseFallDamage) return;
    if (const float amount = FallDamage(height); amount > 0) Damage(amount, transform().position(), engine::Vec3(0));
}

}  // namespace game::PlayerRig
