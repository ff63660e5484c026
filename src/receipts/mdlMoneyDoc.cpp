/*
 * Saves, loads, lists and cancels receipts and payments with one set of routines, where a table of
 * names and words per kind supplies what differs and is filled into shared SQL text. A save builds
 * a Saver, which checks right and input, then within one transaction writes header, lines,
 * cheques, ledger rows and audit row, each step using ids or heads the earlier ones left in its
 * fields. An update keeps header and number but deletes and rewrites lines and ledger rows.
 * Cancelling loads the document, asks the user, and then marks it, cancels its cheques and removes
 * its ledger rows in one transaction. Notifications go out after the commit, by the caller where
 * the caller owns the transaction.
 */
#include "receipts/mdlMoneyDoc.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLock.h"
#include "ledger/mdlPaymentMethod.h"
#include "notify/mdlNotification.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlReceiptAreaTypes.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <QHash>
#include <algorithm>

// The saver changes the cheques a document carries under the document's own right.
class mdlCheque::MoneyDocumentCheques {
public:
    // The writer's constructor is private and open to this class as a friend, so the two calls on
    // carried cheques can be made here without a separate cheque right.
    static CarriedChequeWriter Writer() { return {}; }
};

namespace mdlMoneyDoc {

namespace {

using mdlPaymentLine::PaymentLine;
using mdlPaymentLine::PaymentLines;

// What tells the twins apart: their tables, words and the side the party is posted on.
struct KindInfo {
    // Goes into messages, the audit text and the reason written on cancelled cheques.
    QString label;   // "Receipt"
    // Notification keys are built from it too, as in RECEIPT_CREATE and PAYMENT_CANCEL.
    QString docType; // number series, ledger reference type and cheque source type
    // These replace the placeholders of the same names in Sql(). The detailKey column is the
    // lines' own key and also the column by which an attribute row points to its line.
    QString header, key, number, date, detail, detailKey, attr;
    QString chequeType;
    // Decides the sides in Post(). A receipt of 250.00 debits the method's head and credits the
    // party; a payment of 250.00 debits the party and credits the method's head.
    bool partyDebited;
    QString partyLedgerMissing;
    QString noTotal;
    QString addRight, editRight;
    QString cancelRight;
    QString cancelQuestion;
    QString cancelledText;
};

// Both tables are static, so the reference stays valid for the whole run and Saver may keep it.
// They are built at the first call rather than at program start, when the cheque type constants of
// mdlCheque could still be unset.
const KindInfo& Info(Kind kind)
{
    static const KindInfo receipt{
        .label = QStringLiteral("Receipt"),
        .docType = QStringLiteral("RECEIPT"),
        .header = QStringLiteral("tbl_Receipt"),
        .key = QStringLiteral("ReceiptID"),
        .number = QStringLiteral("ReceiptNo"),
        .date = QStringLiteral("ReceiptDate"),
        .detail = QStringLiteral("tbl_ReceiptDetail"),
        .detailKey = QStringLiteral("ReceiptDetailID"),
        .attr = QStringLiteral("tbl_ReceiptDetailAttribute"),
        .chequeType = mdlCheque::kReceivable,
        .partyDebited = false,
        .partyLedgerMissing = QStringLiteral("Party Ledger Not Found"),
        .noTotal = QStringLiteral("Invalid Total Amount"),
        .addRight = QStringLiteral("RECEIPT_ADD"),
        .editRight = QStringLiteral("RECEIPT_EDIT"),
        .cancelRight = QStringLiteral("RECEIPT_CANCEL"),
        .cancelQuestion = QStringLiteral("Cancel Receipt?"),
        .cancelledText = QStringLiteral("Receipt Cancelled"),
    };
    static const KindInfo payment{
        .label = QStringLiteral("Payment"),
        .docType = QStringLiteral("PAYMENT"),
        .header = QStringLiteral("tbl_Payment"),
        .key = QStringLiteral("PaymentID"),
        .number = QStringLiteral("PaymentNo"),
        .date = QStringLiteral("PaymentDate"),
        .detail = QStringLiteral("tbl_PaymentDetail"),
        .detailKey = QStringLiteral("PaymentDetailID"),
        .attr = QStringLiteral("tbl_PaymentDetailAttribute"),
        .chequeType = mdlCheque::kPayable,
        .partyDebited = true,
        .partyLedgerMissing = QStringLiteral("Party Ledger Missing"),
        .noTotal = QStringLiteral("Invalid Amount"),
        .addRight = QStringLiteral("PAYMENT_ADD"),
        .editRight = QStringLiteral("PAYMENT_EDIT"),
        .cancelRight = QStringLiteral("PAYMENT_CANCEL"),
        .cancelQuestion = QStringLiteral("Cancel this payment?"),
        .cancelledText = QStringLiteral("Payment cancelled."),
    };
    return kind == Kind::Receipt ? receipt : payment;
}

// The statement with the kind's table and column names, all constants of the program.
QString Sql(const KindInfo& k, const char* text)
{
    // The braces keep the names apart: {key} does not occur inside {detailKey}, nor {detail}
    // inside it, so the order of the replacements does not matter. For a receipt "h.{key}" becomes
    // "h.ReceiptID". Marks such as %1 pass through untouched for a later arg().
    QString sql = QString::fromLatin1(text);
    sql.replace(QLatin1String("{header}"), k.header)
        .replace(QLatin1String("{key}"), k.key)
        .replace(QLatin1String("{number}"), k.number)
        .replace(QLatin1String("{date}"), k.date)
        .replace(QLatin1String("{detail}"), k.detail)
        .replace(QLatin1String("{detailKey}"), k.detailKey)
        .replace(QLatin1String("{attr}"), k.attr);
    // Only names are filled in here; values still go in as bound parameters.
    return sql;
}

// "Receipt created | No: RCT-2025-00001 | Party: ACME | Amount: 250.00 | By: BOSS"
QString AuditText(const KindInfo& k, const QString& what, const QString& number, const QString& partyName,
                  const Currency& total)
{
    return k.label + QLatin1Char(' ') + what + QStringLiteral(" | No: ") + number + QStringLiteral(" | Party: ")
        + partyName + QStringLiteral(" | Amount: ") + mdlPaymentLine::AmountText(total) + QStringLiteral(" | By: ")
        + gUsername;
}

// A cheque as the register held it before the save or cancellation touched it.
struct CarriedCheque {
    int id = 0;
    QString number;
    QString status;
    // Set when a line of the save still names this cheque. A cancellation leaves it false on every
    // cheque, so none is spared on its account.
    bool kept = false;
};

// The cheques a document carries that are not cancelled: registered against it, or
// linked to one of its lines (those the payment dialog registered against the paid document).
bool CarriedCheques(const KindInfo& k, int id, QList<CarriedCheque>* cheques, QString* error)
{
    auto rs = gConn.Query(
        Sql(k, "SELECT ChequeID, ChequeNo, Status FROM tbl_Cheque WHERE TenantID = ? AND ChequeType = ? AND "
               "COALESCE(Status, '') <> 'CANCELLED' AND ((SourceType = ? AND SourceID = ?) OR ReceiptDetailID IN "
               "(SELECT d.{detailKey} FROM {detail} d JOIN {header} h ON h.{key} = d.{key} "
               "WHERE d.{key} = ? AND h.TenantID = ?)) ORDER BY ChequeID"),
        {gTenantID, k.chequeType, k.docType, id, id, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        cheques->append({rs->Int(QStringLiteral("ChequeID")), rs->Text(QStringLiteral("ChequeNo")),
                         rs->Text(QStringLiteral("Status"))});
    return true;
}

// Cleared cheques are passed over because the register refuses to cancel them, and that refusal
// would fail the whole save or cancellation. The first failure stops the loop; the caller's
// transaction then takes back the cheques cancelled before it.
bool CancelCheques(const QList<CarriedCheque>& cheques, const QString& reason, QString* error)
{
    for (const CarriedCheque& c : cheques)
        if (!c.kept && c.status != QLatin1String("CLEARED")
            && !mdlCheque::CancelCarriedCheque(mdlCheque::MoneyDocumentCheques::Writer(), c.id, reason, error))
            return false;
    return true;
}

// A receipt that pays ticket invoices still standing keeps its amount: changing or
// cancelling it would leave those invoices paid by money no longer received.
const QString kPaysInvoices = QStringLiteral("Receipt pays ticket invoices and cannot be changed or cancelled.");
// Shown by CheckInput(), before anything is written.
const QString kChequeWithoutNumber =
    QStringLiteral("A cheque line needs its cheque number: press Enter in its Reference to enter the cheque details.");

// Payments have no such link and answer false at once. Voided invoices are not counted: a receipt
// applied to two invoices, one of them voided, counts 1 and stays locked, and it is free again
// when both are voided.
bool PaysTicketInvoices(const KindInfo& k, int id)
{
    if (k.docType != QLatin1String("RECEIPT"))
        return false;
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Applied FROM tbl_TicketReceiptApply a JOIN tbl_TicketInvoice v "
                                         "ON v.InvoiceID = a.InvoiceID AND v.TenantID = a.TenantID WHERE a.ReceiptID = ? "
                                         "AND a.TenantID = ? AND COALESCE(v.Status, '') <> 'VOIDED'"),
                          {id, gTenantID});
    return rs && !rs->Eof() && rs->Int(QStringLiteral("Applied")) > 0;
}

// A cheque of the document that came back (returned, even if cancelled since): its return
// took the money back already (the party's head, the bank, what the document paid), so a
// cancellation would take it back twice. Empty when none came back.
std::optional<QString> ReturnedChequeRefusal(const KindInfo& k, int id, const QString& number, QString* error)
{
    // The answer has three forms: no value when the read failed, an empty text when no cheque came
    // back, otherwise the refusal. The status alone does not show a cheque that was returned and
    // then cancelled, so its CHQ_RETURN ledger rows are looked for as well. CarriedCheques()
    // cannot serve here, as it leaves cancelled cheques out.
    auto rs = gConn.Query(
        Sql(k, "SELECT c.ChequeNo, c.ReturnedDate FROM tbl_Cheque c WHERE c.TenantID = ? AND c.ChequeType = ? "
               "AND ((c.SourceType = ? AND c.SourceID = ?) OR c.ReceiptDetailID IN (SELECT d.{detailKey} FROM {detail} d "
               "JOIN {header} h ON h.{key} = d.{key} WHERE d.{key} = ? AND h.TenantID = ?)) "
               "AND (c.Status = ? OR EXISTS (SELECT 1 FROM tbl_Ledger g WHERE g.TenantID = c.TenantID "
               "AND g.RefType = 'CHQ_RETURN' AND g.RefID = c.ChequeID)) ORDER BY c.ChequeID"),
        {gTenantID, k.chequeType, k.docType, id, id, gTenantID, mdlCheque::kReturned}, error);
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return QString();
    // The day is left out of the message when the register holds none. With several returned
    // cheques the one registered first is named.
    const QDate returned = rs->Date(QStringLiteral("ReturnedDate"));
    return k.label + QLatin1Char(' ') + number + QStringLiteral(" cannot be cancelled: its cheque ")
        + rs->Text(QStringLiteral("ChequeNo")) + QStringLiteral(" was returned")
        + (returned.isValid() ? QStringLiteral(" on ") + returned.toString(QStringLiteral("dd/MM/yyyy")) : QString())
        + QStringLiteral(", and the return has taken its money back already.");
}

// One save: every step inside one transaction; the first failure ends it.
class Saver {
public:
    // Header, lines and options are kept by reference and must outlive the object. Only the lines
    // that pass IsStored() are copied to `stored`, and totals, rows and ledger postings come from
    // that copy.
    Saver(const KindInfo& k, const Header& header, const PaymentLines& lines, const SaveOptions& options)
        : k(k), h(header), options(options), all(lines)
    {
        for (const PaymentLine& line : lines)
            if (mdlPaymentLine::IsStored(line))
                stored.append(line);
    }

