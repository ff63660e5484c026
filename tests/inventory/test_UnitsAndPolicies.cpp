/*
 * Exercises product units, the negative stock policy, stock reservations and the default
 * adjustment reasons against the test database. Each test writes through the module under test or
 * by direct SQL, then reads back through the module, a query or a snapshot. The direct SQL creates
 * states such as inactive rows and NULL flags. Steps within a test build on each other, so their
 * order matters: a later expectation often depends on a flag, policy row or reservation left by an
 * earlier step.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlProductUnits.h"
#include "inventory/mdlStockReservation.h"
#include "schema/mdlStockCoreTables.h"

namespace {

class UnitsTest : public InventoryTest {
protected:
    // The base fixture has to be set up first, as AddProduct and Exec work on its data. PCS
    // becomes the product's own unit, which quantities fall back on before any unit rows exist.
    void SetUp() override
    {
        InventoryTest::SetUp();
        product = AddProduct(QStringLiteral("U1"));
        Exec("UPDATE tbl_Product SET UnitOfMeasure = 'PCS' WHERE ProductID = ?", {product});
    }
    // Flags left out are saved as false, so saving an existing unit again also clears the flags it
    // had. The result is the row's id, or 0 when the save is refused.
    int Save(const char* code, double factor, bool base = false, bool purchase = false, bool sale = false)
    {
        return mdlProductUnits::SaveProductUOM(tenant, product, QString::fromLatin1(code),
                                                QString::fromLatin1(code).toLower(), factor, base, purchase, sale, {});
    }
    // "CODE base/purchase/sale" of the listed units, in list order.
    QStringList Units() const
    {
        QStringList out;
        auto rs = mdlProductUnits::GetProductUOMs(tenant, product);
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2%3%4").arg(rs->Text("UOMCode")).arg(rs->Int("IsBase")).arg(
                       rs->Int("IsPurchaseDefault")).arg(rs->Int("IsSaleDefault"));
        return out;
    }
    int product = 0;
};

TEST_F(UnitsTest, EachFlagStaysOnOneUnitAndTheListPutsTheBaseFirst)
{
    // CASE starts with all three flags and loses two of them: base to PCS and sale to SIXPACK. It
    // keeps purchase, hence 010. After the base unit comes SIXPACK with factor 6, then CASE with
    // 24, although CASE was saved first.
    ASSERT_GT(Save("CASE", 24, true, true, true), 0);
    const int pcs = Save("PCS", 1, true);
    ASSERT_GT(pcs, 0);
    ASSERT_GT(Save("SIXPACK", 6, false, false, true), 0);
    EXPECT_EQ(Units(), (QStringList{QStringLiteral("PCS 100"), QStringLiteral("SIXPACK 001"), QStringLiteral("CASE 010")}));
    EXPECT_EQ(Count("SELECT IsMultiUOM FROM tbl_Product WHERE ProductID = ?", {product}), 1);
    // A removed unit saved again is the same row, active again.
    Exec("UPDATE tbl_ProductUOM SET IsActive = 0 WHERE ProductUOMID = ?", {pcs});
    EXPECT_EQ(Units().size(), 2);
    // The code matches regardless of case and is listed as PCS. Base was not passed this time, so
    // the unit comes back as 000 and the product has no base unit left.
    EXPECT_EQ(Save("pcs", 1.5), pcs);
    EXPECT_EQ(Units().first(), QStringLiteral("PCS 000"));
}

TEST_F(UnitsTest, RefusedOrFailedSavesWriteNothing)
{
    ASSERT_GT(Save("PCS", 1, true, true, true), 0);
    const int foreign = AddProduct(QStringLiteral("F"), "0", AddTenant("OTHER"));
    // Taken after the foreign tenant and product are added, so the comparison covers just the
    // refused saves: a blank code, a factor of 0, a negative factor and a product of another
    // tenant.
    const QString before = Snapshot();
    EXPECT_EQ(Save("  ", 2), 0);
    EXPECT_EQ(Save("BOX", 0), 0);
    EXPECT_EQ(Save("BOX", -3), 0);
    EXPECT_EQ(mdlProductUnits::SaveProductUOM(tenant, foreign, QStringLiteral("BOX"), {}, 2, true, false, false, {}), 0);
    EXPECT_EQ(Snapshot(), before);
    // The callback reports success by a positive id. This save touches more than the BOX row,
    // since it must also take all three flags from PCS. The final list shows both changes made
    // together.
    EXPECT_GT(FailEachStatementInTurn([&] { return Save("BOX", 12, true, true, true) > 0; }, 20), 4);
    EXPECT_EQ(Units(), (QStringList{QStringLiteral("BOX 111"), QStringLiteral("PCS 000")}));
}

TEST_F(UnitsTest, QuantitiesShowInBaseUnitsBesideTheLargestPack)
{
    // Runs before any unit is saved, so the text can only use the product's own unit.
    EXPECT_EQ(mdlInventoryPolicy::FormatQuantityWithUOM(product, Q("27")), QStringLiteral("27 PCS"));
    Save("PCS", 1, true);
    Save("HALF", 0.5);
    Save("BOX", 12);
    Save("PACK", 6);
    // PALLET would fit once into 1234.5, so the expected 102 BOX proves that inactive units are
    // skipped.
    const int gone = Save("PALLET", 1200);
    Exec("UPDATE tbl_ProductUOM SET IsActive = 0 WHERE ProductUOMID = ?", {gone});
    // The pack count is whole and the rest stays in base units: 27 = 2 x 12 + 3, and 1234.5 = 102
    // x 12 + 10.5, with no further split into PACK. Less than a pack, zero and negative quantities
    // get no bracket. For 12.125 the total is rounded to 12.13, while the rest keeps its 0.125.
    const std::pair<const char*, const char*> cases[] = {
        {"27", "27 PCS (2 BOX + 3 PCS)"}, {"24", "24 PCS (2 BOX)"},   {"5", "5 PCS"},
        {"0", "0 PCS"},                   {"-30", "-30 PCS"},          {"1234.5", "1,234.5 PCS (102 BOX + 10.5 PCS)"},
        {"12.125", "12.13 PCS (1 BOX + 0.125 PCS)"},
    };
    for (const auto& [quantity, text] : cases)
        EXPECT_EQ(mdlInventoryPolicy::FormatQuantityWithUOM(product, Q(quantity)), QString::fromLatin1(text)) << quantity;
}

class PolicyTest : public InventoryTest {
protected:
    // The fixture's branch holds 3 + 2 = 5 pieces in two rows, 2 of them marked reserved. The 50
    // in the other branch must not help when issuing from this one.
    void SetUp() override
    {
        InventoryTest::SetUp();
        product = AddProduct(QStringLiteral("P"));
        AddStock(product, "3", "1", "2", QStringLiteral("A"));
        AddStock(product, "2", "1", "0", QStringLiteral("B"));
        AddStock(product, "50", "1", "0", {}, AddBranch(QStringLiteral("OTHER")));
    }
    // A row of its own key each time: a table holds one row per tenant (product) and key.
    void Policy(const char* table, const QVariant& flag, int productId = 0)
    {
        const QString key = QStringLiteral("X%1").arg(++rows);
        // With a product id the row always goes to tbl_ProductPolicy, and the table argument has
        // no effect.
        if (productId)
            Exec("INSERT INTO tbl_ProductPolicy (TenantID, ProductID, PolicyKey, AllowNegativeStock) VALUES (?, ?, ?, ?)",
                 {tenant, productId, key, flag});
        else
            Exec(QStringLiteral("INSERT INTO %1 (TenantID, PolicyKey, AllowNegativeStock) VALUES (?, ?, ?)")
                     .arg(QLatin1String(table))
                     .toLatin1()
                     .constData(),
                 {tenant, key, flag});
    }
    bool Can(const char* qty) const { return mdlInventoryPolicy::CanIssueQuantity(product, 0, Q(qty)); }
    int product = 0;
    int rows = 0;
};

TEST_F(PolicyTest, NegativeStockFollowsTheProductThenTheTenantFlag)
{
    EXPECT_TRUE(Can("1000")); // no policy rows at all
    Policy("tbl_GlobalPolicy", 0);
    // Refused beyond the branch's on hand over all its rows; reservations do not count.
    EXPECT_TRUE(Can("5"));
    // Just above the 5 on hand, which shows that the comparison does not round and that the 50
    // elsewhere are left out.
    EXPECT_FALSE(Can("5.0001"));
    mdlStockReservation::ReserveStock(product, 0, Q("5"), QStringLiteral("quotation"), 1);
    EXPECT_TRUE(Can("5"));
    // The product's row overrides the tenant's 0, so 6 pieces pass with 5 on hand.
    Policy("tbl_ProductPolicy", QVariant(), product); // NULL counts as set
    EXPECT_TRUE(Can("6"));
    // The NULL row is still there. One product row with 0 beside it is enough to refuse.
    Policy("tbl_ProductPolicy", 0, product);
    EXPECT_FALSE(Can("6"));
    Exec("DELETE FROM tbl_ProductPolicy");
    Exec("UPDATE tbl_GlobalPolicy SET AllowNegativeStock = 1");
    Policy("tbl_ProductPolicy", 0, product + 1000); // another product's row
    EXPECT_TRUE(Can("6"));
}

TEST_F(PolicyTest, ReservationsAreHeldPerDocumentUntilReleased)
{
    // A zero quantity reserves nothing and returns 0 instead of an id.
    EXPECT_EQ(mdlStockReservation::ReserveStock(product, 0, Q("0"), QStringLiteral("QUOTATION"), 1), 0);
    ASSERT_GT(mdlStockReservation::ReserveStock(product, 0, Q("1.5"), QStringLiteral("quotation"), 1), 0);
    ASSERT_GT(mdlStockReservation::ReserveStock(product, 0, Q("2"), QStringLiteral("SALESORDER"), 2), 0);
    EXPECT_EQ(mdlStockReservation::GetReservedQuantity(product, 0), Q("3.5"));
    // Document type and number must both match. Number 1 belongs to the quotation, so nothing is
    // released and 1.5 + 2 = 3.5 stays held, yet the call returns true.
    EXPECT_TRUE(mdlStockReservation::ReleaseStockReservations(QStringLiteral("SALESORDER"), 1));
    EXPECT_EQ(mdlStockReservation::GetReservedQuantity(product, 0), Q("3.5"));
    // The type matches regardless of case: it was reserved as "quotation". Released rows stay in
    // the table with a new status, which the count of 2 below relies on.
    EXPECT_TRUE(mdlStockReservation::ReleaseStockReservations(QStringLiteral("Quotation"), 1));
    EXPECT_TRUE(mdlStockReservation::ReleaseStockReservations(QStringLiteral("SALESORDER"), 2));
    EXPECT_EQ(mdlStockReservation::GetReservedQuantity(product, 0), Q("0"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockReservation WHERE Status = 'RELEASED' AND TenantID = ?", {tenant}), 2);
    EXPECT_EQ(Stock(product)[0].reserved, Q("2")); // the stock rows are not touched
}

TEST_F(PolicyTest, EachTenantGetsTheDefaultReasonsOnce)
{
    const int fresh = AddTenant("FRESH");
    ASSERT_TRUE(mdlStockCoreTables::SeedDefaultAdjustReasonsAllTenants());
    // Lists inactive reasons as well, in the order they were inserted. The second seeding check
    // needs that, because by then all of them are inactive.
    const auto reasons = [](int tenantId) {
        QStringList out;
        auto rs = OpenRS("SELECT ReasonCode, DirectionType FROM tbl_AdjustReason WHERE TenantID = ? ORDER BY ReasonID",
                         {tenantId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Text("ReasonCode") + QLatin1Char('/') + rs->Text("DirectionType");
        return out;
    };
    const QStringList defaults{"DMG/OUT", "EXP/OUT", "LOSS/OUT", "FOUND/IN", "CORR/BOTH", "PROMO/OUT", "RETURN/IN",
                               "PROD/IN"};
    EXPECT_EQ(reasons(fresh), defaults);
    EXPECT_EQ(reasons(0), QStringList());
    Exec("UPDATE tbl_AdjustReason SET IsActive = 0 WHERE TenantID = ?", {fresh});
    // Seeding again must neither add duplicates nor switch back on what a tenant has turned off.
    ASSERT_TRUE(mdlStockCoreTables::SeedDefaultAdjustReasons(fresh));
    EXPECT_EQ(reasons(fresh), defaults);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AdjustReason WHERE TenantID = ? AND IsActive = 1", {fresh}), 0);
}

} // namespace
