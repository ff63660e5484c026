/*
 * Records ticket memos of type ADM or ACM and the payments made on ADMs, keeping tbl_TicketADM and
 * the ledger in step. SaveTicketADM and PayTicketADM each do their work in one
 * mdlTicketOperation::Run call, where a refusal or a failed step returns false and ends the
 * operation. A save writes the memo row before PostTicketADMLedger, which reads its narration
 * details back from that row. PaidAmount links the two operations: payments add to it, and once it
 * is above zero UpdateMemo no longer lets type, amount or supplier change.
 */
#include "mdlTicketADM.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlPaymentMethod.h"
#include "mdlTicketNarration.h"
#include "mdlTicketNotify.h"
#include "mdlTicketOperation.h"
#include "services/mdlAuditLog.h"

namespace mdlTicketADM {

namespace {

using mdlTicketOperation::Step;

// Types are compared and stored in this upper case form, and "TKT_" before them makes the ledger
// reference type. UpdateMemo deletes by those same names, so a change here must be made there too.
const QString kAdm = QStringLiteral("ADM");
const QString kAcm = QStringLiteral("ACM");
const QString kTable = QStringLiteral("tbl_TicketADM");
// The tolerance for payments: a total may pass the memo's amount by this much, and a shortfall of
// this much still counts as fully paid.
const Currency kCent = Currency::FromRaw(100);

// Turns an id of 0 or less into an empty variant, so a memo without a ticket line or airline
// stores NULL rather than an id that matches no row.
QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// The memo's pair, on the memo's date (today when it has none): an ADM debits the expense
// and credits the supplier, an ACM debits the supplier and credits the income.
bool PostTicketADMLedger(int admID, const QString& type, const Memo& memo, int supplierHead, QString* error)
{
    // The left joins keep the memo even when it has no ticket line or airline; those texts are
    // then blank. An airline row without a tenant is accepted as well as the tenant's own.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(m.Reason, '') AS Reason, COALESCE(i.TicketNo, '') AS TicketNo, "
                                         "COALESCE(a.AirlineName, '') AS AirlineName FROM tbl_TicketADM m "
                                         "LEFT JOIN tbl_TicketItem i ON i.ItemID = m.TicketItemID AND i.TenantID = m.TenantID "
                                         "LEFT JOIN tbl_Airline a ON a.AirlineID = m.AirlineID "
                                         "AND (a.TenantID = m.TenantID OR a.TenantID IS NULL) "
                                         "WHERE m.ADMID = ? AND m.TenantID = ?"),
                          {admID, gTenantID}, error);
    if (!rs || rs->Eof())
        return false;
    // The tenant's side of the pair: an expense head for an ADM, an income head for an ACM. Asking
    // by code and name creates the head if there is none yet, so no prior setup is needed.
    const int ownHead = type == kAdm ? mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("TKT_ADM_EXP"),
                                                                               QStringLiteral("ADM/Penalty Expense"),
                                                                               QStringLiteral("EXPENSES"))
                                     : mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("TKT_ACM_INC"),
                                                                               QStringLiteral("ACM Recovery Income"),
                                                                               QStringLiteral("INCOME"));
    if (ownHead <= 0)
        return false;
    const QString narration = mdlTicketNarration::NarrateTicketADM(
        type, memo.refNumber, rs->Text(QStringLiteral("AirlineName")), rs->Text(QStringLiteral("TicketNo")),
        rs->Text(QStringLiteral("Reason")), memo.amount);
    // The reference type becomes TKT_ADM or TKT_ACM and the reference id is the memo's. UpdateMemo
    // needs both to find and remove this pair before it posts a new one.
    mdlTicketOperation::Pair pair{.date = memo.admDate.isValid() ? memo.admDate : QDate::currentDate(),
                                  .amount = memo.amount, .refType = QStringLiteral("TKT_") + type,
                                  .refNo = memo.refNumber, .refId = admID, .narration = narration};
    // The party is set only on the supplier's side, as the expense and income heads belong to no
    // party. An ADM of 250 debits the expense and credits the supplier with 250; an ACM of 250
    // does the reverse.
    if (type == kAdm) {
        pair.debitHead = ownHead;
        pair.creditHead = supplierHead;
        pair.creditParty = memo.supplierPartyID;
    } else {
        pair.debitHead = supplierHead;
        pair.debitParty = memo.supplierPartyID;
        pair.creditHead = ownHead;
    }
    return mdlTicketOperation::PostPair(pair, error);
}

