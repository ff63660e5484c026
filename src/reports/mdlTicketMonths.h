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

// SQL listing the current tenant's months of `span` marked, for IN and NOT IN (its values appended
// to `params`): the kept rows of those months and the lines of every other month make the figures.
QString KeptMonthsSql(const Span& span, QVariantList* params);

// The first day of the month of a date expression, as the kept months are named.
QString MonthOfSql(const QString& day);

// The tenants' months before the current one, inside the caller's transaction that holds the
// ticket tables (the upgrade); `progress` is told each year reached.
bool KeepTenants(const QList<int>& tenants, const std::function<void(int year)>& progress);

} // namespace mdlTicketMonths
