/*
 * Redates ticket commissions in one UPDATE, reaching the invoice's day through the ticket item the
 * commission names.
 */
#include "mdlCommissionDays.h"
#include "core/db/mdlDB.h"

namespace mdlCommissionDays {

int DateCommissionsByTheirInvoices()
{
    // An undated or missing invoice yields NULL here, and the commission keeps the day it has.
    const QString invoiceDay = QStringLiteral(
        "(SELECT v.DocumentDate FROM tbl_TicketItem i JOIN tbl_TicketInvoice v "
        "ON v.InvoiceID = i.InvoiceID AND v.TenantID = i.TenantID WHERE i.ItemID = tbl_Commission.SourceID "
        "AND i.TenantID = tbl_Commission.TenantID AND v.DocumentDate IS NOT NULL)");
    int changed = 0;
    // Rows already on the right day are filtered out, so a second run returns 0.
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_Commission SET EarnedDate = %1 WHERE SourceType = 'TICKET_ITEM' AND %1 IS NOT NULL "
                       "AND (EarnedDate IS NULL OR EarnedDate <> %1)")
            .arg(invoiceDay),
        {}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlCommissionDays
