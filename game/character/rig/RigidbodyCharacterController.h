#pragma once
// The rigid-body character controller on every character: a capsule and a rigid body moved by the
// touch stick (through ControllerHandler) or by the AI's Move, with ground casts, steps, slopes,
// gravity and falling, rotation toward the movement, the physic-material rules and the ability list.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {
class RagdollGenerater;
}

namespace game::PlayerRig {

class Ability;
class AnimatorMonitor;
class ControllerHandler;
namespace Abilities {
class Fall;
class Fly;
class GenericAnime;
}  // namespace Abilities

class RigidbodyCharacterController : public engine::Component {
    KV_COMPONENT(RigidbodyCharacterController, engine::Component)
public:
    // Which of the authored materials the colliders carry now.
    enum class MaterialKind { None = 0, GroundIdle = 1, GroundMoving = 2, Step = 3, Slope = 4, Air = 5 };

    static void Reflect(engine::Reflector<RigidbodyCharacterController>& r);

    // Authored.
    float m_RotationSpeed = 10;     // how fast the body turns toward its movement (per second)
    float m_AimRotationSpeed = 20;  // the same while aiming
    float m_GroundSpeed = 4;        // metres per second at full stick
    float m_GroundDampening = 10;   // how fast the ground velocity follows the input (per second)
    float m_AirSpeed = 2;
    float m_AirDampening = 1;
    float m_StepHeight = 0.35f;
    float m_StepSpeed = 3;    // upward speed while climbing a step
    float m_SlopeLimit = 45;  // degrees
    float m_SkinWidth = 0.08f;
    float m_GroundSnapDistance = 0.25f;
    float m_JumpGroundGrace = 0.15f;  // seconds after a jump before the ground is tested again
    int m_GroundLayers = ~(1 << 2);
    engine::PhysicMaterial m_GroundedIdleFrictionMaterial{"GroundedIdle", 1, 1, 0,
                                                          engine::PhysicMaterialCombine::Maximum};
    engine::PhysicMaterial m_GroundedMovingFrictionMaterial{"GroundedMoving", 0, 0, 0,
                                                            engine::PhysicMaterialCombine::Minimum};
    engine::PhysicMaterial m_StepFrictionMaterial{"Step", 0, 0, 0, engine::PhysicMaterialCombine::Minimum};
    engine::PhysicMaterial m_SlopeFrictionMaterial{"Slope", 0, 0, 0, engine::PhysicMaterialCombine::Minimum};
    engine::PhysicMaterial m_AirFrictionMaterial{"Air", 0, 0, 0, engine::PhysicMaterialCombine::Minimum};
    engine::Ref<engine::CapsuleCollider> m_CapsuleCollider;
    std::vector<engine::Ref<engine::Collider>> m_LinkedColliders;
    std::vector<engine::Ref<Ability>> m_Abilities;

    // The game's links, found when created.
    engine::Ref<RagdollGenerater> m_RagdollGenerater;
    engine::Ref<Abilities::Fly> m_Fly;
    engine::Ref<Abilities::Fall> m_Fall;
    bool Aim2 = false;

    // State (reflected for the runner).
    bool m_Grounded = false;
    bool m_Moving = false;
    bool m_Aim = false;
    engine::Vec3 m_Velocity{0, 0, 0};
    engine::Vec2 m_InputVector{0, 0};
    engine::Quat m_LookRotation{1, 0, 0, 0};
    engine::Vec3 m_RootMotionForce{0, 0, 0};
    engine::Quat m_RootMotionRotation{1, 0, 0, 0};
    engine::Vec3 m_GroundNormal{0, 1, 0};
    float m_PrevYaw = 0;
    float m_FallStartHeight = 0;
    MaterialKind m_ColliderMaterial = MaterialKind::None;
    int m_StepCount = 0;  // movement steps taken (for checks)

    // One movement step for the AI's steering (and the player's input component).
    void Move(float horizontal, float forward, const engine::Quat& lookRotation);
    void StopMovement();
    void SetPosition(const engine::Vec3& position);
    void SetRotation(const engine::Quat& rotation);
    void SetPhysicMaterialMaxFriction();
    void SetPhysicMaterialFrictionless();
    bool Aim() const { return m_Aim; }
    void SetAim(bool aim) { m_Aim = aim; }

    bool TryStartAbility(Ability* ability) { return TryStartAbility(ability, false); }
    bool TryStartAbility(Ability* ability, bool forced);
    bool TryStopAbility(Ability* ability) { return TryStopAbility(ability, false); }
    bool TryStopAbility(Ability* ability, bool forced);
    void TryStopAllAbilities() { TryStopAllAbilities(false); }
    void TryStopAllAbilities(bool forced);

    // Named animations of the game.
    void TryStartGenericAnime(const std::string& baseState, const std::string& upperState, bool canHaveItem = true,
                              bool canMove = true, bool autoStop = true);
    void TryStopGenericAnime();
    bool TryStartGeneric(std::string_view genericName);
    void TryStopGeneric(std::string_view genericName);
    void TryStopAllGeneric();

    // Lift off: the ground is not tested for the grace time (jumps).
    void LeaveGround();
    // Adds an upward or other velocity change for the next write (jumps, pushes).
    void AddVelocity(const engine::Vec3& dv) { m_Velocity += dv; }

    const std::vector<engine::Ref<Ability>>& abilities() const { return m_Abilities; }
    Ability* FirstActiveAbility() const;
    // The jet pack is flying (it refuses jumps and dives).
    bool FlyActive() const;
    template <typename T>
    T* GetAbility() const;
    engine::Rigidbody* rigidbody() const;
    AnimatorMonitor* animatorMonitor() const;
    // The active abilities' names, comma separated (shown by get and dump).
    std::string ActiveAbilityNames() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindLinks();
    void IgnoreOwnColliders();
    void RunAbilities(bool& blocked);
    void CheckGround();
    void UpdateMovement(float dt);
    void ClimbStep(const engine::Vec3& direction);
    void UpdateRotation(float dt);
    void UpdateAnimator();
    void UpdateCollider();
    void ChoosePhysicMaterial();
    void ApplyMaterial(MaterialKind kind);
    bool AbilitiesAllow(bool (Ability::*step)());
    float Yaw() const;
    // The look's yaw and the input turned by it, worked out once for the look and input they came from
    // (movement and rotation both ask for them in a step).
    struct LookedInput {
        engine::Quat look{0, 0, 0, 0};
        engine::Vec2 input{0, 0};
        float yaw = 0;
        engine::Vec3 direction{0, 0, 0};
        bool valid = false;
    };
    const LookedInput& LookAndInput();

    void OnDeath();
    void OnRespawn();

    engine::Ref<engine::Rigidbody> rigidbody_;
    mutable engine::Ref<AnimatorMonitor> monitor_;
    engine::Ref<ControllerHandler> input_;
    float baseCapsuleHeight_ = 0;
    engine::Vec3 baseCapsuleCenter_{0, 0, 0};
    float appliedHeightAdjustment_ = 0;
    float groundGraceLeft_ = 0;
    engine::RigidbodyConstraints savedConstraints_ = engine::RigidbodyConstraints::FreezeRotation;
    bool linked_ = false;
    LookedInput looked_;
};

template <typename T>
T* RigidbodyCharacterController::GetAbility() const {
    for (const auto& a : m_Abilities)
        if (T* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
}

}  // namespace game::PlayerRig
