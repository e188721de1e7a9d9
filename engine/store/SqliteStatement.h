#pragma once
// A prepared statement that finalizes itself. Values are only ever bound, never pasted into the SQL text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct sqlite3_stmt;
struct sqlite3_value;

namespace engine {

class SqliteDatabase;

class SqliteStatement {
public:
    // Prepares the store's own constant SQL. Throws StoreError.
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    SqliteStatement& BindInt64(int index, int64_t value);
    SqliteStatement& BindText(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::span<const uint8_t> bytes);

    // True while a row is ready, false once the statement is done. Throws StoreError.
    bool Step();
    // Runs a statement that returns no rows. Throws StoreError.
    void Run();
    // Clears the bindings and rewinds, so the statement can be used again.
    void Reset();

    int64_t ColumnInt64(int column) const;
    bool ColumnIsNull(int column) const;
    std::string ColumnText(int column) const;
    // The text in place: valid until the next Step or Reset.
    std::string_view ColumnView(int column) const;
    std::span<const uint8_t> ColumnBlob(int column) const;

    // One column of the current row, fetched once and then read without further checks: cheaper than the
    // Column* calls above for a statement that reads several columns of many rows. The connection is
    // used by one thread only, so reading it this way is safe. Valid until the next Step or Reset.
    class Cell {
    public:
        bool isNull() const;
        int64_t asInt64() const;
        std::string_view text() const;
        std::span<const uint8_t> blob() const;

    private:
        friend class SqliteStatement;
        explicit Cell(sqlite3_value* value) : value_(value) {}
        sqlite3_value* value_;
    };
    Cell Column(int column) const;

private:
    SqliteDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
    void Check(int rc, const char* what);
};

}  // namespace engine
