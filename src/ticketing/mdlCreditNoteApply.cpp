/*
 * Spends part or all of a credit note on a ticket invoice inside one step of the shared ticket
 * operation runner. The note and the invoice are read and all refusals that depend on them are
 * decided first; then the usage row, the note's new balance, the invoice's status, the ledger pair
 * and the audit row are written in that order. The note is tested once more by its own update,
 * which catches a balance that changed after it was read.
 */
#include "mdlCreditNoteApply.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketInvoiceState.h"
#include "mdlTicketOperation.h"
#include "services/mdlAuditLog.h"

namespace mdlCreditNoteApply {

namespace {

using mdlTicketOperation::Step;

const QString kRefType = QStringLiteral("CN_APPLY");

// Both rows on the customer's own head, so its balance stays: the credit moves from the
// note (debited) to the invoice (credited).
bool PostApplication(const mdlTicketInvoiceState::InvoiceState& invoice, int invoiceID, int creditNoteID,
                     const QString& creditNoteNo, int customerHead, Currency amount, QString* error)
{
    // One arg call fills all four places at once, so a "%1" inside a party name is printed as it
    // stands and not taken for a place to fill.
    const QString narration = QStringLiteral("%1 applied to %2 (%3) - %4")
                                  .arg(creditNoteNo, invoice.documentNo,
                                       mdlLedgerLookup::GetPartyName(invoice.customerPartyID), amount.Format());
    const mdlLedger::DocumentRow toInvoice{.ledgerDate = QDate::currentDate(), .accountHeadId = customerHead,
                                           .partyId = invoice.customerPartyID, .credit = amount, .refType = kRefType,
                                           .refNo = invoice.documentNo, .refId = invoiceID, .narration = narration};
    // Copied from the invoice's row so that date, head, party and narration agree. The copied
    // credit has to be cleared, or the row would carry both sides. For 200.00 the pair is a credit
    // of 200.00 under the invoice's number and a debit of 200.00 under the note's.
    mdlLedger::DocumentRow fromNote = toInvoice;
    fromNote.credit = {};
    fromNote.debit = amount;
    fromNote.refNo = creditNoteNo;
    fromNote.refId = creditNoteID;
    return mdlLedger::PostDocumentRows({toInvoice, fromNote}, error);
}

} // namespace

bool ApplyCreditNote(int creditNoteID, int invoiceID, Currency given, QString& errorMessage)
{
    // Converted once before the tests, so the figure that is checked is also the one stored,
    // posted and audited.
    const Currency amount = given.ToColumn2();
    return mdlTicketOperation::Run(
        QStringLiteral("CREDIT_NOTE_APPLY"), mdlPermission::Right::Edit, QStringLiteral("Apply credit note error: "),
        errorMessage, [&](Step& step) {
            auto note = gConn.Query(QStringLiteral("SELECT COALESCE(CreditNoteNo, '') AS CreditNoteNo, "
                                                   "COALESCE(BalanceAmount, 0) AS BalanceAmount, "
                                                   "COALESCE(CustomerPartyID, 0) AS CustomerPartyID, COALESCE(Status, '') AS Status "
                                                   "FROM tbl_CreditNote WHERE CreditNoteID = ? AND TenantID = ?"),
                                    {creditNoteID, gTenantID}, &step.error);
            if (!note)
                return false;
            if (note->Eof())
                return step.Refuse(QStringLiteral("Credit note not found"));
            const QString status = note->Text(QStringLiteral("Status"));
            if (status != QLatin1String("ACTIVE"))
                return step.Refuse(QStringLiteral("Credit note is not active (status: %1)").arg(status));
            const Currency balance = note->Money(QStringLiteral("BalanceAmount"));
            // With a balance of 500.00, an amount of 500.00 passes, while 0 and 500.01 are
            // refused. A NULL balance was read as 0, so such a note refuses any amount.
            if (amount <= Currency() || amount > balance)
                return step.Refuse(QStringLiteral("Amount must be between 0 and ") + balance.Format());
            mdlTicketInvoiceState::InvoiceState invoice;
            if (!mdlTicketInvoiceState::LockInvoice(invoiceID, &invoice, &step.error))
                return false;
            // A failed read has already returned above; here the invoice is absent, or has no
            // customer whose account could be posted to.
            if (!invoice.found || invoice.customerPartyID <= 0)
                return step.Refuse(QStringLiteral("Invoice not found"));
            if (note->Int(QStringLiteral("CustomerPartyID")) != invoice.customerPartyID)
                return step.Refuse(QStringLiteral("Credit note belongs to a different customer"));
            if (invoice.Cancelled())
                return step.Refuse(QStringLiteral("Cannot apply credit to a %1 invoice").arg(invoice.status));
            // Taken before the usage row is written, so it is the open amount without this
            // application; the test for a fully settled invoice further down depends on that.
            const Currency open = invoice.Open();
            if (amount > open)
                return step.Refuse(QStringLiteral("Amount exceeds the open amount of the invoice: ") + open.Format());
            // Looked up before the first write, since both ledger rows need it.
            const int customerHead = mdlTicketOperation::PartyHead(invoice.customerPartyID, QStringLiteral("Customer"), step);
            if (customerHead <= 0)
                return false;
            const QString creditNoteNo = note->Text(QStringLiteral("CreditNoteNo"));
            // From 500.00, applying 499.99 leaves 0.01: the note turns USED, yet the 0.01 stays in
            // BalanceAmount. Applying 200.00 leaves 300.00 and the note stays ACTIVE.
            const Currency left = balance - amount;
            int changed = 0;
            // In the update, both right-hand sides read UsedAmount as it was before the statement,
            // so AmountUsed ends equal to the new UsedAmount. The WHERE repeats the status and
            // balance read above, which makes the update match only a note nobody has touched
            // since.
            if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_CreditNoteUsage (CreditNoteID, TenantID, AppliedInvoiceID, "
                                              "AppliedDate, Amount, CreatedBy) VALUES (?, ?, ?, ?, ?, ?)"),
                               {creditNoteID, gTenantID, invoiceID, db::NowText(), QVariant::fromValue(amount), gUserID},
                               &step.error)
                || !gConn.Execute(QStringLiteral("UPDATE tbl_CreditNote SET UsedAmount = COALESCE(UsedAmount, 0) + ?, "
                                                 "AmountUsed = COALESCE(UsedAmount, 0) + ?, BalanceAmount = ?, Status = ? "
                                                 "WHERE CreditNoteID = ? AND TenantID = ? AND Status = 'ACTIVE' "
                                                 "AND COALESCE(BalanceAmount, 0) = ?"),
                                  {QVariant::fromValue(amount), QVariant::fromValue(amount), QVariant::fromValue(left),
                                   left <= Currency::FromRaw(100) ? QStringLiteral("USED") : QStringLiteral("ACTIVE"),
                                   creditNoteID, gTenantID, QVariant::fromValue(balance)},
                                  &step.error, &changed))
                return false;
            // If two users both read 500.00 and the first spends 200.00, the stored balance is
            // 300.00 and the second update matches no row. Refusing here also takes back the usage
            // row just inserted.
            if (changed != 1)
                return step.Refuse(QStringLiteral("The credit note was used meanwhile: reload it and try again"));
            // Equal amounts mean that nothing stays open. Only an invoice still in the sold status
            // moves to paid; any other status is left as it is.
            if (open == amount && invoice.status == mdlTicketInvoice::kSold
                && !gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = ? WHERE InvoiceID = ? AND TenantID = ?"),
                                  {mdlTicketInvoice::kPaid, invoiceID, gTenantID}, &step.error))
                return false;
            if (!PostApplication(invoice, invoiceID, creditNoteID, creditNoteNo, customerHead, amount, &step.error))
                return false;
            mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_CreditNote"), QStringLiteral("APPLY"), creditNoteID, invoiceID,
                                       QStringLiteral("Applied %1 from %2 to %3")
                                           .arg(amount.Format(), creditNoteNo, invoice.documentNo));
            return true;
        });
}

} // namespace mdlCreditNoteApply
