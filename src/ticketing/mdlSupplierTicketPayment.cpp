/*
 * Pays a supplier for chosen ticket lines as one step run by mdlTicketOperation::Run. The order
 * matters: the checks and account heads come first, then the payment number and the header row,
 * whose id the line rows need. PayLine then settles each line, and the ledger pair comes after
 * that because its narration is read back from the stored lines. A false from any of these steps
 * ends the payment, and Step carries the error text out.
 */
#include "mdlSupplierTicketPayment.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketNarration.h"
#include "mdlTicketNumbers.h"
#include "mdlSupplierTicketLines.h"
#include "mdlTicketOperation.h"
#include "receipts/mdlCheque.h"
#include "services/mdlAuditLog.h"

namespace mdlSupplierTicketPayment {

namespace {

using mdlTicketOperation::Step;

// Adds the line's amount to what was paid on it, refused unless it is an open line of
// the supplier and nobody paid it since it was read.
bool PayLine(int paymentID, int supplierPartyID, const PaidLine& line, Step& step)
{
    // The line is read afresh here, since the caller's list may be out of date. Supplier, deletion
    // and invoice status are selected rather than filtered on, so that the code below can tell why
    // a line is refused.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(i.SupplierPartyID, 0) AS SupplierPartyID, "
                                         "COALESCE(i.IsDeleted, 0) AS IsDeleted, COALESCE(i.TicketNo, '') AS TicketNo, "
                                         "COALESCE(i.SupplierAmount, 0) AS SupplierAmount, "
                                         "COALESCE(i.SupplierPaidAmount, 0) AS SupplierPaidAmount, "
                                         "UPPER(COALESCE(NULLIF(v.Status, ''), 'DRAFT')) AS InvoiceStatus, "
                                         "CASE WHEN %1 THEN 1 ELSE 0 END AS Repeated "
                                         "FROM tbl_TicketItem i JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID "
                                         "AND v.TenantID = i.TenantID WHERE i.ItemID = ? AND i.TenantID = ?")
                              .arg(mdlSupplierTicketLines::RepeatedTicketSql(QStringLiteral("i"))),
                          {line.ticketItemID, gTenantID}, &step.error);
    if (!rs)
        return false;
    // No row means that the tenant has no such line. Eof is tested first here and in the condition
    // below, so no column is read from an empty result.
    const QString status = rs->Eof() ? QString() : rs->Text(QStringLiteral("InvoiceStatus"));
    using namespace mdlTicketInvoice;
    if (rs->Eof() || rs->Int(QStringLiteral("SupplierPartyID")) != supplierPartyID || rs->Int(QStringLiteral("IsDeleted")) != 0
        || status == kDraft || status == kVoided || status == kRefunded)
        return step.Refuse(QStringLiteral("Ticket line %1 is not an open line of this supplier").arg(line.ticketItemID));
    // The same SQL condition keeps such lines out of the outstanding list, so this stops a line
    // that became a repeat after it was listed or was never listed.
    if (rs->Int(QStringLiteral("Repeated")) == 1)
        return step.Refuse(QStringLiteral("Ticket %1 is on an earlier invoice too: the supplier is paid for it there")
                               .arg(rs->Text(QStringLiteral("TicketNo"))));
    const Currency cost = rs->Money(QStringLiteral("SupplierAmount"));
    const Currency paidBefore = rs->Money(QStringLiteral("SupplierPaidAmount"));
    const Currency open = cost - paidBefore;
    // Zero is accepted for a single line because only the total must be positive. With cost 500
    // and 200 paid, 0 to 300 passes. A line paid beyond its cost has a negative open amount, so
    // even 0 is refused.
    if (line.amount < Currency() || line.amount > open)
        return step.Refuse(QStringLiteral("Amount for ticket %1 must be between 0 and its open amount %2")
                               .arg(rs->Text(QStringLiteral("TicketNo")), open.Format()));
    const Currency paid = paidBefore + line.amount;
    // With cost 500 and 200 paid before, 300 more gives PAID and 100 more gives PARTIAL; 0 on a
    // line with nothing paid stays UNPAID. The test on cost keeps a line that costs nothing from
    // counting as PAID.
    const QString lineStatus = cost > Currency() && paid >= cost ? QStringLiteral("PAID")
                               : paid > Currency()               ? QStringLiteral("PARTIAL")
                                                                 : QStringLiteral("UNPAID");
    int changed = 0;
    // The update only matches while SupplierPaidAmount still has the value read above. Without
    // that condition two payments made at once could both start from 200, and the later one would
    // overwrite the earlier one's sum. COALESCE lets a null match the zero it was read as.
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_SupplierTicketPaymentItem (PaymentID, TenantID, TicketItemID, Amount) "
                                      "VALUES (?, ?, ?, ?)"),
                       {paymentID, gTenantID, line.ticketItemID, QVariant::fromValue(line.amount)}, &step.error)
        || !gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET SupplierPaidAmount = ?, SupplierPaymentDate = ?, "
                                         "SupplierPaymentRefID = ?, SupplierPaymentStatus = ? WHERE ItemID = ? AND TenantID = ? "
                                         "AND COALESCE(SupplierPaidAmount, 0) = ?"),
                          {QVariant::fromValue(paid), db::NowText(), paymentID, lineStatus, line.ticketItemID, gTenantID,
                           QVariant::fromValue(paidBefore)},
                          &step.error, &changed))
        return false;
    // No changed row means that the paid amount moved after the read. The refusal also discards
    // the payment row inserted just before.
    return changed == 1
           || step.Refuse(QStringLiteral("Ticket %1 was paid meanwhile: reload and try again").arg(rs->Text(QStringLiteral("TicketNo"))));
}

