// Items in the world: 30 characters eating and drinking at once with their food posed in the hand,
// and the player's item menu opened and used 100 times, beside the same world without them, in one
// run. The whole world step is timed in both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemListManager.h"
#include "game/character/ItemManager.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::CharacterStatus;

constexpr int kWarmUpFrames = 900;  // the roster has brought its first students out
constexpr int kRounds = 2;          // each world twice, in turn; the quicker run of each counts
constexpr int kFrames = 600;
constexpr int kEaters = 30;
constexpr int kMenuUses = 100;
constexpr float kFrame = 1.0f / 60.0f;

struct Eater {
    engine::Ref<CharacterStatus> status;
    engine::Ref<game::ItemSub> item;
    bool drinks = false;
};

struct ItemWorld {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::vector<Eater> eaters;
    bool ok = false;

    explicit ItemWorld(bool withItems) {
        if (!engine->scenes().LoadNow("wkarstvale")) return;
        for (int i = 0; i < kWarmUpFrames; ++i) engine->Step(kFrame);
        ok = game::SystemManager::Instance() && game::ItemManager::Instance() && game::ItemListManager::Instance();
        if (ok && withItems) StartEaters();
    }

    void StartEaters() {
        const game::ItemManager* prototypes = game::ItemManager::Instance();
        game::ItemSub* food[2] = {prototypes->FindTemplate("RiceBall"), prototypes->FindTemplate("Juice")};
        std::vector<CharacterStatus*> all;
        engine->FindObjectsOfType(all);
        for (CharacterStatus* s : all) {
            if (static_cast<int>(eaters.size()) == kEaters) break;
            if (s->CompareTag("Player") || !s->GetComponent<game::PlayerRig::RigidbodyCharacterController>()) continue;
            const bool drinks = eaters.size() % 2 == 1;
            engine::Transform* hand = s->HandRtrm ? s->HandRtrm.get() : &s->transform();
            engine::GameObject* copy = engine->Instantiate(food[drinks ? 1 : 0]->gameObject(), &hand->gameObject());
            copy->SetActive(true);
            eaters.push_back({engine::Ref<CharacterStatus>(s),
                              engine::Ref<game::ItemSub>(copy->GetComponent<game::ItemSub>()), drinks});
        }
    }

    // What an NPC's eat or drink action does each time it starts: the animation and the pose.
    void KeepEating() {
        game::ItemListManager* menu = game::ItemListManager::Instance();
        for (Eater& e : eaters) {
            CharacterStatus* s = e.status.get();
            game::ItemSub* item = e.item.get();
            if (!s || !item) continue;
            auto* anime = s->GetComponent<game::PlayerRig::Abilities::GenericAnime>();
            if (anime && anime->m_Active) continue;
            s->EatDrinkChatFlagReset();
            s->PlayUpperBody(e.drinks ? "drink_stand" : "eat_stand");
            menu->GetItemHandPosition(item, s);
        }
    }

    // The item button, then the first row: a rice ball eaten from the menu.
    void UseMenu() {
        game::SystemManager* world = game::SystemManager::Instance();
        CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
        game::ItemSub* riceBall = game::ItemManager::Instance()->FindTemplate("RiceBall");
        if (!player || !riceBall) return;
        player->items.clear();
        player->AddItem(riceBall);
        game::ItemListManager::Instance()->ShowCharacterItem(0);
        world->ChoiceSentakusi = 1;
    }

    // Seconds of world steps over the measured frames, the items' calls from outside included; `own`
    // adds the seconds of those calls alone (what an NPC action and the item button would run).
    double Run(bool withItems, double& own) {
        double seconds = 0;
        const int menuEvery = kFrames / kMenuUses;
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = Clock::now();
            if (withItems) {
                KeepEating();
                if (f % menuEvery == 0) UseMenu();
            }
            const auto t1 = Clock::now();
            engine->Step(kFrame);
            const auto t2 = Clock::now();
            seconds += std::chrono::duration<double>(t2 - t0).count();
            own += std::chrono::duration<double>(t1 - t0).count();
        }
        return seconds;
    }
};

void BM_ItemsInTheWorld(benchmark::State& state) {
    double plain = 1e9, items = 1e9, own = 0;
    int eaters = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            {
                ItemWorld world(false);
                if (!world.ok) return state.SkipWithError("the world scene or its item managers did not load");
                double unused = 0;
                plain = std::min(plain, world.Run(false, unused));
            }
            ItemWorld world(true);
            if (!world.ok) return state.SkipWithError("the world scene or its item managers did not load");
            eaters = static_cast<int>(world.eaters.size());
            double calls = 0;
            const double w = world.Run(true, calls);
            if (w < items) own = calls;
            items = std::min(items, w);
        }
    }
    const double plainMs = plain * 1000 / kFrames, itemsMs = items * 1000 / kFrames, ownMs = own * 1000 / kFrames;
    const double overhead = plainMs > 0 ? (itemsMs - plainMs) / plainMs * 100 : 0;
    state.counters["eaters"] = eaters;
    state.counters["world_ms_per_frame"] = plainMs;
    state.counters["with_items_ms_per_frame"] = itemsMs;
    state.counters["items_overhead_percent"] = overhead;
    state.counters["items_calls_ms_per_frame"] = ownMs;
    std::fprintf(bench::TextOut(), "items: %d characters eating and drinking, the menu used %d times in %d frames\n", eaters, kMenuUses,
                kFrames);
    std::fprintf(bench::TextOut(), 
        "  world step %.3f ms per frame, with the items %.3f ms (%+.1f %%, aim under 5 %%); the eat starts,\n"
        "  hand poses and menu uses themselves %.4f ms per frame (%.1f %% of the world step)\n",
        plainMs, itemsMs, overhead, ownMs, plainMs > 0 ? ownMs / plainMs * 100 : 0.0);
}

BENCHMARK(BM_ItemsInTheWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
