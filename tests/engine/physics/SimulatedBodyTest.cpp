// Bodies stay simulated while dynamic and out of the simulation while kinematic, whatever the game
// changes between two steps and in whatever order: colliders coming and going, mass, kinematic
// switches and inertia resets, as the characters' move and stop code makes them.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

constexpr float kHeight = 50;  // nothing below: a simulated dynamic body falls freely

class SimulatedBodies : public PhysicsTest {
protected:
    // A character-like body: a capsule on its own object, plus a held prop on a child (while the
    // capsule is the only part, Bullet simulates the body with the capsule's own shape).
    struct Character {
        GameObject* go = nullptr;
        Rigidbody* body = nullptr;
        CapsuleCollider* capsule = nullptr;
        SphereCollider* prop = nullptr;
    };

    Character MakeCharacter(float x, bool kinematic, bool holdsProp = true) {
        Character c;
        c.go = Make("Walker", {x, kHeight, 0});
        c.capsule = c.go->AddComponent<CapsuleCollider>();
        c.capsule->radius = 0.3f;
        c.capsule->height = 1.8f;
        GameObject* hand = Make("Prop", {x + 0.4f, kHeight, 0});
        hand->transform().SetParent(&c.go->transform());
        c.prop = hand->AddComponent<SphereCollider>();
        c.prop->radius = 0.1f;
        c.prop->setEnabled(holdsProp);
        c.body = c.go->AddComponent<Rigidbody>();
        c.body->mass = 60;
        c.body->isKinematic = kinematic;
        c.body->constraints = RigidbodyConstraints::FreezeRotation;
        Steps(2);
        return c;
    }

    // Runs a second of steps and checks the body ended as `kinematic` says: a kinematic body stays
    // where it is and Bullet does not simulate it; a dynamic one falls and Bullet simulates it.
    void ExpectSettled(const Character& c, bool kinematic) {
        const size_t errorsBefore = Log::CountAtLeast(LogLevel::Error);
        float start = c.go->transform().position().y;
        Steps(10);
        float speedBefore = c.body->velocity().y;
        Steps(40);
        float y = c.go->transform().position().y;
        if (kinematic) {
            EXPECT_FLOAT_EQ(y, start) << "a kinematic body moved";
        } else {
            EXPECT_LT(y, start - 3.0f) << "a dynamic body did not fall";
            // Gravity pulls at 1 g whatever the mass it was given with.
            EXPECT_NEAR(speedBefore - c.body->velocity().y, 40 * kStep * 9.81f, 0.02f);
        }
        EXPECT_EQ(c.body->IsSimulated(), !kinematic);
        ASSERT_NE(c.body->body(), nullptr);
        EXPECT_EQ(c.body->body()->isKinematicObject(), kinematic);
        EXPECT_EQ(c.body->body()->isStaticOrKinematicObject(), kinematic);
        const btBroadphaseProxy* proxy = c.body->body()->getBroadphaseHandle();
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->m_collisionFilterGroup, btBroadphaseProxy::DefaultFilter);
        EXPECT_EQ(proxy->m_collisionFilterMask, btBroadphaseProxy::AllFilter);
        EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), errorsBefore);
    }
};

// The patrol's kinematic walk switches the body kinematic with its capsule off; the next walk step,
// before physics has stepped, switches it back to dynamic with the capsule on.
TEST_F(SimulatedBodies, ABodyMadeDynamicAgainInTheStepItsColliderIsAttachedFalls) {
    Character c = MakeCharacter(0, false, false);
    c.body->isKinematic = true;
    c.capsule->setEnabled(false);
    c.body->isKinematic = false;
    c.capsule->setEnabled(true);
    ExpectSettled(c, false);
}

// The stop-move resets the inertia tensor of a body on its way to kinematic; a collider then joins
// and the body is made dynamic before the step.
TEST_F(SimulatedBodies, ABodyMadeDynamicAfterResetInertiaTensorFalls) {
    Character c = MakeCharacter(0, false);
    c.body->isKinematic = true;
    c.body->ResetInertiaTensor();
    c.prop->setEnabled(false);
    c.body->isKinematic = false;
    c.body->ResetInertiaTensor();
    ExpectSettled(c, false);
}

