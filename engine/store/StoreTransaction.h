#pragma once
// Groups many saves into one transaction: either all of them reach the file or none does. It rolls back
// unless committed. A group opened inside another joins it; a failed write or an inner group left without
// Commit dooms the outer group, so its Commit rolls everything back and answers false.
//
//     engine::StoreTransaction tx(engine::SaveStore::Main());
//     store.Save("day_Slot0", day);
//     ...
//     if (!tx.Commit()) { /* the previous save is still whole */ }
#include <string>

namespace engine {

class SqliteDatabase;
class SaveStore;

class StoreTransaction {
public:
    explicit StoreTransaction(SqliteDatabase& db);
    explicit StoreTransaction(SaveStore& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True when every write of the group reached the file (for an inner group: none failed so far).
    bool Commit();
    // Leaves the group without writing anything (also what the destructor does).
    void Rollback();
    bool outermost() const { return outermost_; }

private:
    SqliteDatabase& db_;
    bool open_ = false;
    bool outermost_ = false;
    bool begun_ = false;  // the SQL transaction started (the outermost group only)
    void Leave(bool commit);
};

}  // namespace engine
