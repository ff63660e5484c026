/*
 * Takes a line off a draft invoice by flagging its row, so the row stays in the table. Input,
 * permission and the length of the reason are checked before the transaction opens; the line's and
 * invoice's state are checked inside it, once the invoice row is locked. Flag, totals and audit
 * entry then stand or fall with one commit.
 */
#include "mdlTicketLineDelete.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketColumns.h"
#include "mdlTicketInvoice.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlTicketLineDelete {

namespace {

const QString kDeleteError = QStringLiteral("Delete error: ");

// Sets the message and gives back false, so each refusal is a single return statement.
bool Fail(const QString& text, QString& message)
{
    message = text;
    return false;
}

} // namespace

bool DeleteTicketItem(int itemID, const QString& reason, QString& message)
{
    message.clear();
    if (itemID <= 0)
        return Fail(QStringLiteral("Invalid item ID"), message);
    if (!mdlPermission::IsActionAllowed(QStringLiteral("TICKET_LINE_DELETE")))
        return Fail(QStringLiteral("You don't have permission to delete line items"), message);
    // Tested up front so that a reason too long for its column is reported without opening a
    // transaction or locking the invoice.
    const QString overlong = mdlTicketColumns::OverlongText(QStringLiteral("tbl_TicketItem"),
                                                            {QStringLiteral("DeleteReason")}, {reason});
    if (!overlong.isEmpty())
        return Fail(kDeleteError + overlong, message);

    // The returns between here and Commit leave the work uncommitted, and that is what keeps a
    // failed deletion from changing anything.
    db::Transaction tx(gConn);
    QString error;
    // The invoice row is locked first, so a commit of the same invoice waits for this.
    const bool locked = tx.Active()
                        && gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = Status WHERE TenantID = ? "
                                                        "AND InvoiceID = (SELECT i.InvoiceID FROM tbl_TicketItem i "
                                                        "WHERE i.ItemID = ? AND i.TenantID = ?)"),
                                         {gTenantID, itemID, gTenantID}, &error);
    // Read only after the lock, so the status cannot be changed by another operation on the
    // invoice between this check and the update.
    auto rs = locked ? gConn.Query(QStringLiteral("SELECT i.InvoiceID, COALESCE(NULLIF(i.ItemType, ''), 'TICKET') AS ItemType, "
                                                  "COALESCE(i.LineNo1, 0) AS LineNo1, COALESCE(i.IsDeleted, 0) AS IsDeleted, "
                                                  "UPPER(COALESCE(NULLIF(v.Status, ''), 'DRAFT')) AS InvoiceStatus, "
                                                  "COALESCE(v.DocumentNo, '') AS DocumentNo FROM tbl_TicketItem i "
                                                  "LEFT JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID "
                                                  "AND v.TenantID = i.TenantID WHERE i.ItemID = ? AND i.TenantID = ?"),
                                   {itemID, gTenantID}, &error)
                     : std::nullopt;
    // Covers a transaction that did not start, a failed lock and a failed read. In the first case
    // no statement has filled `error`, so the connection's last error is used.
    if (!rs)
        return Fail(kDeleteError + (error.isEmpty() ? gConn.LastError() : error), message);
    if (rs->Eof())
        return Fail(QStringLiteral("Item not found"), message);
    // Refusing a second deletion keeps the user, time and reason of the first.
    if (rs->Int(QStringLiteral("IsDeleted")) != 0)
        return Fail(QStringLiteral("Line item is already deleted"), message);
    const QString status = rs->Text(QStringLiteral("InvoiceStatus"));
    if (status != QLatin1String("DRAFT"))
        return Fail(QStringLiteral("Cannot delete line from invoice with status '") + status + QStringLiteral("'. ")
                        + QStringLiteral("Only DRAFT invoices allow line deletion. ") + QStringLiteral("\r\n\r\n")
                        + QStringLiteral("To remove a line from a posted invoice, you must VOID the invoice and "
                                         "create a new one."),
                    message);
    const int invoiceID = rs->Int(QStringLiteral("InvoiceID"));
    // The totals are recounted after the flag is set, and only if that update succeeded, so the
    // recount sees the line as deleted.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET IsDeleted = 1, DeletedBy = ?, DeletedDate = ?, "
                                      "DeleteReason = ? WHERE ItemID = ? AND TenantID = ?"),
                       {gUserID, db::NowText(), reason, itemID, gTenantID}, &error)
        || !mdlTicketInvoice::RecalcTicketInvoiceTotals(invoiceID, &error))
        return Fail(kDeleteError + error, message);
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketItem"), QStringLiteral("SOFT_DELETE"), itemID, invoiceID,
                               QStringLiteral("Deleted %1 line %2 from %3 - %4")
                                   .arg(rs->Text(QStringLiteral("ItemType")))
                                   .arg(rs->Int(QStringLiteral("LineNo1")))
                                   .arg(rs->Text(QStringLiteral("DocumentNo")), reason));
    if (!tx.Commit())
        return Fail(kDeleteError + gConn.LastError(), message);
    return true;
}

} // namespace mdlTicketLineDelete
