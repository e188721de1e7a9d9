#pragma once
// The small preferences store: integers under string keys, in a table of the save store's file. Values
// are read once when the store opens; SetInt changes them at once for every reader and Save writes the
// changes to the file in one transaction (the store also saves them when it closes).
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SqliteDatabase;

class Preferences {
public:
    explicit Preferences(SqliteDatabase& db) : db_(db) {}
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // Writes the changes since the last Save. False (with a logged error) when the file refused them;
    // they stay pending for the next Save. Inside a StoreTransaction they join it and also stay pending,
    // since that group may still roll back.
    bool Save();
    bool hasUnsavedChanges() const;

    // Reads the table again, dropping unsaved changes (the store calls it when it opens).
    void Reload();

private:
    struct Entry {
        int value = 0;
        bool dirty = false;
    };
    SqliteDatabase& db_;
    std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace engine
