// The save store's cost for a full game save and load: 150 characters, each a status record of 50 fields
// and a list of 10 items, written in one transaction and read back, on a file in a temporary folder.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTransaction.h"

namespace {

enum class BenchKind : int32_t { Food, Drink, Weapon };
// The texts stand in the order of the enumerators, so a new kind needs its text at the same place.
KV_ENUM(BenchKind, "Food", "Drink", "Weapon");

// MakeItems fills this by position in a braced list, so the order of the members matters: swapping
// amount and recovery would still compile and silently exchange their values.
struct BenchItem {
    std::string name;
    int32_t amount = 0;
    int32_t recovery = 0;
    BenchKind kind = BenchKind::Food;
    int32_t value = 0;
    // Pairs each member with the name it is stored under; the reflector learns of members only
    // through this list.
    static void Reflect(engine::RecordReflector<BenchItem>& r) {
        r.field("name", &BenchItem::name)
            .field("amount", &BenchItem::amount)
            .field("recovery", &BenchItem::recovery)
            .field("kind", &BenchItem::kind)
            .field("value", &BenchItem::value);
    }
};

// 50 fields, in the mix of a character's status record: integers, floats, flags, texts, two vectors, an
// enumeration and the 150 likings.
struct BenchStatus {
    // The count of 50 is made up of 24 integers, 10 floats, 8 flags, 4 texts, 2 vectors, the
    // enumeration and the list of likings.
    int32_t i0 = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0, i8 = 0, i9 = 0, i10 = 0, i11 = 0;
    int32_t i12 = 0, i13 = 0, i14 = 0, i15 = 0, i16 = 0, i17 = 0, i18 = 0, i19 = 0, i20 = 0, i21 = 0, i22 = 0, i23 = 0;
    float f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f8 = 0, f9 = 0;
    bool b0 = false, b1 = false, b2 = false, b3 = false, b4 = false, b5 = false, b6 = false, b7 = false;
    std::string s0, s1, s2, s3;
    engine::Vec3 position{}, rotation{};
    BenchKind kind = BenchKind::Drink;
    std::vector<int16_t> likability;

