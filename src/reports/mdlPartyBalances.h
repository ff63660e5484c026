#pragma once
// The sums of each party's ledger rows kept for the aging (tbl_LedgerParty), a cache of the
// ledger and never a second writer of the books. The mark (party 0) names the last ledger row
// summed; a party's balance as at a day is its kept sum, less its summed rows after that day
// (read only when its last summed day is after it), plus the rows written since the mark. The
// ledger's triggers (schema/mdlKeptSumTriggers) drop a party a changed row of its sums belongs
// to; a party not kept is summed from its rows, and kept again with the rows written since.
#include <QList>
#include <QString>
#include <QVariantList>

namespace mdlPartyBalances {

// Sums the current tenant's rows written since the mark, and the parties not kept, into the
// kept sums once there are enough of them that a read should not sum them again. True when the
// kept sums may be read (the triggers stand and a mark is there). Inside a caller's
// transaction nothing is kept.
bool KeepBalances();

// The tenants' parties, inside the caller's transaction that holds the ledger (the upgrade).
bool KeepTenants(const QList<int>& tenants);

// What a row of `alias` (a ledger row or a kept sum) adds to a balance: debit less credit, or
// credit less debit.
QString AmountSql(bool debitLessCredit, const QString& alias);

// SQL of each party `parties` selects (its columns, PartyID among them; its values already in
// `params`) with its balance (Balance) at the end of the day before `dayAfter`, debit less credit
// or credit less debit, all as b; parties with no row up to that day are left out. With `kept`,
// from the kept sums.
QString BalancesSql(bool debitLessCredit, const QString& parties, const QString& dayAfter, bool kept,
                    QVariantList* params);

} // namespace mdlPartyBalances
