#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>

#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreError.h"

namespace engine {

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Open(const std::string& path) {
    Close();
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
}

void SqliteDatabase::Close() {
    if (!db_) return;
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

std::string SqliteDatabase::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

}  // namespace engine
