#pragma once
// What every money operation of the ticket engine shares: its action key, one
// transaction for all its rows (ledger, attributes, cheques, statuses, audit), its
// refusal or error text, and the ledger pairs it writes.
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include "services/mdlPermission.h"
#include <QDate>
#include <QString>
#include <functional>

namespace mdlTicketOperation {

// One run of an operation: refusals are plain texts, failed statements leave their text
// in `error` and the run ends with the operation's label in front of it.
class Step {
public:
    explicit Step(QString& message) : m_message(message) {}
    QString error;
    bool Refuse(const QString& text)
    {
        m_message = text;
        return false;
    }
    bool Refused() const { return !m_message.isEmpty(); }

private:
    QString& m_message;
};

// Runs `body` in one transaction when the login may perform `actionKey` (else the denial
// of `right`). True once the body went through, no statement failed on the way (look-ups
// read a failed statement as "none") and the commit held. Otherwise `message` holds the
// refusal or `errorPrefix` with the database's text, and nothing is written. `message`
// is cleared first.
bool Run(const QString& actionKey, mdlPermission::Right right, const QString& errorPrefix, QString& message,
         const std::function<bool(Step&)>& body);

// One ledger pair of a document, dated `date`: the debit row, then the credit row; the
// party of a party's own account on its side (0: none).
struct Pair {
    QDate date;
    int debitHead = 0;
    int debitParty = 0;
    int creditHead = 0;
    int creditParty = 0;
    Currency amount;
    QString refType;
    QString refNo;
    int refId = 0;
    QString narration;
};
bool PostPair(const Pair& pair, QString* error);

// The account heads an operation posts to, refused when missing: the payment method's
// ("Payment method has no account head") and the party's ("<role> <name> has no account
// head"). 0 after the refusal.
int MethodHead(int paymentMethodID, Step& step);
int PartyHead(int partyID, const QString& role, Step& step);
// The refusal of PartyHead, else of MethodHead, asked before a screen takes a payment's
// details; empty when both heads exist.
QString MissingHeads(int partyID, const QString& role, int paymentMethodID);

// The card or cheque details of a payment kept as attributes of its source (SETTLEMENT,
// REFUND, SUPPLIER_PAYMENT and the new id): the four cheque keys or the six card keys, by
// the method type; a cheque with a number is also registered in hand, `chequeType`, for
// the party and the payment's amount, dated by CHEQUE_DATE (today when blank or no date).
// A card number is kept as its last four digits; a missing charge reads "0".
bool StorePaymentDetails(const QString& sourceType, int sourceID, const mdlPaymentLine::PaymentLine& payment,
                         const QString& chequeType, int partyID, QString* error);

} // namespace mdlTicketOperation
