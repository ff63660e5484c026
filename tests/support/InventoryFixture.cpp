/*
 * Fills the product, stock, invoice and goods-receipt tables by direct INSERT statements, so a
 * test starts from known rows without running the application's own posting. The adders take
 * amounts as text, turn them into Currency with Q, and those that make a head row or a stock row
 * return its new ID, which the line adders then take as their parent. Stock and Ledger read the
 * results back as plain structs. Snapshot condenses the affected tables into one text, which
 * FailEachStatementInTurn uses to compare the database around failed runs.
 */
#include "InventoryFixture.h"
#include "FaultSweep.h"
#include "core/db/mdlDB.h"

// The one cost fills both CostPrice and PurchasePrice, and the name is the code plus " NAME", so
// "P1" is stored as "P1 NAME". A tenantId of 0 means the signed-in tenant; the branch stays the
// fixture's own even when another tenant is given.
int InventoryTest::AddProduct(const QString& code, const char* cost, int tenantId)
{
    return Insert("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, CostPrice, PurchasePrice, "
                  "IsActive) VALUES (?, ?, ?, ?, ?, ?, 1)",
                  {tenantId ? tenantId : tenant, branch, code, code + QStringLiteral(" NAME"),
                   QVariant::fromValue(Q(cost)), QVariant::fromValue(Q(cost))},
                  "ProductID");
}

// Writes the stock row alone, with no stock-ledger row to explain the quantity. A branchId of 0
// means the fixture's branch.
int InventoryTest::AddStock(int product, const char* onHand, const char* cost, const char* reserved,
                            const QString& batch, int branchId)
{
    // Available is on hand less reserved, while the value is taken from the whole quantity on
    // hand: with 10 on hand, 4 reserved and a cost of 2, the row has 6 available and a value for
    // all 10.
    const Currency qty = Q(onHand), res = Q(reserved);
    return Insert("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, QuantityReserved, "
                  "QuantityAvailable, CostPrice, StockValue, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                  {tenant, branchId ? branchId : branch, product, batch, QVariant::fromValue(qty),
                   QVariant::fromValue(res), QVariant::fromValue(qty - res), QVariant::fromValue(Q(cost)),
                   QVariant::fromValue(Q(cost).MulDiv(qty.Raw(), 10000))},
                  "StockID");
}

// The three amounts are stored as given, with no check that subtotal and tax add up to the total.
// The date is fixed, so results don't depend on the day the tests run. Lines and their stock
// issues come from AddInvoiceLine, called with the ID returned here.
int InventoryTest::AddInvoice(const QString& number, int customer, const char* subTotal, const char* tax,
                              const char* total, const QString& status, int tenantId)
{
    return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, CustomerID, InvoiceDate, Status, "
                  "SubTotal, TaxAmount, Total) VALUES (?, ?, ?, ?, '2026-03-05 10:00:00', ?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, branch, number, customer, status, QVariant::fromValue(Q(subTotal)),
                   QVariant::fromValue(Q(tax)), QVariant::fromValue(Q(total))},
                  "InvoiceID");
}

void InventoryTest::AddInvoiceLine(int invoice, int product, const char* quantity)
{
    // The line goes in first, then an OUT row with a negative quantity and amount: 3 pieces of a
    // product costing 2.50 give -3 moved and -7.50. Tenant and cost are selected from the product,
    // so it must exist already; for an unknown product the SELECT yields no ledger row. The
    // quantity in tbl_Stock is left as it was.
    Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity) VALUES (?, ?, ?)",
         {invoice, product, QVariant::fromValue(Q(quantity))});
    // Its issue, as the posting wrote it, at the product's cost.
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, ReferenceDocID, ProductID, "
         "QuantityMoved, CostPrice, Amount) SELECT TenantID, ?, 'OUT', 'SALESINVOICE', ?, ProductID, ?, CostPrice, "
         "-ROUND(? * CostPrice, 2) FROM tbl_Product WHERE ProductID = ?",
         {branch, invoice, QVariant::fromValue(-Q(quantity)), QVariant::fromValue(Q(quantity)), product});
}

// A null status is stored as NULL, whereas an empty but non-null string is stored as an empty
// text, so a test can set up either case.
int InventoryTest::AddGrn(const QString& number, int supplier, const QString& status, int tenantId)
{
    return Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, SupplierID, ReceiptDate, Status) "
                  "VALUES (?, ?, ?, ?, '2026-03-04 09:00:00', ?)",
                  {tenantId ? tenantId : tenant, branch, number, supplier, status.isNull() ? QVariant() : status},
                  "GRNID");
}

int InventoryTest::AddGrnLine(int grn, int product, const char* accepted, const char* unitCost,
                              const char* orderPrice, const char* received)
{
    // Stays an invalid QVariant when no order price is given, which leaves POLineID empty. With a
    // price, an order line is inserted first because the receipt line needs its ID; that order
    // line carries purchase order 0, as no order head is made.
    QVariant orderLine;
    if (orderPrice)
        orderLine = Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID, UnitPrice) VALUES (0, ?, ?)",
                           {product, QVariant::fromValue(Q(orderPrice))}, "POLineID");
    return Insert("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, ProductID, QuantityAccepted, "
                  "QuantityReceived, UnitCost) VALUES (?, ?, ?, ?, ?, ?)",
                  {grn, orderLine, product, accepted ? QVariant::fromValue(Q(accepted)) : QVariant(),
                   QVariant::fromValue(Q(received)), QVariant::fromValue(Q(unitCost))},
                  "GRNLineID");
}

