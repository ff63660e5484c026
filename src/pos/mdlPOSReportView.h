#pragma once
// One row of a terminal's reports (X-REPORT, or the day's Z) with the
// names around it, as the report views show it.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace mdlPOSReportView {

struct TerminalReport {
    QString reportType;
    QString tenantName;
    QString branchName;
    QString terminalNo;
    QString terminalName;
    QDateTime reportDate;
    QDateTime startTime;
    QDateTime endTime;
    Currency opening;
    Currency cashSales;
    Currency cardSales;
    Currency otherSales;
    Currency onAccount;
    Currency totalSales;
    Currency tax;
    Currency discounts;
    Currency cashOut; // refunds, drops and expenses: what left the drawer besides sales (less pay-ins
                      // on a report of a release that stored no pay-ins)
    Currency payIns;
    Currency expected;
    Currency actual;
    Currency variance;
    QString author; // the user who generated it; empty when gone
    QDateTime generated;
    QList<QStringList> shifts; // a Z: each shift's block (mdlPOSDayShifts::Lines)
};

// The tenant's report of that id with its terminal and, for a Z, its day's shifts; nothing
// when there is none (`error` says why when the read failed).
std::optional<TerminalReport> ReadTerminalReport(int reportID, QString* error);

// What every Z view reads as a Z report: the day's close (Z), and Z-REPORT, which a
// terminal's day close wrote before.
const QStringList& ZReportTypes();

// The newest report of one of the types, of the login's branch or of one terminal; 0 when none.
int LatestBranchReport(const QStringList& reportTypes);
int LatestTerminalReport(int terminalID, const QStringList& reportTypes);

} // namespace mdlPOSReportView
