#pragma once
// The cashier shifts of a terminal's day as its Z shows them: each with its cashier, its own
// sales and drawer movements, its count and variance, and the money a manager let out or in;
// the day's figures are their sum.
#include "pos/mdlPOSDrawer.h"
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace mdlPOSDayShifts {

// A movement or refund a manager approved.
struct Approved {
    QString what; // "Expense", "Cash drop", "Pay-in" or "Refund"
    Currency amount;
    QString approver; // full name, else user name
};

struct DayShift {
    int shiftID = 0;
    QString cashier; // full name, else user name
    QDateTime opened;
    QDateTime closed;
    mdlPOSDrawer::DrawerFigures figures;
    Currency declared;
    Currency variance;
    QString varianceApprover; // empty when nobody approved
    QList<Approved> approved;
};

// The terminal's closed shifts opened from `from` through `to`, by id; nothing on a failed read.
std::optional<QList<DayShift>> ClosedShifts(int terminalID, const QDateTime& from, const QDateTime& to, QString* error);

// The shifts of the day a Z report row (Z, or an older Z-REPORT) closed; none for another report.
std::optional<QList<DayShift>> ShiftsOfReport(int reportID, QString* error);

// The drawer's day: the first shift's opening and every shift's movements.
mdlPOSDrawer::DrawerFigures Sum(const QList<DayShift>& shifts);
// What the last shift counted; the variances of all of them.
Currency LastCount(const QList<DayShift>& shifts);
Currency VarianceSum(const QList<DayShift>& shifts);

// The shift's block of the Z, one line a figure: "Shift 14:00 - 18:30  ANNA", its sales, the
// drawer's cash out, expected, counted and variance, then each approval.
QStringList Lines(const DayShift& shift);

} // namespace mdlPOSDayShifts
