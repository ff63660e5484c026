/*
 * Cancels a ticket invoice without deleting anything: its ledger rows stay and are offset by
 * mirrored ones, while the invoice and its lines take a new status. VoidTicketInvoice drives the
 * work through mdlTicketOperation::Run; its step normalises the status, loads the invoice and
 * tests its state before ReverseInvoiceRows and MarkInvoiceCancelled write. Those two helpers open
 * no transaction themselves, so a caller using them directly has to supply one. Tenant and user
 * come from the session globals.
 */
#include "mdlTicketVoid.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketInvoiceState.h"
#include "mdlTicketOperation.h"
#include "services/mdlAuditLog.h"
#include <QList>

namespace mdlTicketVoid {

// The result is the normalised word, not the caller's spelling: " refunded " comes back in
// capitals without the spaces. Store this result rather than the raw input.
QString CancelledStatus(const QString& status)
{
    const QString upper = status.trimmed().toUpper();
    return upper == mdlTicketInvoice::kVoided || upper == mdlTicketInvoice::kRefunded ? upper : QString();
}

bool ReverseInvoiceRows(int invoiceID, const QString& newStatus, const QString& documentNo, const QStringList& refTypes,
                        QString* error, const QDate& day)
{
    QStringList marks;
    // Values are bound in the order of the placeholders: tenant, invoice, then one per type. Two
    // types give "IN (?, ?)" and four values.
    QVariantList params{gTenantID, invoiceID};
    for (const QString& refType : refTypes) {
        marks << QStringLiteral("?");
        params << refType;
    }
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID, COALESCE(PartyID, 0) AS PartyID, COALESCE(Debit, 0) AS Debit, "
                                         "COALESCE(Credit, 0) AS Credit, COALESCE(Description, '') AS Description "
                                         "FROM tbl_Ledger WHERE TenantID = ? AND RefID = ? AND RefType IN (%1) ORDER BY LedgerID")
                              .arg(marks.join(QStringLiteral(", "))),
                          params, error);
    if (!rs)
        return false;
    // Read whole before writing, so the new rows are never read back as sources.
    QList<mdlLedger::DocumentRow> reversals;
    // Swapping the sides makes each pair cancel out: a source row with debit 500.00 and credit 0
    // yields debit 0 and credit 500.00 on the same account and party.
    for (; !rs->Eof(); rs->MoveNext())
        reversals.append({.ledgerDate = day.isValid() ? day : QDate::currentDate(),
                          .accountHeadId = rs->Int(QStringLiteral("AccountHeadID")),
                          .partyId = rs->Int(QStringLiteral("PartyID")),
                          .debit = rs->Money(QStringLiteral("Credit")),
                          .credit = rs->Money(QStringLiteral("Debit")),
                          .refType = QStringLiteral("TICKET_") + newStatus,
                          .refNo = documentNo,
                          .refId = invoiceID,
                          .narration = QStringLiteral("REVERSAL: ") + rs->Text(QStringLiteral("Description"))});
    return mdlLedger::PostDocumentRows(reversals, error);
}

bool MarkInvoiceCancelled(int invoiceID, const QString& newStatus, QString* error)
{
    // The lines are updated only when the invoice update succeeded. After a false return the
    // caller must roll back, as the first statement may already have run.
    return gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = ?, IsCancelled = 1, ModifiedBy = ?, "
                                        "ModifiedDate = ? WHERE InvoiceID = ? AND TenantID = ?"),
                         {newStatus, gUserID, db::NowText(), invoiceID, gTenantID}, error)
           && gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET Status = ? WHERE InvoiceID = ? AND TenantID = ?"),
                            {newStatus, invoiceID, gTenantID}, error);
}

bool VoidTicketInvoice(int invoiceID, const QString& newStatus, const QString& reason, QString& errorMessage)
{
    using mdlTicketOperation::Step;
    return mdlTicketOperation::Run(
        QStringLiteral("TICKET_INVOICE_DELETE"), mdlPermission::Right::Delete, QStringLiteral("Void error: "),
        errorMessage, [&](Step& step) {
            const QString status = CancelledStatus(newStatus);
            if (status.isEmpty())
                return step.Refuse(QStringLiteral("Invalid status: ") + newStatus);
            mdlTicketInvoiceState::InvoiceState invoice;
            if (!mdlTicketInvoiceState::LockInvoice(invoiceID, &invoice, &step.error))
                return false;
            if (!invoice.found)
                return step.Refuse(QStringLiteral("Invoice not found"));
            // Keeps a second cancellation from posting the reversals twice, since
            // ReverseInvoiceRows does not look for earlier ones.
            if (invoice.Cancelled())
                return step.Refuse(QStringLiteral("Invoice already ") + invoice.status);
            if (!ReverseInvoiceRows(invoiceID, status, invoice.documentNo,
                                    {QStringLiteral("TICKET_INV"), QStringLiteral("TICKET_SETTLE")}, &step.error)
                || !MarkInvoiceCancelled(invoiceID, status, &step.error))
                return false;
            mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketInvoice"), status, invoiceID, invoiceID,
                                       QStringLiteral("Invoice %1: %2").arg(status, reason));
            return true;
        });
}

} // namespace mdlTicketVoid
