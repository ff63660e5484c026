/*
 * Creates a fixed list of indexes on document tables, each only where its table and columns are
 * present. EnsureOwnWorkIndexes walks the pairs from Indexes, checks the database before each one
 * and folds the results into a single answer.
 */
#include "mdlOwnWorkIndexes.h"
#include "LaterSchema.h"
#include "core/db/SchemaBuilder.h"
#include <algorithm>

namespace mdlOwnWorkIndexes {

namespace {

using LaterSchema::PlainIndex;

// A table appears once for each of its indexes. The tenant and the user come before the date, so
// one user's documents over a span of days lie together in the index.
QList<std::pair<const char*, db::Index>> Indexes()
{
    return {
        {"tbl_SalesInvoice", PlainIndex("IX_SalesInvoice_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
        {"tbl_StockTake", PlainIndex("IX_StockTake_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
        {"tbl_StockTransfer", PlainIndex("IX_StockTransfer_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
        {"tbl_GoodsReceiptNote", PlainIndex("IX_GoodsReceiptNote_EnteredBy", {"TenantID", "ReceivedBy", "CreatedDate"})},
        {"tbl_GoodsReceiptNote", PlainIndex("IX_GoodsReceiptNote_Tenant_Status", {"TenantID", "Status"})},
        {"tbl_PurchaseOrder", PlainIndex("IX_PurchaseOrder_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
        {"tbl_PurchaseOrder", PlainIndex("IX_PurchaseOrder_Tenant_Status", {"TenantID", "Status"})},
        {"tbl_POSShift", PlainIndex("IX_POSShift_Cashier_Opened", {"TenantID", "CashierUserID", "OpenedDate"})},
        {"tbl_POSTransaction", PlainIndex("IX_POSTransaction_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
        {"tbl_TicketInvoice", PlainIndex("IX_TicketInvoice_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
        {"tbl_Receipt", PlainIndex("IX_Receipt_EnteredBy", {"TenantID", "CreatedBy", "CreatedDate"})},
    };
}

} // namespace

bool EnsureOwnWorkIndexes()
{
    bool ok = true;
    for (const auto& [name, index] : Indexes()) {
        const QString table = QString::fromLatin1(name);
        // The columns are looked up only when the table exists. An index that fails this test is
        // skipped and does not turn the result false.
        const bool hasColumns = db::TableExists(table)
                                && std::ranges::all_of(index.columns, [&table](const QString& column) {
                                       return db::ColumnExists(table, column);
                                   });
        // The creation stands to the left of `&& ok`, so it still runs after an earlier index has
        // failed.
        if (hasColumns)
            ok = db::CreateIndexIfMissing(table, index) && ok;
    }
    return ok;
}

} // namespace mdlOwnWorkIndexes
