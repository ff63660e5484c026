#pragma once
// The one-time repair of ledger rows written before every row named the party of its head.

namespace mdlLedgerParties {

// Names the party on the stored rows of its head that name none, in every tenant; a row
// that names a party keeps it. Runs in the version batch; a failed statement counts there.
void NamePartiesOnTheirHeads();

} // namespace mdlLedgerParties
