/*
 * Builds a balance sheet for one date from the totals of the account heads. LoadBalanceSheet signs
 * each head's balance by its nature, sends assets and liabilities through a Section that merges
 * and totals them, and adds equity, income and expense straight to running sums. Difference then
 * compares the two sides for the verdict, and PrintBalanceSheet passes a loaded sheet to the print
 * engine.
 */
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlMergedLines.h"
#include "reports/mdlReportQuery.h"
#include <algorithm>

namespace mdlBalanceSheet {

namespace {

using mdlReportQuery::HeadFigure;
using mdlReportQuery::Nature;

// Names compare without regard to case.
struct Section {
    mdlMergedLines::MergedLines<Line, QString> merged;
    Currency total;

    void Add(const QString& key, const QString& label, const Currency& balance)
    {
        // Cash and CASH get the same key and so share one line.
        merged.Add(key.toUpper(), label, balance);
    }
    // Rows that net to 0 are not shown.
    QList<Line> Shown()
    {
        // Adds to total as it filters, so it is called once per section, and before total is read.
        QList<Line> shown;
        for (const Line& line : merged.Lines())
            if (!line.amount.IsZero()) {
                shown.append(line);
                total += line.amount;
            }
        return shown;
    }
};

} // namespace

bool LoadBalanceSheet(const QDate& asAt, BalanceSheet* sheet, QString* error)
{
    *sheet = {};
    sheet->asAt = asAt;
    QList<HeadFigure> heads;
    if (!mdlReportQuery::HeadTotals({.ranges = {mdlReportQuery::Range::AsAt(asAt)},
                                     .natures = {Nature::Asset, Nature::Liability, Nature::Equity, Nature::Income,
                                                 Nature::Expense}},
                                    &heads, error))
        return false;
    Section assets;
    QList<const HeadFigure*> liabilityHeads;
    for (const HeadFigure& head : heads) {
        // One range was asked for, so the first move is the whole balance as at the date.
        const Currency balance = head.moves.first().Signed(head.nature);
        switch (head.nature) {
        case Nature::Asset: assets.Add(head.accountName, head.accountName, balance); break;
        // Kept back as pointers into heads for sorting, so heads must not change until the second
        // loop is done.
        case Nature::Liability: liabilityHeads.append(&head); break;
        case Nature::Equity: sheet->equityAccounts += balance; break;
        // Income adds and expense subtracts: 900 and 600 leave 300 of retained earnings.
        case Nature::Income: sheet->retainedEarnings += balance; break;
        case Nature::Expense: sheet->retainedEarnings -= balance; break;
        case Nature::None: break;
        }
    }
    // Liabilities go by group, then account; the heads arrive by account name.
    std::stable_sort(liabilityHeads.begin(), liabilityHeads.end(), [](const HeadFigure* a, const HeadFigure* b) {
        return a->groupName.compare(b->groupName, Qt::CaseInsensitive) < 0;
    });
    // The zero character keeps group and account apart in the key, so group AB with account C
    // cannot merge with group A and account BC.
    Section liabilities;
    for (const HeadFigure* head : liabilityHeads)
        liabilities.Add(head->groupName + QChar(0) + head->accountName,
                        head->groupName + QStringLiteral(" - ") + head->accountName,
                        head->moves.first().Signed(Nature::Liability));
    sheet->assets = assets.Shown();
    sheet->totalAssets = assets.total;
    sheet->liabilities = liabilities.Shown();
    sheet->totalLiabilities = liabilities.total;
    const Currency difference = Difference(*sheet);
    sheet->balanced = difference.IsZero();
    sheet->verdict = sheet->balanced ? QStringLiteral("BALANCED  |  Total: ") + sheet->totalAssets.Format()
                                     : QStringLiteral("OUT OF BALANCE by ") + difference.Format();
    return true;
}

Currency TotalEquity(const BalanceSheet& sheet)
{
    return sheet.equityAccounts + sheet.retainedEarnings;
}

Currency Difference(const BalanceSheet& sheet)
{
    // Assets of 1000 against equity of 600 and liabilities of 400 give 0. Rounding to two places
    // keeps a remainder such as 0.004 from counting as out of balance.
    return (sheet.totalAssets - (TotalEquity(sheet) + sheet.totalLiabilities)).Round(2);
}

void PrintBalanceSheet(const BalanceSheet& sheet)
{
    mdlPrintEngine::PrintDocument(QStringLiteral("BALANCE_SHEET"), QStringLiteral("A4"),
                                  mdlBalanceSheetPrintData::BuildBalanceSheetPrintData(sheet));
}

} // namespace mdlBalanceSheet
