#include "reports/mdlTrialBalance.h"
#include "reports/mdlReportQuery.h"

namespace mdlTrialBalance {

bool LoadTrialBalance(const QDate& from, const QDate& to, bool showZero, TrialBalance* tb, QString* error)
{
    *tb = {.from = from, .to = to, .lines = {}, .broughtForward = {}, .totalDebit = {}, .totalCredit = {}, .closing = {}};
    if (from > to)
        return true; // no period to show
    QList<mdlReportQuery::HeadFigure> heads;
    using mdlReportQuery::Range;
    if (!mdlReportQuery::HeadTotals({.ranges = {Range::AsAt(from.addDays(-1)), Range::Period(from, to)}}, &heads,
                                    error))
        return false;
    for (const mdlReportQuery::HeadFigure& head : heads) {
        const Line line{.accountHeadId = head.accountHeadId,
                        .accountCode = head.accountCode,
                        .accountName = head.accountName,
                        .groupName = head.groupName,
                        .broughtForward = head.moves.at(0).Net(),
                        .debit = head.moves.at(1).debit,
                        .credit = head.moves.at(1).credit};
        if (line.broughtForward.IsZero() && line.debit.IsZero() && line.credit.IsZero() && !showZero)
            continue;
        tb->lines.append(line);
        tb->broughtForward += Sides::Of(line.broughtForward);
        tb->totalDebit += line.debit;
        tb->totalCredit += line.credit;
        tb->closing += Sides::Of(line.Closing());
    }
    return true;
}

bool IsBalanced(const TrialBalance& tb)
{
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
