/*
 * Runs the save store against real SQLite databases, in memory or in a temporary folder, and
 * checks what saves, loads, reopenings and rolled-back groups leave behind. Values go in through
 * Save with their type and come back through Load, which must leave the caller's variable alone
 * when it refuses. Tests of damage go round the store: StoredBytes and OverwriteBytes reach the
 * value column directly, so the saved checksum no longer fits. LogWatch counts the errors logged
 * on the way; the log is shared by the whole process, so a watch is made just before the step
 * under test.
 */
#include "engine/store/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "StoreRecords.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreTransaction.h"

using engine::Array2D;
using engine::SaveStore;
using engine::SqliteStatement;
using engine::StoreStatus;
using engine::StoreTransaction;
using namespace store_test;

namespace {

// Saves the value in a fresh in-memory store and loads it into a default-made T, which needs
// operator==. For a value that equals the default, such as false, the proof rests on the Ok
// status. The message tells a failed save, a failed load and a changed value apart.
template <typename T>
::testing::AssertionResult RoundTrips(const T& value) {
    SaveStore store(":memory:");
    if (store.Save("value_Slot0", value) != StoreStatus::Ok) return ::testing::AssertionFailure() << "save failed";
    T loaded{};
    const StoreStatus status = store.Load("value_Slot0", loaded);
    if (status != StoreStatus::Ok) return ::testing::AssertionFailure() << engine::StoreStatusName(status);
    if (!(loaded == value)) return ::testing::AssertionFailure() << "the value came back changed";
    return ::testing::AssertionSuccess();
}

// A record that mixes plain numbers, a string, a nested record and lists of records. The damage
// tests rely on how it starts: ID, Revenge, Stature, then the length of Name.
Status SampleStatus() {
    Status s;
    s.ID = 17;
    s.Revenge = true;
    s.Stature = 1.72f;
    s.Name = "Nilu Sorane";
    s.Position = {12.5f, -3.25f, 1e6f};
    s.Facing = {0.5f, 0.5f, -0.5f, 0.5f};
    s.Tint = {0.1f, 0.2f, 0.3f, 0.4f};
    s.Clock = 26500.125;
    for (int i = 0; i < 150; ++i) s.Likability.push_back(static_cast<int16_t>(i * 13 - 999));
    s.favourite = {"Onigiri", 3, 25, ItemKind::Food, 120};
    s.pocket = {{"Cola", 1, 10, ItemKind::Drink, 120}, {"Bat", 1, 0, ItemKind::Weapon, -1}};
    s.duties = {MissionRow{MissionId::Marathon, true, false}, MissionRow{MissionId::FirstDay, false, true}};
    return s;
}

// Each cell has its own value, such as 21 at row 2, column 1 and 292 in the last cell, so swapped
// rows and columns or a shifted cell would break equality.
Array2D<int> ColourTable() {
    Array2D<int> t(30, 3);
    for (size_t r = 0; r < t.rows(); ++r)
        for (size_t c = 0; c < t.cols(); ++c) t(r, c) = static_cast<int>(r * 10 + c);
    return t;
}

struct RoundTripCase {
    const char* name;
    std::function<::testing::AssertionResult()> check;
};

class SaveStoreRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Errors the store logged since the fixture started.
class LogWatch {
public:
    // Empties the shared log, so a count covers only what follows. Making a second watch resets
    // the first one's count too.
    LogWatch() { engine::Log::ClearRecent(); }
    size_t errors() const {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Error;
        return n;
    }
    bool mentions(const std::string& text) const {
        for (const auto& e : engine::Log::Recent())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
};

// Reads the raw value column, past Load and its checks. A missing key gives an empty vector, the
// same as an empty value. The bytes are copied out because the statement ends with this function.
std::vector<uint8_t> StoredBytes(SaveStore& store, const char* key) {
    SqliteStatement st(store.database(), "SELECT value FROM save_values WHERE key = ?1");
    st.BindText(1, key);
    if (!st.Step()) return {};
    const auto bytes = st.ColumnBlob(0);
    return {bytes.begin(), bytes.end()};
}

// Replaces the value alone: the checksum column keeps the sum of the old bytes, which is how a
// test makes a value damaged. A key that is not there matches no row and nothing changes.
void OverwriteBytes(SaveStore& store, const char* key, const std::vector<uint8_t>& bytes) {
    SqliteStatement st(store.database(), "UPDATE save_values SET value = ?2 WHERE key = ?1");
    st.BindText(1, key).BindBlob(2, bytes).Run();
}

}  // namespace

TEST_P(SaveStoreRoundTrip, ValueComesBackEqual) {
    EXPECT_TRUE(GetParam().check());
}

// The last argument turns each case's name into the end of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, SaveStoreRoundTrip,
    ::testing::Values(
        RoundTripCase{"bool_true", [] { return RoundTrips(true); }},
        RoundTripCase{"bool_false", [] { return RoundTrips(false); }},
        RoundTripCase{"int_negative", [] { return RoundTrips(int32_t{-1}); }},
        RoundTripCase{"int_extremes",
                      [] {
                          return RoundTrips(std::array<int32_t, 2>{std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max()});
                      }},
        RoundTripCase{"float", [] { return RoundTrips(0.14f); }},
        RoundTripCase{"float_extremes",
                      [] {
                          return RoundTrips(std::vector<float>{std::numeric_limits<float>::max(),
                                                               std::numeric_limits<float>::denorm_min(), -0.0f});
                      }},
        RoundTripCase{"string_utf8", [] { return RoundTrips(std::string("セーブ完了 English")); }},
        RoundTripCase{"string_empty", [] { return RoundTrips(std::string()); }},
        RoundTripCase{"string_with_nul", [] { return RoundTrips(std::string("a\0b", 3)); }},
        RoundTripCase{"string_like_sql", [] { return RoundTrips(std::string("'); DROP TABLE save_values; --")); }},
        RoundTripCase{"enum", [] { return RoundTrips(MissionId::Car230kmh); }},
        RoundTripCase{"enum_unsigned_narrow", [] { return RoundTrips(Quality::High); }},
        RoundTripCase{"bool_vector",
                      [] {
                          return RoundTrips(std::vector<bool>{true, false, false, true, true});
                      }},
        RoundTripCase{"bool_array",
                      [] {
                          // Five values for six places: the last is false by value-initialization
                          // and must be stored like the rest.
                          return RoundTrips(std::array<bool, 6>{true, true, false, false, true});
                      }},
        RoundTripCase{"int_vector",
                      [] {
                          return RoundTrips(std::vector<int>{3, 1, 4, 1, 5, 9, 2, 6});
                      }},
        RoundTripCase{"int_vector_empty", [] { return RoundTrips(std::vector<int>{}); }},
        RoundTripCase{"int_vector_signed",
                      [] {
                          return RoundTrips(std::vector<int>{-1, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max(), 0});
                      }},
        RoundTripCase{"int_grid_signed", [] { return RoundTrips(Array2D<int>(2, 3, -1)); }},
        RoundTripCase{"int_array",
                      [] {
                          return RoundTrips(std::array<int, 5>{-1, -1, 30, -1, 120});
                      }},
        RoundTripCase{"string_vector",
                      [] {
                          return RoundTrips(std::vector<std::string>{"Kelvo Nabu", "", "Nilu"});
                      }},
        RoundTripCase{"enum_vector",
                      [] {
                          return RoundTrips(std::vector<MissionId>{MissionId::Marathon, MissionId::None});
                      }},
        RoundTripCase{"int_grid", [] { return RoundTrips(ColourTable()); }},
        RoundTripCase{"int_grid_empty", [] { return RoundTrips(Array2D<int>(0, 3)); }},
        RoundTripCase{"bool_grid", [] { return RoundTrips(Array2D<bool>(2, 4, true)); }},
        RoundTripCase{"string_grid", [] { return RoundTrips(Array2D<std::string>(3, 2, "cell")); }},
        RoundTripCase{"record",
                      [] {
                          return RoundTrips(MissionRow{MissionId::Car230kmh, true, true});
                      }},
        RoundTripCase{"record_nested", [] { return RoundTrips(SampleStatus()); }},
        RoundTripCase{"record_vector", [] { return RoundTrips(SampleStatus().pocket); }},
        RoundTripCase{"record_vector_empty", [] { return RoundTrips(std::vector<Item>{}); }},
        RoundTripCase{"record_array",
                      [] {
                          return RoundTrips(std::array<MissionRow, 3>{MissionRow{MissionId::FirstDay, true, false},
                                                                      MissionRow{MissionId::Car230kmh, false, true},
                                                                      MissionRow{MissionId::Marathon, true, true}});
                      }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(SaveStore, RecordIsItsFieldsInOrderWithoutTags) {
    SaveStore store(":memory:");
    ASSERT_EQ(store.Save("trophys_Slot0", MissionRow{MissionId::Car230kmh, true, false, true}), StoreStatus::Ok);
    // tID as a 32-bit little-endian integer, then Clear, then Skip; Secret is not stored.
    EXPECT_EQ(StoredBytes(store, "trophys_Slot0"), (std::vector<uint8_t>{23, 0, 0, 0, 1, 0}));
    // Starts with Clear and Skip the opposite of what was saved, so a field the load missed would
    // show.
    MissionRow loaded{MissionId::None, false, true, true};
    ASSERT_EQ(store.Load("trophys_Slot0", loaded), StoreStatus::Ok);
    EXPECT_EQ(loaded.tID, MissionId::Car230kmh);
    EXPECT_TRUE(loaded.Clear);
    EXPECT_FALSE(loaded.Skip);
    EXPECT_FALSE(loaded.Secret);  // a fresh record fills only the stored fields
}

TEST(SaveStore, StoredListLengthReplacesTheListInMemory) {
    SaveStore store(":memory:");
    Status stored = SampleStatus();
    // The stored list is shorter than the 150 entries already in memory. Writing over the first 40
    // and leaving the other 110 would fail the size check below.
    stored.Likability.resize(40);
    ASSERT_EQ(store.Save("CharacterStatus17_Slot0", stored), StoreStatus::Ok);
    Status loaded = SampleStatus();
    ASSERT_EQ(store.Load("CharacterStatus17_Slot0", loaded), StoreStatus::Ok);
    EXPECT_EQ(loaded.Likability.size(), 40u);
    EXPECT_EQ(loaded, stored);
}

// A key that was never saved is an ordinary answer, told apart from damage by its status: the
// caller's starting value stays in use and no error is logged.
TEST(SaveStore, MissingKeyLeavesTheValueAndLogsNothing) {
    SaveStore store(":memory:");
    LogWatch log;
    int day = 12;
    EXPECT_FALSE(store.Exists("day_Slot0"));
    EXPECT_EQ(store.Load("day_Slot0", day), StoreStatus::Missing);
    EXPECT_EQ(day, 12);
    EXPECT_EQ(log.errors(), 0u);
}

struct MismatchCase {
    const char* name;
    std::function<StoreStatus(SaveStore&)> saveThenLoad;
};

class SaveStoreMismatch : public ::testing::TestWithParam<MismatchCase> {};

// Builds a check that saves one value and loads its key into a variable of another type. Both
// values are captured by copy, since the check runs after the parameter list was built, and the
// lambda is mutable because Load is given the captured asked to write to.
template <typename Stored, typename Asked>
std::function<StoreStatus(SaveStore&)> StoreAs(Stored stored, Asked asked) {
    return [stored, asked](SaveStore& store) mutable {
        store.Save("key_Slot0", stored);
        const Asked before = asked;
        const StoreStatus status = store.Load("key_Slot0", asked);
        EXPECT_TRUE(asked == before) << "the value in memory changed";
        return status;
    };
}

TEST_P(SaveStoreMismatch, AnswersTypeMismatchKeepsTheValueAndLogs) {
    SaveStore store(":memory:");
    // Made after the store, so lines logged while opening do not count.
    LogWatch log;
    EXPECT_EQ(GetParam().saveThenLoad(store), StoreStatus::TypeMismatch);
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(log.mentions("key_Slot0"));
}

// The stored type is compared, not converted: an enum is refused as an int although MissionId is
// stored in four bytes like an int32. A list of two asked for as an array of six is a mismatch as
// well, not damage.
INSTANTIATE_TEST_SUITE_P(
    Types, SaveStoreMismatch,
    ::testing::Values(MismatchCase{"int_as_float", StoreAs(7, 1.5f)}, MismatchCase{"float_as_int", StoreAs(0.14f, 3)},
                      MismatchCase{"bool_as_int", StoreAs(true, 0)},
                      MismatchCase{"int_as_string", StoreAs(7, std::string("x"))},
                      MismatchCase{"enum_as_int", StoreAs(MissionId::Marathon, 0)},
                      MismatchCase{"int_as_int_array", StoreAs(7, std::vector<int>{1})},
                      MismatchCase{"int_array_as_bool_array", StoreAs(std::vector<int>{1}, std::vector<bool>{true})},
                      MismatchCase{"array_of_other_length",
                                   StoreAs(std::vector<bool>{true, false}, std::array<bool, 6>{})},
                      MismatchCase{"grid_as_list", StoreAs(ColourTable(), std::vector<int>{})},
                      MismatchCase{"record_as_other_record", StoreAs(MissionRow{}, Item{})},
                      MismatchCase{"record_list_as_record", StoreAs(std::vector<Item>{Item{}}, Item{})}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

// Each damaged body is written over the same record and still stands under the right type, so the
// load must refuse it for its bytes and not for its type.
TEST(SaveStore, DamagedValueAnswersDamagedKeepsTheValueAndLogs) {
    const Status sample = SampleStatus();
    SaveStore store(":memory:");
    ASSERT_EQ(store.Save("CharacterStatus17_Slot0", sample), StoreStatus::Ok);
    const std::vector<uint8_t> good = StoredBytes(store, "CharacterStatus17_Slot0");

    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> hugeCount = good;
    // The name's length: a count far beyond the bytes that follow must not be believed.
    const uint8_t huge[4] = {0xff, 0xff, 0xff, 0x7f};
    // The length of Name sits at byte 9, after four bytes of ID, one of Revenge and four of
    // Stature. In little-endian order the new count is 0x7fffffff, over two billion.
    std::memcpy(hugeCount.data() + 4 + 1 + 4, huge, 4);
    std::vector<uint8_t> badBool = good;
    // Byte 4 is Revenge, right after ID. A bool is stored as 0 or 1, so 7 is damage and must not
    // be read as true.
    badBool[4] = 7;

    for (const auto& bytes : {cut, longer, hugeCount, badBool, std::vector<uint8_t>{}}) {
        OverwriteBytes(store, "CharacterStatus17_Slot0", bytes);
        LogWatch log;
        Status loaded;
        // A marker that would be lost if the load filled fields before it had accepted the whole
        // record.
        loaded.Name = "kept";
        EXPECT_EQ(store.Load("CharacterStatus17_Slot0", loaded), StoreStatus::Damaged);
        EXPECT_EQ(loaded.Name, "kept");
        EXPECT_EQ(log.errors(), 1u);
    }
}

// Bool lists (either form), integer lists and integer tables are read in one pass over their bytes. Without a sum to
// catch it first, each kind of damage is still Damaged, keeps the value in memory and is named once.
TEST(SaveStore, DamagedListsAndTablesOfPlainValuesAnswerDamaged) {
    SaveStore store(":memory:");
    ASSERT_EQ(store.Save("LockGlasses", std::vector<bool>{true, false, true}), StoreStatus::Ok);
    ASSERT_EQ(store.Save("HairColor", std::vector<int>{-1, 2, 3}), StoreStatus::Ok);
    ASSERT_EQ(store.Save("GlassMateColor", Array2D<int>(2, 3, -1)), StoreStatus::Ok);
    // Lays out words as little-endian 32-bit integers, then the tail bytes as they are.
    // bytesOf({2, 1}, {2, 0, 0}) gives a count of 2, the integer 1 and three bytes of a second
    // integer: 11 bytes where 12 are due.
    auto bytesOf = [](std::vector<uint32_t> words, std::vector<uint8_t> tail) {
        std::vector<uint8_t> out;
        for (uint32_t w : words)
            for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(w >> (8 * b)));
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    struct Case {
        const char* key;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"LockGlasses", bytesOf({3}, {1, 0})},                      // one entry short
        {"LockGlasses", bytesOf({3}, {1, 0, 1, 0})},                // one byte too many
        {"LockGlasses", bytesOf({3}, {1, 2, 1})},                   // a bool that is neither 0 nor 1
        {"HairColor", bytesOf({2, 1}, {2, 0, 0})},                  // the last integer cut short
        {"HairColor", bytesOf({2, 1, 2}, {0})},                     // a byte past the last integer
        {"GlassMateColor", bytesOf({2, 3, 1, 2, 3, 4, 5}, {})},     // five cells of six
        {"GlassMateColor", bytesOf({2, 3, 1, 2, 3, 4, 5, 6}, {9})}, // a byte past the last cell
    };
    for (const Case& c : cases) {
        OverwriteBytes(store, c.key, c.bytes);
        // Removes the sum from every row, since a value without one is not tested against it. What
        // refuses these bytes is then the reading of the value itself.
        SqliteStatement(store.database(), "UPDATE save_values SET checksum = NULL").Run();
        LogWatch log;
        // Each variable starts with one marker entry, so a load that cleared, resized or partly
        // filled it would show in the comparisons below.
        std::vector<bool> locks{false};
        engine::BoolList lockBytes{{7}};
        std::vector<int> colours{7};
        Array2D<int> table(1, 1, 7);
        std::vector<StoreStatus> statuses;
        const std::string key = c.key;
        // The same bytes are read in both forms of a bool list, so this key gives two statuses and
        // two logged errors, the others one each.
        if (key == "LockGlasses") statuses = {store.Load(key, locks), store.Load(key, lockBytes)};
        if (key == "HairColor") statuses = {store.Load(key, colours)};
        if (key == "GlassMateColor") statuses = {store.Load(key, table)};
        for (StoreStatus status : statuses)
            EXPECT_EQ(status, StoreStatus::Damaged) << key << " of " << c.bytes.size() << " bytes";
        EXPECT_EQ(locks, std::vector<bool>{false});
        EXPECT_EQ(lockBytes.entries, std::vector<uint8_t>{7});
        EXPECT_EQ(colours, std::vector<int>{7});
        EXPECT_EQ(table, Array2D<int>(1, 1, 7));
        EXPECT_EQ(log.errors(), statuses.size()) << key;
    }
    // And whole, they read back as saved.
    const Case whole[] = {{"LockGlasses", bytesOf({3}, {1, 0, 1})},
                          {"HairColor", bytesOf({2, 0xffffffffu, 0x80000000u}, {})},
                          {"GlassMateColor", bytesOf({1, 2, 0xfffffffeu, 7}, {})}};
    // The rows still have no checksum from the loop above, and OverwriteBytes adds none, so these
    // handmade bytes load although no Save wrote them.
    for (const Case& c : whole) OverwriteBytes(store, c.key, c.bytes);
    std::vector<bool> locks;
    engine::BoolList lockBytes;
    std::vector<int> colours;
    Array2D<int> table;
    EXPECT_EQ(store.Load("LockGlasses", locks), StoreStatus::Ok);
    EXPECT_EQ(locks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(store.Load("LockGlasses", lockBytes), StoreStatus::Ok);
    EXPECT_EQ(lockBytes.entries, (std::vector<uint8_t>{1, 0, 1}));
    // A list saved one byte to an entry is a bool list like any other.
    ASSERT_EQ(store.Save("LockHairAcce", engine::BoolList{{0, 1, 1}}), StoreStatus::Ok);
    EXPECT_EQ(store.Load("LockHairAcce", locks), StoreStatus::Ok);
    EXPECT_EQ(locks, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(store.Load("HairColor", colours), StoreStatus::Ok);
    EXPECT_EQ(colours, (std::vector<int>{-1, std::numeric_limits<int>::min()}));
    EXPECT_EQ(store.Load("GlassMateColor", table), StoreStatus::Ok);
    // The first two words are the size, 1 row by 2 columns, and the rest are cells: 0xfffffffe
    // reads as -2.
    Array2D<int> expected(1, 2);
    expected(0, 0) = -2;
    expected(0, 1) = 7;
    EXPECT_EQ(table, expected);
}

TEST(SaveStore, DamagedGridSizeIsRejectedBeforeAllocating) {
    SaveStore store(":memory:");
    ASSERT_EQ(store.Save("MateUVOffsetNum", ColourTable()), StoreStatus::Ok);
    std::vector<uint8_t> bytes = StoredBytes(store, "MateUVOffsetNum");
    for (int i = 0; i < 8; ++i) bytes[i] = 0xff;  // rows and cols both near 2^32
    OverwriteBytes(store, "MateUVOffsetNum", bytes);
    Array2D<int> loaded;
    // Rows times columns would come near 2^64 cells, and four bytes for each would overflow a
    // 64-bit size. The answer has to be Damaged, with no attempt to make such a table.
    EXPECT_EQ(store.Load("MateUVOffsetNum", loaded), StoreStatus::Damaged);
}

// A key has one row: a second save replaces both the value and its type. Keys come back sorted,
// not in the order of saving.
TEST(SaveStore, SaveReplacesValueAndTypeAndDeleteAndKeysFollow) {
    SaveStore store(":memory:");
    EXPECT_EQ(store.Save("b_key", 1), StoreStatus::Ok);
    EXPECT_EQ(store.Save("a_key", 2), StoreStatus::Ok);
    EXPECT_EQ(store.Save("b_key", std::string("now a string")), StoreStatus::Ok);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a_key", "b_key"}));
    std::string text;
    EXPECT_EQ(store.Load("b_key", text), StoreStatus::Ok);
    EXPECT_EQ(text, "now a string");

    EXPECT_TRUE(store.Delete("a_key"));
    EXPECT_FALSE(store.Delete("a_key"));
    EXPECT_FALSE(store.Exists("a_key"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b_key"}));
}

TEST(SaveStore, KeysThatLookLikeSqlAreJustKeys) {
    SaveStore store(":memory:");
    // Pasted into the text of a DELETE, this key would close the quote and match every row through
    // '1'='1'. Treated as plain text it matches one row, so "other" must survive.
    const std::string key = "x' OR '1'='1'; DROP TABLE save_values; --";
    ASSERT_EQ(store.Save(key, 5), StoreStatus::Ok);
    ASSERT_EQ(store.Save("other", 6), StoreStatus::Ok);
    EXPECT_TRUE(store.Delete(key));
    int other = 0;
    EXPECT_EQ(store.Load("other", other), StoreStatus::Ok);
    EXPECT_EQ(other, 6);
}

TEST(SaveStore, TransactionCommitWritesEverySave) {
    SaveStore store(":memory:");
    {
        StoreTransaction tx(store);
        for (int id = 1; id <= 20; ++id) store.Save("CharacterStatus" + std::to_string(id) + "_Slot0", id);
        store.Save("SavedStatus_Slot0", std::vector<int>{1, 2, 3});
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(store.Keys().size(), 21u);
}

TEST(SaveStore, TransactionNotCommittedLeavesThePreviousSave) {
    SaveStore store(":memory:");
    store.Save("day_Slot0", 3);
    {
        // Leaving this block without Commit rolls the group back: the new day is undone, and the
        // key first saved in it disappears.
        StoreTransaction tx(store);
        store.Save("day_Slot0", 4);
        store.Save("new_Slot0", true);
        int inside = 0;
        store.Load("day_Slot0", inside);
        EXPECT_EQ(inside, 4);  // reads inside the group see its writes
    }
    int day = 0;
    EXPECT_EQ(store.Load("day_Slot0", day), StoreStatus::Ok);
    EXPECT_EQ(day, 3);
    EXPECT_FALSE(store.Exists("new_Slot0"));
}

TEST(SaveStore, FailedWriteMidTransactionKeepsThePreviousSaveWhole) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        store.Save("day_Slot0", 3);
        // 46 records of six bytes take 276 bytes, well over the limit of 64 set further down,
        // while the day fits.
        store.Save("trophys_Slot0", std::vector<MissionRow>(46));
    }
    SaveStore store(path);
    LogWatch log;
    // Values over 64 bytes are refused by the file from now on: the record list below cannot be written.
    sqlite3_limit(store.database().handle(), SQLITE_LIMIT_LENGTH, 64);
    {
        // The group goes on after a failed write: the saves before and after it answer Ok, but
        // Commit answers false and nothing of the group is kept.
        StoreTransaction tx(store);
        EXPECT_EQ(store.Save("day_Slot0", 4), StoreStatus::Ok);
        EXPECT_EQ(store.Save("trophys_Slot0", std::vector<MissionRow>(46, MissionRow{MissionId::Marathon, true})),
                  StoreStatus::WriteFailed);
        EXPECT_EQ(store.Save("Saved", std::vector<bool>{true, false}), StoreStatus::Ok);
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_GE(log.errors(), 1u);
    sqlite3_limit(store.database().handle(), SQLITE_LIMIT_LENGTH, 1'000'000'000);

    // A second store on the same file sees what was written there, not what the first may still
    // have in memory.
    SaveStore reopened(path);
    int day = 0;
    std::vector<MissionRow> rows;
    EXPECT_EQ(reopened.Load("day_Slot0", day), StoreStatus::Ok);
    EXPECT_EQ(day, 3);
    EXPECT_EQ(reopened.Load("trophys_Slot0", rows), StoreStatus::Ok);
    EXPECT_EQ(rows, std::vector<MissionRow>(46));
    EXPECT_FALSE(reopened.Exists("Saved"));
}

TEST(SaveStore, AFileThatRefusesWritesFailsTheWholeSaveWithOneError) {
    store_test::TempDir dir;
    SaveStore store(dir.file("save.sqlite"));
    store.Save("day_Slot0", 3);
    store.database().Execute("PRAGMA query_only = 1");
    LogWatch log;
    {
        StoreTransaction tx(store);
        // Each save answers its own failure, but the 50 of them share one cause and the log gets a
        // single line.
        for (int i = 0; i < 50; ++i) EXPECT_EQ(store.Save("key" + std::to_string(i), i), StoreStatus::WriteFailed);
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_EQ(log.errors(), 1u) << "one fault, one line";
    EXPECT_TRUE(log.mentions("readonly"));
}

TEST(SaveStore, AFileThatCannotBeOpenedRunsInMemoryAndEverySaveFails) {
    store_test::TempDir dir;
    LogWatch log;
    // SQLite creates a missing file but not a missing folder, so this open fails.
    SaveStore store(dir.file("missing/save.sqlite"));
    EXPECT_TRUE(store.fileLost());
    EXPECT_TRUE(store.openReport().keptAs.empty());
    EXPECT_FALSE(log.mentions("cannot rename")) << "there was no file to set aside";
    // Memory could take the value but would lose it on exit, so the save is answered as failed and
    // the key does not exist afterwards, not even for this run.
    EXPECT_EQ(store.Save("day_Slot0", 1), StoreStatus::WriteFailed);
    EXPECT_FALSE(store.Exists("day_Slot0"));
    EXPECT_FALSE(SaveStore(":memory:").fileLost()) << "a store meant for memory saves there";
}

TEST(SaveStore, AFlippedBitInAValueOrAKeyIsFoundByItsChecksumAndNamedOnce) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        store.Save("Money_Slot0", 500);
        store.Save("Name_Slot0", std::string("Sakura"));
        store.Save("day_Slot0", 3);
        // 500 is stored as the bytes f4 01 00 00; with the second byte changed to 11 they read
        // 0x11f4, which is 4596.
        std::vector<uint8_t> bytes = StoredBytes(store, "Money_Slot0");
        bytes[1] ^= 0x10;  // 500 becomes 4596: still a sound int32, so only the sum can tell
        OverwriteBytes(store, "Money_Slot0", bytes);
        // Changes the key and leaves the value and its sum alone, so the sum must cover the key as
        // well.
        store.database().Execute("UPDATE save_values SET key = 'Nbme_Slot0' WHERE key = 'Name_Slot0'");
    }
    // Made before the store this time: opening checks the sums itself, so the renamed key is
    // reported before any load asks for it.
    LogWatch log;
    SaveStore store(path);
    EXPECT_TRUE(log.mentions("\"Nbme_Slot0\" does not match its checksum")) << "a renamed key is reported too";
    int money = 7;
    EXPECT_EQ(store.Load("Money_Slot0", money), StoreStatus::Damaged);
    EXPECT_EQ(money, 7);
    int day = 0;
    EXPECT_EQ(store.Load("day_Slot0", day), StoreStatus::Ok) << "the rest loads";
    EXPECT_EQ(day, 3);
    EXPECT_EQ(log.errors(), 2u) << "one line for each damaged value, however often it is asked for";
    EXPECT_TRUE(store.openReport().problem.empty()) << "the file itself is kept";
}

TEST(SaveStore, AFileFromBeforeChecksumsLoadsAsBeforeAndGetsSumsForNewSaves) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        store.Save("day_Slot0", 3);
        // Imitates an older file by removing the column that holds the sums.
        store.database().Execute("ALTER TABLE save_values DROP COLUMN checksum");
    }
    LogWatch log;
    {
        // Opening has to make the column again, or the save below would have nowhere to keep its
        // sum. The old row has none and loads without an error.
        SaveStore store(path);
        int day = 0;
        EXPECT_EQ(store.Load("day_Slot0", day), StoreStatus::Ok);
        EXPECT_EQ(day, 3);
        EXPECT_EQ(store.Save("day_Slot0", 4), StoreStatus::Ok);
        std::vector<uint8_t> bytes = StoredBytes(store, "day_Slot0");
        // Turns 4 into 5, a sound int32 that only a checksum can refuse.
        bytes[0] ^= 1;
        OverwriteBytes(store, "day_Slot0", bytes);
        EXPECT_EQ(store.Load("day_Slot0", day), StoreStatus::Damaged) << "a value saved now carries its sum";
    }
    EXPECT_EQ(log.errors(), 1u);
}

TEST(SaveStore, ReopenedFileKeepsValuesPreferencesAndFormatVersion) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        EXPECT_TRUE(store.openReport().fresh);
        store.Save("CharacterStatus17_Slot0", SampleStatus());
        store.Save("LockHairGirl", std::vector<bool>{true, true, false});
        store.preferences().SetInt("InputType", 2);
        EXPECT_TRUE(store.preferences().Save());
    }
    SaveStore store(path);
    EXPECT_FALSE(store.openReport().fresh);
    // user_version is a number SQLite keeps in the file for the application; here it holds the
    // format version.
    EXPECT_EQ(store.database().PragmaInt("user_version"), engine::StoreFile::kFormatVersion);
    Status loaded;
    EXPECT_EQ(store.Load("CharacterStatus17_Slot0", loaded), StoreStatus::Ok);
    EXPECT_EQ(loaded, SampleStatus());
    std::vector<bool> locks;
    EXPECT_EQ(store.Load("LockHairGirl", locks), StoreStatus::Ok);
    EXPECT_EQ(locks, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(store.preferences().GetInt("InputType", 0), 2);
}

TEST(SaveStore, DamagedFileIsKeptAsideReportedAndTheGameStartsFresh) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    // A SQLite file starts with a fixed header, and this text does not, so it cannot be opened as
    // a database.
    dir.write("save.sqlite", "not a save at all " + std::string(2000, '?'));
    LogWatch log;
    SaveStore store(path);
    EXPECT_TRUE(store.openReport().fresh);
    // The bad file is renamed, not deleted, which frees its name for the new, empty store.
    EXPECT_EQ(store.openReport().keptAs, path + ".damaged-1");
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(log.mentions(".damaged-1"));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.Save("day_Slot0", 1), StoreStatus::Ok);
}

TEST(SaveStore, RecordHoldingAnObjectReferenceIsRefused) {
    struct Holder {
        engine::Ref<engine::GameObject> target;
        static void Reflect(engine::RecordReflector<Holder>& r) { r.field("target", &Holder::target); }
    };
    SaveStore store(":memory:");
    LogWatch log;
    StoreTransaction tx(store);
    // Holder{} sets no target, so it is the kind of field that is refused, not what it points to.
    EXPECT_EQ(store.Save("holder", Holder{}), StoreStatus::WriteFailed);
    EXPECT_FALSE(store.Exists("holder"));
    EXPECT_FALSE(tx.Commit());  // a save that lost a value is not a whole save
    EXPECT_EQ(log.errors(), 1u);
}

TEST(Preferences, GetIntAnswersTheDefaultUntilSet) {
    SaveStore store(":memory:");
    engine::Preferences& prefs = store.preferences();
    EXPECT_FALSE(prefs.HasKey("InputType"));
    EXPECT_EQ(prefs.GetInt("InputType", 0), 0);
    // Asking with a default does not store it: a second default gets its own answer.
    EXPECT_EQ(prefs.GetInt("InputType", 3), 3);
    prefs.SetInt("InputType", 1);
    EXPECT_TRUE(prefs.HasKey("InputType"));
    EXPECT_EQ(prefs.GetInt("InputType", 0), 1);
    // The preferences are their own table: a save value of the same name is another thing.
    EXPECT_FALSE(store.Exists("InputType"));
}

TEST(Preferences, ChangesReachTheFileOnSaveOrWhenTheStoreCloses) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        store.preferences().SetInt("InputType", 2);
        EXPECT_TRUE(store.preferences().hasUnsavedChanges());
        EXPECT_TRUE(store.preferences().Save());
        EXPECT_FALSE(store.preferences().hasUnsavedChanges());
        // Not followed by a Save: closing the store has to write it, or the reopened file would
        // answer 2.
        store.preferences().SetInt("InputType", 1);
    }
    SaveStore store(path);
    EXPECT_EQ(store.preferences().GetInt("InputType", 0), 1);
}

TEST(Preferences, SavedInsideARolledBackSaveGroupStayPending) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        {
            StoreTransaction tx(store);
            store.preferences().SetInt("InputType", 2);
            // Answers true because the write itself went through, but it went into the open group
            // and is undone with it.
            EXPECT_TRUE(store.preferences().Save());
        }  // the group rolls back
        // The rollback has to leave the change marked as unsaved, while the value in memory stays
        // 2. Without that mark, closing the store would have nothing to write and the setting
        // would be lost.
        EXPECT_TRUE(store.preferences().hasUnsavedChanges());
        EXPECT_EQ(store.preferences().GetInt("InputType", 0), 2);
    }
    SaveStore store(path);
    EXPECT_EQ(store.preferences().GetInt("InputType", 0), 2);  // written when the store closed
}

TEST(SaveStore, MainOpensTheFileInTheDataFolder) {
    store_test::TempDir dir;
    // Neither folder exists yet, so OpenMain has to make both.
    const std::string dataDir = (dir.path() / "data" / "nested").string();
    SaveStore& store = SaveStore::OpenMain(dataDir);
    EXPECT_EQ(&SaveStore::Main(), &store);
    EXPECT_EQ(store.Save("Started", true), StoreStatus::Ok);
    // The main store is shared by the whole process. After this call store is not used again; the
    // next OpenMain gives the reference to work with.
    SaveStore::CloseMain();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / SaveStore::kFileName));
    SaveStore& again = SaveStore::OpenMain(dataDir);
    bool started = false;
    EXPECT_EQ(again.Load("Started", started), StoreStatus::Ok);
    EXPECT_TRUE(started);
    SaveStore::CloseMain();
}