// Composes the ledger text from the stored payment lines, so it must run after PayLine has written
// them. If the tickets can be described they are named, otherwise the text gives the number of
// lines; a payment reference is added at the end.
QString Narration(int paymentID, const QString& paymentNo, const SupplierPayment& payment, Currency total, QString* error)
{
    // Both values are scalar subqueries, so one row comes back even when the method is not found;
    // its name is then blank.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE((SELECT MethodName FROM tbl_PaymentMethod WHERE PaymentMethodID = ? "
                                         "AND TenantID = ?), '') AS MethodName, (SELECT COUNT(*) FROM tbl_SupplierTicketPaymentItem "
                                         "WHERE PaymentID = ? AND TenantID = ?) AS Lines"),
                          {payment.method.methodId, gTenantID, paymentID, gTenantID}, error);
    const QString method = rs && !rs->Eof() ? rs->Text(QStringLiteral("MethodName")) : QString();
    const QString supplier = mdlLedgerLookup::GetPartyName(payment.supplierPartyID);
    const QString tickets = mdlTicketNarration::DescribeSupplierPaymentTickets(paymentID);
    QString narration =
        tickets.isEmpty()
            ? mdlTicketNarration::NarrateSupplierPayment(paymentNo, supplier, rs && !rs->Eof() ? rs->Int(QStringLiteral("Lines")) : 0,
                                                         method, total)
            : mdlTicketNarration::NarrateSupplierPaymentTickets(paymentNo, supplier, tickets, method, total);
    if (!payment.method.reference.isEmpty())
        narration += QStringLiteral(" | Ref:") + payment.method.reference;
    return narration;
}

} // namespace

