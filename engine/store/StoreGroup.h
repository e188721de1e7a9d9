#pragma once
// The values of every key under one prefix, read from the store in one look-up (SaveStore::LoadGroup),
// then decoded key by key with the answers and messages of SaveStore::Load. A record kept as many keys
// ("_Chara1_Slot0FaceNum", "_Chara1_Slot0ClothNum", ...) is read with one query instead of one per key.
//
//     engine::StoreGroup group;
//     store.LoadGroup("_Chara1_Slot0", group);
//     group.Load("_Chara1_Slot0FaceNum", faces);
//
// The group is a copy taken when it was read. Reading the same prefix into it again costs no look-up while
// the store has not changed since (SqliteDatabase::revision), and reads it anew once anything may have;
// either way it reuses its memory. The store itself keeps what it read last the same way
// (SaveStore::LoadGroup). The values' checksums are checked together when the first value is loaded (all
// sums of a group cost little more than its longest one, StoreChecksum::OfEach); a failed sum is named
// when its key is asked for, so the keys never asked for are never named.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/StoreDecode.h"
#include "engine/store/StoreStatus.h"

namespace engine {

class StoreGroup {
public:
    // Ok, Missing, TypeMismatch or Damaged, as SaveStore::Load answers; `out` changes only on Ok.
    template <typename T>
    StoreStatus Load(std::string_view key, T& out) const;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    void Clear();

private:
    friend class SaveStore;
    // Damaged: the sum fails, not said yet; Named: said (or said by the store when it opened).
    enum class Check : uint8_t { Pending, Intact, Damaged, Named };
    struct Row {
        uint32_t at;  // where the key starts in text_; a separator, the tag, a separator and the bytes follow
        uint32_t keySize;
        uint32_t typeSize;
        uint32_t byteSize;
        int64_t sum;
        bool sumKept;
        bool reportedAtOpen;
        mutable Check check;
    };
    std::string text_;
    std::vector<Row> rows_;
    // The rows by the hash of their key (open addressing over a power of two at least twice the rows;
    // each slot a row's index + 1, 0 when empty), made when the rows are complete (ReadAs).
    std::vector<uint32_t> slots_;
    // What was read: the prefix, from which store as it stood then (unread: revision 0).
    std::string prefix_, second_;
    bool hasSecond_ = false;
    SqliteDatabase::Revision revision_;

    bool Holds(std::string_view first, std::string_view second, const SqliteDatabase::Revision& revision) const {
        return revision_.opening != 0 && revision_ == revision && prefix_ == first && second_ == second &&
               hasSecond_ == (second.data() != nullptr);
    }
    // True when the rows hold every key under `prefix` as the store stood at `revision` (the group was
    // read under a prefix that `prefix` starts with).
    bool Covers(std::string_view prefix, const SqliteDatabase::Revision& revision) const {
        return revision_.opening != 0 && revision_ == revision &&
               (prefix.starts_with(prefix_) || (hasSecond_ && prefix.starts_with(second_)));
    }
    // Adds a copy of every row of `from` whose key starts with `prefix`, in key order, its sum not checked yet.
    void CopyUnder(const StoreGroup& from, std::string_view prefix);
    // Marks the rows read as what the prefixes held at that revision, and puts them in key order.
    void ReadAs(std::string_view first, std::string_view second, const SqliteDatabase::Revision& revision);
    // A key with its type tag, bytes and sum (none for a value from before sums were kept);
    // `reportedAtOpen` when the store already said at open that the sum fails.
    void Add(std::string_view key, std::string_view type, std::span<const uint8_t> bytes, bool sumKept, int64_t sum,
             bool reportedAtOpen);
    void ReserveFirst();
    void IndexRows();
    const Row* Find(std::string_view key) const;
    // True when the row's bytes are as they were saved; says so once when they are not.
    bool Intact(const Row& row) const;
    // Checks the sum of every row not checked yet.
    void CheckPending() const;
    std::string_view KeyOf(const Row& row) const { return {text_.data() + row.at, row.keySize}; }
    std::string_view TypeOf(const Row& row) const {
        return {text_.data() + row.at + row.keySize + 1, row.typeSize};
    }
    std::span<const uint8_t> BytesOf(const Row& row) const {
        return {Bytes() + row.at + row.keySize + 1 + row.typeSize + 1, row.byteSize};
    }
    // The row as its checksum runs over it (StoreChecksum::OfEach).
    std::span<const uint8_t> JoinedOf(const Row& row) const {
        return {Bytes() + row.at, row.keySize + 1 + row.typeSize + 1 + row.byteSize};
    }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(text_.data()); }
};

template <typename T>
StoreStatus StoreGroup::Load(std::string_view key, T& out) const {
    const Row* row = Find(key);
    if (!row) return StoreStatus::Missing;
    if (!Intact(*row)) return StoreStatus::Damaged;
    return DecodeStored(key, TypeOf(*row), BytesOf(*row), out);
}

}  // namespace engine
