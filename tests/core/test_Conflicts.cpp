#include "DbFixture.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace {

// PostgreSQL ends a transaction for a deadlock or a serialization failure, which SQLite's one
// writer at a time never meets; both end a wait for another writer at their limit.
class Conflicts : public EmptyDbTest {
protected:
    void SetUp() override
    {
        EmptyDbTest::SetUp();
        ASSERT_TRUE(db::PrepareSchema());
        ASSERT_TRUE(db::EnsureTable({QStringLiteral("tbl_Sample"),
                                     {db::Key(QStringLiteral("SampleID")), db::Text(QStringLiteral("Name"), 50)}}));
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('first')"));
    }
    // One attempt of a document's save: its transaction, ended by the server as `state` while
    // `failing` attempts remain, else a row and its commit. A failure says so, as a save does.
    bool Attempt(const char* state)
    {
        ++attempts;
        db::Transaction tx(gConn);
        QString error;
        const bool done = tx.Active() && gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('saved')", {}, &error)
            && (attempts > failing
                || gConn.Execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'ended' USING ERRCODE = '%1'; END $$")
                                     .arg(QLatin1String(state)),
                                 {}, &error))
            && tx.Commit();
        if (!done)
            MsgBox(QStringLiteral("Save Error: ") + error);
        return done;
    }
    static bool OnPostgres() { return gConn.GetBackend() == db::Backend::PostgreSQL; }
    int Saved() const { return ExecScalar("SELECT COUNT(*) FROM tbl_Sample WHERE Name = 'saved'").toInt(); }
    int attempts = 0;
    int failing = 0;
};

} // namespace

TEST_F(Conflicts, ATransactionEndedAsADeadlockOrSerializationFailureRunsAgainUnseen)
{
    if (!OnPostgres())
        GTEST_SKIP() << "PostgreSQL only";
    for (const char* state : {"40P01", "40001"}) {
        attempts = 0;
        failing = 2;
        msgs.Clear();
        EXPECT_TRUE(db::RetryOnConflict(gConn, [&] { return Attempt(state); })) << state;
        EXPECT_EQ(attempts, 3) << state;
        EXPECT_TRUE(msgs.texts.isEmpty()) << state << ": " << msgs.texts.join(" | ").toStdString();
    }
    EXPECT_EQ(Saved(), 2);
}

TEST_F(Conflicts, AConflictThatStandsIsToldOnceInWordsAndOtherFailuresAreNotRetried)
{
    if (!OnPostgres())
        GTEST_SKIP() << "PostgreSQL only";
    failing = 100;
    EXPECT_FALSE(db::RetryOnConflict(gConn, [&] { return Attempt("40P01"); }));
    EXPECT_EQ(attempts, db::kConflictAttempts);
    EXPECT_EQ(msgs.texts, QStringList{"Save Error: " + db::AnotherUserSavingText()});

    attempts = 0;
    msgs.Clear();
    EXPECT_FALSE(db::RetryOnConflict(gConn, [&] { return Attempt("23505"); }));
    EXPECT_EQ(attempts, 1) << "a refusal is not a conflict";
    EXPECT_EQ(msgs.texts.size(), 1);

    // Inside a caller's transaction only the caller can run it again.
    attempts = 0;
    {
        db::Transaction outer(gConn);
        EXPECT_FALSE(db::RetryOnConflict(gConn, [&] { return Attempt("40P01"); }));
    }
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(Saved(), 0);
}

// A row (SQLite: the database) another workstation is writing is waited for up to the
// connection's limit, then the statement fails with words the user can act on.
TEST_F(Conflicts, ALockWaitEndsAtTheLimitAndSaysAnotherUserIsSaving)
{
    db::Connection other;
    ASSERT_TRUE(other.Open(gConn.Settings()));
    ASSERT_TRUE(other.BeginTrans());
    ASSERT_TRUE(other.Execute("UPDATE tbl_Sample SET Name = 'held' WHERE Name = 'first'"));
    ASSERT_TRUE(gConn.Execute(OnPostgres() ? "SET lock_timeout TO '200ms'" : "PRAGMA busy_timeout = 200"));
    QString error;
    const bool written = OnPostgres()
        ? gConn.Execute("UPDATE tbl_Sample SET Name = 'mine' WHERE Name = 'first'", {}, &error)
        : gConn.BeginTrans();
    EXPECT_FALSE(written);
    EXPECT_EQ(OnPostgres() ? error : gConn.LastError(), db::AnotherUserSavingText());
    EXPECT_EQ(gConn.LastFailure(), db::Failure::LockWait);
    other.RollbackTrans();
    EXPECT_TRUE(gConn.Execute("UPDATE tbl_Sample SET Name = 'mine' WHERE Name = 'first'"));
}

TEST_F(Conflicts, EveryConnectionWaitsForARowLockAFewSecondsAtMost)
{
    if (!OnPostgres())
        GTEST_SKIP() << "PostgreSQL only";
    auto rs = gConn.Query("SHOW lock_timeout");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Value(0).toString(), "5s");
}
