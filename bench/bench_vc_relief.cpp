// Village Care relief and the campaign report over 200 donation and 200 relief campaigns
// with 100,000 donations and 100,000 distributions (cash and goods). Budgets: each layout
// of the campaign report is one query, under 300 ms on SQLite and within 1.5 times the
// query alone; a cash distribution at a flat cost, the 10,000th within 1.2 times the first.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCCampaignReport.h"
#include "villagecare/mdlVCRelief.h"
#include "villagecare/mdlVCReliefDistribution.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kCampaigns = 200;
constexpr int kRows = 100000;
constexpr int kFamilies = 1000;
int g_method = 0;
int g_campaign = 0;

using BenchSupport::Exec;

// Half the campaigns start in each year; PostgreSQL types the chosen text only when told.
QString StartDate()
{
    const QString pick = QStringLiteral("CASE WHEN i % 2 = 0 THEN '2024-03-01' ELSE '2025-03-01' END");
    return gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(pick) : pick;
}

bool FillRows(const QString& numbers)
{
    // Every fourth distribution is goods; one in fifty of each kind cancelled.
    return Exec(QStringLiteral("INSERT INTO tbl_VC_DonationCampaign (TenantID, BranchID, CampaignName, CampaignType, "
                               "TargetAmount, StartDate, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'CAMPAIGN ' || i, 'GENERAL', 100000, ") + StartDate()
                    + QStringLiteral(", CASE WHEN i % 4 = 0 THEN 'CLOSED' ELSE 'ACTIVE' END FROM n"),
                {kCampaigns})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, DonationAmount, "
                               "DonationDate, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 'DONOR ' || i, 100, '2025-02-01', "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n")
                          .arg(kCampaigns),
                {kRows})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ReliefCampaign (TenantID, BranchID, ReliefName, ReliefType, "
                               "DistributionType, BudgetAmount, StartDate, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'RELIEF ' || i, 'EID', 'CASH', 100000, ") + StartDate()
                    + QStringLiteral(", 'ACTIVE' FROM n"),
                {kCampaigns - 1})
        && Exec(QStringLiteral("INSERT INTO tbl_Payment (TenantID, BranchID, PaymentNo, PaymentDate, ReferenceType, "
                               "TotalAmount, IsCancelled) ")
                    + numbers + QStringLiteral("SELECT 1, 1, 'RB' || i, '2025-04-01', 'VC_RELIEF', 250, 0 FROM n"),
                {kRows * 3 / 4})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, "
                               "DistributionDate, AmountOrUnits, Status, PaymentID) "
                               "SELECT 1, 1 + PaymentID % %1, 1 + PaymentID % %2, '2025-04-01', 250, "
                               "CASE WHEN PaymentID % 50 = 0 THEN 'CANCELLED' ELSE 'DISBURSED' END, PaymentID "
                               "FROM tbl_Payment WHERE TenantID = 1 AND ReferenceType = 'VC_RELIEF'")
                    .arg(kCampaigns)
                    .arg(kFamilies))
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, "
                               "DistributionDate, AmountOrUnits, GoodsDescription, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 1 + i % %2, '2025-04-01', 5, 'RICE', "
                                     "CASE WHEN i % 50 = 0 THEN 'CANCELLED' ELSE 'DISBURSED' END FROM n")
                          .arg(kCampaigns)
                          .arg(kFamilies),
                {kRows / 4})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status, IsCancelled) ")
                    + numbers + QStringLiteral("SELECT 1, 'RF' || i, 'FAMILY ' || i, 'ACTIVE', 0 FROM n"),
                {kFamilies});
}

bool Fill()
{
    // The campaign and its anchors belong to the tenant the benchmarks sign in to.
    BenchSupport::SignIn(QStringLiteral("SUPER"));
    mdlVCRelief::Campaign campaign;
    campaign.name = QStringLiteral("BENCH RELIEF");
    campaign.budget = Currency::FromUnits(1000000);
    campaign.startDate = QDate(2025, 1, 1);
    mdlVCRelief::SaveResult saved;
    QString message;
    if (!mdlVCRelief::SaveReliefCampaign(campaign, &saved, &message)) {
        qWarning("bench_vc_relief: %s", qPrintable(message));
        return false;
    }
    g_campaign = saved.campaignId;
    db::Transaction tx(gConn);
    g_method = BenchSupport::AddCashMethod();
    if (g_method <= 0 || !FillRows(BenchSupport::NumbersUpTo()) || !tx.Commit())
        return false;
    return BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER");
}

// 0: the donations layout; 1: the relief layout.
void BM_CampaignReport(benchmark::State& state)
{
    Prepare();
    const bool relief = state.range(0) == 1;
    state.SetLabel(relief ? "relief" : "donations");
    const mdlVCCampaignReport::Selection all{2024, 2025, QStringLiteral("ALL")};
    RawEngine::Compare(state, "the report failed", [relief, all] {
        QString message;
        if (relief) {
            QList<mdlVCCampaignReport::ReliefRow> rows;
            const bool ok = mdlVCCampaignReport::RunReliefCampaignReport(all, &rows, &message);
            benchmark::DoNotOptimize(rows);
            return ok && rows.size() == kCampaigns;
        }
        QList<mdlVCCampaignReport::DonationRow> rows;
        const bool ok = mdlVCCampaignReport::RunDonationCampaignReport(all, &rows, &message);
        benchmark::DoNotOptimize(rows);
        return ok && rows.size() == kCampaigns;
    });
}
BENCHMARK(BM_CampaignReport)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 cash distributions in a row from one campaign, each to a family of its own: the first
// and last thousand. A distribution checks the family's cap against the family's own earlier
// distributions from the campaign, which grow with the family rather than with the table; a
// family given one in each post keeps that part alike in the first posts and the last.
void BM_TenThousandCashDistributions(benchmark::State& state)
{
    Prepare();
    constexpr int kPostings = 10000;
    constexpr int kSample = 1000;
    QList<int> families;
    if (!Exec(BenchSupport::NumbersUpTo()
                  + QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status, IsCancelled) "
                                   "SELECT 1, 'RD' || i, 'RELIEF FAMILY ' || i, 'ACTIVE', 0 FROM n"),
              {kPostings})) {
        BenchSupport::Fail(state, "the families were not made");
        return;
    }
    for (auto rs = gConn.Query(QStringLiteral("SELECT FamilyID FROM tbl_VC_Family WHERE TenantID = 1 "
                                              "AND TokenNo LIKE 'RD%' ORDER BY FamilyID"),
                               {});
         rs && !rs->Eof(); rs->MoveNext())
        families << rs->Int(QStringLiteral("FamilyID"));
    const auto yes = [](const QString&, const QString&) { return true; };
    mdlVCReliefDistribution::CashDistribution cash;
    cash.to = {g_campaign, 0, QDate(2025, 4, 2), QStringLiteral("BENCH RECEIVER"), 0, QString()};
    cash.methodId = g_method;
    cash.amount = Currency::FromUnits(50);
    BenchSupport::TimeFirstAndLast(state, kPostings, kSample, "a distribution was not posted", [&](int i) {
        cash.to.familyId = families.value(i);
        QString message;
        return mdlVCReliefDistribution::PostDistribution(cash, yes, &message) > 0;
    });
}
BENCHMARK(BM_TenThousandCashDistributions)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
