/*
 * Cancels a whole ticket invoice and gives back what was paid on it. RefundTicketInvoice checks
 * the request first, then reads the invoice into an InvoiceState on which the later checks, the
 * payout amount and the postings rest. Inside one mdlTicketOperation::Run callback it reverses the
 * invoice's ledger rows, takes one of three payout branches, and then marks the invoice and its
 * commissions. Each helper reports failure by returning false with the step's error filled, which
 * ends the callback and undoes the earlier writes. The notification comes last, outside the
 * callback.
 */
#include "mdlTicketRefund.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "mdlTicketCommission.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketInvoiceState.h"
#include "mdlTicketNarration.h"
#include "mdlTicketNotify.h"
#include "mdlTicketOperation.h"
#include "mdlTicketVoid.h"
#include "receipts/mdlCheque.h"
#include "services/mdlAuditLog.h"

namespace mdlTicketRefund {

namespace {

using mdlTicketInvoiceState::InvoiceState;
using mdlTicketOperation::Step;

// Longest texts written to ReasonCode and RefundReason. A reason is cut by QString::left, which
// returns a shorter text unchanged, so a reason of 60 characters keeps its first 50 in ReasonCode
// and all 60 in RefundReason.
constexpr qsizetype kReasonCodeWidth = 50;
constexpr qsizetype kReasonWidth = 500;

// The reversal, the payout pair, the credit note and RefundedDate all take their day from here, so
// a backdated refund stays on one day throughout.
QDate RefundDay(const RefundRequest& request)
{
    return request.date.isValid() ? request.date : QDate::currentDate();
}

// Runs inside the caller's transaction and after the ledger reversal. The three writes are chained
// with &&, so the first that fails stops the rest and its error is the one reported.
bool PayBack(const RefundRequest& request, const InvoiceState& invoice, Currency payout, Step& step)
{
    const int customerHead = mdlTicketOperation::PartyHead(invoice.customerPartyID, QStringLiteral("Customer"), step);
    // The method is looked up only once the customer has a head, so a refusal already set in the
    // step is not followed by a second one. The 0 then lets the single test below cover both
    // failures.
    const int methodHead = customerHead > 0 ? mdlTicketOperation::MethodHead(request.payout.methodId, step) : 0;
    if (methodHead <= 0)
        return false;
    const QString narration = mdlTicketNarration::NarrateTicketRefund(
        request.payout.reference, mdlLedgerLookup::GetPartyName(invoice.customerPartyID), invoice.documentNo, 0, payout);
    // The amount in the request is not used. The copy carries the computed payout, so the stored
    // card or cheque details agree with the ledger pair and RefundedAmount.
    mdlPaymentLine::PaymentLine paid = request.payout;
    paid.amount = payout;
    return mdlTicketOperation::PostPair({.date = RefundDay(request),
                                         .debitHead = customerHead,
                                         .debitParty = invoice.customerPartyID,
                                         .creditHead = methodHead,
                                         .amount = payout,
                                         .refType = QStringLiteral("TICKET_REFUND_PAY"),
                                         .refNo = invoice.documentNo,
                                         .refId = request.invoiceID,
                                         .narration = narration},
                                        &step.error)
           && gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET RefundedAmount = ?, RefundedDate = ?, "
                                           "RefundPaymentMethodID = ?, RefundReferenceNo = ? WHERE InvoiceID = ? AND TenantID = ?"),
                            {QVariant::fromValue(payout), db::DateText(RefundDay(request)), request.payout.methodId,
                             request.payout.reference,
                             request.invoiceID, gTenantID},
                            &step.error)
           && mdlTicketOperation::StorePaymentDetails(QStringLiteral("REFUND"), request.invoiceID, paid, mdlCheque::kPayable,
                                                      invoice.customerPartyID, &step.error);
}

// The note fills both column layouts of tbl_CreditNote, so the sales side reads it too.
bool IssueCreditNote(const RefundRequest& request, const InvoiceState& invoice, Currency payout, int& creditNoteID,
                     QString* error)
{
    // CreatedDate takes the moment of entry, while the issue and credit dates take the refund's
    // business day; the two differ on a backdated refund.
    const QString now = db::NowText();
    const QString day = db::DateText(RefundDay(request));
    // A refund dated 5 March 2024 of invoice 42 gives "CN-20240305-42".
    const QString number =
        QStringLiteral("CN-%1-%2").arg(RefundDay(request).toString(QStringLiteral("yyyyMMdd"))).arg(request.invoiceID);
    const QVariant amount = QVariant::fromValue(payout);
    // The same payout fills Amount, Total and BalanceAmount while both used columns start at 0: a
    // payout of 300.00 opens with 300.00 still to use. The customer and the invoice are likewise
    // written twice, once for each layout.
    creditNoteID = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, IssueDate, CreditDate, CustomerPartyID, "
                       "CustomerID, OriginalInvoiceID, InvoiceID, Amount, Total, UsedAmount, AmountUsed, BalanceAmount, "
                       "Status, Reason, ReasonCode, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 'ACTIVE', ?, ?, ?, ?)"),
        {gTenantID, gBranchID, number, day, day, invoice.customerPartyID, invoice.customerPartyID, request.invoiceID,
         request.invoiceID, amount, amount, amount, request.reason, request.reason.left(kReasonCodeWidth), gUserID, now},
        QStringLiteral("CreditNoteID"), error));
    // The id is tested before it is linked to the invoice, so a failed insert leaves no invoice
    // pointing at a missing note.
    return creditNoteID > 0
           && gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET RefundedAmount = ?, RefundedDate = ?, CreditNoteID = ? "
                                           "WHERE InvoiceID = ? AND TenantID = ?"),
                            {amount, day, creditNoteID, request.invoiceID, gTenantID}, error);
}

} // namespace

