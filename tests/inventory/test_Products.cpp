/*
 * Exercises saving, deleting and finding products, and the barcodes attached to them, against a
 * real database. Records are built by one helper and saved, and the results are read from the
 * tables with plain SQL. Refused and failed calls are checked by comparing snapshots of the
 * database, which must match the state before the call. A second tenant appears in most tests with
 * the same codes or ids, to show that its rows neither block nor join in.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductBarcode.h"

namespace {

using mdlProduct::ProductRecord;

class ProductTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        Grant({"PRODUCT_EDIT"});
    }
    // Returns a record that saves without complaint and has no product id set, so it is taken as
    // new. Tests change the one field they are about.
    static ProductRecord Record(const QString& code, const QString& name = QStringLiteral("Widget"))
    {
        ProductRecord p;
        p.productCode = code;
        p.productName = name;
        p.category = QStringLiteral("Hardware");
        p.subCategory = QStringLiteral("Bolts");
        p.unitOfMeasure = QStringLiteral("PCS");
        p.purchasePrice = Q("4.25");
        p.salesPrice = Q("6");
        p.reorderLevel = Q("2.5");
        p.isBatchEnabled = true;
        return p;
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text. NULL
    // comes back as an empty string, which the isEmpty checks on the master ids rely on.
    QString Field(int product, const char* column) const
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_Product WHERE ProductID = ?").arg(QLatin1String(column)),
                          {product})
            .toString();
    }
    int Rows(const char* table, int product) const
    {
        return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ProductID = ?").arg(QLatin1String(table)),
                          {product})
            .toInt();
    }
};

TEST_F(ProductTest, ANewProductGetsStockRowsMastersAndAnAuditRow)
{
    AddBranch(QStringLiteral("SECOND"));
    AddBranch(QStringLiteral("CLOSED"), false);
    const int id = mdlProduct::SaveProduct(Record(QStringLiteral("W-1")));
    ASSERT_GT(id, 0) << msgs.texts.join(QLatin1Char('|')).toStdString();
    // The two rows are for the branch of the fixture and SECOND; CLOSED gets none. Both start at
    // zero with an empty batch code.
    EXPECT_EQ(Rows("tbl_Stock", id), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Stock WHERE ProductID = ? AND QuantityOnHand = 0 AND BatchCode = ''",
                    {id}),
              2);
    // A new product takes its cost from the purchase price. The update below raises the purchase
    // price to 9 and must leave this cost at 4.25.
    EXPECT_EQ(Currency::FromVariant(Field(id, "CostPrice")), Q("4.25"));
    EXPECT_EQ(Field(id, "IsBatchEnabled").toInt(), 1);
    // The record has one batch flag but the table has two columns, and they have to agree after an
    // insert as well as after an update.
    EXPECT_EQ(Field(id, "IsBatchTracked").toInt(), 1);
    EXPECT_GT(Field(id, "CategoryID").toInt(), 0);
    EXPECT_GT(Field(id, "SubCategoryID").toInt(), 0);
    EXPECT_GT(Field(id, "UnitID").toInt(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Product' AND Action = 'INSERT' "
                    "AND NewRefID = ? AND Description = 'Product Added: Widget'",
                    {id}),
              1);
    // An update keeps the cost and the stock rows; a sub-category without category links nothing.
    ProductRecord changed = Record(QStringLiteral("W-1"), QStringLiteral("Widget 2"));
    changed.productID = id;
    changed.purchasePrice = Q("9");
    changed.category.clear();
    // A unit made of blanks counts as no unit, so the link is cleared.
    changed.unitOfMeasure = QStringLiteral("  ");
    changed.isBatchEnabled = false;
    ASSERT_EQ(mdlProduct::SaveProduct(changed), id);
    EXPECT_EQ(Currency::FromVariant(Field(id, "CostPrice")), Q("4.25"));
    EXPECT_EQ(Currency::FromVariant(Field(id, "PurchasePrice")), Q("9"));
    EXPECT_EQ(Field(id, "IsBatchTracked").toInt(), 0);
    EXPECT_TRUE(Field(id, "CategoryID").isEmpty());
    EXPECT_TRUE(Field(id, "SubCategoryID").isEmpty());
    EXPECT_TRUE(Field(id, "UnitID").isEmpty());
    EXPECT_EQ(Rows("tbl_Stock", id), 2);
}

TEST_F(ProductTest, RefusedSavesWriteNothing)
{
    const int kept = AddProduct(QStringLiteral("OLD-1"));
    // An inactive product still holds its code, and the comparison ignores case: "old-1" is
    // refused because of OLD-1.
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {kept});
    AddProduct(QStringLiteral("X-9"), "0", AddTenant("OTHER"));
    ProductRecord missing = Record(QStringLiteral("GONE"));
    missing.productID = 999999;
    struct Case {
        ProductRecord record;
        QString message;
    };
    const Case cases[] = {
        {Record(QStringLiteral("   "), QStringLiteral("  ")), QStringLiteral("Product Code is required")},
        {Record(QStringLiteral("N-1"), QStringLiteral(" ")), QStringLiteral("Product Name is required")},
        {Record(QStringLiteral("old-1")), QStringLiteral("Product Code 'old-1' already exists")},
        {missing, QStringLiteral("SaveProduct Error: the product no longer exists")},
    };
    // One snapshot serves all cases, since none of them may write.
    const QString before = Snapshot();
    for (const Case& c : cases) {
        msgs.texts.clear();
        EXPECT_EQ(mdlProduct::SaveProduct(c.record), 0);
        EXPECT_EQ(msgs.texts, QStringList{c.message});
        EXPECT_EQ(Snapshot(), before);
    }
    // Its own code, and a code used only by another tenant, are free.
    ProductRecord own = Record(QStringLiteral("OLD-1"));
    own.productID = kept;
    EXPECT_EQ(mdlProduct::SaveProduct(own), kept);
    EXPECT_GT(mdlProduct::SaveProduct(Record(QStringLiteral("X-9"))), 0);
}

TEST_F(ProductTest, AFailedSaveOrDeleteLeavesNothing)
{
    AddBranch(QStringLiteral("SECOND"));
    const int existing = mdlProduct::SaveProduct(Record(QStringLiteral("E-1")));
    mdlProductBarcode::SaveBarcode(existing, QStringLiteral("4006381333931"), QStringLiteral("EAN13"));
    ProductRecord update = Record(QStringLiteral("E-1"), QStringLiteral("Renamed"));
    update.productID = existing;
    // A category that does not exist yet makes the update write to a second table, and a failure
    // later on must take that row back too.
    update.category = QStringLiteral("Brand New Category");
    // The order matters: the delete comes last because the update needs the product to exist.
    const std::function<bool()> calls[] = {
        [&] { return mdlProduct::SaveProduct(Record(QStringLiteral("F-1"))) > 0; },
        [&] { return mdlProduct::SaveProduct(update) > 0; },
        [&] { return mdlProduct::DeleteProduct(existing); },
    };
    for (const auto& call : calls) {
        const QString before = Snapshot();
        FailEachStatementInTurn(call);
        // After the failures the call must have gone through and changed something. Otherwise a
        // call that never writes would pass unnoticed.
        EXPECT_NE(Snapshot(), before);
    }
}

TEST_F(ProductTest, DeleteRemovesAnUnusedProductAndDeactivatesOneInUse)
{
    const int unused = mdlProduct::SaveProduct(Record(QStringLiteral("U-1")));
    const int used = mdlProduct::SaveProduct(Record(QStringLiteral("U-2")));
    for (int id : {unused, used})
        ASSERT_GT(mdlProductBarcode::SaveBarcode(id, QStringLiteral("BC-%1").arg(id), QStringLiteral("EAN13")), 0);
    // The ledger entry is what makes this product used, so deleting it deactivates the product and
    // keeps its stock and barcode rows.
    Exec("INSERT INTO tbl_StockLedger (TenantID, ProductID, TransactionType) VALUES (?, ?, 'IN')", {tenant, used});
    // Another tenant's ledger row does not make the product used.
    Exec("INSERT INTO tbl_StockLedger (TenantID, ProductID, TransactionType) VALUES (?, ?, 'IN')", {tenant + 1000, unused});
    ASSERT_TRUE(mdlProduct::DeleteProduct(unused));
    ASSERT_TRUE(mdlProduct::DeleteProduct(used));
    // Counts cannot be negative, so a sum of zero means that each of the three tables is empty for
    // this product.
    EXPECT_EQ(Rows("tbl_Product", unused) + Rows("tbl_Stock", unused) + Rows("tbl_Barcode", unused), 0);
    EXPECT_EQ(Field(used, "IsActive").toInt(), 0);
    EXPECT_EQ(Rows("tbl_Stock", used), 1);
    EXPECT_EQ(Rows("tbl_Barcode", used), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Product' AND Action IN ('DELETE', "
                    "'DEACTIVATE')"),
              2);
    // Another tenant's product, or one already gone, is reported, not deleted.
    const int foreign = AddProduct(QStringLiteral("F-1"), "0", AddTenant("OTHER"));
    msgs.texts.clear();
    EXPECT_FALSE(mdlProduct::DeleteProduct(foreign));
    EXPECT_FALSE(mdlProduct::DeleteProduct(unused));
    // Builds a list of two equal texts, one for each refused call.
    EXPECT_EQ(msgs.texts, (QStringList(2, QStringLiteral("DeleteProduct Error: the product no longer exists"))));
    EXPECT_EQ(Rows("tbl_Product", foreign), 1);
}

TEST_F(ProductTest, LookupsFindByCodeOrActiveBarcodeWithinTheTenant)
{
    const int a = AddProduct(QStringLiteral("AAA"));
    const int b = AddProduct(QStringLiteral("BBB"));
    const int gone = AddProduct(QStringLiteral("CCC"));
    Exec("UPDATE tbl_Product SET IsActive = 0, Category = 'Old' WHERE ProductID = ?", {gone});
    Exec("UPDATE tbl_Product SET Category = '50%_off' WHERE ProductID = ?", {b});
    // A barcode that is another product's code is refused; one stored so before is still found.
    EXPECT_EQ(mdlProductBarcode::SaveBarcode(b, QStringLiteral("AAA"), QStringLiteral("EAN13")), 0);
    // Written directly, since SaveBarcode has just refused this value.
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, 'AAA', 1)", {tenant, b});
    ASSERT_GT(mdlProductBarcode::SaveBarcode(gone, QStringLiteral("999"), QStringLiteral("EAN13")), 0);
    const int other = AddTenant("OTHER");
    AddProduct(QStringLiteral("AAA"), "0", other);
    // Sorts the ids so that the tests do not depend on the order of the query. Duplicates are
    // kept, so a product returned twice would be noticed. A lookup without a recordset gives an
    // empty list.
    const auto ids = [](std::optional<db::Recordset> rs) {
        QList<int> out;
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Int("ProductID");
        std::sort(out.begin(), out.end());
        return out;
    };
    // Finds one product by its code and the other by its barcode, ignoring case. The other
    // tenant's AAA stays out.
    EXPECT_EQ(ids(mdlProduct::GetProductByCode(QStringLiteral("aaa"))), (QList<int>{a, b}));
    // The barcode 999 is active but its product is not, so the code lookup finds nothing, while
    // the lookup by id below still returns it.
    EXPECT_EQ(ids(mdlProduct::GetProductByCode(QStringLiteral("999"))), QList<int>());
    EXPECT_EQ(ids(mdlProduct::GetProduct(gone)), QList<int>{gone});
    EXPECT_EQ(ids(mdlProduct::SearchProducts({}, {}, false)), (QList<int>{a, b, gone}));
    // A blank search text does not restrict the result; the last argument drops the inactive
    // product.
    EXPECT_EQ(ids(mdlProduct::SearchProducts(QStringLiteral(" "), {}, true)), (QList<int>{a, b}));
    // Percent and underscore must be matched as plain characters. As SQL wildcards they would
    // match every product with at least one character.
    EXPECT_EQ(ids(mdlProduct::SearchProducts(QStringLiteral("%_"), {}, false)), QList<int>{b});
    EXPECT_EQ(ids(mdlProduct::SearchProducts({}, QStringLiteral("old"), false)), QList<int>{gone});
}

TEST_F(ProductTest, BarcodesAreUniqueAmongActiveOnesAndInStoreOnesAreValidEan13)
{
    const int p = AddProduct(QStringLiteral("P"));
    // The first number is 200000000001 plus a check digit. EAN-13 weights the digits 1 and 3 in
    // turn: 2 + 3 * 1 = 5, and 5 more make 10, so the digit is 5.
    EXPECT_EQ(mdlProductBarcode::GetNextInternalBarcode(), QStringLiteral("2000000000015"));
    ASSERT_GT(mdlProductBarcode::SaveBarcode(p, QStringLiteral("2000000000411"), QStringLiteral("EAN13")), 0);
    // Passed over: too short or long, letters, another leading digit, another tenant.
    for (const char* value : {"200000000099", "20000000009999", "20000000A0999", "3000000009999"})
        ASSERT_GT(mdlProductBarcode::SaveBarcode(p, QString::fromLatin1(value), QStringLiteral("CODE128")), 0);
    const int other = AddTenant("OTHER");
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, 1, '2999999999994', 1)",
         {other});
    // The twelve digits before the check digit go up by one, from 200000000041 to 200000000042.
    // The weighted sum is 2 + 4 + 3 * 2 = 12, which needs 8 to reach 20.
    EXPECT_EQ(mdlProductBarcode::GetNextInternalBarcode(), QStringLiteral("2000000000428"));
    Exec("UPDATE tbl_Barcode SET BarcodeValue = '2123456789014' WHERE BarcodeValue = '2000000000411'");
    // The highest number in use decides, so the count goes on from 212345678901. For 212345678902
    // the sum is 22 + 3 * 27 = 103, giving check digit 7.
    EXPECT_EQ(mdlProductBarcode::GetNextInternalBarcode(), QStringLiteral("2123456789027"));
    Exec("UPDATE tbl_Barcode SET BarcodeValue = '2999999999994' WHERE BarcodeValue = '2123456789014'");
    // One more than 299999999999 would no longer start with 2, so the range is used up and an
    // empty string is returned.
    EXPECT_EQ(mdlProductBarcode::GetNextInternalBarcode(), QString());
    // A taken value is refused while it is active; an inactive one may be used again.
    msgs.texts.clear();
    EXPECT_EQ(mdlProductBarcode::SaveBarcode(AddProduct(QStringLiteral("Q")), QStringLiteral("2999999999994"),
                                             QStringLiteral("EAN13")),
              0);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Barcode already exists")});
    // Frees the value for this tenant; the other tenant's row with the same value stays active and
    // must not matter.
    Exec("UPDATE tbl_Barcode SET IsActive = 0 WHERE BarcodeValue = '2999999999994' AND TenantID = ?", {tenant});
    EXPECT_GT(mdlProductBarcode::SaveBarcode(p, QStringLiteral("2999999999994"), QStringLiteral("EAN13")), 0);
    // A barcode for a product that does not exist is refused as well.
    EXPECT_EQ(mdlProductBarcode::SaveBarcode(999999, QStringLiteral("1"), QStringLiteral("EAN13")), 0);
}

} // namespace
