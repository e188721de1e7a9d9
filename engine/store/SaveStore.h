#pragma once
// The game's save store: typed values under string keys in one SQLite file, plus the preferences.
//
//     engine::SaveStore& store = engine::SaveStore::Main();
//     store.Save("day_Slot0", day);
//     if (store.Exists("day_Slot0")) store.Load("day_Slot0", day);
//
// A key holds one value of a fixed type (its type tag is kept beside it): bool, integers, float, string,
// KV_ENUM enumerations (as their integer), std::vector / std::array of these, Array2D<T>, records with a
// static Reflect(engine::RecordReflector<R>&) and vectors or arrays of records. Records are written field by
// field in the order their Reflect registers them. Load leaves `out` untouched unless it answers Ok; asking
// for another type than the stored one, or a value that cannot be read back, answers a status and logs an
// error, never more. Statements are prepared with bound values; no key or value ever becomes SQL text.
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/store/Preferences.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreDecode.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreGroup.h"
#include "engine/store/StoreStatus.h"
#include "engine/store/StoreValue.h"
#include "engine/store/StoreWriter.h"

namespace engine {

class SqliteStatement;

class SaveStore {
public:
    static constexpr const char* kFileName = "save.sqlite";

    // The game's store. Before OpenMain it is an in-memory store (a warning says so once).
    static SaveStore& Main();
    // Opens (creating the folder when needed) dataDir/save.sqlite as the game's store; the runner calls it.
    static SaveStore& OpenMain(const std::string& dataDir);
    // Closes the game's store, saving pending preferences.
    static void CloseMain();

    // A file path or ":memory:". A file that cannot be used is set aside and the store starts fresh.
    explicit SaveStore(const std::string& path);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& path() const { return path_; }
    // What happened to the file on open (fresh start, file set aside, fallback to memory).
    const StoreFile::Report& openReport() const { return report_; }
    // True when a file was asked for but the store runs in memory: every save then fails, never "saved".
    bool fileLost() const { return report_.inMemory && path_ != ":memory:"; }

    bool Exists(std::string_view key);
    // Replaces whatever the key held. Ok or WriteFailed; a failure inside a transaction dooms it.
    template <typename T>
    StoreStatus Save(std::string_view key, const T& value);
    // Ok, Missing, TypeMismatch or Damaged; `out` changes only on Ok.
    template <typename T>
    StoreStatus Load(std::string_view key, T& out);
    // Every key starting with `prefix` (the fields of one record) in one look-up, into `out`; its Load
    // answers and reports as this Load would (a value whose sum fails loads as Damaged). A group that
    // already holds this prefix, read when the store stood as it does now, is kept without a look-up.
    // While the store is unchanged, the rows come from what it read last (every row when it opened, then
    // the last group looked up) without a look-up either; their sums are checked as always.
    // Ok, or Damaged when the store cannot be read (the group is then empty).
    StoreStatus LoadGroup(std::string_view prefix, StoreGroup& out);
    // The same for the keys under either of two prefixes (an avatar's records and the maker's lock
    // tables), still in one look-up.
    StoreStatus LoadGroup(std::string_view first, std::string_view second, StoreGroup& out);
    // Whatever the key holds, read by its stored type tag (the runner's `stored`): Ok, Missing or Damaged.
    StoreStatus LoadAny(std::string_view key, Value& out);
    // True when the key held a value.
    bool Delete(std::string_view key);
    // Every key, sorted.
    std::vector<std::string> Keys();

    Preferences& preferences() { return preferences_; }
    SqliteDatabase& database() { return db_; }

private:
    std::string path_;
    SqliteDatabase db_;
    StoreFile::Report report_;
    Preferences preferences_{db_};
    std::unique_ptr<SqliteStatement> insert_, select_, exists_, erase_, selectRange_, selectFrom_, selectRanges_;
    StoreWriter writer_;
    std::vector<uint8_t> readBuffer_;
    // Keys whose value failed its checksum, reported once when the file opened.
    std::vector<std::string> damagedKeys_;
    // What the store read last, as it stood then (SqliteDatabase::revision): every row when the file
    // opened, then the rows of the last group looked up. Any change to the store outdates it.
    StoreGroup read_;

    void PrepareStatements();
    void DropStatements();
    void ReportOpen() const;
    void VerifyChecksums();
    StoreStatus WriteEncoded(std::string_view key, const std::string& signature, std::span<const uint8_t> bytes);
    // Reads the key's bytes into readBuffer_ and its tag into `stored`, checking the sum.
    StoreStatus FetchRaw(std::string_view key, std::string& stored);
    bool ReportedAtOpen(std::string_view key) const;
    // Copies the rows under `low` (and `high`) from what the store read last, when that still holds them.
    bool CopyFromRead(std::string_view low, std::string_view high, const SqliteDatabase::Revision& revision,
                      StoreGroup& out) const;
    // Adds the rows of one range (and of a second, for the two-range statement) to `out`. Throws StoreError.
    void ReadRange(SqliteStatement& st, std::pair<std::string_view, std::string_view> range,
                   std::pair<std::string_view, std::string_view> next, StoreGroup& out);
    // False, with the message, when a value kept with a sum does not match it.
    bool SumHolds(std::string_view key, std::string_view type, std::span<const uint8_t> bytes, bool sumKept,
                  int64_t sum) const;
    StoreStatus RefuseType(std::string_view key);
};

template <typename T>
StoreStatus SaveStore::Save(std::string_view key, const T& value) {
    const std::string& signature = StoreValue<T>::Signature();
    if (signature.empty()) return RefuseType(key);
    writer_.Clear();
    StoreValue<T>::Write(value, writer_);
    return WriteEncoded(key, signature, writer_.bytes());
}

template <typename T>
StoreStatus SaveStore::Load(std::string_view key, T& out) {
    const std::string& signature = StoreValue<T>::Signature();
    if (signature.empty()) return RefuseType(key);
    std::string stored;
    const StoreStatus status = FetchRaw(key, stored);
    if (status != StoreStatus::Ok) return status;
    return DecodeStored(key, stored, readBuffer_, out);
}

}  // namespace engine
