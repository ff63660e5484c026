/*
 * Describes which columns the document tables must have and which pairs of names hold the same
 * fact, and brings existing tables into line with that. ReconcileV524Schema passes each layout to
 * Reconcile, which opens a TableColumns, adds the missing columns and then copies older names into
 * newer ones. TableColumns keeps the table's column names in memory, so a column just added counts
 * as present for the copies that follow.
 */
#include "mdlTwinColumns.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlTwinColumns {

namespace {

// The document tables whose newer column names older releases lack.
QList<TwinTable> OtherLayouts()
{
    using namespace db;
    // Each entry is the table, the columns to add and the pairs as older name, newer name. The
    // newer name of a pair must also be in the column list, or its copy is skipped where the table
    // lacks it. Columns such as SupplierBillNumber have no older name and are only added.
    return {
        {"tbl_PurchaseOrder",
         {Text("PONumber", 50), Money("GrandTotal", "0")},
         {{"PONo", "PONumber"}, {"Total", "GrandTotal"}}},
        {"tbl_GoodsReceiptNote",
         {Text("GRNNumber", 50), Int("POID")},
         {{"GRNNo", "GRNNumber"}, {"PurchaseOrderID", "POID"}}},
        {"tbl_GoodsReceiptNoteLine", {Dec("Accepted", 18, 4)}, {{"QuantityAccepted", "Accepted"}}},
        {"tbl_SalesInvoice",
         {Text("InvoiceNumber", 50), Money("GrandTotal", "0"), Money("PaidAmount", "0")},
         {{"InvoiceNo", "InvoiceNumber"}, {"Total", "GrandTotal"}, {"AmountPaid", "PaidAmount"}}},
        {"tbl_SupplierInvoice",
         {Int("InvoiceID"), Text("InvoiceNumber", 50), Money("GrandTotal", "0"), Text("SupplierBillNumber", 50),
          Int("GRNID"), Int("POID")},
         {{"SupplierInvoiceNo", "InvoiceNumber"}, {"Total", "GrandTotal"}}},
        {"tbl_SupplierInvoiceLine",
         {Int("InvoiceID"), Dec("TaxRate", 5, 2, "0"), Money("TaxAmount", "0"), Money("LineTotal", "0")},
         {{"SupplierInvoiceID", "InvoiceID"}, {"LineAmount", "LineTotal"}}},
        {"tbl_PurchaseOrderLine",
         {Dec("Quantity", 18, 4), Int("POID"), Money("LineTotal", "0")},
         {{"QuantityOrdered", "Quantity"}, {"PurchaseOrderID", "POID"}, {"LineAmount", "LineTotal"}}},
        {"tbl_SalesInvoiceLine",
         {Money("DiscountAmount", "0"), Money("TaxAmount", "0"), Money("LineTotal", "0")},
         {{"LineAmount", "LineTotal"}}},
    };
}

// False when the table does not exist.
bool Reconcile(const TwinTable& layout)
{
    TableColumns table(layout.table);
    if (!table.Exists())
        return false;
    // Columns come before copies, because CopyWhereNull skips a pair with a missing side. Results
    // are not checked here, so true means the table exists, not that every statement succeeded.
    for (const db::Column& column : layout.columns)
        table.Add(column);
    for (const Twin& twin : layout.twins)
        table.CopyWhereNull(twin.source, twin.target);
    return true;
}

} // namespace

TwinTable CreditNoteLayout()
{
    using namespace db;
    return {"tbl_CreditNote",
            {Int("CustomerPartyID"), Int("CustomerID"), Int("OriginalInvoiceID"), Int("InvoiceID"),
             DateTime("IssueDate"), DateTime("CreditDate"), Money("Amount", "0"), Money("Total", "0"),
             Money("UsedAmount", "0"), Money("AmountUsed", "0"), Money("BalanceAmount", "0"),
             Text("Reason", 500), Text("ReasonCode", 50), Text("NotesDescription", 500), Money("SubTotal", "0"),
             Money("TaxAmount", "0")},
            {{"CustomerPartyID", "CustomerID"},
             {"OriginalInvoiceID", "InvoiceID"},
             {"IssueDate", "CreditDate"},
             {"Amount", "Total"},
             {"UsedAmount", "AmountUsed"},
             {"Reason", "ReasonCode"}}};
}

TwinTable StockLedgerLayout()
{
    using namespace db;
    // Only the newer names are listed as columns. RepairStockLedgerSchema looks up each pair's
    // second name in this list to get its definition, so a new pair needs its column added here
    // too.
    return {"tbl_StockLedger",
            {DateTime("MovementDate"), Text("MovementType", 30), Dec("Quantity", 18, 4), Text("Notes", 500),
             Text("ReferenceType", 50), Int("ReferenceID")},
            {{"TransactionDate", "MovementDate"},
             {"TransactionType", "MovementType"},
             {"QuantityMoved", "Quantity"},
             {"Narration", "Notes"},
             {"ReferenceDocType", "ReferenceType"},
             {"ReferenceDocID", "ReferenceID"}}};
}

// Credit notes go first and alone get a follow-up statement, run only if the table exists. A Total
// of 800 with 300 used and an empty balance gives 500.
void ReconcileV524Schema()
{
    // After the copies, so Total and AmountUsed hold the values of either layout.
    if (Reconcile(CreditNoteLayout()))
        gConn.Execute(QStringLiteral("UPDATE tbl_CreditNote SET BalanceAmount = "
                                     "COALESCE(Total, 0) - COALESCE(AmountUsed, 0) "
                                     "WHERE BalanceAmount IS NULL OR BalanceAmount = 0"));
    Reconcile(StockLedgerLayout());
    for (const TwinTable& layout : OtherLayouts())
        Reconcile(layout);
}

// One query for the names (the catalogue views are slow on some databases).
TableColumns::TableColumns(const QString& table) : m_table(table)
{
    // The table name becomes part of the SQL text, since an identifier cannot be bound as a
    // parameter, so it is checked first. After an early return Exists() is false, Add fails and
    // copies are skipped.
    if (!db::IsSafeIdentifier(table) || !db::TableExists(table))
        return;
    // LIMIT 0 fetches no rows, but the result still carries the field names.
    auto rs = gConn.Query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
    if (!rs)
        return;
    m_exists = true;
    // Upper-cased to match Has, because PostgreSQL reports unquoted names in lower case.
    for (const QString& name : rs->FieldNames())
        m_names.insert(name.toUpper());
}

bool TableColumns::Add(const db::Column& column)
{
    if (!m_exists || !db::AddColumnIfMissing(m_table, column))
        return false;
    m_names.insert(column.name.toUpper());
    return true;
}

CopyResult TableColumns::CopyWhereNull(const QString& source, const QString& target, QString* error)
{
    if (!Has(source) || !Has(target) || !db::IsSafeIdentifier(source) || !db::IsSafeIdentifier(target))
        return CopyResult::Skipped;
    // For TransactionDate into MovementDate this sets MovementDate = TransactionDate where
    // MovementDate is NULL and TransactionDate is not. Filled cells no longer match, so running it
    // again does not overwrite them.
    const bool ok = gConn.Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL AND %3 IS NOT NULL")
                                      .arg(m_table, target, source),
                                  {}, error);
    return ok ? CopyResult::Copied : CopyResult::Failed;
}

} // namespace mdlTwinColumns
