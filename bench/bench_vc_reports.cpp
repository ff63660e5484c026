// The Village Care reports and the analytics dashboard over 5,000 families, 25,000 members,
// 300,000 monthly charges (100,000 of them paid), 50,000 donations and 10,000 pledges.
// Budgets: each report and each analytics tile set or tab one statement, within 1.5 times
// that statement run raw on the engine, and under 1 s on SQLite. A report's run includes making
// the 40 rows its screen shows at once (the rest are made when read).
#include "RawEngine.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAnalytics.h"
#include "villagecare/mdlVCReports.h"
#include <benchmark/benchmark.h>

namespace {

// The row counts are passed to Fill as statement parameters and moduli. With 5,000 families and
// 25,000 members, the member insert's 1 + i % 5000 spreads five members over each family.
constexpr int kFamilies = 5000;
constexpr int kMembers = 25000;
constexpr int kCharges = 300000;
constexpr int kPayments = 100000;
constexpr int kDonations = 50000;
constexpr int kPledges = 10000;
constexpr int kCampaigns = 50;
// A fixed day in place of the system clock, so date-dependent results do not shift between runs.
const QDate kToday(2026, 3, 10);

using BenchSupport::Exec;

// Builds the data set in dependency order: areas before families, families before what hangs on
// them, charges before the payments copied from them, campaigns before donations and pledges.
// Family and area numbers are computed as 1 + i % count, which relies on the tables being empty
// and their keys starting at 1. Campaigns are found from MIN(CampaignID) instead.
bool Fill()
{
    const QString numbers = BenchSupport::NumbersUpTo();
    const QString day = BenchSupport::DayAfter2023(1000, false);
    // One transaction spans the whole fill, so a failed insert returns without reaching the
    // commit.
    db::Transaction tx(gConn);
    // The && chain stops at the first insert that fails. In the charges, integer division turns i
    // into a family and a month: i = 65000 gives family 1, 65000 / 5000 = 13 months on, so year
    // 2000 + 13 / 12 = 2001 and month 1 + 13 % 12 = 2. A family therefore never gets the same
    // period twice. SQL's modulo sign is followed by a space, which keeps QString::arg from taking
    // it for a place marker.
    const bool filled =
        Exec(QStringLiteral("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) ") + numbers
                 + QStringLiteral("SELECT 1, 'AREA ' || i, 1 FROM n"),
             {20})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, AreaID, Status, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 'F' || i, 'FAMILY ' || i, 1 + i % 20, "
                                     "CASE WHEN i % 10 = 0 THEN 'SUSPENDED' ELSE 'ACTIVE' END, "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n"),
                {kFamilies})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Member (FamilyID, FullName, Gender, DOB, IsActive, MaritalStatus, "
                               "IsWidow, IsOrphan, IsSoleEarner, IsForeignWorker, ForeignCountryID) ")
                    + numbers
                    + QStringLiteral("SELECT 1 + i % %1, 'MEMBER ' || i, CASE WHEN i % 2 = 0 THEN 'Male' ELSE 'Female' "
                                     "END, %2, 1, CASE WHEN i % 3 = 0 THEN 'MARRIED' ELSE 'SINGLE' END, "
                                     "CASE WHEN i % 17 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 23 = 0 THEN 1 ELSE 0 END, "
                                     "CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 11 = 0 THEN 1 ELSE 0 END, "
                                     "1 + i % 5 FROM n")
                          .arg(kFamilies)
                          .arg(gConn.GetBackend() == db::Backend::PostgreSQL
                                   ? QStringLiteral("DATE '1940-01-01' + (i * 7 % 30000)")
                                   : QStringLiteral("date('1940-01-01', '+' || (i * 7 % 30000) || ' days')")),
                {kMembers})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_MemberAsset (TenantID, FamilyID, AssetCategory, IsActive) ") + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 'CAT ' || (i % 8), 1 FROM n").arg(kFamilies),
                {10000})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, "
                               "DueDate, AmountDue, AmountPaid, Status, IsWaived) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 2000 + i / %1 / 12, 1 + i / %1 % 12, %2, 100, "
                                     "CASE WHEN i <= %3 THEN 100 ELSE 0 END, "
                                     "CASE WHEN i <= %3 THEN 'PAID' ELSE 'PENDING' END, "
                                     "CASE WHEN i % 97 = 0 THEN 1 ELSE 0 END FROM n")
                          .arg(kFamilies)
                          .arg(day)
                          .arg(kPayments),
                {kCharges})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, AmountApplied, AppliedDate) "
                               "SELECT TenantID, ScheduleID, AmountPaid, DueDate FROM tbl_VC_ChargeSchedule "
                               "WHERE AmountPaid > 0"))
        && Exec(QStringLiteral("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, StartDate, "
                               "Status) ")
                    + numbers + QStringLiteral("SELECT 1, 'CAMPAIGN ' || i, 100000, %1, 'ACTIVE' FROM n").arg(day),
                {kCampaigns})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, DonorPhone, "
                               "DonationAmount, DonationDate, IsCancelled, IsAnonymous) ")
                    + numbers
                    + QStringLiteral("SELECT 1, (SELECT MIN(CampaignID) FROM tbl_VC_DonationCampaign) + i % %1, "
                                     "'DONOR ' || (i % 3000), '077' || (i % 3000), 10 + i % 500, %2, "
                                     "CASE WHEN i % 40 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 30 = 0 THEN 1 ELSE 0 END "
                                     "FROM n")
                          .arg(kCampaigns)
                          .arg(day),
                {kDonations})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount, "
                               "AmountReceived, PledgeDate, ExpectedDate, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, (SELECT MIN(CampaignID) FROM tbl_VC_DonationCampaign) + i % %1, "
                                     "'DONOR ' || i, 1000, i % 1200, %2, %2, 'PARTIAL' FROM n")
                          .arg(kCampaigns)
                          .arg(day),
                {kPledges});
    // The analysis comes after the commit and only when everything went in, so the planner's
    // statistics describe the full tables.
    return filled && tx.Commit() && BenchSupport::Analyze();
}

