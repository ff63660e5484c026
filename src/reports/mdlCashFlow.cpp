/*
 * Builds a cash flow statement for a period from ledger sums and two registers, and hands it to
 * printing. LoadStatement finds the opening cash, then lets three loaders fill the operating,
 * equity and register figures; the closing cash follows from the opening plus all cash movement of
 * the period. Cash that no named figure explains is not lost: OtherCash derives it as a remainder,
 * and NetOperating includes it. Openings are kept out of the movements and counted in the opening
 * cash instead, so that each is counted once.
 */
#include "reports/mdlCashFlow.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "print/mdlPrintEngine.h"
#include "reports/mdlReportQuery.h"

namespace mdlCashFlow {

namespace {

using mdlReportQuery::LedgerFilter;
using mdlReportQuery::Movement;
using mdlReportQuery::Range;

// The cash side of the classified documents, by reference type.
// Openings are what was carried in, never a movement of the period.
bool LoadOperating(const Range& period, Statement* s, Currency* periodCash, QString* error)
{
    QList<mdlReportQuery::RefTypeMovement> totals;
    if (!mdlReportQuery::SumByRefType(
            {.range = period, .cashBankOnly = true, .excludedRefTypes = mdlLedger::OpeningRefTypes()}, &totals, error))
        return false;
    // Every type adds to the period's cash, including those without a line of their own below; the
    // closing cash depends on this sum being complete.
    for (const mdlReportQuery::RefTypeMovement& t : totals) {
        *periodCash += t.movement.Net();
        // Only one side of each type is taken. A receipt type with 500 debit and 20 credit shows
        // 500 as receipts but adds 480 to the period's cash; the 20 ends up in the remainder.
        if (t.refType == QLatin1String("RECEIPT"))
            s->receipts = t.movement.debit;
        else if (t.refType == QLatin1String("PAYMENT"))
            s->payments = t.movement.credit;
        else if (t.refType == QLatin1String("VOUCHER_EXPENSE"))
            s->expensesPaid = t.movement.credit;
        else if (t.refType == QLatin1String("VOUCHER_INCOME"))
            s->otherIncome = t.movement.debit;
    }
    return true;
}

bool LoadEquity(const Range& period, Statement* s, QString* error)
{
    Movement equity;
    // Not limited to cash and bank rows: this sums the equity heads' own postings, whatever
    // account stands on the other side.
    if (!mdlReportQuery::SumLedger({.range = period,
                                    .natures = {mdlReportQuery::Nature::Equity},
                                    .excludedRefTypes = mdlLedger::OpeningRefTypes()},
                                   &equity, error))
        return false;
    // Credits raise equity, so 1000 paid in and 300 drawn give 700; a negative figure means more
    // was taken out than put in.
    s->equityMovement = equity.credit - equity.debit;
    return true;
}

// The fixed-asset register and the paid profit distributions, in one statement.
bool LoadRegisters(const Range& period, Statement* s, QString* error)
{
    // The placeholders are positional and each RangeSql call appends its own values, so the calls
    // must stay in the order of the three subselects, each after its tenant id and, for the
    // distributions, the status.
    QVariantList params;
    params << gTenantID;
    const QString bought = mdlReportQuery::RangeSql(QStringLiteral("PurchaseDate"), period, &params);
    params << gTenantID;
    const QString disposed = mdlReportQuery::RangeSql(QStringLiteral("DisposedDate"), period, &params);
    params << gTenantID << QStringLiteral("PAID");
    const QString paid = mdlReportQuery::RangeSql(QStringLiteral("DistributedDate"), period, &params);
    auto rs = gConn.Query(
        QStringLiteral("SELECT (SELECT SUM(PurchaseCost) FROM tbl_FixedAsset WHERE TenantID = ? AND %1) AS Bought, "
                       "(SELECT SUM(DisposedAmount) FROM tbl_FixedAsset WHERE TenantID = ? AND %2) AS Disposed, "
                       "(SELECT SUM(TotalProfit) FROM tbl_ProfitDistribution WHERE TenantID = ? AND Status = ? "
                       "AND %3) AS Paid")
            .arg(bought, disposed, paid),
        params, error);
    if (!rs)
        return false;
    if (!rs->Eof()) {
        s->assetPurchases = rs->Money(QStringLiteral("Bought"));
        s->assetDisposals = rs->Money(QStringLiteral("Disposed"));
        s->profitDistributions = rs->Money(QStringLiteral("Paid"));
    }
    return true;
}

} // namespace

Currency Statement::OtherCash() const
{
    // What the named figures leave of the net change: a change of 1000 with 800 classified gives
    // 200. It is negative when the named figures claim more cash than actually moved, for example
    // when equity was posted without cash.
    const Currency classified = receipts + otherIncome - payments - expensesPaid + NetInvesting() + NetFinancing();
    return NetChange() - classified;
}

Currency Statement::NetOperating() const
{
    // As the remainder is included, this always equals net change less investing and financing.
    // With a net change of 1000, investing of -300 and financing of 200 it is 1100, however the
    // receipts and payments are split.
    return receipts + otherIncome + OtherCash() - (payments + expensesPaid);
}

bool LoadStatement(const QDate& from, const QDate& to, Statement* out, QString* error)
{
    *out = {.from = from, .to = to};
    const Range period = Range::Period(from, to);
    // The cash carried in: every cash row before the period and the openings within it.
    Movement opening;
    Movement carriedIn;
    // The first sum ends the day before the period and the second takes only openings dated within
    // it, so no row is in both. With 400 before the period and an opening of 100 inside it, the
    // opening cash is 500.
    if (!mdlReportQuery::SumLedger({.range = Range::AsAt(from.addDays(-1)), .cashBankOnly = true}, &opening, error)
        || !mdlReportQuery::SumLedger(
            {.range = period, .cashBankOnly = true, .refTypes = mdlLedger::OpeningRefTypes()}, &carriedIn, error))
        return false;
    out->openingCash = opening.Net() + carriedIn.Net();
    Currency periodCash;
    // LoadOperating must have run before the closing cash is set, as it fills periodCash. A
    // failure stops the chain and leaves the statement partly filled, so its figures are not to be
    // used after false.
    if (!LoadOperating(period, out, &periodCash, error) || !LoadEquity(period, out, error)
        || !LoadRegisters(period, out, error))
        return false;
    // Every cash row of the period is in one reference type's total: the end balance.
    out->closingCash = out->openingCash + periodCash;
    return true;
}

mdlCashFlowPrintData::CashFlowPrint ForPrint(const Statement& s)
{
    // The derived figures are worked out here once, so the print data carries plain amounts and
    // needs none of the statement's rules.
    return {.from = s.from,
            .to = s.to,
            .receipts = s.receipts,
            .payments = s.payments,
            .expensesPaid = s.expensesPaid,
            .otherIncome = s.otherIncome,
            .otherCash = s.OtherCash(),
            .netOperating = s.NetOperating(),
            .assetPurchases = s.assetPurchases,
            .assetDisposals = s.assetDisposals,
            .netInvesting = s.NetInvesting(),
            .contributions = s.Contributions(),
            .withdrawals = s.Withdrawals(),
            .profitDistributions = s.profitDistributions,
            .netFinancing = s.NetFinancing(),
            .netChange = s.NetChange(),
            .openingCash = s.openingCash,
            .closingCash = s.closingCash};
}

void PrintStatement(const Statement& statement)
{
    mdlPrintEngine::PrintDocument(QStringLiteral("CASH_FLOW"), QStringLiteral("A4"),
                                  mdlCashFlowPrintData::BuildCashFlowPrintData(ForPrint(statement)));
}

} // namespace mdlCashFlow