TEST_F(SimulatedBodies, EveryChangeOfPartsMassOrStateLeavesTheBodyAsItsSettingsSay) {
    struct Change {
        const char* name;
        std::function<void(Character&)> apply;
        bool propStartsOff = false;
    };
    const Change changes[] = {
        {"attach a collider", [](Character& c) { c.prop->setEnabled(true); }, true},
        {"detach a collider", [](Character& c) { c.prop->setEnabled(false); }},
        {"detach the only solid part", [](Character& c) { c.capsule->setEnabled(false); }},
        {"change the mass", [](Character& c) { c.body->mass = 80; }},
        {"reset the inertia tensor", [](Character& c) { c.body->ResetInertiaTensor(); }},
        {"resize a collider", [](Character& c) { c.capsule->radius = 0.4f; }},
        {"move a collider off the centre",
         [](Character& c) {
             c.capsule->center = {0, 0.9f, 0};
         }},
        {"switch kinematic back and forth",
         [](Character& c) {
             c.body->isKinematic = !c.body->isKinematic;
             c.body->ResetInertiaTensor();
             c.body->isKinematic = !c.body->isKinematic;
         }},
    };
    // Each change made with the body's final state already set, and made while the opposite state
    // is still pending (the order the characters' code uses), from either starting state.
    float x = 0;
    for (const Change& change : changes) {
        for (bool startKinematic : {false, true}) {
            for (bool endKinematic : {false, true}) {
                for (bool whilePending : {false, true}) {
                    SCOPED_TRACE(std::string(change.name) + (startKinematic ? ", from kinematic" : ", from dynamic") +
                                 (endKinematic ? " to kinematic" : " to dynamic") +
                                 (whilePending ? ", the other state pending" : ""));
                    Character c = MakeCharacter(x += 5, startKinematic);
                    c.prop->setEnabled(!change.propStartsOff);
                    Steps(1);
                    if (whilePending) {
                        c.body->isKinematic = !endKinematic;
                        c.body->ResetInertiaTensor();
                        change.apply(c);
                        c.body->isKinematic = endKinematic;
                        c.body->ResetInertiaTensor();
                    } else {
                        c.body->isKinematic = endKinematic;
                        change.apply(c);
                    }
                    ExpectSettled(c, endKinematic);
                    engine_.Destroy(c.go);
                    Steps(1);
                }
            }
        }
    }
}

TEST_F(SimulatedBodies, ABodyOutOfTheWorldOrSwitchedOffIsNotSimulated) {
    Character c = MakeCharacter(0, false);
    EXPECT_TRUE(c.body->IsSimulated());
    c.body->setEnabled(false);
    EXPECT_FALSE(c.body->IsSimulated());
    c.body->setEnabled(true);
    EXPECT_TRUE(c.body->IsSimulated());
    c.go->SetActive(false);
    EXPECT_FALSE(c.body->IsSimulated());
    c.go->SetActive(true);
    ExpectSettled(c, false);
}

// The step's self-check (debug and test builds) names a dynamic body Bullet has dropped, once.
TEST_F(SimulatedBodies, AnUnsimulatedDynamicBodyIsReportedOnceByName) {
#if KV_PHYSICS_CHECKS
    Character c = MakeCharacter(0, false);
    c.go->setName("Student 43");
    physics().World()->getNonStaticRigidBodies().remove(c.body->body());  // behind the layer's back
    EXPECT_FALSE(c.body->IsSimulated());
    Log::ClearRecent();
    Steps(3);
    int reports = 0;
    for (const LogEntry& e : Log::Recent())
        if (e.level == LogLevel::Error && e.text.find("'Student 43'") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    // Any change of state puts it back among the simulated bodies.
    c.body->isKinematic = true;
    Steps(1);
    c.body->isKinematic = false;
    ExpectSettled(c, false);
#else
    GTEST_SKIP() << "built without KV_PHYSICS_CHECKS";
#endif
}

}  // namespace
}  // namespace physicstest
