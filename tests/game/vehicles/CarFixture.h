#pragma once
// The car test scene as a player drives it: the scene's own cars, the touch rig's wheel and pedals,
// and frames stepped by hand at the runner's frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStandardInput.h"

namespace cartest {

using namespace engine;
using game::VehicleController;

class CarScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { ASSERT_TRUE(engine_.scenes().LoadNow("cartest")); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }

    // Switches a parked car of the scene on, as the player getting in would.
    VehicleController* Drive(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        if (!go) return nullptr;
        auto* car = go->GetComponent<VehicleController>();
        car->setEnabled(true);
        go->GetComponent<game::VehicleStandardInput>()->setEnabled(true);
        return car;
    }

    InputSystem& input() { return *engine_.system<InputSystem>(); }
    void Gas(bool on) { on ? input().PressButton("GasPedal") : input().ReleaseButton("GasPedal"); }
    void Brake(bool on) { on ? input().PressButton("BrakePedal") : input().ReleaseButton("BrakePedal"); }

    static float KmH(const VehicleController& car) { return car.speed * 3.6f; }

    Engine engine_;
};

}  // namespace cartest
