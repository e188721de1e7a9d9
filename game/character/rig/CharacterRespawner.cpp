/*
 * Puts a character back into play at a given pose and undoes what its death left behind. A respawn
 * runs through SpawnLocal, which moves the body first, then raises "OnRespawn", and only then
 * resets what depends on the character being alive: ragdoll, player controls, behaviour and seat.
 * Awake supplies the start pose and the two component references that SpawnLocal uses. Handlers of
 * "OnRespawn" run inside that call, so the steps after it can count on their work being done.
 */
#include "game/character/rig/CharacterRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(CharacterRespawner);

void CharacterRespawner::Reflect(engine::Reflector<CharacterRespawner>& r) {
    r.field("m_StartPosition", &CharacterRespawner::m_StartPosition)
        .field("m_StartRotation", &CharacterRespawner::m_StartRotation)
        .field("m_StartSet", &CharacterRespawner::m_StartSet)
        .field("m_Controller", &CharacterRespawner::m_Controller)
        .field("m_CharacterStatus", &CharacterRespawner::m_CharacterStatus)
        .field("SpawnCount", &CharacterRespawner::SpawnCount)
        .method("SpawnStartPosition", &CharacterRespawner::SpawnStartPosition)
        .method("NavMeshAgentBridgeCancel", &CharacterRespawner::NavMeshAgentBridgeCancel);
}

// References that were already set are kept, and only empty ones are looked up on the body. The
// same goes for the pose: with m_StartSet true the stored place wins, otherwise the pose the body
// has now becomes the one SpawnStartPosition returns to.
void CharacterRespawner::Awake() {
    if (!m_Controller) m_Controller = GetComponent<RigidbodyCharacterController>();
    if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
    if (m_StartSet) return;
    m_StartPosition = transform().position();
    m_StartRotation = transform().rotation();
    m_StartSet = true;
}

void CharacterRespawner::NavMeshAgentBridgeCancel() {
    // The bridge is looked up by its type name, and a body without one is left as it is.
    if (engine::Component* bridge = gameObject().GetComponent("NavMeshAgentBridge")) bridge->setEnabled(false);
}

void CharacterRespawner::SpawnLocal(const engine::Vec3& position, const engine::Quat& rotation) {
    engine::GameObject& go = gameObject();
    engine::LogInfo("Spawn {}", go.name());
    // The bridge is switched off one second (kBridgeCancelDelay) after the respawn, not during it.
    Invoke(&CharacterRespawner::NavMeshAgentBridgeCancel, kBridgeCancelDelay);
    CharacterStatus* status = m_CharacterStatus.get();
    // The ragdoll goes off once "OnRespawn" has restored health (it stays down while dead).
    if (auto* ragdoll = GetComponent<RagdollGenerater>()) ragdoll->IsNAN_and_IsInfinityReset();
    if (status) {
        if (engine::SkinnedMeshRenderer* body = status->m_SkinnedMeshBody.get()) {
            body->updateWhenOffscreen = false;
        } else {
            engine::LogInfo("{} m_CharacterStatus.m_SkinnedMeshBodyがカラ", go.name());
        }
    }
    // The transform and the controller get the same pose, and both before "OnRespawn", so handlers
    // of the event already find the body at its new place.
    transform().SetPositionAndRotation(position, rotation);
    RigidbodyCharacterController* controller = m_Controller.get();
    if (controller) {
        controller->SetPosition(position);
        controller->SetRotation(rotation);
    }
    // Counted before the event, so a handler that reads SpawnCount sees the number of the respawn
    // it is handling.
    ++SpawnCount;
    EventHandler::ExecuteEvent(&go, "OnRespawn");
    if (auto* ragdoll = GetComponent<RagdollGenerater>()) ragdoll->RagdollOFF();
    SystemManager* world = SystemManager::Instance();
    // The world's current character is compared by address with this object. Without a
    // SystemManager nobody counts as the player, which is also what lets ResetPlayer use the
    // instance without a null check.
    const bool player = world && world->m_Character.get() == &go;
    if (player) ResetPlayer();
    if (controller) controller->TryStopGenericAnime();
    if (CharacterAI* ai = GetComponent<CharacterAI>()) {
        ai->ResetAI();
        ai->VisibleMesh(true);
    }
    if (auto* sit = GetComponent<Abilities::Sit>()) sit->SetSitObject(nullptr);
    if (world) world->ResetAbilityIndicatorShare();
}

// The player's panels and controls after a respawn: no buy button, no waiting list, the controller on.
void CharacterRespawner::ResetPlayer() {
    SystemManager* world = SystemManager::Instance();
    world->Touch_ChangeButtonVisible_Buy(false);
    // A list still waiting when the player comes back is abandoned, so nothing acts on it later.
    world->CancelSentakusi();
    world->HideSentakusi();
    // The player leaves the respawn with its controller on and its NavMeshAgent off, whatever
    // state the two were in before.
    if (RigidbodyCharacterController* controller = m_Controller.get()) controller->setEnabled(true);
    if (auto* ragdoll = GetComponent<RagdollGenerater>()) ragdoll->IsNAN_and_IsInfinityReset();
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
}

}  // namespace game::PlayerRig
