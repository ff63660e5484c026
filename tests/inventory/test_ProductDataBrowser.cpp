/*
 * Drives the product data browser from its menu row and compares the grid, the counter and the
 * collected messages with records put straight into the database. Three tests work on the open
 * screen: they insert rows, click a tab or press a key, then read the model back through the small
 * helpers below. The last test calls mdlProductData::Load directly, with no screen. The products
 * cola and soap, the tenant, the message list msgs and the list handed, filled by stubbed editors,
 * are shared through the fixture. Records go in before their tab is loaded, except where a test
 * looks for a reload.
 */
#include "ProductViewFixture.h"
#include "ScreenChecks.h"
#include "TypedSearch.h"
#include "inventory/mdlProductData.h"
#include "widgets/Workspace.h"
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

class ProductDataBrowserTest : public ProductViewTest {
protected:
    QLineEdit* SearchBox() const { return Control<QLineEdit>("txtSearch"); }
    QStringList Headers() const
    {
        QStringList titles;
        for (int i = 0; i < View()->model()->columnCount(); ++i)
            titles << View()->model()->headerData(i, Qt::Horizontal).toString();
        return titles;
    }
    // A failed ASSERT leaves only this helper, so the calling test runs on and needs its own check
    // before it reads the result. The row is made current before the signal is sent by hand, so a
    // handler that reads the current row and one that takes the index see the same record.
    void DoubleClickRow(int row) const
    {
        ASSERT_LT(row, View()->model()->rowCount());
        const QModelIndex first = View()->model()->index(row, 0);
        View()->setCurrentIndex(first);
        emit View()->doubleClicked(first);
    }
};

} // namespace

TEST_F(ProductDataBrowserTest, OpensFromItsMenuRowOnUnitsAndSearchesAsTheUserTypes)
{
    // CTN goes in before the base unit PCS, so the PCS, CTN order expected below comes from
    // sorting and not from insertion. GONE is inactive and COLA ELSEWHERE belongs to another
    // tenant, which brings the five units added down to three listed rows.
    AddUom(cola, "CTN", "12");
    AddUom(cola, "PCS", "1", true);
    AddUom(soap, "EA", "0.333333");
    AddUom(soap, "GONE", "2", false, false);
    const int other = AddTenant("OTHER47");
    AddUom(AddProduct(QStringLiteral("BEV-9"), QStringLiteral("COLA ELSEWHERE"), {}, 0, other), "PCS", "1", true, true, other);

    ASSERT_NE(OpenMenuRow("ALL_PRODUCT_DATA"), nullptr);
    ExpectTidyLayout(form);
    EXPECT_TRUE(SearchBox()->hasFocus());
    EXPECT_EQ(Headers(), (QStringList{"Product Code", "Product Name", "UOM Code", "UOM Name", "Factor", "Base", "Purch",
                                      "Sale", "Barcode"}));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"PCS", "CTN", "EA"}));
    // The factor is shown with at most four decimals, 0.333333 as 0.3333, and whole factors get no
    // trailing zeros.
    EXPECT_EQ(ColumnTexts(4), (QStringList{"1", "12", "0.3333"}));
    EXPECT_EQ(ColumnTexts(5), (QStringList{"Y", "", ""}));
    EXPECT_EQ(RowCount(), QStringLiteral("3 UOM row(s)"));

    // Blanks alone count as no filter, so the three rows stay. O'B must simply find nothing,
    // without the quote upsetting the query. C_L finds nothing because the underscore is taken
    // literally; as a LIKE wildcard it would match the COL of COLA and give two rows. The entry
    // "ea" finds the unit code EA and has to stay last, since the checks after the loop expect EA
    // in the box.
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"cola", 2}, {"   ", 3}, {"O'B", 0}, {"C_L", 0}, {"ea", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this the text of one case would be added to that of the case before it.
        SearchBox()->clear();
        TypeAndPause(SearchBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(View()->model()->rowCount(), c.rows);
        EXPECT_EQ(RowCount(), QString::number(c.rows) + QStringLiteral(" UOM row(s)"));
    }
    EXPECT_EQ(SearchBox()->text(), QStringLiteral("EA")); // typed letters become capitals
    Click("cmdTabVariants");                                // the search stays with the new tab
    EXPECT_EQ(SearchBox()->text(), QStringLiteral("EA"));
    EXPECT_EQ(RowCount(), QStringLiteral("0 variant(s)"));
}

