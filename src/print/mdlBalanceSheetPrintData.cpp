/*
 * Turns the figures a balance sheet window has loaded into the placeholder values of the
 * BALANCE_SHEET template. Rows renders each section as table rows, and InKeyOrder then puts all
 * values in the order of the type's key list. Nothing is read from the database here, and the
 * assets are not compared with the other side: the verdict and the balanced flag are passed
 * through as given.
 */
#include "print/mdlBalanceSheetPrintData.h"
#include "print/mdlPrintValues.h"

namespace mdlBalanceSheetPrintData {

namespace {

// One row per line in list order; an empty list gives "", so its section prints no rows. Zero
// amounts are printed too.
QString Rows(const QList<BalanceSheetLine>& lines)
{
    QString rows;
    for (const BalanceSheetLine& line : lines)
        rows += mdlPrintValues::TableRow(
            {{QStringLiteral("<td style='padding:4px 10px;'>"), line.label},
             {QStringLiteral("<td style='padding:4px;text-align:right;'>"), mdlPrintValues::FormatAmount(line.amount)}});
    return rows;
}

} // namespace

mdlPrintEngine::PrintData BuildBalanceSheetPrintData(const BalanceSheetPrint& sheet)
{
    using mdlPrintValues::FormatAmount;
    // Equity accounts of 1000.00 and retained earnings of 250.00 give 1250.00; with liabilities of
    // 3000.00 the closing total is 4250.00.
    const Currency totalEquity = sheet.equityAccounts + sheet.retainedEarnings;
    // Kept in a variable because two keys, LIAB_ROWS and LIABILITY_ROWS, must carry the same rows.
    const QString liabilityRows = Rows(sheet.liabilities);
    const QString liabilitiesAndEquity = FormatAmount(sheet.totalLiabilities + totalEquity);
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("BALANCE_SHEET"),
        {{QStringLiteral("AS_AT_DATE"), mdlPrintValues::FormatDate(sheet.asAt)},
         {QStringLiteral("BRANCH_NAME"), mdlDocumentData::AllBranches()},
         {QStringLiteral("ASSET_ROWS"), Rows(sheet.assets)},
         {QStringLiteral("LIAB_ROWS"), liabilityRows},
         {QStringLiteral("CAPITAL_ROWS"),
          Rows({{QStringLiteral("Capital / Equity Accounts"), sheet.equityAccounts},
                {QStringLiteral("Retained Earnings (Net Profit)"), sheet.retainedEarnings}})},
         {QStringLiteral("TOTAL_ASSETS"), FormatAmount(sheet.totalAssets)},
         {QStringLiteral("TOTAL_LIAB_CAPITAL"), liabilitiesAndEquity},
         {QStringLiteral("LIABILITY_ROWS"), liabilityRows},
         {QStringLiteral("TOTAL_LIABILITIES"), FormatAmount(sheet.totalLiabilities)},
         {QStringLiteral("CAPITAL"), FormatAmount(sheet.equityAccounts)},
         {QStringLiteral("RETAINED"), FormatAmount(sheet.retainedEarnings)},
         {QStringLiteral("TOTAL_EQUITY"), FormatAmount(totalEquity)},
         {QStringLiteral("TOTAL_LIAB_EQUITY"), liabilitiesAndEquity},
         {QStringLiteral("BALANCE_MESSAGE"), sheet.verdict},
         {QStringLiteral("BALANCE_CLASS"), sheet.balanced ? QStringLiteral("balanced") : QStringLiteral("unbalanced")}});
}

} // namespace mdlBalanceSheetPrintData
