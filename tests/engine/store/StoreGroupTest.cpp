/*
 * Checks that a StoreGroup, filled by SaveStore::LoadGroup with the rows under one or two key
 * prefixes, answers Load with the right status, value and log lines. Damage is planted with SQL
 * through the store's own connection, which changes a row without going through Save. Tests that
 * count errors clear the recent log first, so the count covers only the step under test. The later
 * tests read groups again after saves, rollbacks, deletes, raw SQL and writes by another
 * connection, because the store may answer from rows it has already read and must notice when they
 * are out of date.
 */
#include "engine/store/StoreGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "StoreRecords.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreTransaction.h"

using engine::Array2D;
using engine::SaveStore;
using engine::StoreGroup;
using engine::StoreStatus;

namespace {

// Adds each comparison as 0 or 1. It counts whatever Recent holds, so call ClearRecent before the
// step to be measured.
size_t ErrorsLogged() {
    size_t n = 0;
    for (const auto& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Error;
    return n;
}

// Searches entries of every level, so a match alone does not show that the text was logged as an
// error.
bool Logged(const std::string& text) {
    for (const auto& e : engine::Log::Recent())
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

// Replaces a value's bytes behind the store's back, leaving its sum as it was.
void OverwriteBytes(SaveStore& store, const char* key, const std::vector<uint8_t>& bytes) {
    engine::SqliteStatement st(store.database(), "UPDATE save_values SET value = ?2 WHERE key = ?1");
    st.BindText(1, key).BindBlob(2, bytes).Run();
}

// The same with no sum at all, as a value written before sums were kept: only its decoding can tell.
void OverwriteWithoutSum(SaveStore& store, const char* key, const std::vector<uint8_t>& bytes) {
    OverwriteBytes(store, key, bytes);
    engine::SqliteStatement st(store.database(), "UPDATE save_values SET checksum = NULL WHERE key = ?1");
    st.BindText(1, key).Run();
}

// The 90 cells count up from first, so a shifted or lost cell shows in a comparison: Table(-1)
// runs from -1 to 88.
Array2D<int> Table(int first) {
    Array2D<int> t(30, 3);
    for (size_t i = 0; i < t.size(); ++i) t.cell(i) = first + static_cast<int>(i);
    return t;
}

// A girl's record beside the keys that sort next to it.
void SaveRecordAndNeighbours(SaveStore& store) {
    // Three of the eight keys saved here start with _Chara1_Slot0, and five start with _Chara1.
    // The row counts expected by the tests below rest on these numbers, so a key added here
    // changes them.
    store.Save("_Chara1_Slot0FaceNum", std::vector<int>{2, 3, 0, 0, 0, 0});
    store.Save("_Chara1_Slot0Cname", std::string("Nilu Sorane"));
    store.Save("_Chara1_Slot0ClothMateColor", Table(-1));
    store.Save("_Chara1_Slot", 1);               // shorter than the prefix
    store.Save("_Chara1_Slot1FaceNum", 9);        // another slot
    store.Save("_Chara0_Slot0FaceNum", 8);        // the boy
    store.Save("_Chara2_Slot0FaceNum", 7);
    store.Save("LockGlasses", std::vector<bool>{false, true});
}

}  // namespace

TEST(StoreGroup, HoldsEveryKeyUnderThePrefixAndNothingElse) {
    SaveStore store(":memory:");
    SaveRecordAndNeighbours(store);
    StoreGroup group;
    ASSERT_EQ(store.LoadGroup("_Chara1_Slot0", group), StoreStatus::Ok);
    EXPECT_EQ(group.size(), 3u);

    std::vector<int> faces;
    EXPECT_EQ(group.Load("_Chara1_Slot0FaceNum", faces), StoreStatus::Ok);
    EXPECT_EQ(faces, (std::vector<int>{2, 3, 0, 0, 0, 0}));
    std::string name;
    EXPECT_EQ(group.Load("_Chara1_Slot0Cname", name), StoreStatus::Ok);
    EXPECT_EQ(name, "Nilu Sorane");
    Array2D<int> table;
    EXPECT_EQ(group.Load("_Chara1_Slot0ClothMateColor", table), StoreStatus::Ok);
    EXPECT_EQ(table, Table(-1));

    engine::Log::ClearRecent();
    // A load that fails must leave its target alone; 5 is none of the values saved, so an
    // overwrite would show.
    int kept = 5;
    // The first five keys are in the store but outside the prefix. The last has the prefix but was
    // never saved. The group gives the same answer for both kinds.
    for (const char* other : {"_Chara1_Slot", "_Chara1_Slot1FaceNum", "_Chara0_Slot0FaceNum", "_Chara2_Slot0FaceNum",
                              "LockGlasses", "_Chara1_Slot0HairNum"}) {
        EXPECT_EQ(group.Load(other, kept), StoreStatus::Missing) << other;
        EXPECT_EQ(kept, 5);
    }
    EXPECT_EQ(ErrorsLogged(), 0u) << "a key outside the group is missing without a word";
}

TEST(StoreGroup, TwoPrefixesInOneGroup) {
    SaveStore store(":memory:");
    SaveRecordAndNeighbours(store);
    // Sorts after all the other keys, and no prefix ending can be formed by raising its bytes, so
    // it tests a range with no upper end.
    store.Save("\xff\xff", 6);
    StoreGroup group;
    struct Case {
        const char* first;
        const char* second;
        size_t rows;
    };
    // Overlapping prefixes must not count a row twice: _Chara1 has five rows and _Chara1_Slot0
    // three of those same five, so the answer is 5 and not 8. Separate prefixes add up, as in 3 +
    // 1 = 4.
    const Case cases[] = {
        {"_Chara1_Slot0", "Lock", 4},     // the girl's record and the lock tables, either way round
        {"Lock", "_Chara1_Slot0", 4},
        {"_Chara1", "_Chara1_Slot0", 5},  // a prefix inside the other's range is read once
        {"_Chara1_Slot0", "_Chara1", 5},
        {"Lock", "\xff", 2},              // the higher range runs to the end of the keys
    };
    // One group serves all the cases, so each look-up has to replace the rows of the one before
    // and not add to them.
    for (const Case& c : cases) {
        ASSERT_EQ(store.LoadGroup(c.first, c.second, group), StoreStatus::Ok);
        EXPECT_EQ(group.size(), c.rows) << c.first << " + " << c.second;
        std::vector<bool> locks;
        if (std::string(c.first) == "Lock" || std::string(c.second) == "Lock") {
            EXPECT_EQ(group.Load("LockGlasses", locks), StoreStatus::Ok);
            EXPECT_EQ(locks, (std::vector<bool>{false, true}));
        }
    }
    ASSERT_EQ(store.LoadGroup("_Chara1_Slot0", "Lock", group), StoreStatus::Ok);
    ASSERT_EQ(store.LoadGroup("_Chara1_Slot0", group), StoreStatus::Ok);
    EXPECT_EQ(group.size(), 3u) << "one prefix after two is another group, read anew";
}

TEST(StoreGroup, AnswersAndReportsAsAPlainLoadDoes) {
    SaveStore store(":memory:");
    store.Save("_Chara1_Slot0HairNum", std::vector<int>{1, 4});
    store.Save("_Chara1_Slot0EyeColorNum", std::vector<bool>{true, false});
    store.Save("_Chara1_Slot0HairColor", std::vector<int>{3, 3});
    store.Save("_Chara1_Slot0GlassMateColor", Table(0));
    store.Save("_Chara1_Slot0Cname", std::string("Nilu"));
    // A table cut short, and a name whose bytes were changed under an intact length.
    std::vector<uint8_t> cut(8 + 4 * 10, 0);
    // The first eight bytes give the size, 30 rows by 3 columns, lowest byte first. That calls for
    // 90 cells or 360 bytes, but only 40 follow, so decoding must find the table short.
    cut[0] = 30;
    cut[4] = 3;
    OverwriteWithoutSum(store, "_Chara1_Slot0GlassMateColor", cut);
    // The length still says 4 and four letters follow, so this decodes without trouble as Nalu.
    // Only the checksum can show that it is not what was saved.
    OverwriteBytes(store, "_Chara1_Slot0Cname", {4, 0, 0, 0, 'N', 'a', 'l', 'u'});
    StoreGroup group;
    ASSERT_EQ(store.LoadGroup("_Chara1", group), StoreStatus::Ok);

    struct Case {
        const char* key;
        StoreStatus expected;
        const char* message;
    };
    // The first two cases ask for another element type or shape. The third asks for the right
    // element type but for three elements where two are stored. The last two are damaged, one
    // found by decoding and one by its sum.
    const Case cases[] = {
        {"_Chara1_Slot0HairNum", StoreStatus::TypeMismatch, "holds a value of type [i32], not f32"},
        {"_Chara1_Slot0EyeColorNum", StoreStatus::TypeMismatch, "holds a value of type [b], not [i32]"},
        {"_Chara1_Slot0HairColor", StoreStatus::TypeMismatch, "an array of another length"},
        {"_Chara1_Slot0GlassMateColor", StoreStatus::Damaged, "is damaged and cannot be read"},
        {"_Chara1_Slot0Cname", StoreStatus::Damaged, "does not match its checksum"},
    };
    // The type asked for is fixed at compile time, so each key picks its own branch by its ending.
    // Each branch starts from a recognisable value and checks that the failed load left it as it
    // was.
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        StoreStatus status = StoreStatus::Ok;
        if (std::string(c.key).ends_with("HairNum")) {
            float asked = 0.5f;
            status = group.Load(c.key, asked);
            EXPECT_EQ(asked, 0.5f);
        } else if (std::string(c.key).ends_with("EyeColorNum")) {
            std::vector<int> asked{7};
            status = group.Load(c.key, asked);
            EXPECT_EQ(asked, std::vector<int>{7});
        } else if (std::string(c.key).ends_with("HairColor")) {
            std::array<int, 3> asked{7, 7, 7};
            status = group.Load(c.key, asked);
            EXPECT_EQ(asked[0], 7);
        } else if (std::string(c.key).ends_with("GlassMateColor")) {
            Array2D<int> asked(1, 1, 7);
            status = group.Load(c.key, asked);
            EXPECT_EQ(asked, Array2D<int>(1, 1, 7));
        } else {
            std::string asked = "kept";
            status = group.Load(c.key, asked);
            EXPECT_EQ(asked, "kept");
        }
        EXPECT_EQ(status, c.expected) << c.key;
        // Exactly one error for each failed load: none would hide the problem, and two would
        // report it twice.
        EXPECT_EQ(ErrorsLogged(), 1u) << c.key;
        EXPECT_TRUE(Logged(c.key) && Logged(c.message)) << c.key;
    }

    // The loop has already loaded this name from the same group and logged its failed sum. Asking
    // again must still return Damaged, but without a second line.
    engine::Log::ClearRecent();
    std::string name;
    EXPECT_EQ(group.Load("_Chara1_Slot0Cname", name), StoreStatus::Damaged);
    EXPECT_EQ(ErrorsLogged(), 0u) << "a value whose sum fails is named once for each time its group is read";
}

TEST(StoreGroup, AValueFoundDamagedWhenTheFileOpenedIsNotNamedAgain) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        SaveStore store(path);
        store.Save("_Chara0_Slot0FaceNum", std::vector<int>{1, 2});
        store.Save("_Chara0_Slot0Cname", std::string("Kelvo"));
        // Still a well-formed list of two numbers, now 1 and 3 where 1 and 2 were saved, so only
        // the sum gives it away.
        OverwriteBytes(store, "_Chara0_Slot0FaceNum", {2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0});
    }
    SaveStore store(path);  // names the damaged value here
    // Drops the line logged while the store opened, so the count at the end covers only the
    // group's own work.
    engine::Log::ClearRecent();
    StoreGroup group;
    ASSERT_EQ(store.LoadGroup("_Chara0", group), StoreStatus::Ok);
    std::vector<int> faces{5};
    EXPECT_EQ(group.Load("_Chara0_Slot0FaceNum", faces), StoreStatus::Damaged);
    EXPECT_EQ(faces, std::vector<int>{5});
    std::string name;
    EXPECT_EQ(group.Load("_Chara0_Slot0Cname", name), StoreStatus::Ok);
    EXPECT_EQ(name, "Kelvo");
    EXPECT_EQ(ErrorsLogged(), 0u);
}

