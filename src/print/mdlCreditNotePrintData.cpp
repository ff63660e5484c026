#include "print/mdlCreditNotePrintData.h"
#include "print/mdlPrintValues.h"

namespace mdlCreditNotePrintData {

mdlPrintEngine::PrintData BuildCreditNotePrintData(int creditNoteId)
{
    auto rs = mdlDocumentData::ReadHeader(
        {.columns = QStringLiteral("h.CreditNoteNo, h.IssueDate, h.Amount, h.UsedAmount, h.BalanceAmount, h.Status, "
                                   "h.Reason, h.ExpiryDate, COALESCE(i.DocumentNo, si.InvoiceNo) AS DocumentNo, "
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
    const QString issued = mdlPrintValues::FormatDate(rs->Date(QStringLiteral("IssueDate")));
    const QString invoice = rs->Text(QStringLiteral("DocumentNo"));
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
             : QStringLiteral("This credit was set against invoice %1.").arg(invoice)}};
    mdlDocumentData::AddPartyAndBranch(*rs, &values);
    return mdlDocumentData::InKeyOrder(QStringLiteral("CREDIT_NOTE"), values);
}

} // namespace mdlCreditNotePrintData
