/*
 * Records how a ticket invoice was paid and carries the money into the ledger. SettleTicketInvoice
 * validates the payments as a whole and finds every account head before it writes anything. It
 * then stores one row per payment, its details and its ledger pair, the last through
 * PostTicketSettlementLedger, and marks the invoice PAID at the end. All of this runs in one
 * mdlTicketOperation::Run callback, so a failure on a later payment also undoes the earlier ones.
 * PostTicketSettlementLedger opens no transaction itself and relies on its caller for one.
 */
#include "mdlTicketSettlement.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketInvoiceState.h"
#include "mdlTicketNarration.h"
#include "mdlTicketOperation.h"
#include "receipts/mdlCheque.h"
#include "services/mdlAuditLog.h"

namespace mdlTicketSettlement {

namespace {

// Reference type of the ledger rows. It differs from the TICKET_INV of the sale, so a refund that
// reverses the sale leaves these rows standing.
const QString kRefType = QStringLiteral("TICKET_SETTLE");
// Tells stored payment details of a settlement from those of a refund. Here the id beside it is a
// settlement row's, while a refund stores its details under the invoice's id.
const QString kSource = QStringLiteral("SETTLEMENT");

// The method's name for the narration: a method of the tenant posting to the head, else
// the head's name, else "Cash/Bank".
QString MethodNameOf(int accountHeadID, QString* error)
{
    // Several methods may post to one head; the lowest PaymentMethodID with a name wins, so the
    // narration stays the same from one run to the next. The text is empty only if the query gives
    // no row or the name found is itself empty.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE((SELECT m.MethodName FROM tbl_PaymentMethod m WHERE m.TenantID = ? "
                                         "AND m.AccountHeadID = ? AND COALESCE(m.MethodName, '') <> '' "
                                         "ORDER BY m.PaymentMethodID LIMIT 1), (SELECT h.AccountName FROM tbl_AccountHead h "
                                         "WHERE h.AccountHeadID = ? AND h.TenantID = ?), 'Cash/Bank') AS MethodName"),
                          {gTenantID, accountHeadID, accountHeadID, gTenantID}, error);
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("MethodName")) : QString();
}

} // namespace

// Repeats the lookups of the invoice and the customer for each payment, because it is also
// declared for callers that have not read them. `error` must not be null, since refusals are
// written straight through it.
bool PostTicketSettlementLedger(int invoiceID, int accountHeadID, Currency amount, const QString& referenceNo,
                                QString* error)
{
    // Must stay ahead of the head checks: SettleTicketInvoice passes head 0 for a payment of 0.00,
    // which would otherwise fail as a missing account head.
    if (amount <= Currency())
        return true;
    // Stops a head belonging to another tenant before it can be debited.
    if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::AccountHead, accountHeadID}}, error);
        !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(DocumentNo, '') AS DocumentNo, "
                                         "COALESCE(CustomerPartyID, 0) AS CustomerPartyID FROM tbl_TicketInvoice "
                                         "WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceID, gTenantID}, error);
    if (!rs)
        return false;
    // With no row there is no column to read, so the customer becomes 0; the test below then
    // reports the missing invoice rather than the missing head.
    const int customer = rs->Eof() ? 0 : rs->Int(QStringLiteral("CustomerPartyID"));
    const int customerHead = mdlLedgerLookup::GetPartyAccountHeadID(customer);
    if (rs->Eof() || customerHead <= 0 || accountHeadID <= 0) {
        *error = rs->Eof() ? QStringLiteral("Invoice not found") : QStringLiteral("Missing account head");
        return false;
    }
    const QString documentNo = rs->Text(QStringLiteral("DocumentNo"));
    const QString narration = mdlTicketNarration::NarrateTicketSettlement(
        referenceNo, mdlLedgerLookup::GetPartyName(customer), documentNo, MethodNameOf(accountHeadID, error), amount);
    // The money counts on the day it was taken, whenever the invoice was dated.
    return mdlTicketOperation::PostPair({.date = QDate::currentDate(),
                                         .debitHead = accountHeadID,
                                         .creditHead = customerHead,
                                         .creditParty = customer,
                                         .amount = amount,
                                         .refType = kRefType,
                                         .refNo = documentNo,
                                         .refId = invoiceID,
                                         .narration = narration},
                                        error);
}