// Reading a group again gives what the store holds now, whatever changed it since the last read.
TEST(StoreGroup, ReadAgainShowsEveryChangeSinceTheLastRead) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    SaveStore store(path);
    store.Save("_Chara1_Slot0Cname", std::string("Nilu"));
    StoreGroup group;
    // Reads into the same group every time and returns what it then holds. A load that fails for
    // any reason leaves the text (none), so a missing key and a key of the wrong type look alike
    // here.
    auto name = [&] {
        EXPECT_EQ(store.LoadGroup("_Chara1", group), StoreStatus::Ok);
        std::string n = "(none)";
        group.Load("_Chara1_Slot0Cname", n);
        return n;
    };
    EXPECT_EQ(name(), "Nilu");
    EXPECT_EQ(name(), "Nilu") << "read again with nothing changed";

    store.Save("_Chara1_Slot0Cname", std::string("Mira"));
    EXPECT_EQ(name(), "Mira") << "after a save";

    {
        // The transaction is never committed, so leaving the scope rolls it back. The read inside
        // must see the unfinished save, and the read after it must not keep that value.
        engine::StoreTransaction tx(store);
        store.Save("_Chara1_Slot0Cname", std::string("Rolled"));
        EXPECT_EQ(name(), "Rolled") << "inside a group of saves";
    }
    EXPECT_EQ(name(), "Mira") << "after the group was rolled back";

    {
        // Opened and closed within this scope; the first store gets no call of its own that would
        // tell it about the change.
        SaveStore other(path);  // another connection to the same file
        other.Save("_Chara1_Slot0Cname", std::string("Other"));
    }
    EXPECT_EQ(name(), "Other") << "after another connection wrote the file";

    // Changing only the type makes the load fail as a mismatch while the row still exists, which
    // is why the group is checked for emptiness only after the delete.
    store.database().Execute("UPDATE save_values SET type = 'i32' WHERE key = '_Chara1_Slot0Cname'");
    EXPECT_EQ(name(), "(none)") << "after SQL that went around the store";

    store.Delete("_Chara1_Slot0Cname");
    EXPECT_EQ(name(), "(none)") << "after a delete";
    EXPECT_TRUE(group.empty());

    // A group filled from one store must not take its old rows as current for another, even under
    // the same prefix.
    SaveStore fresh(":memory:");
    fresh.Save("_Chara1_Slot0Cname", std::string("Fresh"));
    ASSERT_EQ(fresh.LoadGroup("_Chara1", group), StoreStatus::Ok);
    std::string n;
    EXPECT_EQ(group.Load("_Chara1_Slot0Cname", n), StoreStatus::Ok);
    EXPECT_EQ(n, "Fresh") << "the same group read from another store";
}

