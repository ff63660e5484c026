/*
 * Resets zero commissions to NULL in one statement, limited to ticket lines whose invoice has the
 * same tenant and an open status. It cannot tell an old 0 from one typed since, so a later run
 * clears both.
 */
#include "mdlUntypedCommissions.h"
#include "core/db/mdlDB.h"

namespace mdlUntypedCommissions {

int LeaveUntypedCommissionsToTheAgentsRate()
{
    int changed = 0;
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_TicketItem SET AgentCommission = NULL WHERE AgentCommission = 0 "
                       "AND COALESCE(ItemType, 'TICKET') = 'TICKET' AND EXISTS (SELECT 1 FROM tbl_TicketInvoice v "
                       "WHERE v.InvoiceID = tbl_TicketItem.InvoiceID AND v.TenantID = tbl_TicketItem.TenantID "
                       "AND UPPER(COALESCE(v.Status, 'DRAFT')) IN ('DRAFT', 'SOLD'))"),
        {}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlUntypedCommissions
