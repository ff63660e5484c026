/*
 * Keeps the register of cheques and moves each one through its life: registered in hand, then
 * deposited, cleared, returned or cancelled. A move runs inside Transition, which reads the row,
 * checks its status, updates it only if that status still stands, posts to the ledger where needed
 * and writes the audit trail, all in one transaction. Whether clearing and returning post through
 * a holding head depends on whether the source document already posted the cheque. The import
 * finds cheque lines of receipts and payments that have no cheque here and registers them, and the
 * list reads the register back with filters.
 */
#include "receipts/mdlCheque.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLock.h"
#include "ledger/mdlLedgerLookup.h"
#include "receipts/mdlPaymentRecording.h"
#include "receipts/mdlReceiptTakeBack.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QLocale>
#include <functional>

// A returned cheque, under its own right, takes back the payment it made.
class mdlPaymentRecording::ChequeReturnWriter {
public:
    // ReopenPaidInvoice passes this value to RaiseInvoicePaid when it lowers the paid sum of an
    // invoice.
    static InvoicePayer Payer() { return {}; }
};

namespace mdlCheque {

namespace {

// These texts are stored with the ledger rows and, together with the cheque's ID, are how the rows
// are found again: ReturnCheque deletes by the first, HasReturnRows counts by the second. Changing
// one would cut the link to rows already stored.
const QString kClearRef = QStringLiteral("CHQ_CLEAR");
const QString kReturnRef = QStringLiteral("CHQ_RETURN");
const QString kChequeTable = QStringLiteral("tbl_Cheque");

// Zero or less means no party and is stored as NULL, so that the column never holds an ID that
// matches no row.
QVariant PartyOrNull(int partyId)
{
    return partyId > 0 ? QVariant(partyId) : QVariant();
}

// The same rule for the receipt or payment line: a cheque without one gets NULL, which ReadRow
// later reads for LineMethodAccount.
QVariant LineOrNull(int lineId)
{
    return lineId > 0 ? QVariant(lineId) : QVariant();
}

// An invalid date becomes NULL and not an empty text, which keeps undated cheques out of date
// comparisons in SQL.
QVariant DateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

// The documents that posted the cheque to their method's account themselves; every
// other cheque waits on a holding head until it clears.
bool PostedByItsDocument(const QString& sourceType)
{
    // The comparison is case-sensitive and the names are upper case, so callers have to pass an
    // upper-cased type, as ReadRow delivers it.
    static const QStringList sources{QStringLiteral("RECEIPT"),       QStringLiteral("PAYMENT"),
                                     QStringLiteral("SETTLEMENT"),    QStringLiteral("SALES_INVOICE"),
                                     QStringLiteral("POS"),           QStringLiteral("PURCHASE_ORDER")};
    return sources.contains(sourceType);
}

// One transition: its refusals are plain texts, its database errors carry the label.
class Step {
public:
    // Keeps the pointer, not a copy of the text, so the caller's string has to outlive the step
    // and must not be null.
    Step(const QString& label, QString* error) : m_label(label), m_error(error) {}
    // Always gives false, so that a transition can set its message and leave in one return
    // statement.
    bool Refuse(const QString& text) const
    {
        *m_error = text;
        return false;
    }
    bool Failed(const QString& dbError) const { return Refuse(m_label + dbError); }
    // For calls that report only success or failure; the text is then the last error the
    // connection holds.
    bool FailedLast() const { return Failed(gConn.LastError()); }

private:
    // Ends in a colon and a space, as in "Clear error: ", because the database text is appended
    // directly.
    QString m_label;
    QString* m_error;
};

// What a transition that went through writes to the audit trail.
struct AuditEntry {
    // Filled by the body as its last act, once nothing in it can fail any more.
    QString action;
    QString description;
};

// Runs the transition in one transaction; nothing stays unless `body` says it is done
// and the commit goes through. The look-ups it makes read a failed statement as "none",
// so any statement that failed on the way undoes the transition too.
bool Transition(const QString& label, int chequeId, QString* error,
                const std::function<bool(const Step&, AuditEntry*)>& body)
{
    // Clears what an earlier call left in the caller's string. The pointer is used unchecked, so
    // every transition needs a real one.
    error->clear();
    const Step step(label, error);
    db::Transaction tx(gConn);
    if (!tx.Active())
        return step.FailedLast();
    // The count is taken before the body runs and compared after it. If it was 4 and is 5
    // afterwards, one statement failed and the transition is undone even though the body reported
    // success.
    const int errors = gConn.ErrorCount();
    AuditEntry audit;
    if (!body(step, &audit))
        return false;
    if (gConn.ErrorCount() != errors)
        return step.FailedLast();
    // Written before the commit, so that the audit row and the change it describes belong to the
    // same transaction.
    mdlAuditLog::WriteAuditLog(kChequeTable, audit.action, chequeId, chequeId, audit.description);
    // A failed commit is reported like any failed statement, so true means that the change is
    // stored.
    return tx.Commit() || step.FailedLast();
}

// The cheque as it stood when the transition began. MoveOn does not refresh it, so later steps can
// still ask which status the cheque came from.
struct Row {
    bool found = false;
    QString type; // upper-cased
    QString number;
    QDate chequeDate; // invalid when not stored
    QString status;
    QString bankName;
    QString sourceType; // upper-cased
    int sourceId = 0;
    int partyId = 0;
    int depositBank = 0;
    // Points into the receipt lines for a receivable cheque and into the payment lines for any
    // other type, so it means nothing without the type.
    int lineId = 0; // the receipt or payment line that carries it
    Currency amount;
};

// False means only that the query failed. A cheque that does not exist, or belongs to another
// tenant, gives true with an untouched row, and the caller has to test found or an empty status.
bool ReadRow(int chequeId, Row* row, const Step& step)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ChequeType, ChequeNo, ChequeDate, Amount, Status, BankName, SourceType, "
                                         "SourceID, PartyID, DepositBankAccountHeadID, ReceiptDetailID FROM tbl_Cheque "
                                         "WHERE ChequeID = ? AND TenantID = ?"),
                          {chequeId, gTenantID}, &error);
    if (!rs)
        return step.Failed(error);
    if (rs->Eof())
        return true;
    *row = {.found = true,
            .type = rs->Text(QStringLiteral("ChequeType")).toUpper(),
            .number = rs->Text(QStringLiteral("ChequeNo")),
            .chequeDate = rs->Date(QStringLiteral("ChequeDate")),
            .status = rs->Text(QStringLiteral("Status")),
            .bankName = rs->Text(QStringLiteral("BankName")),
            .sourceType = rs->Text(QStringLiteral("SourceType")).toUpper(),
            .sourceId = rs->Int(QStringLiteral("SourceID")),
            .partyId = rs->Int(QStringLiteral("PartyID")),
            .depositBank = rs->Int(QStringLiteral("DepositBankAccountHeadID")),
            .lineId = rs->Int(QStringLiteral("ReceiptDetailID")),
            .amount = rs->Money(QStringLiteral("Amount"))};
    return true;
}

// Moves the cheque on from the status it was read in; a cheque another user moved in
// the meantime is refused.
bool MoveOn(int chequeId, const Row& row, const QString& status, const QString& columns, const QVariantList& values,
            const Step& step)
{
    QString error;
    int changed = 0;
    // The values have to follow the placeholders in the statement: new status, those of the extra
    // columns, then user, time, cheque, tenant and old status. A deposit to head 12 thus binds
    // kDeposited, the date, 12, and then the rest.
    const QVariantList params =
        QVariantList{status} + values + QVariantList{gUserID, db::NowText(), chequeId, gTenantID, row.status};
    // A NULL status is read as empty text, so both sides are coalesced; a plain comparison with
    // NULL would match no row and look like another user's change.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Cheque SET Status = ?%1, ModifiedBy = ?, ModifiedDate = ? "
                                      "WHERE ChequeID = ? AND TenantID = ? AND COALESCE(Status, '') = COALESCE(?, '')")
                           .arg(columns),
                       params, &error, &changed))
        return step.Failed(error);
    // The key picks at most one row, so a count of 0 means that the status is no longer the one
    // read, or that the cheque is gone.
    return changed == 1 || step.Refuse(QStringLiteral("The cheque was changed by another user. Reload and try again."));
}

// Writes the debit and then the credit of the same amount under the same reference. If the first
// fails the second is not tried, and the surrounding transaction takes back whatever was written.
bool PostPair(const QDateTime& date, int debitHead, int creditHead, const Currency& amount, const QString& refType,
              int chequeId, const QString& narration, const Step& step)
{
    return (mdlLedger::PostLedger(date, debitHead, amount, {}, refType, chequeId, narration)
            && mdlLedger::PostLedger(date, creditHead, {}, amount, refType, chequeId, narration))
        || step.FailedLast();
}

// Looks in the ledger and not at the status, so that a return already posted is noticed even when
// the cheque's status does not say so.
bool HasReturnRows(int chequeId, bool* found, const Step& step)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ?"),
                          {gTenantID, kReturnRef, chequeId}, &error);
    if (!rs)
        return step.Failed(error);
    *found = !rs->Eof() && rs->Value(0).toInt() > 0;
    return true;
}

// The account of the method the cheque's own receipt or payment line posted it to; 0 when
// it has no such line.
int LineMethodAccount(const Row& row)
{
    // Without a line there is nothing to look up, and ReturnAccount goes on to the document's
    // method.
    if (row.lineId <= 0)
        return 0;
    // The type decides both the table and its key column; the two choices below have to agree, or
    // the line number would be looked up among the wrong lines.
    const bool receivable = row.type == kReceivable;
    auto rs = gConn.Query(QStringLiteral("SELECT m.AccountHeadID FROM %1 d JOIN tbl_PaymentMethod m "
                                         "ON m.PaymentMethodID = d.PaymentMethodID WHERE d.%2 = ? AND m.TenantID = ?")
                              .arg(receivable ? QStringLiteral("tbl_ReceiptDetail") : QStringLiteral("tbl_PaymentDetail"),
                                   receivable ? QStringLiteral("ReceiptDetailID") : QStringLiteral("PaymentDetailID")),
                          {row.lineId, gTenantID});
    // A failed query also gives 0 here. Inside a transition that does no harm to the books,
    // because the changed error count undoes the whole move.
    return (rs && !rs->Eof()) ? rs->Int(QStringLiteral("AccountHeadID")) : 0;
}