// Both benchmarks call this before anything is measured. Fill is handed over as a callback rather
// than called here.
void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

// The benchmark's argument is the report number, and the report's tag becomes the label in the
// results.
void BM_Report(benchmark::State& state)
{
    Prepare();
    const auto number = static_cast<int>(state.range(0));
    state.SetLabel(mdlVCReports::ReportOf(number).tag.toStdString());
    RawEngine::Compare(state, "the report failed", [number] {
        // The rows are declared inside the measured function, so no run can reuse rows that an
        // earlier one has already made.
        RowsOnDemand<mdlVCReports::Row> rows;
        QString error;
        // The result is held in a variable because the shown rows must be read before the function
        // returns its verdict.
        const bool ran = mdlVCReports::Run(number, {QDate(2023, 1, 1), QDate(2024, 12, 31)}, kToday, &rows, &error);
        BenchSupport::ReadShownRows(rows, 40);
        // An empty report counts as a failure, since the time of a report that found nothing would
        // say little.
        return ran && !rows.isEmpty();
    });
}
// DenseRange includes both ends, so there is one benchmark per report. Real time is used because
// waiting for a database server costs this process hardly any CPU time.
BENCHMARK(BM_Report)->DenseRange(1, mdlVCReports::kReportCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// Tab 0: the tiles.
void BM_Analytics(benchmark::State& state)
{
    Prepare();
    const auto tab = static_cast<int>(state.range(0));
    const mdlVCAnalytics::Filter filter{0, 0, QStringLiteral("18"), QStringLiteral("60"), kToday};
    // Section 2 is the third piece between underscores: a name such as a_b_c_d would be labelled
    // c. Tab 0 is not a tab of the analytics, so it is labelled by hand.
    state.SetLabel(tab == 0 ? "tiles" : mdlVCAnalytics::FileName(tab, {}).section(QLatin1Char('_'), 2, 2).toStdString());
    // The filter is captured by reference and built once outside the measured function, so making
    // it is not part of the time.
    RawEngine::Compare(state, "the analytics failed", [tab, &filter] {
        QString error;
        // Tiles are a fixed set of figures and not rows, so the proof that data was found is a
        // member count above zero.
        if (tab == 0) {
            mdlVCAnalytics::Tiles tiles;
            return mdlVCAnalytics::LoadTiles(filter, &tiles, &error) && tiles.members > 0;
        }
        mdlVCAnalytics::Table table;
        return mdlVCAnalytics::LoadTab(tab, filter, &table, &error) && !table.rows.isEmpty();
    });
}
// The range starts at 0 for the tiles and includes kTabCount, which makes one benchmark more than
// there are tabs.
BENCHMARK(BM_Analytics)->DenseRange(0, mdlVCAnalytics::kTabCount)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