bool SaveSupplierTicketPayment(const SupplierPayment& payment, int& paymentID, QString& errorMessage)
{
    // The new id is held here until the whole operation has succeeded, so a failed save does not
    // change the caller's `paymentID`.
    int savedID = 0;
    const bool saved = mdlTicketOperation::Run(
        QStringLiteral("SUPP_TICKET_PAY"), mdlPermission::Right::Add, QStringLiteral("Save supplier payment error: "),
        errorMessage, [&](Step& step) {
            if (payment.supplierPartyID <= 0)
                return step.Refuse(QStringLiteral("Supplier is required"));
            if (payment.method.methodId <= 0)
                return step.Refuse(QStringLiteral("Payment method is required"));
            if (payment.lines.isEmpty())
                return step.Refuse(QStringLiteral("Select at least one ticket to pay"));
            // Lines of 300 and 0 give 300. A negative line could still leave a positive sum here,
            // but PayLine refuses it later.
            Currency total;
            for (const PaidLine& line : payment.lines)
                total += line.amount;
            if (total <= Currency())
                return step.Refuse(QStringLiteral("Total amount must be greater than zero"));
            const int supplierHead = mdlTicketOperation::PartyHead(payment.supplierPartyID, QStringLiteral("Supplier"), step);
            // The method's head is looked up only once the supplier's is found. The 0 otherwise
            // lets the one test below cover both failures.
            const int methodHead = supplierHead > 0 ? mdlTicketOperation::MethodHead(payment.method.methodId, step) : 0;
            if (methodHead <= 0)
                return false;
            // Drawn after the input checks and head lookups, so a payment refused by those never
            // asks for a number.
            const QString paymentNo = mdlTicketNumbers::DrawTicketNumber(
                gConn, mdlTicketNumbers::TicketSeries::SupplierPayment, gTenantID, gBranchID, &step.error,
                payment.paymentDate);
            if (paymentNo.isEmpty())
                return false;
            savedID = static_cast<int>(gConn.InsertReturningId(
                QStringLiteral("INSERT INTO tbl_SupplierTicketPayment (TenantID, BranchID, PaymentNo, PaymentDate, SupplierPartyID, "
                               "PaymentMethodID, ReferenceNo, TotalAmount, Notes, CreatedBy, CreatedDate, Status) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'COMPLETED')"),
                {gTenantID, gBranchID, paymentNo, db::DateText(payment.paymentDate), payment.supplierPartyID,
                 payment.method.methodId, payment.method.reference, QVariant::fromValue(total), payment.notes, gUserID,
                 db::NowText()},
                QStringLiteral("PaymentID"), &step.error));
            if (savedID <= 0)
                return false;
            // Each call reads its line anew, so a line listed twice is measured the second time
            // against what the first left open.
            for (const PaidLine& line : payment.lines)
                if (!PayLine(savedID, payment.supplierPartyID, line, step))
                    return false;
            // The payment is const, so a copy takes the total; the stored method details then
            // carry the same amount as the ledger pair.
            mdlPaymentLine::PaymentLine method = payment.method;
            method.amount = total;
            // The supplier's head is debited because the payment lowers what is owed. The details
            // are stored only if the pair was posted, since || stops at the first failure.
            if (!mdlTicketOperation::PostPair({.date = payment.paymentDate,
                                               .debitHead = supplierHead,
                                               .debitParty = payment.supplierPartyID,
                                               .creditHead = methodHead,
                                               .amount = total,
                                               .refType = QStringLiteral("SUPP_PAY"),
                                               .refNo = paymentNo,
                                               .refId = savedID,
                                               .narration = Narration(savedID, paymentNo, payment, total, &step.error)},
                                              &step.error)
                || !mdlTicketOperation::StorePaymentDetails(QStringLiteral("SUPPLIER_PAYMENT"), savedID, method,
                                                            mdlCheque::kPayable, payment.supplierPartyID, &step.error))
                return false;
            mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_SupplierTicketPayment"), QStringLiteral("INSERT"), 0, savedID,
                                       QStringLiteral("Supplier payment %1 for %2").arg(paymentNo, total.Format()));
            return true;
        });
    if (saved)
        paymentID = savedID;
    return saved;
}

} // namespace mdlSupplierTicketPayment
