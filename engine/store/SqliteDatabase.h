#pragma once
// A SQLite connection that closes itself. Only the store's own fixed SQL runs through Execute; every value
// from the game goes through a prepared statement with bound parameters (SqliteStatement).
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating when missing) a file, or ":memory:". Throws StoreError.
    void Open(const std::string& path);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

    // Runs the store's own constant SQL (schema, pragmas, BEGIN/COMMIT). Throws StoreError.
    void Execute(std::string_view sql);
    // Reads a pragma that answers one integer (user_version, application_id). Throws StoreError.
    long long PragmaInt(std::string_view pragma);
    std::string LastError() const;
    // Rows changed by the last statement.
    int Changes() const;

    // Tells whether the game's files may have changed between two looks: equal revisions mean no row was
    // changed (by any statement) through this or any other connection of this process and no transaction
    // group ended in between. A connection opened anew never repeats an earlier revision. Other processes
    // are not seen: the data folder is held by one run at a time (DataFolder).
    struct Revision {
        uint64_t opening = 0;
        uint64_t changes = 0;
        bool operator==(const Revision&) const = default;
    };
    Revision revision() const;

    // Transaction groups (see StoreTransaction): the outermost group owns the SQL transaction, inner ones
    // join it, and a failure anywhere inside dooms the whole group.
    int groupDepth() const { return groupDepth_; }
    bool groupFailed() const { return groupFailed_; }
    void MarkGroupFailed() {
        if (groupDepth_ > 0) groupFailed_ = true;
    }

private:
    friend class StoreTransaction;
    sqlite3* db_ = nullptr;
    std::string path_;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    uint64_t opening_ = 0;    // which opening of any connection this is
    uint64_t groupEnds_ = 0;  // outermost groups ended (a rollback restores rows without counting them)
    SqliteDatabase* nextOpen_ = nullptr;  // the process's open connections, newest first

    // Rows changed and groups ended through this connection so far.
    uint64_t OwnChanges() const;
};

}  // namespace engine
