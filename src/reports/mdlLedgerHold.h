#pragma once
// What a reader that keeps sums of the ledger (the months, the parties) holds while it sums.
#include <QString>

namespace mdlLedgerHold {

// No posting is written while the sums are made, and one reader makes them at a time; a
// writer holding the ledger long leaves them to a later read. The ledger first: a writer's
// trigger reaches `keptTable` while it holds the ledger. Inside the reader's transaction.
bool HoldTheLedger(const QString& keptTable);

} // namespace mdlLedgerHold
