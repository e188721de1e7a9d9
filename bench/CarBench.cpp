/*
 * Measures what the vehicle layer costs per step against the physics of the cars it drives. Each
 * round builds three fresh engines on the same scene: cars driven by the layer, cars whose wheels
 * are written directly, and no cars at all. The difference between the last two isolates the cars'
 * physics, and the layer's own updates are timed separately. The smallest figure over the rounds
 * is kept and printed as a table or one JSON line.
 */
#include "bench/CarBench.h"

#include "bench/BenchMain.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/VehicleAudio.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleDamage.h"
#include "game/vehicles/VehicleStandardInput.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCars = 20;
constexpr int kWarmSteps = 100;
constexpr int kSteps = 1000;
constexpr int kRounds = 3;
constexpr float kStep = 0.02f;
const char* const kTemplateCar = "CompactCar (White)";

// Layer leaves the vehicle components on, Bare switches them off and writes the wheels by hand,
// and None creates no cars, giving the base cost of the scene.
enum class Drive { Layer, Bare, None };

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The wheel of every car weaves gently, so the cars steer as well as drive.
float Steer(int step) {
    return 0.3f * std::sin(static_cast<float>(step) * 0.01f);
}

// Borrowed pointers into objects of the run's engine; they must not be used after that engine is
// gone.
struct Car {
    game::VehicleController* controller;
    game::VehicleStandardInput* input;
    game::VehicleAudio* audio;
};

struct RunResult {
    bool ok = false;
    double stepMs = 0;   // the whole engine step
    double layerMs = 0;  // the layer's steps of every car, timed on their own
};

// Serves one Run call only: the car count is never reset, so a second call would add to the first
// one's cars. The caller makes a new object for each case.
class CarRun {
public:
    RunResult Run(Drive drive) {
        RunResult r;
        if (!engine_.scenes().LoadNow("cartest") || !Setup(drive)) return r;
        engine::InputSystem& input = *engine_.system<engine::InputSystem>();
        input.SetAxis("Horizontal", 0);
        // The pedal is pressed once and not released in this run, so it acts through both the
        // warm-up and the measured steps.
        input.PressButton("GasPedal");
        // The warm-up steps let the cars land and get moving before the clock starts; their time
        // is not counted.
        for (int i = 0; i < kWarmSteps; ++i) Step(drive, input, i);
        Clock::duration total{}, layer{};
        for (int i = 0; i < kSteps; ++i) {
            const auto start = Clock::now();
            // Step numbers continue from the warm-up, so the steering curve has no jump where
            // measuring begins.
            Step(drive, input, kWarmSteps + i);
            total += Clock::now() - start;
            // Timed after `total` has been updated, so this repeated layer work does not enter the
            // whole-step figure.
            if (drive == Drive::Layer) layer += TimeLayer();
        }
        r.ok = true;
        r.stepMs = Ms(total) / kSteps;
        r.layerMs = Ms(layer) / kSteps;
        return r;
    }

private:
    // The scene's own cars and the kerb go; the bench's cars stand in a row across the straight.
    bool Setup(Drive drive) {
        engine::GameObject* original = engine_.Find(kTemplateCar);
        if (!original) return false;
        if (engine::GameObject* kerb = engine_.FindPath("Track/Median")) kerb->SetActive(false);
        // The loop does not run for None, which leaves count_ at 0 and makes the later per-car
        // loops do nothing.
        for (int i = 0; drive != Drive::None && i < kCars; ++i) {
            // The cars stand 6 units apart and centred on x = 0: the first at -57, the last at -57
            // + 6 * 19 = 57.
            const engine::Vec3 at{-57.0f + 6.0f * static_cast<float>(i), 0, -90};
            engine::GameObject* go = engine_.Instantiate(*original, at, engine::Quat(1, 0, 0, 0));
            if (!go) return false;
            Car car{go->GetComponent<game::VehicleController>(), go->GetComponent<game::VehicleStandardInput>(),
                    go->GetComponent<game::VehicleAudio>()};
            if (!car.controller || !car.input || !car.audio) return false;
            // Disabling the components removes the layer's work in the bare case, while the
            // objects and their wheel colliders stay in the simulation.
            const bool layer = drive == Drive::Layer;
            car.controller->setEnabled(layer);
            car.input->setEnabled(layer);
            car.audio->setEnabled(layer);
            go->GetComponent<game::VehicleDamage>()->setEnabled(layer);
            cars_[count_++] = car;
        }
        // Hiding comes after the copying because the template is itself one of the scene's cars.
        // Cars whose names contain "(Clone)" are kept, so the bench depends on Instantiate naming
        // its copies that way.
        std::vector<game::VehicleController*> sceneCars;
        engine_.FindObjectsOfType(sceneCars);
        for (game::VehicleController* c : sceneCars)
            if (c->gameObject().name() == kTemplateCar || c->gameObject().name().find("(Clone)") == std::string::npos)
                c->gameObject().SetActive(false);
        std::vector<game::PlayCar::PlayerCar*> simple;
        engine_.FindObjectsOfType(simple);
        for (auto* c : simple) c->gameObject().SetActive(false);
        for (const char* name : {"TestCarTouch", "TestCarKeys"})
            if (engine::GameObject* go = engine_.Find(name)) go->SetActive(false);
        return true;
    }

