/*
 * Stores money a family paid ahead and later spends it on that family's open charges. Applying
 * first reads all held advances into lists per family, then walks the open charges and draws each
 * from the front of its family's list, and finally writes back what was used of each advance. The
 * writes run in the caller's operation and are not committed here, so payment rows, charges and
 * advances stand or fall together.
 */
#include "mdlVCAdvance.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include <QHash>
#include <QList>
#include <algorithm>

namespace mdlVCAdvance {

namespace {

// The unspent part of one advance, counted down in memory while charges draw on it; the receipt id
// goes along so each payment row names the receipt the money came from.
struct Held {
    int advanceId = 0;
    int receiptId = 0;
    Currency amount;
};

QString ForUpdate()
{
    // On PostgreSQL the selected rows stay locked until the transaction ends, so another session
    // cannot change the balances between this read and the updates based on it.
    return gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// Null amounts count as 0. Reading, filtering and summing share this one expression, so they agree
// on what is still held.
const QString kHeld = QStringLiteral("COALESCE(Amount, 0) - COALESCE(AmountApplied, 0)");

// The tenant's held advances by family, oldest first.
std::optional<QHash<int, QList<Held>>> ReadHeld(mdlVCWrite::Operation& op)
{
    // Both %1 marks become the held expression, so advances already used up are left out. The
    // ordering matters: rows are appended as they come, which makes the first entry of each list
    // the one to spend first.
    auto rs = op.Query(QStringLiteral("SELECT AdvanceID, FamilyID, ReceiptID, %1 AS Held FROM tbl_VC_FamilyAdvance "
                                      "WHERE TenantID = ? AND %1 > 0 ORDER BY AdvanceID")
                               .arg(kHeld)
                           + ForUpdate(),
                       {gTenantID});
    if (!rs)
        return std::nullopt;
    QHash<int, QList<Held>> held;
    for (; !rs->Eof(); rs->MoveNext())
        held[rs->Int(QStringLiteral("FamilyID"))].append(
            {rs->Int(QStringLiteral("AdvanceID")), rs->Int(QStringLiteral("ReceiptID")), rs->Money(QStringLiteral("Held"))});
    return held;
}

} // namespace

bool KeepAdvance(mdlVCWrite::Operation& op, int familyId, int receiptId, const QDate& date, Currency amount)
{
    // AmountApplied starts at 0, which makes the whole amount held from the start.
    return op.ExecDeferred(QStringLiteral("INSERT INTO tbl_VC_FamilyAdvance (TenantID, FamilyID, ReceiptID, AdvanceDate, "
                                          "Amount, AmountApplied, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                           {gTenantID, familyId, receiptId, db::DateText(date), mdlVCWrite::MoneyValue(amount), gUserID,
                            db::NowText()});
}

std::optional<Currency> ApplyAdvances(mdlVCWrite::Operation& op)
{
    std::optional<QHash<int, QList<Held>>> held = ReadHeld(op);
    if (!held)
        return std::nullopt;
    if (held->isEmpty())
        return Currency();
    // Charges of one family come together, earliest period first, and families with nothing held
    // are left out.
    auto rs = op.Query(QStringLiteral("SELECT ScheduleID, FamilyID, AmountDue, AmountPaid FROM tbl_VC_ChargeSchedule "
                                      "WHERE TenantID = ? AND Status IN ('PENDING', 'PARTIAL') AND FamilyID IN "
                                      "(SELECT FamilyID FROM tbl_VC_FamilyAdvance WHERE TenantID = ? AND %1 > 0) "
                                      "ORDER BY FamilyID, PeriodYear, PeriodMonth")
                               .arg(kHeld)
                           + ForUpdate(),
                       {gTenantID, gTenantID});
    if (!rs)
        return std::nullopt;
    const QString now = db::NowText();
    const QString today = db::DateText(QDate::currentDate());
    QHash<int, Currency> takenFrom; // by advance
    Currency total;
    for (; !rs->Eof() && op.Ok(); rs->MoveNext()) {
        // A reference, not a copy: what one charge leaves over must still be there, already
        // reduced, for the family's next charge.
        QList<Held>& advances = (*held)[rs->Int(QStringLiteral("FamilyID"))];
        const int scheduleId = rs->Int(QStringLiteral("ScheduleID"));
        const Currency due = rs->Money(QStringLiteral("AmountDue"));
        Currency paid = rs->Money(QStringLiteral("AmountPaid"));
        // With advances of 50 and 100 against two unpaid charges of 80, the first charge takes 50
        // and then 30 and is PAID; the second takes the remaining 70 and is PARTIAL.
        while (!advances.isEmpty() && paid < due) {
            Held& advance = advances.first();
            // The smaller of the two keeps an advance from going below zero and a charge from
            // being paid past its due.
            const Currency applied = std::min(advance.amount, due - paid);
            op.ExecDeferred(QStringLiteral("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, "
                                           "AmountApplied, AppliedDate, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {gTenantID, scheduleId, advance.receiptId, mdlVCWrite::MoneyValue(applied), today, gUserID, now});
            takenFrom[advance.advanceId] += applied;
            paid += applied;
            total += applied;
            advance.amount -= applied;
            if (advance.amount <= Currency())
                advances.removeFirst();
        }
        // A charge that took nothing, because the list had run out or it was already covered,
        // keeps its status and update stamp.
        if (paid == rs->Money(QStringLiteral("AmountPaid")))
            continue;
        const bool settled = paid >= due;
        op.ExecDeferred(QStringLiteral("UPDATE tbl_VC_ChargeSchedule SET AmountPaid = ?, Status = ?, ClosedDate = ?, "
                                       "UpdatedBy = ?, UpdatedDate = ? WHERE ScheduleID = ? AND TenantID = ?"),
                        {mdlVCWrite::MoneyValue(paid), settled ? QStringLiteral("PAID") : QStringLiteral("PARTIAL"),
                         settled ? QVariant(now) : QVariant(), gUserID, now, scheduleId, gTenantID});
    }
    // An advance split over several charges gets one update with its sum: parts of 30 and 70 add
    // 100 to AmountApplied.
    for (auto it = takenFrom.cbegin(); it != takenFrom.cend(); ++it)
        op.ExecDeferred(QStringLiteral("UPDATE tbl_VC_FamilyAdvance SET AmountApplied = COALESCE(AmountApplied, 0) + ? "
                                       "WHERE AdvanceID = ? AND TenantID = ?"),
                        {mdlVCWrite::MoneyValue(it.value()), it.key(), gTenantID});
    if (!op.Ok())
        return std::nullopt;
    return total;
}

Currency HeldAdvance(int familyId)
{
    if (familyId <= 0)
        return {};
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(%1) FROM tbl_VC_FamilyAdvance WHERE TenantID = ? AND FamilyID = ?")
                              .arg(kHeld),
                          {gTenantID, familyId});
    // SUM over no rows still gives one row, holding null, so a family without advances is settled
    // by FromVariant and not by the Eof test.
    return rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency();
}

} // namespace mdlVCAdvance
