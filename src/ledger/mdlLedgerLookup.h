#pragma once
// Small lookups the posting code of other areas shares.
#include <QString>

namespace mdlLedgerLookup {

// The party's own account head within the current tenant; 0 when none.
int GetPartyAccountHeadID(int partyId);

// The current tenant's head with this code (or, without a code, this name); created in
// the first group of the given main type when missing. 0 when it cannot be made.
int GetOrCreateAccountHead(const QString& code, const QString& name, const QString& mainType);

// The name of a party of the current tenant; empty when none.
QString GetPartyName(int partyId);

// True when a row of the table has this value in the column. Table and column must be
// real names of the schema; anything else answers false.
bool RecordExists(const QString& table, const QString& column, const QString& value);

} // namespace mdlLedgerLookup
