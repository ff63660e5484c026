/*
 * Moves receipt money onto ticket invoices and off again. Money goes on in two ways: a customer's
 * open receipts are applied to an existing invoice, or a new receipt is saved and spread over the
 * invoices it names. It comes off when a receipt's cheque is returned. Each application is a row
 * in tbl_TicketReceiptApply, and the invoice's status follows between SOLD and PAID. Invoices are
 * locked before their open amount is relied on for a write, and a receipt's free amount is worked
 * out from its rows.
 */
#include "mdlTicketReceiptApply.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketInvoiceRead.h"
#include "mdlTicketInvoiceState.h"
#include "mdlTicketOperation.h"
#include "print/mdlDocumentData.h"
#include "receipts/mdlReceiptReferenceTypes.h"
#include "receipts/mdlReceiptTakeBack.h"
#include "services/mdlAuditLog.h"
#include <QRegularExpression>
#include <algorithm>

namespace mdlTicketReceiptApply {

namespace {

using mdlTicketOperation::Step;

// What of a receipt pays invoices that stand (a void gives the customer's money back to
// the receipt).
const QString kStandingApplications = QStringLiteral(
    "(SELECT COALESCE(SUM(a.Amount), 0) FROM tbl_TicketReceiptApply a "
    "JOIN tbl_TicketInvoice v ON v.InvoiceID = a.InvoiceID AND v.TenantID = a.TenantID "
    "WHERE a.ReceiptID = r.ReceiptID AND a.TenantID = r.TenantID AND COALESCE(v.Status, '') <> 'VOIDED')");

// A receipt's amount still free: what stayed of it (a returned cheque's money did not)
// less what pays invoices that stand.
const QString kUnapplied = mdlReceiptTakeBack::StayedSql(QStringLiteral("r")) + QStringLiteral(" - ")
    + kStandingApplications;

// Receipts of other documents (a sales invoice, a sale, a donation, a collection) paid
// those and are not the customer's money on account.
const QString kOnAccount
    = QStringLiteral("UPPER(COALESCE(r.ReferenceType, '')) IN ('', 'GENERAL', 'BOOKING', 'TICKET_INVOICE')");

// `condition` is SQL text on the alias `r`, and its parameters follow the tenant's because its
// placeholders come after that one. The free amount leaves voided invoices out: of a receipt of
// 1000 that stayed whole, with 300 on a sold invoice and 200 on a voided one, 700 is free. The
// oldest receipts come first, which decides what ApplyOpenReceipts uses up first.
bool ReadOpen(const QString& condition, const QVariantList& params, QList<OpenReceipt>* receipts, QString* error)
{
    receipts->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT r.ReceiptID, COALESCE(r.ReceiptNo, '') AS ReceiptNo, r.ReceiptDate, ")
                              + kUnapplied
                              + QStringLiteral(" AS Unapplied FROM tbl_Receipt r WHERE r.TenantID = ? "
                                               "AND COALESCE(r.IsCancelled, 0) = 0 AND ")
                              + kOnAccount + QStringLiteral(" AND ") + condition
                              + QStringLiteral(" ORDER BY r.ReceiptDate, r.ReceiptID"),
                          QVariantList{gTenantID} + params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const OpenReceipt receipt{.receiptID = rs->Int(QStringLiteral("ReceiptID")),
                                  .number = rs->Text(QStringLiteral("ReceiptNo")),
                                  .date = rs->Date(QStringLiteral("ReceiptDate")),
                                  .unapplied = rs->Money(QStringLiteral("Unapplied"))};
        // Compared after rounding, so a remainder below half a cent, such as 0.004, does not make
        // a receipt open.
        if (receipt.unapplied.Round(2) > Currency())
            receipts->append(receipt);
    }
    return true;
}

// Takes the receipt's row for the caller's transaction, so two applications of one
// receipt take turns.
bool LockReceipt(int receiptID, QString* error)
{
    // Setting the column to itself changes no data; the update is there for the row lock, which
    // lasts until the transaction ends. The free amount must be read after it, as
    // ApplyOpenReceipts does.
    return gConn.Execute(QStringLiteral("UPDATE tbl_Receipt SET IsCancelled = IsCancelled WHERE ReceiptID = ? AND TenantID = ?"),
                         {receiptID, gTenantID}, error);
}

// Refused unless the invoice is the customer's, committed, standing and still open.
bool CheckOpen(const mdlTicketInvoiceState::InvoiceState& invoice, const QString& named, Step& step)
{
    // `named` is the number typed or the id, because an invoice that was not found has no document
    // number to show. Whose invoice it is gets settled by the callers: one compares the party, the
    // other picks the receipts by the invoice's customer.
    if (!invoice.found)
        return step.Refuse(QStringLiteral("Ticket invoice %1 not found").arg(named));
    if (invoice.status == mdlTicketInvoice::kDraft || invoice.Cancelled())
        return step.Refuse(QStringLiteral("Cannot apply a receipt to a %1 invoice").arg(invoice.status));
    // The amount is tested besides the status, so an invoice with nothing open is refused even if
    // it is not marked PAID.
    if (invoice.status == mdlTicketInvoice::kPaid || invoice.Open().Round(2) <= Currency())
        return step.Refuse(QStringLiteral("Invoice %1 is already settled").arg(invoice.documentNo));
    return true;
}

// `available` of the receipt, at most what stays open on the invoice; an invoice left
// with nothing open is PAID. `applied` receives the amount.
bool ApplyOne(int receiptID, int invoiceID, const mdlTicketInvoiceState::InvoiceState& invoice, Currency available,
              Currency* applied, Step& step)
{
    // Both sides are rounded to two places, so the equality test below is exact. With 500 open,
    // 800 available applies 500 and marks the invoice PAID; 300 available applies 300 and leaves
    // the status as it is.
    const Currency open = invoice.Open().Round(2);
    *applied = std::min(open, available.Round(2));
    // Nothing to apply is not a failure here: the caller must look at `applied`.
    // SaveReceiptForInvoices refuses on it, while ApplyOpenReceipts goes on to the next receipt.
    if (*applied <= Currency())
        return true;
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_TicketReceiptApply (TenantID, ReceiptID, InvoiceID, Amount, "
                                      "AppliedDate, CreatedBy) VALUES (?, ?, ?, ?, ?, ?)"),
                       {gTenantID, receiptID, invoiceID, QVariant::fromValue(applied->ToColumn2()), db::NowText(), gUserID},
                       &step.error))
        return false;
    if (*applied == open
        && !gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = ? WHERE InvoiceID = ? AND TenantID = ?"),
                          {mdlTicketInvoice::kPaid, invoiceID, gTenantID}, &step.error))
        return false;
    // `invoice` still shows the state before this application; a caller that applies more to the
    // same invoice must add the amount to `received` itself.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketReceiptApply"), QStringLiteral("INSERT"), receiptID, invoiceID,
                               QStringLiteral("Applied %1 of a receipt to %2").arg(applied->Format(), invoice.documentNo));
    return true;
}

} // namespace

