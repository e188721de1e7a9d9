#pragma once
// The run-time ragdoll of a character. Walking bodies carry no limb physics: on a hard hit, at death
// or when carried, the limb colliders, rigid bodies and joints are copied onto the character's own
// bones from a template ragdoll of its rig family, and removed again when it gets up. `isRagDoll` is
// the one flag that the body is limp; health, behaviour, carrying and driving read it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class CharacterJoint;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class RagdollGenerater : public engine::Component {
    KV_COMPONENT(RagdollGenerater, engine::Component)
public:
    // The eleven limbs of the ragdoll, in build order.
    enum Limb {
        kLimbHead,
        kLimbUpperBody,
        kLimbHips,
        kLimbArmL,
        kLimbArm2L,
        kLimbArmR,
        kLimbArm2R,
        kLimbLegL,
        kLimbKneeL,
        kLimbLegR,
        kLimbKneeR,
        kLimbCount
    };
    // Culling of dead bodies far from the player: after this many counted seconds, on two frame slots.
    static constexpr float kCullAfterSeconds = 5;
    static constexpr float kMeshCullDistance = 30;
    static constexpr float kRootCullDistance = 15;
    static constexpr int kCullSlotA = 0;
    static constexpr int kCullSlotB = 15;
    static constexpr const char* kGetUpState = "getup_A2";
    // The speed (m/s) at which a limp body's chest starts forward as it folds.
    static constexpr float kSlumpSpeed = 0.8f;

    static void Reflect(engine::Reflector<RagdollGenerater>& r);

    // Authored: the template and the humanoid bone numbers of the limbs and the posed bones.
    engine::Ref<engine::GameObject> RagdollCopy;
    int HeadBone = 10, NeckBone = 9, ShoulderL = 11, ShoulderR = 12, ArmL = 13, ArmR = 14;
    int Arm2L = 15, Arm2R = 16, LegL = 1, LegR = 2, KneeL = 3, KneeR = 4;
    int FootL = 5, FootR = 6, HandL = 17, HandR = 18, Hip = 0, UpperBody = 7, Chest = 8, Chest2 = 54;
    bool RagDollONTest = false;

    // State.
    float RagdollCount = 0;
    bool isRagDoll = false;
    bool isRagDollDestroy = false;
    engine::Vec3 PosRoot{0, 0, 0};
    bool Initialized = false;
    // What the last ragdoll added (destroyed again on removal).
    std::vector<engine::Ref<engine::Rigidbody>> m_Rigidbodies;
    std::vector<engine::Ref<engine::CharacterJoint>> m_CharacterJoints;
    std::vector<engine::Ref<engine::Collider>> m_Colliders;

    // Binds the bones of the character and of the template; false (with an error) without a template.
    bool RagdollSet(engine::GameObject* ragdollTemplate);
    // Builds and switches on the ragdoll; with an off timer above 0, RagdollOFF runs that much later.
    // False when it could not be built (the body then stays as it was, able to take damage).
    bool RagdollON(float offTimer);
    // Removes the ragdoll and gets the character up; nothing while health is 0 or less.
    void RagdollOFF();
    // Leaves the body in its last pose and drops the limb physics.
    void RagdollFreeze();
    void AddExplosionForceRigidbodies(float force, const engine::Vec3& position, float radius);
    // The death force on every limb at the hit point.
    void AddForceRigidbodies(const engine::Vec3& force, const engine::Vec3& position);
    void ResetVelocity();
    void ResetRootPosition();
    void ResetTransform();
    void ZeroHipTransform();
    void HeadRB_ONOFF(bool kinematic);
    void FistColOFF();
    void UpdateOffScreenON() { MeshesOffScreen(true); }
    void PoseArmDown();
    void PoseReset();
    void PoseShoulderDown();
    void PoseDrive();
    void IsNAN_and_IsInfinityReset();
    void RagdollCopyObjDissapear();
    void RagdollPause() {}

    // The character's transform of a humanoid bone number (null when the rig lacks it).
    engine::Transform* Bone(int humanBone) const;
    engine::Transform* LimbBone(Limb limb) const { return limbs_[limb].get(); }

    void Awake() override;
    void Update() override;

private:
    struct SavedPose {
        engine::Vec3 position{0, 0, 0};
        engine::Quat rotation{1, 0, 0, 0};
    };
    int LimbBoneNumber(Limb limb) const;
    // One limb's parts; false names the reason in `why`.
    bool BuildColliders(int limb, engine::Transform& bone, engine::Transform& model, std::string& why);
    void BuildBody(int limb, engine::Transform& bone, engine::Transform& model);
    void BuildJoint(int limb, engine::Transform& bone, engine::Transform& model);
    bool BuildParts(std::string& why);
    void RemoveParts();
    void Slump();
    void SwitchCharacter(bool limp);
    void MeshesOffScreen(bool on);
    void MeleeBack();
    void CullStep();
    void SetRotations(const std::vector<std::pair<int, engine::Vec3>>& poses);
    void RagdollOFFInvoke() { RagdollOFF(); }
    engine::Animator* CharacterAnimator() const;
    bool Alive() const;

    std::array<engine::Ref<engine::Transform>, kLimbCount> limbs_{};
    std::array<engine::Ref<engine::Transform>, kLimbCount> templateLimbs_{};
    std::array<SavedPose, kLimbCount> savedPose_{};
};

}  // namespace game
