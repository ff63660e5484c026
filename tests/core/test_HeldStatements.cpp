#include "DbFixture.h"
#include "core/db/mdlDB.h"

namespace {

const QString kInsert = QStringLiteral("INSERT INTO tbl_Sample (Amount) VALUES (?)");

class HeldStatements : public SampleTableTest {
protected:
    static int Sum() { return ExecScalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM tbl_Sample")).toInt(); }
    static bool OnServer() { return gConn.GetBackend() == db::Backend::PostgreSQL; }
};

// On the server a transaction's control and its deferred writes go with its statements: a
// write, a deferred write and an empty savepoint cost two round trips; a transaction nothing
// was written in costs none.
TEST_F(HeldStatements, TransactionControlTravelsWithTheStatements)
{
    const quint64 before = gConn.RoundTrips();
    {
        db::Transaction tx(gConn);
        ASSERT_TRUE(gConn.Execute(kInsert, {1}));
        ASSERT_TRUE(gConn.ExecuteDeferred(kInsert, {2}));
        db::Transaction inner(gConn);
        ASSERT_TRUE(inner.Commit());
        ASSERT_TRUE(tx.Commit());
    }
    {
        db::Transaction empty(gConn);
        ASSERT_TRUE(empty.Commit());
    }
    {
        db::Transaction abandoned(gConn);
    }
    if (OnServer()) {
        EXPECT_EQ(gConn.RoundTrips() - before, 2u);
    }
    EXPECT_EQ(Sum(), 3);
    EXPECT_EQ(gConn.TransactionDepth(), 0);
}

// A deferred write the database refuses fails what it travelled with and the commit; nothing of
// the transaction stays and the connection goes on working.
TEST_F(HeldStatements, ARefusedDeferredWriteFailsTheTransaction)
{
    {
        db::Transaction tx(gConn);
        ASSERT_TRUE(gConn.Execute(kInsert, {1}));
        const bool held = gConn.ExecuteDeferred(QStringLiteral("INSERT INTO tbl_Missing (Amount) VALUES (?)"), {2});
        EXPECT_EQ(held, OnServer());
        EXPECT_FALSE(held && tx.Commit());
        EXPECT_TRUE(gConn.FirstErrorInTransaction().contains(QStringLiteral("tbl_missing"), Qt::CaseInsensitive));
    }
    {
        db::Transaction tx(gConn);
        EXPECT_FALSE(gConn.ExecuteDeferred(QStringLiteral("INSERT INTO tbl_Missing (Amount) VALUES (?)"), {2})
                     && gConn.Execute(kInsert, {4}) && tx.Commit());
    }
    EXPECT_EQ(Sum(), 0);
    EXPECT_TRUE(gConn.Execute(kInsert, {8}));
    EXPECT_EQ(Sum(), 8);
}

// Savepoints keep their meaning whether or not they reached the server: one rolled back takes its
// writes (deferred ones too) with it, and a statement refused inside one leaves the rest to commit.
TEST_F(HeldStatements, SavepointsRolledBackTakeTheirWritesWithThem)
{
    db::Transaction tx(gConn);
    ASSERT_TRUE(gConn.Execute(kInsert, {1}));
    {
        db::Transaction never(gConn);
        ASSERT_TRUE(gConn.ExecuteDeferred(kInsert, {2}));
    }
    {
        db::Transaction sent(gConn);
        ASSERT_TRUE(gConn.Execute(kInsert, {4}));
        ASSERT_TRUE(gConn.ExecuteDeferred(kInsert, {8}));
        EXPECT_FALSE(gConn.Execute(QStringLiteral("INSERT INTO tbl_Missing (Amount) VALUES (?)"), {16}));
    }
    {
        db::Transaction kept(gConn);
        ASSERT_TRUE(gConn.Execute(kInsert, {32}));
        ASSERT_TRUE(kept.Commit());
    }
    ASSERT_TRUE(tx.Commit());
    EXPECT_EQ(Sum(), 33);
}

// Deferred writes are kept and prepared like the statements they travel with: a set that recurs
// writes each time, also when so many distinct statements came that the connection forgets what
// it kept while a round trip of held writes is on its way.
TEST_F(HeldStatements, RecurringDeferredWritesOutlastTheStatementsKept)
{
    int expected = 0;
    for (int round = 0; round < 3; ++round)
        for (int first = 0; first < 300; first += 10) {
            db::Transaction tx(gConn);
            for (int n = first; n < first + 10; ++n)
                ASSERT_TRUE(gConn.ExecuteDeferred(
                    QStringLiteral("INSERT INTO tbl_Sample (Amount) VALUES (? + %1 - %1)").arg(n), {1}));
            ASSERT_TRUE(gConn.Execute(kInsert, {1}));
            ASSERT_TRUE(tx.Commit());
            expected += 11;
        }
    EXPECT_EQ(Sum(), expected);
}

} // namespace

// A traced statement keeps the first row it returned with its columns' names, which the raw
// replay tells the ids a run drew by: the key an insert returned, a query's first row; a write
// without a result, the held control that went ahead of it and a failed query keep none.
TEST_F(HeldStatements, TracedStatementsKeepTheirFirstRow)
{
    const QString select = QStringLiteral("SELECT SampleID, Amount FROM tbl_Sample ORDER BY Amount");
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    qint64 id = 0;
    {
        db::Transaction tx(gConn);
        id = gConn.InsertReturningId(kInsert, {7}, QStringLiteral("SampleID"));
        ASSERT_TRUE(gConn.Execute(kInsert, {8}));
        ASSERT_TRUE(tx.Commit());
    }
    const auto read = gConn.Query(select);
    EXPECT_FALSE(gConn.Query(QStringLiteral("SELECT Missing FROM tbl_Sample")));
    gConn.SetTrace(nullptr);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(read);

    const struct {
        QString sql;
        QList<qint64> firstRow;
    } cases[] = {
        {kInsert + QStringLiteral(" RETURNING SampleID"), {id}},
        {kInsert, {}},
        {QStringLiteral("COMMIT"), {}},
        {select, {id, 7}},
        {QStringLiteral("SELECT Missing FROM tbl_Sample"), {}},
    };
    for (const auto& c : cases) {
        const auto s = std::find_if(trace.begin(), trace.end(), [&](const db::TracedStatement& t) { return t.sql == c.sql; });
        ASSERT_NE(s, trace.end()) << qPrintable(c.sql);
        QList<qint64> firstRow;
        for (const QVariant& v : s->firstRow)
            firstRow << v.toLongLong();
        EXPECT_EQ(firstRow, c.firstRow) << qPrintable(c.sql);
        EXPECT_EQ(s->columns.size(), s->firstRow.size()) << qPrintable(c.sql);
    }
}
