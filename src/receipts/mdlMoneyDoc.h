#pragma once
// Receipts and payments, the two twins of money moving with a party, kept by one engine.
// A receipt takes money in: per line the method's account is debited and the party's
// credited (reference type RECEIPT). A payment pays it out: per line the party's account
// is debited and the method's credited (PAYMENT). Every line carries its own method.
#include "receipts/mdlPaymentLine.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <optional>

namespace mdlMoneyDoc {

enum class Kind { Receipt, Payment };

struct Header {
    int id = 0;      // 0: a new document
    QString number;  // from the number series at creation; never changed (read back)
    QDateTime date;
    int partyId = 0;
    QString partyName; // read back
    QString referenceType;
    int referenceId = 0;
    QString remarks;
    Currency total;    // read back: the sum of the stored lines
    bool cancelled = false; // read back
};

struct Document {
    Header header;
    mdlPaymentLine::PaymentLines lines;
};

// The party's head and name and the payment methods' heads, as a caller read them in the
// transaction it saves in (the heads' tenancy the ledger still guards unless that read kept it
// with mdlLedger::KeepTenantHeads, and the period lock with mdlLedgerLock::KeepLockRead).
struct Accounts {
    int partyHead = 0;
    QString partyName;
    QHash<int, int> methodHeads; // by PaymentMethodID
};

struct SaveOptions {
    // No audit row and no notification: the documents the payment dialog writes per line.
    bool quiet = false;
    // The document the lines' cheques are registered against; empty: the saved one itself.
    QString chequeSourceType;
    int chequeSourceId = 0;
    // What the ledger rows' narration puts before the number; empty: "Receipt : " (or "Payment : ").
    QString narrationPrefix;
    // The action key the save is made under; empty: the kind's add or edit key
    // (RECEIPT_ADD, RECEIPT_EDIT, PAYMENT_ADD, PAYMENT_EDIT).
    QString right;
    // Read by the caller; none: the save reads them.
    std::optional<Accounts> accounts;
};

// Creates (header.id 0) or updates a document of the current tenant: header, the stored
// lines with their details, the lines' cheques (an update keeps the cheques it still
// carries and cancels those it no longer does), the ledger rows and the audit row, all in
// one transaction; the creation's notification follows the commit. Inside a caller's
// transaction it is left to the caller, who raises it with RaiseCreated after its own
// commit. Returns the document's id; 0 after showing why nothing was saved.
int Save(Kind kind, const Header& header, const mdlPaymentLine::PaymentLines& lines, const SaveOptions& options = {});

// The notification of a created document (RECEIPT_CREATE, PAYMENT_CREATE).
void RaiseCreated(Kind kind, int id);
// Its action key, for a caller that reads whether its rule is on (mdlNotification::RuleOnSql).
QString CreatedKey(Kind kind);

// A document of the current tenant with its lines and their details. False when there is
// none; a failed read is shown ("LoadReceiptByID Error : ...").
bool Load(Kind kind, int id, Document* document);

struct ListFilter {
    QDate from;            // both days included
    QDate to;
    QString search;        // in the number or the party's name; blanks alone do not filter
    QString referenceType; // empty or "ALL": any
    QString status;        // "ACTIVE", "CANCELLED"; anything else: both
};

struct ListRow {
    int id = 0;
    QString number;
    QDate date;
    QString partyName;
    QString referenceType;
    Currency total;
    bool cancelled = false;
};

// Newest first. False after showing "LoadReceiptList Error : ..." (or Payment).
bool LoadList(Kind kind, const ListFilter& filter, QList<ListRow>* rows);

// Needs the cancel right (the refusal names it and who holds it); asks first. Marks the
// document cancelled, cancels the cheques it carries that are not cleared, removes its ledger
// rows and writes the audit row in one transaction, raises the notification and tells the
// outcome. A document one of whose cheques was returned is refused, naming the cheque: the
// return took its money back already. True when cancelled.
bool Cancel(Kind kind, int id);
// The same cancellation without right, question or message, inside the caller's
// transaction; the caller raises RaiseCancelled after its commit. False with `error`.
bool CancelWithin(Kind kind, int id, QString* error);
void RaiseCancelled(Kind kind, int id);

// The number a new document of the current branch dated `day` is expected to get (a series
// with the year numbers by the document's own).
QString PreviewNumber(Kind kind, const QDate& day);

} // namespace mdlMoneyDoc