// Inactive rows are returned too, as the query doesn't look at IsActive. If no recordset comes
// back the list is empty, just as for a product without stock.
QList<InventoryTest::StockRow> InventoryTest::Stock(int product, int branchId) const
{
    QList<StockRow> rows;
    auto rs = OpenRS("SELECT QuantityOnHand, QuantityReserved, QuantityAvailable, CostPrice, StockValue FROM tbl_Stock "
                     "WHERE TenantID = ? AND BranchID = ? AND ProductID = ? ORDER BY StockID",
                     {tenant, branchId ? branchId : branch, product});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << StockRow{rs->Money("QuantityOnHand"), rs->Money("QuantityReserved"), rs->Money("QuantityAvailable"),
                         rs->Money("CostPrice"), rs->Money("StockValue")};
    return rows;
}

// Reads the product's rows from all branches of the tenant, which is why each LedgerRow carries
// its branch.
QList<InventoryTest::LedgerRow> InventoryTest::Ledger(int product) const
{
    QList<LedgerRow> rows;
    auto rs = OpenRS("SELECT * FROM tbl_StockLedger WHERE TenantID = ? AND ProductID = ? ORDER BY StockLedgerID",
                     {tenant, product});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // The table holds the same facts under two sets of column names, and each pair is compared
        // before the row is returned. These checks must be EXPECT, since gtest's ASSERT can't be
        // used in a function that returns a value; a mismatch fails the test but the remaining
        // rows are still read.
        EXPECT_EQ(rs->Text("TransactionType"), rs->Text("MovementType"));
        EXPECT_EQ(rs->Text("ReferenceDocType"), rs->Text("ReferenceType"));
        EXPECT_EQ(rs->Int("ReferenceDocID"), rs->Int("ReferenceID"));
        EXPECT_EQ(rs->Money("QuantityMoved"), rs->Money("Quantity"));
        EXPECT_EQ(rs->Text("Narration"), rs->Text("Notes"));
        EXPECT_EQ(rs->Text("TransactionDate"), rs->Text("MovementDate"));
        rows << LedgerRow{rs->Text("TransactionType"), rs->Text("ReferenceDocType"), rs->Text("ReferenceDocNo"),
                          rs->Text("Narration"),       rs->Money("QuantityMoved"),   rs->Money("CostPrice"),
                          rs->Money("Amount"),         rs->Int("BranchID")};
    }
    return rows;
}

// The queries cover all tenants, so a stray row written for another tenant shows as well. Tables
// read by count show rows added or removed; where a changed value in an existing row matters, its
// columns are selected or summed. SUM(LastNumber), for instance, moves from 7 to 8 when a number
// is drawn though the count of series stays the same. A new table or column that a call may touch
// has to be added here to be compared.
QString InventoryTest::Snapshot() const
{
    return SnapshotOf({"SELECT StockID, QuantityOnHand, QuantityAvailable, CostPrice, StockValue FROM tbl_Stock ORDER BY StockID",
          "SELECT COUNT(*) FROM tbl_StockLedger", "SELECT COUNT(*) FROM tbl_Ledger",
          "SELECT COUNT(*), SUM(LastNumber) FROM tbl_NumberSeries", "SELECT COUNT(*) FROM tbl_Product",
          "SELECT COUNT(*) FROM tbl_Barcode", "SELECT COUNT(*) FROM tbl_AuditLog",
          "SELECT COUNT(*) FROM tbl_Batch", "SELECT BalanceID, QuantityOnHand FROM tbl_StockBatchBalance",
          "SELECT COUNT(*) FROM tbl_BatchMovement", "SELECT COUNT(*), SUM(BatchID) FROM tbl_SalesInvoiceLine",
          "SELECT ProductUOMID, IsBase, IsSaleDefault, IsActive FROM tbl_ProductUOM",
          "SELECT COUNT(*), SUM(COALESCE(CategoryID, 0)) FROM tbl_Product",
          "SELECT ProductID, PurchasePrice, SalesPrice, LastPurchasePrice, LastPurchaseDate, AverageCost FROM tbl_Product "
          "ORDER BY ProductID",
          "SELECT COUNT(*) FROM tbl_PriceChangeHistory",
          "SELECT SuggestionID, BranchID, ProductID, SuggestedQty, Status FROM tbl_ReorderSuggestion "
          "ORDER BY SuggestionID",
          "SELECT COUNT(*) FROM tbl_AccountHead", "SELECT COUNT(*) FROM tbl_AccountGroup"});
}

int InventoryTest::FailEachStatementInTurn(const std::function<bool()>& call, int limit) const
{
    // The leading :: is needed: without it the name would find this member, which takes two
    // arguments, and hide the free function. Snapshot is passed as a callback so that it can be
    // read afresh whenever a comparison is due.
    return ::FailEachStatementInTurn(call, [this] { return Snapshot(); }, limit);
}