bool OpenReceipts(int partyID, QList<OpenReceipt>* receipts, QString* error)
{
    return ReadOpen(QStringLiteral("r.PartyID = ?"), {partyID}, receipts, error);
}

Currency UnappliedTotal(int partyID)
{
    // A party id of 0 or less and a failed read both give 0, since the sum is only made after a
    // successful read and no error text is kept.
    QList<OpenReceipt> receipts;
    Currency total;
    if (partyID > 0 && OpenReceipts(partyID, &receipts, nullptr))
        for (const OpenReceipt& receipt : receipts)
            total += receipt.unapplied;
    return total;
}

bool ApplyOpenReceipts(int invoiceID, Currency* applied, QString& message)
{
    *applied = {};
    // Uses up the customer's receipts, oldest first, until the invoice is covered. With 500 open
    // and receipts of 200 and 400, the first gives 200 and the second 300, which marks the invoice
    // PAID and leaves 100 free on the second receipt.
    return mdlTicketOperation::Run(
        QStringLiteral("TICKET_SETTLEMENT"), mdlPermission::Right::Edit, QStringLiteral("Receipt apply error: "), message,
        [&](Step& step) {
            mdlTicketInvoiceState::InvoiceState invoice;
            // The invoice is locked before its receipts are listed, so its open amount holds for
            // the whole loop.
            if (!mdlTicketInvoiceState::LockInvoice(invoiceID, &invoice, &step.error))
                return false;
            if (!CheckOpen(invoice, QString::number(invoiceID), step))
                return false;
            QList<OpenReceipt> receipts;
            if (!OpenReceipts(invoice.customerPartyID, &receipts, &step.error))
                return false;
            for (const OpenReceipt& receipt : receipts) {
                if (invoice.Open().Round(2) <= Currency())
                    break;
                // The list was read before any receipt was locked, so another transaction may have
                // used this one since. It is read again under its own lock, and that amount is the
                // one applied.
                QList<OpenReceipt> current;
                if (!LockReceipt(receipt.receiptID, &step.error)
                    || !ReadOpen(QStringLiteral("r.ReceiptID = ?"), {receipt.receiptID}, &current, &step.error))
                    return false;
                // Used up, cancelled or otherwise no longer open since the list was read.
                if (current.isEmpty())
                    continue;
                Currency part;
                if (!ApplyOne(receipt.receiptID, invoiceID, invoice, current.first().unapplied, &part, step))
                    return false;
                // Keeps Open() current for the test at the top of the loop and for the next
                // ApplyOne; without it the next receipt would be measured against the full old
                // amount.
                invoice.received += part;
                *applied += part;
            }
            // Reached with zero when the customer has no open receipt or each had been used up by
            // the time it was locked.
            if (applied->IsZero())
                return step.Refuse(QStringLiteral("The customer holds no receipt to apply"));
            return true;
        });
}

