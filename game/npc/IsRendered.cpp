/*
 * Switches a character between full and reduced simulation as its renderer gains or loses
 * visibility. Awake collects the parts from the object that holds the animator, and both
 * visibility handlers then work on those cached references. Going off screen passes through
 * MayGoOffscreen, while coming back first restores the agent's speed, then lets a dead or limp
 * body drop out, and only then wakes the rest. The two directions share isNavMesh, speedRaised_
 * and SpdBU, so a change to one handler usually needs its counterpart in the other. AnimatorStop
 * is the master switch for both.
 */
#include "game/npc/IsRendered.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Ride.h"
#include "game/character/rig/Abilities/Swim.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/BoneScriptAnimation.h"
#include "game/npc/CharacterAI.h"

namespace game {

KV_REGISTER_COMPONENT(IsRendered);

namespace {

using PlayerRig::Ability;

constexpr const char* kPlayerTag = "Player";

// Gives null both when the object has no component of that name and when the component is not an
// Ability, so callers need just one null test.
Ability* AbilityByName(engine::GameObject& go, std::string_view typeName) {
    return dynamic_cast<Ability*>(go.GetComponent(typeName));
}

// A missing ability counts as inactive. The template below applies the same rule to concrete
// ability types.
bool Active(const engine::Ref<Ability>& a) {
    return a.get() && a->m_Active;
}

template <typename T>
bool Active(const engine::Ref<T>& a) {
    return a.get() && a->m_Active;
}

void SetEnabled(engine::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

void IsRendered::Reflect(engine::Reflector<IsRendered>& r) {
    r.field("text", &IsRendered::text)
        .field("_isRendered", &IsRendered::_isRendered)
        .field("AnimatorStop", &IsRendered::AnimatorStop)
        .field("SpeedDownOnAnimatorStop", &IsRendered::SpeedDownOnAnimatorStop)
        .field("StopAnimatorAfterStart", &IsRendered::StopAnimatorAfterStart)
        .field("DummyReplace", &IsRendered::DummyReplace)
        .field("m_Animator", &IsRendered::m_Animator)
        .field("m_RigidbodyCC", &IsRendered::m_RigidbodyCC)
        .field("RootMotion", &IsRendered::RootMotion)
        .field("BoneScriptAnimeON", &IsRendered::BoneScriptAnimeON)
        .field("isNavMesh", &IsRendered::isNavMesh)
        .field("m_NavMeshAgent", &IsRendered::m_NavMeshAgent)
        .field("m_NavMeshAgentBridge", &IsRendered::m_NavMeshAgentBridge)
        .field("m_Rigidbody", &IsRendered::m_Rigidbody)
        .field("m_CapsureCollider", &IsRendered::m_CapsureCollider)
        .field("m_CharaStatus", &IsRendered::m_CharaStatus)
        .field("m_BoneScriptAnimation", &IsRendered::m_BoneScriptAnimation)
        .field("m_Health", &IsRendered::m_Health)
        .field("m_Swim", &IsRendered::m_Swim)
        .field("m_Sit", &IsRendered::m_Sit)
        .field("m_Sleep", &IsRendered::m_Sleep)
        .field("m_Ride", &IsRendered::m_Ride)
        .field("m_Fall", &IsRendered::m_Fall)
        .field("m_Drive", &IsRendered::m_Drive)
        .field("m_Character", &IsRendered::m_Character)
        .field("m_CharacterAI", &IsRendered::m_CharacterAI)
        .field("m_LookAtSolver", &IsRendered::m_LookAtSolver)
        .field("m_RagdollGenerater", &IsRendered::m_RagdollGenerater)
        .field("Dummy", &IsRendered::Dummy)
        .field("InVisibleOnStartDummy", &IsRendered::InVisibleOnStartDummy)
        .field("pos", &IsRendered::pos)
        .field("FallON", &IsRendered::FallON)
        .field("SpdBU", &IsRendered::SpdBU)
        .field("TrmHoseiTime", &IsRendered::TrmHoseiTime)
        .field("isCar", &IsRendered::isCar)
        .method("StopBecame", &IsRendered::StopBecame)
        .method("StartBecame", &IsRendered::StartBecame)
        .method("AnimatorStopAfterStart", &IsRendered::AnimatorStopAfterStart)
        .method("FallOnInvoke", &IsRendered::FallOnInvoke)
        .method("UnLockFreezePositionYInvoke", &IsRendered::UnLockFreezePositionYInvoke)
        .method("SetDummyReplace", &IsRendered::SetDummyReplace)
        .method("DebugLog", &IsRendered::DebugLog)
        .method("DebugLogError", &IsRendered::DebugLogError);
}

float IsRendered::OffscreenSpeed(float speed) {
    // The floor applies before the factor and the cap after it: 0.5 is lifted to 1 and gives 4, 2
    // gives 8, and 3.5 would give 14 but is held at 10.
    return std::min(std::max(speed, 1.0f) * kOffscreenSpeedFactor, kOffscreenSpeedMax);
}

// ---- Creation ----------------------------------------------------------------------------------

void IsRendered::Awake() {
    // A car leaves before any character part is looked up, so m_Character is not bound here and no
    // delayed stop is scheduled.
    if (isCar) {
        BindCar();
        return;
    }
    DummyReplace = false;
    if (!m_Animator) m_Animator = GetComponentInParent<engine::Animator>();
    // An animator found above is reason enough to bind. Without one, either stop flag still starts
    // the narrower search in FindCharacterAnimator.
    if (AnimatorStop || StopAnimatorAfterStart || m_Animator) BindCharacter();
    BindStatusRecord();
    // The delay leaves time for a visibility notice to arrive; AnimatorStopAfterStart checks
    // _isRendered again when it fires.
    if (StopAnimatorAfterStart) Invoke(&IsRendered::AnimatorStopAfterStart, kStopAfterStartDelay);
}

void IsRendered::BindCar() {
    // The car's record has no probe link yet; the car only needs _isRendered to follow the notices.
    if (!m_CharaStatus) m_CharaStatus = GetComponentInParent<CharacterStatus>();
}

// Looks at the parent and then the grandparent, no higher. m_Animator stays null when neither has
// one.
void IsRendered::FindCharacterAnimator() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    m_Animator = parent->GetComponent<engine::Animator>();
    if (!m_Animator && parent->parent()) m_Animator = parent->parent()->GetComponent<engine::Animator>();
}

void IsRendered::BindCharacter() {
    if (!m_Animator) FindCharacterAnimator();
    engine::Animator* animator = m_Animator.get();
    // Without an animator m_Character is not bound either, and MayGoOffscreen refuses to simplify
    // a body that has no character.
    if (!animator) return;
    // The parts below are read from the animator's object, not from the probe's own, and any of
    // them may be absent. Each later use therefore tests its reference first.
    engine::GameObject& go = animator->gameObject();
    m_RigidbodyCC = go.GetComponent<PlayerRig::RigidbodyCharacterController>();
    m_Character = &go;
    m_CharaStatus = go.GetComponent<CharacterStatus>();
    m_Health = go.GetComponent<PlayerRig::Health>();
    m_Sit = AbilityByName(go, "Sit");
    m_Sleep = AbilityByName(go, "Sleep");
    m_Swim = go.GetComponent<PlayerRig::Abilities::Swim>();
    m_Ride = go.GetComponent<PlayerRig::Abilities::Ride>();
    m_Rigidbody = go.GetComponent<engine::Rigidbody>();
    m_CapsureCollider = go.GetComponent<engine::CapsuleCollider>();
    m_NavMeshAgentBridge = go.GetComponent<PlayerRig::AIAgent>();
    m_NavMeshAgent = go.GetComponent<engine::NavMeshAgent>();
    m_CharacterAI = go.GetComponent<CharacterAI>();
    m_Drive = AbilityByName(go, "DriveRolvaneVehicle");
    m_RagdollGenerater = go.GetComponent<RagdollGenerater>();
    m_LookAtSolver = go.GetComponent<engine::LookAtIK>();
    m_Fall = go.GetComponent<PlayerRig::Abilities::Fall>();
    m_BoneScriptAnimation = go.GetComponent<BoneScriptAnimation>();
    // Records whether the agent is enabled at binding time. OnBecameInvisible can still raise the
    // flag later, for an agent that was switched on after this.
    isNavMesh = m_NavMeshAgent && m_NavMeshAgent->enabled();
}

void IsRendered::BindStatusRecord() {
    // Covers characters for which BindCharacter did not run or found no record on the animator's
    // object.
    if (!m_CharaStatus) m_CharaStatus = GetComponentInParent<CharacterStatus>();
    CharacterStatus* status = m_CharaStatus.get();
    if (!status) return;
    auto* body = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    // Written even when this object has no skinned renderer, in which case the record's body
    // becomes null.
    status->m_SkinnedMeshBody = body;
    // The skirt is looked up just for records with Sex 1, as a child named "Skirt" under the
    // body's own parent.
    if (!body || status->Sex != 1) return;
    engine::Transform* parent = body->transform().parent();
    engine::Transform* skirt = parent ? parent->Find("Skirt") : nullptr;
    if (skirt) status->m_SkinnedMeshSkirt = skirt->GetComponent<engine::SkinnedMeshRenderer>();
}

void IsRendered::AnimatorStopAfterStart() {
    // A body that came into view during the delay keeps running.
    if (_isRendered) return;
    engine::GameObject* character = m_Character.get();
    if (character) PlayerRig::EventHandler::ExecuteEvent(character, "OnAllowGameplayInput", false);
    SetEnabled(m_Animator.get(), false);
    // For a nav-mesh character physics is taken out as well: kinematic, with the capsule off.
    // Other characters keep their rigidbody and capsule as they are and lose just input, animator
    // and controller.
    if (isNavMesh) {
        SetEnabled(m_NavMeshAgentBridge.get(), false);
        if (m_Rigidbody) m_Rigidbody->isKinematic = true;
        SetEnabled(m_CapsureCollider.get(), false);
    }
    SetEnabled(m_RigidbodyCC.get(), false);
}

// ---- Off screen --------------------------------------------------------------------------------

bool IsRendered::MayGoOffscreen() const {
    // Both the character and the probe's own object are checked for the player tag, so either one
    // keeps the body in full detail. A ragdoll is refused too, since its limbs are moved by
    // physics and must not be frozen.
    const engine::GameObject* character = m_Character.get();
    if (!enabled() || !character || isCar || character->CompareTag(kPlayerTag)) return false;
    if (m_RagdollGenerater && m_RagdollGenerater->isRagDoll) return false;
    return AnimatorStop && !CompareTag(kPlayerTag);
}

void IsRendered::OnBecameInvisible() {
    // Set ahead of the gate so that the flag follows the notice for cars and the player too.
    _isRendered = false;
    if (!MayGoOffscreen()) return;
    SetEnabled(m_Animator.get(), false);
    SetEnabled(m_LookAtSolver.get(), false);
    SetEnabled(m_RigidbodyCC.get(), false);
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    // Latches the flag and does not clear it when the agent is disabled, because OnBecameVisible
    // relies on it to decide whether to bring the agent back.
    if (agent && agent->enabled()) isNavMesh = true;
    if (!isNavMesh || !agent) return;
    // The agent may not move the body until its next position matches the probe's. The bridge goes
    // off in between, leaving the agent alone to drive the walk once updatePosition is on again.
    agent->updatePosition = false;
    SetEnabled(m_NavMeshAgentBridge.get(), false);
    agent->setNextPosition(transform().position());
    agent->updatePosition = true;
    RaiseAgentSpeed();
    // A swimming body keeps its velocity, constraints and capsule.
    if (!Active(m_Swim)) FreezeBody();
}

void IsRendered::RaiseAgentSpeed() {
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    // A body that goes off screen twice without being seen keeps its first saved speed.
    if (!speedRaised_) SpdBU = agent->speed;
    // Computed from the saved speed and not from the current one, so repeated notices don't
    // compound: a speed of 2 becomes 8 and stays 8 the next time, where multiplying again would
    // reach the cap.
    agent->speed = OffscreenSpeed(SpdBU);
    agent->SteerUnseen(true);
    speedRaised_ = true;
}

// Stops physics from moving or toppling the body while the agent carries it. RestoreController
// later replaces FreezeAll with FreezeRotation, except for a seated, riding or sleeping body.
void IsRendered::FreezeBody() {
    if (engine::Rigidbody* rb = m_Rigidbody.get()) {
        rb->setVelocity(engine::Vec3{0, 0, 0});
        rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    SetEnabled(m_CapsureCollider.get(), false);
}

// ---- On screen ---------------------------------------------------------------------------------

void IsRendered::StopBecame() {
    // Must run before AnimatorStop is cleared: OnBecameVisible returns early when that flag is
    // false, and the animator and controller would then stay off.
    OnBecameVisible();
    AnimatorStop = false;
}

void IsRendered::OnBecameVisible() {
    if (!enabled()) return;
    _isRendered = true;
    if (isCar) return;
    // The speed comes back whether or not a path is left: it was raised for the off-screen walk only.
    RestoreAgentSpeed();
    // Comes before the animator is switched on, which would pull a limp body back into an animated
    // pose.
    if (ReplayRagdoll()) return;
    if (!AnimatorStop || !m_Animator) return;
    m_Animator->setEnabled(true);
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    // An agent with a path is moved to where the character now stands. updatePosition stays false
    // here, and RestoreController turns the bridge back on.
    if (isNavMesh && agent && agent->hasPath()) {
        agent->updatePosition = false;
        agent->setEnabled(true);
        if (const engine::GameObject* character = m_Character.get())
            agent->setNextPosition(character->transform().position());
    }
    // A character without a controller gets back just its capsule and a non-kinematic body. If it
    // has no capsule either, the AI loop fields below are left untouched.
    if (m_RigidbodyCC) {
        RestoreController();
    } else {
        RestoreColliderOnly();
        if (!m_CapsureCollider) return;
    }
    if (CharacterAI* ai = m_CharacterAI.get()) {
        ai->LoopControl = false;
        ai->LoopControlBai = 1;
    }
}

void IsRendered::RestoreAgentSpeed() {
    if (!speedRaised_) return;
    // Cleared even when the agent is gone, so the next off-screen spell saves a fresh speed.
    speedRaised_ = false;
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
        agent->speed = SpdBU;
        agent->SteerUnseen(false);
    }
}

// A dead body is made limp again (for good) unless it already lies limp with its animator off.
bool IsRendered::ReplayRagdoll() {
    RagdollGenerater* ragdoll = m_RagdollGenerater.get();
    const bool limp = ragdoll && ragdoll->isRagDoll;
    const bool dead = m_Health && m_Health->m_CurrentHealth <= 0;
    if (!limp && !dead) return false;
    const bool animatorOn = m_Animator && m_Animator->enabled();
    // A living limp body is left as it is, and so is a dead one already limp with its animator
    // off. A dead body that is still upright, or limp with its animator running, is made limp
    // here. The result is true in each of these cases, which ends the caller's restore.
    if (dead && ragdoll && (!limp || animatorOn)) {
        engine::LogInfo("{} Ragdoll Replay m_RagdollGenerater.isRagDoll={} m_Animator.enabled={}", name(), limp,
                        animatorOn);
        ragdoll->RagdollON(0);
    }
    return true;
}

bool IsRendered::Sitting() const {
    return Active(m_Sit);
}

void IsRendered::RestoreController() {
    CharacterAI* ai = m_CharacterAI.get();
    // While the bone-script animation is enabled, the controller, capsule, rigidbody and patrol
    // calls below are all skipped.
    if (m_BoneScriptAnimation && m_BoneScriptAnimation->enabled()) return;
    const bool sitting = Sitting();
    // StartMethod gets a chance to supply a missing Root, which is why Root is tested again on the
    // next line.
    if (ai && !ai->Root) ai->StartMethod();
    if (ai && ai->Root && !ai->Root->activeSelf()) ai->Root->SetActive(true);
    m_RigidbodyCC->setEnabled(true);
    // Depends on OnBecameVisible having enabled the agent first; for a disabled agent the bridge
    // stays as it was.
    if (m_NavMeshAgent && m_NavMeshAgent->enabled()) SetEnabled(m_NavMeshAgentBridge.get(), true);
    engine::Rigidbody* rb = m_Rigidbody.get();
    if (rb) rb->isKinematic = false;
    // A seated body keeps its collider off: the seat's own collider flag is not known to the probe.
    if (engine::CapsuleCollider* capsule = m_CapsureCollider.get(); capsule && !sitting) {
        capsule->setEnabled(true);
        capsule->isTrigger = false;
    }
    // Happens once per probe: the flag is set even when there is no Fall ability or it is already
    // enabled, so later sightings don't schedule the call again.
    if (!FallON) {
        FallON = true;
        if (m_Fall && !m_Fall->enabled()) Invoke(&IsRendered::FallOnInvoke, kFallOnDelay);
    }
    // A seated, riding or sleeping body keeps its present constraints and gravity. Gravity is only
    // ever turned on here, and not at all without an AI that asks for it.
    if (rb && !sitting && !Active(m_Ride) && !Active(m_Sleep)) {
        if (ai && ai->UseGravity) rb->useGravity = true;
        rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    if (ai && ai->Patrol) {
        const double now = engine::Time::time();
        // With the default of 0, the first correction needs an engine time above 30. After one at
        // 40, a sighting at 65 is too early and one at 71 passes. ZatudanStart is not limited and
        // runs at each sighting of a patrolling character.
        if (now - TrmHoseiTime > kTrmHoseiInterval) {
            TrmHoseiTime = static_cast<float>(now);
            ai->TrmHosei();
        }
        ai->ZatudanStart();
    }
}

void IsRendered::RestoreColliderOnly() {
    engine::CapsuleCollider* capsule = m_CapsureCollider.get();
    if (!capsule) return;
    capsule->setEnabled(true);
    if (m_Rigidbody) m_Rigidbody->isKinematic = false;
}

// ---- Delayed calls -----------------------------------------------------------------------------

void IsRendered::FallOnInvoke() {
    PlayerRig::Abilities::Fall* fall = m_Fall.get();
    if (!fall) return;
    // Enabled and stopped in the same call, so the ability is available without being left
    // running.
    fall->setEnabled(true);
    fall->StopAbility();
}

void IsRendered::UnLockFreezePositionYInvoke() {
    engine::Rigidbody* rb = m_Rigidbody.get();
    // Matches that exact value alone, so a body under FreezeAll from FreezeBody is not released by
    // this call.
    if (!rb || rb->constraints != engine::RigidbodyConstraints::FreezePositionY) return;
    rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
}

void IsRendered::DebugLog(std::string message) {
    // Passed as an argument and not as the format string, so braces in the message are printed as
    // they are.
    engine::LogInfo("{}", message);
}

void IsRendered::DebugLogError(std::string message) {
    engine::LogError("{}", message);
}

}  // namespace game
