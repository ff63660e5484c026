#pragma once
// The balance a party's account head, or every party's heads of the current tenant together,
// brings forward to a day: the heads' own openings on their side and every row of a business day
// before it. Read as the trial balance reads a figure as at a day: the whole months kept before
// the day's month (those the carry holds from it, when it stands before that month), while their
// triggers stand, and the rows since by their day; otherwise the rows alone. Rows of no business
// day never count. The statement screen opens with it; the printed statement reads the ledger itself.
#include "core/db/Currency.h"
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace mdlBroughtForward {

// "`column` IN (heads)": the account heads of the party (`partyId` above 0, a party of the current
// tenant) or of every party of the tenant of any type, active or not (0), that are heads of the
// tenant, as each engine reads a ledger row's head in them best; its values appended to `params`.
QString OfPartyHeadsSql(const QString& column, int partyId, QVariantList* params);

// Debits less credits of the heads before `from`, their openings included; nothing with `error`
// filled when it could not be read.
std::optional<Currency> BroughtForward(int partyId, const QDate& from, QString* error);

} // namespace mdlBroughtForward
