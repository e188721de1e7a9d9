#pragma once
// Opens the store's file and makes sure it is ours: the right application id, a format version this build
// reads, a sound structure and both tables. A file that fails any of this (damaged, foreign, or from a
// newer build) is never written over: it is renamed aside to "<file>.damaged-N" (with its journal) and the
// store starts on a fresh file under the original name.
#include <string>

namespace engine {

class SqliteDatabase;

class StoreFile {
public:
    // Format of the tables below; stored as PRAGMA user_version.
    static constexpr int kFormatVersion = 1;
    // "KVST", stored as PRAGMA application_id so another program's database is not taken for a save.
    static constexpr long long kApplicationId = 0x4B565354;

    struct Report {
        bool fresh = false;     // the store starts empty
        std::string problem;    // why the previous file was not used (empty when it was fine)
        std::string keptAs;     // where the previous file was put aside
        bool inMemory = false;  // the file could not be used at all; the store runs in memory
    };

    // Opens path (or ":memory:") into db, repairing as above. Throws StoreError only when not even an
    // in-memory store can be opened.
    static Report Open(SqliteDatabase& db, const std::string& path);

private:
    static void Check(SqliteDatabase& db);
    static void CreateSchema(SqliteDatabase& db);
    static void AddChecksums(SqliteDatabase& db);
    static std::string SetAside(const std::string& path);
};

}  // namespace engine
