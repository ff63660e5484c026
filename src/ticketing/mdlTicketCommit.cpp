/*
 * Turns one ticket invoice into a posted sale inside a single transaction. A single statement
 * locks the invoice row and returns its status, its live line count and whether a notice is
 * wanted, so the refusals that follow rest on values that cannot change before the commit. The
 * posting then does the writing under the approval made here, and a draft also gets an audit row
 * before the commit and a notification after it. The failure paths call no rollback of their own;
 * they return with the transaction uncommitted.
 */
#include "mdlTicketCommit.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketNotify.h"
#include "mdlTicketPosting.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlTicketCommit {

namespace {

const QString kCommitError = QStringLiteral("Commit error: ");
const QString kCreatedKey = QStringLiteral("TICKET_CREATED");

bool Fail(const QString& text, QString& errorMessage)
{
    errorMessage = text;
    return false;
}

// An empty text falls back to the connection's last error. That covers a transaction that did not
// start, where no query ran to fill the text, and a failed commit, which passes an empty text on
// purpose.
QString DatabaseError(const QString& error)
{
    return kCommitError + (error.isEmpty() ? gConn.LastError() : error);
}

} // namespace

bool CommitTicketInvoice(int invoiceID, QString& errorMessage)
{
    errorMessage.clear();
    // Either right is enough; the refusal names the edit right.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("TICKET_INVOICE_CREATE"))
        && !mdlPermission::IsActionAllowed(QStringLiteral("TICKET_INVOICE_EDIT")))
        return Fail(mdlPermission::DeniedText(mdlPermission::Right::Edit, QStringLiteral("TICKET_INVOICE_EDIT")), errorMessage);

    QString error;
    // In the statement below the first four bound values fill the visible placeholders in text
    // order, and the last two belong to the notification fragment put in for %1.
    db::Transaction tx(gConn);
    // The invoice row is locked first, so two commits or a line save of the same invoice
    // take turns; the lock hands back what the commit needs to know of it.
    auto rs = tx.Active() ? gConn.Query(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = Status "
                                                       "WHERE InvoiceID = ? AND TenantID = ? "
                                                       "RETURNING UPPER(COALESCE(NULLIF(Status, ''), 'DRAFT')) AS Status, "
                                                       "(SELECT COUNT(*) FROM tbl_TicketItem i WHERE i.InvoiceID = ? "
                                                       "AND i.TenantID = ? AND COALESCE(i.IsDeleted, 0) = 0) AS LiveLines, "
                                                       "%1 AS NoticeOn")
                                            .arg(mdlTicketNotify::AnyChannelOnSql()),
                                        {invoiceID, gTenantID, invoiceID, gTenantID, gTenantID, kCreatedKey}, &error)
                          : std::nullopt;
    if (!rs)
        return Fail(DatabaseError(error), errorMessage);
    if (rs->Eof())
        return Fail(QStringLiteral("Invoice not found"), errorMessage);
    const QString status = rs->Text(QStringLiteral("Status"));
    using namespace mdlTicketInvoice;
    // The status arrives in upper case with empty read as DRAFT, so plain comparison works. SOLD
    // is let through: such an invoice is posted again, but gets no second audit row or
    // notification.
    if (status == kPaid || status == kVoided || status == kRefunded)
        return Fail(QStringLiteral("Invoice already ") + status, errorMessage);
    if (rs->Int(QStringLiteral("LiveLines")) == 0)
        return Fail(QStringLiteral("Invoice must have at least one ticket item"), errorMessage);

    const Approval approval{.status = kSold, .userId = gUserID, .at = db::NowText()};
    // The posting writes its own reason into errorMessage, so it is returned without the commit
    // prefix.
    if (!mdlTicketPosting::PostTicketInvoice(invoiceID, errorMessage, &approval))
        return false;
    // The sale's audit row commits with it or not at all.
    const bool sale = status == kDraft;
    if (sale
        && !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_TicketInvoice"),
                                       QStringLiteral("COMMIT"), invoiceID, invoiceID,
                                       QStringLiteral("Invoice committed to SOLD"), &error))
        return Fail(DatabaseError(error), errorMessage);
    if (!tx.Commit())
        return Fail(DatabaseError({}), errorMessage);
    // Raised after the commit, so no notice announces a sale that failed to commit.
    if (sale)
        mdlTicketNotify::RaiseReadNotification(kCreatedKey, invoiceID, rs->Int(QStringLiteral("NoticeOn")) == 1);
    return true;
}

} // namespace mdlTicketCommit