int SaveReceiptForInvoices(const mdlMoneyDoc::Header& header, const mdlPaymentLine::PaymentLines& lines,
                           const QString& invoiceNumbers, QString& message)
{
    // Saves a new receipt and spreads its money over the typed invoices in the order typed. A
    // receipt of 700 for invoices owing 500 and 300 pays 500 and 200, leaving 100 open on the
    // second. The result is the new receipt's id, or 0 with nothing written.
    const QStringList numbers = SplitNumbers(invoiceNumbers);
    message.clear();
    if (numbers.isEmpty()) {
        message = QStringLiteral("Enter the numbers of the ticket invoices this receipt pays");
        return 0;
    }
    // A non-zero id means an existing receipt; spreading its total here again would add a second
    // set of applications.
    if (header.id != 0) {
        message = QStringLiteral("A receipt pays its ticket invoices when it is taken");
        return 0;
    }
    // Only the ids are settled here, before the transaction starts. Status, party and open amount
    // are read again under the lock below.
    QList<int> invoices;
    for (const QString& number : numbers) {
        const std::optional<mdlTicketInvoiceRead::Summary> found = mdlTicketInvoiceRead::FindInvoiceByNo(number);
        if (!found) {
            message = QStringLiteral("Ticket invoice %1 not found").arg(number);
            return 0;
        }
        invoices << found->invoiceID;
    }
    int receiptID = 0;
    bool shown = false;
    const bool done = mdlTicketOperation::Run(
        QStringLiteral("RECEIPT_ADD"), mdlPermission::Right::Add, QStringLiteral("SaveReceipt Error : "), message,
        [&](Step& step) {
            // The invoices are all locked and checked before the receipt is saved. `states` and
            // `numbers` run parallel to `invoices`, so one index serves all three.
            QList<mdlTicketInvoiceState::InvoiceState> states;
            for (int n = 0; n < invoices.size(); ++n) {
                mdlTicketInvoiceState::InvoiceState invoice;
                if (!mdlTicketInvoiceState::LockInvoice(invoices[n], &invoice, &step.error))
                    return false;
                if (!CheckOpen(invoice, numbers[n], step))
                    return false;
                if (invoice.customerPartyID != header.partyId)
                    return step.Refuse(QStringLiteral("Invoice %1 is not of this party").arg(invoice.documentNo));
                states << invoice;
            }
            // The header has room for one reference, so it names the first invoice; the others are
            // tied to the receipt by their application rows alone.
            mdlMoneyDoc::Header named = header;
            named.referenceType = kReferenceType;
            named.referenceId = invoices.first();
            receiptID = mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt, named, lines);
            if (receiptID == 0) {
                // Noted so that the text Run puts together for this failure is cleared below and
                // the user is not told twice.
                shown = true; // the save told why
                return false;
            }
            Currency left = mdlPaymentLine::Total(lines);
            for (int n = 0; n < invoices.size(); ++n) {
                Currency part;
                if (!ApplyOne(receiptID, invoices[n], states[n], left, &part, step))
                    return false;
                // Each typed invoice must get something: a receipt of 500 for two invoices owing
                // 500 each is refused at the second, and the rollback takes the receipt and the
                // first application with it.
                if (part <= Currency())
                    return step.Refuse(QStringLiteral("The receipt does not reach invoice %1").arg(states[n].documentNo));
                // What is left after the last invoice is not applied and stays free on the
                // receipt; ExcessQuestion words the question about that.
                left -= part;
            }
            return true;
        });
    if (!done) {
        if (shown)
            message.clear();
        // `receiptID` may already hold an id here when the failure came after the save. That row
        // was rolled back, so 0 is returned in its place.
        return 0;
    }
    // Raised only once Run has committed, so a receipt that was refused or rolled back is not
    // announced.
    mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Receipt, receiptID);
    return receiptID;
}

