#pragma once
// The one rule by which a party plays a role, everywhere: its flag is set, or its type
// text of older data says so (CUSTOMER, C, CUST; SUPPLIER, S, SUPP; AGENT; STAFF).
#include <QString>
#include <optional>

namespace mdlPartyKind {

enum class Kind { Customer, Supplier, Agent, Staff };

// The kind a list's type text names (CUSTOMER, SUPPLIER, AGENT, STAFF, any case); none for other text.
std::optional<Kind> KindNamed(const QString& typeText);

// A condition on the party row named `alias` (empty: no alias), with no parameters.
QString Condition(Kind kind, const QString& alias = {});

// The same rule on values already read.
bool IsKind(Kind kind, bool flag, const QString& partyType);

} // namespace mdlPartyKind
