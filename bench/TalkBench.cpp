// Talk and shop frames in the world scene: each timed step is four frames; with the argument 1 those
// frames open the talk menu on a student, pick its Talk command, answer the reply list and buy a charm
// at the weapon stall, so a frame that opens or answers is set against plain frames of the same world.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "game/character/CharacterStatus.h"
#include "game/conversation/ShoppingSentakuManager.h"
#include "game/conversation/ShoppingTrigger.h"
#include "game/core/SystemManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_TalkAndShop(benchmark::State& state) {
    auto engine = std::make_unique<engine::Engine>();
    if (!engine->scenes().LoadNow("wkarstvale")) {
        state.SkipWithError("the world scene cannot be loaded");
        return;
    }
    for (int i = 0; i < 64; ++i) engine->Step(kFrame);
    game::SystemManager* world = game::SystemManager::Instance();
    game::CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    engine::GameObject* partner = engine->FindPath("Roster/Class1_1/Haruto Sato");
    engine::GameObject* stall = engine->FindPath("TalkShops/WeaponCounter");
    const game::ShoppingTrigger* counter = stall ? stall->GetComponent<game::ShoppingTrigger>() : nullptr;
    game::ShoppingSentakuManager* shop = game::ShoppingSentakuManager::Instance();
    if (!player || !partner || !counter || !shop) {
        state.SkipWithError("the world scene lacks the player, the student, the stall or the shop list");
        return;
    }
    const bool talk = state.range(0) == 1;
    for (auto _ : state) {
        if (!talk) {
            for (int i = 0; i < 4; ++i) engine->Step(kFrame);
            continue;
        }
        player->Money = 100000;
        player->GiveChara = partner;
        world->ShowTalk();
        world->ChoiceSentakusi = 6;  // the Talk command
        engine->Step(kFrame);
        world->ChoiceSentakusi = 1;  // a compliment
        engine->Step(kFrame);
        shop->UpdateSentakusiCanvas(counter->itemsub);
        world->ChoiceSentakusi = 4;  // a charm
        engine->Step(kFrame);
        engine->Step(kFrame);
    }
    state.counters["money"] = player->Money;
}
BENCHMARK(BM_TalkAndShop)->ArgName("talk")->Arg(0)->Arg(1)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
