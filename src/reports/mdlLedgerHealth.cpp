/*
 * Compares the tenant's business documents with its ledger rows in two ways. A list of document
 * kinds drives one count per kind of documents without a matching row, and a separate grouped
 * query finds references whose debits and credits differ. The two re-posts share one gate, which
 * asks for the right before it runs a back-fill of mdlCreditNotePosting.
 */
#include "reports/mdlLedgerHealth.h"
#include "sales/mdlCreditNotePosting.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedActionKeys.h"
#include "services/mdlPermission.h"

namespace mdlLedgerHealth {

namespace {

using mdlCreditNotePosting::LiveStatusCondition;
using mdlCreditNotePosting::RefundFlagExpression;

// One kind of business document and the reference types its posting writes.
struct DocumentKind {
    QString source;
    // Table, id column and condition go into the SQL as text, so they must stay constants of the
    // code; the reference types are bound as values.
    QString table;
    QString idColumn;
    QString condition; // SQL over the table's own columns
    // Any one of these on a ledger row counts the document as posted; empty for a kind that is not
    // checked.
    QStringList refTypes;
};

// `statuses` is a ready list of quoted SQL literals, in upper case because the column is raised to
// upper case before the comparison. A null status becomes '' and matches none of them.
QString StatusIn(const char* statuses)
{
    return QStringLiteral("UPPER(COALESCE(Status, '')) IN (%1)").arg(QLatin1String(statuses));
}

// The conditions name their columns without an alias, which works because CountMissing places them
// where only the document's table is in scope. Till sales and till refunds share
// tbl_POSTransaction and are told apart by the refund flag, so a transaction falls under one of
// them at most.
QList<DocumentKind> DocumentKinds()
{
    const QString completed = StatusIn("'COMPLETED'");
    const QString refund = RefundFlagExpression();
    return {
        {QStringLiteral("Sales Invoices"), QStringLiteral("tbl_SalesInvoice"),
         QStringLiteral("InvoiceID"),
         StatusIn("'POSTED', 'COMPLETED'") + QStringLiteral(" AND UPPER(COALESCE(InvoiceType, 'TAX')) = 'TAX'"),
         {QStringLiteral("SALESINVOICE"), QStringLiteral("SALES_INVOICE")}},
        {QStringLiteral("Credit Notes"), QStringLiteral("tbl_CreditNote"), QStringLiteral("CreditNoteID"),
         LiveStatusCondition(), {mdlCreditNotePosting::kCreditNoteRef}},
        {QStringLiteral("Till Sales"), QStringLiteral("tbl_POSTransaction"), QStringLiteral("TransactionID"),
         refund + QStringLiteral(" = 0 AND ") + completed, {QStringLiteral("POSSALE")}},
        {QStringLiteral("Till Refunds"), QStringLiteral("tbl_POSTransaction"), QStringLiteral("TransactionID"),
         refund + QStringLiteral(" = 1 AND ") + completed, {mdlCreditNotePosting::kPOSRefundRef}},
        // A supplier invoice posts only the difference of the supplier's own prices from its
        // receipt, so none of them is missing.
        {QStringLiteral("Supplier Invoices"), QStringLiteral("tbl_SupplierInvoice"),
         QStringLiteral("SupplierInvoiceID"), StatusIn("'RECEIVED', 'POSTED', 'COMPLETED'"), {}},
        {QStringLiteral("Goods Received Notes"), QStringLiteral("tbl_GoodsReceiptNote"), QStringLiteral("GRNID"),
         StatusIn("'RECEIVED', 'POSTED'"), {QStringLiteral("GRN")}},
        {QStringLiteral("Receipts"), QStringLiteral("tbl_Receipt"), QStringLiteral("ReceiptID"),
         QStringLiteral("COALESCE(IsCancelled, 0) = 0"), {QStringLiteral("RECEIPT")}},
        {QStringLiteral("Payments"), QStringLiteral("tbl_Payment"), QStringLiteral("PaymentID"),
         QStringLiteral("COALESCE(IsCancelled, 0) = 0"), {QStringLiteral("PAYMENT")}},
        {QStringLiteral("Purchase Returns"), QStringLiteral("tbl_PurchaseReturn"),
         QStringLiteral("PurchaseReturnID"), StatusIn("'POSTED'"), {QStringLiteral("PURCHASE_RETURN")}},
    };
}

// Documents of the tenant that meet the kind's condition and have no ledger row (of the
// tenant) of one of its reference types.
int CountMissing(const DocumentKind& kind)
{
    // Without this the query would end in an empty "IN ()", which PostgreSQL rejects.
    if (kind.refTypes.isEmpty())
        return 0;
    QStringList marks;
    // The tenant's mark stands before those of the reference types, so its value goes first. Sales
    // invoices give "IN (?, ?)" and three values: the tenant, SALESINVOICE and SALES_INVOICE.
    QVariantList params{gTenantID};
    for (const QString& refType : kind.refTypes) {
        marks << QStringLiteral("?");
        params << refType;
    }
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM %1 d WHERE d.TenantID = ? AND %3 AND NOT EXISTS "
                                     "(SELECT 1 FROM tbl_Ledger l WHERE l.TenantID = d.TenantID "
                                     "AND l.RefID = d.%2 AND l.RefType IN (%4))")
                          .arg(kind.table, kind.idColumn, kind.condition, marks.join(QStringLiteral(", "))),
                      params)
        .toInt();
}

