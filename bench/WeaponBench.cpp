// The weapons in a fight around the player: 40 characters swinging their fists in pairs and 20
// shooting pistols at the player, each hit with its pooled effect, beside the same world with every
// weapon idle, in one run. The aim: the weapons and hit volumes add under 10 % to the world step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/ItemHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/world/ParticleManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::PlayerRig::ItemHandler;

constexpr int kSwingPairs = 20;
constexpr int kShooters = 20;
constexpr int kWarmUpSteps = 120;
// At 0.02 s a step, this is 12 s of world time, after 2.4 s of warm-up.
constexpr int kMeasuredSteps = 600;
constexpr float kStep = 0.02f;

// One complete world for one run: the constructor builds it and Run steps it. The engine is the
// first member and so is destroyed last, after the references to its objects. A constructor cannot
// return a failure, so ok stays false when a body is missing, and the caller must check it before
// Run.
struct Fight {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::vector<engine::Ref<ItemHandler>> attackers;
    engine::Ref<game::ParticleManager> particles;
    bool ok = false;

    // Returns null when the template does not load or cannot be instantiated. Every body gets the
    // same tag here and, where it has a Health, the invincible flag; the shooters' tag is replaced
    // afterwards.
    engine::GameObject* Body(const char* templ, const engine::Vec3& at, const engine::Vec3& facing) {
        engine::GameObject* original = engine::Resources::Load(templ);
        if (!original) return nullptr;
        engine::GameObject* go = engine->Instantiate(*original, at, engine::math::LookRotation(facing));
        if (go) go->setTag("Character 2");
        if (auto* h = go ? go->GetComponent<game::PlayerRig::Health>() : nullptr) h->m_Invincible = true;
        return go;
    }

    Fight() {
        engine::GameObject* floor = engine->CreateGameObject("Floor");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0 and the bodies start
        // 0.05 above it.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {120, 1, 120};
        auto* p = engine->CreateGameObject("ParticleManager")->AddComponent<game::ParticleManager>();
        particles = engine::Ref<game::ParticleManager>(p);
        // Gives both effect slots an inactive object of its own to serve as the template.
        for (auto* templ : {&p->AttackSpark, &p->SparkSmoke1}) {
            engine::GameObject* effect = engine->CreateGameObject("Effect");
            effect->SetActive(false);
            *templ = engine::Ref<engine::GameObject>(effect);
        }
        if (!Body("Character/RigPlayerBody", {0, 0.05f, 0}, {0, 0, 1})) return;
        // Pairs of swingers facing each other, on a ring around the player.
        for (int i = 0; i < kSwingPairs; ++i) {
            // Twenty pairs stand 18 degrees apart on a circle of radius 14.
            const float a = static_cast<float>(i) * 6.2831853f / kSwingPairs;
            const engine::Vec3 centre(std::sin(a) * 14, 0.05f, std::cos(a) * 14);
            // This offset is at right angles to the line from the player, so the two swingers
            // stand side by side as seen from the centre. For i = 0 the centre is (0, 0.05, 14)
            // and they stand at x = 0.55 and x = -0.55, 1.1 apart, each looking at the midpoint.
            const engine::Vec3 side(std::cos(a) * 0.55f, 0, -std::sin(a) * 0.55f);
            for (const engine::Vec3& at : {centre + side, centre - side}) {
                engine::GameObject* go = Body("Character/RigNPCBody", at, centre - at);
                if (!go) return;
                attackers.emplace_back(go->GetComponent<ItemHandler>());
            }
        }
        // Shooters on a nearer ring, facing the player.
        for (int i = 0; i < kShooters; ++i) {
            // The half step puts the shooters at 9, 27, 45 degrees and so on, midway between the
            // directions of the pairs, which begin at 0.
            const float a = (static_cast<float>(i) + 0.5f) * 6.2831853f / kShooters;
            const engine::Vec3 at(std::sin(a) * 7, 0.05f, std::cos(a) * 7);
            engine::GameObject* go = Body("Character/RigPlayerBody", at, -at);
            if (!go) return;
            go->setTag("Untagged");
            auto* inventory = go->GetComponent<game::PlayerRig::Inventory>();
            inventory->PickupItem("Pistol", 0, true, true);
            // A shooter is asked to fire at most 720 times in a run, warm-up included, far below
            // this count.
            inventory->PickupItem("PistolBullet", 1000000, false, true);
            attackers.emplace_back(go->GetComponent<ItemHandler>());
        }
        engine->Step(kStep);
        ok = true;
    }

    // Seconds of the measured world steps; the attackers use their weapons when `armed`.
    double Run(bool armed) {
        // Both runs share this step, and the attempts to use a weapon are the only difference
        // between them. An attacker whose reference no longer resolves is passed over.
        auto step = [&] {
            if (armed)
                for (const auto& ref : attackers)
                    if (ItemHandler* h = ref.get()) h->TryUseItem(game::PlayerRig::Item::ItemKind::Primary);
            engine->Step(kStep);
        };
        // The warm-up takes the same steps as the measurement, so in an armed run the weapons are
        // already in use when the clock starts.
        for (int i = 0; i < kWarmUpSteps; ++i) step();
        const auto t0 = Clock::now();
        for (int i = 0; i < kMeasuredSteps; ++i) step();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

void BM_WeaponsFight(benchmark::State& state) {
    double idleSec = 0, armedSec = 0;
    int hits = 0;
    for (auto _ : state) {
        // One world after the other: an engine is the only one while it lives.
        for (bool armedRun : {false, true}) {
            // Lives for one pass of the inner loop, so the idle world is destroyed before the
            // armed one is built. Building is outside the time that Run returns.
            Fight fight;
            if (!fight.ok) {
                state.SkipWithError("the rig body templates did not load");
                return;
            }
            (armedRun ? armedSec : idleSec) += fight.Run(armedRun);
            // Read before the world goes away; it covers the whole armed run, warm-up included,
            // and not just the measured steps.
            if (armedRun) hits += fight.particles->SparksShown;
        }
    }
    const double idleMs = idleSec * 1e3 / kMeasuredSteps;
    const double armedMs = armedSec * 1e3 / kMeasuredSteps;
    // With 1.2 s idle and 1.26 s armed over 600 steps, the means are 2.0 ms and 2.1 ms, so the
    // weapons add 5 %. An idle time of zero gives 0 instead of a division by zero.
    const double added = idleMs > 0 ? (armedMs - idleMs) / idleMs * 100 : 0;
    state.counters["idle_ms_per_step"] = idleMs;
    state.counters["armed_ms_per_step"] = armedMs;
    state.counters["weapons_added_percent"] = added;
    state.counters["hit_effects"] = hits;
    std::fprintf(bench::TextOut(), "weapons: %d swinging, %d shooting around the player, %d steps of %.2f s, %d pooled hit effects\n",
                kSwingPairs * 2, kShooters, kMeasuredSteps, kStep, hits);
    std::fprintf(bench::TextOut(), "  world step: weapons idle %.3f ms, in use %.3f ms (%+.1f %%, aim < 10 %%)\n", idleMs, armedMs, added);
}

// The single iteration matters: the times are summed over iterations but divided by the steps of
// one run. The benchmark's own time also includes building both worlds, so the counters hold the
// figures to compare.
BENCHMARK(BM_WeaponsFight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
