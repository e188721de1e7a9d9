// Also a mission clear's own save (the table and the player's record in one transaction) beside a
// bare store write of the same values, in one run: the aim is at most twice the bare write.
// The whole game's save and load through the save service, on a store file in a temporary folder:
// 150 queued character records with 10 items each (the whole roster the stored IDs can name, the
// playable bodies and further queued records), the mission table, the pickups and the settings.
// The save is the service's routine (two frames, one transaction); the load is the world start's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTransaction.h"
#include "game/character/CharacterStatus.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/character/ItemManager.h"
#include "game/character/ItemSub.h"
#include "game/character/ItemSubRecord.h"
#include "game/core/PickupItemActiveManager.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/StudentManager.h"
#include "game/world/TrophyManager.h"

namespace {

constexpr int kQueued = 150;
constexpr int kItemsEach = 10;
constexpr int kPickups = 60;
constexpr float kFrame = 1.0f / 60.0f;

class BenchDataDir {
public:
    BenchDataDir() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv-savebench-" + std::to_string(rd()));
        engine::SaveStore::OpenMain(dir_.string());
    }
    ~BenchDataDir() {
        engine::SaveStore::CloseMain();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

struct SaveWorld {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    game::SaveGameManager* save = nullptr;
    std::vector<game::CharacterStatus*> records;

    SaveWorld() {
        engine::Engine& e = *engine;
        auto* world = e.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        auto* roster = e.CreateGameObject("StudentManager")->AddComponent<game::StudentManager>();
        auto* registry = e.CreateGameObject("ItemManager")->AddComponent<game::ItemManager>();
        for (int k = 0; k < kItemsEach; ++k) {
            engine::GameObject* proto = e.CreateGameObject("Item" + std::to_string(k));
            proto->SetActive(false);
            auto* item = proto->AddComponent<game::ItemSub>();
            item->Name = "Item" + std::to_string(k);
            registry->itemsubs.emplace_back(item);
        }
        std::vector<std::vector<engine::Ref<engine::GameObject>>*> classes = {
            &roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
            &roster->Students2_2, &roster->Students3_1, &roster->Students3_2};
        for (auto* c : classes) c->resize(16);
        roster->MobOthers.resize(7);
        roster->Clerks.resize(13);
        roster->Polices.resize(2);
        world->ChangeCharacter.resize(5);
        for (int id = 0; id < kQueued; ++id) {
            engine::GameObject* go = e.CreateGameObject("Chara" + std::to_string(id));
            auto* status = go->AddComponent<game::CharacterStatus>();
            status->ID = id;
            status->Name = "Chara" + std::to_string(id);
            for (int j = 0; j < game::CharacterStatus::kMaxCharacter; ++j)
                status->Likability[static_cast<size_t>(j)] = static_cast<int16_t>((id * 7 + j) % 199 - 99);
            for (int k = 0; k < kItemsEach; ++k) {
                engine::GameObject* itemObj = e.CreateGameObject("Item" + std::to_string(k));
                itemObj->SetActive(false);
                itemObj->transform().SetParent(&go->transform(), false);
                auto* item = itemObj->AddComponent<game::ItemSub>();
                item->Name = "Item" + std::to_string(k);
                item->Amount = k + 1;
                status->items.emplace_back(item);
            }
            records.push_back(status);
            engine::Ref<engine::GameObject> ref(go);
            if (id == 0 || id == 1) world->ChangeCharacter[static_cast<size_t>(id)] = ref;
            if (id >= 1 && id <= 96)
                (*classes[static_cast<size_t>((id - 1) / 16)])[static_cast<size_t>((id - 1) % 16)] = ref;
            if (id == 100) world->ChangeCharacter[2] = ref;
            if (id == 144) world->ChangeCharacter[4] = ref;
            if (id == 112) roster->Teacher_Kokugo = ref;
            if (id >= 146) roster->Clerks[static_cast<size_t>(id - 146)] = ref;
            if (id == 135 || id == 136) roster->Polices[static_cast<size_t>(id - 135)] = ref;
        }
        auto* missions = e.CreateGameObject("TrophyManager")->AddComponent<game::TrophyManager>();
        missions->trophys.resize(46);
        auto* pickups = e.CreateGameObject("Pickups")->AddComponent<game::PickupItemActiveManager>();
        for (int i = 0; i < kPickups; ++i)
            pickups->Items.emplace_back(e.CreateGameObject("Pickup" + std::to_string(i)));
        save = e.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        e.Step(kFrame);
        for (game::CharacterStatus* s : records) save->AddWaitSaveStatus(s);
    }

    static constexpr int kSaveFrames = 30;
    bool SaveOnce() {
        const int committed = save->SavesCommitted;
        save->Save(false);
        // The routine spreads its work over a few frames; the runner's save waits the same way.
        for (int i = 0; i < kSaveFrames && save->SavesCommitted == committed; ++i) engine->Step(kFrame);
        return save->SavesCommitted == committed + 1;
    }
};

void BM_SaveWholeGame(benchmark::State& state) {
    BenchDataDir dir;
    SaveWorld w;
    for (auto _ : state) {
        if (!w.SaveOnce()) state.SkipWithError("the save did not reach the store");
    }
    state.counters["records"] = static_cast<double>(w.save->CStatusList.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.save->CStatusList.size()));
}
BENCHMARK(BM_SaveWholeGame)->Unit(benchmark::kMillisecond);

void BM_LoadWholeGame(benchmark::State& state) {
    BenchDataDir dir;
    SaveWorld w;
    if (!w.SaveOnce()) state.SkipWithError("the save did not reach the store");
    w.save->CStatusList.clear();
    size_t restored = 0;
    for (auto _ : state) {
        w.save->Load();
        restored = w.save->CStatusList.size();
        // Not timed: the engine's removal of the item clones the load replaced, and a fresh queue.
        state.PauseTiming();
        w.engine->Step(kFrame);
        w.save->CStatusList.clear();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(restored + 2);  // the list and the two playable bodies
}
BENCHMARK(BM_LoadWholeGame)->Unit(benchmark::kMillisecond);

// A clear's save beside the bare store writes of the same values (table, record, items) in one
// transaction of the store's own. The mission cleared has no reward, and its flag is set back after
// each clear, so every iteration writes the whole of a clear.
void BM_MissionClearSave(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kClears = 300;
    BenchDataDir dir;
    SaveWorld w;
    if (!w.SaveOnce()) state.SkipWithError("the save did not reach the store");
    auto* world = game::SystemManager::Instance();
    auto* missions = game::TrophyManager::Instance();
    world->m_CharacterStatus = engine::Ref<game::CharacterStatus>(w.records[0]);
    missions->trophys[9].tID = game::Trophy::ID::Yuenchi_CoffeeCup;
    game::CharacterStatus& player = *w.records[0];
    engine::SaveStore& store = engine::SaveStore::Main();
    double clearSec = 0, bareSec = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kClears; ++i) {
            missions->trophys[9].Clear = false;
            missions->MissionClear(game::Trophy::ID::Yuenchi_CoffeeCup);
        }
        clearSec += std::chrono::duration<double>(Clock::now() - t0).count();
        t0 = Clock::now();
        for (int i = 0; i < kClears; ++i) {
            std::vector<game::TrophyRecord> rows;
            rows.reserve(missions->trophys.size());
            for (const game::Trophy& t : missions->trophys) rows.push_back(game::TrophyRecord::From(t));
            std::vector<game::ItemSubRecord> items;
            for (const auto& item : player.items) items.push_back(game::ItemSubRecord::From(*item));
            engine::StoreTransaction tx(store);
            store.Save("trophys_Slot0", rows);
            store.Save("CharacterStatus0_Slot0", game::CharacterStatusRecord::From(player));
            store.Save("CharacterStatus_items0_Slot0", items);
            tx.Commit();
        }
        bareSec += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double n = static_cast<double>(state.iterations()) * kClears;
    const double clearUs = clearSec * 1e6 / n, bareUs = bareSec * 1e6 / n;
    const double ratio = bareUs > 0 ? clearUs / bareUs : 0;
    state.counters["clear_us"] = clearUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = ratio;
    state.counters["saved"] = missions->ClearsSaved;
    std::fprintf(bench::TextOut(),
                 "mission clear's save: %.1f us, bare store write of the same values %.1f us (x%.2f, aim <= x2)\n",
                 clearUs, bareUs, ratio);
}
BENCHMARK(BM_MissionClearSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