QString ExcessQuestion(int partyID, Currency total, const QString& invoiceNumbers)
{
    // An empty result means there is nothing to ask. For a receipt of 1000 against one invoice due
    // 600 with 200 settled and another owing 300, `owed` is 700 and the question names 300 as
    // credit.
    Currency owed;
    for (const QString& number : SplitNumbers(invoiceNumbers)) {
        const std::optional<mdlTicketInvoiceRead::Summary> invoice = mdlTicketInvoiceRead::FindInvoiceByNo(number);
        // No question for an unknown invoice or one of another party: SaveReceiptForInvoices
        // refuses these with its own text.
        if (!invoice || invoice->customerPartyID != partyID)
            return {};
        // Held at zero, so an invoice settled beyond its due does not reduce what the others owe.
        if (!invoice->Settled())
            owed += std::max(Currency(), invoice->Due() - invoice->settled);
    }
    if (total.Round(2) <= owed.Round(2))
        return {};
    return QStringLiteral("The receipt of %1 is above what the invoices owe (%2): %3 stays on the customer's account "
                          "as credit.\nSave it?")
        .arg(total.Format(), owed.Format(), (total - owed).Format());
}

QStringList SplitNumbers(const QString& typed)
{
    // A run of commas, semicolons and white space counts as one separator, and empty parts are
    // dropped: "INV-2026-00001, INV-2026-00002;" gives two numbers, and blank input gives an empty
    // list.
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    return typed.split(separators, Qt::SkipEmptyParts);
}