// The account the returned cheque's money stands on in the ledger: the holding head for a
// cheque that waits there; for one its document posted, the method's account its line (else
// its document) posted it to, which neither deposit nor clearing moves. Only a cheque of no
// line and no method goes back to the bank it was deposited to.
bool ReturnAccount(const Row& row, int* account, const Step& step)
{
    // A waiting cheque is always returned from the holding head, even after clearing, because
    // ReturnCheque has by then deleted the clearing entries.
    if (!PostedByItsDocument(row.sourceType)) {
        *account = HoldingAccount(row.type);
        return *account > 0 || step.Refuse(QStringLiteral("Could not create holding account"));
    }
    *account = LineMethodAccount(row);
    // Covers a cheque without a usable line. Only receipts and payments have such a method, so a
    // SALES_INVOICE cheque gets 0 here and falls through to its deposit bank.
    if (*account <= 0)
        *account = GetChequeMethodAccount(row.sourceType, row.sourceId);
    // May still leave 0 when the cheque was never deposited to a bank; PostReturn then posts
    // nothing.
    if (*account <= 0)
        *account = row.depositBank;
    return true;
}

// `posted` tells whether the party's side went back to it.
bool PostReturn(int chequeId, const Row& row, const QDateTime& date, const QString& reason, bool* posted,
                const Step& step)
{
    *posted = false;
    // A cheque without a party, or of an unknown type, has no party side to post. That is a
    // success with posted left false, so the cheque is still marked returned.
    const bool receivable = row.type == kReceivable;
    if (row.partyId <= 0 || (!receivable && row.type != kPayable))
        return true;
    // A party without an account head is treated like no party: the return goes through without
    // entries.
    const int party = mdlLedgerLookup::GetPartyAccountHeadID(row.partyId);
    if (party <= 0)
        return true;
    int account = 0;
    if (!ReturnAccount(row, &account, step))
        return false;
    if (account <= 0)
        return true;
    // The bank and the reason are added only when present, giving for example "BOUNCED cheque 1001
    // - City Bank | no funds".
    QString narration = QStringLiteral("BOUNCED cheque ") + row.number;
    if (!row.bankName.trimmed().isEmpty())
        narration += QStringLiteral(" - ") + row.bankName;
    if (!reason.isEmpty())
        narration += QStringLiteral(" | ") + reason;
    *posted = true;
    // For a received cheque of 500 the party is debited 500 and the account credited 500, so the
    // customer owes the sum again. For an issued cheque the sides swap and the supplier is owed
    // again.
    return receivable ? PostPair(date, party, account, row.amount, kReturnRef, chequeId, narration, step)
                      : PostPair(date, account, party, row.amount, kReturnRef, chequeId, narration, step);
}

// A bounced received cheque no longer pays the sales invoice it was taken against (or that
// its receipt refers to), nor what its receipt was applied to: those are owed again, as the
// customer's head says.
bool ReopenPaidInvoice(const Row& row, const Step& step)
{
    // Only received cheques pay sales invoices; a returned payable cheque has nothing to reopen
    // here.
    if (row.type != kReceivable)
        return true;
    // A cheque taken directly against an invoice names it as its source; for one from a receipt
    // the invoice is looked up below.
    int invoice = row.sourceType == QLatin1String("SALES_INVOICE") ? row.sourceId : 0;
    if (row.sourceType == QLatin1String("RECEIPT")) {
        QString error;
        // What the receipt was applied to is taken back first; the invoice that the receipt's
        // header refers to is handled separately after it.
        if (!mdlReceiptTakeBack::TakeBackAll(row.sourceId, &error))
            return step.Failed(error);
        auto rs = gConn.Query(QStringLiteral("SELECT ReferenceID FROM tbl_Receipt WHERE ReceiptID = ? AND TenantID = ? "
                                             "AND ReferenceType = 'SALES_INVOICE'"),
                              {row.sourceId, gTenantID}, &error);
        if (!rs)
            return step.Failed(error);
        // A receipt that refers to no sales invoice gives 0, and the work ends with what was taken
        // back above.
        invoice = rs->Eof() ? 0 : rs->Int(QStringLiteral("ReferenceID"));
    }
    if (invoice <= 0)
        return true;
    QString error;
    int touched = 0;
    // The amount goes in negated: a returned cheque of 300 raises the paid sum by -300, leaving
    // 300 more open on the invoice.
    return mdlPaymentRecording::RaiseInvoicePaid(mdlPaymentRecording::ChequeReturnWriter::Payer(), invoice, -row.amount,
                                                 &touched, &error)
        || step.Failed(error);
}

