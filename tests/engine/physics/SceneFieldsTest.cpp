/*
 * Loads scenes from JSON text through the engine's scene manager and checks what reaches the
 * physics components. One test reads authored values back from colliders, a rigidbody, a joint and
 * a wheel, then casts a ray to show that the ground also exists in the physics world. The other
 * feeds in two unusable values and expects logged errors while the rest of the scene still loads.
 * Both load, run one step, and only then look objects up by name.
 */
#include "PhysicsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/WheelCollider.h"

namespace physicstest {
namespace {

// The ground box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and it reaches
// 25 units from the origin along x and z.
constexpr const char* kScene = R"({"name": "PhysicsFields", "objects": [
  {"name": "Ground", "layer": 9, "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [50, 1, 50],
     "material": {"name": "Ice", "dynamicFriction": 0.05, "staticFriction": 0.1, "frictionCombine": "Minimum"}}]},
  {"name": "Anchor", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]},
  {"name": "Crate", "position": [0, 3, 0], "components": [
    {"type": "BoxCollider", "center": [0, 0.1, 0], "isTrigger": false},
    {"type": "Rigidbody", "mass": 12.5, "drag": 0.5, "useGravity": false, "constraints": "FreezeRotation",
     "centerOfMass": [0, -0.2, 0]},
    {"type": "CharacterJoint", "connectedBody": "Anchor", "anchor": [0, 1, 0], "swing1Limit": {"limit": 25},
     "lowTwistLimit": {"limit": -5}}]},
  {"name": "Wheel", "position": [3, 1, 0], "components": [
    {"type": "WheelCollider", "radius": 0.4, "suspensionSpring": {"spring": 20000, "damper": 2000}, "steerAngle": 10}]},
  {"name": "Volume", "components": [
    {"type": "SphereCollider", "radius": 2, "isTrigger": true},
    {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 2},
    {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 2, 1]}]}
]})";

TEST_F(PhysicsTest, ScenesAuthorEveryPhysicsField) {
    ASSERT_NE(engine_.scenes().LoadFromText(kScene, "PhysicsFields"), nullptr);
    Steps(1);
    GameObject* ground = engine_.Find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* box = ground->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size, Vec3(50, 1, 50));
    EXPECT_EQ(box->material.name, "Ice");
    EXPECT_FLOAT_EQ(box->material.staticFriction, 0.1f);
    EXPECT_EQ(box->material.frictionCombine, PhysicMaterialCombine::Minimum);

    GameObject* crate = engine_.Find("Crate");
    auto* rb = crate->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 12.5f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->centerOfMass, Vec3(0, -0.2f, 0));
    auto* joint = crate->GetComponent<CharacterJoint>();
    // The scene gives the connected body as an object's name; loading must resolve it to the
    // Rigidbody on that object.
    EXPECT_EQ(joint->connectedBody.get(), engine_.Find("Anchor")->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint->swing1Limit.limit, 25);
    EXPECT_FLOAT_EQ(joint->lowTwistLimit.limit, -5);

    auto* wheel = engine_.Find("Wheel")->GetComponent<WheelCollider>();
    EXPECT_FLOAT_EQ(wheel->radius, 0.4f);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.spring, 20000);
    EXPECT_FLOAT_EQ(wheel->steerAngle, 10);

    GameObject* volume = engine_.Find("Volume");
    EXPECT_TRUE(volume->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(volume->GetComponent<CapsuleCollider>()->direction, 2);
    // The count is of vertex indices, so one triangle gives 3.
    EXPECT_EQ(volume->GetComponent<MeshCollider>()->triangles.size(), 3u);

    // The authored layer and shapes are live: a ray down at the ground's corner hits it on layer 9.
    RaycastHit hit;
    // The mask 1 << 9 admits only layer 9. At x = z = 20 the ray is inside the authored 25-unit
    // half extent but would miss a unit-sized box, so a hit proves that both size and layer were
    // applied.
    ASSERT_TRUE(Physics::Raycast({20, 10, 20}, {0, -1, 0}, hit, 100, 1 << 9));
    EXPECT_EQ(hit.collider.get(), box);
}

TEST_F(PhysicsTest, ABadFieldIsReportedAndTheRestLoads) {
    const char* scene = R"({"name": "BadPhysics", "objects": [
      {"name": "Crate", "components": [{"type": "Rigidbody", "mass": "heavy", "constraints": "FreezeSideways"},
                                       {"type": "BoxCollider", "size": [2, 2, 2]}]}]})";
    // Emptied first so that the count at the end covers only errors logged from this load onwards.
    Log::ClearRecent();
    ASSERT_NE(engine_.scenes().LoadFromText(scene, "BadPhysics"), nullptr);
    Steps(1);
    GameObject* crate = engine_.Find("Crate");
    ASSERT_NE(crate, nullptr);
    // The refused text leaves mass at 1.
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->mass, 1.0f);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->size, Vec3(2, 2, 2));
    // One error for each bad field, mass and constraints; further errors would not fail the check.
    EXPECT_GE(Log::CountAtLeast(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace physicstest
