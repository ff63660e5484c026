/*
 * Builds the SQL that decides which ticket lines are still payable to a supplier and reads them
 * into OpenLine records. LiveInvoiceSql supplies the invoice condition both to the list query and
 * to RepeatedTicketSql. The supplier payment uses RepeatedTicketSql as well, so the list and the
 * payment agree on which line of a repeated ticket is owed.
 */
#include "mdlSupplierTicketLines.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlSupplierTicketLines {

namespace {

// A null or blank status counts as DRAFT and letter case is ignored, so an invoice without a
// status is not live.
QString LiveInvoiceSql(const QString& alias)
{
    return QStringLiteral("UPPER(COALESCE(NULLIF(%1.Status, ''), 'DRAFT')) NOT IN ('DRAFT', 'VOIDED', 'REFUNDED')").arg(alias);
}

} // namespace

QString RepeatedTicketSql(const QString& alias)
{
    return QStringLiteral("(COALESCE(%1.TicketNo, '') <> '' AND EXISTS (SELECT 1 FROM tbl_TicketItem e JOIN tbl_TicketInvoice ev "
                          "ON ev.InvoiceID = e.InvoiceID AND ev.TenantID = e.TenantID WHERE e.TenantID = %1.TenantID "
                          "AND e.TicketNo = %1.TicketNo AND e.ItemID < %1.ItemID AND COALESCE(e.IsDeleted, 0) = 0 AND %2))")
        .arg(alias, LiveInvoiceSql(QStringLiteral("ev")));
}

bool LoadOutstandingLines(int supplierPartyID, QList<OpenLine>* lines, QString* error)
{
    lines->clear();
    // A line drops out by its PAID status or by its amounts: cost 500 with 500 paid is left out
    // even if its status is blank.
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.ItemID, COALESCE(v.DocumentNo, '') AS DocumentNo, v.DocumentDate, "
                       "COALESCE(i.TicketNo, '') AS TicketNo, COALESCE(i.PaxName, '') AS PaxName, "
                       "COALESCE(i.Sector, '') AS Sector, COALESCE(i.SupplierAmount, 0) AS SupplierAmount, "
                       "COALESCE(i.SupplierPaidAmount, 0) AS SupplierPaidAmount, "
                       "UPPER(COALESCE(NULLIF(i.SupplierPaymentStatus, ''), 'UNPAID')) AS PayStatus "
                       "FROM tbl_TicketItem i JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID AND v.TenantID = i.TenantID "
                       "WHERE i.TenantID = ? AND i.SupplierPartyID = ? AND COALESCE(i.IsDeleted, 0) = 0 "
                       "AND UPPER(COALESCE(i.SupplierPaymentStatus, 'UNPAID')) <> 'PAID' "
                       "AND COALESCE(i.SupplierAmount, 0) > 0 "
                       "AND COALESCE(i.SupplierAmount, 0) - COALESCE(i.SupplierPaidAmount, 0) > 0 "
                       "AND %1 AND NOT %2 ORDER BY v.DocumentDate, v.DocumentNo, i.LineNo1, i.ItemID")
            .arg(LiveInvoiceSql(QStringLiteral("v")), RepeatedTicketSql(QStringLiteral("i"))),
        {gTenantID, supplierPartyID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate date = rs->Date(QStringLiteral("DocumentDate"));
        lines->append({.itemID = rs->Int(QStringLiteral("ItemID")),
                       .invoiceNo = rs->Text(QStringLiteral("DocumentNo")),
                       .invoiceDate = date.isValid() ? date : QDate::currentDate(),
                       .ticketNo = rs->Text(QStringLiteral("TicketNo")),
                       .paxName = rs->Text(QStringLiteral("PaxName")),
                       .sector = rs->Text(QStringLiteral("Sector")),
                       .supplierAmount = rs->Money(QStringLiteral("SupplierAmount")),
                       .paid = rs->Money(QStringLiteral("SupplierPaidAmount")),
                       .status = rs->Text(QStringLiteral("PayStatus"))});
    }
    // A supplier with nothing open gives true and an empty list.
    return true;
}

} // namespace mdlSupplierTicketLines
