/*
 * Builds the purchasing data that tests start from and gives them a way to detect changes in it.
 * SetUp leaves a supplier and two products whose ids the order helpers use. An order is saved,
 * then approved, then turned into a receipt, each step working on the id the previous one returned
 * and leaving its error text in the shared message. Snapshot turns the purchasing and stock tables
 * into one text, which the fault sweep takes as its picture of the database.
 */
#include "PurchasingFixture.h"
#include "FaultSweep.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

void PurchasingTest::SetUp()
{
    // The base runs first because the steps below use the tenant and branch it provides.
    LedgerTest::SetUp();
    Grant({"PURCHASEORDER_VIEW", "PURCHASEORDER_ADD", "PURCHASEORDER_EDIT", "PURCHASEORDER_APPROVE", "GRN_VIEW",
           "GRN_ADD", "GRN_POST", "SUPPLIERINVOICE_VIEW", "SUPPLIERINVOICE_ADD", "SUPPLIERINVOICE_POST",
           "PURCHASERETURN_VIEW", "PURCHASERETURN_ADD", "PURCHASERETURN_APPROVE", "PAYMENT_ADD"});
    supplier = AddParty(QStringLiteral("ACME SUPPLIES"), AddHead(QStringLiteral("ACME PAYABLE"), GroupId("PARTY PAYABLE")));
    productA = AddProduct(QStringLiteral("PA"), "10");
    productB = AddProduct(QStringLiteral("PB"), "2.5");
}

int PurchasingTest::AddProduct(const QString& code, const char* cost, bool batchEnabled, int tenantId)
{
    // A tenantId of 0 means the fixture's own tenant, while the branch is the fixture's in either
    // case. No SalesPrice is written, so a test that sells the product sets one itself.
    return Insert("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, PurchasePrice, TaxRate, "
                  "IsBatchEnabled, IsActive) VALUES (?, ?, ?, ?, ?, 0, ?, 1)",
                  {tenantId ? tenantId : tenant, branch, code, code + QStringLiteral(" NAME"),
                   QVariant::fromValue(Q(cost)), batchEnabled ? 1 : 0},
                  "ProductID");
}

int PurchasingTest::SaveOrder(const QList<OrderLine>& lines, int supplierId)
{
    mdlPurchase::PurchaseOrder order;
    order.supplierID = supplierId ? supplierId : supplier;
    order.poDate = QDate(2026, 3, 2);
    order.requiredDate = QDate(2026, 3, 9);
    for (const OrderLine& line : lines)
        order.lines << mdlPurchase::ComputePOLine(line.product, {}, {}, line.quantity, Q(line.cost), 0, 0);
    const int id = mdlPurchase::SaveOrder(order, std::nullopt, &message);
    // The helpers return an int, so they use EXPECT: a fatal ASSERT compiles only in a function
    // returning void. After a failure the id is still returned.
    EXPECT_GT(id, 0) << message.toStdString();
    return id;
}

int PurchasingTest::ApprovedOrder(const QList<OrderLine>& lines)
{
    const int id = SaveOrder(lines);
    EXPECT_TRUE(mdlPurchase::ApprovePurchaseOrder(id, &message)) << message.toStdString();
    return id;
}

int PurchasingTest::SaveReceipt(int order, const std::function<void(mdlGoodsReceipt::GoodsReceipt&)>& edit)
{
    mdlGoodsReceipt::GoodsReceipt receipt;
    EXPECT_TRUE(mdlGoodsReceipt::LoadFromPO(order, &receipt, &message));
    // Set after the load, which fills the receipt, and before edit, so a test can still choose
    // another date.
    receipt.receiptDate = QDate(2026, 3, 4);
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (edit)
        edit(receipt);
    const int id = mdlGoodsReceipt::SaveGRN(receipt, std::nullopt, &message);
    EXPECT_GT(id, 0) << message.toStdString();
    return id;
}

QString PurchasingTest::Snapshot() const
{
    // Sorting by key keeps unchanged rows in the same place in the text. The counted tables show
    // rows added or removed. For number series the sum is needed as well: a LastNumber going from
    // 5 to 6 leaves the count as it was.
    return SnapshotOf(
        {"SELECT * FROM tbl_PurchaseOrder ORDER BY PurchaseOrderID",
         "SELECT * FROM tbl_PurchaseOrderLine ORDER BY POLineID",
         "SELECT * FROM tbl_GoodsReceiptNote ORDER BY GRNID",
         "SELECT * FROM tbl_GoodsReceiptNoteLine ORDER BY GRNLineID",
         "SELECT * FROM tbl_SupplierInvoice ORDER BY SupplierInvoiceID",
         "SELECT * FROM tbl_SupplierInvoiceLine ORDER BY SupplierInvoiceLineID",
         "SELECT * FROM tbl_PurchaseReturn ORDER BY PurchaseReturnID",
         "SELECT * FROM tbl_PurchaseReturnLine ORDER BY ReturnLineID", "SELECT * FROM tbl_LandedCost",
         "SELECT StockID, BranchID, BatchCode, QuantityOnHand, QuantityAvailable, CostPrice, StockValue FROM tbl_Stock "
         "ORDER BY StockID",
         "SELECT COUNT(*) FROM tbl_StockLedger", "SELECT COUNT(*) FROM tbl_Ledger", "SELECT COUNT(*) FROM tbl_AuditLog",
         "SELECT COUNT(*), SUM(LastNumber) FROM tbl_NumberSeries", "SELECT COUNT(*) FROM tbl_Batch",
         "SELECT COUNT(*) FROM tbl_BatchMovement", "SELECT COUNT(*) FROM tbl_PriceChangeHistory",
         "SELECT ProductID, PurchasePrice, LastPurchasePrice, AverageCost FROM tbl_Product ORDER BY ProductID",
         "SELECT COUNT(*) FROM tbl_AccountHead"});
}

int PurchasingTest::FailEachStatementInTurn(const std::function<bool()>& call, int limit) const
{
    // The leading :: reaches the free function; the bare name would find this member, which takes
    // no snapshot callback.
    return ::FailEachStatementInTurn(call, [this] { return Snapshot(); }, limit);
}
