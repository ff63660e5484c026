#pragma once
// A void takes back a commission already paid on the invoice from this release on: a negative
// PENDING row the salesman's next payment settles. A desk of an earlier one removes the pending
// commission alone, so the database takes back what it leaves paid as the void's audit row is
// written; today's desk takes it back before it audits, so nothing is taken back twice. A credit
// note's commission share an earlier desk leaves standing is refused, naming the release.
#include <QString>

namespace mdlCommissionTakenBackRows {

// Takes back, for each voided invoice (tbl_SalesInvoice aliased i) meeting `invoices`, what its
// paid commissions still hold, on the day it was voided (else `at`, an SQL expression).
QString TakeBackSql(const QString& invoices, const QString& at);

// The refusal a desk of an earlier release is shown for a credit note of a commissioned invoice.
QString CreditNoteCommissionRefusal();

// The triggers, where missing; made, it takes back what voids stored before left paid.
void EnsureTriggers();

} // namespace mdlCommissionTakenBackRows
