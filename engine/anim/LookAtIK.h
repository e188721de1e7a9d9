#pragma once
// Turns a character's head (and optionally spine and eyes) toward a target each frame, after the
// animator has run. The pose it starts from is the bones' own pose: whatever the animation or
// other code left there this frame, else the rest pose it found. Each bone looks along the axis
// that pointed the character's way when the chain was bound, so rigs need no particular axes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class LookAtIK final : public Component {
    KV_COMPONENT(LookAtIK, Component)
public:
    static void Reflect(Reflector<LookAtIK>& r);

    Ref<Transform> target;
    float weight = 1;  // master weight of the whole solver
    float bodyWeight = 0.5f;
    float headWeight = 0.5f;
    float eyesWeight = 1;
    float clampWeight = 0.5f;  // 0 turns freely, 1 keeps looking ahead; for the spine
    float clampWeightHead = 0.5f;
    float clampWeightEyes = 0.5f;
    // Bones; an empty head (or eye list) is taken from the Animator on this object.
    Ref<Transform> head;
    std::vector<Ref<Transform>> eyes;
    std::vector<Ref<Transform>> spine;

    void SetLookAtWeight(float w) { weight = w; }
    void SetTarget(Transform* t) { target = Ref<Transform>(t); }
    // Runs once per frame from AnimSystem.
    void Solve();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct BonePose {
        Ref<Transform> bone;
        Quat rest{1, 0, 0, 0};     // the pose to turn from
        Quat written{1, 0, 0, 0};  // what the solver left, to notice when others pose the bone
        Vec3 lookAxis{0, 0, 1};    // the bone's own axis that points where the character faces
        bool known = false;
    };

    void bindBones();
    bool chainChanged() const;
    void takePose(BonePose& pose);
    void restorePoses();
    BonePose makePose(const Ref<Transform>& bone) const;
    static void TurnToward(Transform& bone, const Vec3& lookAxis, const Vec3& goal, float amount, float clamp);
    static float ClampedAngle(float angle, float clamp);

    std::vector<BonePose> spinePoses_;
    BonePose headPose_;
    std::vector<BonePose> eyePoses_;
    bool bound_ = false;
};

}  // namespace engine
