#pragma once
// Payments a party makes from the portal: a receipt posted at once when the party is
// flagged AutoReceipt and its role may pay, else a request the tenant's staff verify into
// a receipt or reject.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPortalPayment {

// CASH, BANK_TRANSFER, CHEQUE, CARD, ONLINE, OTHER: the codes the party chooses from.
const QStringList& MethodCodes();
// The payment-method type a code is received through (BANK_TRANSFER -> BANK, OTHER -> EWALLET).
QString MethodType(const QString& code);

// The party's AutoReceipt flag; false when unset or unreadable.
bool IsAutoReceipt();

struct Payment {
    Currency amount;
    QString method; // one of MethodCodes
    QString reference;
    QDate date;
    QString notes;
};

// The first refusal of a payment before anything is asked or written; empty when none.
enum class Field { None, Amount, Reference };
QString Problem(const Payment& payment, Field* field);

// Paying needs an active login whose role holds PARTY_PAYMENT_MAKE at the moment it pays;
// otherwise it is refused and nothing is written. Auto-receipt, decided again then: while
// the party's AutoReceipt flag is on, the receipt of gPartyID through the tenant's method
// of the code's type, its line, ledger pair and PARTY_PAY audit row in one transaction,
// then the notification naming the receipt, with its number in `receiptNumber`; with the
// flag off, the request SubmitRequest records. Refused with `message` (empty when shown
// already).
enum class Paid { Refused, Receipt, Request };
Paid PayNow(const Payment& payment, QString* receiptNumber, QString* message);

// Request mode, under the same right: one row awaiting verification and its PARTY_PAY
// audit row in one transaction, then the notification naming that row. False with
// `message` ("Access Denied" for a family's login, which has no party to pay to).
bool SubmitRequest(const Payment& payment, QString* message);

struct HistoryRow {
    QDate date;
    QString number; // the receipt's; a payment not made a receipt shows its reference
    QString method;
    Currency amount;
    QString status; // POSTED, CANCELLED, or of a payment still the staff's: PENDING_VERIFICATION, REJECTED
    QString remarks;
};
// The party's payments the staff have not made receipts of (awaiting or rejected), newest
// first, then the login's ten newest receipts (`mdlPortalScope::OwnReceipts`), staff ones and
// cancelled ones included.
QList<HistoryRow> History();

// Staff side: portal payments of the tenant awaiting verification, oldest first.
struct PendingPayment {
    int id = 0;
    QDate date;
    QString partyName; // with " (paid by " + the paying login's name + ")" while that login exists
    Currency amount;
    QString method;
    QString reference;
    QString notes;
};
QList<PendingPayment> AwaitingVerification();

// INCOMING_REQUEST_APPROVE: the party's receipt and the row marked VERIFIED in one
// transaction; a payment to a donation campaign's own party is also recorded as the
// campaign's donation, under the paying login's name, in that transaction. The receipt's number, or empty with `message` (empty when shown already).
QString Verify(int transactionId, QString* message);
// INCOMING_REQUEST_REJECT: the row marked REJECTED with its audit row.
bool Reject(int transactionId, QString* message);

} // namespace mdlPortalPayment