// What tells receipts and payments apart for the import.
struct ImportKind {
    // Table and column names are put into the SQL text as they are, so they have to come from
    // fixed values in the code and never from input.
    QString label;      // "Receipt"
    QString sourceType; // and the lines' cheque type below
    QString chequeType;
    QString header, key, number, date, detail, detailKey, attr;
};

// Builds one statement for both kinds of document. Its placeholders are, in order, the tenant, the
// source type and the cheque type, and ImportDocuments binds them that way.
QString ImportSql(const ImportKind& k)
{
    // Cheque details are stored as key and value rows per line. The subquery turns one key into a
    // column; MAX keeps it to a single value, and a missing key gives NULL instead of dropping the
    // line.
    const QString attribute = QStringLiteral("(SELECT MAX(a.AttributeValue) FROM %1 a WHERE a.%2 = d.%2 "
                                             "AND a.AttributeKey = '%3')");
    // All three parts are filled in one call, so a percent sign inside one of them is not taken
    // for a placeholder.
    const auto value = [&](const char* key) { return attribute.arg(k.attr, k.detailKey, QString::fromLatin1(key)); };
    // A document with any cheque in the register, registered against it or linked to one
    // of its lines, is left alone.
    return QStringLiteral("SELECT h.%1 AS DocID, h.%2 AS DocNo, h.%3 AS DocDate, h.PartyID, d.%4 AS LineID, d.Amount, "
                          "%5 AS ChequeNo, %6 AS ChequeDate, %7 AS BankName FROM %8 h "
                          "JOIN %9 d ON d.%1 = h.%1 JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID "
                          "WHERE h.TenantID = ? AND COALESCE(h.IsCancelled, 0) = 0 AND m.TenantID = h.TenantID "
                          "AND m.MethodType = 'CHEQUE' "
                          "AND NOT EXISTS (SELECT 1 FROM tbl_Cheque c WHERE c.TenantID = h.TenantID "
                          "AND c.SourceType = ? AND c.SourceID = h.%1) "
                          "AND NOT EXISTS (SELECT 1 FROM tbl_Cheque c JOIN %9 cd ON cd.%4 = c.ReceiptDetailID "
                          "WHERE c.TenantID = h.TenantID AND c.ChequeType = ? AND cd.%1 = h.%1) "
                          "ORDER BY h.%1, d.%4")
        .arg(k.key, k.number, k.date, k.detailKey, value("CHEQUE_NO"), value("CHEQUE_DATE"), value("BANK_NAME"),
             k.header, k.detail);
}

// Returns false when the query fails or a cheque date cannot be read, with the reason in the
// result. Lines that are merely not registered are counted and do not stop it.
bool ImportDocuments(const ImportKind& k, ImportResult* result)
{
    auto rs = gConn.Query(ImportSql(k), {gTenantID, k.sourceType, k.chequeType}, &result->error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString number = rs->Text(QStringLiteral("ChequeNo"));
        const QString docNo = rs->Text(QStringLiteral("DocNo"));
        const QString dateText = rs->Text(QStringLiteral("ChequeDate")).trimmed();
        // A line without a cheque date takes the document's date. A text that is present but
        // unreadable is not replaced this way; it is reported below.
        const QDate chequeDate = dateText.isEmpty() ? rs->Date(QStringLiteral("DocDate")) : db::ToDate(dateText);
        // Stops at the first bad date and names the document, so that the user can find and mend
        // it. The counts up to that point stay in the result.
        if (!chequeDate.isValid()) {
            result->error = k.label + QLatin1Char(' ') + docNo + QStringLiteral(": the cheque date \"") + dateText
                + QStringLiteral("\" is not a date");
            return false;
        }
        const Cheque cheque{.chequeType = k.chequeType,
                            .chequeNo = number,
                            .chequeDate = chequeDate,
                            .bankName = rs->Text(QStringLiteral("BankName")),
                            .partyId = rs->Int(QStringLiteral("PartyID")),
                            .amount = rs->Money(QStringLiteral("Amount")),
                            .sourceType = k.sourceType,
                            .sourceId = rs->Int(QStringLiteral("DocID")),
                            .remarks = QStringLiteral("Auto-imported from ") + docNo,
                            .lineId = rs->Int(QStringLiteral("LineID"))};
        // A line that RegisterCheque turns down, such as one with a blank number or an amount of
        // zero, counts as skipped.
        if (RegisterCheque(cheque) > 0)
            ++result->imported;
        else
            ++result->skipped;
    }
    return true;
}

// The register's move rights, as its screen asks them; otherwise the refusal naming the right.
bool MayMove(const QString& actionKey, QString* error)
{
    // Sets the message only on refusal; callers leave at once, before any transaction is opened.
    if (mdlPermission::IsActionAllowed(actionKey))
        return true;
    *error = mdlPermission::DeniedRight(actionKey);
    return false;
}

