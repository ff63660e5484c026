#pragma once
// The signed-in login's own account (`mdlPortalScope::AccountRows`): for a party the tenant's
// ledger rows on the party's account head, whatever posted them; for a Village Care family
// its charges, collections, gifts and relief. Each row with the account's balance after it.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlPartyLedger {

struct LedgerRow {
    qint64 ledgerId = 0;
    QDate date;          // its business day; invalid when it has none
    QString refType;
    QString refNo;       // RefNo, else the receipt's or payment's number
    QString description; // Description, else Narration; a gift's or relief's with its kind and memo
    Currency debit;
    Currency credit;
    Currency balance;    // after the row
    QString memo;        // a gift's or relief's amount ("25,000.00", "3 units"), which moves no balance
};

// Debits less credits of every row of the login; 0 when none or unreadable.
Currency Balance();
// The number of those rows.
int RowCount();

// The newest `limit` rows by posting order (all of them when 0), newest first, the balance
// running in posting order. False with `error` when they cannot be read.
bool NewestRows(int limit, QList<LedgerRow>* rows, QString* error);

struct Statement {
    Currency opening; // rows dated before From
    QList<LedgerRow> rows; // dated From through To, by day then posting order
    Currency closing;
};

// The statement of From through To (both whole days). A row without a date is in none.
bool LoadStatement(const QDate& from, const QDate& to, Statement* statement, QString* error);

} // namespace mdlPartyLedger
