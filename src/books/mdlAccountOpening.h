#pragma once
// Opening balances of account heads: each is a pair of ledger rows of RefType
// OPENING_BALANCE (reference id 0), the chosen head on the chosen side and the shared
// opening equity head on the other. A head takes one opening balance; a wrong one is
// corrected by a reversal and a new pair on the day given, never deleted.
#include "books/mdlOpeningEntry.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlAccountOpening {

using PostResult = mdlOpeningEntry::PostResult;

struct Account {
    int id = 0;
    QString text; // "Cash in Hand (Cash & Bank)"
};
// The tenant's active heads that are no party's own account, by group type and then name.
bool LoadAccounts(QList<Account>* accounts, QString* error);

enum class Side { Debit, Credit };

struct Entry {
    int accountHeadId = 0; // 0: none chosen
    Side side = Side::Debit;
    QString amount;    // as typed
    QString narration; // trimmed; empty: "Opening Balance"
    QDate date;        // the cut-over day the pair counts on; invalid: today
    bool correction = false; // replaces the head's opening: reversed on `date`, then this one
};

// True when the tenant's head has an opening balance already (an error reads as false).
bool HasOpening(int accountHeadId);

// Checks the write key, the entry and the head (a party's own account is refused, naming
// Opening Party Balances, the one writer of a party's opening), then writes the pair (after the reversal of
// the head's opening, for a correction), on the entry's date and held to the period lock like
// any ledger row, and its audit row in one transaction. Refused: `message` is the warning to
// show, nothing was written.
// Failed: nothing was written; `message` is the error, or empty when PostLedger has
// shown it already.
PostResult PostOpening(const Entry& entry, QString* message);

// Both rows of every pair of the tenant, all branches, newest first.
bool LoadEntries(QList<mdlOpeningEntry::LedgerRow>* rows, QString* error);
mdlOpeningEntry::SideTotals GetTotals();

} // namespace mdlAccountOpening
