/*
 * Lays out seven product and stock tables as plain data: the list is built afresh on each call and
 * no SQL runs here. An entry holds the table name, its columns with the key first, and a further
 * list that is empty for all seven. The tables meet through integer columns that share a name:
 * barcodes, stock, ledger rows and count lines carry ProductID, stock and counts carry
 * WarehouseID, and count lines carry StockTakeID. No relation is declared between them, so the
 * layout alone does not keep those ids matching. A count line has no TenantID; its tenant is
 * reached through its StockTakeID.
 */
#include "mdlStockTableDefs.h"

namespace mdlStockTableDefs {

QList<db::TableDef> Tables()
{
    using namespace db;
    // Quantities are decimal: products sold by weight or volume hold fractions.
    return {
        {"tbl_Product",
         {Key("ProductID"), Int("TenantID"), Int("BranchID"), Text("ProductCode", 50),
          Text("ProductName", 255), Text("Description", 500), Text("Category", 100),
          Text("SubCategory", 100), Text("Manufacturer", 100), Text("UnitOfMeasure", 20),
          Money("PurchasePrice", "0"), Money("SalesPrice", "0"), Money("CostPrice", "0"),
          Dec("ProfitMargin", 5, 2, "0"), Dec("ReorderLevel", 18, 4, "10"),
          Dec("MinStock", 18, 4, "5"), Dec("MaxStock", 18, 4, "100"), Bit("IsBatchEnabled", "0"),
          Bit("IsSerialEnabled", "0"), Bit("HasExpiry", "0"), Bit("TaxApplicable", "1"),
          Dec("TaxRate", 5, 2, "0"), Text("TaxCode", 50), Int("AccountHeadID"),
          Bit("IsActive", "1"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Int("ModifiedBy"), DateTime("ModifiedDate"), Money("LastPurchasePrice", "0"), Money("AverageCost", "0"),
          Bit("AutoUpdateCost", "1"), Bit("AutoUpdateAvgCost", "1"), Bit("AutoUpdateSellingPrice", "0"),
          Dec("ProfitMarginPct", 5, 2, "0"), DateTime("LastPurchaseDate"), Bit("HasVariants", "0"),
          Bit("IsSerialTracked", "0"), Text("PriceCode", 20), Bit("IsBatchTracked", "0"),
          Bit("RequiresExpiryDate", "0"), Bit("IsMultiUOM", "0"), Text("ImagePath", 500), Int("SupplierID"),
          Text("MarginMode", 10), Dec("MarginValue", 18, 4, "0"), Text("MarginBasis", 10),
          Bit("EarnsLoyaltyPoints", "1"), Dec("LoyaltyMultiplier", 8, 4, "1"), Int("CategoryID"),
          Int("SubCategoryID"), Int("UnitID")},
         {}},
        {"tbl_Barcode",
         {Key("BarcodeID"), Int("TenantID"), Int("ProductID"), Text("BarcodeValue", 100),
          Text("BarcodeType", 20, "'EAN13'"), Bit("IsActive", "1"),
          DateTime("CreatedDate", kDefaultNow)},
         {}},
        {"tbl_Stock",
         {Key("StockID"), Int("TenantID"), Int("BranchID"), Int("WarehouseID"),
          Text("BinLocation", 100), Int("ProductID"), Text("BatchCode", 50),
          Text("SerialNumber", 100), DateTime("ExpiryDate"), Dec("QuantityOnHand", 18, 4, "0"),
          Dec("QuantityReserved", 18, 4, "0"), Dec("QuantityAvailable", 18, 4, "0"),
          Money("CostPrice", "0"), Money("StockValue", "0"), DateTime("LastCountDate"),
          Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow), DateTime("ModifiedDate")},
         {}},
        // Each fact has two names (older and newer layouts); writers fill both.
        {"tbl_StockLedger",
         {Key("StockLedgerID"), Int("TenantID"), Int("BranchID"), Text("TransactionType", 30),
          Text("ReferenceDocType", 50), Int("ReferenceDocID"), Text("ReferenceDocNo", 50),
          Int("ProductID"), Int("FromBinID"), Int("ToBinID"), Dec("QuantityMoved", 18, 4, "0"),
          Money("CostPrice", "0"), Money("Amount", "0"), DateTime("TransactionDate", kDefaultNow),
          Text("Narration", 500), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          DateTime("MovementDate"), Text("MovementType", 30), Dec("Quantity", 18, 4),
          Text("Notes", 500), Text("ReferenceType", 50), Int("ReferenceID")},
         {}},
        {"tbl_Warehouse",
         {Key("WarehouseID"), Int("TenantID"), Int("BranchID"), Text("WarehouseName", 200),
          Text("WarehouseCode", 50), Text("Address", 500), Text("WarehouseType", 50, "'PRIMARY'"),
          Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow)},
         {}},
        {"tbl_StockTake",
         {Key("StockTakeID"), Int("TenantID"), Int("BranchID"), Text("StockTakeNo", 50),
          DateTime("StockTakeDate"), Int("WarehouseID"), Text("Status", 30, "'DRAFT'"),
          Text("Notes", 500), Int("CountedBy"), Int("ApprovedBy"), DateTime("ApprovedDate"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {}},
        {"tbl_StockTakeLine",
         {Key("StockTakeLineID"), Int("StockTakeID"), Int("ProductID"),
          Dec("SystemQuantity", 18, 4, "0"), Dec("PhysicalQuantity", 18, 4, "0"),
          Dec("Variance", 18, 4, "0"), Text("Notes", 200),
          // A batch-kept product is counted batch by batch ('' its plain rows); NULL: the product whole.
          Text("BatchCode", 50)},
         {}},
    };
}

} // namespace mdlStockTableDefs
