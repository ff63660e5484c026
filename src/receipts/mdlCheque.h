#pragma once
// The cheque register: every cheque received from or issued to a party, from the save
// of the document that carries it until it is cleared, returned or cancelled. Nothing
// here posts to the ledger: the carrying document has posted its own rows.
#include "core/db/Currency.h"
#include <QDate>
#include <QString>

namespace mdlCheque {

inline const QString kReceivable = QStringLiteral("RECEIVABLE"); // received: the business collects
inline const QString kPayable = QStringLiteral("PAYABLE");       // issued: the money leaves its bank
inline const QString kInHand = QStringLiteral("IN_HAND");

struct Cheque {
    QString chequeType; // kReceivable or kPayable, any case
    QString chequeNo;
    QDate chequeDate;
    QString bankName;   // the drawee bank as typed
    int partyId = 0;    // 0: none
    Currency amount;
    QString sourceType; // the kind of document that carries it (RECEIPT, PAYMENT, POS ...)
    int sourceId = 0;
    QString remarks;
    int lineId = 0;     // the receipt or payment line that carries it; 0: none
};

// Registers the cheque in hand for the current tenant and branch and writes its audit
// row. Returns the new ChequeID; 0 when there is nothing to register (blank number,
// amount not above 0) or the insert failed (then `error` is filled). Shows nothing.
int RegisterCheque(const Cheque& cheque, QString* error = nullptr);

// A cheque still in hand takes the cheque's details; any other keeps them. Either way it
// is linked to the cheque's line. False with `error` filled when a statement failed.
bool UpdateCarriedCheque(int chequeId, const QString& status, const Cheque& cheque, QString* error);

// Marks a cheque of the current tenant cancelled with the reason and writes the audit row.
// Refused for an unknown or cleared cheque ("Cheque not found", "Cannot cancel a CLEARED
// cheque - use Return instead"). Shows nothing.
bool CancelCheque(int chequeId, const QString& reason, QString* error);

} // namespace mdlCheque
