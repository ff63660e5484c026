/*
 * Collects the closed shifts of one terminal and turns them into day totals and printable lines.
 * ClosedShifts reads the shift rows first, then fills each with its drawer figures from
 * mdlPOSDrawer and its approved movements; ShiftsOfReport finds the terminal and times in a report
 * row and goes the same way. The list is in order of shift id, and Sum and LastCount depend on
 * that order, as they take the first opening and the last count. A failure at any step drops the
 * whole list, so a day is never returned with some shifts incomplete.
 */
#include "pos/mdlPOSDayShifts.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPOSDayShifts {

namespace {

// NULLIF turns an empty full name into null so that COALESCE moves on to the user name. With no
// user row joined, both are null and so is the result.
QString NameOf(const char* alias)
{
    return QStringLiteral("COALESCE(NULLIF(%1.FullName, ''), %1.Username)").arg(QLatin1String(alias));
}

QString Kind(const QString& type)
{
    const QString upper = type.toUpper();
    if (upper == QLatin1String("EXPENSE"))
        return QStringLiteral("Expense");
    if (upper == QLatin1String("CASH_DROP"))
        return QStringLiteral("Cash drop");
    if (upper == QLatin1String("PAY_IN"))
        return QStringLiteral("Pay-in");
    // Reached by the 'REFUND' that ReadApproved writes as the kind of its transaction rows.
    return QStringLiteral("Refund");
}

// The movements and refunds of the shift that a manager approved, in the order they were made.
bool ReadApproved(DayShift* shift, QString* error)
{
    // The inner joins on ApprovedBy leave out whatever nobody approved. UNION ALL keeps equal
    // rows, so two cash drops of the same amount, moment and approver both show, where UNION would
    // merge them. ORDER BY 3 sorts both halves together by the date in the third column.
    auto rs = gConn.Query(
        QStringLiteral("SELECT f.FlowType AS Kind, f.Amount AS Amount, f.CreatedDate AS Made, %1 AS Approver "
                       "FROM tbl_POSCashFlow f JOIN tbl_User u ON u.UserID = f.ApprovedBy AND u.TenantID = f.TenantID "
                       "WHERE f.TenantID = ? AND f.ShiftID = ? "
                       "UNION ALL SELECT 'REFUND', t.TotalAmount, t.TransactionDate, %1 FROM tbl_POSTransaction t "
                       "JOIN tbl_User u ON u.UserID = t.ApprovedBy AND u.TenantID = t.TenantID "
                       "WHERE t.TenantID = ? AND t.ShiftID = ? AND t.IsRefund = 1 "
                       "AND UPPER(COALESCE(t.Status, '')) NOT IN ('VOID', 'CANCELLED') ORDER BY 3")
            .arg(NameOf("u")),
        {gTenantID, shift->shiftID, gTenantID, shift->shiftID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        shift->approved.append({Kind(rs->Text(QStringLiteral("Kind"))), rs->Money(QStringLiteral("Amount")),
                                rs->Text(QStringLiteral("Approver"))});
    return true;
}

// The label fills 24 columns and the amount 12, so the amounts line up at column 36. Neither is
// cut when longer: "Refunds and cash out:" with its indent takes 23, and a label over 24 would
// push its amount to the right.
QString Figure(const QString& label, const Currency& amount)
{
    return (QStringLiteral("  ") + label).leftJustified(24) + amount.Format().rightJustified(12);
}

} // namespace

std::optional<QList<DayShift>> ClosedShifts(int terminalID, const QDateTime& from, const QDateTime& to, QString* error)
{
    // A shift belongs to the day it was opened in: one opened at 23:00 and closed at 02:00 is
    // chosen by the 23:00.
    auto rs = gConn.Query(
        QStringLiteral("SELECT s.ShiftID, s.OpenedDate, s.ClosedDate, s.OpeningCash, s.DeclaredClosingCash, s.Variance, "
                       "%1 AS Cashier, %2 AS Approver FROM tbl_POSShift s "
                       "LEFT JOIN tbl_User c ON c.UserID = s.CashierUserID AND c.TenantID = s.TenantID "
                       "LEFT JOIN tbl_User a ON a.UserID = s.ApprovedByUserID AND a.TenantID = s.TenantID "
                       "WHERE s.TenantID = ? AND s.TerminalID = ? AND s.Status = 'CLOSED' AND s.OpenedDate >= ? "
                       "AND s.OpenedDate <= ? ORDER BY s.ShiftID")
            .arg(NameOf("c"), NameOf("a")),
        {gTenantID, terminalID, db::DateTimeText(from), db::DateTimeText(to)}, error);
    if (!rs)
        return std::nullopt;
    QList<DayShift> shifts;
    for (; !rs->Eof(); rs->MoveNext()) {
        DayShift s;
        s.shiftID = rs->Int(QStringLiteral("ShiftID"));
        s.cashier = rs->Text(QStringLiteral("Cashier"));
        s.opened = rs->DateTime(QStringLiteral("OpenedDate"));
        s.closed = rs->DateTime(QStringLiteral("ClosedDate"));
        // Held here just to be handed to ShiftFigures below, whose result carries the same opening
        // and replaces the whole struct.
        s.figures.opening = rs->Money(QStringLiteral("OpeningCash"));
        s.declared = rs->Money(QStringLiteral("DeclaredClosingCash"));
        s.variance = rs->Money(QStringLiteral("Variance"));
        s.varianceApprover = rs->Text(QStringLiteral("Approver"));
        shifts.append(s);
    }
    for (DayShift& s : shifts) {
        const std::optional<mdlPOSDrawer::DrawerFigures> f = mdlPOSDrawer::ShiftFigures(s.shiftID, s.figures.opening, error);
        if (!f || !ReadApproved(&s, error))
            return std::nullopt;
        s.figures = *f;
    }
    return shifts;
}

std::optional<QList<DayShift>> ShiftsOfReport(int reportID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TerminalID, ReportType, StartTime, EndTime FROM tbl_POSTerminalReport "
                                         "WHERE ReportID = ? AND TenantID = ?"),
                          {reportID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    // An unknown report leaves the type empty, so the test below ends at the type and reads no
    // further column of a missing row. That gives an empty list, as other report types do;
    // std::nullopt is kept for failed reads.
    const QString type = rs->Eof() ? QString() : rs->Text(QStringLiteral("ReportType")).toUpper();
    if ((type != QLatin1String("Z") && type != QLatin1String("Z-REPORT")) || rs->IsNull(QStringLiteral("StartTime"))
        || rs->IsNull(QStringLiteral("EndTime")))
        return QList<DayShift>();
    return ClosedShifts(rs->Int(QStringLiteral("TerminalID")), rs->DateTime(QStringLiteral("StartTime")),
                        rs->DateTime(QStringLiteral("EndTime")), error);
}

mdlPOSDrawer::DrawerFigures Sum(const QList<DayShift>& shifts)
{
    mdlPOSDrawer::DrawerFigures total;
    for (const DayShift& s : shifts)
        total += s.figures;
    // Adding figures leaves the opening alone, so it is set here. Shifts opening with 100 and 250
    // give a day that opened with 100, not 350, as the second opening is cash already in the
    // drawer.
    if (!shifts.isEmpty())
        total.opening = shifts.first().figures.opening;
    return total;
}

Currency LastCount(const QList<DayShift>& shifts)
{
    // An empty list has no last element, so it gives a default Currency.
    return shifts.isEmpty() ? Currency() : shifts.last().declared;
}

Currency VarianceSum(const QList<DayShift>& shifts)
{
    // The variances keep their signs and can offset each other: -5 and 2 give -3.
    Currency total;
    for (const DayShift& s : shifts)
        total += s.variance;
    return total;
}

QStringList Lines(const DayShift& s)
{
    const mdlPOSDrawer::DrawerFigures& f = s.figures;
    // Only the times are printed, so a shift over midnight reads like "22:00 - 02:00". Counted and
    // variance are the values stored with the shift, while expected is worked out from its
    // figures.
    QStringList lines{QStringLiteral("Shift %1 - %2  %3")
                          .arg(s.opened.toString(QStringLiteral("HH:mm")), s.closed.toString(QStringLiteral("HH:mm")),
                               s.cashier),
                      Figure(QStringLiteral("Opening:"), f.opening),
                      Figure(QStringLiteral("Sales:"), f.totalSales),
                      Figure(QStringLiteral("Cash sales:"), f.cashSales),
                      Figure(QStringLiteral("Refunds and cash out:"), f.CashOut()),
                      Figure(QStringLiteral("Pay-ins:"), f.payIns),
                      Figure(QStringLiteral("Expected:"), f.Expected()),
                      Figure(QStringLiteral("Counted:"), s.declared),
                      Figure(QStringLiteral("Variance:"), s.variance)};
    if (!s.varianceApprover.isEmpty())
        lines << QStringLiteral("  Variance approved by ") + s.varianceApprover;
    for (const Approved& a : s.approved)
        lines << QStringLiteral("  %1 %2 approved by %3").arg(a.what, a.amount.Format(), a.approver);
    return lines;
}

} // namespace mdlPOSDayShifts
