#pragma once
// Opening cheques: the cheques that already exist when a tenant starts on the system,
// customers' cheques in hand (RECEIVABLE) and its own cheques not yet cleared (PAYABLE).
// Each becomes a register row in hand (source OPENING) and two ledger rows (reference
// OPENING_CHEQUE) between the party's head and the cheque type's holding head, the same
// head clearing later moves the amount off.
#include "core/db/Currency.h"
#include "receipts/mdlCheque.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlOpeningCheque {

struct Entry {
    QString chequeType; // mdlCheque::kReceivable or mdlCheque::kPayable
    int partyId = 0;
    QString chequeNo;   // stored trimmed
    int bankAccountHeadId = 0;
    QString bankName;   // the bank account's name
    Currency amount;
    QDate chequeDate;
    QString remarks;    // stored trimmed
};

// Needs OPENING_CHEQUE_ENTRY. Writes the cheque and its ledger rows in one transaction, or
// nothing. Returns the new ChequeID; 0 with `error` filled. Refused: an amount of 0 or less, a
// party or bank head not of the tenant; a party without an account head after the warning
// "This party has no linked account head. Please check Masters -> Parties.".
int AddOpeningCheque(const Entry& entry, QString* error);

// The current tenant's opening cheques still in hand (all branches), newest first.
bool LoadOpeningCheques(QList<mdlCheque::ListRow>* rows, QString* error);

struct Totals {
    Currency receivable;
    Currency payable;
};
Totals TotalsOf(const QList<mdlCheque::ListRow>& rows);

} // namespace mdlOpeningCheque
