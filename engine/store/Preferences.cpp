/*
 * Serves integer preferences from a map in memory and marks changed entries dirty until they are
 * known to be in the file. Save writes the dirty entries in one transaction, and Reload replaces
 * the whole map with the table's rows, all clean.
 */
#include "engine/store/Preferences.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreError.h"
#include "engine/store/StoreTransaction.h"

namespace engine {

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.value;
}

void Preferences::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
    // Marked dirty even when the value is the same as before, so the next Save writes it again.
    it->second = Entry{value, true};
}

bool Preferences::hasUnsavedChanges() const {
    for (const auto& [key, entry] : values_)
        if (entry.dirty) return true;
    return false;
}

bool Preferences::Save() {
    if (!hasUnsavedChanges()) return true;
    bool written = false;
    try {
        StoreTransaction tx(db_);
        // Inside a save group the changes reach the file only if that group commits, so they stay pending
        // (and are written again by the next Save) rather than be lost with a rolled-back group.
        written = tx.outermost();
        SqliteStatement st(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
        for (const auto& [key, entry] : values_) {
            if (!entry.dirty) continue;
            // One prepared statement serves all the rows, and SQLite refuses new bindings on a
            // stepped statement until it is reset.
            st.Reset();
            st.BindText(1, key).BindInt64(2, entry.value).Run();
        }
        if (!tx.Commit()) return false;
    } catch (const StoreError& e) {
        LogError("Preferences: cannot save: {}", e.what());
        return false;
    }
    if (!written) return true;
    // Flags are cleared after the commit, not in the write loop, so a failure part way leaves the
    // changes pending for another Save.
    for (auto& [key, entry] : values_) entry.dirty = false;
    return true;
}

void Preferences::Reload() {
    // Cleared before the read, so if the query fails, keys not yet read answer the caller's
    // default.
    values_.clear();
    try {
        SqliteStatement st(db_, "SELECT key, value FROM preferences");
        while (st.Step()) values_[st.ColumnText(0)] = Entry{static_cast<int>(st.ColumnInt64(1)), false};
    } catch (const StoreError& e) {
        LogError("Preferences: cannot read the stored preferences: {}", e.what());
    }
}

}  // namespace engine
