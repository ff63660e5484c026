#pragma once
// The sums the statements keep of the ledger (its months, its parties' balances), made by the
// upgrade of a database that holds a ledger without them, so that no screen read after it waits
// for years of rows to be summed. Inside the upgrade's transaction, which holds every table.
#include <QString>

namespace mdlLedgerSumsUpgrade {

// The first schema whose upgrade kept the ledger's months and parties' sums.
inline const QString kKeptSumsSchema = QStringLiteral("5.24.26");

// Keeps them for a database coming from before that schema; the start's window names each year
// reached. Nothing on a new database.
void KeepTheLedgersSums();

} // namespace mdlLedgerSumsUpgrade