    // The order of the steps matters. The heads come first, since posting and the audit text use
    // them; the header gives the id the lines need, the lines give the ids their cheques are
    // linked to, and posting needs the document's number. The result is the document's id, or 0
    // when nothing was saved.
    int Run()
    {
        if (!Permitted() || !CheckInput())
            return 0;
        // Inside a caller's transaction the notification waits for the caller's commit.
        const bool nested = gConn.TransactionDepth() > 0;
        // The depth was taken before this line because afterwards the save's own transaction would
        // be counted too.
        db::Transaction tx(gConn);
        const bool ok = tx.Active() && FindAccounts() && (h.id == 0 ? InsertHeader() : UpdateHeader()) && WriteLines()
                        && WriteCheques() && Post() && Audit() && tx.Commit();
        // A step that has shown its own message set `reported`, which prevents a second one.
        // Otherwise the step's text is shown, or the connection's last error when none was filled,
        // as when the transaction did not start or commit.
        if (!ok) {
            if (!reported)
                MsgBox(QStringLiteral("Save") + k.label + QStringLiteral(" Error : ")
                       + (error.isEmpty() ? gConn.LastError() : error));
            return 0;
        }
        // Sent only after the commit, so nobody is told of a document that was rolled back. A
        // caller with its own transaction calls RaiseCreated() once that has committed.
        if (isNew && !options.quiet && !nested)
            mdlNotification::HandleNotification(k.docType + QStringLiteral("_CREATE"), id);
        return id;
    }

private:
    // The right of the screen the document is saved from: the kind's own, or the one
    // the caller names.
    bool Permitted() const
    {
        // A right named by the caller goes before the kind's own. A header id of 0 means a new
        // document and asks for the add right, any other id for the edit right.
        const QString& key = !options.right.isEmpty() ? options.right : h.id ? k.editRight : k.addRight;
        return mdlPermission::CheckAction(key);
    }