bool SettleTicketInvoice(int invoiceID, const mdlPaymentLine::PaymentLines& payments, QString& errorMessage)
{
    // Refused before the transaction starts. Without the empty test, an invoice with nothing due
    // would match a sum of zero and be marked PAID with no settlement row.
    if (payments.isEmpty() || invoiceID <= 0) {
        errorMessage = QStringLiteral("Invalid settlement data");
        return false;
    }
    using mdlTicketOperation::Step;
    return mdlTicketOperation::Run(
        QStringLiteral("TICKET_SETTLEMENT"), mdlPermission::Right::Edit, QStringLiteral("Settlement save error: "),
        errorMessage, [&](Step& step) {
            // Every check below uses this one reading of the invoice: status, settled amount,
            // amount due and customer.
            mdlTicketInvoiceState::InvoiceState invoice;
            if (!mdlTicketInvoiceState::LockInvoice(invoiceID, &invoice, &step.error))
                return false;
            if (!invoice.found)
                return step.Refuse(QStringLiteral("Invoice not found"));
            if (invoice.status == mdlTicketInvoice::kDraft || invoice.Cancelled())
                return step.Refuse(QStringLiteral("Cannot settle a %1 invoice").arg(invoice.status));
            // Posted rows stay: a settlement changes only by reversing it.
            if (invoice.status == mdlTicketInvoice::kPaid || invoice.settled > Currency())
                return step.Refuse(QStringLiteral("Invoice %1 is already settled").arg(invoice.documentNo));
            // The payments are judged together before any is written. Negative amounts are refused
            // one by one because the sum would hide them: 1,300.00 and -50.00 add up to 1,250.00,
            // yet the ledger posts nothing for the negative line and would carry 1,300.00.
            Currency sum;
            for (const mdlPaymentLine::PaymentLine& payment : payments) {
                if (payment.amount < Currency())
                    return step.Refuse(QStringLiteral("Settlement amounts cannot be negative"));
                sum += payment.amount;
            }
            // Both sides are rounded to two decimals before they are compared, and overpayment is
            // refused like underpayment. With 800.00 due, 500.00 and 300.00 pass, while 500.00 and
            // 300.01 do not.
            const Currency due = invoice.Due().Round(2);
            if (sum.Round(2) != due)
                return step.Refuse(QStringLiteral("Settlement total %1 does not match invoice total %2")
                                       .arg(sum.Round(2).Format(), due.Format()));
            // Asked here for its refusal alone; the ledger step finds the head again. Checking
            // first gives a message that names the customer's side before any row is inserted.
            if (mdlTicketOperation::PartyHead(invoice.customerPartyID, QStringLiteral("Customer"), step) <= 0)
                return false;
            // Runs parallel to `payments`: heads[n] belongs to payments[n], so one entry must be
            // added for every payment, including those of 0.00.
            QList<int> heads;
            for (const mdlPaymentLine::PaymentLine& payment : payments) {
                // A payment of 0.00 needs no account and gets head 0. Since 0 is a valid entry
                // here, failure is read from the step and not from the head.
                heads << (payment.amount.IsZero() ? 0 : mdlTicketOperation::MethodHead(payment.methodId, step));
                if (step.Refused())
                    return false;
            }
            for (int n = 0; n < payments.size(); ++n) {
                const mdlPaymentLine::PaymentLine& payment = payments[n];
                // The ledger carries what the row keeps, so the two always agree.
                mdlPaymentLine::PaymentLine stored = payment;
                // This amount goes to the settlement row, the payment details and the ledger pair
                // alike; using payment.amount for one of them could make them differ.
                stored.amount = payment.amount.ToColumn2();
                // LineNo1 keeps the caller's order, starting at 1. A 0.00 payment still gets its
                // row, with head 0 and no ledger pair.
                const int id = static_cast<int>(gConn.InsertReturningId(
                    QStringLiteral("INSERT INTO tbl_TicketSettlement (InvoiceID, TenantID, LineNo1, PaymentMethodID, "
                                   "AccountHeadID, ReferenceNo, Amount, SettleDate, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {invoiceID, gTenantID, n + 1, payment.methodId, heads[n], payment.reference,
                     QVariant::fromValue(stored.amount), db::NowText(), payment.remarks},
                    QStringLiteral("SettlementID"), &step.error));
                // The order matters: the details are stored under the new row's id, so the insert
                // must have succeeded first. A cheque is passed as receivable here, the opposite
                // of a refund's payout.
                if (id <= 0
                    || !mdlTicketOperation::StorePaymentDetails(kSource, id, stored, mdlCheque::kReceivable,
                                                                invoice.customerPartyID, &step.error)
                    || !PostTicketSettlementLedger(invoiceID, heads[n], stored.amount, payment.reference, &step.error))
                    return false;
            }
            // Set once all payments are stored and posted. From then on the status test above
            // refuses another settlement of this invoice.
            if (!gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = ? WHERE InvoiceID = ? AND TenantID = ?"),
                               {mdlTicketInvoice::kPaid, invoiceID, gTenantID}, &step.error))
                return false;
            // One entry covers the whole settlement, filed under the invoice with 0 in place of a
            // single row's id, since several rows may have been inserted.
            mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketSettlement"), QStringLiteral("INSERT"), 0, invoiceID,
                                       QStringLiteral("Settled invoice with %1 payment method(s)").arg(payments.size()));
            return true;
        });
}

} // namespace mdlTicketSettlement
