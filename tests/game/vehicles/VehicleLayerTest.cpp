// The vehicle layer as cars on the test scene meet it: pedals and wheel drive a car up to its top
// speed and back, a stopped clock freezes it, the camera modes wrap, and bad car data is named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CarFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/VehicleAudio.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleDamage.h"

namespace cartest {
namespace {

using game::VehicleStandardInput;

// Drives cars of the test scene with simulated pedals and steering, lets simulated time run, then
// compares speed, torques and position with the limits the car itself carries. In the CarScene
// tests Drive picks a car by object name, Gas, Brake and the axis hold the input, and Seconds or
// Frames must pass before the values mean anything. The VehicleParts tests put single components
// on a bare engine instead, and the pedal table calls one function with no scene at all.
TEST_F(CarScene, PedalsDriveACarToItsTopSpeedHoldItStopItAndReverse) {
    VehicleController* car = Drive("CompactCar (White)");
    ASSERT_NE(car, nullptr);
    const float top = car->maxSpeedForward;
    Gas(true);
    Seconds(20);
    EXPECT_NEAR(car->speed, top, 0.3f) << "reaches its top speed";
    Seconds(3);
    EXPECT_NEAR(car->speed, top, 0.3f) << "and holds it";
    Gas(false);
    Brake(true);
    // Ten frames keep the car rolling forwards, which the braking check needs. The same held pedal
    // turns into reverse throttle once the car has stopped, as the longer wait below shows.
    Frames(10);
    EXPECT_EQ(car->throttleInput, 0.0f) << "the brake pedal brakes a car still rolling forwards";
    EXPECT_EQ(car->brakeInput, 1.0f);
    Seconds(8);
    // Speed is signed and negative in reverse: with a reverse limit of 10 this asks for less than
    // -9.7.
    EXPECT_LT(car->speed, -car->maxSpeedReverse + 0.3f) << "then reverses up to the reverse limit";
    EXPECT_EQ(car->throttleInput, -1.0f);
}

TEST_F(CarScene, TheSportsCarPasses229KmHOnTheStraight) {
    VehicleController* car = Drive("Car_SportsCar1");
    ASSERT_NE(car, nullptr);
    Gas(true);
    Seconds(15);
    // 229 km/h is about 63.6 m/s.
    EXPECT_GT(KmH(*car), 229.0f);
    EXPECT_LT(car->transform().position().z, 990.0f) << "still on the straight";
}

TEST_F(CarScene, TheWheelSteersTheFrontWheelsAndTheCarTurns) {
    VehicleController* car = Drive("SedanCar1");
    Gas(true);
    Seconds(3);
    // The car runs straight for three seconds first, since a standing car would not leave its lane
    // however far its wheels turned.
    input().SetAxis("Horizontal", 1);
    Seconds(2);
    EXPECT_FLOAT_EQ(car->frontWheels[0]->steerAngle, car->maxSteerAngle);
    EXPECT_FLOAT_EQ(car->rearWheels[0]->steerAngle, 0.0f);
    // The lane lies at x = -45, so the car must end beyond x = -44.
    EXPECT_GT(car->transform().position().x, -45.0f + 1.0f) << "turned right, off its lane";
}

TEST_F(CarScene, AStoppedClockFreezesAMovingCarAndItDrivesOnAfterwards) {
    VehicleController* car = Drive("CompactCar (White)");
    auto* audio = car->GetComponent<game::VehicleAudio>();
    Gas(true);
    Seconds(4);
    const float speed = car->speed;
    const Vec3 position = car->transform().position();
    const float pitch = audio->pitch;
    // Without real motion here the freeze checks below would pass on a car that merely stands
    // still.
    ASSERT_GT(speed, 5.0f);
    // The time scale is set through a static call, so it has to go back to 1 below. The checks in
    // between are EXPECTs, which do not return early, so that line is still reached when one
    // fails.
    Time::setTimeScale(0);
    Frames(100);
    // Exact equality, not a tolerance: a hundred frames of zero time must not add even a rounding
    // error.
    EXPECT_EQ(car->speed, speed);
    EXPECT_EQ(car->transform().position(), position);
    EXPECT_EQ(audio->pitch, pitch);
    // A rate worked out by dividing by a zero time step would be infinite or NaN.
    for (const auto& w : car->frontWheels) EXPECT_TRUE(std::isfinite(w->rpm()));
    Time::setTimeScale(1);
    Seconds(1);
    // One second at the remembered speed covers about that many metres, with a tenth as slack:
    // from 20 m/s the car must get more than 18 m further.
    EXPECT_GT(car->transform().position().z, position.z + speed * 0.9f);
    EXPECT_GT(car->speed, speed);
}

TEST_F(CarScene, ParkedCarsHoldTheirBrakesAndSwitchingOffLetsGoOfTheThrottle) {
    auto* parked = GameObject::Find("SedanCar1")->GetComponent<VehicleController>();
    EXPECT_EQ(parked->rearWheels[0]->brakeTorque, parked->maxBrakeTorque);
    VehicleController* car = Drive("CompactCar (White)");
    Gas(true);
    Seconds(2);
    ASSERT_GT(car->frontWheels[0]->motorTorque, 0.0f);
    // No frame runs between this call and the checks, so switching off must itself write the wheel
    // torques.
    car->setEnabled(false);
    EXPECT_EQ(car->frontWheels[0]->motorTorque, 0.0f);
    EXPECT_EQ(car->frontWheels[0]->brakeTorque, car->maxBrakeTorque);
}

TEST(VehiclePedals, ThePedalsAskForThrottleOrBrakeByTheCarsMotion) {
    struct Case {
        bool gas, brake;
        float speed;
        // A throttle of -1 means driving backwards; the brake input stays between 0 and 1 in the
        // table.
        float throttle, brakeInput;
        const char* what;
    };
    const Case cases[] = {
        {false, false, 5, 0, 0, "no pedal: coasting"},
        {true, false, 0, 1, 0, "gas drives forward"},
        {false, true, 10, 0, 1, "brake while rolling forward brakes"},
        {false, true, 0.3f, -1, 0, "brake once stopped reverses"},
        {false, true, -4, -1, 0, "brake while reversing keeps reversing"},
        {true, false, -4, 0, 1, "gas while reversing brakes first"},
        {true, false, -0.2f, 1, 0, "gas once stopped from reversing drives forward"},
        {true, true, 10, 0, 1, "both pedals brake"},
    };
    for (const Case& c : cases) {
        // The 0.5 is the speed below which the car counts as stopped. Brake at 10 brakes but at
        // 0.3 reverses, and gas at -4 brakes but at -0.2 drives forward.
        const auto p = VehicleStandardInput::FromPedals(c.gas, c.brake, c.speed, 0.5f);
        EXPECT_EQ(p.throttle, c.throttle) << c.what;
        EXPECT_EQ(p.brake, c.brakeInput) << c.what;
    }
}

// A member of a JSON object, to edit in place.
Value& Member(Value& object, std::string_view key) {
    // The loop takes references, so what the caller changes lands in the object itself and not in
    // a copy.
    for (auto& m : object.members())
        if (m.first == key) return m.second;
    // A missing key gets an empty array, so a caller looping over its items finds none and needs
    // no check of its own.
    return object.set(std::string(key), Value::MakeArray());
}

class VehicleParts : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so no object carries over from one to
    // the next.
    Engine engine_;
};

TEST_F(VehicleParts, ACarWithoutARigidBodyMeasuresNoSpeed) {
    GameObject* go = engine_.CreateGameObject("Shell");
    auto* car = go->AddComponent<VehicleController>();
    // With throttle on, the step gives the controller something to do although there is no body to
    // push.
    car->throttleInput = 1;
    engine_.Step(0.02f);
    EXPECT_EQ(car->SpeedMs(), 0.0f);
    EXPECT_EQ(car->speed, 0.0f);
}

TEST_F(VehicleParts, NextCameraModeWrapsOverThreeModesOnlyWhileOn) {
    auto* view = engine_.CreateGameObject("Camera")->AddComponent<game::VehicleCameraController>();
    // Modes run from 0 to 2, so the third call goes from 2 back to 0.
    const int seen[] = {1, 2, 0, 1};
    for (int mode : seen) {
        view->NextCameraMode();
        EXPECT_EQ(view->cameraMode, mode);
    }
    view->setEnabled(false);
    // The loop ended on mode 1; a switched-off controller must stay there and not go on to 2.
    view->NextCameraMode();
    EXPECT_EQ(view->cameraMode, 1);
}

TEST_F(VehicleParts, ARepairRaisesTheRepairingFlagUntilTheNextFrame) {
    auto* damage = engine_.CreateGameObject("Car")->AddComponent<game::VehicleDamage>();
    engine_.Step(0.02f);
    damage->Repair();
    EXPECT_TRUE(damage->repairing);
    engine_.Step(0.02f);
    EXPECT_FALSE(damage->repairing);
}

TEST_F(VehicleParts, EnginePitchRisesWithSpeedUpToTheTopSpeedAndNeverGoesNaN) {
    auto* audio = engine_.CreateGameObject("Car")->AddComponent<game::VehicleAudio>();
    EXPECT_FLOAT_EQ(audio->PitchFor(0, 40), audio->minPitch);
    // The size of the speed counts, not its sign: 20 of 40 is half way between the two pitches.
    EXPECT_FLOAT_EQ(audio->PitchFor(-20, 40), (audio->minPitch + audio->maxPitch) / 2);
    EXPECT_FLOAT_EQ(audio->PitchFor(60, 40), audio->maxPitch);
    // A top speed of 0 would make the speed ratio a division by zero, so the lowest pitch is
    // expected.
    EXPECT_FLOAT_EQ(audio->PitchFor(10, 0), audio->minPitch);
    EXPECT_FLOAT_EQ(audio->PitchFor(NAN, 40), audio->minPitch);
}

// The scene's compact car with a zero mass and a zero wheel radius: both are named with the car (the
// body names its own mass), and every other object of the scene still loads.
TEST_F(VehicleParts, BadCarDataIsNamedWhenTheSceneLoadsAndTheRestLoads) {
    std::string text;
    ASSERT_TRUE(Resources::ReadAssetFile("scenes/cartest.json", text));
    Value scene;
    std::string error;
    ASSERT_TRUE(Value::Parse(text, scene, error)) << error;
    for (Value& o : Member(scene, "objects").items()) {
        if (o.get("name").asString() != "CompactCar (White)") continue;
        for (Value& c : Member(o, "components").items())
            if (c.get("type").asString() == "Rigidbody") c.set("mass", Value(0));
        for (Value& child : Member(o, "children").items())
            if (child.get("name").asString() == "WheelRR")
                for (Value& c : Member(child, "components").items()) c.set("radius", Value(0));
    }
    // Clearing the log first makes sure that the errors found below come from this load.
    Log::ClearRecent();
    ASSERT_TRUE(engine_.scenes().LoadFromText(scene.toJson(), "cartest"));
    // All errors are joined into one text, so their order does not matter and a failed check
    // prints the whole list.
    std::string errors;
    for (const LogEntry& e : Log::Recent())
        if (e.level == LogLevel::Error) errors += e.text + "\n";
    EXPECT_NE(errors.find("Rigidbody on 'CompactCar (White)': mass must be above 0"), std::string::npos) << errors;
    EXPECT_NE(errors.find("car \"CompactCar (White)\": WheelCollider.radius is 0"), std::string::npos) << errors;
    EXPECT_NE(GameObject::Find("KyukyuSyaNew1"), nullptr);
    EXPECT_NE(GameObject::Find("WallNorth"), nullptr);
}

}  // namespace
}  // namespace cartest