bool InsertMemo(int& admID, const QString& type, const Memo& memo, QString* error)
{
    // A new memo starts as OPEN. PaidAmount is not set here, and the reads in this code take a
    // null there as 0.
    admID = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_TicketADM (TenantID, TicketItemID, ADMType, RefNumber, ADMDate, Amount, AirlineID, "
                       "SupplierPartyID, Reason, Status, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'OPEN', ?, ?)"),
        {gTenantID, IdOrNull(memo.ticketItemID), type, memo.refNumber, db::DateText(memo.admDate),
         QVariant::fromValue(memo.amount), IdOrNull(memo.airlineID), IdOrNull(memo.supplierPartyID), memo.reason, gUserID,
         db::NowText()},
        QStringLiteral("ADMID"), error));
    return admID > 0;
}

// The tenant's memo; none after a refusal or a failed read.
std::optional<db::Recordset> ReadMemo(int admID, Step& step)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(ADMType, '') AS ADMType, COALESCE(RefNumber, '') AS RefNumber, "
                                         "COALESCE(Amount, 0) AS Amount, COALESCE(SupplierPartyID, 0) AS SupplierPartyID, "
                                         "COALESCE(PaidAmount, 0) AS PaidAmount, COALESCE(Status, '') AS Status "
                                         "FROM tbl_TicketADM WHERE ADMID = ? AND TenantID = ?"),
                          {admID, gTenantID}, &step.error);
    // An id of another tenant ends here too, because the query filters by tenant. A failed query
    // skips this block and returns the empty `rs`, with the error text already passed to `step`.
    if (rs && rs->Eof()) {
        step.Refuse(QStringLiteral("ADM record not found"));
        return std::nullopt;
    }
    return rs;
}

// An unpaid memo is rewritten whole and posted anew; one with payments keeps what they
// were made against.
bool UpdateMemo(int admID, const QString& type, const Memo& memo, int supplierHead, Step& step)
{
    const auto rs = ReadMemo(admID, step);
    if (!rs)
        return false;
    // Payments were posted against this supplier and measured against this amount, so type, amount
    // and supplier must match the stored values. For a memo of 250 with 100 paid, a new reason is
    // saved but an amount of 300 is refused.
    if (rs->Money(QStringLiteral("PaidAmount")) > Currency()) {
        if (rs->Text(QStringLiteral("ADMType")).toUpper() != type || rs->Money(QStringLiteral("Amount")) != memo.amount
            || rs->Int(QStringLiteral("SupplierPartyID")) != memo.supplierPartyID)
            return step.Refuse(QStringLiteral("The memo has payments: only its reference, date and reason can change"));
        return gConn.Execute(QStringLiteral("UPDATE tbl_TicketADM SET RefNumber = ?, ADMDate = ?, Reason = ? "
                                            "WHERE ADMID = ? AND TenantID = ?"),
                             {memo.refNumber, db::DateText(memo.admDate), memo.reason, admID, gTenantID}, &step.error);
    }
    // The row is rewritten first because the posting at the end reads the ticket, airline and
    // reason from it. Entries of both types are deleted since the edit may have turned an ADM into
    // an ACM, and removing only the new type's entries would leave the old pair standing. Each
    // step runs only if the one before succeeded.
    return gConn.Execute(QStringLiteral("UPDATE tbl_TicketADM SET TicketItemID = ?, ADMType = ?, RefNumber = ?, ADMDate = ?, "
                                        "Amount = ?, AirlineID = ?, SupplierPartyID = ?, Reason = ? "
                                        "WHERE ADMID = ? AND TenantID = ?"),
                         {IdOrNull(memo.ticketItemID), type, memo.refNumber, db::DateText(memo.admDate),
                          QVariant::fromValue(memo.amount), IdOrNull(memo.airlineID), IdOrNull(memo.supplierPartyID),
                          memo.reason, admID, gTenantID},
                         &step.error)
           && mdlLedger::DeleteLedgerEntries(QStringLiteral("TKT_ADM"), admID, &step.error)
           && mdlLedger::DeleteLedgerEntries(QStringLiteral("TKT_ACM"), admID, &step.error)
           && PostTicketADMLedger(admID, type, memo, supplierHead, &step.error);
}

} // namespace

