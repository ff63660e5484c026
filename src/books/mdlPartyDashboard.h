#pragma once
// Figures of the party dashboard over the current tenant's active parties, all branches:
// counts by kind, what customers owe and suppliers are owed by the ledger, the largest
// debtors and creditors, the latest receipts and payments, and two data-quality counts.
// Read only; each figure is one query. A party's balance is the sum of Debit minus Credit
// of every ledger row on its own account head.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlPartyDashboard {

// Counts and totals give 0 when the query fails (after ExecScalar's message).
int CountActiveParties();
// "CUSTOMER", "SUPPLIER", "AGENT" or "STAFF" in any case; any other text gives 0.
int CountPartiesByType(const QString& partyKind);
// Sum of the positive balances of active customers.
Currency GetTotalReceivables();
// Sum of the negated balances of active suppliers, where that is positive.
Currency GetTotalPayables();
// Active parties whose phone and e-mail are both null or empty.
int CountPartiesWithoutContact();
// Active parties with neither a receipt nor a payment (cancelled ones count) dated on or
// after now less `days` days.
int CountDormantParties(int days);

struct BalanceRow {
    int partyId = 0;
    QString partyName;
    QString phone;
    Currency balance; // the receivable or the payable, above 0
};

struct ActivityRow {
    QDate date;
    QString kind; // "RECEIPT" or "PAYMENT"
    QString partyName;
    Currency amount;
    QString number;
};

// The largest `topCount` receivables of active customers (payables of active suppliers),
// largest first; the latest `topCount` receipts and payments together, cancelled ones
// included. A failure shows "<operation> Error: " and gives no rows.
QList<BalanceRow> LoadTopReceivablesGrid(int topCount);
QList<BalanceRow> LoadTopPayablesGrid(int topCount);
QList<ActivityRow> LoadPartyActivityGrid(int topCount);

} // namespace mdlPartyDashboard
