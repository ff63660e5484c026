#pragma once
// Airline and supplier memos against ticket sales (tbl_TicketADM): an ADM charges the
// agency (an expense owed to the supplier), an ACM credits it (income the supplier owes),
// each posted as one TKT_ADM or TKT_ACM pair; an ADM is paid off in one or more payments
// (TKT_ADM_PAY pairs).
#include "core/db/Currency.h"
#include <QDate>
#include <QString>

namespace mdlTicketADM {

// What recording or changing a memo needs; a role without it only looks at the register.
inline const QString kRecordRight = QStringLiteral("TICKET_ADM_CREATE");

struct Memo {
    int ticketItemID = 0; // 0: none
    QString admType;      // ADM or ACM, any case
    QString refNumber;
    QDate admDate;
    Currency amount;
    int airlineID = 0;       // 0: none
    int supplierPartyID = 0; // required, with an account head
    QString reason;
};

// Creates a memo (`admID` 0 or less; it receives the new id), OPEN and posted today, or
// rewrites the tenant's memo of that id: an unpaid one in all its fields with its pair
// posted anew, one with payments only in its reference, date and reason (any other
// change is refused). Refused: "ADM type must be ADM or ACM", "Amount must be greater
// than zero", a supplier missing or without an account head, "ADM record not found".
// Needs TICKET_ADM_CREATE. One transaction with the audit row: false with `errorMessage`
// set leaves nothing written. A new memo raises ADM_RAISED after the commit.
bool SaveTicketADM(int& admID, const Memo& memo, QString& errorMessage);

// Pays `amount` of the tenant's ADM through the method, dated `paymentDate`: the
// supplier's head debited and the method's credited, the running paid amount, the last
// payment's date, method and reference, and the status (PAID once within 0.01 of the
// amount, else PARTIAL) written with a check that nobody paid it meanwhile. Refused: an
// ACM, a PAID memo, "Payment exceeds outstanding ADM amount " and what is open (0.01
// over is tolerated), a memo without supplier, "Could not resolve account heads". Needs
// TICKET_ADM_PAY. One transaction: false with `errorMessage` set leaves nothing written.
bool PayTicketADM(int admID, int paymentMethodID, const QDate& paymentDate, const QString& referenceNo, Currency amount,
                  QString& errorMessage);

} // namespace mdlTicketADM
