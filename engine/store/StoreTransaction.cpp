#include "engine/store/StoreTransaction.h"

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreError.h"

namespace engine {

StoreTransaction::StoreTransaction(SaveStore& store) : StoreTransaction(store.database()) {}

StoreTransaction::StoreTransaction(SqliteDatabase& db) : db_(db) {
    outermost_ = db_.groupDepth_ == 0;
    ++db_.groupDepth_;
    open_ = true;
    if (!outermost_) return;
    db_.groupFailed_ = false;
    try {
        db_.Execute("BEGIN IMMEDIATE");
        begun_ = true;
    } catch (const StoreError& e) {
        LogError("SaveStore: cannot start a transaction: {}", e.what());
        db_.groupFailed_ = true;
    }
}

StoreTransaction::~StoreTransaction() {
    Leave(false);
}

bool StoreTransaction::Commit() {
    const bool ok = open_ && !db_.groupFailed_;
    Leave(true);
    return ok && (!outermost_ || !db_.groupFailed_);
}

void StoreTransaction::Rollback() {
    Leave(false);
}

void StoreTransaction::Leave(bool commit) {
    if (!open_) return;
    open_ = false;
    --db_.groupDepth_;
    if (!commit) db_.groupFailed_ = true;
    if (!outermost_ || !begun_) return;  // a transaction that never began has nothing to end
    ++db_.groupEnds_;
    const bool failed = db_.groupFailed_;
    try {
        if (db_.isOpen()) db_.Execute(failed ? "ROLLBACK" : "COMMIT");
    } catch (const StoreError& e) {
        LogError("SaveStore: cannot {} a transaction: {}", failed ? "roll back" : "commit", e.what());
        db_.groupFailed_ = true;
        // A commit that failed leaves SQLite's transaction open; end it so the file keeps its previous state.
        if (!failed) {
            try {
                db_.Execute("ROLLBACK");
            } catch (const StoreError&) {
                // Nothing to roll back: SQLite already ended it.
            }
        }
        return;
    }
}

}  // namespace engine
