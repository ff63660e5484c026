// The landing and accounts dashboards over 100,000 receipts and 100,000 payments (a
// year and a month of them, a tenth in another branch, a twentieth of another tenant, a
// twenty-fifth cancelled), 20,000 cheques and 1,000 parties; and a cashier's own work over ten
// years of a shop's till: 300,000 sales, a tenth of them another cashier's, and their shifts.
// Budget: each dashboard loads in under 200 ms, its figures and lists through the module and its
// screen as a whole.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlDashboard.h"
#include "reports/mdlDashboardWork.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTenant = 1;
constexpr int kOtherTenant = 2;
constexpr int kBranch = 1;
constexpr int kOtherBranch = 2;
constexpr int kRole = 1;
constexpr int kCashierRole = 2;
constexpr int kCashier = 7;
constexpr int kOtherCashier = 8;
constexpr int kTillSales = 300000;
constexpr int kShifts = 3650;
constexpr int kDocuments = 100000; // of each kind
constexpr int kCheques = 20000;
constexpr int kParties = 1000;
constexpr int kRowsPerInsert = 500;

using RowMaker = std::function<QVariantList(int i)>;

// `count` rows made by `row`, a few hundred to a statement, in one transaction.
bool InsertRows(const char* table, const QStringList& columns, int count, const RowMaker& row)
{
    db::Transaction tx(gConn);
    const QString oneRow = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(',') + ')';
    for (int first = 0; first < count; first += kRowsPerInsert) {
        const int rows = std::min(kRowsPerInsert, count - first);
        QVariantList params;
        for (int i = first; i < first + rows; ++i)
            params += row(i);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(QString::fromLatin1(table), columns.join(','),
                                     QStringList(rows, oneRow).join(','));
        if (!gConn.Execute(sql, params))
            return false;
    }
    return tx.Commit();
}

// Document i: mostly the bench's tenant and branch, dated from 400 days back to tomorrow.
QVariantList Document(int i, const QDate& today)
{
    const QDate day = today.addDays(1 - i % 402);
    return {i % 20 == 19 ? kOtherTenant : kTenant,
            i % 10 == 3 ? kOtherBranch : kBranch,
            QStringLiteral("DOC-%1").arg(i),
            db::DateTimeText(QDateTime(day, QTime(8, 0).addSecs(60 * (i % 600)))),
            1 + i % kParties,
            QStringLiteral("%1.50").arg(i % 997),
            i % 25 == 0 ? 1 : 0};
}

// Sale i of the till's ten years, the newest today; every tenth another cashier's.
QVariantList TillSale(int i, const QDate& today)
{
    const QDateTime at(today.addDays(-(i % kShifts)), QTime(9, 0).addSecs(i % 30000));
    return {kTenant, kBranch, 1, QStringLiteral("PS-%1").arg(i), db::DateTimeText(at), QStringLiteral("COMPLETED"),
            0, i % 10 == 9 ? kOtherCashier : kCashier, db::DateTimeText(at)};
}

bool FillTill(const QDate& today)
{
    const QStringList sale{"TenantID", "BranchID", "TerminalID", "TransactionNo", "TransactionDate", "Status",
                           "IsRefund", "CreatedBy", "CreatedDate"};
    return InsertRows("tbl_POSTransaction", sale, kTillSales, [today](int i) { return TillSale(i, today); })
        && InsertRows("tbl_POSShift", {"TenantID", "BranchID", "TerminalID", "CashierUserID", "OpenedDate", "Status"},
                      kShifts,
                      [today](int i) {
                          return QVariantList{kTenant, kBranch, 1, kCashier,
                                              db::DateTimeText(QDateTime(today.addDays(-i), QTime(8, 0))),
                                              i == 0 ? QStringLiteral("OPEN") : QStringLiteral("CLOSED")};
                      })
        && InsertRows("tbl_ActionPermission", {"TenantID", "RoleID", "ActionKey", "IsAllowed"}, 3, [](int i) {
               static const char* const keys[] = {"DASHBOARD_VIEW", "POSSALE_ADD", "POSTERMINAL_OPEN"};
               return QVariantList{kTenant, kCashierRole, QString::fromLatin1(keys[i]), 1};
           });
}

