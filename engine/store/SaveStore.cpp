#include "engine/store/SaveStore.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreChecksum.h"
#include "engine/store/StoreError.h"
#include "engine/store/StoreInspector.h"

namespace engine {
namespace {

constexpr const char* kMemory = ":memory:";

std::unique_ptr<SaveStore>& MainSlot() {
    // The log is touched first so it outlives the game's store at exit, when the store saves the preferences.
    [[maybe_unused]] static const bool logFirst = Log::Enabled();
    static std::unique_ptr<SaveStore> store;
    return store;
}

}  // namespace

SaveStore& SaveStore::Main() {
    auto& store = MainSlot();
    if (!store) {
        LogWarning("SaveStore: no data folder was opened; saves are kept in memory only");
        store = std::make_unique<SaveStore>(kMemory);
    }
    return *store;
}

SaveStore& SaveStore::OpenMain(const std::string& dataDir) {
    auto& store = MainSlot();
    store.reset();  // closes (and saves the preferences of) a store opened before
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) LogError("SaveStore: cannot create the data folder \"{}\": {}", dataDir, ec.message());
    store = std::make_unique<SaveStore>((std::filesystem::path(dataDir) / kFileName).string());
    return *store;
}

void SaveStore::CloseMain() {
    MainSlot().reset();
}

SaveStore::SaveStore(const std::string& path) : path_(path) {
    try {
        report_ = StoreFile::Open(db_, path);
        PrepareStatements();
        VerifyChecksums();
    } catch (const StoreError& e) {
        // Not even an in-memory database opened: every call will answer a failure status.
        report_.problem = e.what();
        report_.inMemory = true;
        DropStatements();
        db_.Close();
    }
    ReportOpen();
    preferences_.Reload();
}

SaveStore::~SaveStore() {
    if (db_.isOpen()) preferences_.Save();
    DropStatements();
}

void SaveStore::DropStatements() {
    // Statements go before the connection they belong to.
    insert_.reset();
    select_.reset();
    exists_.reset();
    erase_.reset();
}

void SaveStore::PrepareStatements() {
    insert_ = std::make_unique<SqliteStatement>(
        db_, "INSERT OR REPLACE INTO save_values (key, type, value, checksum) VALUES (?1, ?2, ?3, ?4)");
    select_ = std::make_unique<SqliteStatement>(db_, "SELECT type, value, checksum FROM save_values WHERE key = ?1");
    exists_ = std::make_unique<SqliteStatement>(db_, "SELECT 1 FROM save_values WHERE key = ?1");
    erase_ = std::make_unique<SqliteStatement>(db_, "DELETE FROM save_values WHERE key = ?1");
}

void SaveStore::ReportOpen() const {
    if (report_.problem.empty()) return;
    if (!report_.keptAs.empty()) {
        LogError("SaveStore: the save file \"{}\" cannot be used ({}); it was kept as \"{}\" and a fresh save starts",
                 path_, report_.problem, report_.keptAs);
    } else {
        LogError("SaveStore: the save file \"{}\" cannot be used ({}); a fresh save starts", path_, report_.problem);
    }
    if (report_.inMemory && path_ != kMemory) LogError("SaveStore: saves are kept in memory only");
}

// Every value is checked once at open, so damage is reported even under a key the game never asks for
// (a flipped bit in a key name), each key in one line.
void SaveStore::VerifyChecksums() {
    try {
        SqliteStatement all(db_, "SELECT key, type, value, checksum FROM save_values WHERE checksum IS NOT NULL");
        while (all.Step()) {
            const std::string key = all.ColumnText(0);
            if (all.ColumnInt64(3) == StoreChecksum::Of(key, all.ColumnText(1), all.ColumnBlob(2))) continue;
            LogError(
                "SaveStore: the value under \"{}\" does not match its checksum (the file is damaged); it is "
                "not loaded",
                key);
            damagedKeys_.push_back(key);
        }
    } catch (const StoreError& e) {
        LogError("SaveStore: the values of \"{}\" cannot be checked: {}", path_, e.what());
    }
}

bool SaveStore::Exists(std::string_view key) {
    if (!exists_) return false;
    try {
        exists_->Reset();
        exists_->BindText(1, key);
        const bool found = exists_->Step();
        exists_->Reset();
        return found;
    } catch (const StoreError& e) {
        exists_->Reset();
        LogError("SaveStore: cannot look up \"{}\": {}", key, e.what());
        return false;
    }
}

