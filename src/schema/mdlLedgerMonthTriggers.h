#pragma once
// The month sums the statements keep (tbl_LedgerMonth) stay true whoever writes the ledger:
// a row written, changed or removed drops the cached months of its tenant from its month on
// (a posting of the current month meets none, since that month is never kept).
#include <QString>

namespace mdlLedgerMonthTriggers {

// The first day of the month of a date expression, as SQL both engines compare with a date.
QString MonthStartSql(const QString& day);

// The triggers, where missing. Without all of them standing, nothing may be kept.
void EnsureTriggers();
bool TriggersStand();
// The same as an SQL condition, so that a reader asks it with its other questions at once.
QString TriggersStandSql();

} // namespace mdlLedgerMonthTriggers
