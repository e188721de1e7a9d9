// Reading any stored value back by its type tag, as the runner's `stored` shows it.
#include "engine/store/StoreInspector.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/store/SaveStore.h"

namespace {

// Runs the registered command with the key as its one argument. The command returns its error text
// and writes its result into out, so a refused key gives an empty string here and its reason
// through error.
std::string Stored(const std::string& key, std::string* error = nullptr) {
    const engine::ScriptCommand* command = engine::FindScriptCommand("stored");
    EXPECT_NE(command, nullptr);
    std::string out;
    const std::string e = (*command)({key}, out);
    if (error) *error = e;
    return out;
}

class StoreInspectorTest : public ::testing::Test {
protected:
    // The main store is shared by the whole process, so it is closed on both sides of a test to
    // keep one test's open store from reaching the next.
    void SetUp() override { engine::SaveStore::CloseMain(); }
    void TearDown() override { engine::SaveStore::CloseMain(); }
};

TEST_F(StoreInspectorTest, StoredShowsEachKindOfValueAsOneLineOfJson) {
    engine::SaveStore& store = engine::SaveStore::Main();
    engine::Array2D<int> grid(2, 3, -1);
    // Row 1, column 2 is the last cell of the second row, so the expected [-1,-1,14] shows that
    // the outer list holds rows.
    grid(1, 2) = 14;
    store.Save("Ints", std::array<int, 3>{0, 2, -5});
    store.Save("Grid", grid);
    store.Save("Locks", std::vector<bool>{true, false});
    store.Save("Name", std::string("Nilu \"Sorane\""));
    store.Save("Flag", true);
    store.Save("Empty", std::vector<std::vector<int>>{});
    store.Save("Nested", std::vector<std::vector<int>>{{1}, {}, {2, 3}});
    const std::pair<const char*, const char*> cases[] = {
        {"Ints", "[0,2,-5]"},
        {"Grid", "[[-1,-1,-1],[-1,-1,14]]"},
        {"Locks", "[true,false]"},
        {"Name", "\"Nilu \\\"Sorane\\\"\""},
        {"Flag", "true"},
        {"Empty", "[]"},
        {"Nested", "[[1],[],[2,3]]"},
        {"Missing", "null"},
    };
    for (const auto& [key, json] : cases) EXPECT_EQ(Stored(key), json) << key;
    EXPECT_FALSE(store.Exists("Missing")) << "reading writes nothing";
}

TEST_F(StoreInspectorTest, KeysThatAreNoPlainWordAreRefused) {
    // One key for each way to fail: empty, a space, a semicolon, a quote.
    for (const char* key : {"", "two words", "a;drop", "x\"y"}) {
        std::string error;
        EXPECT_EQ(Stored(key, &error), "") << key;
        EXPECT_NE(error.find("not a plain word"), std::string::npos) << key;
    }
}

TEST_F(StoreInspectorTest, BytesThatDoNotMatchTheirTagAreDamaged) {
    engine::Value out;
    // An i32 needs four bytes and gets two.
    const std::vector<uint8_t> shortInt = {1, 2};
    EXPECT_EQ(engine::StoreInspector::Decode("i32", shortInt, out), engine::StoreStatus::Damaged);
    // As a little-endian count this is 2147483647 elements with no element bytes behind it, so the
    // count has to be checked against what is left.
    const std::vector<uint8_t> hugeCount = {0xff, 0xff, 0xff, 0x7f};
    EXPECT_EQ(engine::StoreInspector::Decode("[i32]", hugeCount, out), engine::StoreStatus::Damaged);
    // The same byte is damaged under an unknown tag and valid as a bool, so here the tag alone
    // decides.
    const std::vector<uint8_t> one = {1};
    EXPECT_EQ(engine::StoreInspector::Decode("zz", one, out), engine::StoreStatus::Damaged);
    EXPECT_EQ(engine::StoreInspector::Decode("b", one, out), engine::StoreStatus::Ok);
    EXPECT_EQ(out, engine::Value(true));
}

}  // namespace
