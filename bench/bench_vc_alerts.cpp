// The Village Care alert run over 300,000 monthly charges and 20,000 pledges of 1,000
// families. Budgets: one set-based query per check; a run with 5,000 findings (all new
// alerts) under 2 s on SQLite, and its cost per alert flat: the per-alert time of the
// 5,000-finding run within 1.2 times that of the 1,000-finding run.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAlert.h"
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {

constexpr int kCharges = 300000;
constexpr int kPledges = 20000;
constexpr int kFamilies = 1000;
constexpr int kOpenCharges = 4000; // charge i of these is due i days before the run
constexpr int kOpenPledges = 1000; // as is pledge i
const QDateTime kRunAt(QDate(2026, 3, 10), QTime(10, 0));

using BenchSupport::Exec;

// `days` days before the run, in each dialect.
QString DaysBefore(const QString& days)
{
    return gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("CAST(DATE '2026-03-10' - (%1) AS TIMESTAMP)").arg(days)
        : QStringLiteral("date('2026-03-10', '-' || (%1) || ' days')").arg(days);
}

bool Fill()
{
    const QString numbers = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    const bool filled =
        Exec(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status, IsCancelled) ") + numbers
                 + QStringLiteral("SELECT 1, 'F' || i, 'FAMILY ' || i, 'ACTIVE', 0 FROM n"),
             {kFamilies})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, "
                               "DueDate, AmountDue, AmountPaid, Status, IsWaived) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 2000 + i / %1 / 12, 1 + i / %1 % 12, %2, 100, "
                                     "CASE WHEN i <= %3 THEN 0 ELSE 100 END, "
                                     "CASE WHEN i <= %3 THEN 'PENDING' ELSE 'PAID' END, 0 FROM n")
                          .arg(kFamilies)
                          .arg(DaysBefore(QStringLiteral("1 + i % 4000")))
                          .arg(kOpenCharges),
                {kCharges})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, Status) "
                               "VALUES (1, 'BENCH CAMPAIGN', 0, 'ACTIVE')"))
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount, "
                               "AmountReceived, ExpectedDate, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, (SELECT MIN(CampaignID) FROM tbl_VC_DonationCampaign), 'DONOR ' || i, "
                                     "500, 0, %1, CASE WHEN i <= %2 THEN 'OUTSTANDING' ELSE 'FULFILLED' END FROM n")
                          .arg(DaysBefore(QStringLiteral("i")))
                          .arg(kOpenPledges),
                {kPledges})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode, RuleName, ThresholdValue, Severity, "
                               "IsActive) VALUES (1, 'OVERDUE_COLLECTION', 'Charges', 0, 'WARNING', 1), "
                               "(1, 'OVERDUE_PLEDGE', 'Pledges', 0, 'WARNING', 1)"));
    return filled && tx.Commit() && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    BenchSupport::SignIn(QStringLiteral("SUPER"));
}

// The rules' threshold: 0 finds 5,000 records (4,000 charges, 1,000 pledges), 3,000 finds 1,000.
void BM_EvaluateAllRules(benchmark::State& state)
{
    Prepare();
    const auto threshold = static_cast<int>(state.range(0));
    const int findings = (kOpenCharges - threshold) + std::max(0, kOpenPledges - threshold);
    Exec(QStringLiteral("UPDATE tbl_VC_AlertRule SET ThresholdValue = ? WHERE TenantID = 1"), {threshold});
    state.SetLabel(QStringLiteral("%1 new alerts").arg(findings).toStdString());
    // Each finding's title and message are texts the program makes (days overdue, a balance in
    // money): its own work, shown apart from its statements.
    RawEngine::CompareOwnWork(state, "the run failed", [findings] {
        // Every iteration opens every alert anew.
        if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_VC_Alert WHERE TenantID = 1")))
            return false;
        int rules = 0;
        QString message;
        return mdlVCAlert::EvaluateAllRules(&rules, &message, kRunAt) && rules == 2
            && mdlVCAlert::CountOpenAlerts(QString()) == findings;
    }, RawEngine::Turns::Always);
    // Seconds per iteration over thousands of alerts: milliseconds per alert.
    state.counters["ms_per_alert"] = benchmark::Counter(
        findings / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EvaluateAllRules)->Arg(3000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
