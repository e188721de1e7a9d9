// The rebuild of the stored avatars before the world loads (what "LoadGameLaunch" does: the girl built and
// loaded when the maker starts, the boy on the switch, both faces detached), beside cloning the same
// templates alone (each avatar's costume body, face and hair).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/store/SaveStore.h"
#include "game/charamake/CharaMakeManager.h"

namespace {

// A store holding both avatars in costumes other than the base ones, and the maker's content.
struct LaunchFixture {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    game::CharaMakeManager content;  // the scene's content fields, copied into every rebuild

    LaunchFixture() {
        engine::SaveStore::CloseMain();
        engine->scenes().LoadNow("CharaMake");
        engine->StepFrames(1);
        game::CharaMakeManager* maker = game::CharaMakeManager::Instance();
        if (!maker) return;
        maker->ChangeClothing(2, false);
        maker->ChangeHair(3, true);
        maker->ChangeGender();
        maker->ChangeClothing(3, false);
        maker->ChangeHair(4, true);
        maker->Save(0);
        maker->Save(1);
        content.ClothStrs = maker->ClothStrs;
        content.Face = maker->Face;
        content.Hair = maker->Hair;
        content.Glasses = maker->Glasses;
        content.HairAcce = maker->HairAcce;
        engine->scenes().LoadNow("Title");
        engine->Destroy(&maker->gameObject());
        engine->StepFrames(1);
    }
    ~LaunchFixture() {
        engine.reset();
        engine::SaveStore::CloseMain();
    }
};

void BM_MakerLaunchRebuild(benchmark::State& state) {
    LaunchFixture f;
    for (auto _ : state) {
        engine::GameObject* go = f.engine->CreateGameObject("CharaMakeManager");
        auto* maker = go->AddComponent<game::CharaMakeManager>();
        maker->ClothStrs = f.content.ClothStrs;
        maker->Face = f.content.Face;
        maker->Hair = f.content.Hair;
        maker->Glasses = f.content.Glasses;
        maker->HairAcce = f.content.HairAcce;
        f.engine->StepFrames(1);  // starts: the girl built and loaded
        maker->ChangeGender();    // the boy built and loaded
        maker->MakeRig_Ready();
        state.PauseTiming();
        for (const auto& grid : {&maker->ClothingI, &maker->FaceI, &maker->HairI})
            for (const auto& row : *grid)
                for (const auto& cell : row)
                    if (engine::GameObject* model = cell.get()) f.engine->Destroy(model);
        f.engine->Destroy(go);
        f.engine->StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakerLaunchRebuild)->Unit(benchmark::kMillisecond);

void BM_MakerLaunchClonesAlone(benchmark::State& state) {
    LaunchFixture f;
    const char* paths[] = {"CharaMakeGirl/soraneItokoBody(Make", "CharaMakeGirl/Girl_SwimSchool(Make",
                           "CharaMakeGirl/Face/GirlFace0",       "CharaMakeGirl/Hair/GirlHair00",
                           "CharaMakeGirl/Hair/GirlHair03",      "CharaMakeBoy/Boku(Make",
                           "CharaMakeBoy/enji_otoko (Make",      "CharaMakeBoy/Face/BoyFace0",
                           "CharaMakeBoy/Hair/BoyHair00",        "CharaMakeBoy/Hair/BoyHair04"};
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        for (const char* path : paths) made.push_back(engine::Instantiate(*engine::Resources::Load(path)));
        f.engine->StepFrames(1);
        state.PauseTiming();
        for (engine::GameObject* go : made) f.engine->Destroy(go);
        made.clear();
        f.engine->StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakerLaunchClonesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
