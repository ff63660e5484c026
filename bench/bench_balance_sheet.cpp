// The balance sheet of a shop with 30,000 customers' heads (and 200 others) over 600,000
// ledger rows. Budget: within 1.5x of the same statements run directly on the engine: the
// program's own work to merge the heads grows with the heads, not with their square.
#include "RawEngine.h"
#include "core/db/SchemaBuilder.h"
#include "reports/mdlBalanceSheet.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlSecurityTables.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kPartyHeads = 30000;
constexpr int kOtherHeads = 200;
constexpr int kRows = 600000;

// Returns only on success, since qFatal ends the program; callers inside the transaction can
// therefore ignore the result.
bool Run(const QString& sql, const QVariantList& params = {})
{
    if (gConn.Execute(sql, params))
        return true;
    qFatal("filling the ledger failed: %s", qPrintable(gConn.LastError()));
}

// Heads of the five natures; the first kPartyHeads are customers' heads of distinct names.
bool BuildLedger()
{
    if (!db::EnsureTables(mdlAccountsTravelTables::Tables()) || !db::EnsureTables(mdlSecurityTables::Tables())
        || !db::EnsureTables(mdlMenuSettingsTables::Tables()))
        return false;
    // Yields the numbers 1 up to the bound value, one row each; the inserts below put it before
    // their SELECT.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    db::Transaction tx(gConn);
    // The rows below name their parents by number (tenant 1, groups 1 to 5, heads from 1), so they
    // depend on empty tables whose ids count up from 1, and on this order of inserts.
    Run(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Bench', 'BENCH', 1)"));
    Run(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES "
                       "(1, 'Customers', 'ASSET', 1), (1, 'Liabilities', 'LIABILITY', 1), (1, 'Capital', 'EQUITY', 1), "
                       "(1, 'Income', 'INCOME', 1), (1, 'Expenses', 'EXPENSE', 1)"));
    // Heads past kPartyHeads go round the five groups: head 30001 gets group 2, head 30004 group 5
    // and head 30005 group 1 again.
    Run(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, AccountName, OpeningBalance, "
                       "OpeningType, IsActive) ")
            + numbers
            + QStringLiteral("SELECT 1, CASE WHEN i <= %1 THEN 1 ELSE 1 + (i % 5) END, 'H' || i, 'Customer ' || i, 0, "
                             "'DR', 1 FROM n")
                  .arg(kPartyHeads),
        {kPartyHeads + kOtherHeads});
    // Row 1 goes to head 2 and row 30200 to head 1, so each head gets 19 or 20 rows. The number of
    // heads is even, so a head's rows all fall on one side: head 1 has 19 debits (190), head 2 has
    // 20 credits (200). No head nets to zero, while the ledger's debits and credits both total
    // 3,000,000. An odd number of heads would mix the sides.
    Run(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, "
                       "RefType, RefID, Narration, AddedBy) ")
            + numbers
            + QStringLiteral("SELECT 1, 1, '2024-06-01 10:00:00', '2024-06-01', 1 + (i % %1), "
                             "CASE WHEN i % 2 = 0 THEN 10 ELSE 0 END, CASE WHEN i % 2 = 1 THEN 10 ELSE 0 END, "
                             "'BENCH', i, 'Bench row', 1 FROM n")
                  .arg(kPartyHeads + kOtherHeads),
        {kRows});
    // Committed first because PostgreSQL refuses VACUUM inside a transaction block.
    if (!tx.Commit())
        return false;
    return Run(gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("VACUUM ANALYZE")
                                                             : QStringLiteral("ANALYZE"));
}

void BM_BalanceSheetOfManyParties(benchmark::State& state)
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, BuildLedger);
    RawEngine::Compare(state, "LoadBalanceSheet failed", [] {
        // The date lies after the single day, 1 June 2024, that all the ledger rows carry.
        mdlBalanceSheet::BalanceSheet sheet;
        QString error;
        return mdlBalanceSheet::LoadBalanceSheet(QDate(2024, 12, 31), &sheet, &error);
    });
}
// Wall time also counts the work of a PostgreSQL server, which this process's CPU time would leave
// out.
BENCHMARK(BM_BalanceSheetOfManyParties)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
