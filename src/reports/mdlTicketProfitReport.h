#pragma once
// The ticket profit report: selling, cost, agent commission and profit of the tenant's
// live ticket lines per ticket, customer, supplier, agent or airline, over the invoice
// dates of a period and an invoice status, with the groups' margins, the grand totals
// and a CSV file. One grouped query per run; it writes nothing to the database.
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
    QString MarginText() const; // "12.50%", or "-" without selling
};

struct Report {
    GroupBy groupBy = GroupBy::Ticket;
    QList<Group> groups; // largest profit first
    Currency selling;
    Currency cost;
    Currency profit;
};

bool Generate(const Filter& filter, Report* out, QString* error);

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
