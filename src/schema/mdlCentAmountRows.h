#pragma once
// Receipts and payments are kept to the cent: today's desks refuse money typed beyond it. An
// older desk keeps what was typed (50.005 on its line, its header and both ledger rows) while
// every list and statement shows the cent, so the database refuses such an amount as it is
// written, naming the release the database asks for. A society's loan repayment keeps the
// loan's four places.
#include <QString>

namespace mdlCentAmountRows {

// The refusal the older desk is shown.
QString Refusal();

// The refusing triggers on the headers' totals and their lines' amounts, where missing or
// naming another release.
void EnsureTriggers();

} // namespace mdlCentAmountRows
