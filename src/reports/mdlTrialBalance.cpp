/*
 * Loads one line per account head with its brought-forward balance and period movements, adds up
 * the columns, and judges whether they agree. LoadTrialBalance fills the structure that
 * IsBalanced, Verdict and PrintTrialBalance then read, so it has to run first. Lines enter through
 * Add, which keeps the totals in step with the list.
 */
#include "reports/mdlTrialBalance.h"
#include "ledger/mdlFiscalYear.h"
#include "reports/mdlReportQuery.h"

namespace mdlTrialBalance {

namespace {

bool IsProfitAndLoss(mdlReportQuery::Nature nature)
{
    return nature == mdlReportQuery::Nature::Income || nature == mdlReportQuery::Nature::Expense;
}

void Add(TrialBalance* tb, const Line& line)
{
    // The net balances are split into sides line by line before they are summed, so a debit
    // balance on one head does not cancel a credit balance on another.
    tb->lines.append(line);
    tb->broughtForward += Sides::Of(line.broughtForward);
    tb->totalDebit += line.debit;
    tb->totalCredit += line.credit;
    tb->closing += Sides::Of(line.Closing());
}

} // namespace

// The result is reset before anything else, so after a failure it holds the period but no lines
// from an earlier load.
bool LoadTrialBalance(const QDate& from, const QDate& to, bool showZero, TrialBalance* tb, QString* error)
{
    *tb = {.from = from, .to = to, .lines = {}, .broughtForward = {}, .totalDebit = {}, .totalCredit = {}, .closing = {}};
    if (from > to)
        return true; // no period to show
    // Income and expense of the fiscal years before the period's are over: they come forward
    // as retained earnings, as the balance sheet shows them, and the heads start the year at 0.
    const QDate yearStart = mdlFiscalYear::YearStart(from, mdlFiscalYear::StartMonth());
    QList<mdlReportQuery::HeadFigure> heads;
    using mdlReportQuery::Range;
    // The order of the ranges fixes the indexes of moves below. With a year starting in January
    // and a period of March, 0 is everything up to 31 December, 1 is January and February, and 2
    // is March.
    if (!mdlReportQuery::HeadTotals({.ranges = {Range::AsAt(yearStart.addDays(-1)),
                                                Range::Period(yearStart, from.addDays(-1)), Range::Period(from, to)}},
                                    &heads, error))
        return false;
    Currency retainedEarnings; // debits less credits, as every brought-forward balance
    for (const mdlReportQuery::HeadFigure& head : heads) {
        const bool yearsOver = IsProfitAndLoss(head.nature);
        // Gathered before the zero check below, so a head whose only postings lie in earlier years
        // still counts here even when its own line is left out.
        if (yearsOver)
            retainedEarnings += head.moves.at(0).Net();
        const Line line{.accountHeadId = head.accountHeadId,
                        .accountCode = head.accountCode,
                        .accountName = head.accountName,
                        .groupName = head.groupName,
                        .broughtForward = head.moves.at(1).Net() + (yearsOver ? Currency() : head.moves.at(0).Net()),
                        .debit = head.moves.at(2).debit,
                        .credit = head.moves.at(2).credit};
        // A head skipped here has 0 in all three figures, so hiding it does not change the column
        // totals.
        if (line.broughtForward.IsZero() && line.debit.IsZero() && line.credit.IsZero() && !showZero)
            continue;
        Add(tb, line);
    }
    // Old income of 500 in credit and expense of 300 in debit give 300 - 500 = -200, a credit
    // balance brought forward.
    if (!retainedEarnings.IsZero())
        Add(tb, {.accountName = RetainedEarningsName(), .broughtForward = retainedEarnings});
    return true;
}

QString RetainedEarningsName()
{
    return QStringLiteral("Retained Earnings");
}

bool IsBalanced(const TrialBalance& tb)
{
    // Rounding comes before the comparison, so 100.004 and 100.001 agree as 100.00. The
    // brought-forward sides are not compared.
    return tb.totalDebit.Round(2) == tb.totalCredit.Round(2) && tb.closing.debit.Round(2) == tb.closing.credit.Round(2);
}

QString Verdict(const TrialBalance& tb)
{
    return IsBalanced(tb) ? QStringLiteral("Trial Balance Balanced") : QStringLiteral("Trial Balance NOT Balanced");
}

void PrintTrialBalance(const TrialBalance& tb)
{
    mdlPrintEngine::PrintDocument(QStringLiteral("TRIAL_BALANCE"), {}, mdlTrialBalancePrintData::BuildTrialBalancePrintData(tb));
}

} // namespace mdlTrialBalance