// Cancels the cheque in one transition; a cleared one is refused.
bool Cancel(int chequeId, const QString& reason, QString* error)
{
    // Shared by both public cancel functions, so it checks no right itself. It changes the
    // register only and posts nothing to the ledger.
    return Transition(QStringLiteral("Cancel error: "), chequeId, error, [&](const Step& step, AuditEntry* audit) {
        Row row;
        if (!ReadRow(chequeId, &row, step))
            return false;
        // A missing cheque leaves the row's status empty, so this one test covers it as well as a
        // cheque stored without a status.
        if (row.status.isEmpty())
            return step.Refuse(QStringLiteral("Cheque not found"));
        // Clearing may have posted entries, which only ReturnCheque takes back.
        if (row.status == kCleared)
            return step.Refuse(QStringLiteral("Cannot cancel a CLEARED cheque - use Return instead"));
        // The reason shares the ReturnReason column with returned cheques; the status tells which
        // of the two it explains.
        if (!MoveOn(chequeId, row, kCancelled, QStringLiteral(", ReturnReason = ?"), {reason}, step))
            return false;
        *audit = {QStringLiteral("CANCEL"), QStringLiteral("Cancelled: ") + reason};
        return true;
    });
}

} // namespace

int HoldingAccount(const QString& chequeType)
{
    // Its look-up reads a failed statement as "no head" and would make a second one.
    const int errors = gConn.ErrorCount();
    // The type is compared in any case, and whatever is not receivable counts as payable. The head
    // is created on first use, so calling this can write to the database.
    const int head = chequeType.toUpper() == kReceivable
        ? mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("CHQ_IN_HAND"), QStringLiteral("Cheques in Hand"),
                                                  QStringLiteral("CURRENT ASSETS"))
        : mdlLedgerLookup::GetOrCreateAccountHead(QStringLiteral("CHQ_PAYABLE"), QStringLiteral("Cheques Payable"),
                                                  QStringLiteral("CURRENT LIABILITIES"));
    // A statement that failed during the look-up makes the result 0, which callers have to treat
    // as no account.
    return gConn.ErrorCount() == errors ? head : 0;
}

// Gives the new cheque's ID, or 0 when nothing was registered. It opens no transaction and posts
// nothing to the ledger.
int RegisterCheque(const Cheque& cheque, QString* error)
{
    // A blank number or an amount of zero or less is no cheque. This leaves without setting the
    // error text, so 0 alone does not mean a failure.
    if (cheque.chequeNo.trimmed().isEmpty() || cheque.amount <= Currency())
        return 0;
    // The party has to belong to the current tenant. The comma expression stores the refusal and
    // still returns 0, and callers that gave no error string just get the 0.
    if (const QString refusal = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::Party, cheque.partyId)});
        !refusal.isEmpty())
        return error ? (*error = refusal, 0) : 0;
    // A cheque always starts in hand, with today as its transaction date whatever the cheque's own
    // date. The values follow the column list one by one, the line last.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Cheque (TenantID, BranchID, ChequeType, ChequeNo, ChequeDate, BankName, "
                       "PartyID, Amount, Status, TxnDate, SourceType, SourceID, Remarks, CreatedBy, ReceiptDetailID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, cheque.chequeType.toUpper(), cheque.chequeNo, DateOrNull(cheque.chequeDate),
         cheque.bankName, PartyOrNull(cheque.partyId), QVariant::fromValue(cheque.amount), kInHand,
         db::DateText(QDate::currentDate()), cheque.sourceType, cheque.sourceId, cheque.remarks, gUserID,
         LineOrNull(cheque.lineId)},
        QStringLiteral("ChequeID"), error));
    // Only a stored cheque is logged, under its new ID.
    if (id > 0)
        mdlAuditLog::WriteAuditLog(kChequeTable, QStringLiteral("CREATE"), id, id,
              cheque.chequeType + QStringLiteral(" cheque ") + cheque.chequeNo + QStringLiteral(" for ")
                  + cheque.amount.Format());
    return id;
}

// Brings a cheque into line with the receipt or payment line that carries it. How much is written
// depends on the status the caller passes in; it is not read again here.
bool UpdateCarriedCheque(CarriedChequeWriter, int chequeId, const QString& status, const Cheque& cheque, QString* error)
{
    // A cheque that has moved on keeps its date, bank, party and amount, as entries may rest on
    // them; only the link to its line is renewed.
    if (status != kInHand)
        return gConn.Execute(QStringLiteral("UPDATE tbl_Cheque SET ReceiptDetailID = ? WHERE ChequeID = ? AND TenantID = ?"),
                             {LineOrNull(cheque.lineId), chequeId, gTenantID}, error);
    // Number, type and status are left out on purpose of the statement's scope: this rewrites the
    // details of a cheque still in hand and does not move it.
    return gConn.Execute(
        QStringLiteral("UPDATE tbl_Cheque SET ChequeDate = ?, BankName = ?, PartyID = ?, Amount = ?, Remarks = ?, "
                       "ReceiptDetailID = ?, ModifiedBy = ?, ModifiedDate = ? WHERE ChequeID = ? AND TenantID = ?"),
        {DateOrNull(cheque.chequeDate), cheque.bankName, PartyOrNull(cheque.partyId),
         QVariant::fromValue(cheque.amount), cheque.remarks, LineOrNull(cheque.lineId), gUserID, db::NowText(),
         chequeId, gTenantID},
        error);
}

