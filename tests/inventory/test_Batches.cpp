/*
 * Checks batch stock from receipt to issue by calling the batch routines and then reading the
 * tables back with SQL. Stock enters through a recorded movement or a posted goods receipt, which
 * keeps one balance per batch and branch, and leaves when an invoice is allocated in expiry order.
 * The fixture helpers create a batch before its movement, and an invoice before its lines, because
 * the later row carries the earlier one's id. Most expectations compare the movement log with
 * hand-worked quantities, so a change to rounding, sign or order shows up there.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"
#include "inventory/mdlBatchFEFO.h"

namespace {

using mdlBatchBalances::BatchMovement;
using mdlBatchBalances::FindOrCreateBatch;

// Supplies one batch-enabled product and short ways to stock, invoice and inspect it. In the
// helpers a branch or product argument of 0 stands for the fixture's own, so a test names one only
// when it wants a different one.
class BatchTest : public InventoryTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the product and the statements below use the
        // tenant and database it prepares.
        InventoryTest::SetUp();
        product = AddProduct(QStringLiteral("B1"));
        // Allocation passes over products without this flag, as the PLAIN line in the shortfall
        // test shows.
        Exec("UPDATE tbl_Product SET IsBatchEnabled = 1 WHERE ProductID = ?", {product});
    }
    // A batch holding `qty` in the branch (the fixture's by default).
    int AddBatch(const QString& code, const QDate& expiry, const char* qty, int branchId = 0)
    {
        // The id must exist before the movement can refer to it. With a quantity of 0 the batch
        // row is still made, but the movement call writes nothing, so the batch has no balance.
        const int id = FindOrCreateBatch(tenant, product, code, expiry, 0, 0, 0, Q("1"));
        EXPECT_TRUE(mdlBatchBalances::RecordBatchMovement(
            {tenant, branchId ? branchId : branch, product, id, Q(qty), QStringLiteral("IN"),
             QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
        return id;
    }
    int AddInvoice(int branchId = 0)
    {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, Status) VALUES (?, ?, 'SI-1', 'POSTED')",
                      {tenant, branchId ? branchId : branch}, "InvoiceID");
    }
    int AddLine(int invoice, const char* qty, int productId = 0)
    {
        return Insert("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity) VALUES (?, ?, ?)",
                      {invoice, productId ? productId : product, QVariant::fromValue(Q(qty))}, "InvoiceLineID");
    }
    // Reads the stored balance row instead of adding up movements, so the tests check that the two
    // are kept in step.
    Currency Balance(int batch, int branchId = 0) const
    {
        return Currency::FromVariant(ExecScalar("SELECT QuantityOnHand FROM tbl_StockBatchBalance WHERE TenantID = ? "
                                                "AND BranchID = ? AND BatchID = ?",
                                                {tenant, branchId ? branchId : branch, batch}));
    }
    // "batch:quantity" of the invoice's movements, in the order written.
    QStringList Movements(int invoice) const
    {
        // Each entry is type, batch id and signed quantity to two decimals, followed by a blank
        // and the note if there is one. Issuing 2 from batch 7 reads "OUT:7:-2.00", while a
        // shortfall carries batch 0 and a positive quantity.
        QStringList out;
        auto rs = OpenRS("SELECT BatchID, MovementType, Quantity, Notes FROM tbl_BatchMovement WHERE ReferenceID = ? "
                         "AND ReferenceType = 'SALES_INVOICE' ORDER BY MovementID",
                         {invoice});
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->Text("MovementType")).arg(rs->Int("BatchID")).arg(
                       rs->Money("Quantity").ToString(2))
                       + (rs->IsNull("Notes") ? QString() : QLatin1Char(' ') + rs->Text("Notes"));
        return out;
    }
    int LineBatch(int line) const
    {
        // A line that took no batch holds NULL, which is turned into 0 so that it compares like an
        // id.
        return ExecScalar("SELECT COALESCE(BatchID, 0) FROM tbl_SalesInvoiceLine WHERE InvoiceLineID = ?", {line}).toInt();
    }
    int product = 0;
};

TEST_F(BatchTest, BatchesAreFoundByCodeAndKeepTheirFirstReceipt)
{
    // A code of blanks counts as no code: the result is 0 and no row is written, so callers must
    // treat 0 as "no batch".
    EXPECT_EQ(FindOrCreateBatch(tenant, product, QStringLiteral("  "), {}, 0, 0, 0, Q("1")), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch"), 0);
    const int first = FindOrCreateBatch(tenant, product, QStringLiteral("L1"), QDate(2030, 1, 1), 4, 5, 6, Q("2.5"));
    ASSERT_GT(first, 0);
    // The same tenant, product and code give the same id even though the expiry, references and
    // cost differ. The later values are dropped, so the receipt stays 4 and the expiry stays in
    // 2030.
    EXPECT_EQ(FindOrCreateBatch(tenant, product, QStringLiteral("L1"), QDate(2031, 1, 1), 9, 9, 9, Q("7")), first);
    EXPECT_EQ(ExecScalar("SELECT GRNID FROM tbl_Batch WHERE BatchID = ?", {first}).toInt(), 4);
    // Only the first ten characters are compared, which leaves out a time part if the driver
    // returns one.
    EXPECT_EQ(ExecScalar("SELECT ExpiryDate FROM tbl_Batch WHERE BatchID = ?", {first}).toString().left(10),
              QStringLiteral("2030-01-01"));
    // A missing expiry is stored as NULL, not as a far-off date; the ranking of undated batches
    // happens at allocation.
    const int undated = FindOrCreateBatch(tenant, product, QStringLiteral("L2"), QDate(), 0, 0, 0, Q("1"));
    EXPECT_TRUE(ExecScalar("SELECT ExpiryDate FROM tbl_Batch WHERE BatchID = ?", {undated}).isNull());
    // Two branches: one batch, two balances; nothing for a quantity or batch of 0.
    const int other = AddBranch(QStringLiteral("B2"));
    // The five calls give 3 + 2 = 5 here and 1.5 in the other branch. The calls with quantity 0
    // and batch 0 also return true, so success does not prove that a row was written; the counts
    // of two balances and three movements do.
    EXPECT_TRUE(mdlBatchBalances::RecordBatchMovement(
        {tenant, branch, product, first, Q("3"), QStringLiteral("IN"), QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
    EXPECT_TRUE(mdlBatchBalances::RecordBatchMovement(
        {tenant, other, product, first, Q("1.5"), QStringLiteral("IN"), QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
    EXPECT_TRUE(mdlBatchBalances::RecordBatchMovement(
        {tenant, branch, product, first, Q("2"), QStringLiteral("IN"), QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
    EXPECT_TRUE(mdlBatchBalances::RecordBatchMovement(
        {tenant, branch, product, first, Q("0"), QStringLiteral("IN"), QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
    EXPECT_TRUE(mdlBatchBalances::RecordBatchMovement(
        {tenant, branch, product, 0, Q("4"), QStringLiteral("IN"), QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
    EXPECT_EQ(Balance(first), Q("5"));
    EXPECT_EQ(Balance(first, other), Q("1.5"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockBatchBalance"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BatchMovement"), 3);
}

TEST_F(BatchTest, GoodsReceiptLinesFillTheirBatchesAtTheOrderPrice)
{
    const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID) VALUES (?)", {tenant}, "PurchaseOrderID");
    // The receipt lines below carry no price of their own, so the batch cost of 4.5 can only come
    // from this order line.
    const int poLine = Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID, UnitPrice) VALUES (?, ?, 4.5)",
                              {order, product}, "POLineID");
    const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, SupplierID, GRNNo) VALUES (?, ?, 77, 'G1')",
                           {tenant, branch}, "GRNID");
    const auto line = [&](const QVariant& productId, const char* accepted, const QVariant& code) {
        Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, ProductID, QuantityAccepted, BatchCode, ExpiryDate) "
             "VALUES (?, ?, ?, ?, ?, '2031-05-01')",
             {grn, poLine, productId, QVariant::fromValue(Q(accepted)), code});
    };
    // Only the two LOT-A lines count, giving 10 + 2 = 12 in one batch through two movements. The
    // others each lack one requirement: an accepted quantity, a product or a batch code.
    line(product, "10", QStringLiteral("LOT-A"));
    line(product, "0", QStringLiteral("LOT-B"));
    line(0, "5", QStringLiteral("LOT-C"));
    line(product, "5", QVariant());
    line(product, "2", QStringLiteral("LOT-A"));
    ASSERT_TRUE(mdlBatchFEFO::PostGrnBatches(grn));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch"), 1);
    const int batch = ExecScalar("SELECT BatchID FROM tbl_Batch").toInt();
    EXPECT_EQ(Balance(batch), Q("12"));
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT UnitCost FROM tbl_Batch")), Q("4.5"));
    EXPECT_EQ(ExecScalar("SELECT SupplierID FROM tbl_Batch").toInt(), 77);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BatchMovement WHERE MovementType = 'GRN_IN' AND ReferenceID = ?", {grn}), 2);
    // Another tenant's receipt is not this tenant's to post.
    const int foreign = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID) VALUES (?, ?)",
                               {AddTenant("OTHER"), branch}, "GRNID");
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityAccepted, BatchCode) VALUES (?, ?, 3, 'X')",
         {foreign, product});
    // Posting returns true for the other tenant's receipt as well, so the unchanged batch count is
    // what shows that it was left alone.
    ASSERT_TRUE(mdlBatchFEFO::PostGrnBatches(foreign));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch"), 1);
}

TEST_F(BatchTest, LinesAreIssuedFirstExpiryFirstFromTheInvoiceBranch)
{
    const QDate today = QDate::currentDate();
    const int other = AddBranch(QStringLiteral("B2"));
    // Two hundred years ahead lies beyond the end of 2099, so this dated batch must come after the
    // undated one.
    const int later = AddBatch(QStringLiteral("LATER"), today.addYears(200), "5");
    const int undated = AddBatch(QStringLiteral("NONE"), {}, "5");
    // Created before SOON1 and therefore has the lower id, although its code sorts later. The pair
    // shares an expiry, so ordering by code instead of id would swap the first two movements.
    const int soonHigh = AddBatch(QStringLiteral("SOON2"), today.addDays(30), "2");
    const int soonLow = FindOrCreateBatch(tenant, product, QStringLiteral("SOON1"), today.addDays(30), 0, 0, 0, {});
    ASSERT_TRUE(mdlBatchBalances::RecordBatchMovement(
        {tenant, branch, product, soonLow, Q("1.5"), QStringLiteral("IN"), QStringLiteral("MANUAL_OPENING"), 0, 0, {}}));
    // Never issued: expired, inactive, empty, or held in another branch.
    AddBatch(QStringLiteral("EXPIRED"), today.addDays(-1), "9");
    const int inactive = AddBatch(QStringLiteral("HOLD"), today.addDays(1), "9");
    Exec("UPDATE tbl_Batch SET Status = 'QUARANTINE' WHERE BatchID = ?", {inactive});
    AddBatch(QStringLiteral("EMPTY"), today.addDays(2), "0");
    // Expires today, so it would be taken before the others if stock of the login branch were used
    // by mistake.
    AddBatch(QStringLiteral("ELSEWHERE"), today, "9", other);
    const int invoice = AddInvoice();
    const int line = AddLine(invoice, "10");
    gBranchID = other; // the invoice's branch counts, not the login's
    // The result counts lines handled, not batches: one line draws on four batches here. Its 10
    // units are made up of 2 + 1.5 + 5 + 1.5, and the last step leaves 5 - 1.5 = 3.5 in LATER.
    EXPECT_EQ(mdlBatchFEFO::AllocateInvoiceBatches(invoice), 1);
    // Same expiry: the lower id first; no expiry ranks as 31 December 2099.
    EXPECT_EQ(Movements(invoice),
              (QStringList{QStringLiteral("OUT:%1:-2.00").arg(soonHigh), QStringLiteral("OUT:%1:-1.50").arg(soonLow),
                           QStringLiteral("OUT:%1:-5.00").arg(undated), QStringLiteral("OUT:%1:-1.50").arg(later)}));
    // A line has room for a single batch id and keeps the first one issued; the full split is
    // found only in the movements.
    EXPECT_EQ(LineBatch(line), soonHigh);
    EXPECT_EQ(Balance(later), Q("3.5"));
}

TEST_F(BatchTest, AShortfallIsLoggedAndALineIsNeverAllocatedTwice)
{
    const int first = AddBatch(QStringLiteral("A"), QDate::currentDate().addDays(5), "4");
    const int second = AddBatch(QStringLiteral("B"), QDate::currentDate().addDays(9), "3");
    const int plain = AddProduct(QStringLiteral("PLAIN"));
    const int invoice = AddInvoice();
    const int line = AddLine(invoice, "10");
    // This line and the PLAIN one are not counted and write no movement, one for having nothing to
    // issue and the other for its product not being tracked by batch.
    AddLine(invoice, "0");
    AddLine(invoice, "5", plain);
    const int empty = AddProduct(QStringLiteral("EMPTY"));
    Exec("UPDATE tbl_Product SET IsBatchEnabled = 1 WHERE ProductID = ?", {empty});
    const int emptyLine = AddLine(invoice, "2.5", empty);
    // Both batch lines count as handled although neither is fully covered. The first takes 4 + 3 =
    // 7 of 10 and logs 3 short; the second finds no stock and logs all of its 2.5.
    EXPECT_EQ(mdlBatchFEFO::AllocateInvoiceBatches(invoice), 2);
    EXPECT_EQ(Movements(invoice),
              (QStringList{QStringLiteral("OUT:%1:-4.00").arg(first), QStringLiteral("OUT:%1:-3.00").arg(second),
                           QStringLiteral("SHORT_PICK:0:3.00 Insufficient batch stock - shortfall of 3"),
                           QStringLiteral("SHORT_PICK:0:2.50 Insufficient batch stock - shortfall of 2.5")}));
    EXPECT_EQ(LineBatch(line), first);
    EXPECT_EQ(LineBatch(emptyLine), 0);
    // New stock does not make a line allocated before take more.
    AddBatch(QStringLiteral("C"), {}, "50");
    // A logged shortfall also marks a line as done, so the 50 new units stay untouched. The direct
    // call for the empty line returns true without writing, which leaves the log at four entries.
    EXPECT_EQ(mdlBatchFEFO::AllocateInvoiceBatches(invoice), 0);
    EXPECT_TRUE(mdlBatchFEFO::AllocateBatchesFEFO(invoice, emptyLine, empty, Q("2.5")));
    EXPECT_EQ(Movements(invoice).size(), 4);
    // Another tenant's invoice is refused.
    const int foreign = Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID) VALUES (?, ?)",
                               {AddTenant("OTHER"), branch}, "InvoiceID");
    // A refusal is -1, distinct from the 0 that means there was nothing left to allocate.
    EXPECT_EQ(mdlBatchFEFO::AllocateInvoiceBatches(foreign), -1);
}

TEST_F(BatchTest, AFailedAllocationLeavesNothing)
{
    AddBatch(QStringLiteral("A"), QDate::currentDate().addDays(5), "4");
    AddBatch(QStringLiteral("B"), {}, "3");
    const int invoice = AddInvoice();
    AddLine(invoice, "10");
    // Wanting 10 with only 4 + 3 in stock takes the run through two issues and a shortfall. The
    // lambda turns the result into success or failure: 0 or more is success, -1 is not.
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlBatchFEFO::AllocateInvoiceBatches(invoice) >= 0; }), 5);
}

} // namespace
