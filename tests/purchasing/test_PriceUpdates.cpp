/*
 * Checks how applying a goods receipt changes a product's purchase price, last purchase price,
 * average cost and sales price. The tests put the received goods into stock and write the receipt
 * with its lines, and only then run ApplyGrnPriceUpdates. That order matters, because the average
 * is worked out with the receipt already on hand. Results are read back from tbl_Product and
 * tbl_PriceChangeHistory and compared as text, so the number of decimals counts too.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include "purchasing/mdlReceiptPrices.h"

namespace {

using mdlReceiptPrices::ApplyGrnPriceUpdates;

class PriceUpdateTest : public InventoryTest {
protected:
    // Amounts are held as text with four decimals, so "5.0000" matches and "5.00" does not. The
    // dated flag tells whether LastPurchaseDate is filled.
    struct Prices {
        QString purchase, last, average, sales;
        bool dated = false;
    };
    Prices PricesOf(int product) const
    {
        auto rs = OpenRS("SELECT PurchasePrice, LastPurchasePrice, AverageCost, SalesPrice, LastPurchaseDate "
                         "FROM tbl_Product WHERE ProductID = ?",
                         {product});
        // The braces fill Prices by position, so this order must follow the struct's members. The
        // four amounts are all strings, and a swap would still compile.
        return {rs->Money("PurchasePrice").ToString(), rs->Money("LastPurchasePrice").ToString(),
                rs->Money("AverageCost").ToString(), rs->Money("SalesPrice").ToString(),
                !rs->IsNull("LastPurchaseDate")};
    }
    // Gives one text per logged change, oldest first, such as "GRN_POST AverageCost 4.00>5.00
    // GRN". The ReferenceID is not part of the text; a test that cares about it counts rows by it.
    QStringList History(int product) const
    {
        QStringList rows;
        auto rs = OpenRS("SELECT ChangeType, FieldName, OldValue, NewValue, ReferenceType, ReferenceID "
                         "FROM tbl_PriceChangeHistory WHERE TenantID = ? AND ProductID = ? ORDER BY ChangeID",
                         {tenant, product});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3>%4 %5")
                        .arg(rs->Text("ChangeType"), rs->Text("FieldName"), rs->Text("OldValue"), rs->Text("NewValue"),
                             rs->Text("ReferenceType"));
        return rows;
    }
    // A refusal is reported with its error text but does not end the test, so the checks that
    // follow still run.
    bool Apply(int grn)
    {
        QString error;
        const bool ok = ApplyGrnPriceUpdates(grn, &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
};

TEST_F(PriceUpdateTest, OneLineMovesCostAverageAndMargin)
{
    struct Case {
        const char* name;
        const char* flags; // AutoUpdateCost, AutoUpdateAvgCost, AutoUpdateSellingPrice: "1", "0" or "-" (empty)
        const char* margin;
        const char* stockBefore; // on hand in every branch before the receipt, at the average
        const char* average;
        const char* quantity;
        const char* cost;
        Prices expected;
    };
    // 10.005 plus 10 % is 11.0055, kept as 11.01. Stock of 10 at 4 and a receipt of 10 at 6 give
    // (40 + 60) / 20 = 5. With -15 before the receipt there is no older stock to weigh, so the
    // average is the new cost. Empty flags count as on for cost and average but off for the
    // selling price. With cost updates off the purchase price stays and no date is set, yet the
    // margin still works on the receipt's cost: 4 plus 50 % is 6.
    const Case cases[] = {
        {"margin 30 on 100", "111", "30", "0", "0", "10", "100", {"100.0000", "100.0000", "100.0000", "130.0000", true}},
        {"margin rounds half up", "111", "10", "0", "0", "10", "10.005", {"10.0050", "10.0050", "10.0050", "11.0100", true}},
        {"first receipt", "110", "0", "0", "0", "10", "5", {"5.0000", "5.0000", "5.0000", "9.0000", true}},
        {"average over stock", "110", "0", "10", "4", "10", "6", {"6.0000", "6.0000", "5.0000", "9.0000", true}},
        {"stock was negative", "110", "0", "-15", "4", "10", "6", {"6.0000", "6.0000", "6.0000", "9.0000", true}},
        {"empty flags: no selling price", "---", "30", "0", "0", "10", "5", {"5.0000", "5.0000", "5.0000", "9.0000", true}},
        {"margin 0 keeps the price", "111", "0", "0", "0", "10", "5", {"5.0000", "5.0000", "5.0000", "9.0000", true}},
        {"cost updates off", "011", "50", "0", "0", "10", "4", {"1.0000", "0.0000", "4.0000", "6.0000", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting purchase price of 1 is what the "cost updates off" case expects to find
        // unchanged.
        const int product = AddProduct(QString::fromLatin1(c.name).left(20), "1");
        QVariantList flags;
        // A dash is stored as NULL, which the update treats differently from 0.
        for (int i = 0; i < 3; ++i)
            flags << (c.flags[i] == '-' ? QVariant() : QVariant(c.flags[i] - '0'));
        Exec("UPDATE tbl_Product SET AutoUpdateCost = ?, AutoUpdateAvgCost = ?, AutoUpdateSellingPrice = ?, "
             "ProfitMarginPct = ?, AverageCost = ?, LastPurchasePrice = 0, SalesPrice = 9 WHERE ProductID = ?",
             flags + QVariantList{QVariant::fromValue(Q(c.margin)), QVariant::fromValue(Q(c.average)), product});
        // The post has put the receipt into stock already, at its value to the cent.
        AddStock(product, c.stockBefore, c.average);
        AddStock(product, c.quantity, c.cost);
        // The product ID in the number keeps the receipts of the cases apart.
        const int grn = AddGrn(QStringLiteral("GRN-%1").arg(product), 0);
        AddGrnLine(grn, product, c.quantity, c.cost);
        Apply(grn);
        const Prices p = PricesOf(product);
        EXPECT_EQ(p.purchase, c.expected.purchase);
        EXPECT_EQ(p.last, c.expected.last);
        EXPECT_EQ(p.average, c.expected.average);
        EXPECT_EQ(p.sales, c.expected.sales);
        EXPECT_EQ(p.dated, c.expected.dated);
    }
}

TEST_F(PriceUpdateTest, ChangesAreLoggedAndRepeatsChangeNothing)
{
    const int product = AddProduct(QStringLiteral("P1"), "3");
    Exec("UPDATE tbl_Product SET AutoUpdateSellingPrice = 1, ProfitMarginPct = 30, AverageCost = 4, "
         "LastPurchasePrice = 3, SalesPrice = 5 WHERE ProductID = ?",
         {product});
    // 10 at 4 and the receipt's 10 at 6 average 100 / 20 = 5, and the sales price becomes 6 plus
    // 30 % = 7.80.
    AddStock(product, "10", "4");
    AddStock(product, "10", "6");
    const int grn = AddGrn(QStringLiteral("GRN-1"), 0);
    AddGrnLine(grn, product, "10", "6");
    Apply(grn);
    EXPECT_EQ(History(product), (QStringList{"GRN_POST LastPurchasePrice 3.00>6.00 GRN", "GRN_POST AverageCost 4.00>5.00 GRN",
                                             "GRN_POST_MARGIN SalesPrice 5.00>7.80 GRN"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceChangeHistory WHERE ReferenceID = ?", {grn}), 3);

    // The same cost again: the price and margin stand, the average moves towards the cost.
    const int again = AddGrn(QStringLiteral("GRN-2"), 0);
    AddGrnLine(again, product, "20", "6");
    // 20 on hand at 5 and 20 more at 6 are worth 220 over 40 units, so the average moves to 5.50
    // and adds the only new history row.
    AddStock(product, "20", "6");
    Apply(again);
    EXPECT_EQ(History(product).size(), 4);
    EXPECT_EQ(History(product).last(), "GRN_POST AverageCost 5.00>5.50 GRN");

    // Lines that bring nothing or cost nothing, another tenant's receipt: nothing changes.
    const int empty = AddGrn(QStringLiteral("GRN-3"), 0);
    AddGrnLine(empty, product, "0", "8");
    AddGrnLine(empty, product, "5", "0");
    Apply(empty);
    EXPECT_EQ(History(product).size(), 4);
    // The product is still this tenant's; only the receipt belongs to the other one, so the
    // refusal must come from the receipt's tenant.
    const int theirs = AddGrn(QStringLiteral("GRN-4"), 0, QStringLiteral("POSTED"), AddTenant("OTHER"));
    AddGrnLine(theirs, product, "5", "9");
    QString error;
    EXPECT_FALSE(ApplyGrnPriceUpdates(theirs, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(History(product).size(), 4);
}

TEST_F(PriceUpdateTest, LinesOfOneProductApplyInTurn)
{
    // 10 at 4 and 10 at 6 into an empty shelf: the second line finds the first on hand.
    const int product = AddProduct(QStringLiteral("P1"));
    AddStock(product, "10", "4");
    AddStock(product, "10", "6");
    const int grn = AddGrn(QStringLiteral("GRN-1"), 0);
    AddGrnLine(grn, product, "10", "4");
    AddGrnLine(grn, product, "10", "6");
    Apply(grn);
    EXPECT_EQ(PricesOf(product).average, "5.0000");
    // The last purchase price follows the line applied last, while the average weighs both.
    EXPECT_EQ(PricesOf(product).last, "6.0000");

    // An empty accepted quantity takes the received one.
    const int other = AddProduct(QStringLiteral("P2"));
    AddStock(other, "8", "2.5");
    const int received = AddGrn(QStringLiteral("GRN-2"), 0);
    // The nullptr leaves the accepted quantity empty, and the final 8 is the received quantity.
    AddGrnLine(received, other, nullptr, "2.5", nullptr, "8");
    Apply(received);
    EXPECT_EQ(PricesOf(other).average, "2.5000");
}

TEST_F(PriceUpdateTest, TheProductsAverageIsTheStockRowsAfterEveryReceipt)
{
    // Each receipt goes into stock as its post puts it, each line's value rounded to the cent.
    const int product = AddProduct(QStringLiteral("P1"));
    const struct {
        const char* quantity;
        const char* cost;
    } receipts[] = {{"5", "4.00"}, {"5", "6.00"}, {"3", "7.33"}, {"3", "10.005"}, {"7", "3.3333"}};
    int n = 0;
    for (const auto& r : receipts) {
        SCOPED_TRACE(r.cost);
        mdlStockMovement::Movement m;
        m.productId = product;
        m.branchId = branch;
        m.quantity = Q(r.quantity);
        m.unitCost = Q(r.cost);
        m.code = QStringLiteral("GRN");
        ASSERT_EQ(mdlStockMovement::Receive(gConn, {tenant, 0}, m).outcome, mdlStockMovement::Outcome::Done);
        const int grn = AddGrn(QStringLiteral("GRN-%1").arg(++n), 0);
        AddGrnLine(grn, product, r.quantity, r.cost);
        Apply(grn);
        // Compared with the stock row and not with fixed figures, so a rounding difference between
        // the two calculations shows up at the receipt that causes it. After the third one both
        // stand for 20 + 30 + 21.99 over 13 units.
        EXPECT_EQ(PricesOf(product).average,
                  Currency::FromVariant(ExecScalar("SELECT CostPrice FROM tbl_Stock WHERE ProductID = ?", {product}))
                      .ToString());
    }
}

TEST_F(PriceUpdateTest, AFailedStatementLeavesNoChangeWithoutItsHistory)
{
    const int product = AddProduct(QStringLiteral("P1"), "3");
    Exec("UPDATE tbl_Product SET AutoUpdateSellingPrice = 1, ProfitMarginPct = 25 WHERE ProductID = ?", {product});
    AddStock(product, "10", "8");
    const int grn = AddGrn(QStringLiteral("GRN-1"), 0);
    AddGrnLine(grn, product, "10", "8");
    FailEachStatementInTurn([&] {
        QString error;
        return ApplyGrnPriceUpdates(grn, &error);
    });
    // Three rows show that the failed runs left nothing half done. A price kept without its
    // history would look unchanged to the next run and leave fewer rows; history kept without its
    // price would leave more. The sales price is 8 plus 25 % = 10.
    EXPECT_EQ(History(product).size(), 3);
    EXPECT_EQ(PricesOf(product).sales, "10.0000");
}

} // namespace