    // A failure its own routine has shown already.
    bool Shown()
    {
        // Returning false lets a step write `call() || Shown()`: the step fails and Run() stays
        // silent about it.
        reported = true;
        return false;
    }

    // For refusals the user can act on: the text appears as it stands, without the "Save... Error"
    // prefix that Run() puts before failures.
    bool Refuse(const QString& message)
    {
        MsgBox(message);
        return Shown();
    }

    // Runs before the transaction and touches no table, so a refusal here leaves nothing to undo.
    bool CheckInput()
    {
        // This looks at the lines as they were passed, including those left out of `stored`, so a
        // line without a method is reported and not silently dropped.
        if (mdlPaymentLine::FirstLineWithoutMethod(all) >= 0)
            return Refuse(mdlPaymentLine::kNoMethodText);
        // From here on `stored` holds at least one line, which the multi-row insert in
        // WriteLines() relies on.
        if (stored.isEmpty())
            return Refuse(k.noTotal);
        // A cheque without its number could never be followed in the register (deposited,
        // cleared or returned), while its money would stand in the books as banked.
        for (const PaymentLine& line : stored)
            if (line.methodType == QLatin1String("CHEQUE")
                && mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_NO")).trimmed().isEmpty())
                return Refuse(kChequeWithoutNumber);
        return true;
    }

    // The party's head and name and the methods' heads, as the caller read them or in one
    // read of the save's own (which also reads the period lock and the heads' tenancy for
    // the ledger rows).
    bool FindAccounts()
    {
        // Accounts given by the caller skip ReadAccounts() altogether, and with it the reading of
        // the period lock and of the heads' tenancy.
        if (options.accounts)
            accounts = *options.accounts;
        else if (!ReadAccounts())
            return false;
        if (accounts.partyHead <= 0)
            return Refuse(k.partyLedgerMissing);
        // value() gives 0 for a method the read did not return, so a method that is missing or
        // belongs to another tenant is refused just like one without a head.
        for (const PaymentLine& line : stored)
            if (accounts.methodHeads.value(line.methodId) <= 0)
                return Refuse(mdlPaymentMethod::LedgerMissingText(line.methodId));
        return true;
    }

    // One statement brings back the party and the methods: the party's row is marked with MethodID
    // 0, each other row with its own method id.
    bool ReadAccounts()
    {
        // Each method is asked for once, however many lines use it.
        QList<int> methods;
        for (const PaymentLine& line : stored)
            if (!methods.contains(line.methodId))
                methods.append(line.methodId);
        // The lock date is fetched along with the heads only when this transaction has not read it
        // yet, which saves a query of its own.
        const bool readLock = !mdlLedgerLock::LockReadInTransaction();
        QVariantList params{gTenantID};
        if (readLock)
            params << gTenantID;
        // The values must follow the marks in the text: tenant for the party's head check, tenant
        // for the lock if it is read, party, tenant of the party, tenant for the methods' head
        // check, tenant of the methods, then the method ids. With the lock and methods 3 and 5
        // that makes eight values. A NULL in place of the lock has no mark, so its tenant value
        // has to be left out too.
        params << h.partyId << gTenantID << gTenantID << gTenantID;
        for (int method : methods)
            params << method;
        const QString lock = readLock ? mdlLedgerLock::LockDateSql() : QStringLiteral("NULL");
        auto rs = gConn.Query(
            QStringLiteral("SELECT 0 AS MethodID, p.AccountHeadID AS Head, p.PartyName AS Name, %1 AS OwnHead, "
                           "%2 AS LockUpToDate FROM tbl_Party p WHERE p.PartyID = ? AND p.TenantID = ? "
                           "UNION ALL SELECT m.PaymentMethodID, m.AccountHeadID, m.MethodName, %3, NULL "
                           "FROM tbl_PaymentMethod m WHERE m.TenantID = ? AND m.PaymentMethodID IN (%4)")
                .arg(mdlLedger::OwnHeadSql(QStringLiteral("p.AccountHeadID")), lock,
                     mdlLedger::OwnHeadSql(QStringLiteral("m.AccountHeadID")), db::ValueMarks(methods.size())),
            params, &error);
        if (!rs)
            return false;
        QList<int> ownHeads;
        for (; !rs->Eof(); rs->MoveNext()) {
            const int method = rs->Int(QStringLiteral("MethodID"));
            const int head = rs->Int(QStringLiteral("Head"));
            if (method == 0) {
                accounts.partyHead = head;
                accounts.partyName = rs->Text(QStringLiteral("Name"));
                // Without readLock the column is a plain NULL, and keeping it would pass on an
                // empty date as if it had been read.
                if (readLock)
                    mdlLedgerLock::KeepLockRead(rs->Date(QStringLiteral("LockUpToDate")));
            } else {
                accounts.methodHeads.insert(method, head);
            }
            if (rs->Int(QStringLiteral("OwnHead")) > 0)
                ownHeads.append(head);
        }
        // Only heads whose OwnHead check gave a value above 0 are handed on as the tenant's; the
        // others stay in `accounts` but are not vouched for here.
        mdlLedger::KeepTenantHeads(ownHeads);
        return true;
    }

    bool InsertHeader()
    {
        // Steers the rest of the save: the audit row becomes an INSERT, and a creation notice may
        // follow.
        isNew = true;
        // The number is drawn for the document's own day, not for today. An empty answer ends the
        // save before a header exists.
        number = mdlNumberSeries::GetNextNumber(k.docType, 0, &error, h.date.date());
        if (number.isEmpty())
            return Refuse(error);
        // TotalAmount is the sum of the stored lines; a total in the caller's header is not used.
        id = static_cast<int>(gConn.InsertReturningId(
            Sql(k, "INSERT INTO {header} (TenantID, BranchID, {number}, {date}, PartyID, ReferenceType, ReferenceID, "
                   "Remarks, TotalAmount, CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {gTenantID, gBranchID, number, db::DateTimeText(h.date), h.partyId, h.referenceType, h.referenceId,
             h.remarks, QVariant::fromValue(mdlPaymentLine::Total(stored)), gUserID},
            k.key, &error));
        return id > 0;
    }

    // An update replaces the lines rather than comparing them: old ledger rows, attributes and
    // lines are deleted here, and WriteLines() and Post() write them anew. The document keeps its
    // id and number.
    bool UpdateHeader()
    {
        id = h.id;
        auto rs = gConn.Query(Sql(k, "SELECT {number}, IsCancelled FROM {header} WHERE {key} = ? AND TenantID = ?"),
                              {id, gTenantID}, &error);
        if (!rs)
            return false;
        // An id of another tenant ends here too, since the query asks for both.
        if (rs->Eof())
            return Refuse(k.label + QStringLiteral(" not found."));
        if (rs->Bool(QStringLiteral("IsCancelled")))
            return Refuse(k.label + QStringLiteral(" is cancelled and cannot be changed."));
        if (PaysTicketInvoices(k, id))
            return Refuse(kPaysInvoices);
        number = rs->Text(k.number);
        // The order is needed. The carried cheques are read while the old lines still exist, as
        // some are found only through them, and the attributes go before the lines because their
        // delete finds them by way of the line table. Deleting the ledger rows reports its own
        // failure, hence Shown().
        return CarriedCheques(k, id, &carried, &error)
            && gConn.Execute(Sql(k, "UPDATE {header} SET {date} = ?, PartyID = ?, ReferenceType = ?, ReferenceID = ?, "
                                    "Remarks = ?, TotalAmount = ? WHERE {key} = ? AND TenantID = ?"),
                             {db::DateTimeText(h.date), h.partyId, h.referenceType, h.referenceId, h.remarks,
                              QVariant::fromValue(mdlPaymentLine::Total(stored)), id, gTenantID},
                             &error)
            && (mdlLedger::DeleteLedgerEntries(k.docType, id) || Shown())
            && gConn.Execute(Sql(k, "DELETE FROM {attr} WHERE {detailKey} IN (SELECT d.{detailKey} FROM {detail} d "
                                    "JOIN {header} h ON h.{key} = d.{key} WHERE d.{key} = ? AND h.TenantID = ?)"),
                             {id, gTenantID}, &error)
            && gConn.Execute(Sql(k, "DELETE FROM {detail} WHERE {key} IN (SELECT {key} FROM {header} "
                                    "WHERE {key} = ? AND TenantID = ?)"),
                             {id, gTenantID}, &error);
    }

    // Lines without details go in one statement with the next; a line with details needs
    // its id for them and its cheque, so every line of such a document is inserted alone (in
    // their order, as they are read back).
    bool WriteLines()
    {
        // Lines without details carry no cheque either, so `cheques` stays empty on this path and
        // WriteCheques() only cancels what the document carried before.
        if (std::all_of(stored.begin(), stored.end(), [](const PaymentLine& line) { return line.details.isEmpty(); })) {
            // One group of marks and four values per line: three lines make three groups and
            // twelve values.
            QStringList marks;
            QVariantList params;
            for (const PaymentLine& line : stored) {
                marks << QStringLiteral("(?, ?, ?, ?)");
                params << id << line.methodId << QVariant::fromValue(line.amount) << line.reference;
            }
            return gConn.ExecuteDeferred(
                Sql(k, "INSERT INTO {detail} ({key}, PaymentMethodID, Amount, ReferenceNo) VALUES ")
                    + marks.join(QStringLiteral(", ")),
                params, &error);
        }
        // As soon as one line has details, all lines take this path.
        for (const PaymentLine& line : stored) {
            const int lineId = static_cast<int>(gConn.InsertReturningId(
                Sql(k, "INSERT INTO {detail} ({key}, PaymentMethodID, Amount, ReferenceNo) VALUES (?, ?, ?, ?)"),
                {id, line.methodId, QVariant::fromValue(line.amount), line.reference}, k.detailKey, &error));
            if (lineId <= 0)
                return false;
            for (const mdlPaymentLine::Attribute& a : line.details)
                if (!gConn.Execute(Sql(k, "INSERT INTO {attr} ({detailKey}, AttributeKey, AttributeValue) VALUES (?, ?, ?)"),
                                   {lineId, a.key, a.value}, &error))
                    return false;
            // The CHEQUE_NO detail decides, not the method's type, so a line of another method
            // that has one gets a cheque as well.
            if (!mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_NO")).isEmpty())
                cheques.append(ChequeOf(line, lineId));
        }
        return true;
    }

    // Called after the header is written, since `id` is the cheque's source unless the caller
    // named another.
    mdlCheque::Cheque ChequeOf(const PaymentLine& line, int lineId) const
    {
        // Invalid when the detail is absent or not written as year-month-day; the document's day
        // then stands in, and today if that is invalid too.
        const QDate date = QDate::fromString(mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_DATE")),
                                             QStringLiteral("yyyy-MM-dd"));
        // A caller can have the cheque registered against the document being paid. The line id is
        // set either way, and through it CarriedCheques() finds such a cheque at the next save.
        const bool ownSource = options.chequeSourceType.isEmpty();
        return {.chequeType = k.chequeType,
                .chequeNo = mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_NO")),
                // Without a typed day the cheque is the document's, of its day.
                .chequeDate = date.isValid() ? date : h.date.isValid() ? h.date.date() : QDate::currentDate(),
                .bankName = mdlPaymentLine::Detail(line, QStringLiteral("BANK_NAME")),
                .partyId = h.partyId,
                .amount = line.amount,
                .sourceType = ownSource ? k.docType : options.chequeSourceType,
                .sourceId = ownSource ? id : options.chequeSourceId,
                .remarks = mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_REMARKS")),
                .lineId = lineId};
    }

    // A cheque the document still carries is kept (updated while in hand); a new one is
    // registered; one it no longer carries is cancelled.
    bool WriteCheques()
    {
        // Cheques are matched by number alone. Carried 101 and 102 against lines with 102 and 103:
        // 102 is kept, 103 registered and 101 cancelled. A cheque already kept is not matched
        // again, so two lines with the same number take two different cheques. In a new document
        // `carried` is empty and each cheque is registered.
        for (const mdlCheque::Cheque& cheque : cheques) {
            auto match = std::find_if(carried.begin(), carried.end(), [&](const CarriedCheque& c) {
                return !c.kept && c.number == cheque.chequeNo;
            });
            if (match != carried.end()) {
                match->kept = true;
                // Called whatever the status: the update deleted the old lines, so even a
                // deposited or cleared cheque has to be linked to its new line.
                if (!mdlCheque::UpdateCarriedCheque(mdlCheque::MoneyDocumentCheques::Writer(), match->id, match->status,
                                                    cheque, &error))
                    return false;
            } else {
                error.clear(); // a cheque without number or amount registers nothing, and that is no failure
                if (mdlCheque::RegisterCheque(cheque, &error) <= 0 && !error.isEmpty())
                    return false;
            }
        }
        // Has to follow the loop, because only then is it known which cheques are still wanted.
        return CancelCheques(carried, k.label + QLatin1Char(' ') + number + QStringLiteral(" changed"), &error);
    }

    // Each line gives its own debit and credit of the same amount, so the document balances line
    // by line. A receipt of 100.00 in cash and 150.00 by cheque makes four rows, two of them
    // credits to the party.
    bool Post()
    {
        const QString narration =
            (options.narrationPrefix.isEmpty() ? k.label + QStringLiteral(" : ") : options.narrationPrefix) + number;
        QList<mdlLedger::DocumentRow> rows;
        for (const PaymentLine& line : stored) {
            const int method = accounts.methodHeads.value(line.methodId);
            // `first` takes the debit and `second` the credit; the kind only decides which of the
            // two is the party.
            const int first = k.partyDebited ? accounts.partyHead : method;
            const int second = k.partyDebited ? method : accounts.partyHead;
            rows.append({.accountHeadId = first, .debit = line.amount, .refType = k.docType, .refId = id,
                         .narration = narration});
            rows.append({.accountHeadId = second, .credit = line.amount, .refType = k.docType, .refId = id,
                         .narration = narration});
        }
        // Posting shows its own failure, so Run() must not show another.
        return mdlLedger::PostLedgerRows(h.date, rows) || Shown();
    }

    // The audit row commits with the document or neither does.
    bool Audit()
    {
        // A quiet save leaves out both the audit row and the creation notice; a caller that wants
        // them has to see to them.
        if (options.quiet)
            return true;
        const QString text = isNew ? AuditText(k, QStringLiteral("created"), number, accounts.partyName,
                                               mdlPaymentLine::Total(stored))
                                   : k.label + QStringLiteral(" updated | ID: ") + QString::number(id)
                                         + QStringLiteral(" | By: ") + gUsername;
        return mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), k.header,
                                          isNew ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), isNew ? 0 : id, id,
                                          text, &error);
    }