// Draft is tested before the amount, so a DRAFT invoice is refused even when money was paid on it.
// It reads nothing from the database, and RefundTicketInvoice applies the same rule through it.
QString PayoutRefusal(const QString& status, Currency paid)
{
    if (status == mdlTicketInvoice::kDraft)
        return QStringLiteral("A DRAFT invoice can only be cancelled without payout (VOID_NO_PAY)");
    if (paid <= Currency())
        return QStringLiteral("Nothing was paid on this invoice: only VOID_NO_PAY applies");
    return {};
}

bool RefundTicketInvoice(const RefundRequest& request, int& creditNoteID, QString& errorMessage)
{
    // Cleared before anything can fail, so a caller reusing its variable does not keep the id of
    // an earlier note.
    creditNoteID = 0;
    // An empty result means the requested status is not one an invoice can be cancelled with. The
    // value returned here, not the text in the request, is what gets compared and written below.
    const QString status = mdlTicketVoid::CancelledStatus(request.newStatus);
    const QString mode = request.payoutMode.trimmed().toUpper();
    const bool refunded = mdlTicketOperation::Run(
        QStringLiteral("TICKET_REFUND"), mdlPermission::Right::Edit, QStringLiteral("Refund error: "), errorMessage,
        [&](Step& step) {
            // Status and mode are settled before the invoice is read, so a malformed request never
            // reaches the database rows.
            if (status.isEmpty())
                return step.Refuse(QStringLiteral("Invalid status: ") + request.newStatus);
            if (mode != kCashBank && mode != kCreditNote && mode != kVoidNoPay)
                return step.Refuse(QStringLiteral("Unknown payout mode: ") + request.payoutMode);
            InvoiceState invoice;
            if (!mdlTicketInvoiceState::LockInvoice(request.invoiceID, &invoice, &step.error))
                return false;
            if (!invoice.found)
                return step.Refuse(QStringLiteral("Invoice not found"));
            // This keeps a refund from running twice: a second run would reverse the ledger and
            // pay the customer again.
            if (invoice.Cancelled())
                return step.Refuse(QStringLiteral("Invoice already ") + invoice.status);
            if (mode == kCashBank && request.payout.methodId < 1)
                return step.Refuse(QStringLiteral("Payment method required for cash/bank refund"));
            // Taken from the state read above, before the reversal and the payout write anything.
            const Currency payout = invoice.Paid();
            // Two separate rules. With nothing paid, CASH_BANK and CREDIT_NOTE stop here whatever
            // the status. VOID_NO_PAY passes, but with REFUNDED the next test refuses it, which
            // leaves VOIDED with VOID_NO_PAY as the one accepted pair.
            if (mode != kVoidNoPay && !PayoutRefusal(invoice.status, payout).isEmpty())
                return step.Refuse(PayoutRefusal(invoice.status, payout));
            // Nothing can be refunded on an invoice nothing was paid on: it is voided.
            if (status == mdlTicketInvoice::kRefunded && !PayoutRefusal(invoice.status, payout).isEmpty())
                return step.Refuse(kOnlyVoided);
            // Only the invoice's own TICKET_INV rows are named, so what the customer paid stays in
            // the ledger. A settlement that credited the customer 300.00 is then balanced by the
            // payout pair debiting 300.00, not by a reversal.
            if (!mdlTicketVoid::ReverseInvoiceRows(request.invoiceID, status, invoice.documentNo,
                                                   {QStringLiteral("TICKET_INV")}, &step.error, RefundDay(request)))
                return false;
            // Exactly one branch runs. The last serves VOID_NO_PAY, the only mode left after the
            // check above, and leaves RefundedAmount untouched.
            const bool paidOut = mode == kCashBank    ? PayBack(request, invoice, payout, step)
                                 : mode == kCreditNote ? IssueCreditNote(request, invoice, payout, creditNoteID, &step.error)
                                                       : gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET RefundedDate = ? "
                                                                                      "WHERE InvoiceID = ? AND TenantID = ?"),
                                                                       {db::DateText(RefundDay(request)), request.invoiceID,
                                                                        gTenantID},
                                                                       &step.error);
            // The reason typed is kept for the voucher that is printed of it.
            if (!paidOut
                || !gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET RefundReason = ? WHERE InvoiceID = ? "
                                                 "AND TenantID = ?"),
                                  {request.reason.left(kReasonWidth), request.invoiceID, gTenantID}, &step.error)
                || !mdlTicketVoid::MarkInvoiceCancelled(request.invoiceID, status, &step.error)
                || !mdlTicketCommission::ReverseAgentCommissions(request.invoiceID, status, invoice.documentNo, &step.error))
                return false;
            // Reached once every write above has succeeded, so a refused refund leaves no such
            // entry.
            mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketInvoice"), status, request.invoiceID, request.invoiceID,
                                       QStringLiteral("V9.7 %1 (%2): %3").arg(status, request.payoutMode, request.reason));
            return true;
        });
    // A step after the credit note may still fail and undo it. The id was already set by then, so
    // it is cleared again here. Raising the notification in the other branch keeps a refund that
    // was rolled back from being announced.
    if (!refunded)
        creditNoteID = 0;
    else
        mdlTicketNotify::RaiseTicketNotification(QStringLiteral("TICKET_REFUNDED"), request.invoiceID);
    return refunded;
}

} // namespace mdlTicketRefund
