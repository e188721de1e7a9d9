/*
 * Reacts when the face comes into a camera's view. Awake looks up the needed components once,
 * among the parents, and OnBecameVisible works from those references in a fixed order: limp body,
 * hidden model, displaced hips. A limp body or a hidden model ends the call early, so only hips
 * found out of place lead to the repair.
 */
#include "game/npc/IsRenderedFace.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/CharacterAI.h"

namespace game {

KV_REGISTER_COMPONENT(IsRenderedFace);

void IsRenderedFace::Reflect(engine::Reflector<IsRenderedFace>& r) {
    r.field("m_Animator", &IsRenderedFace::m_Animator)
        .field("RagdollG", &IsRenderedFace::RagdollG)
        .field("m_CharacterAI", &IsRenderedFace::m_CharacterAI)
        .field("m_CharacterStatus", &IsRenderedFace::m_CharacterStatus)
        .field("GrooveTrm", &IsRenderedFace::GrooveTrm)
        .field("m_RigidCC", &IsRenderedFace::m_RigidCC)
        .method("AnimatorOFF", &IsRenderedFace::AnimatorOFF);
}

void IsRenderedFace::Awake() {
    m_Animator = GetComponentInParent<engine::Animator>();
    if (!m_Animator) engine::LogError("Animator取得失敗");
    RagdollG = GetComponentInParent<RagdollGenerater>();
    m_CharacterAI = GetComponentInParent<CharacterAI>();
    m_CharacterStatus = GetComponentInParent<CharacterStatus>();
    // With no animator GrooveTrm is not set here, and a null GrooveTrm ends OnBecameVisible before
    // the repair.
    if (engine::Animator* animator = m_Animator.get())
        GrooveTrm = animator->GetBoneTransform(engine::HumanBodyBones::Hips);
    m_RigidCC = GetComponentInParent<PlayerRig::RigidbodyCharacterController>();
}

void IsRenderedFace::AnimatorOFF() {
    if (engine::Animator* animator = m_Animator.get())
        animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
}

void IsRenderedFace::OnBecameVisible() {
    if (RagdollG && RagdollG->isRagDoll) return;
    CharacterAI* ai = m_CharacterAI.get();
    // Tested before the hips, so that a character whose Mesh is switched off is not shown again by
    // CharaView(true).
    if (ai && ai->Mesh && !ai->Mesh->activeSelf()) {
        if (ai->Root) ai->Root->SetActive(false);
        return;
    }
    const engine::Transform* hips = GrooveTrm.get();
    if (!hips) return;
    const engine::Vec3 local = hips->localPosition();
    // Height is ignored and exactly 0.5 still counts as in place: x 0.3 with z -0.5 returns here,
    // x 0.6 with z 0 goes on to the repair.
    if (std::fabs(local.x) <= kHipsDrift && std::fabs(local.z) <= kHipsDrift) return;
    if (ai) ai->CharaView(true);
    if (m_RigidCC) m_RigidCC->setEnabled(true);
}

}  // namespace game