    // Points to the static table of Info(), unlike the next three, which belong to the caller of
    // Save().
    const KindInfo& k;
    const Header& h;
    const SaveOptions& options;
    const PaymentLines& all;
    // The lines that are written, in the order they were passed.
    PaymentLines stored;
    Accounts accounts;
    // Filled only by an update.
    QList<CarriedCheque> carried;
    // Filled by WriteLines() with the new line ids, used by WriteCheques().
    QList<mdlCheque::Cheque> cheques;
    bool isNew = false;
    // Stays 0 until the header step sets it, for a new document from the insert and for an update
    // from the header.
    int id = 0;
    QString number;
    // The text of a failure not shown yet; the steps fill it and Run() shows it.
    QString error;
    bool reported = false;
};

} // namespace

// For a caller that saved inside its own transaction, where Save() sends no notice; to be called
// after that transaction has committed.
void RaiseCreated(Kind kind, int id)
{
    mdlNotification::HandleNotification(CreatedKey(kind), id);
}

// Saver::Run() builds the same text by itself, so a change of the key has to be made in both
// places.
QString CreatedKey(Kind kind)
{
    return Info(kind).docType + QStringLiteral("_CREATE");
}

// The Saver lives until the end of this statement, so its references to the arguments stay valid
// throughout.
int Save(Kind kind, const Header& header, const PaymentLines& lines, const SaveOptions& options)
{
    return Saver(Info(kind), header, lines, options).Run();
}

