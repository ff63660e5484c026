/*
 * Runs a ticket money operation as one unit: permission, transaction, body and commit, with one
 * message for the outcome. Run hands the body a Step, and the helpers here report through it: the
 * head look-ups refuse on the Step, while PostPair and StorePaymentDetails fill an error text, for
 * which Step.error is the place. A helper's false or missing head has to end the body with false,
 * since that is what keeps Run from committing.
 */
#include "mdlTicketOperation.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlPaymentMethod.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlPaymentDetail.h"

// The details of a refund, supplier payment or settlement are stored by its own save, under its right.
class mdlPaymentDetail::TicketPaymentDetails {
public:
    // InsertPaymentAttribute takes an AttributeWriter as its first argument; StorePaymentDetails
    // gets its one from here.
    static AttributeWriter Writer() { return {}; }
};

namespace mdlTicketOperation {

bool Run(const QString& actionKey, mdlPermission::Right right, const QString& errorPrefix, QString& message,
         const std::function<bool(Step&)>& body)
{
    message.clear();
    if (!mdlPermission::IsActionAllowed(actionKey)) {
        message = mdlPermission::DeniedText(right, actionKey);
        return false;
    }
    // The Step writes refusals straight into the caller's message, so the message must be empty by
    // now: Refused() is nothing more than a test for text in it.
    Step step(message);
    db::Transaction tx(gConn);
    // Counted before the body runs, so that a statement whose failure the body did not notice
    // still stops the commit. With 3 errors before and 4 after, tx.Commit() is not reached even
    // though the body returned true.
    const int errors = gConn.ErrorCount();
    const bool done = tx.Active() && body(step) && gConn.ErrorCount() == errors && tx.Commit();
    // A refusal stands as worded. Anything else gets the prefix, with the connection's last error
    // when the body left no text of its own, as after a failed commit.
    if (!done && !step.Refused())
        message = errorPrefix + (step.error.isEmpty() ? gConn.LastError() : step.error);
    return done;
}

bool PostPair(const Pair& pair, QString* error)
{
    const mdlLedger::DocumentRow debit{.ledgerDate = pair.date, .accountHeadId = pair.debitHead,
                                       .partyId = pair.debitParty, .debit = pair.amount, .refType = pair.refType,
                                       .refNo = pair.refNo, .refId = pair.refId, .narration = pair.narration};
    // Copied from the debit row so that date, reference and narration agree on both sides. The
    // debit amount has to be cleared, or the credit row would carry both: a pair of 500 gives
    // debit 500 / credit 0, then debit 0 / credit 500.
    mdlLedger::DocumentRow credit = debit;
    credit.accountHeadId = pair.creditHead;
    credit.partyId = pair.creditParty;
    credit.debit = {};
    credit.credit = pair.amount;
    return mdlLedger::PostDocumentRows({debit, credit}, error);
}

int MethodHead(int paymentMethodID, Step& step)
{
    const int head = mdlPaymentMethod::GetPaymentMethodAccount(paymentMethodID);
    if (head <= 0)
        step.Refuse(QStringLiteral("Payment method has no account head"));
    return head;
}

int PartyHead(int partyID, const QString& role, Step& step)
{
    const int head = mdlLedgerLookup::GetPartyAccountHeadID(partyID);
    if (head <= 0) {
        const QString name = mdlLedgerLookup::GetPartyName(partyID);
        step.Refuse(role + (name.isEmpty() ? QString() : QLatin1Char(' ') + name)
                    + QStringLiteral(" has no account head"));
    }
    return head;
}

QString MissingHeads(int partyID, const QString& role, int paymentMethodID)
{
    QString refusal;
    // This Step serves only to collect the text, outside Run and without a transaction. The method
    // is looked up only when the party has a head, so a second refusal cannot replace the first.
    Step step(refusal);
    if (PartyHead(partyID, role, step) > 0)
        MethodHead(paymentMethodID, step);
    return refusal;
}

bool StorePaymentDetails(const QString& sourceType, int sourceID, const mdlPaymentLine::PaymentLine& payment,
                         const QString& chequeType, int partyID, QString* error)
{
    const auto detail = [&payment](const char* key) { return mdlPaymentLine::Detail(payment, QString::fromLatin1(key)); };
    // Types other than CHEQUE and CARD, in any letter case, leave `pairs` empty: nothing is stored
    // and the result is true.
    const QString type = payment.methodType.toUpper();
    mdlPaymentLine::Attributes pairs;
    if (type == QLatin1String("CHEQUE")) {
        for (const char* key : {"CHEQUE_NO", "CHEQUE_DATE", "BANK_NAME", "CHEQUE_REMARKS"})
            pairs.append({QString::fromLatin1(key), detail(key)});
    } else if (type == QLatin1String("CARD")) {
        const QString charge = detail("CARD_CHARGE");
        // The number is cut to its last four digits before the pairs are built, so the full one
        // does not reach the attribute rows.
        pairs = mdlPaymentDetail::CardPairs({.cardType = detail("CARD_TYPE"),
                                             .cardNo = mdlPaymentDetail::LastFourDigits(detail("CARD_NO")),
                                             .approvalNo = detail("APPROVAL_NO"),
                                             .bank = detail("BANK_NAME"),
                                             .charge = Currency::FromString(charge),
                                             .remarks = detail("CARD_REMARKS")});
    }
    const auto writer = mdlPaymentDetail::TicketPaymentDetails::Writer();
    for (const mdlPaymentLine::Attribute& pair : pairs)
        if (!mdlPaymentDetail::InsertPaymentAttribute(writer, sourceType, sourceID, pair.key, pair.value, error))
            return false;
    // A cheque without a number, or with an amount of zero or less, keeps its attributes but is
    // not registered.
    const QString chequeNo = detail("CHEQUE_NO").trimmed();
    if (type != QLatin1String("CHEQUE") || chequeNo.isEmpty() || payment.amount <= Currency())
        return true;
    const QDate dated = QDate::fromString(detail("CHEQUE_DATE"), QStringLiteral("yyyy-MM-dd"));
    const mdlCheque::Cheque cheque{.chequeType = chequeType,
                                   .chequeNo = chequeNo,
                                   .chequeDate = dated.isValid() ? dated : QDate::currentDate(),
                                   .bankName = detail("BANK_NAME"),
                                   .partyId = partyID,
                                   .amount = payment.amount,
                                   .sourceType = sourceType,
                                   .sourceId = sourceID,
                                   .remarks = detail("CHEQUE_REMARKS")};
    // An id of 0 or less counts as failure, so the caller's transaction also drops the attributes
    // inserted above.
    return mdlCheque::RegisterCheque(cheque, error) > 0;
}

} // namespace mdlTicketOperation
