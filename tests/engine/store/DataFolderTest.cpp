/*
 * Checks that a data folder can be claimed by one holder at a time. Claim answers an empty string
 * on success and the reason otherwise; a claim lasts until Release, after which another object can
 * take the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/store/DataFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, AMissingFolderIsMadeAndHeldUntilReleased) {
    store_test::TempDir root;
    const std::string dir = root.file("a/b");
    engine::DataFolder first;
    ASSERT_EQ(first.Claim(dir), "");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only the lock is left";

    // Both objects live in one process, so the hold must also keep out a second claim from the
    // same run.
    engine::DataFolder second;
    EXPECT_EQ(second.Claim(dir), "another run of the game holds the data folder \"" + dir + "\"; stopping");
    EXPECT_FALSE(second.claimed());
    EXPECT_TRUE(first.claimed()) << "the holder keeps its folder";
    first.Release();
    EXPECT_EQ(second.Claim(dir), "");
}

TEST(DataFolder, NamesThatCannotHoldSavesAreRefused) {
    store_test::TempDir root;
    root.write("file", "x");
    const std::string file = root.file("file");
    const struct {
        std::string dir;
        std::string error;
    } cases[] = {
        {"", "no data folder was named"},
        {file, "the data folder \"" + file + "\" cannot be made"},
        {file + "/below", "the data folder \"" + file + "/below\" cannot be made"},
        {"/dev/null", "the data folder \"/dev/null\" cannot be made"},
    };
    for (const auto& c : cases) {
        engine::DataFolder folder;
        // rfind from position 0 tests a prefix only, so text after the expected words is allowed.
        EXPECT_EQ(folder.Claim(c.dir).rfind(c.error, 0), 0u) << c.dir << ": " << folder.Claim(c.dir);
        EXPECT_FALSE(folder.claimed());
    }
}

}  // namespace
