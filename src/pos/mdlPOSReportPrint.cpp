/*
 * Gathers what a stored report covers and hands the totals to the print layer. CoveredBy turns the
 * report row into a Covered: a condition on the transactions, its parameters, and drawer figures
 * for the same scope. BuildShiftReportPrintData puts that condition into one query over the sales,
 * joins its sums with the drawer figures and passes both on. A failed read on this path ends in
 * empty print data, never in a partly filled report. PrintSlip stands apart and uses none of this.
 */
#include "pos/mdlPOSReportPrint.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOSDayShifts.h"
#include "pos/mdlPOSDrawer.h"
#include "services/mdlPermission.h"

namespace mdlPOSReportPrint {

namespace {

struct Covered {
    QString where; // the transactions, alias t
    // One value per question mark in `where`, in the same order.
    QVariantList params;
    // Left empty when the figures could not be had; the report is then not built.
    std::optional<mdlPOSDrawer::DrawerFigures> figures;
    QList<mdlPOSDayShifts::DayShift> shifts;
};

// The day's Z at the counter covers the day's shifts, their figures summed.
Covered CoveredShifts(const QList<mdlPOSDayShifts::DayShift>& shifts)
{
    // The list must hold at least one shift, or the condition becomes an empty IN (). Three shifts
    // give "t.ShiftID IN (?, ?, ?)" with their three ids as params.
    Covered covered{QStringLiteral("t.ShiftID IN (%1)"), {}, mdlPOSDayShifts::Sum(shifts), shifts};
    QStringList marks;
    for (const mdlPOSDayShifts::DayShift& s : shifts) {
        marks << QStringLiteral("?");
        covered.params << s.shiftID;
    }
    covered.where = covered.where.arg(marks.join(QStringLiteral(", ")));
    return covered;
}

// A shift's report covers its shift, the day's Z its day's shifts; a terminal's, its day up
// to when it was made (with the day's shifts listed).
std::optional<Covered> CoveredBy(int reportId, QString* error)
{
    const std::optional<QList<mdlPOSDayShifts::DayShift>> shifts = mdlPOSDayShifts::ShiftsOfReport(reportId, error);
    if (!shifts)
        return std::nullopt;
    auto rs = gConn.Query(QStringLiteral("SELECT ShiftID, TerminalID, OpeningBalance, ReportDate, StartTime, EndTime, "
                                         "GeneratedDate FROM tbl_POSTerminalReport WHERE ReportID = ? AND TenantID = ?"),
                          {reportId, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    const Currency opening = rs->Money(QStringLiteral("OpeningBalance"));
    const int shift = rs->Int(QStringLiteral("ShiftID"));
    // Asked before the single shift below: a day's Z carries a ShiftID too, and would otherwise
    // cover that one shift alone.
    if (shift > 0 && !shifts->isEmpty())
        return CoveredShifts(*shifts);
    if (shift > 0)
        return Covered{QStringLiteral("t.ShiftID = ?"), {shift}, mdlPOSDrawer::ShiftFigures(shift, opening, error), {}};
    // Without a start time the window opens at midnight of the report's date.
    const QDateTime from = rs->IsNull(QStringLiteral("StartTime"))
        ? rs->DateTime(QStringLiteral("ReportDate")).date().startOfDay()
        : rs->DateTime(QStringLiteral("StartTime"));
    const QDateTime to = rs->IsNull(QStringLiteral("EndTime")) ? rs->DateTime(QStringLiteral("GeneratedDate"))
                                                               : rs->DateTime(QStringLiteral("EndTime"));
    const int terminal = rs->Int(QStringLiteral("TerminalID"));
    // Both ends are inclusive, and the drawer figures take the same two times, so sales and cash
    // describe one window.
    return Covered{QStringLiteral("t.TerminalID = ? AND t.TransactionDate >= ? AND t.TransactionDate <= ?"),
                   {terminal, db::DateTimeText(from), db::DateTimeText(to)},
                   mdlPOSDrawer::WindowFigures(terminal, opening, from, to, error), *shifts};
}

} // namespace

mdlPrintEngine::PrintData BuildShiftReportPrintData(int reportId)
{
    QString error;
    const std::optional<Covered> covered = CoveredBy(reportId, &error);
    if (!covered || !covered->figures)
        return {};
    // Voided sales count apart; items and receipts are those of the sales that stand.
    auto rs = gConn.Query(
        QStringLiteral("SELECT SUM(CASE WHEN UPPER(COALESCE(t.Status, '')) IN ('VOID', 'CANCELLED') THEN t.TotalAmount "
                       "ELSE 0 END) AS Voids, SUM(CASE WHEN UPPER(COALESCE(t.Status, '')) IN ('VOID', 'CANCELLED') "
                       "THEN 0 ELSE 1 END) AS Receipts, SUM(CASE WHEN UPPER(COALESCE(t.Status, '')) IN ('VOID', "
                       "'CANCELLED') THEN 0 ELSE (SELECT SUM(l.Quantity) FROM tbl_POSTransactionLine l "
                       "WHERE l.TransactionID = t.TransactionID) END) AS Items "
                       "FROM tbl_POSTransaction t WHERE t.TenantID = ? AND COALESCE(t.IsRefund, 0) = 0 AND ")
            + covered->where,
        QVariantList{gTenantID} + covered->params, &error);
    // Sums without grouping give one row even when no sale matches, so a quiet shift still prints.
    // A sale with no status counts as standing.
    if (!rs || rs->Eof())
        return {};
    const mdlPOSDrawer::DrawerFigures& f = *covered->figures;
    // Refunds stay on their own line and out of cashOut: drops of 200 and expenses of 35 give 235,
    // whatever was refunded.
    mdlSalesPrintData::ShiftReportTill till{.voids = rs->Money(QStringLiteral("Voids")),
                                            .refunds = f.refunds,
                                            .refundsToCards = f.refundsToCards,
                                            .cashIn = f.payIns,
                                            .cashOut = f.drops + f.expenses,
                                            .itemsSold = rs->Money(QStringLiteral("Items")),
                                            .receipts = rs->Int(QStringLiteral("Receipts"))};
    // A cashier is named once however many shifts they worked, while each shift keeps its block:
    // shifts of A, B, A give two names and three blocks.
    for (const mdlPOSDayShifts::DayShift& s : covered->shifts) {
        if (!till.cashiers.contains(s.cashier))
            till.cashiers << s.cashier;
        till.shifts << mdlPOSDayShifts::Lines(s);
    }
    return mdlSalesPrintData::BuildPOSShiftReportPrintData(reportId, till);
}

void PrintSlip(int transactionID, const Currency& change)
{
    // A user without the right gets no slip and no message.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSRECEIPT_PRINT")))
        return;
    const QString type = QStringLiteral("POSRECEIPT");
    mdlPrintEngine::PrintDocument(type, mdlSalesPrintData::GetPrintSize(type),
                                  mdlSalesPrintData::BuildPOSReceiptPrintData(transactionID, change));
}

} // namespace mdlPOSReportPrint