TEST_F(ProductDataBrowserTest, EveryTabListsItsRecordsWithItsCounter)
{
    // The customer and the group come first because the pricing rows below need their ids.
    const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) VALUES (?, 'ACME', 1, 1)",
                                {tenant}, "PartyID");
    const int group = Insert("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName) VALUES (?, 'WS', 'WHOLESALE')",
                             {tenant}, "GroupID");
    Exec("INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode, VariantName, PriceOverride) "
         "VALUES (?, ?, 'V1', 'LARGE', 0)", {tenant, cola});
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, DiscountPct) VALUES (?, ?, ?, 7.5)",
         {tenant, customer, cola});
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice) VALUES (?, ?, 1500.75, 9)",
         {tenant, cola});
    Exec("INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID, DiscountAmount) VALUES (?, ?, ?, 2)",
         {tenant, group, cola});
    // The active flag is left NULL on purpose: the free issue tab is still expected to list this
    // row.
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, IsActive) VALUES (?, ?, 1200.5, 1, NULL)",
         {tenant, cola});
    Exec("INSERT INTO tbl_ProductSubstitute (TenantID, ProductID, SubstituteProductID) VALUES (?, ?, ?)",
         {tenant, cola, soap});
    AddBatch(cola, QStringLiteral("B1"), {});

    // The expected cells also fix the number formats. A minimum quantity of 1500.75 is rounded and
    // grouped to 1,501, while a buy quantity of 1200.5 keeps its fraction as 1,200.5. The
    // discounts take two decimals, so 7.5 becomes 7.50 and 2 becomes 2.00.
    const struct {
        const char* button;
        QStringList row;
        const char* counter;
    } tabs[] = {
        {"cmdTabVariants", {"BEV-1", "COLA", "V1", "LARGE", "", "", "", "-", "-"}, "1 variant(s)"},
        {"cmdTabCustPrice", {"ACME", "BEV-1", "COLA", "-", "7.50", "no end", ""}, "1 customer pricing rule(s)"},
        {"cmdTabQtyBreak", {"BEV-1", "COLA", "1,501", "9.00", "-"}, "1 quantity break(s)"},
        {"cmdTabGroupRules", {"WS", "WHOLESALE", "BEV-1", "COLA", "-", "-", "2.00"}, "1 group rule(s)"},
        {"cmdTabFreeIssue", {"BEV-1 - COLA", "1,200.5", "1", "RATIO", "(same product)", "-", "-"}, "1 rows"},
        {"cmdTabPolicy", {}, "0 rows"}, // the policy table is not there yet: silent
        {"cmdTabSubstitute", {"BEV-1 - COLA", "HOM-1 - SOAP", "1", ""}, "1 rows"},
        {"cmdTabBatches", {"BEV-1 - COLA", "B1", "-", "-", "0.00", "ACTIVE"}, "1 rows"},
    };
    ASSERT_NE(OpenMenuRow("ALL_PRODUCT_DATA"), nullptr);
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.button);
        Click(t.button);
        // The list stays empty when the grid has no rows, which is what the policy entry expects,
        // and CellText is then not asked for a row that does not exist.
        QStringList row;
        if (View()->model()->rowCount() > 0)
            for (int i = 0; i < View()->model()->columnCount(); ++i)
                row << CellText(0, i);
        EXPECT_EQ(row, t.row);
        EXPECT_EQ(RowCount(), QString::fromLatin1(t.counter));
    }
    EXPECT_TRUE(msgs.texts.isEmpty());

    // Dropped only after the loop, which still needs the table. The failed load must give exactly
    // one message, and the ASSERT on the count keeps first() from running on an empty list.
    Exec("DROP TABLE tbl_QuantityBreak");
    Click("cmdTabQtyBreak");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith(QStringLiteral("Load Qty Break error: ")));
    EXPECT_EQ(RowCount(), QStringLiteral("1 rows")); // the counter of the tab before
    EXPECT_EQ(Headers().first(), QStringLiteral("Product Code"));
}

