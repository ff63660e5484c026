/*
 * Works out what a collection receipt did and reverses it. ReadUndone splits the receipt's
 * payments into those made when it was taken and those its advance paid later; the question shown
 * beforehand (WhatItUndoes) and the reversal (UndoCollection) both take their wording from that
 * split through UndoneText. UndoCollection has to read first, then reduce the charges, then delete
 * the payments, because each step needs rows that the last one removes. The registrar at the end
 * hands both functions to the receipts module under the type VC_COLLECTION.
 */
#include "mdlVCCollectionCancel.h"
#include "core/base/Session.h"
#include "print/mdlVCReceiptMonths.h"
#include "receipts/mdlReceiptAreaTypes.h"
#include "villagecare/mdlVCWrite.h"
#include <QStringList>

namespace mdlVCCollectionCancel {

namespace {

// One payment of the receipt: month is the first day of the charge's period, and amount is what
// this receipt put into the charge, not what the charge was for.
struct Paid {
    QDate month;
    Currency amount;
};

// Both lists run from the oldest payment to the newest.
struct Undone {
    QList<Paid> atReceipt;    // the charges open when the receipt was taken
    QList<Paid> fromAdvance;  // later charges its advance paid
    Currency advanceHeld;     // what of the advance no charge has taken
};

QString ListText(const QList<Paid>& paid)
{
    QStringList parts;
    for (const Paid& p : paid)
        parts << mdlVCReceiptMonths::MonthName(p.month) + QStringLiteral(" (") + p.amount.Format() + QLatin1Char(')');
    return parts.join(QStringLiteral(", "));
}

// The receipt's payments, newest first: the newest ones, up to what its advance gave, are
// the advance's (generation applies an advance only after the receipt has paid).
std::optional<Undone> ReadUndone(int receiptId)
{
    // The payment ID stands for the order of payment here, which the split below depends on.
    auto rs = gConn.Query(QStringLiteral("SELECT s.PeriodYear, s.PeriodMonth, c.AmountApplied FROM tbl_VC_CollectionPayment c "
                                         "JOIN tbl_VC_ChargeSchedule s ON s.ScheduleID = c.ScheduleID AND s.TenantID = c.TenantID "
                                         "WHERE c.ReceiptID = ? AND c.TenantID = ? ORDER BY c.CollectionPaymentID DESC"),
                          {receiptId, gTenantID});
    // Sums without GROUP BY give one row even when the receipt kept no advance; both amounts are
    // then 0.
    auto advance = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(COALESCE(AmountApplied, 0)), 0) AS Taken, "
                                              "COALESCE(SUM(COALESCE(Amount, 0) - COALESCE(AmountApplied, 0)), 0) AS Held "
                                              "FROM tbl_VC_FamilyAdvance WHERE ReceiptID = ? AND TenantID = ?"),
                               {receiptId, gTenantID});
    // Only a failed read gives nullopt. A receipt that paid nothing gives an Undone with empty
    // lists.
    if (!rs || !advance || advance->Eof())
        return std::nullopt;
    Undone undone{{}, {}, advance->Money(QStringLiteral("Held"))};
    Currency taken = advance->Money(QStringLiteral("Taken"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const Paid paid{QDate(rs->Int(QStringLiteral("PeriodYear")), rs->Int(QStringLiteral("PeriodMonth")), 1),
                        rs->Money(QStringLiteral("AmountApplied"))};
        // With 1500 taken from the advance and payments, newest first, of 1000, 500 and 2000, the
        // first leaves 500 and the second leaves 0, so both go to the advance; the 2000 then
        // counts as paid at the receipt.
        if (taken > Currency()) {
            taken -= paid.amount;
            // Rows arrive newest first, so prepending puts the list back in order of payment.
            undone.fromAdvance.prepend(paid);
        } else {
            undone.atReceipt.prepend(paid);
        }
    }
    return undone;
}

// Joins up to three phrases with semicolons and leaves out those with nothing to say; an empty
// result means there is nothing to undo, and both callers test for that.
QString UndoneText(const Undone& u)
{
    QStringList parts;
    if (!u.atReceipt.isEmpty())
        parts << QStringLiteral("reopens ") + ListText(u.atReceipt);
    if (!u.fromAdvance.isEmpty())
        parts << QStringLiteral("reopens ") + ListText(u.fromAdvance) + QStringLiteral(", paid from its advance since");
    if (u.advanceHeld > Currency())
        parts << QStringLiteral("takes back the advance of ") + u.advanceHeld.Format() + QStringLiteral(" still held");
    return parts.join(QStringLiteral("; "));
}

} // namespace

