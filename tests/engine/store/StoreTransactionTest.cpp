/*
 * Checks which writes survive when grouped writes are committed, abandoned, nested or marked as
 * failed. Put and Has run plain SQL on the same connection and know nothing of groups, so what
 * remains depends on the StoreTransaction objects around them. Nesting depth and the failure mark
 * are read from the database object, which is how an inner group can affect an outer one.
 */
#include "engine/store/StoreTransaction.h"

#include <gtest/gtest.h>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreFile.h"

using engine::SqliteDatabase;
using engine::SqliteStatement;
using engine::StoreFile;
using engine::StoreTransaction;

namespace {

class StoreTransactionTest : public ::testing::Test {
protected:
    SqliteDatabase db;
    // An in-memory database belongs to its connection, so each test starts with an empty one and
    // leaves no file behind.
    void SetUp() override { StoreFile::Open(db, ":memory:"); }

    void Put(const char* key) {
        SqliteStatement st(db, "INSERT OR REPLACE INTO save_values (key, type, value) VALUES (?1, 'b', x'01')");
        st.BindText(1, key).Run();
    }
    bool Has(const char* key) {
        SqliteStatement st(db, "SELECT 1 FROM save_values WHERE key = ?1");
        st.BindText(1, key);
        // Step is true when a row came back, so the selected constant itself doesn't matter.
        return st.Step();
    }
};

}  // namespace

TEST_F(StoreTransactionTest, CommitKeepsEveryWrite) {
    {
        StoreTransaction tx(db);
        Put("a");
        Put("b");
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_TRUE(Has("a"));
    EXPECT_TRUE(Has("b"));
    EXPECT_EQ(db.groupDepth(), 0);
}

TEST_F(StoreTransactionTest, LeavingWithoutCommitRollsBack) {
    // Written before the group opens, so it must outlive the rollback that removes "a".
    Put("before");
    {
        StoreTransaction tx(db);
        Put("a");
    }
    EXPECT_FALSE(Has("a"));
    EXPECT_TRUE(Has("before"));
}

TEST_F(StoreTransactionTest, InnerGroupJoinsTheOuterAndCommitsWithIt) {
    StoreTransaction outer(db);
    {
        StoreTransaction inner(db);
        EXPECT_FALSE(inner.outermost());
        Put("a");
        // True means that the inner group ended well, not that its write is final: the rollback of
        // the outer group below still removes "a".
        EXPECT_TRUE(inner.Commit());
    }
    Put("b");
    outer.Rollback();
    EXPECT_FALSE(Has("a"));  // the inner commit was only a part of the outer group
    EXPECT_FALSE(Has("b"));
}

TEST_F(StoreTransactionTest, InnerGroupLeftWithoutCommitDoomsTheOuter) {
    Put("before");
    StoreTransaction outer(db);
    Put("a");
    {
        // Ends without Commit, so its destructor marks the shared group as failed.
        StoreTransaction inner(db);
        Put("b");
    }
    EXPECT_TRUE(db.groupFailed());
    // Commit on a failed group returns false and rolls back at once; the checks below run while
    // outer is still in scope.
    EXPECT_FALSE(outer.Commit());
    EXPECT_FALSE(Has("a"));
    EXPECT_FALSE(Has("b"));
    EXPECT_TRUE(Has("before"));
}

TEST_F(StoreTransactionTest, FailedWriteMarkedInsideRollsEverythingBack) {
    Put("before");
    {
        StoreTransaction tx(db);
        Put("a");
        // Stands for a write that failed: the group stays open and takes "b", but can no longer be
        // committed.
        db.MarkGroupFailed();
        Put("b");
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_FALSE(Has("a"));
    EXPECT_TRUE(Has("before"));
    // The next group starts clean.
    StoreTransaction next(db);
    Put("c");
    EXPECT_TRUE(next.Commit());
    EXPECT_TRUE(Has("c"));
}

TEST_F(StoreTransactionTest, MarkingAFailureOutsideAGroupChangesNothing) {
    // With no group open there is nothing to fail. If the mark stuck, the commit below would
    // return false.
    db.MarkGroupFailed();
    EXPECT_FALSE(db.groupFailed());
    StoreTransaction tx(db);
    Put("a");
    EXPECT_TRUE(tx.Commit());
}