bool SaveTicketADM(int& admID, const Memo& given, QString& errorMessage)
{
    Memo memo = given;
    // Brought to column precision once, before any check, so that the stored amount, the ledger
    // pair and the comparison with a paid memo's amount all use the same value.
    memo.amount = given.amount.ToColumn2();
    // Lower case input such as "adm" is accepted and stored as ADM.
    const QString type = memo.admType.toUpper();
    const bool isNew = admID <= 0;
    // An insert writes the new id here and not into the caller's `admID`, which therefore keeps
    // its value if a later step fails.
    int savedID = admID;
    const bool saved = mdlTicketOperation::Run(
        kRecordRight, isNew ? mdlPermission::Right::Add : mdlPermission::Right::Edit,
        QStringLiteral("ADM save error: "), errorMessage, [&](Step& step) {
            if (type != kAdm && type != kAcm)
                return step.Refuse(QStringLiteral("ADM type must be ADM or ACM"));
            if (memo.amount <= Currency())
                return step.Refuse(QStringLiteral("Amount must be greater than zero"));
            if (memo.supplierPartyID <= 0)
                return step.Refuse(QStringLiteral("Supplier is required"));
            // Checks that the ids belong to rows this tenant may use before anything is written.
            // Ticket line and airline may be absent, while the supplier must be given; an empty
            // text means no objection.
            if (const QString refusal = db::ForeignRowRefusal(
                    {db::OptionalRow(db::TenantRow::TicketLine, memo.ticketItemID),
                     db::OptionalRow(db::TenantRow::Airline, memo.airlineID),
                     {db::TenantRow::Party, memo.supplierPartyID}});
                !refusal.isEmpty())
                return step.Refuse(refusal);
            const int supplierHead = mdlTicketOperation::PartyHead(memo.supplierPartyID, QStringLiteral("Supplier"), step);
            if (supplierHead <= 0)
                return false;
            // A new memo is inserted and then posted, in that order, because the posting needs the
            // new id. An existing one goes through UpdateMemo, which decides itself whether to
            // post again.
            if (isNew ? !InsertMemo(savedID, type, memo, &step.error)
                            || !PostTicketADMLedger(savedID, type, memo, supplierHead, &step.error)
                      : !UpdateMemo(savedID, type, memo, supplierHead, step))
                return false;
            mdlAuditLog::WriteAuditLog(kTable, isNew ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
                                       isNew ? 0 : savedID, savedID,
                                       QStringLiteral("%1 %2 for %3").arg(given.admType, memo.refNumber, memo.amount.Format()));
            return true;
        });
    // Runs only after the operation has succeeded, so no notification is raised for a memo that
    // was not saved. Edits raise none.
    if (saved && isNew) {
        admID = savedID;
        mdlTicketNotify::RaiseTicketNotification(QStringLiteral("ADM_RAISED"), admID);
    }
    return saved;
}