QString WhatItUndoes(int receiptId)
{
    const std::optional<Undone> undone = ReadUndone(receiptId);
    // A failed read gives the same empty text as a receipt with nothing to undo.
    if (!undone)
        return {};
    const QString text = UndoneText(*undone);
    return text.isEmpty() ? QString() : QStringLiteral("Cancelling this collection receipt ") + text + QLatin1Char('.');
}

bool UndoCollection(int receiptId, QString* error)
{
    // Read before any write: the audit text below describes rows that this function deletes.
    const std::optional<Undone> undone = ReadUndone(receiptId);
    QString message;
    mdlVCWrite::Operation op(QStringLiteral("UndoCollection"), &message);
    if (!undone)
        op.Fail(gConn.LastError());
    // What the receipt paid comes off each charge; a waived charge stays waived.
    const QString paidByReceipt = QStringLiteral("(SELECT COALESCE(SUM(c.AmountApplied), 0) FROM tbl_VC_CollectionPayment c "
                                                 "WHERE c.ScheduleID = tbl_VC_ChargeSchedule.ScheduleID "
                                                 "AND c.TenantID = tbl_VC_ChargeSchedule.TenantID AND c.ReceiptID = ?)");
    // This text carries one placeholder for the receipt and is put into the UPDATE twice, for
    // Status and for AmountPaid, hence the two receipt IDs at the head of its parameters.
    const QString left = QStringLiteral("COALESCE(AmountPaid, 0) - ") + paidByReceipt;
    // A charge with 3000 paid, 1000 of it by this receipt, goes to 2000 and PARTIAL; had the
    // receipt paid all 3000, it would go to 0 and PENDING. The ClosedDate CASE has no ELSE, so a
    // reopened charge loses its closing date.
    op.Exec(QStringLiteral("UPDATE tbl_VC_ChargeSchedule SET Status = CASE WHEN Status = 'WAIVED' THEN Status "
                           "WHEN %1 > 0 THEN 'PARTIAL' ELSE 'PENDING' END, "
                           "ClosedDate = CASE WHEN Status = 'WAIVED' THEN ClosedDate END, AmountPaid = %1, "
                           "UpdatedBy = ?, UpdatedDate = ? WHERE TenantID = ? AND ScheduleID IN "
                           "(SELECT ScheduleID FROM tbl_VC_CollectionPayment WHERE ReceiptID = ? AND TenantID = ?)")
                .arg(left),
            {receiptId, receiptId, gUserID, db::NowText(), gTenantID, receiptId, gTenantID});
    // Must follow the UPDATE, which finds both the charges and the amounts to take off through
    // these rows.
    op.Exec(QStringLiteral("DELETE FROM tbl_VC_CollectionPayment WHERE ReceiptID = ? AND TenantID = ?"), {receiptId, gTenantID});
    op.Exec(QStringLiteral("DELETE FROM tbl_VC_FamilyAdvance WHERE ReceiptID = ? AND TenantID = ?"), {receiptId, gTenantID});
    const QString text = undone ? UndoneText(*undone) : QString();
    // A receipt that paid nothing and held no advance leaves no audit row.
    if (op.Ok() && !text.isEmpty())
        op.Audit(QStringLiteral("tbl_VC_ChargeSchedule"), QStringLiteral("CANCEL_RECEIPT"), receiptId, receiptId,
                 QStringLiteral("Collection receipt cancelled: ") + text);
    if (op.Commit())
        return true;
    *error = message;
    return false;
}

namespace {

// A collection's receipt is listed under its family (the receipt's reference).
const mdlReceiptAreaTypes::Registrar kCollections(
    QStringLiteral("VC_COLLECTION"),
    {.shownPartySql = QStringLiteral("(SELECT f.FamilyName FROM tbl_VC_Family f WHERE f.FamilyID = %1.ReferenceID "
                                     "AND f.TenantID = %1.TenantID)"),
     .undoneText = WhatItUndoes,
     .undo = UndoCollection});

} // namespace

} // namespace mdlVCCollectionCancel