// A failed read shows a message and an unknown id does not; both return false. The caller's
// document is assigned only at the end, so it stays as it was on any failure.
bool Load(Kind kind, int id, Document* document)
{
    const KindInfo& k = Info(kind);
    QString error;
    const auto fail = [&] {
        MsgBox(QStringLiteral("Load") + k.label + QStringLiteral("ByID Error : ") + error);
        return false;
    };
    // The left join lets a document load with an empty party name when its party is not found.
    auto head = gConn.Query(Sql(k, "SELECT h.*, p.PartyName FROM {header} h LEFT JOIN tbl_Party p "
                                   "ON p.PartyID = h.PartyID AND p.TenantID = h.TenantID WHERE h.{key} = ? AND h.TenantID = ?"),
                            {id, gTenantID}, &error);
    if (!head)
        return fail();
    if (head->Eof())
        return false;
    auto lines = gConn.Query(
        Sql(k, "SELECT d.{detailKey} AS LineID, d.PaymentMethodID, m.MethodName, m.MethodType, d.Amount, d.ReferenceNo "
               "FROM {detail} d JOIN {header} h ON h.{key} = d.{key} LEFT JOIN tbl_PaymentMethod m "
               "ON m.PaymentMethodID = d.PaymentMethodID AND m.TenantID = h.TenantID "
               "WHERE d.{key} = ? AND h.TenantID = ? ORDER BY d.{detailKey}"),
        {id, gTenantID}, &error);
    // When the lines could not be read this query is skipped, and the single test below reports
    // either failure with the text of the query that failed.
    auto attrs = lines ? gConn.Query(Sql(k, "SELECT a.{detailKey} AS LineID, a.AttributeKey, a.AttributeValue FROM {attr} a "
                                            "JOIN {detail} d ON d.{detailKey} = a.{detailKey} JOIN {header} h ON h.{key} = d.{key} "
                                            "WHERE d.{key} = ? AND h.TenantID = ? ORDER BY a.AttributeID"),
                                     {id, gTenantID}, &error)
                       : std::nullopt;
    if (!attrs)
        return fail();

    Document doc;
    doc.header = {.id = id,
                  .number = head->Text(k.number),
                  .date = head->DateTime(k.date),
                  .partyId = head->Int(QStringLiteral("PartyID")),
                  .partyName = head->Text(QStringLiteral("PartyName")),
                  .referenceType = head->Text(QStringLiteral("ReferenceType")),
                  .referenceId = head->Int(QStringLiteral("ReferenceID")),
                  .remarks = head->Text(QStringLiteral("Remarks")),
                  .total = head->Money(QStringLiteral("TotalAmount")),
                  .cancelled = head->Bool(QStringLiteral("IsCancelled"))};
    // From line id to position in doc.lines: with line ids 41 and 42 the attributes of 42 go to
    // position 1.
    QHash<int, int> indexOfLine;
    for (; !lines->Eof(); lines->MoveNext()) {
        indexOfLine.insert(lines->Int(QStringLiteral("LineID")), static_cast<int>(doc.lines.size()));
        // The method type is trimmed and put in capitals because CheckInput() compares it with
        // "CHEQUE" exactly when the loaded lines are saved again.
        doc.lines.append({.methodId = lines->Int(QStringLiteral("PaymentMethodID")),
                          .methodName = lines->Text(QStringLiteral("MethodName")),
                          .methodType = lines->Text(QStringLiteral("MethodType")).trimmed().toUpper(),
                          .amount = lines->Money(QStringLiteral("Amount")),
                          .reference = lines->Text(QStringLiteral("ReferenceNo"))});
    }
    for (; !attrs->Eof(); attrs->MoveNext())
        doc.lines[indexOfLine.value(attrs->Int(QStringLiteral("LineID")))].details.append(
            {attrs->Text(QStringLiteral("AttributeKey")), attrs->Text(QStringLiteral("AttributeValue"))});
    *document = doc;
    return true;
}

