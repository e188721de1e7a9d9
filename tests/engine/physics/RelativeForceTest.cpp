/*
 * Compares body-space forces with their world-space counterparts and checks point velocities
 * against hand-worked values. Turned builds bodies with gravity and angular drag off, so motion
 * comes from what a test applies. The first test drives two equal bodies side by side and compares
 * their velocities after one step. The second sets a known velocity and spin and reads the motion
 * at points around the centre of mass.
 */
#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class RelativeForces : public PhysicsTest {
protected:
    // A floating box turned by `euler` degrees.
    Rigidbody* Turned(const std::string& name, const Vec3& position, const Vec3& euler) {
        GameObject* go = Make(name, position);
        go->transform().setRotation(math::Euler(euler));
        auto* box = go->AddComponent<BoxCollider>();
        // Three unequal sides make the body resist turning differently about each axis, so a
        // torque applied in the wrong frame shows up in the spin.
        box->size = {1, 0.5f, 2};
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 3;
        rb->useGravity = false;
        rb->angularDrag = 0;
        return rb;
    }
};

// The relative forms must do exactly what the world-space forms do with the vector turned by the body.
TEST_F(RelativeForces, RelativeForceAndTorqueMatchTheWorldSpaceFormsOfTheTurnedVector) {
    const Vec3 euler{20, 70, -35};
    const Vec3 local{1.5f, -2, 4};
    const ForceMode modes[] = {ForceMode::Force, ForceMode::Impulse, ForceMode::Acceleration,
                               ForceMode::VelocityChange};
    float x = 0;
    for (ForceMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        Rigidbody* relative = Turned("Relative", {x, 5, 0}, euler);
        Rigidbody* world = Turned("World", {x, 5, 10}, euler);
        x += 10;
        // The builder's settings take effect at a step, so one runs before the forces are applied.
        Steps(1);
        const Quat q = world->transform().rotation();
        relative->AddRelativeForce(local, mode);
        relative->AddRelativeTorque(local, mode);
        world->AddForce(q * local, mode);
        world->AddTorque(q * local, mode);
        Steps(1);
        const Vec3 dv = relative->velocity() - world->velocity();
        const Vec3 dw = relative->angularVelocity() - world->angularVelocity();
        EXPECT_LT(glm::length(dv), 1e-5f) << "velocity differs";
        EXPECT_LT(glm::length(dw), 1e-5f) << "spin differs";
        // Without these two checks, a pair of bodies that both ignored the calls would count as a
        // match.
        EXPECT_GT(glm::length(world->velocity()), 0.01f);
        EXPECT_GT(glm::length(world->angularVelocity()), 0.01f);
        // Not the untouched vector: a turned body must not be pushed along the world axes.
        EXPECT_GT(glm::length(glm::normalize(relative->velocity()) - glm::normalize(local)), 0.1f);
    }
}

TEST_F(RelativeForces, PointVelocityAddsTheSpinAboutTheCentreOfMass) {
    Rigidbody* rb = Turned("Spinner", {0, 5, 0}, {0, 0, 0});
    // Off the object's origin on purpose: measured from the origin instead, the velocity at the
    // centre of mass would come out as (2, 0, 0) rather than (1, 0, 0).
    rb->centerOfMass = {0, 0, 0.5f};
    Steps(1);
    rb->setVelocity({1, 0, 0});
    rb->setAngularVelocity({0, 2, 0});
    const Vec3 centre = rb->worldCenterOfMass();
    struct Case {
        Vec3 offset;
        Vec3 expected;
    };
    // Each value is the velocity plus spin x offset. For offset (1, 0, 0), (0, 2, 0) x (1, 0, 0) =
    // (0, 0, -2); for (0, 0, 1) it is (2, 0, 0), giving (3, 0, 0). An offset along the spin axis
    // adds nothing.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, -2}}, {{0, 0, 1}, {3, 0, 0}}, {{0, 4, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        const Vec3 v = rb->GetPointVelocity(centre + c.offset);
        EXPECT_LT(glm::length(v - c.expected), 1e-5f) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    }
    // A body out of the world has no motion to report.
    rb->gameObject().SetActive(false);
    EXPECT_EQ(rb->GetPointVelocity(centre + Vec3(1, 0, 0)), Vec3(0));
}

}  // namespace
}  // namespace physicstest
