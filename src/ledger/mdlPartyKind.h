#pragma once
// The one rule by which a party is a customer or a supplier, everywhere: its flag is
// set, or its type says so (CUSTOMER, C, CUST; SUPPLIER, S, SUPP).
#include <QString>

namespace mdlPartyKind {

enum class Kind { Customer, Supplier };

// A condition on the party row named `alias` (empty: no alias), with no parameters.
QString Condition(Kind kind, const QString& alias = {});

// The same rule on values already read.
bool IsKind(Kind kind, bool flag, const QString& partyType);

} // namespace mdlPartyKind
