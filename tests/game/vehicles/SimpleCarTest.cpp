// The simple player car: its engine stops pushing at its top speed, its grip falls with speed, its
// steering swaps when it reverses, a car short of a wheel says so, and its brake light shows only
// while the stick is pulled back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/BrakeLight1.h"
#include "game/vehicles/PlayerCar.h"

namespace cartest {
namespace {

using namespace engine;
using game::PlayCar::PlayerCar;

// Checks the simple car's forces, steering, wheels and brake light on cars that hang in the air,
// so that a change in motion can be traced to the car's own code. Car builds one with a chosen
// number of wheels, Stick sets the shared input axes, and Steps advances the engine. Stick input
// needs more than one step to become motion, so tests step between setting a value and measuring.
// All cars of a test read the same stick, which lets two be compared under equal input.
class SimpleCar : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // A car floating free (no gravity, no drag) so only its own forces move it; `wheels` of the four
    // visual wheels are plugged in.
    PlayerCar* Car(const std::string& name, const Vec3& at, int wheels = 4) {
        GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(at);
        go->AddComponent<BoxCollider>()->size = {1.7f, 0.8f, 4};
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 1000;
        rb->useGravity = false;
        rb->angularDrag = 0;
        auto* car = go->AddComponent<PlayerCar>();
        // The order decides which wheel is absent when fewer are asked for: with 3, only the rear
        // right stays empty. The count must not exceed 4, the size of this array.
        engine::Ref<engine::Transform>* slots[] = {&car->frontLeftWheel, &car->rearLeftWheel, &car->frontRightWheel,
                                                   &car->rearRightWheel};
        for (int i = 0; i < wheels; ++i) {
            GameObject* wheel = engine_.CreateGameObject(name + "Wheel" + std::to_string(i));
            wheel->transform().SetParent(&go->transform(), false);
            *slots[i] = engine::Ref<engine::Transform>(&wheel->transform());
        }
        // Copied after the loop, when the front slots are filled; copying earlier would take over
        // empty references.
        car->LFWheelTransform = car->frontLeftWheel;
        car->RFWheelTransform = car->frontRightWheel;
        return car;
    }
    // The axes keep their values until the next call, so a test that moves on to another car has
    // to release the stick itself.
    void Stick(float h, float v) {
        engine_.system<InputSystem>()->SetAxis("Horizontal", h);
        engine_.system<InputSystem>()->SetAxis("Vertical", v);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }
    static float ForwardSpeed(const PlayerCar& car) {
        // The projection keeps its sign: a car moving backwards gives a negative speed, which a
        // plain length would hide.
        return glm::dot(car.GetComponent<Rigidbody>()->velocity(), car.transform().forward());
    }

