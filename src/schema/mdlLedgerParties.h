#pragma once
// Ledger rows written without the party of their head given it.
#include <QString>

namespace mdlLedgerParties {

// The party whose head a row is posted to, as SQL over the row's alias (NULL when none).
QString HeadPartySql(const QString& row);

// Names the party on the stored rows of its head that name none, in every tenant; a row
// that names a party keeps it. Runs again harmlessly.
void NamePartiesOnTheirHeads();

} // namespace mdlLedgerParties