    // The bare drive writes what the layer would: throttle on the front wheels, the wheel's steer.
    void WriteBare(int step) {
        // Full drive torque with the brakes released matches a held gas pedal, and the steering
        // uses the same curve as the input axis, so the bare cars do comparable driving.
        for (int i = 0; i < count_; ++i) {
            const game::VehicleController& c = *cars_[i].controller;
            for (const auto& w : c.frontWheels) {
                w->motorTorque = c.maxDriveTorque;
                w->steerAngle = Steer(step) * c.maxSteerAngle;
                w->brakeTorque = 0;
            }
            for (const auto& w : c.rearWheels) w->brakeTorque = 0;
        }
    }

    void Step(Drive drive, engine::InputSystem& input, int step) {
        // The axis is set in all three cases, even where no car reads it, so this small cost
        // cancels out when they are compared. It has to be written before the engine step that
        // consumes it.
        input.SetAxis("Horizontal", Steer(step));
        if (drive == Drive::Bare) WriteBare(step);
        engine_.Step(kStep);
    }

    // The layer's work of one step for every car, run again on its own to time it.
    Clock::duration TimeLayer() {
        const auto start = Clock::now();
        for (int i = 0; i < count_; ++i) {
            // Input runs before the controller so that the controller works from this step's
            // values.
            cars_[i].input->Update();
            cars_[i].controller->FixedUpdate();
            cars_[i].audio->Update();
        }
        return Clock::now() - start;
    }

    engine::Engine engine_;
    Car cars_[kCars] = {};
    int count_ = 0;
};

}  // namespace

int RunCarBenchmark(const std::vector<std::string>& args, bool json) {
    if (!FilterAllows(args, "Car")) return 0;
    RunResult layer, bare, empty;
    for (int round = 0; round < kRounds; ++round) {
        // The three cases take turns within each round, so a slow spell of the machine is less
        // likely to fall on one of them alone.
        const RunResult l = CarRun().Run(Drive::Layer);
        const RunResult b = CarRun().Run(Drive::Bare);
        const RunResult e = CarRun().Run(Drive::None);
        if (!l.ok || !b.ok || !e.ok) {
            std::fprintf(stderr, "car benchmark: the car test scene or its compact car cannot be used\n");
            return 1;
        }
        // The first round must seed the figures, because they start at 0 and nothing measured
        // would be smaller. Each minimum is taken separately, so the printed figures may come from
        // different rounds.
        if (round == 0 || l.layerMs < layer.layerMs) layer.layerMs = l.layerMs;
        if (round == 0 || l.stepMs < layer.stepMs) layer.stepMs = l.stepMs;
        if (round == 0 || b.stepMs < bare.stepMs) bare.stepMs = b.stepMs;
        if (round == 0 || e.stepMs < empty.stepMs) empty.stepMs = e.stepMs;
    }
    // Timing noise can make the empty scene slower than the bare one, so the difference is held at
    // 0 or above. With 0.9 ms bare and 0.3 ms empty the physics is 0.6 ms, and a layer time of
    // 0.15 ms gives a share of 0.25.
    const double physicsMs = std::max(0.0, bare.stepMs - empty.stepMs);
    const double share = physicsMs > 0 ? layer.layerMs / physicsMs : 0.0;
    if (json) {
        std::printf("%s\n",
                    fmt::format(R"({{"benchmark": "cars", "cars": {}, "steps": {}, "step_s": {}, "layer_ms": {:.5f}, )"
                                R"("cars_physics_ms": {:.5f}, "layer_step_ms": {:.5f}, "bare_step_ms": {:.5f}, )"
                                R"("empty_step_ms": {:.5f}}})",
                                kCars, kSteps, kStep, layer.layerMs, physicsMs, layer.stepMs, bare.stepMs, empty.stepMs)
                        .c_str());
        return 0;
    }
    std::fprintf(TextOut(), "car benchmark: %d layer cars driven by input on cartest, %d steps of %.3f s (best of %d)\n", kCars,
                kSteps, kStep, kRounds);
    std::fprintf(TextOut(), "ms per physics step\n");
    std::fprintf(TextOut(), "%-52s %9.4f\n", "the layer's work (input, controller, audio of 20 cars)", layer.layerMs);
    std::fprintf(TextOut(), "%-52s %9.4f\n", "the cars' own physics (bare wheels, minus no cars)", physicsMs);
    std::fprintf(TextOut(), "%-52s %9.4f\n", "whole step: layer-driven cars", layer.stepMs);
    std::fprintf(TextOut(), "%-52s %9.4f\n", "whole step: bare-driven cars", bare.stepMs);
    std::fprintf(TextOut(), "%-52s %9.4f\n", "whole step: no cars", empty.stepMs);
    // The verdict is for the reader only; going over the aim does not change the return value.
    std::fprintf(TextOut(), "the layer's work is %.1f %% of the cars' physics (aim under 100 %%): %s\n", 100.0 * share,
                share < 1.0 ? "within" : "OVER");
    return 0;
}

}  // namespace bench