// Each filter that is set adds its condition and its values together, which keeps the values in
// the order of their marks.
bool LoadList(Kind kind, const ListFilter& filter, QList<ListRow>* rows)
{
    const KindInfo& k = Info(kind);
    // A receipt an area took for its own documents is listed under whom it names (a family ...).
    const QString partyName = kind == Kind::Receipt
                                  ? mdlReceiptAreaTypes::ShownPartySql(QStringLiteral("h"), QStringLiteral("p.PartyName"))
                                  : QStringLiteral("p.PartyName");
    // Names are filled in first, then arg() puts the party expression in place of %1.
    QString sql = Sql(k, "SELECT h.{key} AS DocID, h.{number} AS DocNo, h.{date} AS DocDate, %1 AS PartyName, h.ReferenceType, "
                         "h.TotalAmount, h.IsCancelled FROM {header} h LEFT JOIN tbl_Party p "
                         "ON p.PartyID = h.PartyID AND p.TenantID = h.TenantID "
                         "WHERE h.TenantID = ? AND h.{date} >= ? AND h.{date} < ?")
                      .arg(partyName);
    // The end is the day after `to`, exclusive, so times within the last day are included: up to
    // 31 May means before 1 June, and a receipt of 31 May at 18:40 is listed.
    QVariantList params{gTenantID, db::DateText(filter.from), db::DateText(filter.to.addDays(1))};
    if (!filter.search.trimmed().isEmpty()) {
        // The search uses the same party expression as the column, so a row is found by the name
        // the list shows. The pattern is bound twice, for number and name.
        sql += Sql(k, " AND (h.{number} LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\')").arg(partyName);
        const QString pattern = db::ContainsPattern(filter.search);
        params << pattern << pattern;
    }
    if (!filter.referenceType.isEmpty() && filter.referenceType != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND h.ReferenceType = ?");
        params << filter.referenceType;
    }
    // A missing flag counts as active. Any other status text adds no condition and lists both.
    if (filter.status == QLatin1String("ACTIVE"))
        sql += QStringLiteral(" AND COALESCE(h.IsCancelled, 0) = 0");
    else if (filter.status == QLatin1String("CANCELLED"))
        sql += QStringLiteral(" AND h.IsCancelled = 1");
    // Newest by id, which can differ from the order of the document dates.
    sql += Sql(k, " ORDER BY h.{key} DESC");

    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs) {
        MsgBox(QStringLiteral("Load") + k.label + QStringLiteral("List Error : ") + error);
        return false;
    }
    // Emptied only once the query has succeeded, so a failed refresh leaves the caller's list as
    // it was.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.id = rs->Int(QStringLiteral("DocID")),
                      .number = rs->Text(QStringLiteral("DocNo")),
                      .date = rs->Date(QStringLiteral("DocDate")),
                      .partyName = rs->Text(QStringLiteral("PartyName")),
                      .referenceType = rs->Text(QStringLiteral("ReferenceType")),
                      .total = rs->Money(QStringLiteral("TotalAmount")),
                      .cancelled = rs->Bool(QStringLiteral("IsCancelled"))});
    return true;
}

