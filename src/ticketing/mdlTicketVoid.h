#pragma once
// Cancelling a ticket invoice whole: every posted row of it answered by a reversal row
// (debit and credit swapped, RefType "TICKET_" and the new status, narration "REVERSAL: "
// and the row's own, dated today), the invoice and all its lines in the new status and
// the invoice flagged cancelled.
#include <QString>
#include <QStringList>

namespace mdlTicketVoid {

// VOIDED or REFUNDED, as `status` names it in any case; empty for any other word.
QString CancelledStatus(const QString& status);

// Inside the caller's transaction: the reversal rows of the invoice's rows of
// `refTypes`, on `day` (invalid: today), then the invoice's and its lines' status and the
// cancelled flag.
bool ReverseInvoiceRows(int invoiceID, const QString& newStatus, const QString& documentNo, const QStringList& refTypes,
                        QString* error, const QDate& day = {});
bool MarkInvoiceCancelled(int invoiceID, const QString& newStatus, QString* error);

// The invoice form's delete: reverses the sale (TICKET_INV) and the settlement
// (TICKET_SETTLE) rows and cancels the invoice in `newStatus` (VOIDED or REFUNDED), with
// the audit row "Invoice VOIDED: " and the reason. Refused: "Invoice not found",
// "Invoice already " and the status. Needs TICKET_INVOICE_DELETE. One transaction: false
// with `errorMessage` set ("Void error: " for a failed statement) leaves nothing written.
bool VoidTicketInvoice(int invoiceID, const QString& newStatus, const QString& reason, QString& errorMessage);

} // namespace mdlTicketVoid
