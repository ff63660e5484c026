/*
 * Reads one invoice together with its refund's payment method and credit note, and maps them to
 * the named values of the REFUND print. The customer and branch values are added to the same hash
 * before it is put in key order. Nothing is calculated here apart from the voucher number.
 */
#include "print/mdlTicketRefundPrintData.h"
#include "print/mdlPrintValues.h"

namespace mdlTicketRefundPrintData {

namespace {

// A refund to a credit note is that note; one paid out is the refund of its invoice, one per invoice.
QString VoucherNo(const QString& creditNoteNo, const QString& invoiceNo)
{
    // The number is derived on each print and not stored: invoice "INV-7" without a credit note
    // gives "RF-INV-7".
    return !creditNoteNo.isEmpty() ? creditNoteNo : QStringLiteral("RF-") + invoiceNo;
}

} // namespace

mdlPrintEngine::PrintData BuildTicketRefundPrintData(int invoiceId)
{
    // Both joins are LEFT and test the tenant in their ON clause, so a missing method or note, or
    // one of another tenant, leaves its columns null and doesn't drop the invoice.
    auto rs = mdlDocumentData::ReadHeader(
        {.columns = QStringLiteral("h.DocumentNo, h.DocumentDate, h.RefundedDate, h.RefundedAmount, h.TotalSelling, "
                                   "h.RefundReferenceNo, h.RefundReason, h.Status, m.MethodName, c.CreditNoteNo"),
         .table = QStringLiteral("tbl_TicketInvoice"),
         .idColumn = QStringLiteral("InvoiceID"),
         .partyColumn = QStringLiteral("CustomerPartyID"),
         .joins = QStringLiteral("LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = h.RefundPaymentMethodID "
                                 "AND m.TenantID = h.TenantID LEFT JOIN tbl_CreditNote c ON c.CreditNoteID = h.CreditNoteID "
                                 "AND c.TenantID = h.TenantID")},
        invoiceId);
    if (!rs)
        return {};
    const QString amount = rs->Money(QStringLiteral("RefundedAmount")).Format();
    // A refund to a credit note or a void without payout has no method: nothing, never "Cash".
    const QString method = rs->Text(QStringLiteral("MethodName"));
    // The amount and the method each appear under two keys, from one variable each, so the paired
    // keys can't differ.
    QHash<QString, QString> values{
        {QStringLiteral("INVOICE_NO"), rs->Text(QStringLiteral("DocumentNo"))},
        {QStringLiteral("INVOICE_DATE"), mdlPrintValues::FormatDate(rs->Date(QStringLiteral("DocumentDate")))},
        {QStringLiteral("REFUND_DATE"), mdlPrintValues::FormatDate(rs->Date(QStringLiteral("RefundedDate")))},
        {QStringLiteral("REFUND_AMOUNT"), amount},
        {QStringLiteral("ORIGINAL_AMOUNT"), rs->Money(QStringLiteral("TotalSelling")).Format()},
        {QStringLiteral("REFERENCE_NO"), rs->Text(QStringLiteral("RefundReferenceNo"))},
        {QStringLiteral("STATUS"), rs->Text(QStringLiteral("Status"))},
        {QStringLiteral("PAYMENT_METHOD"), method},
        {QStringLiteral("AMOUNT"), amount},
        {QStringLiteral("REFUND_MODE"), method},
        {QStringLiteral("VOUCHER_NO"), VoucherNo(rs->Text(QStringLiteral("CreditNoteNo")), rs->Text(QStringLiteral("DocumentNo")))},
        {QStringLiteral("REASON"), rs->Text(QStringLiteral("RefundReason"))}};
    // This writes into `values`, so it has to run before InKeyOrder takes them.
    mdlDocumentData::AddPartyAndBranch(*rs, &values);
    return mdlDocumentData::InKeyOrder(QStringLiteral("REFUND"), values);
}

} // namespace mdlTicketRefundPrintData