namespace {

// The type an area above registered for a document of the kind and the header's reference type.
const mdlReceiptAreaTypes::AreaType* AreaType(const KindInfo& k, const Header& h)
{
    // Null when nothing is registered for the pair. An area may also leave out single functions,
    // so callers test the pointer and then the function they need.
    return mdlReceiptAreaTypes::Find(k.docType, h.referenceType);
}

// Why the document cannot be cancelled, in `refusal` (empty: it can). False with `error` when
// a read failed.
bool CancelRefusal(const KindInfo& k, int id, const Header& h, QString* refusal, QString* error)
{
    // Used twice in a cancellation: before the user is asked, and again inside the transaction,
    // where it catches a cheque returned while the question stood open. The area is asked only
    // when no returned cheque has refused already.
    const std::optional<QString> returned = ReturnedChequeRefusal(k, id, h.number, error);
    if (!returned)
        return false;
    *refusal = *returned;
    if (refusal->isEmpty())
        if (const mdlReceiptAreaTypes::AreaType* area = AreaType(k, h); area && area->refusal)
            *refusal = area->refusal(id);
    return true;
}

// Marks the document cancelled, cancels its uncleared cheques, undoes what an area made
// with it, removes its ledger rows and writes the audit row, inside the caller's transaction.
bool CancelLoaded(const KindInfo& k, int id, const Header& h, QString* error)
{
    // Tested here so that Cancel() and CancelWithin() are both bound by it.
    if (PaysTicketInvoices(k, id)) {
        *error = kPaysInvoices;
        return false;
    }
    if (QString refusal; !CancelRefusal(k, id, h, &refusal, error) || !refusal.isEmpty()) {
        if (!refusal.isEmpty())
            *error = refusal;
        return false;
    }
    // The area's undo runs before the document is marked and its ledger rows are gone. If it
    // fails, nothing further is done and its own text stands in `error`.
    if (const mdlReceiptAreaTypes::AreaType* area = AreaType(k, h); area && area->undo && !area->undo(id, error))
        return false;
    // The list is new, so no cheque is marked kept and each one that is not cleared gets
    // cancelled. Lines and attributes are left in place, and the cancelled document can still be
    // opened.
    QList<CarriedCheque> carried;
    if (!gConn.Execute(Sql(k, "UPDATE {header} SET IsCancelled = 1 WHERE {key} = ? AND TenantID = ?"), {id, gTenantID},
                       error)
        || !CarriedCheques(k, id, &carried, error)
        || !CancelCheques(carried, k.label + QLatin1Char(' ') + h.number + QStringLiteral(" cancelled"), error)
        || !mdlLedger::DeleteLedgerEntries(k.docType, id, error))
        return false;
    mdlAuditLog::WriteAuditLog(k.header, QStringLiteral("CANCEL"), id, id,
                               AuditText(k, QStringLiteral("cancelled"), h.number, h.partyName, h.total));
    return true;
}

} // namespace

