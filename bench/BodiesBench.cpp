// Switching the played body and warping, in the world scene: 20 round trips between the two avatars
// (each switch frame timed with the frames that run its delayed steps) and 20 warps, beside as many
// frames without them in the same run; the radar is opened with four fighters after each round trip.
// The live objects and the radar's pooled markers are counted before and after: a switch leaves
// nothing behind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/SystemManager.h"
#include "game/ui/MapCamera.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRounds = 20;

// One frame, with what the player's tap does before it (the switch, the warp) timed as part of it.
template <typename Before>
double FrameMicros(engine::Engine& e, Before before) {
    const auto t0 = Clock::now();
    before();
    e.Step(kFrame);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

double FrameMicros(engine::Engine& e) {
    return FrameMicros(e, [] {});
}

struct Figures {
    double sum = 0;
    double worst = 0;
    int n = 0;
    void Add(double us) {
        sum += us;
        worst = std::max(worst, us);
        ++n;
    }
    double Mean() const { return n ? sum / n : 0; }
};

void BM_BodySwitchAndWarp(benchmark::State& state) {
    auto engine = std::make_unique<engine::Engine>();
    if (!engine->scenes().LoadNow("wkarstvale")) {
        state.SkipWithError("the world scene cannot be loaded");
        return;
    }
    // Long enough for the roster to have placed every class: the world holds still in its objects.
    for (int i = 0; i < 1800; ++i) engine->Step(kFrame);
    game::SystemManager* world = game::SystemManager::Instance();
    game::MapCamera* map = game::MapCamera::Instance();
    if (!world || !map || world->ChangeCharacter.size() < 2 || !world->WarpPointJinja || !world->WarpPointHome) {
        state.SkipWithError("the world scene lacks its bodies, warp points or radar");
        return;
    }
    std::vector<engine::Ref<engine::GameObject>> fighters(4);
    for (auto& f : fighters) f = engine::GameObject::Create("BenchFighter");
    size_t objectsBefore = 0;
    size_t markersBefore = 0;
    Figures plain, switching, warping;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int body : {0, 1}) {
                switching.Add(FrameMicros(*engine, [&] { world->ChangeSelectCharacter(body); }));
                for (int i = 0; i < 40; ++i) engine->Step(kFrame);  // the delayed steps of the switch
            }
            engine::Transform* point = round % 2 ? world->WarpPointJinja.get() : world->WarpPointHome.get();
            warping.Add(FrameMicros(*engine, [&] { world->Warp(point); }));
            for (int i = 0; i < 3; ++i) plain.Add(FrameMicros(*engine));
            world->BattleObj[world->m_CharaNum].List = fighters;
            map->Show(true);
            map->Show(false);
            world->BattleObj[world->m_CharaNum].List.clear();
            engine->Step(kFrame);
            if (round == 0) {
                objectsBefore = engine->liveObjects();
                markersBefore = map->MarkEnemys.size();
            }
        }
    }
    state.counters["normal_frame_us"] = plain.Mean();
    state.counters["switch_frame_us"] = switching.Mean();
    state.counters["switch_worst_us"] = switching.worst;
    state.counters["warp_frame_us"] = warping.Mean();
    state.counters["switch_over_normal"] = plain.Mean() > 0 ? switching.Mean() / plain.Mean() : 0;
    state.counters["objects_first_round"] = static_cast<double>(objectsBefore);
    state.counters["objects_last_round"] = static_cast<double>(engine->liveObjects());
    state.counters["objects_left_behind"] =
        static_cast<double>(engine->liveObjects()) - static_cast<double>(objectsBefore);
    state.counters["markers_first_round"] = static_cast<double>(markersBefore);
    state.counters["markers_last_round"] = static_cast<double>(map->MarkEnemys.size());
}
BENCHMARK(BM_BodySwitchAndWarp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
