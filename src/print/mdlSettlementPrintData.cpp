/*
 * Builds the values of a customer's receipt from three reads: the invoice header, the totals over
 * its settlements, and the payment method of the newest one. The receipt covers the invoice's
 * settlements together, not a single payment. The header comes first and ends the build when it is
 * not found, so the settlement queries run for a found invoice only. The values gather in a hash,
 * take in the party and branch, and are put in order last.
 */
#include "print/mdlSettlementPrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"

namespace mdlSettlementPrintData {

// Empty data also results when either settlement query fails. An invoice without settlements is
// not a failure: its receipt still prints, dated today.
mdlPrintEngine::PrintData BuildSettlementPrintData(int invoiceId)
{
    auto rs = mdlDocumentData::ReadHeader({.columns = QStringLiteral("h.DocumentNo, h.DocumentDate, h.TotalSelling"),
                                           .table = QStringLiteral("tbl_TicketInvoice"),
                                           .idColumn = QStringLiteral("InvoiceID"),
                                           .partyColumn = QStringLiteral("CustomerPartyID"),
                                           .joins = {}},
                                          invoiceId);
    if (!rs)
        return {};
    auto summary = gConn.Query(QStringLiteral("SELECT SUM(Amount) AS Paid, MAX(SettleDate) AS LastDate, "
                                              "MAX(ReferenceNo) AS LastRef FROM tbl_TicketSettlement "
                                              "WHERE InvoiceID = ? AND TenantID = ?"),
                               {invoiceId, gTenantID});
    // The method of the settlement entered last, whatever its date.
    auto last = gConn.Query(QStringLiteral("SELECT m.MethodName FROM tbl_TicketSettlement s "
                                           "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = s.PaymentMethodID "
                                           "AND m.TenantID = s.TenantID WHERE s.InvoiceID = ? AND s.TenantID = ? "
                                           "ORDER BY s.SettlementID DESC LIMIT 1"),
                            {invoiceId, gTenantID});
    if (!summary || !last)
        return {};
    // An aggregate always gives its one row; no settlement leaves it null: nothing paid, today.
    const QDateTime lastDate = summary->IsNull(QStringLiteral("LastDate"))
                                   ? QDateTime::currentDateTime()
                                   : summary->DateTime(QStringLiteral("LastDate"));
    // Without a settlement there is no row to read, so the end is tested first; the empty method
    // then prints as Cash, as does a method that is empty in its table.
    const QString method = last->Eof() ? QString() : last->Text(QStringLiteral("MethodName"));
    const QString day = mdlPrintValues::FormatDate(lastDate.date());
    // For invoice 42 the number is RCT/42/ followed by the eight digits of the day. A settlement
    // with a later date therefore changes the number on the next print.
    QHash<QString, QString> values{
        {QStringLiteral("INVOICE_NO"), rs->Text(QStringLiteral("DocumentNo"))},
        {QStringLiteral("INVOICE_DATE"), mdlPrintValues::FormatDate(rs->Date(QStringLiteral("DocumentDate")))},
        {QStringLiteral("INVOICE_AMOUNT"), rs->Money(QStringLiteral("TotalSelling")).Format()},
        {QStringLiteral("RECEIPT_NO"), QStringLiteral("RCT/") + QString::number(invoiceId) + QLatin1Char('/')
                                           + lastDate.date().toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("RECEIPT_DATE"), day},
        {QStringLiteral("SETTLEMENT_DATE"), day},
        {QStringLiteral("AMOUNT"), summary->Money(QStringLiteral("Paid")).Format()},
        {QStringLiteral("REFERENCE_NO"), summary->Text(QStringLiteral("LastRef"))},
        {QStringLiteral("PAYMENT_METHOD"), method.isEmpty() ? QStringLiteral("Cash") : method},
        {QStringLiteral("NOTES"), QString()}};
    // This needs the header row still open and must come before the ordering, which takes the
    // finished hash.
    mdlDocumentData::AddPartyAndBranch(*rs, &values);
    return mdlDocumentData::InKeyOrder(QStringLiteral("SETTLEMENT"), values);
}

} // namespace mdlSettlementPrintData
