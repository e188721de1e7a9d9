/*
 * Exercises Rigidbody through whole simulated scenes: falling, locked axes, forces, kinematic
 * motion, sleeping, materials, and parts that come and go. The usual pattern is to build a scene,
 * let it settle for some steps, change one thing, step again and compare the pose or velocity with
 * a value worked out from the shapes. Many tests use Floor, whose top is y = 0, so a resting
 * height is half the body's own height. The last test needs no engine and checks only how two
 * materials' values are combined.
 */
#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, DynamicBodiesFallAndWriteTheirPoseBack) {
    Floor();
    SphereCollider* ball = Ball("Ball", {0, 3, 0}, 0.5f, 1.0f);
    Steps(10);
    float y = ball->transform().position().y;
    EXPECT_LT(y, 3.0f);
    EXPECT_GT(y, 2.0f);
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    auto* rb = ball->GetComponent<Rigidbody>();
    // With gravity off and the ball at rest, only the teleport decides where it is. It must hold
    // that height for 20 steps instead of being put back by the simulation's old pose.
    rb->useGravity = false;
    ball->transform().setPosition({0, 5, 0});  // a teleport by the game
    Steps(20);
    EXPECT_NEAR(ball->transform().position().y, 5.0f, 1e-3f);
}

TEST_F(Bodies, FrozenAxesStayFrozenUnderForcesAndContacts) {
    Floor();
    GameObject* go = Make("Crate", {0, 2, 0});
    go->transform().setRotation(math::Euler({0, 30, 0}));
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    // The flags combine to leave only movement along y free.
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                      RigidbodyConstraints::FreezeRotation;
    Quat start = go->transform().rotation();
    Steps(1);
    rb->AddForce({500, 0, 300}, ForceMode::Impulse);
    rb->AddTorque({50, 80, 20}, ForceMode::Impulse);
    // A push along z at (0.5, 0.5, 0) from the centre also gives a torque of (200, -200, 0), so
    // this one call tests both the position and the rotation locks.
    rb->AddForceAtPosition({0, 0, 400}, go->transform().position() + Vec3(0.5f, 0.5f, 0), ForceMode::Impulse);
    Steps(100);
    Vec3 p = go->transform().position();
    // The locked axes are compared almost exactly, while y gets a contact tolerance.
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // Y is free: it fell onto the floor
    EXPECT_LT(math::Angle(go->transform().rotation(), start), 0.01f);
}

TEST_F(Bodies, ForceModesScaleByMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, input 10 along x
    };
    // With mass 2 and input 10, an impulse gives 10 / 2 = 5 and a velocity change gives 10. The
    // two continuous modes act for one 0.02 step: a force gives 5 * 0.02 = 0.1 and an
    // acceleration, which ignores mass, 10 * 0.02 = 0.2.
    const Case cases[] = {{ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f},
                          {ForceMode::Force, 10.0f / 2 * kStep},
                          {ForceMode::Acceleration, 10.0f * kStep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SphereCollider* s = Ball("Ball", {0, 10, 0}, 0.5f, 2.0f);
        auto* rb = s->GetComponent<Rigidbody>();
        rb->useGravity = false;
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
        // The next case puts its ball on the same spot, so this one has to be gone or the two
        // would collide.
        engine_.Destroy(&s->gameObject());
        Steps(1);
    }
}