// Records the deposit in the register only. No ledger entry is made, so the money stays on its
// account until the cheque is cleared.
bool DepositCheque(int chequeId, const QDateTime& depositDate, int bankAccountHeadId, QString* error)
{
    if (!MayMove(mdlSeedBookKeys::kChequeDeposit, error))
        return false;
    // The assignment also empties the error text when the head is acceptable. The check comes
    // before the transaction, so a foreign head never reaches the update.
    if (*error = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::AccountHead, bankAccountHeadId)});
        !error->isEmpty())
        return false;
    return Transition(QStringLiteral("Deposit error: "), chequeId, error, [&](const Step& step, AuditEntry* audit) {
        Row row;
        if (!ReadRow(chequeId, &row, step))
            return false;
        if (row.status.isEmpty())
            return step.Refuse(QStringLiteral("Cheque not found"));
        // Only the first step of the cheque's life allows a deposit; a second deposit is refused
        // here.
        if (row.status != kInHand)
            return step.Refuse(QStringLiteral("Only IN_HAND cheques can be deposited (current: ") + row.status
                               + QLatin1Char(')'));
        const bool withBank = bankAccountHeadId > 0;
        // Values and column text are built under the same condition, so the number of placeholders
        // matches with and without a bank.
        QVariantList values{db::DateText(depositDate.date())};
        if (withBank)
            values << bankAccountHeadId;
        // Without a bank the column is left out of the update instead of being set to NULL, so a
        // bank already stored is kept.
        if (!MoveOn(chequeId, row, kDeposited,
                    withBank ? QStringLiteral(", DepositedDate = ?, DepositBankAccountHeadID = ?")
                             : QStringLiteral(", DepositedDate = ?"),
                    values, step))
            return false;
        *audit = {QStringLiteral("DEPOSIT"),
                  QStringLiteral("Deposited on ")
                      + QLocale(QLocale::English).toString(depositDate.date(), QStringLiteral("dd-MMM-yyyy"))};
        return true;
    });
}

// Clears a cheque from in hand or deposited, so a deposit is not required first. The optional last
// parameter tells the caller whether ledger entries were made.
bool ClearCheque(int chequeId, int bankAccountHeadId, const QDateTime& clearDate, QString* error, bool* posted)
{
    if (!MayMove(mdlSeedBookKeys::kChequeClear, error))
        return false;
    if (*error = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::AccountHead, bankAccountHeadId)});
        !error->isEmpty())
        return false;
    // Set inside the body, but passed on only after the transition has ended, as the commit can
    // still fail.
    bool wrote = false;
    const bool cleared = Transition(QStringLiteral("Clear error: "), chequeId, error, [&](const Step& step, AuditEntry* audit) {
        Row row;
        if (!ReadRow(chequeId, &row, step))
            return false;
        if (!row.found)
            return step.Refuse(QStringLiteral("Cheque not found"));
        if (row.status == kCleared)
            return step.Refuse(QStringLiteral("Already cleared"));
        if (row.status == kCancelled || row.status == kReturned)
            return step.Refuse(QStringLiteral("Cannot clear a ") + row.status + QStringLiteral(" cheque"));
        // The bank is demanded even for a cheque whose document already posted it and which
        // therefore posts nothing here.
        if (bankAccountHeadId <= 0)
            return step.Refuse(QStringLiteral("Select a bank account"));
        // The status is moved before anything is posted, so if two users clear the same cheque,
        // the one who comes second is refused before reaching the ledger.
        if (!MoveOn(chequeId, row, kCleared, QStringLiteral(", ClearedDate = ?"), {db::DateText(clearDate.date())},
                    step))
            return false;
        // A cheque posted by its document already stands on the method's account; posting again
        // would count the money twice.
        if (!PostedByItsDocument(row.sourceType)) {
            const int holding = HoldingAccount(row.type);
            if (holding < 1)
                return step.Refuse(QStringLiteral("Could not create holding account"));
            const QString narration = QStringLiteral("Cleared cheque ") + row.number + QStringLiteral(" - ") + row.bankName;
            const bool receivable = row.type == kReceivable;
            // A received cheque of 500 debits the bank and credits the holding head with 500. An
            // issued one debits the holding head and credits the bank.
            if (!PostPair(clearDate, receivable ? bankAccountHeadId : holding, receivable ? holding : bankAccountHeadId,
                          row.amount, kClearRef, chequeId, narration, step))
                return false;
            wrote = true;
        }
        *audit = {QStringLiteral("CLEAR"), QStringLiteral("Cleared cheque ") + row.number};
        return true;
    });
    // True only if entries were written and the commit went through; a cleared cheque that its
    // document had posted gives false.
    if (posted)
        *posted = cleared && wrote;
    return cleared;
}

