#pragma once
// Openings that an older party form posted against a head named "OPENING BALANCE", brought
// together with the one opening equity head (coded OPENING_EQUITY, "Opening Balance Equity")
// where that changes no figure but the head's name: the rows move only between heads of the
// same group, and a tenant without an equity head has its older head named and coded as it.
#include <QString>
#include <QVariantList>

namespace mdlOpeningHeads {

inline const QString kEquityCode = QStringLiteral("OPENING_EQUITY");
inline const QString kEquityName = QStringLiteral("Opening Balance Equity");

// The tenant's equity head as every opening finds it, the coded one first, else an uncoded one
// of its name that earlier versions made: AccountHeadID, AccountGroupID and AccountCode of at
// most one row, bound with `EquityHeadParams`.
const QString& EquityHeadSql();
QVariantList EquityHeadParams(int tenantId);

// The one equity head a row's head was brought together with, as SQL over the row's alias:
// NULL unless the row stands on an older head the upgrade emptied (inactive, the equity head
// of its group beside it). An older party form still finds that head by its name.
QString MergedHeadSql(const QString& row);

// Stored rows among `rows` (a condition over tbl_Ledger) on an emptied older head moved to its
// equity head, in every tenant; false when a statement failed. Writes nothing where no row
// stands there.
bool MoveRowsOffMergedHeads(const QString& rows);

// Every tenant; returns the tenants changed, -1 when a statement failed. The emptied older
// head is made inactive, so it is offered no more.
int BringOpeningHeadsTogether();

} // namespace mdlOpeningHeads
