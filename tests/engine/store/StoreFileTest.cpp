/*
 * Runs StoreFile::Open on real files in a temporary folder, then checks both the report it returns
 * and the connection it leaves behind. A sound file must reopen with its values, a file that
 * cannot serve as a store must be set aside under a numbered name while an empty store takes its
 * place, and an unreachable path must give a store in memory. PutValue and HasValue send SQL
 * straight to save_values, so they prove the table is usable without the layer that saves values.
 * The bad-file cases share one test body and differ in how the file is made and what the problem
 * must mention.
 */
#include "engine/store/StoreFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"

using engine::SqliteDatabase;
using engine::SqliteStatement;
using engine::StoreFile;

namespace {

// Fills the three columns by hand and gives no checksum. The blob is the integer 1 in four bytes,
// lowest byte first.
void PutValue(SqliteDatabase& db, const char* key) {
    SqliteStatement st(db, "INSERT INTO save_values (key, type, value) VALUES (?1, 'i32', x'01000000')");
    st.BindText(1, key).Run();
}

bool HasValue(SqliteDatabase& db, const char* key) {
    SqliteStatement st(db, "SELECT 1 FROM save_values WHERE key = ?1");
    st.BindText(1, key);
    return st.Step();
}

}  // namespace

TEST(StoreFile, NewFileGetsTablesApplicationIdAndFormatVersion) {
    store_test::TempDir dir;
    SqliteDatabase db;
    const StoreFile::Report report = StoreFile::Open(db, dir.file("save.sqlite"));
    EXPECT_TRUE(report.fresh);
    EXPECT_TRUE(report.problem.empty());
    EXPECT_EQ(db.PragmaInt("user_version"), StoreFile::kFormatVersion);
    EXPECT_EQ(db.PragmaInt("application_id"), StoreFile::kApplicationId);
    PutValue(db, "day_Slot0");
    EXPECT_TRUE(HasValue(db, "day_Slot0"));
}

TEST(StoreFile, ReopenKeepsTheValuesAndReportsNoProblem) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        // This connection must go out of scope before the second open, so that the value can only
        // come from the file.
        SqliteDatabase db;
        StoreFile::Open(db, path);
        PutValue(db, "day_Slot0");
    }
    SqliteDatabase db;
    const StoreFile::Report report = StoreFile::Open(db, path);
    EXPECT_FALSE(report.fresh);
    EXPECT_TRUE(report.problem.empty());
    EXPECT_TRUE(HasValue(db, "day_Slot0"));
}

// Each maker gets both the path and the folder, because some write through TempDir and others
// through a database connection. The text in what becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct BadFileCase {
    const char* what;
    void (*make)(const std::string& path, const store_test::TempDir& dir);
    const char* problemMentions;
};

// Ignores the path and writes save.sqlite by name, so a caller's path must be that same file.
void WriteGarbage(const std::string&, const store_test::TempDir& dir) {
    dir.write("save.sqlite",
              std::string("this is not a database, just some text left behind\n") + std::string(4096, 'x'));
}

// A sound SQLite file that lacks the store's application id and tables, so it has to be refused
// for what it is and not for damage.
void WriteForeignDatabase(const std::string& path, const store_test::TempDir&) {
    SqliteDatabase db;
    db.Open(path);
    db.Execute("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('someone else''s file')");
}

// Made by StoreFile itself so that only the version is wrong; 99 has to stay above kFormatVersion
// for this case to hold.
void WriteNewerFormat(const std::string& path, const store_test::TempDir&) {
    SqliteDatabase db;
    StoreFile::Open(db, path);
    db.Execute("PRAGMA user_version = 99");
}

void WriteTruncatedStore(const std::string& path, const store_test::TempDir&) {
    {
        SqliteDatabase db;
        StoreFile::Open(db, path);
        // Enough rows to spread over several pages, so that halving the file loses some of them. A
        // file of 40960 bytes would be cut to 20580, which is not a whole number of pages.
        for (int i = 0; i < 200; ++i) PutValue(db, ("key" + std::to_string(i)).c_str());
    }
    // Cut the file in the middle of its pages: the header survives, the b-tree does not.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2 + 100);
}

