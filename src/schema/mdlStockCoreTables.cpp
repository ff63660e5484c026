#include "mdlStockCoreTables.h"
#include "SeedTable.h"
#include "LaterSchema.h"
#include "mdlSeedInventory.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlStockCoreTables {

namespace {

using LaterSchema::PlainIndex;

// A product's movements and its balance before a day read from this index alone, and so does the
// last stock-in per product and branch (aging), one grouped pass in product order. Wider rather
// than a second index: a posted line still changes one page of it. An older layout carries only
// the columns it has.
db::Index ProductMovementIndex()
{
    QStringList carried;
    for (const QString& column : {QStringLiteral("BranchID"), QStringLiteral("CreatedDate"), QStringLiteral("MovementDate"),
                                  QStringLiteral("MovementType"), QStringLiteral("TransactionType")})
        if (db::ColumnExists(QStringLiteral("tbl_StockLedger"), column))
            carried << column;
    return LaterSchema::CoveringIndex(QStringLiteral("IX_StockLedger_Product_Movement"),
                                      {QStringLiteral("TenantID"), QStringLiteral("ProductID"),
                                       QStringLiteral("TransactionDate"), QStringLiteral("QuantityMoved")},
                                      carried);
}

// Indexes on the base stock tables that every movement reads by.
QList<std::pair<const char*, db::Index>> MovementIndexes()
{
    return {
        {"tbl_Stock", PlainIndex("IX_Stock_Tenant_Branch_Product", {"TenantID", "BranchID", "ProductID", "BatchCode"})},
        {"tbl_StockLedger", ProductMovementIndex()},
        // A document's movements, summed by its reference when its cost is posted or returned.
        {"tbl_StockLedger", PlainIndex("IX_StockLedger_Tenant_Reference", {"TenantID", "ReferenceDocType", "ReferenceDocID"})},
        {"tbl_Product", PlainIndex("IX_Product_Tenant_Code", {"TenantID", "ProductCode"})},
        {"tbl_Barcode", PlainIndex("IX_Barcode_Tenant_Value", {"TenantID", "BarcodeValue"})},
        // The search dialogs list products by name with each one's stock and a barcode match:
        // per product, not per branch, without these every listed product reads the whole table.
        // No quantity in it: PostgreSQL then rewrites a sold row in place (HOT), where one new
        // version and index entry per sale would pile up dead rows on the few rows a till sells.
        {"tbl_Stock", PlainIndex("IX_Stock_ProductID", {"ProductID"})},
        {"tbl_Barcode", PlainIndex("IX_Barcode_Product_Value", {"ProductID", "BarcodeValue"})},
        {"tbl_Product", PlainIndex("IX_Product_Tenant_Name", {"TenantID", "ProductName"})},
        // A count's lines are read by product when its variances are applied.
        {"tbl_StockTakeLine", PlainIndex("IX_StockTakeLine_Take_Product", {"StockTakeID", "ProductID"})},
        {"tbl_StockTake", PlainIndex("IX_StockTake_Tenant_No", {"TenantID", "StockTakeNo"})},
        {"tbl_StockTransfer", PlainIndex("IX_StockTransfer_Tenant_Status", {"TenantID", "Status"})},
        // A transfer's lines are replaced and moved by their transfer.
        {"tbl_StockTransferLine", PlainIndex("IX_StockTransferLine_Transfer", {"TransferID", "TransferLineID"})},
    };
}

// An older writer's movements, which carry no MovementDate, in the order of their own date: the
// stock ledger of movements merges them with the rest without passing every newer row.
db::Index OlderMovementIndex()
{
    db::Index index = PlainIndex("IX_StockLedger_Tenant_OlderDate", {"TenantID", "TransactionDate", "StockLedgerID"});
    index.where = QStringLiteral("MovementDate IS NULL");
    return index;
}

// Each product's last issue (slow-moving items), read from this index alone in product order:
// only the issues are in it, a third of the ledger or less. The report asks with the same filter.
// PostgreSQL only: on SQLite it made a 50-line transfer post a quarter slower, and the report
// passes the ledger there in a third of a second without it.
db::Index LastIssueIndex()
{
    db::Index index = PlainIndex("IX_StockLedger_Product_LastIssue",
                                 {"TenantID", "ProductID", "MovementDate", "TransactionDate"});
    index.where = QStringLiteral("UPPER(COALESCE(MovementType, TransactionType)) = 'OUT'");
    return index;
}

// The inventory reports: a period of movements under either date column, and a period's
// posted sales. An older layout still without one of the columns goes without the index.
QList<std::pair<const char*, db::Index>> ReportIndexes()
{
    const std::pair<const char*, db::Index> wanted[] = {
        {"tbl_StockLedger", PlainIndex("IX_StockLedger_Tenant_MovementDate", {"TenantID", "MovementDate"})},
        {"tbl_StockLedger", PlainIndex("IX_StockLedger_Tenant_TransactionDate", {"TenantID", "TransactionDate"})},
        {"tbl_SalesInvoice", PlainIndex("IX_SalesInvoice_Tenant_Status_Date", {"TenantID", "Status", "InvoiceDate"})},
    };
    QList<std::pair<const char*, db::Index>> indexes;
    for (const auto& [table, index] : wanted) {
        const QString name = QString::fromLatin1(table); // clang before 16 captures no binding
        if (std::all_of(index.columns.begin(), index.columns.end(),
                        [&name](const QString& column) { return db::ColumnExists(name, column); }))
            indexes.append({table, index});
    }
    // The older movements' index needs the column of its filter as well, and so does the last issue's.
    const auto ledgerHas = [](const char* column) {
        return db::ColumnExists(QStringLiteral("tbl_StockLedger"), QString::fromLatin1(column));
    };
    if (ledgerHas("MovementDate") && ledgerHas("TransactionDate")) {
        indexes.append({"tbl_StockLedger", OlderMovementIndex()});
        if (gConn.GetBackend() == db::Backend::PostgreSQL && ledgerHas("MovementType") && ledgerHas("TransactionType"))
            indexes.append({"tbl_StockLedger", LastIssueIndex()});
    }
    return indexes;
}

struct DefaultReason {
    const char* code;
    const char* name;
    const char* direction;
};

constexpr DefaultReason kDefaultReasons[] = {
    {"DMG", "Damaged", "OUT"},           {"EXP", "Expired", "OUT"},
    {"LOSS", "Lost/Stolen", "OUT"},      {"FOUND", "Found in count", "IN"},
    {"CORR", "Counting correction", "BOTH"}, {"PROMO", "Promotional issue", "OUT"},
    {"RETURN", "Customer return", "IN"}, {"PROD", "Production output", "IN"},
};

} // namespace

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        // FefoDate is the expiry, or 2099-12-31 for a batch that does not expire: the
        // first-expiry order then reads straight from the index.
        {"tbl_Batch",
         {Key("BatchID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), Text("BatchCode", 50).NotNull(),
          DateTime("ExpiryDate"), DateTime("ManufacturedDate"), Int("SupplierID"), Int("GRNID"), Int("GRNLineID"),
          Money("UnitCost", "0"), Text("Status", 20, "'ACTIVE'"), Text("Notes", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Date("FefoDate")},
         {PlainIndex("IX_Batch_FEFO", {"TenantID", "ProductID", "FefoDate", "BatchID"}),
          PlainIndex("IX_Batch_Code", {"TenantID", "ProductID", "BatchCode"})}},
        {"tbl_StockBatchBalance",
         {Key("BalanceID"), Int("TenantID").NotNull(), Int("BranchID").NotNull(), Int("ProductID").NotNull(),
          Int("BatchID").NotNull(), Dec("QuantityOnHand", 18, 4, "0"), Dec("QuantityReserved", 18, 4, "0"),
          DateTime("LastMovementDate", kDefaultNow)},
         {PlainIndex("IX_BatchBalance_Lookup", {"TenantID", "BranchID", "ProductID", "BatchID"})}},
        // ReferenceLineID names the document line a movement served, so a line is
        // allocated once.
        {"tbl_BatchMovement",
         {Key("MovementID"), Int("TenantID").NotNull(), Int("BranchID").NotNull(), Int("BatchID").NotNull(),
          Int("ProductID").NotNull(), DateTime("MovementDate", kDefaultNow), Text("MovementType", 20).NotNull(),
          Dec("Quantity", 18, 4).NotNull(), Text("ReferenceType", 30), Int("ReferenceID"), Int("ReferenceLineID"),
          Text("Notes", 200), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_BatchMovement_Ref", {"TenantID", "ReferenceType", "ReferenceID", "ReferenceLineID"})}},
        {"tbl_ProductUOM",
         {Key("ProductUOMID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), Text("UOMCode", 20).NotNull(),
          Text("UOMName", 80), Dec("ConversionFactor", 18, 6, "1"), Bit("IsBase", "0"), Bit("IsPurchaseDefault", "0"),
          Bit("IsSaleDefault", "0"), Text("Barcode", 50), Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow)},
         {[] {
             db::Index index = PlainIndex("IX_ProductUOM_Lookup", {"TenantID", "ProductID", "IsActive"});
             index.include = {"UOMCode", "ConversionFactor", "IsBase"};
             return index;
         }(),
          // The till finds a unit by its barcode.
          PlainIndex("IX_ProductUOM_Barcode", {"TenantID", "Barcode"})}},
        {"tbl_AdjustReason",
         {Key("ReasonID"), Int("TenantID").NotNull(), Text("ReasonCode", 20).NotNull(),
          Text("ReasonName", 100).NotNull(), Text("DirectionType", 10, "'BOTH'"), Bit("IsActive", "1"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_AdjustReason_Tenant", {"TenantID", "IsActive"})}},
        {"tbl_LandedCost",
         {Key("LandedCostID"), Int("TenantID").NotNull(), Int("PurchaseOrderID").NotNull(),
          Text("CostType", 50).NotNull(), Money("CostAmount", "0"), Text("AllocationMethod", 20, "'BYVALUE'"),
          Text("Notes", 500), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {}},
        {"tbl_StockReservation",
         {Key("ReservationID"), Int("TenantID").NotNull(), Int("BranchID").NotNull(), Int("ProductID").NotNull(),
          Dec("Quantity", 18, 4, "0"), Text("RefDocType", 50), Int("RefDocID"), Text("Status", 20, "'ACTIVE'"),
          DateTime("ExpiresOn"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_StockReservation_Product", {"TenantID", "BranchID", "ProductID", "Status"}),
          PlainIndex("IX_StockReservation_Doc", {"TenantID", "RefDocType", "RefDocID"})}},
        // Opening stock batches (DRAFT, APPROVED, POSTED) and their lines, which belong to
        // the batch and carry no tenant of their own.
        {"tbl_OpeningStockBatch",
         {Key("BatchID"), Int("TenantID").NotNull(), Int("BranchID").NotNull(), Text("Status", 20, "'DRAFT'"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("ApprovedBy"), DateTime("ApprovedDate"),
          Int("PostedBy"), DateTime("PostedDate"), Text("Notes", 500), Date("OpeningDate")},
         {PlainIndex("IX_OpeningStockBatch_Tenant", {"TenantID", "BatchID"})}},
        {"tbl_OpeningStockLine",
         {Key("LineID"), Int("BatchID").NotNull(), Int("ProductID").NotNull(), Dec("Quantity", 18, 4, "0"),
          Money("UnitCost", "0"), Text("Notes", 200), Text("BatchCode", 50), Date("ExpiryDate")},
         {PlainIndex("IX_OpeningStockLine_Batch", {"BatchID", "LineID"})}},
    };
}

namespace {

// A stock row changes with every sale and movement of its product. On PostgreSQL each change
// writes a new version of the row; with room left on the row's page (and no changed column in
// an index) the new version stays on the page and the indexes keep their one entry, where on a
// full page every change adds an index entry that the next lookups of the row read past.
bool KeepRoomForStockChanges()
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true;
    const QVariant options =
        ExecScalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE relname = 'tbl_stock'"));
    return options.toString().contains(QLatin1String("fillfactor=80"))
        || gConn.Execute(QStringLiteral("ALTER TABLE tbl_Stock SET (fillfactor = 80)"));
}

} // namespace

bool EnsureStockCoreSchema()
{
    // IX_StockLedger_Tenant_Product_Date: the balance index leads with the same columns, and a
    // second index by product only cost every posted line another scattered page.
    // IX_Stock_Product: held the available quantity, which every sale changes (IX_Stock_ProductID).
    bool dropped = true;
    for (const QString& retired : {QStringLiteral("IX_StockLedger_Tenant_Product_Date"), QStringLiteral("IX_Stock_Product")})
        dropped = (!db::IndexExists(retired) || gConn.Execute(QStringLiteral("DROP INDEX ") + retired)) && dropped;
    return LaterSchema::Ensure(Tables(), MovementIndexes() + ReportIndexes()) && dropped
        && KeepRoomForStockChanges();
}

bool SeedDefaultAdjustReasons(int tenantId)
{
    const std::optional<int> count =
        mdlSeedInventory::FirstInt(QStringLiteral("SELECT COUNT(*) FROM tbl_AdjustReason WHERE TenantID = ?"), {tenantId});
    if (!count)
        return false;
    if (*count > 0)
        return true;
    QList<QVariantList> rows;
    for (const DefaultReason& r : kDefaultReasons)
        rows << QVariantList{QString::fromLatin1(r.code), QString::fromLatin1(r.name), QString::fromLatin1(r.direction), 1};
    return SeedTable::InsertMissing(QStringLiteral("tbl_AdjustReason"),
                                    {QStringLiteral("ReasonCode"), QStringLiteral("ReasonName"),
                                     QStringLiteral("DirectionType"), QStringLiteral("IsActive")},
                                    1, rows, {{QStringLiteral("TenantID"), tenantId}})
        >= 0;
}

bool SeedDefaultAdjustReasonsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedDefaultAdjustReasons);
}

} // namespace mdlStockCoreTables
