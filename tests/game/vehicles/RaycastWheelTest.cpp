// The slip-based raycast wheel: a car on four of them stands and rolls, a slip divisor of 0 is named
// when the car is made and counts as nothing (no NaN reaches the body), and a car rolling backwards
// does not run away.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/RaycastWheel.h"

namespace cartest {
namespace {

using namespace engine;
using game::RaycastWheel;

// Drives karts built in code over a flat floor and checks that the wheel forces hold them up, stop
// a slide and stay finite with zero settings. Kart assembles a rigid body with four tyres, and its
// tweak argument lets a test alter each tyre before it becomes active. Tests then let the kart
// settle with Steps, set a velocity directly and step again before reading the result. The karts
// of one test share the engine and the floor, so they are placed 10 m apart.
class RaycastWheels : public ::testing::Test {
protected:
    // Fifty steps make one second of simulated time.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameObject* floor = engine_.CreateGameObject("Floor");
        // Half the box's height of 1 below zero, which puts the floor's surface at y = 0.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }

    // The scene's go-kart on four tyres with working values; `tweak` changes each tyre before it wakes.
    Rigidbody* Kart(const Vec3& at, const std::function<void(RaycastWheel&)>& tweak = {}) {
        GameObject* go = engine_.CreateGameObject("Kart");
        go->transform().setPosition(at);
        GameObject* body = engine_.CreateGameObject("Body");
        body->transform().SetParent(&go->transform(), false);
        auto* box = body->AddComponent<BoxCollider>();
        box->center = {0, 0.6f, 0};
        box->size = {1.2f, 0.5f, 2.2f};
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 150;
        // The tyres sit 0.55 m above the root, so a kart made at y = 0.2 has them 0.75 m above the
        // floor and drops a little before it settles.
        const Vec3 corners[] = {
            {-0.55f, 0.55f, 0.8f}, {0.55f, 0.55f, 0.8f}, {-0.55f, 0.55f, -0.8f}, {0.55f, 0.55f, -0.8f}};
        for (const Vec3& c : corners) {
            GameObject* w = engine_.CreateGameObject("Wheel");
            w->transform().SetParent(&go->transform(), false);
            w->transform().setLocalPosition(c);
            // Inactive while it is being filled in: the tyre must not wake with default values,
            // because its checks for zero divisors run on waking. Activating it earlier would
            // report or miss the wrong fields.
            w->SetActive(false);
            auto* tyre = w->AddComponent<RaycastWheel>();
            tyre->wheelRadius = 0.3f;
            tyre->suspensionRange = 0.1f;
            tyre->suspensionForce = 1500;
            tyre->suspensionDamp = 300;
            tyre->compressionFrictionFactor = 0.5f;
            tyre->sidewaysFriction = 80;
            tyre->sidewaysSlipFriction = 40;
            tyre->sidewaysSlipVelocity = 1;
            tyre->sidewaysSlipForce = 300;
            tyre->sidewaysStiffnessFactor = 0.5f;
            tyre->sidewaysDamp = 10;
            tyre->forwardFriction = 50;
            tyre->forwardSlipFriction = 30;
            tyre->forwardSlipVelocity = 2;
            tyre->forwardSlipForce = 300;
            tyre->forwardStiffnessFactor = 0.5f;
            // Runs after the working values so that it can override them. The test for an empty
            // function is needed because calling one throws.
            if (tweak) tweak(*tyre);
            w->SetActive(true);
        }
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }
    static bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    Engine engine_;
};

TEST_F(RaycastWheels, AKartStandsOnItsTyresAndTheirSidewaysGripStopsASlide) {
    Rigidbody* kart = Kart({0, 0.2f, 0});
    Steps(100);
    // Its body (0.35 m above its root) stays off the floor, and every tyre touches it.
    EXPECT_GT(kart->transform().position().y + 0.35f, 0.05f) << "held up by the suspension";
    std::vector<RaycastWheel*> tyres;
    kart->gameObject().GetComponentsInChildren(tyres);
    for (const RaycastWheel* t : tyres) EXPECT_EQ(t->hit.collider->gameObject().name(), "Floor");
    // Purely sideways, as the unrotated kart points along z. From 4 m/s it has two seconds to fall
    // below 0.5.
    kart->setVelocity({4, 0, 0});
    Steps(100);
    EXPECT_LT(std::abs(kart->velocity().x), 0.5f);
}

TEST_F(RaycastWheels, AZeroSlipDivisorIsNamedAndCountsAsNothing) {
    struct Case {
        const char* field;
        // A pointer to member lets one loop zero a different field in each case.
        float RaycastWheel::*member;
    };
    const Case cases[] = {{"forwardSlipForce", &RaycastWheel::forwardSlipForce},
                          {"forwardSlipVelocity", &RaycastWheel::forwardSlipVelocity},
                          {"sidewaysSlipForce", &RaycastWheel::sidewaysSlipForce},
                          {"sidewaysSlipVelocity", &RaycastWheel::sidewaysSlipVelocity}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Cleared before the kart is made, since the errors are logged while its tyres wake; the
        // count then covers this kart's four tyres alone.
        Log::ClearRecent();
        Rigidbody* kart = Kart({x, 0.2f, 0}, [&](RaycastWheel& w) { w.*c.member = 0; });
        x += 10;
        int named = 0;
        for (const LogEntry& e : Log::Recent())
            named += e.level == LogLevel::Error &&
                     e.text.find(std::string("RaycastWheel.") + c.field + " is 0") != std::string::npos;
        EXPECT_EQ(named, 4) << "once per tyre";
        Steps(20);
        // Moves sideways and forwards at once, so both pairs of divisors come into use whichever
        // one is zero.
        kart->setVelocity({2, 0, 5});
        Steps(100);
        // Checked only at the end, which is enough: a NaN that enters the position or velocity
        // stays there through later sums.
        EXPECT_TRUE(Finite(kart->transform().position()));
        EXPECT_TRUE(Finite(kart->velocity()));
        // Takes just the first tyre found as a sample; a bad value from another tyre would show in
        // the body's checks above.
        for (const RaycastWheel* w : {kart->GetComponentInChildren<RaycastWheel>()}) {
            EXPECT_TRUE(std::isfinite(w->forwardSlip));
            EXPECT_TRUE(std::isfinite(w->sideSlip));
        }
        // Takes the finished kart out of the simulation before the next one is made.
        kart->gameObject().SetActive(false);
    }
}

TEST_F(RaycastWheels, NoSmoothingAndNoReachGiveNoNaN) {
    Log::ClearRecent();
    Rigidbody* smooth = Kart({0, 0.2f, 0}, [](RaycastWheel& w) { w.frictionSmoothing = 0; });
    // Radius and suspension range together give the wheel its reach, so with both at zero a
    // division by that length would have nothing to divide by.
    Rigidbody* reachless = Kart({10, 0.2f, 0}, [](RaycastWheel& w) {
        w.wheelRadius = 0;
        w.suspensionRange = 0;
    });
    Steps(10);
    // At 3 m/s for one second the karts stay far from each other and from the floor's edge.
    for (Rigidbody* kart : {smooth, reachless}) kart->setVelocity({1, 0, 3});
    Steps(50);
    for (Rigidbody* kart : {smooth, reachless}) {
        EXPECT_TRUE(Finite(kart->transform().position()));
        EXPECT_TRUE(Finite(kart->velocity()));
    }
}

// Measured as a length, the tyre's speed would read a kart rolling backwards as rolling forwards, and
// its forward friction would push it ever faster backwards.
TEST_F(RaycastWheels, AKartRollingBackwardsKeepsItsSpeedRatherThanRunningAway) {
    Rigidbody* kart = Kart({0, 0.2f, 0});
    Steps(50);
    kart->setVelocity({0, 0, -2});
    Steps(100);
    // At a steady 2 m/s the kart covers 4 m in the two seconds. The bounds allow a tenth more
    // speed and 0.6 m more distance; slowing down passes as well.
    EXPECT_GT(kart->velocity().z, -2.2f);
    EXPECT_GT(kart->transform().position().z, -4.6f);
}

}  // namespace
}  // namespace cartest
