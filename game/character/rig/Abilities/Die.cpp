/*
 * Carries a character from the death event to respawn. OnDeathDetails starts the ability, then
 * handles what surrounds a death: the push, the voice, the counters and the revive offer.
 * AbilityStarted shows the death in one of three ways: a separate corpse object, a ragdoll or the
 * animated death state. In the ragdoll case FixedUpdate compares limb positions step by step until
 * the body is still, then freezes it and stops the ability. The death and respawn handlers take
 * turns being registered, which splits the cycle into a living and a dead half.
 */
#include "game/character/rig/Abilities/Die.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/ui/CanvasInfoManager.h"
#include "game/world/TrophyManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Die);
KV_ENUM(game::PlayerRig::Abilities::Die::CharaType, "None", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9",
        "YakuzaHima", "YakuzaHimaSub", "YakuzaHimaBoss", "YakuzaMomo", "YakuzaMomoSub", "YakuzaMomoBoss");

namespace {
constexpr const char* kDeathEvent = "OnDeathDetails";
constexpr const char* kRespawnEvent = "OnRespawn";
}  // namespace

void Die::Reflect(engine::Reflector<Die>& r) {
    r.field("m_RagdollDeath", &Die::m_RagdollDeath)
        .field("m_SettledThreshold", &Die::m_SettledThreshold)
        .field("m_SettledFrameCount", &Die::m_SettledFrameCount)
        .field("m_DisableColliders", &Die::m_DisableColliders)
        .field("m_RegisterDeathEvent", &Die::m_RegisterDeathEvent)
        .field("RagdollObj", &Die::RagdollObj)
        .field("m_DieSound", &Die::m_DieSound)
        .field("mCharaType", &Die::mCharaType)
        .field("m_CanStop", &Die::m_CanStop)
        .field("m_FrameCount", &Die::m_FrameCount)
        .field("m_LastMovement", &Die::m_LastMovement)
        .method("EnableRagdoll", &Die::EnableRagdoll)
        .method("ReviveOfferInvoke", &Die::ReviveOfferInvoke);
}

void Die::AbilityAwake() {
    if (m_RegisterDeathEvent) EventHandler::RegisterEvent(&gameObject(), kDeathEvent, this, &Die::OnDeathDetails);
}

void Die::OnDestroy() {
    // Which of the two handlers is registered depends on whether the character is alive or dead at
    // this moment, so both are removed.
    EventHandler::UnregisterEvent(&gameObject(), kDeathEvent, this, &Die::OnDeathDetails);
    EventHandler::UnregisterEvent(&gameObject(), kRespawnEvent, this, &Die::OnRespawn);
}

RagdollGenerater* Die::Ragdoll() const {
    return GetComponent<RagdollGenerater>();
}

void Die::OnDeathDetails(engine::Vec3 position, engine::Vec3 force, engine::GameObject* attacker) {
    engine::GameObject& go = gameObject();
    engine::LogInfo("Die {}", go.name());
    // From here until respawn only the respawn event is listened for, so a second death event
    // cannot count the same kill twice.
    EventHandler::UnregisterEvent(&go, kDeathEvent, this, &Die::OnDeathDetails);
    EventHandler::RegisterEvent(&go, kRespawnEvent, this, &Die::OnRespawn);
    RigidbodyCharacterController* c = controller();
    if (c) {
        c->TryStopAllAbilities(false);
        c->TryStartAbility(this, true);
    } else {
        StartAbility();
    }
    // The push has to follow the start of the ability, because AbilityStarted is where the limbs
    // are made limp.
    if (m_RagdollDeath)
        if (RagdollGenerater* ragdoll = Ragdoll()) ragdoll->AddForceRigidbodies(force, position);
    if (!m_DieSound.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(m_DieSound.size()) - 1);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayVoice(m_DieSound[static_cast<size_t>(pick)]);
    }
    SystemManager* world = SystemManager::Instance();
    if (world) world->BattleCntAdd(&go, false);
    if (ChatEvent* speech = GetComponent<ChatEvent>()) speech->OnDie(attacker);
    if (AIAgent* agent = GetComponent<AIAgent>()) agent->SetTarget(nullptr);
    if (c) c->SetAim(false);
    if (engine::Component* ik = go.GetComponent("CharacterIK")) ik->setEnabled(false);
    if (go.CompareTag("Player")) Invoke(&Die::ReviveOfferInvoke, kReviveOfferDelay);
    engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    // A null attacker never counts as the player, even when there is no world and player is null
    // too. A true byPlayer therefore implies a non-null world, which the block below relies on
    // when it dereferences world unchecked.
    const bool byPlayer = attacker && attacker == player;
    if (byPlayer && !go.CompareTag("Player")) {
        const CharacterStatus* killer = world->m_CharacterStatus.get();
        if (CharacterStatus* status = GetComponent<CharacterStatus>(); status && killer)
            status->AddLike(killer->ID, kLikeLossOnKill);
    }
    if (byPlayer) CountKill(attacker);
}

