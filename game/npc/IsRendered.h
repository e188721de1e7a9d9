#pragma once
// The visibility probe on a character's body renderer. While no camera sees the body, the animator,
// the look-at solver and the controller are off and the body is frozen; a body walking on the nav
// mesh is then dragged along by its agent alone, at four times its speed (at most 10). Seen again,
// everything comes back and the agent gets its own speed again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class CapsuleCollider;
class LookAtIK;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {
class BoneScriptAnimation;
class CharacterAI;
class CharacterStatus;
class RagdollGenerater;
namespace PlayerRig {
class AIAgent;
class Ability;
class Health;
class RigidbodyCharacterController;
namespace Abilities {
class Fall;
class Ride;
class Swim;
}  // namespace Abilities
}  // namespace PlayerRig

class IsRendered : public engine::Component {
    KV_COMPONENT(IsRendered, engine::Component)
public:
    static void Reflect(engine::Reflector<IsRendered>& r);

    // Off-screen speed-up of a nav-mesh walker: its speed (at least 1) times this, capped below.
    static constexpr float kOffscreenSpeedFactor = 4;
    static constexpr float kOffscreenSpeedMax = 10;
    // The patrol offset on becoming visible is given at most this often (engine seconds).
    static constexpr double kTrmHoseiInterval = 30;
    static constexpr float kStopAfterStartDelay = 2;
    static constexpr float kFallOnDelay = 3;

    std::string text;
    bool _isRendered = false;
    bool AnimatorStop = false;
    bool SpeedDownOnAnimatorStop = true;
    bool StopAnimatorAfterStart = false;
    bool DummyReplace = false;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<PlayerRig::RigidbodyCharacterController> m_RigidbodyCC;
    bool RootMotion = true;
    bool BoneScriptAnimeON = false;
    bool isNavMesh = false;
    engine::Ref<engine::NavMeshAgent> m_NavMeshAgent;
    engine::Ref<PlayerRig::AIAgent> m_NavMeshAgentBridge;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::CapsuleCollider> m_CapsureCollider;
    engine::Ref<CharacterStatus> m_CharaStatus;
    engine::Ref<BoneScriptAnimation> m_BoneScriptAnimation;
    engine::Ref<PlayerRig::Health> m_Health;
    engine::Ref<PlayerRig::Abilities::Swim> m_Swim;
    // The sit, sleep and driving abilities are looked up by their type names.
    engine::Ref<PlayerRig::Ability> m_Sit;
    engine::Ref<PlayerRig::Ability> m_Sleep;
    engine::Ref<PlayerRig::Abilities::Ride> m_Ride;
    engine::Ref<PlayerRig::Abilities::Fall> m_Fall;
    engine::Ref<PlayerRig::Ability> m_Drive;
    engine::Ref<engine::GameObject> m_Character;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<engine::LookAtIK> m_LookAtSolver;
    engine::Ref<RagdollGenerater> m_RagdollGenerater;
    engine::Ref<engine::GameObject> Dummy;
    bool InVisibleOnStartDummy = true;
    engine::Vec3 pos{0, 0, 0};
    bool FallON = false;
    float SpdBU = 0;
    float TrmHoseiTime = 0;
    bool isCar = false;

    // Becoming-visible work, then the body stays in full detail (the body that becomes the player's).
    void StopBecame();
    // The body may be simplified again (the body that stops being the player's).
    void StartBecame() { AnimatorStop = true; }
    void AnimatorStopAfterStart();
    void FallOnInvoke();
    void UnLockFreezePositionYInvoke();
    bool SetDummyReplace() { return false; }
    void DebugLog(std::string message);
    void DebugLogError(std::string message);

    // The agent runs at the off-screen speed-up and SpdBU holds the speed to give back.
    bool speedRaised() const { return speedRaised_; }
    // The off-screen speed for an agent speed.
    static float OffscreenSpeed(float speed);

    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void BindCar();
    void BindCharacter();
    void BindStatusRecord();
    void FindCharacterAnimator();
    bool MayGoOffscreen() const;
    void FreezeBody();
    void RaiseAgentSpeed();
    void RestoreAgentSpeed();
    bool ReplayRagdoll();
    void RestoreController();
    void RestoreColliderOnly();
    bool Sitting() const;

    bool speedRaised_ = false;
};

}  // namespace game
