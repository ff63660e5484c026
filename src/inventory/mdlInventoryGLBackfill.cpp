/*
 * Writes the missing ledger rows of sales invoices and goods receipts that are already posted, and
 * reports in plain text how many still lack them. Both back-fills run through one loop: a
 * DocumentKind supplies the table, columns and ledger types for the SQL, and a function posts one
 * document. The loop lists the candidates, then handles each in a transaction of its own that
 * locks the row, checks again that it is open, posts and commits. The first failure ends the run,
 * while documents committed before it stay posted. Everything is limited to the current tenant,
 * and the report only reads.
 */
#include "inventory/mdlInventoryGLBackfill.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlInventoryAccounts.h"
#include "ledger/mdlLedger.h"
#include <functional>

namespace mdlInventoryGLBackfill {

namespace {

using namespace mdlInventoryAccounts;

// These lists are spliced into the SQL as text, not bound, so they must remain constants. The type
// a back-fill writes has to be in its list, or a second run would find the document open and post
// it again.
const QString kInvoiceRefs = QStringLiteral("('SALESINVOICE', 'SALES_INVOICE')");
const QString kGrnRefs = QStringLiteral("('GRN', 'GOODS_RECEIPT')");
const QString kSalesInvoiceRef = QStringLiteral("SALESINVOICE");

// ZeroValue and PassedOver both leave a document without rows, so a later run selects it again;
// PassedOver is not counted in the result.
enum class Outcome { Posted, ZeroValue, PassedOver, Failed };

// One kind of document the back-fill posts.
struct DocumentKind {
    QString table;
    QString idColumn;
    QString numberColumn;
    // Column names carry no alias, because Claim uses the condition on the bare table and Backfill
    // on the table as d.
    QString statusCondition; // over the table's own columns
    QString refTypes;        // the ledger rows that mark it as posted
    QString errorPrefix;
};

DocumentKind InvoiceKind()
{
    return {QStringLiteral("tbl_SalesInvoice"), QStringLiteral("InvoiceID"), QStringLiteral("InvoiceNo"),
            QStringLiteral("Status = 'POSTED'"), kInvoiceRefs, QStringLiteral("Backfill SI error: ")};
}

DocumentKind GrnKind()
{
    // The parentheses matter: the condition is appended with AND, and without them the OR would
    // let in receipts without a status from other tenants.
    return {QStringLiteral("tbl_GoodsReceiptNote"), QStringLiteral("GRNID"), QStringLiteral("GRNNo"),
            QStringLiteral("(Status = 'POSTED' OR Status IS NULL)"), kGrnRefs, QStringLiteral("Backfill GRN error: ")};
}

// An empty optional means the query failed, which callers must keep apart from a count of 0.
std::optional<int> CountOf(const QString& sql, const QVariantList& params, QString* error)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? 0 : rs->Value(0).toInt();
}

// Locks the document's row, so a second workstation's back-fill waits here and then finds
// the rows this one wrote; `open` tells whether it is still posted and without rows.
bool Claim(const DocumentKind& kind, int id, bool* open, QString* error)
{
    // The update changes no value; it is there for the row lock, which lasts until the caller's
    // transaction ends.
    int claimed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE %1 SET TenantID = TenantID WHERE %2 = ? AND TenantID = ? AND %3")
                           .arg(kind.table, kind.idColumn, kind.statusCondition),
                       {id, gTenantID}, error, &claimed))
        return false;
    // No match means the document has since left the posted status or is gone: no error, and
    // `open` stays false.
    if (claimed == 0)
        return true;
    const std::optional<int> rows = CountOf(
        QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType IN %1 AND RefID = ?")
            .arg(kind.refTypes),
        {gTenantID, id}, error);
    if (!rows)
        return false;
    *open = *rows == 0;
    return true;
}

