/*
 * Turns the figures a cash flow window has loaded into the placeholder values of the CASH_FLOW
 * template. Each movement is given twice: inside ready-made table rows for its section, and as a
 * single amount under a key of its own. Both forms go through AmountOrBlank, so they show the same
 * text. The net, opening and closing figures are printed as loaded; they are not added up from the
 * lines here.
 */
#include "print/mdlCashFlowPrintData.h"
#include "print/mdlPrintValues.h"

namespace mdlCashFlowPrintData {

namespace {

// Zero and negative amounts both give an empty text, so 0 leaves its cell blank instead of showing
// "0.00". A signed figure must be split into its two directions first, or its negative side would
// vanish.
QString AmountOrBlank(const Currency& amount)
{
    return amount > Currency() ? mdlPrintValues::FormatAmount(amount) : QString();
}

// Caption, inflow, outflow: the columns of the window.
QString Line(const QString& caption, const Currency& in, const Currency& out)
{
    // Both amount cells are written even when blank, which keeps inflow and outflow in their own
    // columns.
    const QString amountCell = QStringLiteral("<td style='padding:4px;text-align:right;'>");
    return mdlPrintValues::TableRow({{QStringLiteral("<td style='padding:4px 10px;'>"), caption},
                                     {amountCell, AmountOrBlank(in)},
                                     {amountCell, AmountOrBlank(out)}});
}

} // namespace

mdlPrintEngine::PrintData BuildCashFlowPrintData(const CashFlowPrint& f)
{
    using mdlPrintValues::FormatAmount;
    using mdlPrintValues::FormatDate;
    // Splits the signed figure into two amounts of 0 or more. For -250.00, otherIn is 0 and prints
    // blank while otherOut is 250.00; for 80.00 it is the other way round, and for 0 both cells
    // stay blank.
    const Currency otherIn = f.otherCash > Currency() ? f.otherCash : Currency();
    const Currency otherOut = f.otherCash < Currency() ? -f.otherCash : Currency();
    // The caption depends on the withdrawals alone: 500.00 withdrawn gives "Capital Withdrawals",
    // none gives "Capital Contributions", even when nothing was contributed. The row below shows
    // both amounts in their columns either way.
    const QString capital = f.withdrawals > Currency() ? QStringLiteral("Capital Withdrawals")
                                                       : QStringLiteral("Capital Contributions");
    // InKeyOrder sets the final order, so the order of the entries here has no effect. The dates
    // appear under two pairs of names with equal values, and a change to one pair must be made to
    // the other.
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("CASH_FLOW"),
        {{QStringLiteral("DATE_FROM"), FormatDate(f.from)},
         {QStringLiteral("DATE_TO"), FormatDate(f.to)},
         {QStringLiteral("OPEN_CASH"), FormatAmount(f.openingCash)},
         {QStringLiteral("CLOSE_CASH"), FormatAmount(f.closingCash)},
         {QStringLiteral("OPERATING_ROWS"),
          Line(QStringLiteral("Cash from Customers"), f.receipts, {})
              + Line(QStringLiteral("Cash to Suppliers"), {}, f.payments)
              + Line(QStringLiteral("Operating Expenses Paid"), {}, f.expensesPaid)
              + Line(QStringLiteral("Other Income Received"), f.otherIncome, {})
              + Line(QStringLiteral("Other Cash Movements"), otherIn, otherOut)},
         {QStringLiteral("INVESTING_ROWS"), Line(QStringLiteral("Fixed Asset Purchases"), {}, f.assetPurchases)
                                                + Line(QStringLiteral("Asset Disposals"), f.assetDisposals, {})},
         {QStringLiteral("FINANCING_ROWS"), Line(capital, f.contributions, f.withdrawals)
                                                + Line(QStringLiteral("Profit Distributions"), {}, f.profitDistributions)},
         {QStringLiteral("NET_OPERATING"), FormatAmount(f.netOperating)},
         {QStringLiteral("NET_INVESTING"), FormatAmount(f.netInvesting)},
         {QStringLiteral("NET_FINANCING"), FormatAmount(f.netFinancing)},
         {QStringLiteral("BRANCH_NAME"), mdlDocumentData::AllBranches()},
         {QStringLiteral("FROM_DATE"), FormatDate(f.from)},
         {QStringLiteral("TO_DATE"), FormatDate(f.to)},
         {QStringLiteral("OP_CUST_IN"), AmountOrBlank(f.receipts)},
         {QStringLiteral("OP_SUPP_OUT"), AmountOrBlank(f.payments)},
         {QStringLiteral("OP_EXP_OUT"), AmountOrBlank(f.expensesPaid)},
         {QStringLiteral("OP_INCOME_IN"), AmountOrBlank(f.otherIncome)},
         {QStringLiteral("OP_OTHER_IN"), AmountOrBlank(otherIn)},
         {QStringLiteral("OP_OTHER_OUT"), AmountOrBlank(otherOut)},
         {QStringLiteral("INV_ASSET_OUT"), AmountOrBlank(f.assetPurchases)},
         {QStringLiteral("INV_ASSET_IN"), AmountOrBlank(f.assetDisposals)},
         {QStringLiteral("FIN_CAP_IN"), AmountOrBlank(f.contributions)},
         {QStringLiteral("FIN_CAP_OUT"), AmountOrBlank(f.withdrawals)},
         {QStringLiteral("FIN_PROFIT_OUT"), AmountOrBlank(f.profitDistributions)},
         {QStringLiteral("NET_CHANGE"), FormatAmount(f.netChange)}});
}

} // namespace mdlCashFlowPrintData