TEST(StoreGroup, PrefixesAtTheEdgesOfTheKeyOrder) {
    SaveStore store(":memory:");
    // 0xff is the highest byte, so the end of this range cannot be found by raising the last byte.
    // It has to come from the byte before, which turns a into b and leaves the key b outside.
    const std::string high = "a\xff";
    store.Save(high, 1);
    // The 1 is a separate string because a hex escape takes in every hex digit that follows it.
    store.Save(high + "\xff" + "1", 2);
    store.Save("a", 3);
    store.Save("b", 4);
    StoreGroup group;
    ASSERT_EQ(store.LoadGroup(high, group), StoreStatus::Ok);
    EXPECT_EQ(group.size(), 2u) << "a prefix ending in 0xff still stops before the next key";
    EXPECT_TRUE(group.Contains(high + "\xff" + "1"));
    EXPECT_FALSE(group.Contains("b"));
    ASSERT_EQ(store.LoadGroup("", group), StoreStatus::Ok);
    EXPECT_EQ(group.size(), 4u) << "no prefix: every key";
}

namespace {

// What a group answers for each key of the file written by SaveAnsweringRecord: status, value and lines logged.
std::string Answers(const StoreGroup& group) {
    std::string out = std::to_string(group.size()) + " rows;";
    auto note = [&](const char* key, StoreStatus status, const std::string& value) {
        out += std::string(key) + "=" + std::to_string(static_cast<int>(status)) + ":" + value + ";";
    };
    // Starts the count at the loads below, leaving out whatever was logged while the store opened
    // or the group was looked up.
    engine::Log::ClearRecent();
    std::vector<int> faces;
    note("faces", group.Load("_Chara1_Slot0FaceNum", faces), faces.empty() ? "" : std::to_string(faces[1]));
    std::string name;
    note("name", group.Load("_Chara1_Slot0Cname", name), name);
    Array2D<int> table;
    note("table", group.Load("_Chara1_Slot0ClothMateColor", table), table.rows() == 0 ? "" : std::to_string(table(29, 2)));
    int boy = 0, shorter = 0, last = 0;
    note("boy", group.Load("_Chara0_Slot0FaceNum", boy), std::to_string(boy));
    note("shorter", group.Load("_Chara1_Slot", shorter), std::to_string(shorter));
    note("last", group.Load("\xff\xff", last), std::to_string(last));
    std::vector<bool> locks;
    note("locks", group.Load("LockGlasses", locks), locks.size() == 2 && locks[1] ? "1" : "");
    return out + std::to_string(ErrorsLogged()) + " errors";
}

// A record beside its neighbours, one value damaged under its sum and one kept from before sums.
void SaveAnsweringRecord(const std::string& path) {
    SaveStore store(path);
    SaveRecordAndNeighbours(store);
    store.Save("\xff\xff", 6);
    OverwriteBytes(store, "_Chara1_Slot0Cname", {4, 0, 0, 0, 'N', 'a', 'l', 'u'});
    // Encoded by the store's own writer, so the row decodes properly even without a sum. It holds
    // Table(5) in place of the saved Table(-1), so its last cell is 5 + 89 = 94 and not 88.
    OverwriteWithoutSum(store, "_Chara1_Slot0ClothMateColor", [] {
        engine::StoreWriter w;
        engine::StoreValue<Array2D<int>>::Write(Table(5), w);
        return std::vector<uint8_t>(w.bytes().begin(), w.bytes().end());
    }());
}

}  // namespace

