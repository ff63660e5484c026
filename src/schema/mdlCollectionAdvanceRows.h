#pragma once
// A collection above a family's open charges keeps the rest as the family's advance, whoever
// took it. A release before advances were kept allocates what the charges take, audits the rest
// as "Unallocated advance" and writes no advance, so the database keeps it as that audit row is
// written, as today's desk would: the receipt's amount less what it paid, the family's from the
// receipt's day. Today's desk keeps its own before it audits, so nothing is kept twice.
#include <QString>

namespace mdlCollectionAdvanceRows {

// The audit row (NEW) a desk writes when a collection left money beyond the charges.
QString AuditedAdvanceSql(const QString& row);

// Keeps the advance of each collection receipt (tbl_Receipt aliased r) meeting `condition` that
// is not cancelled, has none kept and paid less than it took.
QString KeepSql(const QString& condition);

// The tables of collections and their advances are there.
bool CanKeep();

// Keeps the advances of the stored receipts among `receipts` (a condition over r) whose
// collection audited one.
void KeepStoredAdvances(const QString& receipts);

} // namespace mdlCollectionAdvanceRows
