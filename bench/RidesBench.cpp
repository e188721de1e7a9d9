// The player's rides in the world scene: the player driving a parked car through the town, then
// flying over it with the jet pack (level, over the roofs), beside the same world with
// the player walking, in one run. The aim: driving and flight add under 5 % to the world step; the
// driving figure holds the car's own wheel physics, which the ability only switches on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <glm/geometric.hpp>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/character/rig/Abilities/DriveRolvaneVehicle.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::PlayerRig::RigidbodyCharacterController;

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRounds = 2;
constexpr int kControllerSteps = 2000;

enum class Way { Walk, Drive, Fly };

struct Town {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    RigidbodyCharacterController* player = nullptr;
    bool ok = false;
    float travelled = 0;  // metres the player covered in the measured frames

    Town() {
        if (!engine->scenes().LoadNow("wkarstvale")) return;
        for (int i = 0; i < 30; ++i) engine->Step(kFrame);
        game::SystemManager* world = game::SystemManager::Instance();
        player = world ? world->m_CharacterController.get() : nullptr;
        ok = player != nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }

    // Puts the player on its way; false when the ride does not start.
    bool Begin(Way way) {
        engine::InputSystem* input = engine->system<engine::InputSystem>();
        if (way == Way::Drive) {
            player->transform().setPosition({122.5f, 0.05f, 4});
            Frames(5);
            auto* drive = player->GetAbility<game::PlayerRig::Abilities::DriveRolvaneVehicle>();
            if (!drive || !player->TryStartAbility(drive)) return false;
            input->PressButton("GasPedal");
        }
        if (way == Way::Fly) {
            player->transform().setPosition({112, 15, 20});  // over the roofs
            auto* fly = player->GetAbility<game::PlayerRig::Abilities::Fly>();
            if (!fly || !player->TryStartAbility(fly)) return false;
        }
        input->SetAxis("Vertical", 1);
        input->SetAxis("Horizontal", way == Way::Walk ? 0.2f : 0.1f);
        return true;
    }

    // The player's own movement step alone, as its input component calls it each physics step.
    double ControllerStepMs() {
        const engine::Quat look(1, 0, 0, 0);
        const auto t0 = Clock::now();
        for (int i = 0; i < kControllerSteps; ++i) player->Move(0.1f, 1, look);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kControllerSteps;
    }

    double Run() {
        Frames(kWarmUpFrames);
        const engine::Vec3 from = player->transform().position();
        const auto t0 = Clock::now();
        Frames(kMeasuredFrames);
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        travelled = glm::length(player->transform().position() - from);
        return took;
    }
};

void BM_RidesInTheTown(benchmark::State& state) {
    double seconds[3] = {0, 0, 0};
    double controller[3] = {0, 0, 0};
    float metres[3] = {0, 0, 0};
    for (auto _ : state) {
        // One world after the other (an engine is the only one while it lives), twice over, so
        // that a busy machine weighs on all three alike.
        for (int round = 0; round < kRounds; ++round)
            for (Way way : {Way::Walk, Way::Drive, Way::Fly}) {
                Town town;
                if (!town.ok || !town.Begin(way)) {
                    state.SkipWithError("the world scene, its player or a ride did not start");
                    return;
                }
                seconds[static_cast<int>(way)] += town.Run();
                metres[static_cast<int>(way)] = town.travelled;
                controller[static_cast<int>(way)] += town.ControllerStepMs() / kRounds;
            }
    }
    const double walk = seconds[0] * 1e3 / (kMeasuredFrames * kRounds);
    const double drive = seconds[1] * 1e3 / (kMeasuredFrames * kRounds);
    const double fly = seconds[2] * 1e3 / (kMeasuredFrames * kRounds);
    auto added = [walk](double ms) { return walk > 0 ? (ms - walk) / walk * 100 : 0; };
    state.counters["walk_ms_per_frame"] = walk;
    state.counters["drive_ms_per_frame"] = drive;
    state.counters["fly_ms_per_frame"] = fly;
    state.counters["drive_added_percent"] = added(drive);
    state.counters["fly_added_percent"] = added(fly);
    state.counters["walk_controller_us"] = controller[0] * 1e3;
    state.counters["drive_controller_us"] = controller[1] * 1e3;
    state.counters["fly_controller_us"] = controller[2] * 1e3;
    std::fprintf(bench::TextOut(), "rides: the world scene, %d frames of %.4f s after %d to warm up\n", kMeasuredFrames,
                 kFrame, kWarmUpFrames);
    std::fprintf(bench::TextOut(),
                 "  world frame: walking %.3f ms, driving %.3f ms (%+.1f %%), flying %.3f ms (%+.1f %%; aim < 5 %%)\n",
                 walk, drive, added(drive), fly, added(fly));
    std::fprintf(bench::TextOut(), "  covered: walking %.0f m, driving %.0f m, flying %.0f m\n", metres[0], metres[1],
                 metres[2]);
    std::fprintf(bench::TextOut(),
                 "  the player's movement step alone: walking %.2f us, driving %.2f us, flying %.2f us\n",
                 controller[0] * 1e3, controller[1] * 1e3, controller[2] * 1e3);
}

BENCHMARK(BM_RidesInTheTown)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
