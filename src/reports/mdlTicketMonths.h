#pragma once
// The sums of whole months of ticket lines kept for the profit reports (tbl_TicketMonth), a cache of
// the lines and never a second writer of them: a report's figures over a period are the kept months
// inside it plus the lines of its other days. A month is summed by its invoices' status and cancelled
// mark and by one grouping's id (a kind); kind 0 marks a month summed whole. Months are kept only
// before the current one and only while the ticket tables' triggers stand
// (schema/mdlKeptSumTriggers): a line or invoice written, changed or removed unmarks its month, and
// the next read sums again only the months unmarked.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace mdlTicketMonths {

// The ids a month's lines are summed by, each apart.
enum class Kind { Customer = 1, Supplier = 2, Agent = 3, Airline = 4 };

// The whole months [from, before) of a period that may be read from the kept sums; empty when none.
struct Span {
    QDate from;
    QDate before;
};

// The whole months of [from, to] before the current one, kept first where they are missing (a year
// of lines at a time, each in its own transaction; inside a caller's transaction nothing is built).
// A read uses only the months of the span still marked when its statement runs.
Span KeepWholeMonths(const QDate& from, const QDate& to);

// The condition leaving out of a period's invoices (their date column `date`) the months of `span`
// still marked, as " AND ...", its values appended to `params`: the lines of every other month.
QString OtherMonthsSql(const Span& span, const QString& date, QVariantList* params);

// The kept rows (alias k) of `kind` of the months of `span` still marked, with `columns` of them
// (as "k.GroupKey, k.Lines"), its values appended to `params`.
QString KeptRowsSql(const Span& span, Kind kind, const QString& columns, QVariantList* params);

// The tenants' months before the current one, inside the caller's transaction that holds the
// ticket tables (the upgrade); `progress` is told each year reached.
bool KeepTenants(const QList<int>& tenants, const std::function<void(int year)>& progress);

} // namespace mdlTicketMonths
