#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>

#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreError.h"

namespace engine {

namespace {

// The connections open in the process, and what the closed ones had changed: their sum only grows.
// The store runs on the main thread.
SqliteDatabase* g_open = nullptr;
uint64_t g_closedChanges = 0;

}  // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Open(const std::string& path) {
    Close();
    // SQLite's memory statistics take a lock around every allocation it makes; nothing reads them. This
    // must be said before SQLite's first use (later, SQLite refuses it and keeps them, which is harmless).
    [[maybe_unused]] static const int statisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw StoreError("cannot open \"" + path + "\": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    path_ = path;
    groupDepth_ = 0;
    groupFailed_ = false;
    groupEnds_ = 0;
    static uint64_t openings = 0;
    opening_ = ++openings;
    nextOpen_ = g_open;
    g_open = this;
}

void SqliteDatabase::Close() {
    if (!db_) return;
    g_closedChanges += OwnChanges();
    for (SqliteDatabase** at = &g_open; *at; at = &(*at)->nextOpen_) {
        if (*at != this) continue;
        *at = nextOpen_;
        break;
    }
    nextOpen_ = nullptr;
    // Statements are RAII and finalized by their owners first; close_v2 copes with any left over.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    groupDepth_ = 0;
    groupFailed_ = false;
}

void SqliteDatabase::Execute(std::string_view sql) {
    if (!db_) throw StoreError("the save store is not open");
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return;
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw StoreError(message);
}

long long SqliteDatabase::PragmaInt(std::string_view pragma) {
    SqliteStatement st(*this, "PRAGMA " + std::string(pragma));
    if (!st.Step()) throw StoreError("PRAGMA " + std::string(pragma) + " gave no answer");
    return st.ColumnInt64(0);
}

int SqliteDatabase::Changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

uint64_t SqliteDatabase::OwnChanges() const {
    return db_ ? static_cast<uint64_t>(sqlite3_total_changes64(db_)) + groupEnds_ : 0;
}

SqliteDatabase::Revision SqliteDatabase::revision() const {
    if (!db_) return {};
    uint64_t changes = g_closedChanges;
    for (const SqliteDatabase* open = g_open; open; open = open->nextOpen_) changes += open->OwnChanges();
    return {opening_, changes};
}

std::string SqliteDatabase::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

}  // namespace engine
