#pragma once
// The cheque register: every cheque received from or issued to a party, from the save
// of the document that carries it until it is deposited, cleared, returned or cancelled.
//
// Registration posts nothing: the carrying document has posted its own rows. Clearing
// posts nothing either for a cheque whose document posted to the cheque method's account
// (receipts, payments, settlements and the payment dialog's sales, sales at the point of
// sale and purchases); any other cheque (opening cheques ...) sits on a holding head,
// CHQ_IN_HAND or CHQ_PAYABLE, until clearing moves it to the bank. A return undoes the
// clearing rows and posts the party's side back against the account the money sits on.
//
// Each transition runs in one transaction and changes the row only from the status it
// read, so two users cannot move one cheque twice; a refusal or failure writes nothing.
// The transitions show nothing themselves and fill `error`.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlCheque {

inline const QString kReceivable = QStringLiteral("RECEIVABLE"); // received: the business collects
inline const QString kPayable = QStringLiteral("PAYABLE");       // issued: the money leaves its bank
inline const QString kInHand = QStringLiteral("IN_HAND");
inline const QString kDeposited = QStringLiteral("DEPOSITED");
inline const QString kCleared = QStringLiteral("CLEARED");
inline const QString kReturned = QStringLiteral("RETURNED");
inline const QString kCancelled = QStringLiteral("CANCELLED");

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

// The current tenant's holding head of the cheque type, made when missing: CHQ_IN_HAND
// for a receivable cheque, CHQ_PAYABLE for any other; 0 when it cannot be made.
int HoldingAccount(const QString& chequeType);

// Registers the cheque in hand for the current tenant and branch and writes its audit
// row. Returns the new ChequeID; 0 when there is nothing to register (blank number,
// amount not above 0), a party not of the tenant or a failed insert (then `error` is
// filled). Shows nothing.
int RegisterCheque(const Cheque& cheque, QString* error = nullptr);

// The cheques a document carries change with the document's own save, under its right:
// only the money-document saver and the payment details of a source make this pass.
class MoneyDocumentCheques;
class SourceCheques;
class CarriedChequeWriter {
    CarriedChequeWriter() = default;
    friend class MoneyDocumentCheques;
    friend class SourceCheques;
};

// A cheque still in hand takes the cheque's details; any other keeps them. Either way it
// is linked to the cheque's line. False with `error` filled when a statement failed.
bool UpdateCarriedCheque(CarriedChequeWriter writer, int chequeId, const QString& status, const Cheque& cheque,
                         QString* error);

// Depositing, clearing and returning need CHEQUE_DEPOSIT, CHEQUE_CLEAR and CHEQUE_RETURN
// ("Access Denied" in `error`).
// Only a cheque in hand is deposited; the bank account (the tenant's) is kept when above 0.
// No ledger rows.
bool DepositCheque(int chequeId, const QDateTime& depositDate, int bankAccountHeadId, QString* error);

// Marks the cheque cleared into the tenant's bank account (needed even when nothing is
// posted).
// `posted` (when given) tells whether clearing rows were written.
bool ClearCheque(int chequeId, int bankAccountHeadId, const QDateTime& clearDate, QString* error,
                 bool* posted = nullptr);

// Marks the cheque returned (bounced) with the reason: a cleared cheque loses its
// clearing rows, and the party's side is posted back when the party has an account and
// the money's account is known; a received cheque posted back reopens the sales invoice it
// paid by its amount, and what its receipt paid of other areas' documents is taken back
// (mdlReceiptTakeBack). A cheque returned once (even if cancelled since) is refused, and so is
// a return day before the cheque's day; the return stands on its day, so a locked day needs
// the period lock's override even when nothing is posted.
bool ReturnCheque(int chequeId, const QDateTime& returnDate, const QString& reason, QString* error);

// Marks a cheque cancelled with the reason; a cleared cheque is refused ("Cannot cancel a
// CLEARED cheque - use Return instead"). No ledger rows. Needs CHEQUE_CANCEL.
bool CancelCheque(int chequeId, const QString& reason, QString* error);
// The same for the cheques a document cancels or replaces along with itself, under the
// document's own right.
bool CancelCarriedCheque(CarriedChequeWriter writer, int chequeId, const QString& reason, QString* error);

// The account of the CHEQUE payment method of the current tenant's receipt ("RECEIPT")
// or payment ("PAYMENT"); 0 for any other source, none found or an error.
int GetChequeMethodAccount(const QString& sourceType, int sourceId);

struct ImportResult {
    int imported = 0;
    int skipped = 0; // lines without a cheque number or amount, or whose registration failed
    QString error;   // what stopped the import; empty when it ran to the end
};

// Registers in hand the cheque lines of the current tenant's receipts and payments that
// are not cancelled and carry no register row yet. Safe to run again: a document with a
// cheque in the register is left alone. Stops at the first line it cannot read; what was
// registered before stays. Needs the import key ("Access Denied" in `error`).
ImportResult ImportUntrackedCheques();

struct ListFilter {
    QString chequeType; // empty or "ALL": any
    QString status;     // empty or "ALL": any
    QString sourceType; // empty: any
    QDate from;         // cheque dates, both days included; no bounds when invalid
    QDate to;
};

struct ListRow {
    int id = 0;
    QString chequeType;
    QString chequeNo;
    QDate chequeDate;
    QString partyName;
    QString bankName;
    Currency amount;
    QString status;
    QDate depositedDate;
    QDate clearedDate;
    QDate returnedDate;
    QString remarks;
};

// The current tenant's cheques (all branches) that pass the filter, newest registration
// first. False with `error` filled when the query failed.
bool ListCheques(const ListFilter& filter, QList<ListRow>* rows, QString* error);

} // namespace mdlCheque
