#include "engine/store/StoreFile.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreError.h"

namespace engine {
namespace {

constexpr const char* kMemory = ":memory:";

bool IsEmptyDatabase(SqliteDatabase& db) {
    SqliteStatement st(db, "SELECT count(*) FROM sqlite_schema");
    return st.Step() && st.ColumnInt64(0) == 0;
}

}  // namespace

StoreFile::Report StoreFile::Open(SqliteDatabase& db, const std::string& path) {
    Report report;
    try {
        db.Open(path);
        if (IsEmptyDatabase(db) && db.PragmaInt("application_id") == 0) {
            CreateSchema(db);
            report.fresh = true;
            return report;
        }
        Check(db);
        return report;
    } catch (const StoreError& e) {
        report.problem = e.what();
    }
    db.Close();
    report.fresh = true;
    std::error_code ec;
    // A file that is not there has nothing to set aside (its folder is missing or not usable).
    if (path != kMemory && std::filesystem::exists(path, ec)) {
        try {
            report.keptAs = SetAside(path);
            db.Open(path);
            CreateSchema(db);
            return report;
        } catch (const StoreError& e) {
            report.problem += std::string("; and the file could not be replaced: ") + e.what();
            db.Close();
        }
    }
    report.inMemory = true;
    db.Open(kMemory);
    CreateSchema(db);
    return report;
}

void StoreFile::Check(SqliteDatabase& db) {
    const long long appId = db.PragmaInt("application_id");
    if (appId != kApplicationId) throw StoreError("the file is not a save store of this game");
    const long long version = db.PragmaInt("user_version");
    if (version > kFormatVersion)
        throw StoreError("the file has format version " + std::to_string(version) + ", newer than this build's " +
                         std::to_string(kFormatVersion));
    if (version < 1) throw StoreError("the file has no format version");
    {
        // The full check (indexes against their tables too) costs a small part of a game's load: about
        // 0.13 ms against 3.5 ms for the load of a played save, where the quick check takes 0.11 ms.
        SqliteStatement st(db, "PRAGMA integrity_check");
        if (!st.Step()) throw StoreError("the file is damaged");
        const std::string verdict = st.ColumnText(0);
        if (verdict != "ok") throw StoreError("the file is damaged: " + verdict);
    }
    // Preparing a statement over each table checks that both exist with the columns the store uses.
    SqliteStatement values(db, "SELECT key, type, value FROM save_values LIMIT 0");
    SqliteStatement prefs(db, "SELECT key, value FROM preferences LIMIT 0");
    AddChecksums(db);
}

void StoreFile::AddChecksums(SqliteDatabase& db) {
    try {
        SqliteStatement probe(db, "SELECT checksum FROM save_values LIMIT 0");
        return;
    } catch (const StoreError&) {
        // A file from before checksums: its values keep no sum (and load as they always did); new saves
        // get one. Builds that do not know the column write around it, leaving it empty.
    }
    db.Execute("ALTER TABLE save_values ADD COLUMN checksum INTEGER");
}

void StoreFile::CreateSchema(SqliteDatabase& db) {
    db.Execute(
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS save_values ("
        " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL, checksum INTEGER) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS preferences ("
        " key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kFormatVersion) +
        ";"
        "COMMIT;");
}

std::string StoreFile::SetAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path, target, ec);
    if (ec) throw StoreError("cannot rename \"" + path + "\" to \"" + target + "\": " + ec.message());
    // A journal left beside the old file belongs to it; next to a fresh file SQLite would replay it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    return target;
}

}  // namespace engine
