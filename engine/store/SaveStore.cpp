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
    selectRange_.reset();
    selectFrom_.reset();
    selectRanges_.reset();
}

void SaveStore::PrepareStatements() {
    insert_ = std::make_unique<SqliteStatement>(
        db_, "INSERT OR REPLACE INTO save_values (key, type, value, checksum) VALUES (?1, ?2, ?3, ?4)");
    select_ = std::make_unique<SqliteStatement>(db_, "SELECT type, value, checksum FROM save_values WHERE key = ?1");
    exists_ = std::make_unique<SqliteStatement>(db_, "SELECT 1 FROM save_values WHERE key = ?1");
    erase_ = std::make_unique<SqliteStatement>(db_, "DELETE FROM save_values WHERE key = ?1");
    // A prefix's keys lie between the prefix and the first string past all that start with it, so the
    // key's own index serves the look-up.
    selectRange_ = std::make_unique<SqliteStatement>(
        db_, "SELECT key, type, value, checksum FROM save_values WHERE key >= ?1 AND key < ?2 ORDER BY key");
    selectFrom_ = std::make_unique<SqliteStatement>(
        db_, "SELECT key, type, value, checksum FROM save_values WHERE key >= ?1 ORDER BY key");
    // Two ranges in one statement (the group puts the rows in key order if they come otherwise).
    selectRanges_ = std::make_unique<SqliteStatement>(
        db_,
        "SELECT key, type, value, checksum FROM save_values WHERE key >= ?1 AND key < ?2 UNION ALL "
        "SELECT key, type, value, checksum FROM save_values WHERE key >= ?3 AND key < ?4");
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
// (a flipped bit in a key name), each key in one line. The rows read are kept for the groups read before
// anything changes (a launch reads the stored avatars before it saves anything).
void SaveStore::VerifyChecksums() {
    try {
        SqliteStatement all(db_, "SELECT key, type, value, checksum FROM save_values ORDER BY key");
        while (all.Step()) {
            const std::string_view key = all.Column(0).text();
            const std::string_view type = all.Column(1).text();
            const std::span<const uint8_t> bytes = all.Column(2).blob();
            const SqliteStatement::Cell sum = all.Column(3);
            // A value without a sum was written before sums were kept (or by a build that keeps none).
            const bool damaged = !sum.isNull() && sum.asInt64() != StoreChecksum::Of(key, type, bytes);
            read_.Add(key, type, bytes, !sum.isNull(), sum.asInt64(), damaged);
            if (!damaged) continue;
            LogError(
                "SaveStore: the value under \"{}\" does not match its checksum (the file is damaged); it is "
                "not loaded",
                key);
            damagedKeys_.emplace_back(key);
        }
        read_.ReadAs("", std::string_view(), db_.revision());
    } catch (const StoreError& e) {
        read_.Clear();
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

bool SaveStore::ReportedAtOpen(std::string_view key) const {
    return std::find(damagedKeys_.begin(), damagedKeys_.end(), key) != damagedKeys_.end();
}

bool SaveStore::SumHolds(std::string_view key, std::string_view type, std::span<const uint8_t> bytes, bool sumKept,
                         int64_t sum) const {
    // A value without a sum was written before sums were kept (or by a build that keeps none).
    if (!sumKept || sum == StoreChecksum::Of(key, type, bytes)) return true;
    if (!ReportedAtOpen(key)) store_report::SumFails(key);
    return false;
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
        const bool sumKept = !select_->ColumnIsNull(2);
        const int64_t sum = select_->ColumnInt64(2);
        select_->Reset();
        return SumHolds(key, stored, readBuffer_, sumKept, sum) ? StoreStatus::Ok : StoreStatus::Damaged;
    } catch (const StoreError& e) {
        select_->Reset();
        LogError("SaveStore: cannot load \"{}\": {}", key, e.what());
        return StoreStatus::Damaged;
    }
}

namespace {

// The first string after every string that starts with `prefix`; empty when there is none (a prefix of
// nothing but 0xff bytes, or no prefix at all).
std::string PastPrefix(std::string_view prefix) {
    std::string past(prefix);
    while (!past.empty() && static_cast<unsigned char>(past.back()) == 0xff) past.pop_back();
    if (!past.empty()) past.back() = static_cast<char>(static_cast<unsigned char>(past.back()) + 1);
    return past;
}

}  // namespace

StoreStatus SaveStore::LoadGroup(std::string_view prefix, StoreGroup& out) {
    return LoadGroup(prefix, std::string_view(), out);
}

StoreStatus SaveStore::LoadGroup(std::string_view first, std::string_view second, StoreGroup& out) {
    if (!selectRange_ || !selectFrom_ || !selectRanges_) {
        out.Clear();
        return StoreStatus::Ok;  // nothing is stored where nothing opened
    }
    const SqliteDatabase::Revision revision = db_.revision();
    if (out.Holds(first, second, revision)) return StoreStatus::Ok;
    out.Clear();
    // A prefix inside the other's range is read once; the lower range goes first.
    std::string_view low = first, high = second;
    if (second.data() == nullptr || second.starts_with(first)) {
        high = {};
    } else if (first.starts_with(second)) {
        low = second;
        high = {};
    } else if (second < first) {
        std::swap(low, high);
    }
    if (CopyFromRead(low, high, revision, out)) {
        out.ReadAs(first, second, revision);
        return StoreStatus::Ok;
    }
    const std::string pastLow = PastPrefix(low), pastHigh = PastPrefix(high);
    try {
        if (high.data() == nullptr) {
            ReadRange(pastLow.empty() ? *selectFrom_ : *selectRange_, {low, pastLow}, {}, out);
        } else if (pastHigh.empty()) {
            // The higher range runs to the end of the keys: no statement takes both, so one after the other.
            ReadRange(*selectRange_, {low, pastLow}, {}, out);
            ReadRange(*selectFrom_, {high, pastHigh}, {}, out);
        } else {
            ReadRange(*selectRanges_, {low, pastLow}, {high, pastHigh}, out);
        }
        out.ReadAs(first, second, revision);
        read_ = out;
        return StoreStatus::Ok;
    } catch (const StoreError& e) {
        out.Clear();
        LogError("SaveStore: cannot load the keys under \"{}\": {}", first, e.what());
        return StoreStatus::Damaged;
    }
}

bool SaveStore::CopyFromRead(std::string_view low, std::string_view high, const SqliteDatabase::Revision& revision,
                             StoreGroup& out) const {
    const bool twoRanges = high.data() != nullptr;
    if (!read_.Covers(low, revision) || (twoRanges && !read_.Covers(high, revision))) return false;
    out.CopyUnder(read_, low);
    if (twoRanges) out.CopyUnder(read_, high);
    return true;
}

void SaveStore::ReadRange(SqliteStatement& st, std::pair<std::string_view, std::string_view> range,
                          std::pair<std::string_view, std::string_view> next, StoreGroup& out) {
    try {
        st.Reset();
        st.BindText(1, range.first);
        if (!range.second.empty()) st.BindText(2, range.second);
        if (next.first.data() != nullptr) st.BindText(3, next.first).BindText(4, next.second);
        while (st.Step()) {
            const std::string_view key = st.Column(0).text();
            const SqliteStatement::Cell sum = st.Column(3);
            out.Add(key, st.Column(1).text(), st.Column(2).blob(), !sum.isNull(), sum.asInt64(),
                    !damagedKeys_.empty() && ReportedAtOpen(key));
        }
        st.Reset();
    } catch (const StoreError&) {
        st.Reset();
        throw;
    }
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
