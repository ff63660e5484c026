/*
 * Compares what mdlProductPanels::LoadPanel returns for a product, keyed by panel name, with the
 * exact text a user should read, then follows the same panels through the INV_PRODUCT screen. The
 * first test writes rows straight into the tables and reads them back formatted, so number, date
 * and blank formatting are checked together with the row filters. The second test starts with no
 * product on the screen, then loads one and switches panels. Both tests use the product made in
 * SetUp, which has no panel rows until a test inserts them.
 */
#include "CatalogFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductPanels.h"
#include <QLabel>
#include <QTreeWidget>

namespace {

class ProductPanelTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        product = AddProduct(QStringLiteral("P1"), QStringLiteral("PANELLED"));
        // The base SetUp has to run first, since the product and the second tenant are added to
        // the catalogue it prepares.
        otherTenant = AddTenant("OTHER");
    }
    QList<QStringList> Rows(const char* key) const { return mdlProductPanels::LoadPanel(QString::fromLatin1(key), product).rows; }
    QString Status(const char* key) const { return mdlProductPanels::LoadPanel(QString::fromLatin1(key), product).status; }

    int product = 0;
    int otherTenant = 0;
};

} // namespace

TEST_F(ProductPanelTest, EachPanelListsTheTenantsLiveRowsFormatted)
{
    const QVariantList mine{tenant, product};
    const QVariantList foreign{otherTenant, product};
    // The second pass stores the same rows under the other tenant but with the same product id. A
    // panel that filtered by product alone would list each row twice.
    for (const QVariantList& owner : {mine, foreign}) {
        Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, UOMName, ConversionFactor, IsBase, IsActive) "
             "VALUES (?, ?, 'BOX', 'BOX OF 12', 12.5, 0, 1)", owner);
        Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsBase, IsActive) "
             "VALUES (?, ?, 'OLD', 3, 0, 0)", owner);
        // IsActive is left NULL here on purpose: V1 must still be listed, while V0 with an
        // explicit 0 must not.
        Exec("INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode, VariantName, IsActive) "
             "VALUES (?, ?, 'V1', 'RED', NULL)", owner);
        Exec("INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode, VariantName, IsActive) "
             "VALUES (?, ?, 'V0', 'GONE', 0)", owner);
        Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, DiscountPct, SpecialPrice, IsActive) "
             "VALUES (?, ?, 10, 2.5, 99, 1)", owner);
        Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, BarcodeType, IsActive) "
             "VALUES (?, ?, '123', 'EAN13', 1)", owner);
        Exec("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, UnitCost, Status) "
             "VALUES (?, ?, 'B-DATED', '2030-01-31', 4, 'ACTIVE')", owner);
        Exec("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, UnitCost, Status) "
             "VALUES (?, ?, 'B-OPEN', 4, 'EXPIRED')", owner);
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, CostPrice) "
             "VALUES (?, 0, ?, 'B-DATED', 1500.5, 3)", owner);
    }
    const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyCode, PartyName, IsCustomer, IsActive) "
                                "VALUES (?, 'C1', 'ALPHA STORES', 1, 1)", {tenant}, "PartyID");
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice, IsActive) VALUES (?, ?, ?, 80, 1)",
         {tenant, customer, product});
    // No tbl_Party row is made for customer 999999, and this price must not appear among the
    // customer prices expected below.
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice, IsActive) VALUES (?, 999999, ?, 70, 1)",
         {tenant, product});

    using Table = QList<QStringList>;
    EXPECT_EQ(Rows("UOMS"), (Table{{"BOX", "BOX OF 12", "12.5", "", "", "", ""}}));
    EXPECT_EQ(Rows("VARIANTS"), (Table{{"V1", "RED", "", "", "", "", "0.00", "0.00"}}));
    EXPECT_EQ(Rows("CUSTPRICE"), (Table{{"ALPHA STORES", "80.00", "0.0%", "-", "-", ""}}));
    EXPECT_EQ(Rows("QTYBREAK"), (Table{{"10", "no max", "2.5%", "99.00"}}));
    EXPECT_EQ(Rows("BARCODES"), (Table{{"123", "EAN13"}}));
    // B-OPEN has no expiry date and no stock, and is expected ahead of the dated batch although it
    // was inserted later. The quantity of B-DATED is 1,500.5 and not 3,001, because the other
    // tenant's stock row does not count.
    EXPECT_EQ(Rows("BATCHES"), (Table{{"B-OPEN", "-", "-", "4.00", "0", "EXPIRED", ""},
                                     {"B-DATED", "-", "2030-01-31", "4.00", "1,500.5", "ACTIVE", ""}}));
    EXPECT_EQ(Status("UOMS"), QStringLiteral("UOMs: 1"));
    EXPECT_EQ(Status("STOCK"), QStringLiteral("Stock locations: 1   Total on hand: 1,500.5"));
    // An unknown key yields a panel without columns.
    EXPECT_TRUE(mdlProductPanels::LoadPanel(QStringLiteral("NONE"), product).columns.isEmpty());
}

TEST_F(ProductPanelTest, ScreenShowsUnitsOnLoadAndAsksForASavedProductOtherwise)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT"));
    auto* list = Control<QTreeWidget>("lvInline");
    EXPECT_EQ(Control<QLabel>("lblInlineStatus")->text(), QStringLiteral("Save a product to see inline data"));
    Click("cmdTabStock");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->columnCount(), 0);
    EXPECT_EQ(Control<QLabel>("lblInlineStatus")->text(), QStringLiteral("Save the product first to see inline data."));

    // The direct connection runs LoadProduct before the next line reads the label. Loading goes
    // back to the units panel even though Stock was the last tab clicked, and the headers appear
    // although the product has no units.
    QMetaObject::invokeMethod(form, "LoadProduct", Qt::DirectConnection, Q_ARG(int, product));
    EXPECT_EQ(Control<QLabel>("lblInlineStatus")->text(), QStringLiteral("UOMs: 0"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("UOM Code"));
    Click("cmdTabStock");
    EXPECT_EQ(Control<QLabel>("lblInlineStatus")->text(), QStringLiteral("Stock locations: 0   Total on hand: 0"));
    EXPECT_EQ(list->columnCount(), 8);
}
