/*
 * Reads stored terminal reports for display. The two Latest functions share one query and differ
 * only in the column they narrow by; the id they return can be given to ReadTerminalReport, which
 * loads the row with its names and then its shifts in a second read. Each query is limited to the
 * login's tenant.
 */
#include "pos/mdlPOSReportView.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOSDayShifts.h"

namespace mdlPOSReportView {

namespace {

// `scope` is BranchID or TerminalID, named by the callers above only.
int LatestReport(const QString& scope, int scopeID, const QStringList& reportTypes)
{
    // The types are bound as values, but a column name cannot be, so `scope` goes into the text
    // itself. Two types give "IN (?, ?)", with params holding tenant, scope id and then the types.
    QStringList marks;
    QVariantList params{gTenantID, scopeID};
    for (const QString& type : reportTypes) {
        marks << QStringLiteral("?");
        params << type;
    }
    auto rs = gConn.Query(QStringLiteral("SELECT ReportID FROM tbl_POSTerminalReport WHERE TenantID = ? AND %1 = ? "
                                         "AND ReportType IN (%2) ORDER BY ReportID DESC LIMIT 1")
                              .arg(scope, marks.join(QStringLiteral(", "))),
                          params);
    // Newest means the highest ReportID, not the latest date. A failed read gives 0 as well.
    return rs && !rs->Eof() ? rs->Value(0).toInt() : 0;
}

} // namespace

std::optional<TerminalReport> ReadTerminalReport(int reportID, QString* error)
{
    // The terminal is an inner join, so a report whose terminal row is gone is not found; a
    // missing branch, tenant or user only leaves its name blank.
    auto rs = gConn.Query(
        QStringLiteral("SELECT r.*, t.TerminalNo, t.TerminalName, b.BranchName, n.TenantName, u.Username AS Author "
                       "FROM tbl_POSTerminalReport r "
                       "JOIN tbl_POSTerminal t ON t.TerminalID = r.TerminalID AND t.TenantID = r.TenantID "
                       "LEFT JOIN tbl_Branch b ON b.BranchID = r.BranchID AND b.TenantID = r.TenantID "
                       "LEFT JOIN tbl_Tenant n ON n.TenantID = r.TenantID "
                       "LEFT JOIN tbl_User u ON u.UserID = r.GeneratedBy AND u.TenantID = r.TenantID "
                       "WHERE r.ReportID = ? AND r.TenantID = ?"),
        {reportID, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    const db::Recordset& r = *rs;
    auto money = [&r](const char* field) { return r.Money(QString::fromLatin1(field)); };
    auto when = [&r](const char* field) { return r.DateTime(QString::fromLatin1(field)); };
    // Filled by position, so this order must match the fields of TerminalReport. Swapping two
    // amounts would still compile and show them under the wrong names. The last {} is the shifts,
    // added below.
    TerminalReport report{r.Text(QStringLiteral("ReportType")), r.Text(QStringLiteral("TenantName")),
                          r.Text(QStringLiteral("BranchName")), r.Text(QStringLiteral("TerminalNo")),
                          r.Text(QStringLiteral("TerminalName")), when("ReportDate"), when("StartTime"), when("EndTime"),
                          money("OpeningBalance"), money("CashSales"), money("CardSales"), money("OtherSales"),
                          money("OnAccountSales"), money("TotalSales"), money("TaxCollected"), money("Discounts"),
                          money("CashDrawn"), money("CashPaidIn"), money("ExpectedBalance"), money("ActualBalance"),
                          money("Variance"), r.Text(QStringLiteral("Author")), when("GeneratedDate"), {}};
    // A failure here drops the whole report, so a Z is not shown as if it had no shifts.
    const std::optional<QList<mdlPOSDayShifts::DayShift>> shifts = mdlPOSDayShifts::ShiftsOfReport(reportID, error);
    if (!shifts)
        return std::nullopt;
    for (const mdlPOSDayShifts::DayShift& s : *shifts)
        report.shifts << mdlPOSDayShifts::Lines(s);
    return report;
}

const QStringList& ZReportTypes()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList types{QStringLiteral("Z"), QStringLiteral("Z-REPORT")};
    return types;
}

int LatestBranchReport(const QStringList& reportTypes)
{
    return LatestReport(QStringLiteral("BranchID"), gBranchID, reportTypes);
}

int LatestTerminalReport(int terminalID, const QStringList& reportTypes)
{
    return LatestReport(QStringLiteral("TerminalID"), terminalID, reportTypes);
}

} // namespace mdlPOSReportView