namespace {

// One row of tbl_TicketReceiptApply, held in memory so that the total excess is known before any
// row is changed.
struct Application {
    int applyID = 0;
    int invoiceID = 0;
    Currency amount;
};

// Takes `part` of one application back; the invoice it leaves open is SOLD again.
bool TakeBackOne(int receiptID, const Application& a, Currency part, QString* error)
{
    // Read before the row is changed, so Open() below still counts the application as paid.
    mdlTicketInvoiceState::InvoiceState invoice;
    if (!mdlTicketInvoiceState::LockInvoice(a.invoiceID, &invoice, error))
        return false;
    // A part equal to the amount removes the row; a smaller one reduces it, so taking 200 off an
    // application of 500 leaves 300.
    const bool whole = part == a.amount;
    if (!gConn.Execute(whole ? QStringLiteral("DELETE FROM tbl_TicketReceiptApply WHERE ApplyID = ? AND TenantID = ?")
                             : QStringLiteral("UPDATE tbl_TicketReceiptApply SET Amount = ? WHERE ApplyID = ? AND TenantID = ?"),
                       whole ? QVariantList{a.applyID, gTenantID}
                             : QVariantList{QVariant::fromValue((a.amount - part).ToColumn2()), a.applyID, gTenantID},
                       error))
        return false;
    // Since the state is from before the change, `part` is added to get what is open now: a PAID
    // invoice with 0 open and 200 taken back has 200 open and turns SOLD. An invoice in another
    // status keeps it.
    if (invoice.status == mdlTicketInvoice::kPaid && (invoice.Open() + part).Round(2) > Currency()
        && !gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = ? WHERE InvoiceID = ? AND TenantID = ?"),
                          {mdlTicketInvoice::kSold, a.invoiceID, gTenantID}, error))
        return false;
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketReceiptApply"), QStringLiteral("RETURN"), receiptID, a.invoiceID,
                               QStringLiteral("Took back %1 of a receipt whose cheque was returned from %2")
                                   .arg(part.Format(), invoice.documentNo));
    return true;
}

// What the money that stayed of the receipt no longer covers comes off its applications,
// the latest first.
bool TakeBackApplications(int receiptID, QString* error)
{
    // Applications to voided invoices are left out, because that money has already gone back to
    // the receipt. This opens no transaction of its own, so a false result relies on the caller to
    // undo the rows already changed.
    auto rs = gConn.Query(QStringLiteral("SELECT a.ApplyID, a.InvoiceID, a.Amount, ")
                              + mdlReceiptTakeBack::StayedSql(QStringLiteral("r"))
                              + QStringLiteral(" AS Stayed FROM tbl_TicketReceiptApply a "
                                               "JOIN tbl_Receipt r ON r.ReceiptID = a.ReceiptID AND r.TenantID = a.TenantID "
                                               "JOIN tbl_TicketInvoice v ON v.InvoiceID = a.InvoiceID AND v.TenantID = a.TenantID "
                                               "WHERE a.ReceiptID = ? AND a.TenantID = ? AND COALESCE(v.Status, '') <> 'VOIDED' "
                                               "ORDER BY a.ApplyID DESC"),
                          {receiptID, gTenantID}, error);
    if (!rs)
        return false;
    QList<Application> applications;
    // Becomes the sum applied less the money that stayed. With 500 and then 300 applied and 600
    // still there, it ends at 200; the later application drops from 300 to 100 and the earlier one
    // is untouched.
    Currency excess;
    for (; !rs->Eof(); rs->MoveNext()) {
        applications.append({rs->Int(QStringLiteral("ApplyID")), rs->Int(QStringLiteral("InvoiceID")),
                             rs->Money(QStringLiteral("Amount"))});
        excess += applications.last().amount;
        // Each row repeats the same Stayed value, so it is subtracted once, at the first row. A
        // negative value counts as zero, or more would come off than was applied.
        if (applications.size() == 1)
            excess -= std::max(Currency(), rs->Money(QStringLiteral("Stayed")));
    }
    for (const Application& a : applications) {
        // Also ends the loop at once when the money that stayed still covers all the applications,
        // or when there are none.
        if (excess.Round(2) <= Currency())
            break;
        // At most the whole application; what remains of the excess falls on the next older one.
        const Currency part = std::min(a.amount, excess);
        if (!TakeBackOne(receiptID, a, part, error))
            return false;
        excess -= part;
    }
    return true;
}

} // namespace

// A returned cheque of a receipt takes back what it paid of ticket invoices.
const mdlReceiptTakeBack::Registrar kTakeBackTicketInvoices(TakeBackApplications);

// The receipt entry offers the type and saves such a receipt here.
const mdlReceiptReferenceTypes::Registrar kRegisterTicketInvoices(kReferenceType,
                                                                 {.save = SaveReceiptForInvoices,
                                                                  .shownReference = mdlDocumentData::TicketInvoicesPaidBy,
                                                                  .question = ExcessQuestion});

} // namespace mdlTicketReceiptApply
