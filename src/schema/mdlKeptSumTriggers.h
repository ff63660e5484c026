#pragma once
// The sums the reports keep stay true whoever writes the ledger or the ticket lines, an older desk included:
// a row written, changed or removed drops what was kept of it. The month sums (tbl_LedgerMonth):
// its month's mark, and the books' beginning when dated before it (a posting of the current month
// meets none, since that month is never kept). The party sums (tbl_LedgerParty): its party's sum,
// when the row was among those summed (a new posting never is, so it meets none). The ticket
// lines' month sums (tbl_TicketMonth): the mark of the month of the invoice a line or an invoice
// belongs to (an invoice of the current month meets none). The carry of the months (tbl_LedgerCarry)
// follows every month row it holds written or removed, whoever sums the months again. The ticket
// numbers' lines (tbl_TicketNumberLines): a line's number counted from its insert to its delete,
// counted whole again whenever its triggers are made.
#include <QString>

namespace mdlKeptSumTriggers {

enum class Kept { Months, Parties, TicketMonths, Carry, TicketNumbers };

// The first day of the month of a date expression, as SQL both engines compare with a date.
QString MonthStartSql(const QString& day);

// The triggers, where missing. Without all of a kind standing, nothing of it may be kept.
void EnsureTriggers();
bool TriggersStand(Kept kept);
// The same as an SQL condition, so that a reader asks it with its other questions at once.
QString TriggersStandSql(Kept kept);

} // namespace mdlKeptSumTriggers