// A group taken from what the store read (every row when the file opened, then the last group looked up)
// answers as one read from the file.
TEST(StoreGroup, RowsTheStoreAlreadyReadAnswerAsRowsReadAnew) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    SaveAnsweringRecord(path);
    struct Case {
        const char* first;
        const char* second;  // null: one prefix
    };
    // Covers one prefix and two, given in either order, one inside the other, a range with no
    // upper end, and the empty prefix that takes in every key.
    const Case cases[] = {{"_Chara1_Slot0", nullptr}, {"_Chara1_Slot0", "Lock"}, {"Lock", "_Chara1"},
                          {"_Chara", "_Chara1_Slot0"}, {"Lock", "\xff"},     {"", nullptr},
                          {"_Chara0", nullptr}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.first) + " + " + (c.second ? c.second : "(none)");
        auto load = [&](SaveStore& store, StoreGroup& group) {
            return c.second ? store.LoadGroup(c.first, c.second, group) : store.LoadGroup(c.first, group);
        };
        // A new store for each case, so that the first look-up can draw on the rows read at
        // opening and not on those of the case before.
        SaveStore store(path);  // names the damaged value
        StoreGroup opened, anew, again;
        ASSERT_EQ(load(store, opened), StoreStatus::Ok) << label;
        const std::string fromOpen = Answers(opened);
        // The save makes the rows read at opening out of date, so the next look-up has to go to
        // the file. The one after it follows with no change between, so it may reuse those rows.
        // All three must give the same answers.
        store.Save("_Chara1_Slot", 1);  // the same value again: nothing differs but the store's revision
        ASSERT_EQ(load(store, anew), StoreStatus::Ok) << label;
        EXPECT_EQ(Answers(anew), fromOpen) << label;
        ASSERT_EQ(load(store, again), StoreStatus::Ok) << label;
        EXPECT_EQ(Answers(again), fromOpen) << label << ": the rows of the last look-up";
    }
    SaveStore store(path);
    StoreGroup mine, parts;
    ASSERT_EQ(store.LoadGroup("_Chara1_Slot0", "Lock", mine), StoreStatus::Ok);
    store.Save("_Chara1_Slot", 1);
    // After this the last look-up covers the five rows of _Chara1. The narrower prefix below must
    // be cut down to its three, and Lock, which lies outside, must not be taken as empty.
    ASSERT_EQ(store.LoadGroup("_Chara1", mine), StoreStatus::Ok);
    ASSERT_EQ(store.LoadGroup("_Chara1_Slot0", parts), StoreStatus::Ok);
    EXPECT_EQ(parts.size(), 3u) << "a prefix inside the last one looked up";
    ASSERT_EQ(store.LoadGroup("Lock", parts), StoreStatus::Ok);
    EXPECT_EQ(parts.size(), 1u) << "a prefix outside it";
}

