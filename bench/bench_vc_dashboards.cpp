// The Village Care dashboards over 5,000 families, 300,000 monthly charges, 50,000 donations
// and 20,000 relief distributions. Budget: each dashboard's refresh (every figure and list it
// shows, one query each) under 300 ms on SQLite and within 1.5 times its statements run raw.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAlert.h"
#include "villagecare/mdlVCDashboard.h"
#include "villagecare/mdlVCPartyDashboard.h"
#include "villagecare/mdlVCPartyList.h"
#include <benchmark/benchmark.h>

namespace {

// Three benchmarks run against a database that Fill builds from generated rows: two refresh a
// whole dashboard, the third loads the party list. Each calls Prepare first, which hands Fill to
// the shared setup and then sets the login scope, and afterwards gives RawEngine a function that
// does one round of reads and returns whether the expected rows came back. Statuses and amounts
// are worked out from the row number i by remainders, so they come out the same at each fill. The
// refresh checks lean on these row counts, so a smaller fill can make a benchmark fail.
constexpr int kFamilies = 5000;
constexpr int kCharges = 300000;
constexpr int kDonations = 50000;
constexpr int kRelief = 20000;

using BenchSupport::Exec;

// The statements are joined with &&, so the first one that fails ends the fill. The list at the
// end of each gives its row count. Later inserts write parent ids as plain numbers, such as
// campaigns 1 to 60 and families 1 to 5000, without looking them up, so a change to a parent's row
// count has to reach the remainders that point at it.
bool FillRows(const QString& numbers)
{
    // Both day values are SQL text set into the SELECT through arg(), unlike the row counts, which
    // are passed as parameters.
    const QString chargeDue = BenchSupport::DayAfter2023(1460, false);
    const QString giftDay = BenchSupport::DayAfter2023(1460, true);
    // Charges take their family from i % 5000 and their period from i / 5000, which relies on
    // whole-number division: row 65,003 goes to family 4, and 65,003 / 5000 = 13 gives year 2020 +
    // 1 and month 1 + 1, February 2021. No family gets the same month twice. Relief rows use (i *
    // 7) % 5000; 7 shares no factor with 5000, so the 20,000 rows reach each family four times.
    return Exec(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, ContactNo, Status, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 'T' || i, 'FAMILY ' || i, '077' || i, CASE WHEN i % 20 = 0 THEN "
                                     "'SUSPENDED' ELSE 'ACTIVE' END, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n"),
                {kFamilies})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 'CAMPAIGN ' || i, 1000 * i, CASE i % 3 WHEN 0 THEN 'CLOSED' "
                                     "WHEN 1 THEN 'ACTIVE' ELSE 'DRAFT' END FROM n"),
                {60})
        // A third of the gifts come from families, the rest from 3,000 outside donors; one in ten
        // anonymous, one in fifty cancelled.
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorFamilyID, DonorName, DonorPhone, "
                               "IsAnonymous, DonationAmount, DonationDate, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % 60, CASE WHEN i % 3 = 0 THEN 1 + i % %1 END, "
                                     "CASE WHEN i % 3 <> 0 THEN 'DONOR ' || (i % 3000) END, '07' || (i % 3000), "
                                     "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 10 + i % 500, %2, "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n")
                          .arg(kFamilies)
                          .arg(giftDay),
                {kDonations})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, Status) ") + numbers
                    + QStringLiteral("SELECT 1, 'RELIEF ' || i, 'ACTIVE' FROM n"),
                {20})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, "
                               "DistributionDate, AmountOrUnits, Status, PaymentID) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % 20, 1 + (i * 7) % %1, %2, 25, CASE WHEN i % 40 = 0 THEN "
                                     "'CANCELLED' ELSE 'DISBURSED' END, CASE WHEN i % 2 = 0 THEN i END FROM n")
                          .arg(kFamilies)
                          .arg(giftDay),
                {kRelief})
        // 60 months per family; the older ones mostly paid, one in forty waived.
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, "
                               "AmountDue, AmountPaid, Status, IsWaived) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 2020 + (i / %1) / 12, 1 + (i / %1) % 12, %2, 500, "
                                     "CASE WHEN i % 7 = 0 THEN 200 ELSE 0 END, CASE WHEN i % 3 = 0 THEN 'PAID' "
                                     "WHEN i % 7 = 0 THEN 'PARTIAL' ELSE 'PENDING' END, "
                                     "CASE WHEN i % 40 = 0 THEN 1 ELSE 0 END FROM n")
                          .arg(kFamilies)
                          .arg(chargeDue),
                {kCharges})
        && Exec(QStringLiteral("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, ReferenceType, ReferenceID, "
                               "TotalAmount, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 'R' || i, %1, 'VC_COLLECTION', 1 + i % %2, 500, "
                                     "CASE WHEN i % 30 = 0 THEN 1 ELSE 0 END FROM n")
                          .arg(giftDay)
                          .arg(kFamilies),
                {20000})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, PledgeAmount, AmountReceived, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % 60, 1000, 100, CASE WHEN i % 2 = 0 THEN 'PARTIAL' "
                                     "ELSE 'OUTSTANDING' END FROM n"),
                {2000});
}