void Die::CountKill(engine::GameObject*) {
    ++SaveGameManager::KillCnt;
    if (CanvasInfoManager* info = CanvasInfoManager::Instance()) {
        if (engine::GameObject* image = info->ImageDead.get(); image && SaveGameManager::KillCnt == 1)
            image->SetActive(true);
        if (engine::Text* count = info->Text_Dead.get()) count->text = std::to_string(SaveGameManager::KillCnt);
    }
    // Equality makes this fire on one kill only: the step from 99 to 100 reports the mission, 101
    // and later do not.
    if (SaveGameManager::KillCnt == kKillMission)
        if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(Trophy::ID::Kill_100over);
}

void Die::ReviveOfferInvoke() {
    SystemManager* world = SystemManager::Instance();
    const Health* health = GetComponent<Health>();
    // The call arrives kReviveOfferDelay after the death, so the state is tested afresh: a
    // character healed above 0 in the meantime, or one that is no longer the world's character,
    // gets no offer.
    if (!world || world->m_Character.get() != &gameObject() || !health || health->m_CurrentHealth > 0) return;
    world->ShowCanvasPlayVideoAd();
}

void Die::AbilityStarted() {
    // Keeps CanStopAbility refusing until the body has settled or a respawn arrives.
    m_CanStop = false;
    m_FrameCount = 0;
    engine::GameObject* corpse = RagdollObj.get();
    if (corpse) {
        corpse->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        corpse->SetActive(true);
        gameObject().SetActive(false);
        return;
    }
    if (!m_RagdollDeath) {
        // Asks for the animator states again, now that GetDestinationState can answer with the
        // death state for layer 0.
        RefreshStates();
        return;
    }
    // An enabled animator would keep writing the bone poses over the physics. RecordBones comes
    // last because it gives up unless isRagDoll is already set.
    if (engine::Animator* a = animator()) a->setEnabled(false);
    if (RagdollGenerater* ragdoll = Ragdoll()) ragdoll->RagdollON(0);
    RecordBones();
}

std::string_view Die::GetDestinationState(int layer) const {
    if (layer != 0 || m_RagdollDeath || RagdollObj) return {};
    return kDeathState;
}

void Die::RecordBones() {
    bones_.clear();
    previous_.clear();
    const RagdollGenerater* ragdoll = Ragdoll();
    if (!ragdoll || !ragdoll->isRagDoll) return;
    for (int i = 0; i < RagdollGenerater::kLimbCount; ++i) {
        // Missing limbs are skipped in both lists together, so index i means the same bone in
        // bones_ and previous_.
        if (engine::Transform* bone = ragdoll->LimbBone(static_cast<RagdollGenerater::Limb>(i))) {
            bones_.emplace_back(bone);
            previous_.push_back(bone->position());
        }
    }
}

// The body counts as settled once its limbs have moved, and then moved less than the threshold, for
// the authored number of steps in a row; a body that never moved is never frozen.
void Die::FixedUpdate() {
    if (m_Active && m_RagdollDeath && !bones_.empty()) SettleStep();
}

void Die::SettleStep() {
    float sum = 0;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const engine::Transform* bone = bones_[i].get();
        if (!bone) continue;
        const engine::Vec3 now = bone->position();
        const engine::Vec3 d = now - previous_[i];
        sum += glm::dot(d, d);
        previous_[i] = now;
    }
    // Square root of the summed squared limb shifts. With the default threshold 0.05, two limbs
    // that each moved 0.03 give about 0.042 and count as still; two that each moved 0.04 give
    // about 0.057 and restart the count.
    m_LastMovement = std::sqrt(sum);
    // A step with exactly no movement neither adds to the count nor resets it.
    if (sum == 0 || m_LastMovement >= m_SettledThreshold) {
        if (sum != 0) m_FrameCount = 0;
        return;
    }
    // With the default of 10, still steps one to nine return here and the tenth freezes the body.
    if (++m_FrameCount < m_SettledFrameCount) return;
    if (RagdollGenerater* ragdoll = Ragdoll()) ragdoll->RagdollFreeze();
    bones_.clear();
    // Must be set before StopAbility, since CanStopAbility answers with this flag. The emptied
    // bones_ keeps FixedUpdate from settling the body again.
    m_CanStop = true;
    StopAbility();
}

void Die::AbilityStopped() {
    bones_.clear();
    previous_.clear();
    if (engine::GameObject* corpse = RagdollObj.get()) corpse->SetActive(false);
    if (engine::Animator* a = animator()) a->setEnabled(true);
    if (RagdollGenerater* ragdoll = Ragdoll()) ragdoll->RagdollOFF();
}

void Die::OnRespawn() {
    engine::GameObject& go = gameObject();
    EventHandler::UnregisterEvent(&go, kRespawnEvent, this, &Die::OnRespawn);
    if (m_RegisterDeathEvent) EventHandler::RegisterEvent(&go, kDeathEvent, this, &Die::OnDeathDetails);
    // A respawn may come before the limbs have settled, when the flag is still false.
    m_CanStop = true;
    if (RigidbodyCharacterController* c = controller()) {
        c->TryStopAbility(this, true);
    } else {
        StopAbility(true);
    }
    // A body frozen where it lay is switched off limp; now that health is back it gets up.
    if (RagdollGenerater* ragdoll = Ragdoll()) ragdoll->RagdollOFF();
}

}  // namespace game::PlayerRig::Abilities