    Engine engine_;
};

TEST_F(SimpleCar, TheEngineAddsNoForceFromItsTopSpeedOfFiftyMetresPerSecond) {
    struct Case {
        float speed;
        bool pushed;
    };
    // The limit itself belongs to the unpushed side: 49.5 still gains speed, 50 exactly does not.
    const Case cases[] = {{30, true}, {49.5f, true}, {50, false}, {55, false}};
    float x = 0;
    for (const Case& c : cases) {
        PlayerCar* car = Car("Car" + std::to_string(c.speed), {x, 10, 0});
        x += 20;
        Stick(0, 1);
        // Lets the new car take its first step before its speed is set.
        Steps(1);
        car->GetComponent<Rigidbody>()->setVelocity({0, 0, c.speed});
        // One frame reads the stick, the next turns it into this frame's engine force, the third pushes.
        Steps(2);
        const float before = ForwardSpeed(*car);
        Steps(1);
        // Covers a single step, where the expected gain is power * 0.02 * 0.02: an acceleration of
        // power * 0.02 acting for 0.02 s. The car's mass does not appear in it.
        const float gained = ForwardSpeed(*car) - before;
        if (c.pushed)
            EXPECT_NEAR(gained, car->power * kStep * kStep, 1e-3f) << c.speed;
        else
            EXPECT_NEAR(gained, 0.0f, 1e-5f) << c.speed;
        // Releases the stick and retires the car, so the next case starts without input and
        // without this car still driving.
        Stick(0, 0);
        car->gameObject().SetActive(false);
    }
}

TEST_F(SimpleCar, GripFallsFromAHundredStandingToCarGripAtFiftyMetresPerSecond) {
    PlayerCar* car = Car("Car", {0, 10, 0});
    // Grip drops by 30 over 50 m/s, or 0.6 for each m/s: at 25 that is 100 - 15 = 85. Beyond 50 it
    // stays at 70, as the case of 80 shows.
    const std::pair<float, float> cases[] = {{0, 100}, {25, 85}, {50, 70}, {80, 70}};
    for (const auto& [speed, grip] : cases) EXPECT_FLOAT_EQ(car->GripAt(speed), grip) << speed;
    car->GetComponent<Rigidbody>()->setVelocity({0, 0, 25});
    Steps(2);
    // The tolerance of 0.5 matches a speed change of about 0.8 m/s, which leaves room for small
    // changes during the two steps.
    EXPECT_NEAR(car->actualGrip, 85, 0.5f) << "the grip of the car's own speed";
}

TEST_F(SimpleCar, ReversingSwapsTheSteering) {
    PlayerCar* forwards = Car("Forwards", {0, 10, 0});
    PlayerCar* backwards = Car("Backwards", {20, 10, 0});
    // Full right for both cars, so the direction of travel is the only thing that sets them apart.
    Stick(1, 0);
    Steps(1);
    forwards->GetComponent<Rigidbody>()->setVelocity({0, 0, 10});
    backwards->GetComponent<Rigidbody>()->setVelocity({0, 0, -10});
    Steps(5);
    EXPECT_EQ(forwards->actualTurn, 1.0f);
    EXPECT_EQ(backwards->actualTurn, -1.0f);
    // The turn value alone would not prove that the body follows it, so the actual yaw is compared
    // too. The bound of 0.01 keeps rounding noise from passing as a turn.
    const float yawForwards = forwards->GetComponent<Rigidbody>()->angularVelocity().y;
    const float yawBackwards = backwards->GetComponent<Rigidbody>()->angularVelocity().y;
    EXPECT_GT(yawForwards, 0.01f);
    EXPECT_LT(yawBackwards, -0.01f) << "the same wheel turns a reversing car the other way";
}

TEST_F(SimpleCar, ACarMissingAWheelTransformSaysSoAndTurnsNoWheels) {
    // Emptied before either car exists, so the count below holds nothing from earlier.
    Log::ClearRecent();
    PlayerCar* whole = Car("Whole", {0, 10, 0});
    PlayerCar* short3 = Car("Short", {20, 10, 0}, 3);
    Steps(1);
    int reported = 0;
    for (const LogEntry& e : Log::Recent())
        reported += e.level == LogLevel::Error &&
                    e.text == "One or more of the wheel transforms have not been plugged in on the car";
    EXPECT_EQ(reported, 1) << "only the car short of a wheel";
    // One missing wheel leaves the whole list empty; the three that are present are not listed
    // either.
    EXPECT_TRUE(short3->wheelTransform.empty());
    // An ASSERT, because the next check reads index 1 and must not run on a shorter list.
    ASSERT_EQ(whole->wheelTransform.size(), 4u);
    EXPECT_EQ(whole->wheelTransform[1].get(), whole->rearLeftWheel.get())
        << "front-left, rear-left, front-right, rear-right";
    // Both cars roll at 5 m/s for 0.2 s, about a metre, so the short car's still wheels cannot be
    // put down to a lack of motion.
    for (PlayerCar* car : {whole, short3}) car->GetComponent<Rigidbody>()->setVelocity({0, 0, 5});
    Steps(10);
    EXPECT_GT(math::Angle(whole->frontLeftWheel->localRotation(), Quat(1, 0, 0, 0)), 1.0f);
    // An exact comparison works here because the rotation was never written since the wheel was
    // made.
    EXPECT_EQ(short3->frontLeftWheel->localRotation(), Quat(1, 0, 0, 0));
}

TEST_F(SimpleCar, TheBrakeLightShowsOnlyWhileTheStickIsBelowZero) {
    PlayerCar* car = Car("Car", {0, 10, 0});
    GameObject* lamp = engine_.CreateGameObject("BrakeLight");
    lamp->transform().SetParent(&car->transform(), false);
    auto* shown = lamp->AddComponent<MeshRenderer>();
    lamp->AddComponent<game::BrakeLight1>()->car = engine::Ref<PlayerCar>(car);
    // The order matters: after two unlit cases the last one goes below zero again, so the light
    // has to come back on and not merely go out once. The value -0.05 shows that there is no dead
    // zone of that size.
    const std::pair<float, bool> cases[] = {{-1, true}, {-0.05f, true}, {0, false}, {0.6f, false}, {-0.5f, true}};
    for (const auto& [vertical, lit] : cases) {
        Stick(0, vertical);
        // Two steps, because a stick value read in one frame takes effect in the next.
        Steps(2);
        EXPECT_EQ(shown->enabled(), lit) << vertical;
    }
}

}  // namespace
}  // namespace cartest
