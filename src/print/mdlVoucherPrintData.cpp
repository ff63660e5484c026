/*
 * Turns one voucher into the values of its printed page. The header is read first and settles
 * whether the voucher belongs to the current tenant; the lines are then read, made into table rows
 * and added up in one pass. Header values, rows and totals go together to InKeyOrder under the
 * document type VOUCHER.
 */
#include "print/mdlVoucherPrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"

namespace mdlVoucherPrintData {

namespace {

// Only the opening tag with its style stands here; TableRow receives it paired with the cell's
// text. The second differs from the first by its right alignment alone, so a change of padding or
// border belongs in both.
const QString kCell = QStringLiteral("<td style='padding:5px;border-bottom:1px solid #eee;'>");
const QString kAmountCell = QStringLiteral("<td style='padding:5px;border-bottom:1px solid #eee;text-align:right;'>");

// A side with nothing on it shows a dash.
QString SideAmount(const Currency& amount)
{
    return amount > Currency() ? mdlPrintValues::FormatAmount(amount) : QString(QChar(0x2014));
}

} // namespace

mdlPrintEngine::PrintData BuildVoucherPrintData(int voucherId)
{
    // The branch is joined from the left, so a voucher without one still prints with a blank
    // branch name.
    auto header = gConn.Query(QStringLiteral("SELECT h.VoucherNo, h.VoucherType, h.VoucherDate, h.Narration, "
                                             "h.TotalAmount, b.BranchName FROM tbl_Voucher h "
                                             "LEFT JOIN tbl_Branch b ON b.BranchID = h.BranchID AND b.TenantID = h.TenantID "
                                             "WHERE h.VoucherID = ? AND h.TenantID = ?"),
                              {voucherId, gTenantID});
    // This must come before the lines are read: their query limits only the account names to the
    // tenant, not the lines themselves, and relies on the voucher having passed here.
    if (!header || header->Eof())
        return {};
    // Lines without a number come first, as they were entered.
    auto lines = gConn.Query(QStringLiteral("SELECT a.AccountName, d.Narration, d.DrAmount, d.CrAmount "
                                            "FROM tbl_VoucherDetail d LEFT JOIN tbl_AccountHead a "
                                            "ON a.AccountHeadID = d.AccountHeadID AND a.TenantID = ? "
                                            "WHERE d.VoucherID = ? ORDER BY CASE WHEN d.LineNo1 IS NULL THEN 0 ELSE 1 END, "
                                            "d.LineNo1, d.VoucherDetailID"),
                             {gTenantID, voucherId});
    // A failed read gives nothing, while a voucher that has no lines still prints, with no rows
    // and both totals at zero.
    if (!lines)
        return {};
    QString rows;
    Currency totalDebit;
    Currency totalCredit;
    for (; !lines->Eof(); lines->MoveNext()) {
        const Currency debit = lines->Money(QStringLiteral("DrAmount"));
        const Currency credit = lines->Money(QStringLiteral("CrAmount"));
        // The sums are kept in Currency beside the text, since a formatted amount or a dash could
        // not be added up. They fill TOTAL_DR and TOTAL_CR, whereas AMOUNT is the total stored in
        // the header.
        totalDebit += debit;
        totalCredit += credit;
        rows += mdlPrintValues::TableRow({{kCell, lines->Text(QStringLiteral("AccountName"))},
                                          {kCell, lines->Text(QStringLiteral("Narration"))},
                                          {kAmountCell, SideAmount(debit)},
                                          {kAmountCell, SideAmount(credit)}});
    }
    const QString date = mdlPrintValues::FormatDate(header->Date(QStringLiteral("VoucherDate")));
    // The date goes out under two keys with the same text. A NULL voucher type prints as JOURNAL;
    // one stored as an empty text stays empty.
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("VOUCHER"),
        {{QStringLiteral("VOUCHER_NO"), header->Text(QStringLiteral("VoucherNo"))},
         {QStringLiteral("VOUCHER_TYPE"), header->IsNull(QStringLiteral("VoucherType"))
                                              ? QStringLiteral("JOURNAL")
                                              : header->Text(QStringLiteral("VoucherType")).toUpper()},
         {QStringLiteral("VOUCHER_DATE"), date},
         {QStringLiteral("DATE"), date},
         {QStringLiteral("NARRATION"), header->Text(QStringLiteral("Narration"))},
         {QStringLiteral("AMOUNT"), mdlPrintValues::FormatAmount(header->Money(QStringLiteral("TotalAmount")))},
         {QStringLiteral("BRANCH_NAME"), header->Text(QStringLiteral("BranchName"))},
         {QStringLiteral("ROWS"), rows},
         {QStringLiteral("TOTAL_DR"), mdlPrintValues::FormatAmount(totalDebit)},
         {QStringLiteral("TOTAL_CR"), mdlPrintValues::FormatAmount(totalCredit)}});
}

} // namespace mdlVoucherPrintData
