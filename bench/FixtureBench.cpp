// The town's fixtures in the world frame: 20 doors in motion (every slot of the world manager's door
// list), every area and room volume, the switching volumes and props, the gate and the waterway,
// beside the same world frame with all of them switched off, in one run. Blocks of frames with and
// without them alternate in one world, so both sides see the same town at the same hours. The aim:
// the fixtures add under 5 % to the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/SystemManager.h"
#include "game/world/DoorOpen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBlocks = 20;
constexpr int kBlockFrames = 60;
// Frames left out at the start of a block: the volumes switched on or off raise their entries and exits.
constexpr int kSettleFrames = 10;
// The doors open for longer than they shut in each cycle, so none ever comes to rest shut: all twenty
// stay in motion and listed.
constexpr int kDoorOpenFrames = 20;
constexpr int kDoorCycleFrames = 35;

// The scene's roots that hold fixtures.
constexpr const char* kFixtureRoots[] = {"Doors", "AreaTriggers", "FixtureDoors", "RoomTriggers", "AreaSwitches", "Waterway"};

// Where the player stands in turn: the staff room, the nurse's room, the council room, the gym,
// the corridor, the waterway.
const engine::Vec3 kSpots[] = {{130, 0, 95}, {139, 0, 95}, {115, 7.12f, 95}, {43.85f, 0, 165}, {125, 0, 100.5f}, {286, 0, 58}};

struct FixtureWorld {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    game::SystemManager* world = nullptr;
    std::vector<engine::Ref<engine::GameObject>> roots;
    std::vector<engine::Ref<game::DoorOpen>> doors;
    engine::Ref<engine::Transform> spot;
    int frame = 0;
    int doorFrame = 0;

    bool Load() {
        if (!engine->scenes().LoadNow("wkarstvale")) return false;
        // Long enough for the roster to have brought up every class: the town is full.
        for (int i = 0; i < 1800; ++i) engine->Step(kFrame);
        world = game::SystemManager::Instance();
        if (!world) return false;
        for (const char* name : kFixtureRoots)
            if (engine::GameObject* root = engine->Find(name)) roots.emplace_back(root);
        // Twenty doors of the benchmark's own beside the school, sliding and swinging in turn.
        for (int i = 0; i < game::SystemManager::kDoorSlots; ++i) {
            engine::GameObject* go = engine->CreateGameObject("BenchDoor" + std::to_string(i));
            go->SetActive(false);  // made with its leaves first, as a scene file makes it
            go->transform().setPosition({150.0f + 3.0f * static_cast<float>(i), 0, 105});
            auto* door = go->AddComponent<game::DoorOpen>();
            door->openType = i % 2 ? game::DoorOpen::OpenType::Rotate : game::DoorOpen::OpenType::Slide;
            door->moveXYZ = i % 2;
            for (int side = 0; side < 2; ++side) {
                engine::GameObject* leaf = engine->CreateGameObject("Leaf");
                leaf->transform().SetParent(&go->transform(), false);
                leaf->transform().setLocalPosition({side ? -0.5f : 0.5f, 1, 0});
                (side ? door->DoorR : door->DoorL) = engine::Ref<engine::GameObject>(leaf);
            }
            go->SetActive(true);  // the door takes the leaves' rest positions
            doors.emplace_back(door);
        }
        spot = engine::Ref<engine::Transform>(&engine->CreateGameObject("BenchSpot")->transform());
        return static_cast<bool>(spot);
    }

    void SetFixtures(bool on) {
        doorFrame = 0;
        for (const auto& ref : roots)
            if (engine::GameObject* root = ref.get()) root->SetActive(on);
        for (const auto& ref : doors)
            if (game::DoorOpen* d = ref.get()) {
                d->Open = on;
                if (on) world->DoorAnimeObjSet(d);
            }
    }

    // One frame: the player moves on every half second, the doors swap direction on their cycle.
    void Frame(bool fixtures) {
        if (frame % 30 == 0) {
            spot->setPosition(kSpots[(frame / 30) % std::size(kSpots)]);
            world->Warp(spot.get());
        }
        const int phase = doorFrame++ % kDoorCycleFrames;
        if (fixtures && (phase == 0 || phase == kDoorOpenFrames)) {
            const bool open = phase == 0;
            for (const auto& ref : doors)
                if (game::DoorOpen* d = ref.get()) {
                    d->Open = open;
                    if (open) world->DoorAnimeObjSet(d);
                }
        }
        engine->Step(kFrame);
        ++frame;
    }
};

void BM_WorldFixtures(benchmark::State& state) {
    double withSec = 0, withoutSec = 0;
    int measured = 0, listedMin = game::SystemManager::kDoorSlots;
    for (auto _ : state) {
        FixtureWorld w;
        if (!w.Load()) {
            state.SkipWithError("the world scene cannot be loaded or lacks its world manager");
            return;
        }
        for (int block = 0; block < 2 * kBlocks; ++block) {
            const bool fixtures = block % 2 == 1;
            w.SetFixtures(fixtures);
            for (int i = 0; i < kBlockFrames; ++i) {
                const auto t0 = Clock::now();
                w.Frame(fixtures);
                const double s = std::chrono::duration<double>(Clock::now() - t0).count();
                if (i < kSettleFrames) continue;
                (fixtures ? withSec : withoutSec) += s;
                if (fixtures) {
                    int listed = 0;
                    for (const auto& slot : w.world->DoorAnimeObj) listed += slot ? 1 : 0;
                    listedMin = std::min(listedMin, listed);
                }
            }
        }
        measured = kBlocks * (kBlockFrames - kSettleFrames);
    }
    const double withoutMs = withoutSec * 1e3 / measured;
    const double withMs = withSec * 1e3 / measured;
    const double added = withoutMs > 0 ? (withMs - withoutMs) / withoutMs * 100 : 0;
    state.counters["without_ms_per_frame"] = withoutMs;
    state.counters["with_ms_per_frame"] = withMs;
    state.counters["fixtures_added_percent"] = added;
    state.counters["doors_in_motion_min"] = listedMin;
    std::fprintf(bench::TextOut(), "fixtures: %d doors in motion (at least %d listed each frame), every area volume, %d x %d frames each side\n",
                 game::SystemManager::kDoorSlots, listedMin, kBlocks, kBlockFrames - kSettleFrames);
    std::fprintf(bench::TextOut(), "  world frame: without %.3f ms, with %.3f ms (%+.1f %%, aim < 5 %%)\n", withoutMs, withMs, added);
}

BENCHMARK(BM_WorldFixtures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
