// Animation components authored in a scene file: bone maps, look-at targets and paths by name.
#include "AnimTestSupport.h"
#include "engine/anim/LookAtIK.h"
#include "engine/anim/PathManager.h"
#include "engine/anim/SplineMove.h"

namespace {

using animtest::AnimTest;

// The scene mixes the ways of naming things: one bone by its name and one by number, the look-at
// target by a path through its parent, and the path container by a plain object name.
constexpr const char* kScene = R"({"name": "Yard", "objects": [
  {"name": "Gate", "position": [0, 0, 0], "components": [{"type": "PathManager"}], "children": [
    {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 6]}]},
  {"name": "Teacher", "position": [3, 0, 0], "components": [
    {"type": "Animator", "controller": "test/Person", "cullingMode": "CullUpdateTransforms",
     "bones": [{"bone": "Head", "path": "Hips/Head"}, {"bone": 0, "path": "Hips"}]},
    {"type": "LookAtIK", "target": "Gate/B", "headWeight": 1, "clampWeightHead": 0},
    {"type": "SplineMove", "pathContainer": "Gate", "onStart": true, "speed": 3}],
   "children": [{"name": "Hips", "children": [{"name": "Head", "position": [0, 1.5, 0]}]}]}
]})";

TEST_F(AnimTest, SceneFileAuthoredAnimationComesAlive) {
    ASSERT_NE(engine_.scenes().LoadFromText(kScene, "Yard"), nullptr);
    // One step is enough for the mover to begin by itself, since "onStart" is set and the test
    // never calls StartMove.
    engine_.Step(1.0f / 60);
    engine::GameObject* teacher = engine::GameObject::Find("Teacher");
    ASSERT_NE(teacher, nullptr);
    auto* animator = teacher->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::CullUpdateTransforms);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    engine::Transform* head = animator->GetBoneTransform(engine::HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    // This bone was authored as number 0, so the check covers the numeric form.
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::Hips)->name(), "Hips");
    auto* mover = teacher->GetComponent<engine::SplineMove>();
    EXPECT_TRUE(mover->isMoving());
    engine_.StepFrames(60, 1.0f / 60);
    // The path runs from z 0 to z 6 at speed 3. With the first step, 61 frames give about 3.05,
    // which the tolerance of 0.1 allows for.
    EXPECT_NEAR(teacher->transform().position().z, 3.0f, 0.1f);
    // The direction is taken from where the head is now, because the teacher has moved. With a
    // head weight of 1 and a clamp weight of 0 the head must point at B to within half a degree.
    engine::Vec3 toGate = engine::GameObject::Find("B")->transform().position() - head->position();
    EXPECT_NEAR(engine::math::Angle(head->forward(), toGate), 0.0f, 0.5f);
    // SetUp cleared the log, so an error while loading the scene fails the test too.
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 0u);
}

}  // namespace