Outcome PostInvoiceRows(int id, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT CustomerID, InvoiceDate, InvoiceNo, SubTotal, TaxAmount, Total "
                                         "FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {id, gTenantID}, error);
    if (!rs || rs->Eof())
        return Outcome::Failed;
    const int customerHead = GetCustomerAccountID(rs->Int(QStringLiteral("CustomerID")));
    const int salesHead = GetSalesAccountID();
    const int taxHead = GetSalesTaxAccountID();
    // Checked before the first row is written, so an invoice passed over here has nothing to undo.
    if (customerHead <= 0 || salesHead <= 0)
        return Outcome::PassedOver;
    const QDateTime date = rs->IsNull(QStringLiteral("InvoiceDate")) ? QDateTime::currentDateTime()
                                                                    : rs->DateTime(QStringLiteral("InvoiceDate"));
    const QString number = rs->Text(QStringLiteral("InvoiceNo"));
    const QString narration = QStringLiteral("Sales Invoice %1 (backfill)").arg(number);
    const Currency tax = rs->Money(QStringLiteral("TaxAmount"));
    // The customer is debited with the total, and sales and tax are credited. A subtotal of 100
    // with tax of 15 gives a debit of 115 against credits of 100 and 15; a tax of 0 writes no row.
    // The chain stops at the first row that fails.
    const bool rowsDone =
        mdlLedger::PostLedger(date, customerHead, rs->Money(QStringLiteral("Total")), {}, kSalesInvoiceRef, id, narration)
        && mdlLedger::PostLedger(date, salesHead, {}, rs->Money(QStringLiteral("SubTotal")), kSalesInvoiceRef, id,
                                 narration)
        && (tax <= Currency() || taxHead <= 0
            || mdlLedger::PostLedger(date, taxHead, {}, tax, kSalesInvoiceRef, id,
                                     QStringLiteral("Sales tax %1 (backfill)").arg(number)));
    if (!rowsDone) {
        *error = gConn.LastError();
        return Outcome::Failed;
    }
    // Cost rows have their own reference type, which does not mark an invoice as posted. An
    // invoice selected for its missing sales rows may therefore have them already, and posting
    // them again would double the cost.
    const std::optional<int> costRows = CountOf(
        QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ?"),
        {gTenantID, kCogsRef, id}, error);
    if (!costRows)
        return Outcome::Failed;
    return *costRows > 0 || PostInvoiceCOGS(id, date, number, error) ? Outcome::Posted : Outcome::Failed;
}

Outcome PostGrnRows(int id, QString* error)
{
    // PostGRNToGL succeeds without writing rows for such a receipt, so without this test it would
    // be counted as posted.
    if (GetGrnValue(id) <= Currency())
        return Outcome::ZeroValue;
    return PostGRNToGL(id, error) ? Outcome::Posted : Outcome::Failed;
}

// One document: claim, post and commit together; nothing of it stays after a failure.
Outcome PostOne(const DocumentKind& kind, int id, const std::function<Outcome(int, QString*)>& post, QString* error)
{
    // Look-ups return 0 when their query fails. A failed GetGrnValue would pass for a receipt of
    // zero value, and only the changed error count gives it away.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Outcome::Failed;
    bool open = false;
    if (!Claim(kind, id, &open, error))
        return Outcome::Failed;
    if (!open)
        return Outcome::PassedOver;
    const Outcome outcome = post(id, error);
    // A look-up that swallowed its error fails the document too.
    if (outcome == Outcome::Failed || gConn.ErrorCount() != errorsBefore || !tx.Commit()) {
        if (error->isEmpty())
            *error = gConn.LastError();
        return Outcome::Failed;
    }
    return outcome;
}