TEST_F(Bodies, ExplosionPushesAwayFromItsCentreAndFadesWithDistance) {
    auto speedAfter = [this](const Vec3& bodyAt, float radius, float upwards) {
        SphereCollider* s = Ball("Ball", bodyAt, 0.5f, 1.0f);
        auto* rb = s->GetComponent<Rigidbody>();
        rb->useGravity = false;
        Steps(1);
        rb->AddExplosionForce(100, {0, 0, 0}, radius, upwards, ForceMode::Impulse);
        // No step in between: an impulse shows in the velocity at once.
        Vec3 v = rb->velocity();
        engine_.Destroy(&s->gameObject());
        Steps(1);
        return v;
    };
    Vec3 near = speedAfter({2, 0, 0}, 10, 0);
    EXPECT_GT(near.x, 0);
    EXPECT_NEAR(near.y, 0, 1e-4f);
    // The push fades linearly to nothing at the radius: at distance 2 of 10 it is 100 * 0.8 = 80,
    // and mass 1 makes that the speed.
    EXPECT_NEAR(glm::length(near), 100 * (1 - 2.0f / 10), 1e-2f);
    Vec3 diagonal = speedAfter({-3, 0, 4}, 10, 0);
    // The body is 5 from the centre, so the push points along (-3, 0, 4) / 5.
    EXPECT_NEAR(glm::normalize(diagonal).x, -0.6f, 1e-3f);
    EXPECT_NEAR(glm::normalize(diagonal).z, 0.8f, 1e-3f);
    EXPECT_GT(speedAfter({2, 0, 0}, 10, 1).y, 0);  // the lowered centre lifts the body
    // Twice the radius away, so the velocity must be exactly zero.
    EXPECT_EQ(speedAfter({20, 0, 0}, 10, 0), Vec3(0));
    EXPECT_NEAR(speedAfter({20, 0, 0}, 0, 0).x, 100, 1e-2f);  // no radius: no fade
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Floor();
    GameObject* pusher = Make("Pusher", {-3, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    SphereCollider* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    Steps(5);
    // 100 moves of 0.05 carry the pusher from x = -3 to 2. Each move gets its own step, so the
    // pusher sweeps into the ball instead of jumping past it.
    for (int i = 0; i < 100; ++i) {
        pusher->transform().Translate({0.05f, 0, 0}, true);
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-3f);
    // The pusher's front face ends at 2.5, so a ball still at its start at x = 0 would fail here.
    EXPECT_GT(ball->transform().position().x, 2.4f);
    rb->MovePosition({10, 0.5f, 0});
    Steps(1);
    EXPECT_NEAR(pusher->transform().position().x, 10.0f, 1e-4f);
}

TEST_F(Bodies, ABodyAddedAndRemovedAtRunTimeTakesAndReturnsItsColliders) {
    Floor();
    BoxCollider* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 3.0f);  // static without a body
    auto* rb = crate->gameObject().AddComponent<Rigidbody>();
    // Holds as soon as the body is added, with no step between.
    EXPECT_EQ(crate->attachedRigidbody(), rb);
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // Destroys only the Rigidbody; the object and its collider stay and become static again.
    engine_.Destroy(rb);
    Steps(1);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    crate->transform().setPosition({0, 4, 0});
    Steps(20);
    // Exact to float rounding: a static collider must not drift, where a body would have fallen
    // during these 20 steps.
    EXPECT_FLOAT_EQ(crate->transform().position().y, 4.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), crate);
    EXPECT_NEAR(hit.point.y, 4.5f, 0.02f);
}

TEST_F(Bodies, ABodyStandsOnWhicheverPartsItHasAsCollidersComeGoAndMove) {
    Floor();
    SphereCollider* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    // Keeps the body upright, so the foot stays below the ball and the heights can be predicted.
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* log = ball->gameObject().AddComponent<HookRecorder>();
    Steps(20);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    // A second part below the ball: the body now stands on it.
    GameObject* foot = Make("Foot", {0, 0.5f, 0});
    foot->transform().SetParent(&ball->transform());
    // The foot's centre is 0.8 below the ball's and its half height is 0.2, so its underside is
    // 1.0 below. The ball's own underside is only 0.5 below, so the body has to rise to y = 1.
    foot->transform().setLocalPosition({0, -0.8f, 0});
    auto* footBox = foot->AddComponent<BoxCollider>();
    footBox->size = {0.4f, 0.4f, 0.4f};
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
    RaycastHit hit;
    // At rest the foot fills y = 0 to 0.4 and the ball starts at 0.5, so a ray at 0.25 can meet
    // only the foot.
    ASSERT_TRUE(Physics::Raycast({0, 0.25f, 3}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider.get(), footBox);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    // The part taken away again: back on the ball.
    engine_.Destroy(footBox);
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 3}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider.get(), ball);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    // The ball leaves the floor as the foot lifts it and comes back once the foot is gone; each change of
    // parts keeps the other contacts going.
    const std::vector<std::string> expected = {"CollisionEnter:Floor", "CollisionStay:Floor", "CollisionEnter:Floor",
                                               "CollisionExit:Floor",  "CollisionStay:Floor", "CollisionExit:Floor",
                                               "CollisionEnter:Floor", "CollisionStay:Floor"};
    EXPECT_EQ(log->Folded(), expected);
    // The only collider sits on a child off the body's centre, then moves to the centre.
    GameObject* holder = Make("Holder", {5, 1.5f, 0});
    GameObject* part = Make("Part", {5, 0.5f, 0});
    // Part keeps its world position and so hangs 1 below Holder: with the sphere resting at 0.5,
    // Holder stays at 1.5.
    part->transform().SetParent(&holder->transform());
    part->AddComponent<SphereCollider>()->radius = 0.5f;
    holder->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Steps(60);
    EXPECT_NEAR(part->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(holder->transform().position().y, 1.5f, 0.02f);
    // Now the sphere surrounds Holder's own origin, so Holder has to drop from 1.5 to 0.5.
    part->transform().setLocalPosition({0, 0, 0});
    Steps(60);
    EXPECT_NEAR(holder->transform().position().y, 0.5f, 0.02f);
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Part");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
}

