/*
 * Runs several groups of reads through db::RunReadsTogether and checks their sums and the
 * connections they were given. SumsAbove builds one group for each floor and hands back the sums
 * together with the set of connections used. The tests compare that set with gConn, since the
 * groups may be spread over others only on PostgreSQL and outside a transaction.
 */
#include "DbFixture.h"
#include "core/db/ReadsTogether.h"
#include <QSet>

namespace {

class ReadsTogether : public SampleTableTest {
protected:
    void SetUp() override
    {
        SampleTableTest::SetUp();
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Amount) VALUES (1), (2), (3)"));
    }

    // Three groups, each summing the rows above a floor; returns the sums and notes each
    // group's connection.
    std::vector<int> SumsAbove(const std::vector<int>& floors, QSet<const db::Connection*>* used)
    {
        // A group that never ran leaves -1, which no sum here can be.
        std::vector<int> sums(floors.size(), -1);
        std::vector<const db::Connection*> conns(floors.size(), nullptr);
        std::vector<db::Reads> groups;
        // i is captured by value because the groups run after the loop has ended; each writes only
        // to its own slots.
        for (size_t i = 0; i < floors.size(); ++i)
            groups.push_back([&, i](db::Connection& conn) {
                conns[i] = &conn;
                sums[i] = conn.Query("SELECT COALESCE(SUM(Amount), 0) AS Total FROM tbl_Sample WHERE Amount > ?",
                                     {floors[i]})
                              ->Int("Total");
            });
        db::RunReadsTogether(gConn, groups);
        for (const db::Connection* conn : conns)
            used->insert(conn);
        return sums;
    }
};

} // namespace

TEST_F(ReadsTogether, EveryGroupReadsTheSameDatabaseAndOnlyAServerSpreadsThem)
{
    QSet<const db::Connection*> used;
    EXPECT_EQ(SumsAbove({0, 1, 2}, &used), (std::vector<int>{6, 5, 3}));
    EXPECT_TRUE(used.contains(&gConn));
    EXPECT_EQ(used.size(), gConn.GetBackend() == db::Backend::PostgreSQL ? 3 : 1);
}

TEST_F(ReadsTogether, InsideATransactionEveryGroupSeesItsChanges)
{
    db::Transaction tx(gConn);
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Amount) VALUES (10)"));
    QSet<const db::Connection*> used;
    EXPECT_EQ(SumsAbove({0, 5, 20}, &used), (std::vector<int>{16, 10, 0}));
    // Another connection could not see the uncommitted 10, so all the groups must stay on gConn.
    EXPECT_EQ(used, QSet<const db::Connection*>{&gConn});
}

TEST_F(ReadsTogether, ATracedCallerSeesEveryGroupsStatements)
{
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    QSet<const db::Connection*> used;
    SumsAbove({0, 1, 2}, &used);
    gConn.SetTrace(nullptr);
    ASSERT_EQ(trace.size(), 3u);
    QSet<int> floors;
    // Collected as a set, because the order of the groups' statements is not fixed.
    for (const db::TracedStatement& s : trace)
        floors.insert(s.params.value(0).toInt());
    EXPECT_EQ(floors, (QSet<int>{0, 1, 2}));
}
