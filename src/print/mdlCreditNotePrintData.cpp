/*
 * Builds the values of a printed credit note in two reads: the header with its party, branch and
 * credited invoice, then the note's lines. The same code serves notes from ticket invoices and
 * from sales; the header's joins decide which invoice is named and how the use of the credit is
 * worded. If either read fails or the header is not found for the tenant, the result is empty, so
 * no half-filled voucher is returned.
 */
#include "print/mdlCreditNotePrintData.h"
#include "core/base/Session.h"
#include "print/mdlPrintFields.h"
#include "print/mdlPrintValues.h"

namespace mdlCreditNotePrintData {

using mdlPrintFields::Form;

mdlPrintEngine::PrintData BuildCreditNotePrintData(int creditNoteId)
{
    // The sales invoice is joined only when no ticket invoice matched and the status is ISSUED, so
    // at most one of the two gives the number. DocumentNo takes whichever is there, and
    // CreditedSale is filled only for a sales invoice, which lets the wording below tell the two
    // cases apart.
    auto rs = mdlDocumentData::ReadHeader(
        {.columns = QStringLiteral("h.CreditNoteNo, h.IssueDate, h.Amount, h.UsedAmount, h.BalanceAmount, h.Status, "
                                   "h.Reason, h.ExpiryDate, h.TaxAmount, COALESCE(i.DocumentNo, si.InvoiceNo) AS DocumentNo, "
                                   "si.InvoiceNo AS CreditedSale"),
         .table = QStringLiteral("tbl_CreditNote"),
         .idColumn = QStringLiteral("CreditNoteID"),
         .partyColumn = QStringLiteral("CustomerPartyID"),
         // A sales credit note (ISSUED, never a ticket's) names the sales invoice it credits.
         .joins = QStringLiteral("LEFT JOIN tbl_TicketInvoice i ON i.InvoiceID = h.OriginalInvoiceID "
                                 "AND i.TenantID = h.TenantID "
                                 "LEFT JOIN tbl_SalesInvoice si ON si.InvoiceID = h.InvoiceID AND si.TenantID = h.TenantID "
                                 "AND i.InvoiceID IS NULL AND UPPER(COALESCE(h.Status, '')) = 'ISSUED'")},
        creditNoteId);
    if (!rs)
        return {};
    // A ticket's note has no lines; a sales note lists what it credits.
    const std::optional<QString> lines = mdlPrintFields::TableRows(
        QStringLiteral("SELECT l.Quantity, l.UnitPrice, l.LineAmount, pr.ProductCode, pr.ProductName "
                       "FROM tbl_CreditNoteLine l JOIN tbl_CreditNote h ON h.CreditNoteID = l.CreditNoteID "
                       "LEFT JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = h.TenantID "
                       "WHERE l.CreditNoteID = ? AND h.TenantID = ? ORDER BY l.LineNumber, l.CreditNoteLineID"),
        {creditNoteId, gTenantID},
        {{"<td>", nullptr, Form::LineNumber},
         {"<td>", "ProductCode"},
         {"<td>", "ProductName"},
         {mdlPrintFields::kQtyCell, "Quantity", Form::Quantity},
         {mdlPrintFields::kAmountCell, "UnitPrice", Form::Price},
         {mdlPrintFields::kAmountCell, "LineAmount", Form::Money}});
    // Tests for a failed read, not for missing lines: a note without lines must still print, with
    // empty ITEM_ROWS.
    if (!lines)
        return {};
    const QString issued = mdlPrintValues::FormatDate(rs->Date(QStringLiteral("IssueDate")));
    // Goes under both ORIGINAL_INVOICE and INVOICE_NO, and into the sentence of CREDIT_USE.
    const QString invoice = rs->Text(QStringLiteral("DocumentNo"));
    // These amounts use Format, which groups thousands: 1234.5 prints as "1,234.50". A note
    // without an expiry date shows "N/A" in its place.
    QHash<QString, QString> values{
        {QStringLiteral("CN_NO"), rs->Text(QStringLiteral("CreditNoteNo"))},
        {QStringLiteral("ISSUE_DATE"), issued},
        {QStringLiteral("AMOUNT"), rs->Money(QStringLiteral("Amount")).Format()},
        {QStringLiteral("USED_AMOUNT"), rs->Money(QStringLiteral("UsedAmount")).Format()},
        {QStringLiteral("BALANCE"), rs->Money(QStringLiteral("BalanceAmount")).Format()},
        {QStringLiteral("STATUS"), rs->Text(QStringLiteral("Status"))},
        {QStringLiteral("REASON"), rs->Text(QStringLiteral("Reason"))},
        {QStringLiteral("ORIGINAL_INVOICE"), invoice},
        {QStringLiteral("EXPIRY_DATE"), rs->IsNull(QStringLiteral("ExpiryDate"))
                                            ? QStringLiteral("N/A")
                                            : mdlPrintValues::FormatDate(rs->Date(QStringLiteral("ExpiryDate")))},
        {QStringLiteral("CN_DATE"), issued},
        {QStringLiteral("INVOICE_NO"), invoice},
        // A sales credit note was set against its invoice; a ticket's waits for the next ones.
        {QStringLiteral("CREDIT_USE"),
         rs->IsNull(QStringLiteral("CreditedSale"))
             ? QStringLiteral("This credit can be applied to future invoices.")
             : QStringLiteral("This credit was set against invoice %1.").arg(invoice)},
        {QStringLiteral("ITEM_ROWS"), *lines},
        {QStringLiteral("TAX"), rs->Money(QStringLiteral("TaxAmount")).Format()}};
    // Needs the party and branch columns that ReadHeader adds to its select, so it must be given
    // that same recordset.
    mdlDocumentData::AddPartyAndBranch(*rs, &values);
    return mdlDocumentData::InKeyOrder(QStringLiteral("CREDIT_NOTE"), values);
}

} // namespace mdlCreditNotePrintData
