/*
 * Puts a character into a reduced state chosen by its flags, once. Awake collects the components,
 * Start sets the AI's loopWait, and the first Update runs Freeze and then disables this component.
 * Freeze changes body, controller, animator and mesh at once, while the AI, the render probe and
 * the capsule collider are switched later through Invoke. A component that is not found is passed
 * over.
 */
#include "game/npc/CharacterFreezeOnStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterFreezeOnStart);

void CharacterFreezeOnStart::Reflect(engine::Reflector<CharacterFreezeOnStart>& r) {
    using F = CharacterFreezeOnStart;
    r.field("m_Animator", &F::m_Animator)
        .field("m_RigidbodyCC", &F::m_RigidbodyCC)
        .field("m_Rigidbody", &F::m_Rigidbody)
        .field("m_CharacterAI", &F::m_CharacterAI)
        .field("AnimatorOFF", &F::AnimatorOFF)
        .field("RigidbodyCCOFF", &F::RigidbodyCCOFF)
        .field("RigidbodyOFF", &F::RigidbodyOFF)
        .field("AIOFF", &F::AIOFF)
        .field("RigidbodyFreeze", &F::RigidbodyFreeze)
        .field("m_IsRendered", &F::m_IsRendered)
        .field("m_CapsuleCollider", &F::m_CapsuleCollider)
        .field("ColliderONAfterStart", &F::ColliderONAfterStart)
        .field("IsRenderOFF", &F::IsRenderOFF)
        .field("MeshON", &F::MeshON)
        .field("GenericAnimeON", &F::GenericAnimeON)
        .field("GenericAnimeBase", &F::GenericAnimeBase)
        .field("GenericAnimeUpper", &F::GenericAnimeUpper)
        .field("CharacterIK_OFF", &F::CharacterIK_OFF)
        .field("MaxFriction", &F::MaxFriction)
        .method("AI_OFFInvoke", &F::AI_OFFInvoke)
        .method("CoiiderONInvoke", &F::CoiiderONInvoke)
        .method("IsRenderOFFInvoke", &F::IsRenderOFFInvoke);
}

// Overwrites the authored references, so one whose component is not found ends up empty.
void CharacterFreezeOnStart::Awake() {
    m_Animator = GetComponent<engine::Animator>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_RigidbodyCC = GetComponent<PlayerRig::RigidbodyCharacterController>();
    m_CharacterAI = GetComponent<CharacterAI>();
    m_CapsuleCollider = GetComponent<engine::CapsuleCollider>();
    m_IsRendered = GetComponentInChildren<IsRendered>(true);
}

void CharacterFreezeOnStart::Start() {
    if (!AIOFF) return;
    // Set this early because the AI itself stays enabled until AI_OFFInvoke runs after its delay.
    if (CharacterAI* ai = m_CharacterAI.get()) ai->loopWait = kAIPauseSteps;
}

void CharacterFreezeOnStart::Update() {
    Freeze();
    // Makes Freeze a one-time step; the calls it has scheduled are still to come at this point.
    setEnabled(false);
}

void CharacterFreezeOnStart::Freeze() {
    engine::Animator* animator = m_Animator.get();
    PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get();
    if (RigidbodyFreeze) {
        if (engine::Rigidbody* body = m_Rigidbody.get()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    if (RigidbodyCCOFF && cc) cc->setEnabled(false);
    if (AIOFF) Invoke(&CharacterFreezeOnStart::AI_OFFInvoke, kAIOffDelay);
    if (IsRenderOFF) Invoke(&CharacterFreezeOnStart::IsRenderOFFInvoke, kIsRenderOffDelay);
    if (MeshON) {
        const CharacterAI* ai = m_CharacterAI.get();
        if (engine::GameObject* mesh = ai ? ai->Mesh.get() : nullptr) mesh->SetActive(true);
    }
    // Works both ways: with AnimatorOFF false, an animator that was disabled is switched on.
    if (animator) animator->setEnabled(!AnimatorOFF);
    if (ColliderONAfterStart) Invoke(&CharacterFreezeOnStart::CoiiderONInvoke, kColliderOnDelay);
    if (GenericAnimeON) {
        // Has to follow the AnimatorOFF line, because a generic animation needs the animator: with
        // both flags set it ends up enabled.
        if (animator) animator->setEnabled(true);
        if (cc) cc->TryStartGenericAnime(GenericAnimeBase, GenericAnimeUpper, false, true, false);
    }
    if (CharacterIK_OFF) {
        // Found by its type name, so this code needs no header for it.
        if (engine::Component* ik = gameObject().GetComponent("CharacterIK")) ik->setEnabled(false);
    }
    if (MaxFriction && cc) cc->SetPhysicMaterialMaxFriction();
}

void CharacterFreezeOnStart::AI_OFFInvoke() {
    CharacterAI* ai = m_CharacterAI.get();
    if (!ai) return;
    // Cleared before the switch-off so that the wait from Start is not left over if the AI is
    // enabled again.
    ai->loopWait = 0;
    ai->setEnabled(false);
}

void CharacterFreezeOnStart::CoiiderONInvoke() {
    if (engine::CapsuleCollider* col = m_CapsuleCollider.get()) col->setEnabled(true);
}

void CharacterFreezeOnStart::IsRenderOFFInvoke() {
    if (IsRendered* probe = m_IsRendered.get()) probe->setEnabled(false);
}

}  // namespace game