bool Fill()
{
    const QDate today = QDate::currentDate();
    const QStringList receipt{"TenantID", "BranchID", "ReceiptNo", "ReceiptDate", "PartyID", "TotalAmount",
                              "IsCancelled"};
    const QStringList payment{"TenantID", "BranchID", "PaymentNo", "PaymentDate", "PartyID", "TotalAmount",
                              "IsCancelled"};
    static const char* const statuses[] = {"IN_HAND", "DEPOSITED", "CLEARED", "RETURNED", "CANCELLED"};
    const auto document = [today](int i) { return Document(i, today); };
    return InsertRows("tbl_Party", {"TenantID", "PartyName", "IsCustomer", "IsSupplier", "IsActive"}, kParties,
                      [](int i) {
                          return QVariantList{kTenant, QStringLiteral("PARTY %1").arg(i), i % 2, (i + 1) % 2,
                                              i % 50 == 0 ? 0 : 1};
                      })
        && InsertRows("tbl_Receipt", receipt, kDocuments, document)
        && InsertRows("tbl_Payment", payment, kDocuments, document)
        && InsertRows("tbl_Cheque", {"TenantID", "BranchID", "ChequeNo", "Amount", "Status"}, kCheques,
                      [](int i) {
                          return QVariantList{i % 20 == 19 ? kOtherTenant : kTenant, 1 + i % 2,
                                              QStringLiteral("CHQ-%1").arg(i), QStringLiteral("%1.00").arg(i % 500),
                                              QString::fromLatin1(statuses[i % 5])};
                      })
        && InsertRows("tbl_ActionPermission", {"TenantID", "RoleID", "ActionKey", "IsAllowed"}, 2, [](int i) {
               return QVariantList{kTenant, kRole,
                                   i == 0 ? QStringLiteral("DASHBOARD_VIEW") : QStringLiteral("ACCOUNTS_DASHBOARD_VIEW"),
                                   1};
           })
        && FillTill(today);
}

// PostgreSQL's autovacuum gathers the statistics of tables that grew like these within a
// minute; without them the planner guesses and filters whole tables. The bench asks at once.
bool FillAndAnalyse()
{
    return Fill() && (gConn.GetBackend() != db::Backend::PostgreSQL || gConn.Execute(QStringLiteral("ANALYZE")));
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, FillAndAnalyse);
    gRoleID = kRole;
    mdlPermission::LoadActionPermissions(gRoleID);
}

void BM_LandingDashboardFigures(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "the landing figures failed", [] {
        return RawEngine::RanClean([] {
            const QDate today = QDate::currentDate();
            benchmark::DoNotOptimize(mdlDashboard::QuickInfoText(mdlDashboard::LoadLandingFigures(today), today,
                                                                 mdlDashboard::LoginBranchName(),
                                                                 QTime::currentTime()));
        });
    });
}
BENCHMARK(BM_LandingDashboardFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AccountsDashboardFigures(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "the accounts figures failed", [] {
        return RawEngine::RanClean([] {
            benchmark::DoNotOptimize(mdlDashboard::LoadAccountsFigures(QDate::currentDate()));
            benchmark::DoNotOptimize(mdlDashboard::LoadRecent(mdlDashboard::DocKind::Receipt, 20));
            benchmark::DoNotOptimize(mdlDashboard::LoadRecent(mdlDashboard::DocKind::Payment, 20));
        });
    });
}
BENCHMARK(BM_AccountsDashboardFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

// A cashier's landing dashboard: her own sales and shifts of the day and month, whatever the
// years behind them.
void BM_OwnWorkDashboard(benchmark::State& state)
{
    PrepareDatabase();
    gRoleID = kCashierRole;
    gUserID = kCashier;
    mdlPermission::LoadActionPermissions(gRoleID);
    RawEngine::Compare(state, "the own work failed", [] {
        return RawEngine::RanClean([] { benchmark::DoNotOptimize(mdlDashboardWork::LoadOwnWork(QDate::currentDate())); });
    });
    gRoleID = kRole;
    mdlPermission::LoadActionPermissions(gRoleID);
}
BENCHMARK(BM_OwnWorkDashboard)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screen as the menu opens it: built, styled and loaded. Building and styling its widgets is
// work no replay of its statements does: its loads are set against the raw engine, the rest is
// shown apart.
void BM_OpenDashboardScreen(benchmark::State& state)
{
    PrepareDatabase();
    const QString form = state.range(0) == 0 ? QStringLiteral("frmDashboard") : QStringLiteral("frmAccountsDashboard");
    state.SetLabel(form.toStdString());
    RawEngine::CompareOwnWork(state, "the screen did not load", [&form] {
        return RawEngine::RanClean([&form] { delete FormRegistry::CreateForm(form); });
    });
}
BENCHMARK(BM_OpenDashboardScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