    // The list must be kept in step with the members by hand. A member left out here is not
    // described to the store, and the benchmark would then measure a smaller record than the 50
    // fields it claims.
    static void Reflect(engine::RecordReflector<BenchStatus>& r) {
        r.field("i0", &BenchStatus::i0)
            .field("i1", &BenchStatus::i1)
            .field("i2", &BenchStatus::i2)
            .field("i3", &BenchStatus::i3)
            .field("i4", &BenchStatus::i4)
            .field("i5", &BenchStatus::i5)
            .field("i6", &BenchStatus::i6)
            .field("i7", &BenchStatus::i7)
            .field("i8", &BenchStatus::i8)
            .field("i9", &BenchStatus::i9)
            .field("i10", &BenchStatus::i10)
            .field("i11", &BenchStatus::i11)
            .field("i12", &BenchStatus::i12)
            .field("i13", &BenchStatus::i13)
            .field("i14", &BenchStatus::i14)
            .field("i15", &BenchStatus::i15)
            .field("i16", &BenchStatus::i16)
            .field("i17", &BenchStatus::i17)
            .field("i18", &BenchStatus::i18)
            .field("i19", &BenchStatus::i19)
            .field("i20", &BenchStatus::i20)
            .field("i21", &BenchStatus::i21)
            .field("i22", &BenchStatus::i22)
            .field("i23", &BenchStatus::i23)
            .field("f0", &BenchStatus::f0)
            .field("f1", &BenchStatus::f1)
            .field("f2", &BenchStatus::f2)
            .field("f3", &BenchStatus::f3)
            .field("f4", &BenchStatus::f4)
            .field("f5", &BenchStatus::f5)
            .field("f6", &BenchStatus::f6)
            .field("f7", &BenchStatus::f7)
            .field("f8", &BenchStatus::f8)
            .field("f9", &BenchStatus::f9)
            .field("b0", &BenchStatus::b0)
            .field("b1", &BenchStatus::b1)
            .field("b2", &BenchStatus::b2)
            .field("b3", &BenchStatus::b3)
            .field("b4", &BenchStatus::b4)
            .field("b5", &BenchStatus::b5)
            .field("b6", &BenchStatus::b6)
            .field("b7", &BenchStatus::b7)
            .field("s0", &BenchStatus::s0)
            .field("s1", &BenchStatus::s1)
            .field("s2", &BenchStatus::s2)
            .field("s3", &BenchStatus::s3)
            .field("position", &BenchStatus::position)
            .field("rotation", &BenchStatus::rotation)
            .field("kind", &BenchStatus::kind)
            .field("likability", &BenchStatus::likability);
    }
};

// Each character takes two entries, one status and one item list, so a full save or load touches
// 300 keys and 1500 items.
constexpr int kCharacters = 150;
constexpr int kItems = 10;

// Sets some fields from the id, so that records differ between characters, and leaves the rest at
// their defaults. For id 3 this gives i0 = 3, i7 = 9, f2 = 4.5 and b3 = false, since 3 is odd.
BenchStatus MakeStatus(int id) {
    BenchStatus s;
    s.i0 = id;
    s.i7 = id * 3;
    s.f2 = 1.5f * static_cast<float>(id);
    s.b3 = id % 2 == 0;
    s.s0 = "Character " + std::to_string(id);
    s.s1 = "Onigiri";
    s.position = {static_cast<float>(id), 0.5f, -2.0f};
    // The length is a literal of its own and does not follow kCharacters; change both if the
    // likings should still match the number of characters.
    s.likability.assign(150, static_cast<int16_t>(id));
    return s;
}

// For id 7 the third item (i = 2) is "Item 2" with amount 3, recovery 20 and value 7: only the
// value tells one character's list from another's.
std::vector<BenchItem> MakeItems(int id) {
    std::vector<BenchItem> items;
    for (int i = 0; i < kItems; ++i) items.push_back({"Item " + std::to_string(i), i + 1, 10 * i, BenchKind::Food, id});
    return items;
}

// Saving and loading both build their keys here and in ItemsKey, so the two sides cannot drift
// apart. Id 3 gives "CharacterStatus3_Slot0" for the record and "CharacterStatus_items3_Slot0" for
// the items.
std::string StatusKey(int id) {
    return "CharacterStatus" + std::to_string(id) + "_Slot0";
}
std::string ItemsKey(int id) {
    return "CharacterStatus_items" + std::to_string(id) + "_Slot0";
}

// A store on a file of its own, removed afterwards.
class BenchStoreFile {
public:
    // The folder name is fixed, so leftovers of a run that was cut short are cleared first and the
    // store starts on a new file. It also means that only one of these objects may exist at a
    // time.
    BenchStoreFile() : dir_(std::filesystem::temp_directory_path() / "kv-store-bench") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~BenchStoreFile() {
        // A destructor must not throw, so this uses the error_code form, while the constructor
        // lets a failure surface as an exception.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "save.sqlite").string(); }

private:
    std::filesystem::path dir_;
};

// Writes all 300 entries inside one transaction and returns the result of the commit. Both vectors
// are indexed by id without a check, so each must hold at least kCharacters elements, as MakeGame
// leaves them.
bool SaveAll(engine::SaveStore& store, const std::vector<BenchStatus>& statuses,
             const std::vector<std::vector<BenchItem>>& items) {
    engine::StoreTransaction tx(store);
    for (int id = 0; id < kCharacters; ++id) {
        store.Save(StatusKey(id), statuses[static_cast<size_t>(id)]);
        store.Save(ItemsKey(id), items[static_cast<size_t>(id)]);
    }
    return tx.Commit();
}

// Every character's record and items, as a whole game's save holds them.
void MakeGame(std::vector<BenchStatus>& statuses, std::vector<std::vector<BenchItem>>& items) {
    for (int id = 0; id < kCharacters; ++id) {
        statuses.push_back(MakeStatus(id));
        items.push_back(MakeItems(id));
    }
}

void BM_StoreSaveGame(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store lets go of its file before
    // the folder is removed.
    BenchStoreFile file;
    engine::SaveStore store(file.path());
    std::vector<BenchStatus> statuses;
    std::vector<std::vector<BenchItem>> items;
    // The game is made once, outside the timed loop, so only the saving is measured. Each
    // iteration writes the same keys with the same values again.
    MakeGame(statuses, items);
    for (auto _ : state) {
        if (!SaveAll(store, statuses, items)) state.SkipWithError("the save failed");
    }
    // An item here is a character, so the reported rate is characters per second and not entries
    // per second.
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_StoreSaveGame)->Unit(benchmark::kMillisecond);

void BM_StoreLoadGame(benchmark::State& state) {
    BenchStoreFile file;
    engine::SaveStore store(file.path());
    {
        // The source data lives only in this block; it is written once, untimed, and freed before
        // the loads begin.
        std::vector<BenchStatus> statuses;
        std::vector<std::vector<BenchItem>> items;
        MakeGame(statuses, items);
        SaveAll(store, statuses, items);
    }
    // One record and one list receive every load, so the loop does not construct new ones for each
    // character.
    BenchStatus status;
    std::vector<BenchItem> items;
    for (auto _ : state) {
        engine::StoreTransaction tx(store);  // one read transaction, as the game's load reads everything at once
        for (int id = 0; id < kCharacters; ++id) {
            if (store.Load(StatusKey(id), status) != engine::StoreStatus::Ok ||
                store.Load(ItemsKey(id), items) != engine::StoreStatus::Ok) {
                state.SkipWithError("a load failed");
                // Leaves only the loop over the characters; the transaction is still committed
                // below.
                break;
            }
        }
        tx.Commit();
        // Keeps the compiler from treating the loaded record as unused and dropping work on it.
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_StoreLoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
