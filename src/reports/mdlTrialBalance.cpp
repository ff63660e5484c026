#include "reports/mdlTrialBalance.h"
#include "reports/mdlReportQuery.h"

namespace mdlTrialBalance {

bool LoadTrialBalance(const QDate& from, const QDate& to, bool showZero, TrialBalance* tb, QString* error)
{
    *tb = {.from = from, .to = to, .lines = {}, .totalDebit = {}, .totalCredit = {}};
    QList<mdlReportQuery::HeadFigure> heads;
    if (!mdlReportQuery::HeadTotals({.ranges = {mdlReportQuery::Range::Period(from, to)}}, &heads, error))
        return false;
    for (const mdlReportQuery::HeadFigure& head : heads) {
        const mdlReportQuery::Movement& move = head.moves.first();
        if (move.debit.IsZero() && move.credit.IsZero() && !showZero)
            continue;
        tb->lines.append({.accountHeadId = head.accountHeadId,
                          .accountCode = head.accountCode,
                          .accountName = head.accountName,
                          .groupName = head.groupName,
                          .debit = move.debit,
                          .credit = move.credit});
        tb->totalDebit += move.debit;
        tb->totalCredit += move.credit;
    }
    return true;
}

bool IsBalanced(const TrialBalance& tb)
{
    return tb.totalDebit.Round(2) == tb.totalCredit.Round(2);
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