bool PayTicketADM(int admID, int paymentMethodID, const QDate& paymentDate, const QString& referenceNo, Currency amount,
                  QString& errorMessage)
{
    // Brought to column precision before the checks, so an amount that comes to zero this way is
    // refused and the sum below adds up the value that is posted.
    const Currency paying = amount.ToColumn2();
    return mdlTicketOperation::Run(
        QStringLiteral("TICKET_ADM_PAY"), mdlPermission::Right::Edit, QStringLiteral("Pay ADM error: "), errorMessage,
        [&](Step& step) {
            if (admID <= 0)
                return step.Refuse(QStringLiteral("Invalid ADM ID"));
            if (paymentMethodID <= 0)
                return step.Refuse(QStringLiteral("Payment method required"));
            if (paying <= Currency())
                return step.Refuse(QStringLiteral("Amount must be greater than zero"));
            if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::PaymentMethod, paymentMethodID}});
                !refusal.isEmpty())
                return step.Refuse(refusal);
            const auto rs = ReadMemo(admID, step);
            if (!rs)
                return false;
            // SaveTicketADM stores the type in upper case, so a plain comparison is enough for its
            // memos.
            if (rs->Text(QStringLiteral("ADMType")) != kAdm)
                return step.Refuse(QStringLiteral("Only ADM entries can be paid (ACM is a receivable from supplier)"));
            const QString status = rs->Text(QStringLiteral("Status")).toUpper();
            if (status == QLatin1String("PAID"))
                return step.Refuse(QStringLiteral("ADM is already PAID"));
            const Currency memoAmount = rs->Money(QStringLiteral("Amount"));
            const Currency paidBefore = rs->Money(QStringLiteral("PaidAmount"));
            const Currency paid = paidBefore + paying;
            // In raw units, a memo of 10000 with 6000 paid accepts up to 4100 more, the extra 100
            // being kCent. The message gives the outstanding amount without that tolerance.
            if (paid > memoAmount + kCent)
                return step.Refuse(QStringLiteral("Payment exceeds outstanding ADM amount ")
                                   + (memoAmount - paidBefore).Format());
            // The supplier comes from the stored memo and not from the caller, so the payment is
            // debited to the party the memo was posted to.
            const int supplier = rs->Int(QStringLiteral("SupplierPartyID"));
            if (supplier <= 0)
                return step.Refuse(QStringLiteral("ADM has no linked supplier"));
            // Both heads are resolved before the update, so a missing one is refused with nothing
            // written.
            const int supplierHead = mdlLedgerLookup::GetPartyAccountHeadID(supplier);
            const int methodHead = mdlPaymentMethod::GetPaymentMethodAccount(paymentMethodID);
            if (supplierHead <= 0 || methodHead <= 0)
                return step.Refuse(QStringLiteral("Could not resolve account heads"));
            const QString refNumber = rs->Text(QStringLiteral("RefNumber"));
            int changed = 0;
            // The update matches only while the paid amount and status are still as read, so two
            // payments made at once cannot both build on the same earlier sum. The status is
            // compared in its stored spelling, not the upper case copy. In raw units, a memo of
            // 10000 becomes PAID from 9900 on and stays PARTIAL at 9800.
            if (!gConn.Execute(QStringLiteral("UPDATE tbl_TicketADM SET PaidAmount = ?, PaidDate = ?, PaidPaymentMethodID = ?, "
                                              "PaidReferenceNo = ?, Status = ? WHERE ADMID = ? AND TenantID = ? "
                                              "AND COALESCE(PaidAmount, 0) = ? AND COALESCE(Status, '') = ?"),
                               {QVariant::fromValue(paid), db::NowText(), paymentMethodID, referenceNo,
                                memoAmount - kCent > paid ? QStringLiteral("PARTIAL") : QStringLiteral("PAID"), admID,
                                gTenantID, QVariant::fromValue(paidBefore), rs->Text(QStringLiteral("Status"))},
                               &step.error, &changed))
                return false;
            if (changed != 1)
                return step.Refuse(QStringLiteral("The ADM was paid meanwhile: reload it and try again"));
            // Only this payment is posted, not the running total. Debiting the supplier takes back
            // part of the credit that the ADM gave it, and the separate reference type keeps
            // payments apart from the memo's own pair.
            if (!mdlTicketOperation::PostPair({.date = paymentDate,
                                               .debitHead = supplierHead,
                                               .debitParty = supplier,
                                               .creditHead = methodHead,
                                               .amount = paying,
                                               .refType = QStringLiteral("TKT_ADM_PAY"),
                                               .refNo = refNumber,
                                               .refId = admID,
                                               .narration = QStringLiteral("Pay ADM %1 - %2").arg(refNumber, referenceNo)},
                                              &step.error))
                return false;
            mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("PAY"), admID, admID,
                                       QStringLiteral("Paid %1 for ADM %2").arg(paying.Format(), refNumber));
            return true;
        });
}

} // namespace mdlTicketADM