// Undoes the cheque's effect in a fixed order: mark it returned, delete its clearing entries, post
// the return, then reopen what it had paid. One failure undoes all of it.
bool ReturnCheque(int chequeId, const QDateTime& returnDate, const QString& reason, QString* error)
{
    if (!MayMove(mdlSeedBookKeys::kChequeReturn, error))
        return false;
    return Transition(QStringLiteral("Return error: "), chequeId, error, [&](const Step& step, AuditEntry* audit) {
        Row row;
        if (!ReadRow(chequeId, &row, step))
            return false;
        if (!row.found)
            return step.Refuse(QStringLiteral("Cheque not found"));
        bool returnedBefore = row.status == kReturned;
        // The ledger is asked only when the status does not already say returned; the result goes
        // into the same flag, so both cases end in one refusal.
        if (!returnedBefore && !HasReturnRows(chequeId, &returnedBefore, step))
            return false;
        if (returnedBefore)
            return step.Refuse(QStringLiteral("Already returned"));
        // The cheque's own day is allowed: one dated 10 March is refused on 9 March and accepted
        // on 10 March. A cheque without a date skips the test.
        if (row.chequeDate.isValid() && returnDate.date() < row.chequeDate)
            return step.Refuse(QStringLiteral("A cheque dated %1 cannot be returned before that day.")
                                   .arg(row.chequeDate.toString(QStringLiteral("dd/MM/yyyy"))));
        // The return stands on its day even when it posts nothing: a locked day needs the override.
        if (QString refusal; mdlLedgerLock::JudgeLedgerDay(returnDate.date(), &refusal) != mdlLedgerLock::Verdict::Open)
            return step.Refuse(refusal);
        // The row keeps the status read before this update, and the next step relies on it to see
        // whether the cheque had been cleared.
        if (!MoveOn(chequeId, row, kReturned, QStringLiteral(", ReturnedDate = ?, ReturnReason = ?"),
                    {db::DateText(returnDate.date()), reason}, step))
            return false;
        // Takes the money off the bank and back to the holding head, from where PostReturn moves
        // it to the party. Left in place, the bank would go on showing a cheque of 500 that never
        // arrived.
        if (row.status == kCleared && !mdlLedger::DeleteLedgerEntries(kClearRef, chequeId))
            return step.FailedLast();
        bool posted = false;
        // The invoice is reopened only if the party's account was charged again, so that the open
        // invoices and the party's balance move together.
        if (!PostReturn(chequeId, row, returnDate, reason, &posted, step) || (posted && !ReopenPaidInvoice(row, step)))
            return false;
        *audit = {QStringLiteral("RETURN"), QStringLiteral("Returned: ") + reason};
        return true;
    });
}

bool CancelCheque(int chequeId, const QString& reason, QString* error)
{
    // The right is checked first, and without it the cheque is not even read.
    return MayMove(mdlSeedBookKeys::kChequeCancel, error) && Cancel(chequeId, reason, error);
}

bool CancelCarriedCheque(CarriedChequeWriter, int chequeId, const QString& reason, QString* error)
{
    // Checks no right here, unlike CancelCheque; the status rules of the register still apply, so
    // a cleared cheque is refused.
    return Cancel(chequeId, reason, error);
}

// Finds the account of the cheque method used by a receipt or payment. Other source types give 0,
// as do a document without a cheque line and a failed query.
int GetChequeMethodAccount(const QString& sourceType, int sourceId)
{
    if (sourceId <= 0)
        return 0;
    const QString type = sourceType.toUpper();
    QString sql;
    // A document may hold several cheque lines; the order by line makes the first one entered
    // decide, and the same one on each call. The tenant is checked on the header and on the
    // method.
    if (type == QLatin1String("RECEIPT"))
        sql = QStringLiteral("SELECT m.AccountHeadID FROM tbl_ReceiptDetail d JOIN tbl_Receipt h ON h.ReceiptID = d.ReceiptID "
                             "JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID WHERE d.ReceiptID = ? "
                             "AND h.TenantID = ? AND m.TenantID = h.TenantID AND m.MethodType = 'CHEQUE' "
                             "ORDER BY d.ReceiptDetailID");
    else if (type == QLatin1String("PAYMENT"))
        sql = QStringLiteral("SELECT m.AccountHeadID FROM tbl_PaymentDetail d JOIN tbl_Payment h ON h.PaymentID = d.PaymentID "
                             "JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID WHERE d.PaymentID = ? "
                             "AND h.TenantID = ? AND m.TenantID = h.TenantID AND m.MethodType = 'CHEQUE' "
                             "ORDER BY d.PaymentDetailID");
    else
        return 0;
    auto rs = gConn.Query(sql, {sourceId, gTenantID});
    // Only the first row is read, and 0 stands for no account, which makes ReturnAccount try the
    // deposit bank.
    return (rs && !rs->Eof()) ? rs->Int(QStringLiteral("AccountHeadID")) : 0;
}