// The way with the user in front: right, state and refusals are checked first, so that nobody
// confirms a cancellation these would refuse.
bool Cancel(Kind kind, int id)
{
    const KindInfo& k = Info(kind);
    if (!mdlPermission::IsActionAllowed(k.cancelRight)) {
        MsgBox(mdlPermission::RefusedWithRight(QStringLiteral("No Cancel Permission"), k.cancelRight), MsgButtons::OK,
               MsgIcon::Exclamation);
        return false;
    }
    Document doc;
    if (!Load(kind, id, &doc)) {
        MsgBox(k.label + QStringLiteral(" not found."));
        return false;
    }
    if (doc.header.cancelled) {
        MsgBox(k.label + QStringLiteral(" is already cancelled."));
        return false;
    }
    QString refusal;
    QString readError;
    if (!CancelRefusal(k, id, doc.header, &refusal, &readError) || !refusal.isEmpty()) {
        MsgBox(refusal.isEmpty() ? QStringLiteral("Cancel") + k.label + QStringLiteral(" Error : ") + readError : refusal,
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    const mdlReceiptAreaTypes::AreaType* area = AreaType(k, doc.header);
    // What the area says will be undone is put before the question, so the user agrees to that as
    // well.
    const QString undone = area && area->undoneText ? area->undoneText(id) : QString();
    if (MsgBox(undone.isEmpty() ? k.cancelQuestion : undone + QStringLiteral("\n\n") + k.cancelQuestion, MsgButtons::YesNo,
               MsgIcon::Question)
        != MsgResult::Yes)
        return false;

    QString error;
    // Opened only after the answer, so no transaction is held while the question waits.
    db::Transaction tx(gConn);
    const QString errorLabel = QStringLiteral("Cancel") + k.label + QStringLiteral(" Error : ");
    // `error` stays empty when the transaction itself did not start or commit; the connection's
    // last error is shown then.
    if (!tx.Active() || !CancelLoaded(k, id, doc.header, &error) || !tx.Commit()) {
        MsgBox(errorLabel + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    // After the commit, as with a creation.
    RaiseCancelled(kind, id);
    MsgBox(k.cancelledText);
    return true;
}

// Asks no question and checks no right, which is left to the caller. It sends no notice either:
// the caller uses RaiseCancelled() once its own work is committed. A document already cancelled is
// answered as not found.
bool CancelWithin(Kind kind, int id, QString* error)
{
    Document doc;
    if (!Load(kind, id, &doc) || doc.header.cancelled) {
        *error = Info(kind).label + QStringLiteral(" not found.");
        return false;
    }
    db::Transaction tx(gConn);
    return tx.Active() && CancelLoaded(Info(kind), id, doc.header, error) && tx.Commit();
}

void RaiseCancelled(Kind kind, int id)
{
    mdlNotification::HandleNotification(Info(kind).docType + QStringLiteral("_CANCEL"), id);
}

// Asks the same series as InsertHeader(), for the given day. The save draws its own number, so the
// one shown beforehand is not binding.
QString PreviewNumber(Kind kind, const QDate& day)
{
    return mdlNumberSeries::PreviewNextNumber(Info(kind).docType, 0, day);
}

} // namespace mdlMoneyDoc
