/*
 * Holds copies of stored rows in one text buffer, with each row an offset and sizes into it, and
 * finds them by key through a hash index. A group is filled with Add or CopyUnder and then
 * completed by ReadAs, which sorts the rows and builds the index; a row added later is not found
 * until ReadAs runs again. Checksums wait until Intact meets an unchecked row, and CheckPending
 * then settles the whole group. Results are kept in each row's mutable check, so even a const Load
 * can change the group.
 */
#include "engine/store/StoreGroup.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/StoreChecksum.h"

namespace engine {

namespace store_report {

StoreStatus RefusedType(std::string_view key) {
    LogError("SaveStore: \"{}\": the value holds an object reference, which a save cannot keep", key);
    return StoreStatus::TypeMismatch;
}

StoreStatus OtherType(std::string_view key, std::string_view stored, std::string_view asked) {
    LogError("SaveStore: \"{}\" holds a value of type {}, not {}", key, stored, asked);
    return StoreStatus::TypeMismatch;
}

void SumFails(std::string_view key) {
    LogError("SaveStore: the value under \"{}\" does not match its checksum (the file is damaged); it is not loaded",
             key);
}

StoreStatus Unreadable(std::string_view key, StoreStatus status) {
    // DecodeStored compares the tags before it reads, so a mismatch reported here is put down to
    // the array's length.
    if (status == StoreStatus::TypeMismatch) {
        LogError("SaveStore: \"{}\" holds an array of another length than the one asked for", key);
    } else {
        LogError("SaveStore: the value under \"{}\" is damaged and cannot be read", key);
    }
    return status;
}

}  // namespace store_report

void StoreGroup::Clear() {
    text_.clear();
    rows_.clear();
    slots_.clear();
    prefix_.clear();
    second_.clear();
    hasSecond_ = false;
    revision_ = {};
}

void StoreGroup::ReserveFirst() {
    if (!rows_.empty()) return;
    // Two records and the lock tables (about 40 keys, a few colour tables) fit without growing step by step.
    rows_.reserve(64);
    text_.reserve(8192);
}

void StoreGroup::Add(std::string_view key, std::string_view type, std::span<const uint8_t> bytes, bool sumKept,
                     int64_t sum, bool reportedAtOpen) {
    ReserveFirst();
    // The offset is taken before the text is appended, and is an offset because text_ may move as
    // it grows. Key "LockGlasses" with tag "b" and one byte takes 11 + 1 + 1 + 1 + 1 = 15, so a
    // first row starts at 0 and the next at 15.
    rows_.push_back(Row{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(key.size()),
                        static_cast<uint32_t>(type.size()), static_cast<uint32_t>(bytes.size()), sum, sumKept,
                        reportedAtOpen, Check::Pending});
    const char separator = static_cast<char>(StoreChecksum::kSeparator);
    text_.append(key).append(1, separator).append(type).append(1, separator);
    if (!bytes.empty()) text_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void StoreGroup::CopyUnder(const StoreGroup& from, std::string_view prefix) {
    ReserveFirst();
    // Needs from's rows in key order, as ReadAs leaves them: keys sharing a prefix then stand
    // together, and the first is the lowest key not below the prefix.
    auto it = std::lower_bound(from.rows_.begin(), from.rows_.end(), prefix,
                               [&from](const Row& row, std::string_view k) { return from.KeyOf(row) < k; });
    for (; it != from.rows_.end() && from.KeyOf(*it).starts_with(prefix); ++it) {
        Row row = *it;
        row.at = static_cast<uint32_t>(text_.size());
        // The copied bytes are summed anew, and a failure is tracked by this group apart from the
        // one it came from.
        row.check = Check::Pending;
        rows_.push_back(row);
        const std::span<const uint8_t> joined = from.JoinedOf(*it);
        text_.append(reinterpret_cast<const char*>(joined.data()), joined.size());
    }
}

void StoreGroup::CheckPending() const {
    std::vector<const Row*> pending;
    std::vector<std::span<const uint8_t>> joined;
    pending.reserve(rows_.size());
    joined.reserve(rows_.size());
    for (const Row& row : rows_) {
        if (row.check != Check::Pending) continue;
        // A value without a sum was written before sums were kept (or by a build that keeps none).
        if (!row.sumKept) {
            row.check = Check::Intact;
            continue;
        }
        // Both lists grow together, so sums[i] belongs to pending[i]. The rows must not move while
        // these pointers are in use.
        pending.push_back(&row);
        joined.push_back(JoinedOf(row));
    }
    std::vector<int64_t> sums(joined.size());
    StoreChecksum::OfEach(joined, sums);
    for (size_t i = 0; i < pending.size(); ++i) {
        const Row& row = *pending[i];
        if (row.sum == sums[i]) {
            row.check = Check::Intact;
        } else {
            // A failure the store already logged at open starts as Named, so Intact refuses it
            // without a second message.
            row.check = row.reportedAtOpen ? Check::Named : Check::Damaged;
        }
    }
}

bool StoreGroup::Intact(const Row& row) const {
    if (row.check == Check::Pending) CheckPending();
    if (row.check == Check::Damaged) {
        store_report::SumFails(KeyOf(row));
        row.check = Check::Named;
    }
    return row.check == Check::Intact;
}

void StoreGroup::ReadAs(std::string_view first, std::string_view second, const SqliteDatabase::Revision& revision) {
    prefix_ = first;
    second_ = second;
    // A null data pointer means no second prefix, which Holds tells apart from an empty one.
    hasSecond_ = second.data() != nullptr;
    revision_ = revision;
    auto byKey = [this](const Row& a, const Row& b) { return KeyOf(a) < KeyOf(b); };
    // The order is what CopyUnder searches by, and it must be settled before IndexRows, whose
    // slots hold row positions.
    if (!std::is_sorted(rows_.begin(), rows_.end(), byKey)) std::sort(rows_.begin(), rows_.end(), byKey);
    IndexRows();
}

void StoreGroup::IndexRows() {
    // For 40 rows the size goes 16, 32, 64, 128. At most half the slots fill, so a probe always
    // reaches an empty one and stops.
    size_t size = 16;
    while (size < 2 * rows_.size()) size *= 2;
    slots_.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        size_t at = std::hash<std::string_view>{}(KeyOf(rows_[i])) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = static_cast<uint32_t>(i + 1);
    }
}

const StoreGroup::Row* StoreGroup::Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;  // nothing read
    const size_t mask = slots_.size() - 1;
    // Starts and steps as IndexRows does; an empty slot proves the key absent, since insertion
    // would have used it.
    for (size_t at = std::hash<std::string_view>{}(key) & mask; slots_[at] != 0; at = (at + 1) & mask) {
        const Row& row = rows_[slots_[at] - 1];
        if (KeyOf(row) == key) return &row;
    }
    return nullptr;
}

}  // namespace engine
