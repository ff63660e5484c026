// Saving and posting receipts: header, five method lines with card and cheque details, the
// cheque, ten ledger rows and the audit row in one transaction. Budgets: under 10 ms a
// receipt on SQLite, and a flat cost per receipt while the ledger grows (10,000 in a row).
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlPaymentDetail.h"
#include "receipts/mdlReceipt.h"
#include <benchmark/benchmark.h>

namespace {

int g_party = 0;
mdlPaymentLine::PaymentLines g_lines;

int Insert(const QString& sql, const QVariantList& params, const QString& key)
{
    return static_cast<int>(gConn.InsertReturningId(sql, params, key));
}

int Head(const QString& name)
{
    return Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)"),
                  {gTenantID, name}, QStringLiteral("AccountHeadID"));
}

int Method(const QString& name, const QString& type)
{
    return Insert(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                                 "VALUES (?, ?, ?, ?, 1)"),
                  {gTenantID, name, type, Head(name)}, QStringLiteral("PaymentMethodID"));
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, [] {
        gTenantID = 1;
        g_party = Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsActive) "
                                        "VALUES (?, 'BENCH PARTY', ?, 1)"),
                         {gTenantID, Head(QStringLiteral("BENCH PARTY"))}, QStringLiteral("PartyID"));
        const auto line = [](int method, qint64 units, const mdlPaymentLine::Attributes& details = {}) {
            return mdlPaymentLine::PaymentLine{.methodId = method, .amount = Currency::FromUnits(units),
                                               .reference = QStringLiteral("REF"), .details = details};
        };
        g_lines = {line(Method(QStringLiteral("CASH"), QStringLiteral("CASH")), 100),
                   line(Method(QStringLiteral("BANK"), QStringLiteral("BANK")), 200),
                   line(Method(QStringLiteral("CARD"), QStringLiteral("CARD")), 300,
                        mdlPaymentDetail::CardPairs({.cardType = QStringLiteral("VISA"), .cardNo = QStringLiteral("1234"),
                                                     .approvalNo = QStringLiteral("AP1"), .bank = QStringLiteral("BANK")})),
                   line(Method(QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE")), 400,
                        mdlPaymentDetail::ChequePairs({.chequeNo = QStringLiteral("000123"),
                                                       .chequeDate = QDate::currentDate(),
                                                       .bank = QStringLiteral("BANK")})),
                   line(Method(QStringLiteral("ONLINE"), QStringLiteral("ONLINE")), 500)};
        // The planner knows the tables from the first receipt on, as a database in use has them
        // analysed, rather than planning by guess until the server's own statistics arrive mid-run.
        return g_party > 0 && BenchSupport::Analyze();
    });
}

bool SaveOne()
{
    const mdlMoneyDoc::Header header{.date = QDateTime::currentDateTime(), .partyId = g_party,
                                     .referenceType = QStringLiteral("GENERAL")};
    return mdlReceipt::SaveReceipt(header, g_lines) > 0;
}

void BM_SaveAndPostReceipt(benchmark::State& state)
{
    PrepareDatabase();
    // The replay repeats the recorded receipt's number and ids: receipts, their lines and
    // the ledger have no unique key on them, so the replay inserts the same rows again. It also
    // moves the number series on, so the next receipt takes a number of its own: the two take turns.
    RawEngine::CompareRepeatable(state, "the receipt was not saved", SaveOne);
}
BENCHMARK(BM_SaveAndPostReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 receipts in a row: the cost of the first and the last thousand.
void BM_TenThousandReceipts(benchmark::State& state)
{
    PrepareDatabase();
    BenchSupport::TimeFirstAndLast(state, 10000, 1000, "a receipt was not saved", [](int) { return SaveOne(); });
}
BENCHMARK(BM_TenThousandReceipts)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
