#include "mdlTicketInvoiceState.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketInvoice.h"

namespace mdlTicketInvoiceState {

bool InvoiceState::Cancelled() const
{
    return status == mdlTicketInvoice::kVoided || status == mdlTicketInvoice::kRefunded;
}

bool LockInvoice(int invoiceID, InvoiceState* state, QString* error)
{
    *state = {};
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = Status WHERE InvoiceID = ? AND TenantID = ?"),
                       {invoiceID, gTenantID}, error))
        return false;
    auto rs = gConn.Query(
        QStringLiteral("SELECT UPPER(COALESCE(NULLIF(v.Status, ''), 'DRAFT')) AS Status, COALESCE(v.DocumentNo, '') AS DocumentNo, "
                       "v.DocumentDate, COALESCE(v.CustomerPartyID, 0) AS CustomerPartyID, "
                       "COALESCE(v.TotalSelling, 0) AS TotalSelling, "
                       "(SELECT COALESCE(SUM(s.Amount), 0) FROM tbl_TicketSettlement s WHERE s.InvoiceID = v.InvoiceID "
                       "AND s.TenantID = v.TenantID) AS Settled, "
                       "(SELECT COALESCE(SUM(u.Amount), 0) FROM tbl_CreditNoteUsage u WHERE u.AppliedInvoiceID = v.InvoiceID "
                       "AND u.TenantID = v.TenantID) AS Applied, "
                       "(SELECT COALESCE(SUM(r.Amount), 0) FROM tbl_TicketReceiptApply r WHERE r.InvoiceID = v.InvoiceID "
                       "AND r.TenantID = v.TenantID) AS Received "
                       "FROM tbl_TicketInvoice v WHERE v.InvoiceID = ? AND v.TenantID = ?"),
        {invoiceID, gTenantID}, error);
    if (!rs)
        return false;
    if (rs->Eof())
        return true;
    *state = {.found = true,
              .status = rs->Text(QStringLiteral("Status")),
              .documentNo = rs->Text(QStringLiteral("DocumentNo")),
              .documentDate = rs->Date(QStringLiteral("DocumentDate")),
              .customerPartyID = rs->Int(QStringLiteral("CustomerPartyID")),
              .totalSelling = rs->Money(QStringLiteral("TotalSelling")),
              .settled = rs->Money(QStringLiteral("Settled")),
              .applied = rs->Money(QStringLiteral("Applied")),
              .received = rs->Money(QStringLiteral("Received"))};
    return true;
}

} // namespace mdlTicketInvoiceState