BackfillResult Backfill(const DocumentKind& kind, const std::function<Outcome(int, QString*)>& post)
{
    BackfillResult result;
    // Done ahead of the loop, so the standard heads do not depend on the transaction of a single
    // document.
    EnsureInventoryAccounts();
    QString error;
    // This list is only a first selection; another workstation may post a document before its turn
    // comes, which is why Claim checks again.
    auto rs = gConn.Query(QStringLiteral("SELECT d.%2, d.%3 FROM %1 d WHERE d.TenantID = ? AND %4 AND NOT EXISTS "
                                         "(SELECT 1 FROM tbl_Ledger l WHERE l.TenantID = d.TenantID "
                                         "AND l.RefType IN %5 AND l.RefID = d.%2) ORDER BY d.%2")
                              .arg(kind.table, kind.idColumn, kind.numberColumn, kind.statusCondition,
                                   kind.refTypes),
                          {gTenantID}, &error);
    if (!rs) {
        result.error = kind.errorPrefix + error;
        return result;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        const int id = rs->Int(kind.idColumn);
        switch (PostOne(kind, id, post, &error)) {
        case Outcome::Posted:
            ++result.posted;
            break;
        case Outcome::ZeroValue:
            ++result.zeroValue;
            break;
        case Outcome::PassedOver:
            break;
        case Outcome::Failed:
            // The counts so far are returned with the error, and a new run skips the documents
            // already posted because they now have rows.
            result.error = QStringLiteral("%1%2 (%3 %4)").arg(kind.errorPrefix, error, rs->Text(kind.numberColumn)).arg(id);
            return result;
        }
    }
    return result;
}

// A figure that cannot be read shows as 0.
int Figure(const QString& sql)
{
    return CountOf(sql, {gTenantID}, nullptr).value_or(0);
}

// The negative width pads the caption on the right to 22 characters: "Tax Payable:" has 12 and
// gets 10 spaces, so the values line up.
QString Line(const char* caption, int value)
{
    return QStringLiteral("  %1%2\r\n").arg(QLatin1String(caption), -22).arg(value);
}

} // namespace

BackfillResult BackfillSalesInvoiceGL()
{
    return Backfill(InvoiceKind(), PostInvoiceRows);
}

BackfillResult BackfillGrnGL()
{
    return Backfill(GrnKind(), PostGrnRows);
}

QString GetInventoryGLStatus()
{
    // It needs a name to live until the function returns; an unnamed temporary would end with this
    // statement, and the look-ups below could then create heads.
    const LookupOnly readOnly;
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("INVENTORY <-> ACCOUNTS GL STATUS") + crlf + QString(40, u'=') + crlf + crlf
        + QStringLiteral("Required accounts:") + crlf;
    text += Line("Sales of Goods:", GetSalesAccountID());
    text += Line("Cost of Goods Sold:", GetCOGSAccountID());
    text += Line("Inventory (asset):", GetInventoryAccountID());
    text += Line("Tax Payable:", GetSalesTaxAccountID());
    text += Line("Accounts Receivable:", GetReceivablesAccountID());
    text += Line("Accounts Payable:", GetPayablesAccountID());
    text += Line("Cash in Hand:", GetCashAccountID());

    // DISTINCT because a document has several ledger rows: an invoice with customer, sales and tax
    // rows counts once, not three times.
    const QString distinctRefs =
        QStringLiteral("SELECT COUNT(DISTINCT RefID) FROM tbl_Ledger WHERE TenantID = ? AND RefType IN %1");
    const int invoices = Figure(QStringLiteral("SELECT COUNT(*) FROM tbl_SalesInvoice WHERE TenantID = ? "
                                               "AND Status = 'POSTED'"));
    const int invoicesWithRows = Figure(distinctRefs.arg(kInvoiceRefs));
    const int grns = Figure(QStringLiteral("SELECT COUNT(*) FROM tbl_GoodsReceiptNote WHERE TenantID = ? "
                                           "AND (Status = 'POSTED' OR Status IS NULL)"));
    const int grnsWithRows = Figure(distinctRefs.arg(kGrnRefs));
    text += crlf + QStringLiteral("Sales Invoices:") + crlf;
    text += Line("Posted invoices:", invoices);
    text += Line("With ledger entries:", invoicesWithRows);
    text += Line("Missing ledger rows:", invoices - invoicesWithRows);
    text += crlf + QStringLiteral("GRNs:") + crlf;
    text += Line("Posted GRNs:", grns);
    text += Line("With ledger entries:", grnsWithRows);
    text += Line("Missing ledger rows:", grns - grnsWithRows);
    return text;
}

} // namespace mdlInventoryGLBackfill
