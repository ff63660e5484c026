// Several workstations drawing from one series at once, each on its own connection
// (gConn belongs to the user-interface thread).
#include "SettingsAreaFixture.h"
#include "core/db/mdlDB.h"
#include "services/mdlNumberSeries.h"
#include <QSet>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

// With 1000 draws on each of 4 threads, the test expects 4000 distinct counters, 1 to 4000.
constexpr int kClients = 4;
constexpr int kDrawsEach = 1000;

// Each thread writes to its own result, and the test reads them only after the joins, so no lock
// is needed.
struct ClientResult {
    QList<int> counters;
    QString error;
};

// The counter part of "RCT-yyyy-00042".
int CounterOf(const QString& number)
{
    return number.section(QLatin1Char('-'), -1).toInt();
}

// Stops at the first failure and leaves the reason in error; the short counters list then fails
// the size check in the test.
void DrawMany(const db::ConnectionSettings& settings, int tenantId, int branchId, ClientResult* result)
{
    db::Connection conn;
    if (!conn.Open(settings, &result->error))
        return;
    for (int i = 0; i < kDrawsEach; ++i) {
        const QString number = mdlNumberSeries::DrawNextNumber(conn, tenantId, branchId, QStringLiteral("RECEIPT"),
                                                               &result->error);
        if (number.isEmpty())
            return;
        result->counters << CounterOf(number);
    }
}

class NumberSeriesConcurrencyTest : public SettingsAreaTest {};

} // namespace

TEST_F(NumberSeriesConcurrencyTest, ConcurrentClientsGetDistinctConsecutiveNumbers)
{
    const int branch = AddBranch("Main");
    // No series yet: the clients also race to create the branch's default one.
    std::vector<ClientResult> results(kClients);
    // The results have their full size before a thread starts, since each thread holds a pointer
    // to one element and growth would move it.
    std::vector<std::thread> clients;
    // std::thread copies its arguments, so a client works from its own settings and never touches
    // gConn.
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back(DrawMany, gConn.Settings(), kTenant, branch, &results[c]);
    for (std::thread& t : clients)
        t.join();

    QSet<int> seen;
    for (const ClientResult& r : results) {
        EXPECT_EQ(r.counters.size(), kDrawsEach) << r.error.toStdString();
        for (int i = 1; i < r.counters.size(); ++i)
            EXPECT_LT(r.counters.at(i - 1), r.counters.at(i)); // each client's numbers rise
        for (int counter : r.counters)
            seen.insert(counter);
    }
    EXPECT_EQ(seen.size(), kClients * kDrawsEach);
    QList<int> all = seen.values();
    std::sort(all.begin(), all.end());
    ASSERT_FALSE(all.isEmpty());
    // 4000 different whole numbers with 1 as the lowest and 4000 as the highest leave no gap.
    EXPECT_EQ(all.first(), 1);
    EXPECT_EQ(all.last(), kClients * kDrawsEach);
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ?", {kTenant, branch}).toInt(),
              1);
}
