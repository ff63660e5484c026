#pragma once
// The ticket profit report: selling, cost, agent commission and profit of the tenant's
// live ticket lines per ticket, customer, supplier, agent or airline, over the invoice
// dates of a period and an invoice status, with the groups' margins, the grand totals
// and a CSV file. It writes nothing to the database.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlTicketProfitReport {

enum class GroupBy { Ticket, Customer, Supplier, Agent, Airline };
// The choices of the screen, in their order.
QStringList GroupByChoices(); // "BY TICKET", ...
QStringList StatusChoices();  // "ACTIVE (SOLD/PAID)", "ALL", "SOLD", "PAID", "REFUNDED", "VOIDED"

struct Filter {
    GroupBy groupBy = GroupBy::Ticket;
    QDate from;
    QDate to;
    QString status = QStringLiteral("ACTIVE (SOLD/PAID)"); // one of StatusChoices()
};

struct Group {
    QString name;
    int count = 0;
    Currency selling;
    Currency cost;
    Currency agentCommission;
    Currency profit;
    // The id of the group's newest line: equal profits come newest first.
    qint64 newestLine = 0;
    QString MarginText() const; // "12.50%", or "-" without selling
};

struct Report {
    GroupBy groupBy = GroupBy::Ticket;
    RowsOnDemand<Group> groups; // largest profit first, then newest line first
    Currency selling;
    Currency cost;
    Currency profit;
};

// The whole report, every group read and summed.
bool Generate(const Filter& filter, Report* out, QString* error);
// The report as the screen shows it: by ticket over many lines, its groups read a window at a time
// as they are read, the number of groups and the totals exact at once (`windowed` set); else whole.
bool Show(const Filter& filter, Report* out, bool* windowed, QString* error);

// What chooses the filter's invoices (alias v), as a condition, its values appended to `params`;
// `status` over another row's Status (the kept months' k) alone.
QString ChosenInvoicesSql(const Filter& filter, QVariantList* params);
QString StatusSql(const Filter& filter, const char* row, QVariantList* params);

// Counts as the amounts beside them, with thousands separators: "1,250".
QString CountText(qsizetype count);
QString RecordsText(const Report& report); // "1,250 CUSTOMER group(s)"
QString SellingText(const Report& report); // "Selling: 1,250.00"
QString CostText(const Report& report);    // "Cost: 1,000.00"
QString ProfitText(const Report& report);  // "Profit: 250.00 (20.0%)"

// The CSV lines, and the file "TicketReport_<stamp>.csv" in the export folder: its full
// path, or empty with `error` filled.
QStringList CsvLines(const Report& report);
QString ExportCsv(const Report& report, QString* error);

} // namespace mdlTicketProfitReport