bool Fill()
{
    // One transaction spans about 397,000 inserted rows; a failed statement returns without
    // reaching Commit.
    db::Transaction tx(gConn);
    // Evaluated left to right: Analyze runs only once the rows are committed, and its failure
    // fails the fill too.
    return FillRows(BenchSupport::NumbersUpTo()) && tx.Commit() && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    // Set after the setup, so the reads that follow run under this scope whatever the setup left
    // in it.
    gLoginScope = QStringLiteral("SUPER");
}

// What the Village Care dashboard reads on a refresh.
bool RefreshVCDashboard()
{
    namespace dash = mdlVCDashboard;
    // Taken once, so the month, year and aging figures share one date even if midnight passes
    // during a refresh.
    const QDate today = QDate::currentDate();
    // The total means nothing in itself; adding the counts up lets a single DoNotOptimize keep all
    // of them in use.
    int counts = dash::GetVCActiveFamilyCount() + dash::GetVCActiveDonationCampaignCount()
                 + dash::GetVCSuspendedFamilyCount() + dash::GetVCActiveReliefCampaignCount()
                 + mdlVCAlert::CountOpenAlerts(QStringLiteral("ALL"));
    Currency sums = dash::GetVCDonationsThisMonth(today) + dash::GetVCReliefThisMonth(today)
                    + dash::GetVCPendingChargeBalance() + dash::GetVCDonationsThisYear(today)
                    + dash::GetVCOpenPledgeBalance();
    // Filled by the aging read but not looked at; the refresh is judged by the list sizes below.
    QString error;
    const auto aging = dash::GetVCChargeAging(today, &error);
    const auto campaigns = dash::LoadVCTopCampaigns();
    const auto recent = dash::LoadVCRecentActivity();
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(sums);
    // The sizes must match exactly, so both a short list and an overlong one count as a failure.
    // The counts and sums have no say in the result.
    return aging.size() == 5 && campaigns.size() == 10 && recent.size() == 20;
}

// What the donor and beneficiary dashboard reads on a refresh.
bool RefreshPartyDashboard()
{
    namespace dash = mdlVCPartyDashboard;
    int counts = dash::GetVCDistinctDonorCount() + dash::GetVCDonorsThisYearCount(QDate::currentDate())
                 + dash::GetVCBeneficiaryFamilyCount() + dash::GetVCDonorBeneficiaryFamilyCount();
    Currency sums = dash::GetVCIdentifiedDonationTotal() + dash::GetVCAnonymousDonationTotal()
                    + dash::GetVCAverageDonation();
    const auto donors = dash::LoadTopDonorsGrid(10);
    const auto beneficiaries = dash::LoadTopBeneficiariesGrid(10);
    const auto overlap = dash::LoadOverlapGrid(20);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(sums);
    // Twenty overlap rows need families that both give and receive. The fill provides them: relief
    // row 3 goes to family 1 + 21 = 22, and gift 21, a multiple of 3, comes from family 22 as
    // well.
    return donors.size() == 10 && beneficiaries.size() == 10 && overlap.size() == 20;
}

void BM_VCDashboardRefresh(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the dashboard did not fill", RefreshVCDashboard);
}
// UseRealTime reports wall-clock time, so time spent waiting on a database server counts, not only
// this process's CPU time.
BENCHMARK(BM_VCDashboardRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VCPartyDashboardRefresh(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the party dashboard did not fill", RefreshPartyDashboard);
}
BENCHMARK(BM_VCPartyDashboardRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's three modes over every year, as opening and choosing each mode reads them; the
// texts of its rows are the program's own work, shown apart.
void BM_VCPartyList(benchmark::State& state)
{
    Prepare();
    // The benchmark argument is cast straight to the enum, so the range registered below has to
    // stay in step with the values of Mode.
    const auto mode = static_cast<mdlVCPartyList::Mode>(state.range(0));
    RawEngine::CompareOwnWork(state, "the list stayed empty",
                       [mode] { return !mdlVCPartyList::LoadPartyRows(mode, {}, 0).isEmpty(); });
}
BENCHMARK(BM_VCPartyList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