TEST_F(Bodies, AChildBodyUnderAMovingBodyKeepsItsOwnMotion) {
    Floor();
    BoxCollider* parent = Box("Sled", {0, 0.5f, 0}, {1, 1, 1});
    auto* parentBody = parent->gameObject().AddComponent<Rigidbody>();
    PhysicMaterial ice;
    // Zero friction with Minimum lets the sled glide at constant speed, so 50 steps at speed 3
    // cover 3 units.
    ice.dynamicFriction = ice.staticFriction = 0;
    ice.frictionCombine = PhysicMaterialCombine::Minimum;
    parent->SetMaterial(ice);
    BoxCollider* child = Box("Bone", {0, 4, 5}, {1, 1, 1});
    // Parented in world space, the child stays at (0, 4, 5), clear of the sled's path, and its own
    // Rigidbody keeps it from becoming a part of the parent's body.
    child->transform().SetParent(&parent->transform());
    child->gameObject().AddComponent<Rigidbody>();
    Steps(5);
    parentBody->setVelocity({3, 0, 0});
    Steps(50);
    EXPECT_NEAR(parent->transform().position().x, 3.0f, 0.2f);
    EXPECT_NEAR(child->transform().position().x, 0.0f, 0.05f);  // not dragged along by its parent
    EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);  // it fell on its own
}

TEST_F(Bodies, SleepAndWakeUp) {
    Floor();
    SphereCollider* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    Steps(2);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->setVelocity({0, 5, 0});
    Steps(1);
    // One step at speed 5 rises about 0.1 from 0.5, less a little for gravity. A body still asleep
    // would stay at 0.5.
    EXPECT_GT(ball->transform().position().y, 0.55f);
}

TEST_F(Bodies, CentreOfMassMovesTheBalancePoint) {
    Floor();
    GameObject* go = Make("Plank", {0, 0.1f, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {4, 0.2f, 0.5f};
    Refresh(*box);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->centerOfMass = {1.5f, 0, 0};
    Steps(2);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 1e-3f);
    // Lifted by its middle, the plank tips towards its heavy end.
    rb->AddForceAtPosition({0, 30, 0}, go->transform().position(), ForceMode::Impulse);
    // The push acts 1.5 to the left of the centre of mass, so the torque is (-1.5, 0, 0) x (0, 30,
    // 0) = (0, 0, -45) and the spin about z is negative. With the centre of mass left in the
    // middle there would be none.
    EXPECT_LT(rb->angularVelocity().z, -1.0f);
}

TEST_F(Bodies, MaterialsSetBounceAndFrictionAndCanBeSwappedLive) {
    Floor();
    SphereCollider* ball = Ball("Ball", {0, 3, 0}, 0.5f, 1.0f);
    PhysicMaterial bouncy;
    bouncy.bounciness = 1.0f;
    // Maximum takes the larger of the two bounce values, so the ball's 1 counts whatever the floor
    // has.
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    ball->SetMaterial(bouncy);
    float peak = 0;
    Steps(60);  // fell and bounced
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // The highest point over 60 steps is kept, since the exact step at which the ball peaks is
        // not known.
        peak = std::max(peak, ball->transform().position().y);
    }
    EXPECT_GT(peak, 2.0f);

    BoxCollider* slider = Box("Slider", {0, 0.5f, 5}, {1, 1, 1});
    auto* rb = slider->gameObject().AddComponent<Rigidbody>();
    PhysicMaterial ice;
    ice.dynamicFriction = ice.staticFriction = 0;
    ice.frictionCombine = PhysicMaterialCombine::Minimum;
    slider->SetMaterial(ice);
    Steps(5);
    rb->setVelocity({4, 0, 0});
    Steps(25);
    EXPECT_NEAR(rb->velocity().x, 4.0f, 0.1f);
    PhysicMaterial rubber;
    rubber.dynamicFriction = rubber.staticFriction = 1;
    rubber.frictionCombine = PhysicMaterialCombine::Maximum;
    // Swapped while the slider is moving and touching the floor: the new friction has to reach a
    // contact that already exists, or the box would go on gliding.
    slider->SetMaterial(rubber);
    Steps(50);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 0.05f);
}

// The expected values show the order from weakest to strongest: Average, Minimum, Multiply,
// Maximum. Minimum with Multiply gives 0.2 * 0.8 = 0.16, not 0.2, because Multiply wins; Maximum
// then beats Multiply and gives 0.8.
TEST(PhysicMaterialCombine, HigherPriorityModeWins) {
    struct Case {
        PhysicMaterialCombine a, b;
        float expected;  // for values 0.2 and 0.8
    };
    const Case cases[] = {{PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.5f},
                          {PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average, 0.2f},
                          {PhysicMaterialCombine::Average, PhysicMaterialCombine::Multiply, 0.16f},
                          {PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Multiply, 0.16f},
                          {PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Multiply, 0.8f}};
    for (const Case& c : cases) EXPECT_NEAR(PhysicMaterial::Combine(0.2f, 0.8f, c.a, c.b), c.expected, 1e-6f);
}

}  // namespace
}  // namespace physicstest
