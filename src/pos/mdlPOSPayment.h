#pragma once
// The tenders of one sale: which methods there are, and what is kept of what was handed
// over. Card and other non-cash tenders never exceed the amount due; anything paid beyond
// it is change, given back out of the cash tenders, so only the cash kept is recorded.
#include "pos/mdlPOSTypes.h"
#include <QList>
#include <QStringList>

namespace mdlPOSPayment {

inline const QString kCash = QStringLiteral("CASH");

// The eight method codes, in the order they are offered; CASH first.
const QStringList& Methods();
bool IsCash(const QString& method); // any letter case
bool IsOnAccount(const QString& method); // CREDIT: the customer owes it
// The payment method types a tender code is booked through, in the order they are tried:
// every card code is CARD, MOBILE an EWALLET or else an ONLINE method; none for VOUCHER.
QStringList MethodKinds(const QString& method);

Currency Paid(const QList<POSPaymentLine>& lines);
Currency CashOf(const QList<POSPaymentLine>& lines);

struct Settlement {
    QList<POSPaymentLine> kept; // in the order tendered; a cash line given back whole is left out
    Currency change;
};

// False with the message to show: "Enter a positive amount" for a line of 0 or less,
// "Paid amount is less than total due", or a non-cash total above the amount due.
bool Settle(const Currency& due, const QList<POSPaymentLine>& tendered, Settlement* settlement, QString* error);

} // namespace mdlPOSPayment