// An empty result means refused, which a caller can tell from 0, a back-fill that ran and posted
// nothing. The right is asked at each call, whatever the screen has checked before.
std::optional<int> Repost(int (*backfill)())
{
    if (!MayCheckLedger()) {
        MsgBox(LedgerCheckRefusal(), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
    }
    return backfill();
}

} // namespace

bool MayCheckLedger()
{
    // The SUPER scope passes without a look at its role. A scope other than SUPER and TENANT is
    // refused even when its role holds the right.
    if (gLoginScope == QLatin1String("SUPER"))
        return true;
    return gLoginScope == QLatin1String("TENANT") && mdlPermission::IsActionAllowed(mdlSeedActionKeys::kLedgerCheckKey);
}

QString LedgerCheckRefusal()
{
    return mdlPermission::DeniedRight(mdlSeedActionKeys::kLedgerCheckKey);
}

QList<MissingPostings> CountMissingPostings()
{
    QList<MissingPostings> counts;
    // Each kind is counted by its own query, so a failure in one leaves the others' counts intact.
    for (const DocumentKind& kind : DocumentKinds())
        counts.append({kind.source, CountMissing(kind)});
    return counts;
}

QString MissingStatus(int count)
{
    // A negative count also reads as "OK".
    if (count <= 0)
        return QStringLiteral("OK");
    return count < 5 ? QStringLiteral("MINOR") : QStringLiteral("ATTENTION");
}

std::optional<UnbalancedList> LoadUnbalancedReferences()
{
    // Rounded to the stored four decimals, so a float sum on SQLite never turns 0.01 into more.
    const QString difference = QStringLiteral("ABS(ROUND(SUM(COALESCE(Debit, 0)) - SUM(COALESCE(Credit, 0)), 4))");
    // The same expression filters and sorts, and its ABS lets an excess on either side count
    // alike. Debits of 100.00 against credits of 99.99 differ by 0.01 and stay out; against 99.98
    // they are listed. Type and id settle equal differences, so the cut falls at the same place
    // each time. One row more than is shown is asked for, 201 for 200.
    auto rs = gConn.Query(QStringLiteral("SELECT RefType, COALESCE(RefID, 0) AS RefID, SUM(COALESCE(Debit, 0)) AS TotalDebit, "
                                         "SUM(COALESCE(Credit, 0)) AS TotalCredit FROM tbl_Ledger "
                                         "WHERE TenantID = ? AND COALESCE(RefType, '') <> '' "
                                         "GROUP BY RefType, COALESCE(RefID, 0) HAVING %1 > 0.01 "
                                         "ORDER BY %1 DESC, RefType, COALESCE(RefID, 0) LIMIT %2")
                              .arg(difference)
                              .arg(kUnbalancedShown + 1),
                          {gTenantID});
    if (!rs)
        return std::nullopt;
    UnbalancedList list;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The extra row only proves that more exist and is not added. With exactly 200 differing
        // references the loop ends by itself and `cut` stays false.
        if (list.rows.size() == kUnbalancedShown) {
            list.cut = true;
            break;
        }
        list.rows.append({rs->Text(QStringLiteral("RefType")), rs->Int(QStringLiteral("RefID")),
                          rs->Money(QStringLiteral("TotalDebit")), rs->Money(QStringLiteral("TotalCredit"))});
    }
    return list;
}

std::optional<int> RepostMissingCreditNotes()
{
    return Repost(mdlCreditNotePosting::BackfillCreditNoteGL);
}

std::optional<int> RepostMissingPOSRefunds()
{
    return Repost(mdlCreditNotePosting::BackfillPOSRefundGL);
}

} // namespace mdlLedgerHealth
