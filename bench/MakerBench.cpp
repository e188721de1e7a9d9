// The character maker's record: storing both avatars and reading both back (Save(0), Save(1), Load(0),
// Load(1) of full records in the maker scene), beside the bare store writing and reading the same keys and
// values. The maker's share is the record building, the checks and the part changes of a load.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/SaveStore.h"
#include "game/charamake/CharaMakeManager.h"

namespace {

// The maker scene with both avatars dressed and coloured, as a player leaves it.
struct MakerScene {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    game::CharaMakeManager* maker = nullptr;

    // Leaves maker null when the scene has none; both benchmarks test for that before their timed
    // loops.
    MakerScene() {
        engine::SaveStore::CloseMain();
        engine->scenes().LoadNow("CharaMake");
        engine->StepFrames(1);
        maker = game::CharaMakeManager::Instance();
        if (!maker) return;
        maker->ChangeClothing(2, false);
        maker->ChangeHair(3, true);
        maker->ChangeGlasses(2);
        // Switches to the other avatar, so the changes above dress one and those below dress the
        // second.
        maker->ChangeGender();
        maker->ChangeClothing(3, false);
        maker->ChangeHairAcce(1);
        maker->ChangeGlasses(5);
        // The chained assignment puts the same number in both tables: rows 0 to 19 of column 0
        // hold 0 to 19.
        for (int c = 0; c < 20; ++c) maker->GlassMateColor(c, 0) = maker->AcceMateColor(c, 0) = c;
    }
    ~MakerScene() {
        // Reset by hand because members are destroyed only after this body has run; without it the
        // store would be closed while the engine was still alive.
        engine.reset();
        engine::SaveStore::CloseMain();
    }
};

void BM_MakerSaveLoadBothAvatars(benchmark::State& state) {
    MakerScene scene;
    game::CharaMakeManager* maker = scene.maker;
    if (!maker) {
        state.SkipWithError("no maker in the scene");
        // SkipWithError only marks the run as failed, so the return is what keeps the null maker
        // from being used below.
        return;
    }
    for (auto _ : state) {
        maker->Save(0);
        maker->Save(1);
        // CharaNum is set to the record's own number before each load, so each record is read with
        // its avatar selected.
        maker->CharaNum = 0;
        benchmark::DoNotOptimize(maker->Load(0));
        maker->CharaNum = 1;
        benchmark::DoNotOptimize(maker->Load(1));
    }
}
BENCHMARK(BM_MakerSaveLoadBothAvatars)->Unit(benchmark::kMicrosecond);

// The same keys and values through the store alone.
void BM_MakerSaveLoadBareStore(benchmark::State& state) {
    // The same dressed scene is built here, outside the timing, to supply the values that are
    // written.
    MakerScene scene;
    game::CharaMakeManager* m = scene.maker;
    if (!m) {
        state.SkipWithError("no maker in the scene");
        return;
    }
    // Taken after the scene is built, since the MakerScene constructor closes the main store.
    engine::SaveStore& store = engine::SaveStore::Main();
    const std::vector<bool> locks(20, true), clothLocks(30, true);
    // The targets that loads write into live outside the timed loop and are reused by each pass.
    std::array<int, 6> ints{};
    engine::Array2D<int> table;
    std::string name;
    bool changed = false;
    std::vector<bool> readLocks;
    // One call makes 21 writes: 8 number fields, 5 tables, 2 name entries and 6 lock lists. Only
    // the key prefix and the two name entries depend on n.
    auto save = [&](int n) {
        const std::string p = game::CharaMakeManager::GetKeyOption(n, 0);
        // FaceNum's value stands in for all eight fields, so these writes differ only in their
        // keys.
        for (const char* f : {"FaceNum", "ClothNum", "HairNum", "HairColor", "GlassesNum", "HairAcceNum", "AcceNum",
                              "EyeColorNum"})
            store.Save(p + f, m->FaceNum);
        // The boy's cloth and hair tables are written for both records, whichever n is given.
        store.Save(p + "ClothMateColor", m->ClothMateColorBoy);
        store.Save(p + "AcceMateColor", m->AcceMateColor);
        store.Save(p + "GlassMateColor", m->GlassMateColor);
        store.Save(p + "HairMateColor", m->HairMateColorBoy);
        store.Save(p + "MateUVOffsetNum", m->MateUVOffsetNum);
        store.Save(p + "Cname", m->Cname[n]);
        store.Save(p + "CnameChange", m->CnameChange[n]);
        // The lock keys carry no prefix, so both records share them and save(1) writes over what
        // save(0) stored.
        for (const char* k : {"LockClothingBoy", "LockClothingGirl"}) store.Save(k, clothLocks);
        for (const char* k : {"LockHairBoy", "LockHairGirl", "LockGlasses", "LockHairAcce"}) store.Save(k, locks);
    };
    // One call makes 20 reads, 7 + 5 + 2 + 6, each behind an existence check that is part of the
    // measured cost. A missing key would leave the previous value in the target.
    auto load = [&](int n) {
        const std::string p = game::CharaMakeManager::GetKeyOption(n, 0);
        for (const char* f : {"FaceNum", "ClothNum", "HairNum", "HairColor", "GlassesNum", "HairAcceNum", "EyeColorNum"})
            if (store.Exists(p + f)) store.Load(p + f, ints);
        for (const char* f : {"ClothMateColor", "HairMateColor", "AcceMateColor", "GlassMateColor", "MateUVOffsetNum"})
            if (store.Exists(p + f)) store.Load(p + f, table);
        if (store.Exists(p + "Cname")) store.Load(p + "Cname", name);
        if (store.Exists(p + "CnameChange")) store.Load(p + "CnameChange", changed);
        for (const char* k : {"LockHairGirl", "LockHairBoy", "LockClothingBoy", "LockClothingGirl", "LockHairAcce",
                              "LockGlasses"})
            if (store.Exists(k)) store.Load(k, readLocks);
    };
    // Both saves come before the loads, so every key looked up exists from the first pass on.
    for (auto _ : state) {
        save(0);
        save(1);
        load(0);
        load(1);
        benchmark::DoNotOptimize(ints);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_MakerSaveLoadBareStore)->Unit(benchmark::kMicrosecond);

}  // namespace
