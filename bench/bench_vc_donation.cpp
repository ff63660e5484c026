// Village Care donations over 200 campaigns with 100,000 donations and 20,000 pledges.
// Budgets: the campaign list with its totals and the donation screen's picker with one
// campaign's progress, each one grouped query, under 200 ms on SQLite; the pledge
// register under 300 ms; posting a donation at a flat cost, the 10,000th within 1.2 times
// the first.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCDonation.h"
#include "villagecare/mdlVCDonationPosting.h"
#include "villagecare/mdlVCPledgeRegister.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kCampaigns = 200;
constexpr int kDonations = 100000;
constexpr int kPledges = 20000;
int g_method = 0;
int g_campaign = 0;

using BenchSupport::Exec;

bool Fill()
{
    // The campaign and its anchors belong to the tenant the benchmarks sign in to.
    BenchSupport::SignIn(QStringLiteral("SUPER"));
    mdlVCDonation::Campaign campaign;
    campaign.name = QStringLiteral("BENCH FUND");
    campaign.target = Currency::FromUnits(1000000);
    campaign.startDate = QDate(2025, 1, 1);
    mdlVCDonation::SaveResult saved;
    QString message;
    if (!mdlVCDonation::SaveDonationCampaign(campaign, &saved, &message)) {
        qWarning("bench_vc_donation: %s", qPrintable(message));
        return false;
    }
    g_campaign = saved.campaignId;
    const QString numbers = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    g_method = BenchSupport::AddCashMethod();
    // Campaigns of every status; one donation in fifty and one pledge in ten cancelled.
    const bool made =
        g_method > 0
        && Exec(QStringLiteral("INSERT INTO tbl_VC_DonationCampaign (TenantID, BranchID, CampaignName, CampaignType, "
                               "TargetAmount, StartDate, Status, AllowAnonymous) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'CAMPAIGN ' || i, 'GENERAL', 100000, '2024-01-01', "
                                     "CASE WHEN i % 4 = 0 THEN 'CLOSED' WHEN i % 9 = 0 THEN 'DRAFT' ELSE 'ACTIVE' END, 1 "
                                     "FROM n"),
                {kCampaigns - 1})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, DonorPhone, PledgeAmount, "
                               "AmountReceived, PledgeDate, ExpectedDate, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 'DONOR ' || i, '077' || i, 1000, 250, '2025-01-01', "
                                     "'2025-03-01', CASE WHEN i % 10 = 0 THEN 'CANCELLED' ELSE 'PARTIAL' END FROM n")
                          .arg(kCampaigns),
                {kPledges})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, IsAnonymous, DonationAmount, "
                               "DonationDate, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + i % %1, 'DONOR ' || i, 0, 100, '2025-02-01', "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n")
                          .arg(kCampaigns),
                {kDonations});
    if (!made || !tx.Commit())
        return false;
    return BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER");
}

void BM_CampaignList(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the campaign list failed", [] {
        QList<mdlVCDonation::ListRow> rows;
        QString message;
        const bool ok = mdlVCDonation::LoadDonationCampaigns(QStringLiteral("ALL"), &rows, &message);
        benchmark::DoNotOptimize(rows);
        return ok && rows.size() == kCampaigns;
    });
}
BENCHMARK(BM_CampaignList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The donation screen's campaign picker and the progress of the campaign chosen.
void BM_CampaignPickerWithProgress(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the picker failed", [] {
        mdlComboData::Items items;
        QString message;
        const bool ok = mdlVCDonation::LoadCampaignChoices(&items, &message);
        const Currency received = mdlVCDonation::GetCampaignDonatedTotal(items.value(1).id);
        const Currency pledged = mdlVCDonation::GetCampaignPledgedTotal(items.value(1).id);
        benchmark::DoNotOptimize(received);
        benchmark::DoNotOptimize(pledged);
        return ok && received > Currency() && pledged > Currency();
    });
}
BENCHMARK(BM_CampaignPickerWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0: every pledge; 1: overdue ones; 2: a donor search. The texts of its rows are the program's own
// work, shown apart.
void BM_PledgeRegister(benchmark::State& state)
{
    Prepare();
    static const char* const labels[] = {"all", "overdue", "donor search"};
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(labels[kind]);
    const mdlVCPledgeRegister::Filter filter{.status = kind == 1 ? mdlVCPledgeRegister::kOverdueFilter : 0,
                                             .donor = kind == 2 ? QStringLiteral("DONOR 77") : QString(),
                                             .today = QDate(2025, 6, 1)};
    RawEngine::CompareOwnWork(state, "the register failed", [filter] {
        QList<mdlVCPledgeRegister::Row> rows;
        QString message;
        const bool ok = mdlVCPledgeRegister::LoadRegister(filter, &rows, &message);
        benchmark::DoNotOptimize(rows);
        return ok && !rows.isEmpty();
    });
}
BENCHMARK(BM_PledgeRegister)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 donations in a row to one campaign: the first and last thousand.
void BM_TenThousandDonations(benchmark::State& state)
{
    Prepare();
    constexpr int kPostings = 10000;
    constexpr int kSample = 1000;
    const auto yes = [](const QString&, const QString&) { return true; };
    mdlVCDonationPosting::Donation d;
    d.campaignId = g_campaign;
    d.donorName = QStringLiteral("BENCH DONOR");
    d.date = QDate(2025, 3, 5);
    d.methodId = g_method;
    d.amount = Currency::FromUnits(50);
    BenchSupport::TimeFirstAndLast(state, kPostings, kSample, "a donation was not posted", [&](int) {
        QString message;
        return mdlVCDonationPosting::PostDonation(d, yes, &message) > 0;
    });
}
BENCHMARK(BM_TenThousandDonations)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