// Every kind of change is seen by a group read afterwards, however it was read before and by whom.
TEST(StoreGroup, EveryGroupReadAfterAChangeSeesIt) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    // The temporary store is gone at the end of this statement, so the file already holds the name
    // when the store under test opens it.
    SaveStore(path).Save("_Chara1_Slot0Cname", std::string("Nilu"));
    SaveStore store(path);
    auto name = [&] {
        // Being new at each call, the group carries no rows over, so an out-of-date answer could
        // only come from the store itself.
        StoreGroup group;  // a holder of its own, as each new maker is
        EXPECT_EQ(store.LoadGroup("_Chara1", "Lock", group), StoreStatus::Ok);
        std::string n = "(none)";
        group.Load("_Chara1_Slot0Cname", n);
        return n;
    };
    EXPECT_EQ(name(), "Nilu") << "as the file opened";
    EXPECT_EQ(name(), "Nilu") << "again";
    store.Save("_Chara1_Slot0Cname", std::string("Mira"));
    EXPECT_EQ(name(), "Mira") << "after a save";
    EXPECT_EQ(name(), "Mira") << "after a save, again";
    {
        engine::StoreTransaction tx(store);
        store.Save("_Chara1_Slot0Cname", std::string("Rolled"));
        EXPECT_EQ(name(), "Rolled") << "inside a group of saves";
    }
    EXPECT_EQ(name(), "Mira") << "after the group was rolled back";
    SaveStore(path).Save("_Chara1_Slot0Cname", std::string("Other"));
    EXPECT_EQ(name(), "Other") << "after another connection wrote the file";
    // Runs on the store's own connection but not through Save or Delete, so it is neither a change
    // the store made itself nor one made by another connection.
    store.database().Execute("UPDATE save_values SET type = 'i32' WHERE key = '_Chara1_Slot0Cname'");
    EXPECT_EQ(name(), "(none)") << "after SQL that went around the store";
    // The row now has the type i32, so this save must put back the type as well as the bytes for
    // the name to load again.
    store.Save("_Chara1_Slot0Cname", std::string("Back"));
    EXPECT_EQ(name(), "Back");
    store.Delete("_Chara1_Slot0Cname");
    EXPECT_EQ(name(), "(none)") << "after a delete";
}
