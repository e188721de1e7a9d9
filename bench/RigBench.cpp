// The character controller's own work per character and fixed step, beside the physics step of
// the same bodies, for a crowd standing, walking and falling on the benchmark floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/crowd/CrowdScenario.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::PlayerRig::RigidbodyCharacterController;

constexpr int kWarmUpSteps = 50;
constexpr float kFallStart = 8;  // fallers go back up to this height when they land

// The order is used: a character's number modulo 3 is cast to a role, so 0 stands, 1 walks, 2
// falls, 3 stands again. A new role needs that divisor changed as well.
enum class Role { Stand, Walk, Fall };

// Bodies, roles and sticks run in parallel, with one entry in each per character. The engine comes
// first so that it is destroyed after the references to its components.
struct RigCrowd {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::vector<engine::Ref<RigidbodyCharacterController>> bodies;
    std::vector<Role> roles;
    std::vector<engine::Vec2> sticks;
    bool ok = false;

    explicit RigCrowd(const bench::CrowdScenario& s) {
        engine::GameObject* floor = engine->CreateGameObject("Floor");
        // The box is 1 m high, so its centre lies half a metre below the wanted top.
        floor->transform().setPosition({0, s.floorTopY - 0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {s.floorSizeX, 1, s.floorSizeZ};
        engine::GameObject* original = engine::Resources::Load("Character/RigNPCBody");
        if (!original) return;
        const int side = 13;  // a grid of 13 x 12 places, 6 m apart
        for (int i = 0; i < s.characters; ++i) {
            Role role = static_cast<Role>(i % 3);
            // Number 20 gets x = (7 - 6) * 6 = 6 and z = (1 - 6) * 6 = -30. Fallers start at a
            // fixed height of 8, the others 5 cm above the floor.
            engine::Vec3 at((i % side - side / 2) * 6.0f, role == Role::Fall ? kFallStart : s.floorTopY + 0.05f,
                            (i / side - 6) * 6.0f);
            engine::GameObject* go = engine->Instantiate(*original, at, engine::Quat(1, 0, 0, 0));
            auto* c = go ? go->GetComponent<RigidbodyCharacterController>() : nullptr;
            // Leaving early keeps ok false, and the caller then drops the whole crowd, so a partly
            // filled one is never measured.
            if (!c) return;
            bodies.emplace_back(c);
            roles.push_back(role);
            // The golden angle in radians, about 137.5 degrees, so neighbours head different ways.
            // Sine and cosine give a stick of full length 1: walker 1 gets about (0.68, -0.74).
            float a = static_cast<float>(i) * 2.399963f;  // spread the walking directions
            sticks.push_back(role == Role::Walk ? engine::Vec2(std::sin(a), std::cos(a)) : engine::Vec2(0, 0));
        }
        engine->Step(s.step);  // everything starts
        ok = true;
    }

    // One fixed step: the controllers' movement, then the physics step; the seconds of each are added.
    void Step(float dt, double& controllerSec, double& physicsSec) {
        auto t0 = Clock::now();
        const engine::Quat look(1, 0, 0, 0);
        for (size_t i = 0; i < bodies.size(); ++i) {
            RigidbodyCharacterController* c = bodies[i].get();
            // A landed faller is lifted again so that this third of the crowd keeps falling
            // throughout the run; x and z are kept, so it stays over its own place in the grid.
            if (roles[i] == Role::Fall && c->m_Grounded && c->m_StepCount > 1) {
                engine::Vec3 p = c->transform().position();
                c->SetPosition({p.x, kFallStart, p.z});
            }
            // The stick is reversed at each multiple of 150 in the controller's step count, 0
            // included, which keeps walkers near their places instead of letting them walk off the
            // floor.
            if (roles[i] == Role::Walk && c->m_StepCount % 150 == 0) sticks[i] = -sticks[i];  // back and forth
            c->Move(sticks[i].x, sticks[i].y, look);
        }
        // The loop's own work, lifting fallers and turning walkers, falls on the controller's side
        // of the split.
        auto t1 = Clock::now();
        // Calling the physics system directly leaves the engine's other systems out of both times.
        engine->system<engine::PhysicsSystem>()->Simulate(dt);
        auto t2 = Clock::now();
        controllerSec += std::chrono::duration<double>(t1 - t0).count();
        physicsSec += std::chrono::duration<double>(t2 - t1).count();
    }
};

void BM_RigCrowd(benchmark::State& state) {
    bench::CrowdScenario s;
    std::string error;
    if (!bench::CrowdScenario::Load(bench::CrowdScenario::DefaultPath(), s, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double controllerSec = 0, physicsSec = 0;
    int measured = 0, characters = 0;
    for (auto _ : state) {
        RigCrowd crowd(s);
        if (!crowd.ok) {
            state.SkipWithError("the rig body template did not load");
            return;
        }
        characters = static_cast<int>(crowd.bodies.size());
        double warmC = 0, warmP = 0;
        // The same steps as the measured ones, but their times go into two sums that are thrown
        // away, so settling onto the floor does not weigh on the result.
        for (int i = 0; i < kWarmUpSteps; ++i) crowd.Step(s.step, warmC, warmP);
        for (int i = 0; i < s.steps; ++i) crowd.Step(s.step, controllerSec, physicsSec);
        measured += s.steps;
    }
    // Turns total seconds into microseconds per character and step: with 150 characters and 500
    // steps the factor is 1e6 / 75000 = 13.3, so 0.3 s in all comes to 4 us.
    const double perCharStep = 1e6 / (static_cast<double>(measured) * characters);
    const double controllerUs = controllerSec * perCharStep;
    const double physicsUs = physicsSec * perCharStep;
    state.counters["characters"] = characters;
    state.counters["controller_us_per_char_step"] = controllerUs;
    state.counters["physics_us_per_char_step"] = physicsUs;
    // A ratio of 0 stands for a physics time of 0, which avoids dividing by it.
    state.counters["controller_over_physics"] = physicsUs > 0 ? controllerUs / physicsUs : 0;
    std::fprintf(bench::TextOut(), "rig crowd: %d characters (standing, walking, falling), %d steps of %.3f s\n", characters, measured,
                s.step);
    std::fprintf(bench::TextOut(), "  per character per step: controller %.3f us, physics step %.3f us (ratio %.2f, aim <= 1)\n",
                controllerUs, physicsUs, physicsUs > 0 ? controllerUs / physicsUs : 0.0);
}

BENCHMARK(BM_RigCrowd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