// The application id is the store's own, which takes the check past the foreign-file case to the
// absent save_values table.
void WriteWithoutTables(const std::string& path, const store_test::TempDir&) {
    SqliteDatabase db;
    db.Open(path);
    db.Execute("CREATE TABLE other (x); PRAGMA application_id = " + std::to_string(StoreFile::kApplicationId) +
               "; PRAGMA user_version = 1");
}

class StoreFileBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(StoreFileBadFile, IsKeptAsideUntouchedAndTheStoreStartsFresh) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    GetParam().make(path, dir);
    // Measured before the open, because afterwards the path names the new store and not the bad
    // file.
    const auto sizeBefore = std::filesystem::file_size(path);

    SqliteDatabase db;
    const StoreFile::Report report = StoreFile::Open(db, path);

    EXPECT_TRUE(report.fresh);
    EXPECT_FALSE(report.inMemory);
    EXPECT_NE(report.problem.find(GetParam().problemMentions), std::string::npos) << report.problem;
    EXPECT_EQ(report.keptAs, path + ".damaged-1");
    ASSERT_TRUE(std::filesystem::exists(report.keptAs));
    EXPECT_EQ(std::filesystem::file_size(report.keptAs), sizeBefore);
    EXPECT_EQ(db.PragmaInt("user_version"), StoreFile::kFormatVersion);
    PutValue(db, "day_Slot0");
    EXPECT_TRUE(HasValue(db, "day_Slot0"));
}

INSTANTIATE_TEST_SUITE_P(Files, StoreFileBadFile,
                         ::testing::Values(BadFileCase{"garbage", WriteGarbage, "not a database"},
                                           BadFileCase{"foreign", WriteForeignDatabase, "not a save store"},
                                           BadFileCase{"newer", WriteNewerFormat, "newer"},
                                           BadFileCase{"truncated", WriteTruncatedStore, "malformed"},
                                           BadFileCase{"no_tables", WriteWithoutTables, "save_values"}),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) {
                             return std::string(info.param.what);
                         });

TEST(StoreFile, SecondDamagedFileGetsTheNextFreeName) {
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    // The second pass overwrites the fresh store left by the first; as damaged-1 is taken by then,
    // the file must go to damaged-2.
    for (int n = 1; n <= 2; ++n) {
        WriteGarbage(path, dir);
        SqliteDatabase db;
        const StoreFile::Report report = StoreFile::Open(db, path);
        EXPECT_EQ(report.keptAs, path + ".damaged-" + std::to_string(n));
    }
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-2"));
}

TEST(StoreFile, CopyTakenMidTransactionOpensWithThePreviousContents) {
    // What a crash in the middle of a save leaves on disk: the file with half-written pages and its journal.
    store_test::TempDir dir;
    const std::string path = dir.file("save.sqlite");
    const std::string crashed = dir.file("crashed.sqlite");
    SqliteDatabase db;
    StoreFile::Open(db, path);
    PutValue(db, "before");
    db.Execute("PRAGMA cache_size = 1");  // spill pages to the file before the commit
    db.Execute("BEGIN");
    for (int i = 0; i < 500; ++i) PutValue(db, ("during" + std::to_string(i)).c_str());
    // Without a journal the copy would not show an interrupted save, so the test stops here.
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    std::filesystem::copy_file(path, crashed);
    // SQLite looks for a journal named after the database file, so the copy needs the matching
    // name to be rolled back when it is opened.
    std::filesystem::copy_file(path + "-journal", crashed + "-journal");
    db.Execute("ROLLBACK");

    SqliteDatabase reopened;
    const StoreFile::Report report = StoreFile::Open(reopened, crashed);
    EXPECT_TRUE(report.problem.empty()) << report.problem;
    EXPECT_TRUE(HasValue(reopened, "before"));
    // The first and last rows of the unfinished transaction stand for all 500.
    EXPECT_FALSE(HasValue(reopened, "during0"));
    EXPECT_FALSE(HasValue(reopened, "during499"));
}

TEST(StoreFile, UnusableFolderFallsBackToMemory) {
    store_test::TempDir dir;
    SqliteDatabase db;
    // SQLite creates a missing file but not a missing folder, so this open has to fail.
    const StoreFile::Report report = StoreFile::Open(db, dir.file("missing-folder/save.sqlite"));
    EXPECT_TRUE(report.inMemory);
    EXPECT_FALSE(report.problem.empty());
    PutValue(db, "day_Slot0");
    EXPECT_TRUE(HasValue(db, "day_Slot0"));
}
