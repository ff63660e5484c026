#pragma once
// The sums the reports keep (the ledger's months and parties' balances, the ticket lines' months),
// made by the upgrade of a database that holds the rows without them, so that no screen read after
// it waits for years of rows to be summed. Inside the upgrade's transaction, which holds every table.
#include <QString>

namespace mdlKeptSumsUpgrade {

// The first schemas whose upgrade kept the ledger's months and parties' sums, and the ticket lines' months.
inline const QString kKeptSumsSchema = QStringLiteral("5.24.26");
inline const QString kTicketSumsSchema = QStringLiteral("5.24.27");

// Keeps each kind of sums for a database coming from before its schema; the start's window names
// each year reached. Nothing on a new database.
void KeepTheReportsSums();

// At every start, after the upgrade if any: the ledger's months a tenant lacks (its rows came in
// without the program, by an import, a restore or another tool, or a month just ended), kept before
// anyone waits on them, the start's window naming each year reached. A start that finds every
// tenant's last month kept reads only the marks.
void KeepMissingMonths();

} // namespace mdlKeptSumsUpgrade