ImportResult ImportUntrackedCheques()
{
    ImportResult result;
    // A missing right comes back as the error text, with both counts left as they start.
    if (!mdlPermission::CheckAction(mdlSeedBookKeys::kChequeImport, QStringLiteral("Access Denied"), &result.error))
        return result;
    // Receipts bring in receivable cheques and payments payable ones. The source type written here
    // is also what PostedByItsDocument later recognises, so imported cheques clear without new
    // entries.
    static const ImportKind receipts{.label = QStringLiteral("Receipt"),
                                     .sourceType = QStringLiteral("RECEIPT"),
                                     .chequeType = kReceivable,
                                     .header = QStringLiteral("tbl_Receipt"),
                                     .key = QStringLiteral("ReceiptID"),
                                     .number = QStringLiteral("ReceiptNo"),
                                     .date = QStringLiteral("ReceiptDate"),
                                     .detail = QStringLiteral("tbl_ReceiptDetail"),
                                     .detailKey = QStringLiteral("ReceiptDetailID"),
                                     .attr = QStringLiteral("tbl_ReceiptDetailAttribute")};
    static const ImportKind payments{.label = QStringLiteral("Payment"),
                                     .sourceType = QStringLiteral("PAYMENT"),
                                     .chequeType = kPayable,
                                     .header = QStringLiteral("tbl_Payment"),
                                     .key = QStringLiteral("PaymentID"),
                                     .number = QStringLiteral("PaymentNo"),
                                     .date = QStringLiteral("PaymentDate"),
                                     .detail = QStringLiteral("tbl_PaymentDetail"),
                                     .detailKey = QStringLiteral("PaymentDetailID"),
                                     .attr = QStringLiteral("tbl_PaymentDetailAttribute")};
    // Payments are read only if the receipts ran through. Both add to the same counts: 3 cheques
    // from receipts and 2 from payments give 5 imported.
    if (ImportDocuments(receipts, &result))
        ImportDocuments(payments, &result);
    return result;
}

bool ListCheques(const ListFilter& filter, QList<ListRow>* rows, QString* error)
{
    // The left join keeps cheques that have no party; their party name is then empty.
    QString sql = QStringLiteral(
        "SELECT c.ChequeID, c.ChequeType, c.ChequeNo, c.ChequeDate, p.PartyName, c.BankName, c.Amount, c.Status, "
        "c.DepositedDate, c.ClearedDate, c.ReturnedDate, c.Remarks FROM tbl_Cheque c "
        "LEFT JOIN tbl_Party p ON p.PartyID = c.PartyID AND p.TenantID = c.TenantID WHERE c.TenantID = ?");
    QVariantList params{gTenantID};
    // Adds a condition and its value together, so that the placeholders and the parameters cannot
    // get out of step, whichever filters are set.
    const auto narrow = [&](const char* condition, const QVariant& value) {
        sql += QString::fromLatin1(condition);
        params << value;
    };
    // An empty choice or the word ALL in any case means no filter.
    const auto chosen = [](const QString& text) {
        return !text.isEmpty() && text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0;
    };
    if (chosen(filter.chequeType))
        narrow(" AND c.ChequeType = ?", filter.chequeType);
    if (chosen(filter.status))
        narrow(" AND c.Status = ?", filter.status);
    if (!filter.sourceType.isEmpty())
        narrow(" AND c.SourceType = ?", filter.sourceType);
    // Both limits are inclusive. Once either is set, cheques without a date drop out, because a
    // comparison with NULL is never true.
    if (filter.from.isValid())
        narrow(" AND c.ChequeDate >= ?", db::DateText(filter.from));
    if (filter.to.isValid())
        narrow(" AND c.ChequeDate <= ?", db::DateText(filter.to));
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY c.ChequeID DESC"), params, error);
    // The caller's rows are cleared only after the query has worked, so on a failure the previous
    // list is kept.
    if (!rs)
        return false;
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.id = rs->Int(QStringLiteral("ChequeID")),
                      .chequeType = rs->Text(QStringLiteral("ChequeType")),
                      .chequeNo = rs->Text(QStringLiteral("ChequeNo")),
                      .chequeDate = rs->Date(QStringLiteral("ChequeDate")),
                      .partyName = rs->Text(QStringLiteral("PartyName")),
                      .bankName = rs->Text(QStringLiteral("BankName")),
                      .amount = rs->Money(QStringLiteral("Amount")),
                      .status = rs->Text(QStringLiteral("Status")),
                      .depositedDate = rs->Date(QStringLiteral("DepositedDate")),
                      .clearedDate = rs->Date(QStringLiteral("ClearedDate")),
                      .returnedDate = rs->Date(QStringLiteral("ReturnedDate")),
                      .remarks = rs->Text(QStringLiteral("Remarks"))});
    return true;
}

} // namespace mdlCheque
