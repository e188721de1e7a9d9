/*
 * Runs one SQLite prepared statement from preparation to finalization, turning failed prepare,
 * bind and step calls into StoreError with the connection's message. A caller binds parameters,
 * steps, reads the current row's columns, and resets before binding again, since SQLite refuses
 * new bindings on a statement still in mid-run. The connection is held by reference and asked for
 * error texts, so the SqliteDatabase object must outlive the statement. Column reads never throw:
 * a NULL comes back as 0 or as an empty view.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreError.h"

namespace engine {

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) : db_(db) {
    if (!db.isOpen()) throw StoreError("the save store is not open");
    // The length is passed along, so the view needs no terminating zero.
    const int rc = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A throwing constructor gets no destructor call, so the handle is released here;
        // finalizing null does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw StoreError("cannot prepare a statement: " + db.LastError());
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::Check(int rc, const char* what) {
    if (rc != SQLITE_OK) throw StoreError(std::string(what) + ": " + db_.LastError());
}

SqliteStatement& SqliteStatement::BindInt64(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may
    // change or go away before Step.
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "cannot bind a text");
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const uint8_t> bytes) {
    // A zero-length blob must still bind as a blob, not as NULL: sqlite3_bind_blob64 with a null pointer
    // would store NULL, so an empty value gets a valid pointer.
    static const uint8_t kEmpty = 0;
    const void* data = bytes.empty() ? &kEmpty : bytes.data();
    Check(sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT), "cannot bind a value");
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(db_.LastError());
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // The returned code only repeats the error of the last step, which Step has already thrown.
    // Rewinding keeps the bindings, hence the separate clear; a parameter not bound again then
    // reads as NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    return std::string(ColumnView(column));
}

std::string_view SqliteStatement::ColumnView(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    // The text is fetched before its size because fetching may convert the value to UTF-8, which
    // can change the byte count.
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::span<const uint8_t> SqliteStatement::ColumnBlob(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    // SQLite gives a null pointer for a zero-length blob too, so NULL and empty look alike here;
    // ColumnIsNull tells them apart.
    if (!data || size <= 0) return {};
    return {static_cast<const uint8_t*>(data), static_cast<size_t>(size)};
}

SqliteStatement::Cell SqliteStatement::Column(int column) const {
    return Cell(sqlite3_column_value(stmt_, column));
}

bool SqliteStatement::Cell::isNull() const {
    return sqlite3_value_type(value_) == SQLITE_NULL;
}

int64_t SqliteStatement::Cell::asInt64() const {
    return sqlite3_value_int64(value_);
}

std::string_view SqliteStatement::Cell::text() const {
    const unsigned char* text = sqlite3_value_text(value_);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(value_))};
}

std::span<const uint8_t> SqliteStatement::Cell::blob() const {
    const void* data = sqlite3_value_blob(value_);
    const int size = sqlite3_value_bytes(value_);
    if (!data || size <= 0) return {};
    return {static_cast<const uint8_t*>(data), static_cast<size_t>(size)};
}

}  // namespace engine