StoreStatus SaveStore::WriteEncoded(std::string_view key, const std::string& signature,
                                    std::span<const uint8_t> bytes) {
    try {
        if (!insert_) throw StoreError("the save store is not open");
        if (fileLost()) throw StoreError("the save file could not be opened, so nothing can be saved");
        insert_->Reset();
        insert_->BindText(1, key)
            .BindText(2, signature)
            .BindBlob(3, bytes)
            .BindInt64(4, StoreChecksum::Of(key, signature, bytes))
            .Run();
        insert_->Reset();
        return StoreStatus::Ok;
    } catch (const StoreError& e) {
        if (insert_) insert_->Reset();
        // One fault, one line: the rest of a transaction that already failed is not kept anyway.
        if (!db_.groupFailed()) LogError("SaveStore: cannot save \"{}\": {}", key, e.what());
        db_.MarkGroupFailed();
        return StoreStatus::WriteFailed;
    }
}

StoreStatus SaveStore::FetchRaw(std::string_view key, std::string& stored) {
    if (!select_) return StoreStatus::Missing;
    try {
        select_->Reset();
        select_->BindText(1, key);
        if (!select_->Step()) {
            select_->Reset();
            return StoreStatus::Missing;
        }
        stored = select_->ColumnText(0);
        const std::span<const uint8_t> bytes = select_->ColumnBlob(1);
        readBuffer_.assign(bytes.begin(), bytes.end());
        // A value without a sum was written before sums were kept (or by a build that keeps none).
        const bool sumKept = !select_->ColumnIsNull(2);
        const int64_t sum = select_->ColumnInt64(2);
        select_->Reset();
        if (sumKept && sum != StoreChecksum::Of(key, stored, readBuffer_)) {
            if (std::find(damagedKeys_.begin(), damagedKeys_.end(), key) != damagedKeys_.end())
                return StoreStatus::Damaged;  // said when the file opened
            LogError(
                "SaveStore: the value under \"{}\" does not match its checksum (the file is damaged); it is "
                "not loaded",
                key);
            return StoreStatus::Damaged;
        }
        return StoreStatus::Ok;
    } catch (const StoreError& e) {
        select_->Reset();
        LogError("SaveStore: cannot load \"{}\": {}", key, e.what());
        return StoreStatus::Damaged;
    }
}

StoreStatus SaveStore::FetchEncoded(std::string_view key, const std::string& signature) {
    std::string stored;
    const StoreStatus status = FetchRaw(key, stored);
    if (status != StoreStatus::Ok) return status;
    if (stored != signature) {
        LogError("SaveStore: \"{}\" holds a value of type {}, not {}", key, stored, signature);
        return StoreStatus::TypeMismatch;
    }
    return StoreStatus::Ok;
}

StoreStatus SaveStore::LoadAny(std::string_view key, Value& out) {
    std::string stored;
    const StoreStatus status = FetchRaw(key, stored);
    if (status != StoreStatus::Ok) return status;
    if (StoreInspector::Decode(stored, readBuffer_, out) == StoreStatus::Ok) return StoreStatus::Ok;
    LogError("SaveStore: the value under \"{}\" (type {}) is damaged and cannot be read", key, stored);
    return StoreStatus::Damaged;
}

StoreStatus SaveStore::RefuseType(std::string_view key) {
    db_.MarkGroupFailed();
    LogError("SaveStore: \"{}\": the value holds an object reference, which a save cannot keep", key);
    return StoreStatus::WriteFailed;
}

StoreStatus SaveStore::ReportUnreadable(std::string_view key, StoreStatus status) {
    if (status == StoreStatus::TypeMismatch) {
        LogError("SaveStore: \"{}\" holds an array of another length than the one asked for", key);
    } else {
        LogError("SaveStore: the value under \"{}\" is damaged and cannot be read", key);
    }
    return status;
}

bool SaveStore::Delete(std::string_view key) {
    if (!erase_) return false;
    try {
        erase_->Reset();
        erase_->BindText(1, key).Run();
        erase_->Reset();
        return db_.Changes() > 0;
    } catch (const StoreError& e) {
        erase_->Reset();
        db_.MarkGroupFailed();
        LogError("SaveStore: cannot delete \"{}\": {}", key, e.what());
        return false;
    }
}

std::vector<std::string> SaveStore::Keys() {
    std::vector<std::string> keys;
    if (!db_.isOpen()) return keys;
    try {
        SqliteStatement st(db_, "SELECT key FROM save_values ORDER BY key");
        while (st.Step()) keys.push_back(st.ColumnText(0));
    } catch (const StoreError& e) {
        LogError("SaveStore: cannot list the keys: {}", e.what());
    }
    return keys;
}

}  // namespace engine