TEST_F(ProductDataBrowserTest, AddAndDoubleClickHandTheProductToTheTabsEditor)
{
    StubEditor("frmProductFreeIssue");
    StubEditor("frmProductPricing");
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, IsActive) VALUES (?, ?, 2, 1, 1)",
         {tenant, soap});
    ASSERT_NE(OpenMenuRow("ALL_PRODUCT_DATA"), nullptr);
    Click("cmdTabFreeIssue");
    // Added behind the open grid, which was loaded with one rule, so the counter can reach 2 only
    // if the list is read again after the double click. Both rules belong to soap, so the product
    // handed over does not depend on their order.
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, IsActive) VALUES (?, ?, 3, 1, 1)",
         {tenant, soap});
    DoubleClickRow(0);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.at(0).form, QStringLiteral("frmProductFreeIssue"));
    EXPECT_EQ(handed.at(0).productId, soap);
    EXPECT_EQ(handed.at(0).productName, QStringLiteral("HOM-1 - SOAP"));
    EXPECT_EQ(RowCount(), QStringLiteral("2 rows")); // reloaded after the editor closed

    Click("cmdTabQtyBreak");
    // A product search that ends with id 0 means nothing was picked: F3 then opens no editor and
    // handed keeps its single entry.
    StubProductSearch(0);
    QTest::keyClick(SearchBox(), Qt::Key_F3);
    EXPECT_EQ(handed.size(), 1);
    StubProductSearch(cola, QStringLiteral("BEV-1"), QStringLiteral("COLA"));
    QTest::keyClick(SearchBox(), Qt::Key_F3);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed.at(1).form, QStringLiteral("frmProductPricing"));
    EXPECT_EQ(handed.at(1).productId, cola);
    EXPECT_EQ(handed.at(1).productName, QStringLiteral("BEV-1 - COLA"));

    // On this tab F3 hands no product to a stubbed editor but opens the price group form in the
    // workspace. The test closes that form itself so that it is not left open.
    Click("cmdTabGroupRules");
    QTest::keyClick(SearchBox(), Qt::Key_F3);
    EXPECT_TRUE(msgs.texts.isEmpty());
    ASSERT_FALSE(gWorkspaceForm.isNull());
    EXPECT_EQ(gWorkspaceForm->objectName(), QStringLiteral("frmPriceGroup"));
    gWorkspaceForm->close();
}

// The units of every product by its name in any letter case, the base unit first and then by
// factor; a unit whose active flag is empty is listed, one made inactive is not.
TEST_F(ProductDataBrowserTest, UnitsListByNameInAnyCaseThenBaseThenFactor)
{
    // The codes run against the names, so sorting by code would put Banana first, and a
    // case-sensitive sort would put apple after SOAP. Banana's units go in as BOX 24, DOZ 12, EA 1
    // and must come out as EA, DOZ, BOX: the base unit first, then 12 before 24.
    const int apple = AddProduct(QStringLiteral("FR-2"), QStringLiteral("apple"));
    const int banana = AddProduct(QStringLiteral("FR-1"), QStringLiteral("Banana"));
    AddUom(banana, "BOX", "24");
    AddUom(banana, "DOZ", "12");
    AddUom(banana, "EA", "1", true);
    AddUom(apple, "KG", "1", true);
    AddUom(apple, "OLD", "5", false, false);
    // Set by a separate UPDATE because the flag must be NULL here, neither true nor false.
    Exec("UPDATE tbl_ProductUOM SET IsActive = NULL WHERE ProductID = ? AND UOMCode = 'KG'", {apple});
    AddUom(soap, "EA", "0.5");
    const mdlProductData::Loaded loaded = mdlProductData::Load(mdlProductData::Tab::UOMs, {});
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    QStringList shown;
    // Only the first six cells are compared; the purchase, sale and barcode columns are left out.
    for (const auto& row : loaded.table.rows)
        shown << row.cells.mid(0, 6).join(QLatin1Char('|'));
    EXPECT_EQ(shown, (QStringList{"FR-2|apple|KG|KGS|1|Y", "FR-1|Banana|EA|EAS|1|Y", "FR-1|Banana|DOZ|DOZS|12|",
                                  "FR-1|Banana|BOX|BOXS|24|", "HOM-1|SOAP|EA|EAS|0.5|"}));
    EXPECT_EQ(loaded.table.rows.first().productId, apple);
    EXPECT_EQ(loaded.counter, QStringLiteral("5 UOM row(s)"));
    // Capitals find the lower-case apple. One row comes back and not two, because its unit OLD is
    // inactive.
    EXPECT_EQ(mdlProductData::Load(mdlProductData::Tab::UOMs, QStringLiteral("APP")).table.rows.size(), 1);
}
