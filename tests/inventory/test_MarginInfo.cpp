/*
 * Checks the margin line shown for a product, the margin of a cart, the captions of price sources,
 * and the roles and defaults seeded for a tenant. The margin figures are worked out from stock
 * rows and the product's cost, and the line is empty without the SHOW_MARGIN right.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlMarginInfo.h"
#include "schema/mdlDefaultRoles.h"
#include "schema/mdlPricingTables.h"
#include "schema/mdlSalesEngineTables.h"

namespace margin_info_test {

using namespace mdlMarginInfo;

class MarginInfoTest : public InventoryTest {};

TEST_F(MarginInfoTest, MarginTextNeedsTheRight)
{
    const int product = AddProduct(QStringLiteral("P"), "80");
    AddStock(product, "10", "80");
    AddStock(product, "2.5", "80", "0", {}, AddBranch(QStringLiteral("SECOND")));
    // Only active rows count. That leaves 1200 in the main branch and 2.5 in SECOND; the quantity
    // of 10 is what picks out the row to switch off.
    Exec("UPDATE tbl_Stock SET IsActive = 0 WHERE ProductID = ? AND QuantityOnHand = 10", {product});
    AddStock(product, "1200", "80");
    RevokeAll();
    EXPECT_EQ(BuildMarginInfoText(product, Q("100"), branch), "");
    Grant({kShowMarginKey});
    EXPECT_EQ(BuildMarginInfoText(product, Q("100"), branch), "Cost 80.00 | Sell 100.00 | Margin 20.00 (20.0%) | Stock 1,200");
    // Branch 0 means all branches: 1200 + 2.5 = 1,202.5. A selling price of zero gives 0.0%, as
    // there is nothing to divide by.
    EXPECT_EQ(BuildMarginInfoText(product, Q("0"), 0), "Cost 80.00 | Sell 0.00 | Margin -80.00 (0.0%) | Stock 1,202.5");
    // The percentage is taken of the selling price, not the cost: 64 - 80 = -16, and -16 / 64 =
    // -25.0%.
    EXPECT_EQ(BuildMarginInfoText(product, Q("64"), branch),
              "Cost 80.00 | Sell 64.00 | Margin -16.00 (-25.0%) | Stock 1,200");
    // A product of another tenant shows neither its cost of 50 nor any stock.
    EXPECT_EQ(BuildMarginInfoText(AddProduct(QStringLiteral("THEIRS"), "50", AddTenant("OTHER")), Q("60"), 0),
              "Cost 0.00 | Sell 60.00 | Margin 60.00 (100.0%) | Stock 0");
    // (100 - 80) x 1.5 = 30 and (70 - 80) x 2 = -20 make 10.00. The line with product 0 is left
    // out; it would otherwise add its 999.
    EXPECT_EQ(ComputeCartMargin({{product, Q("100"), Q("1.5")}, {0, Q("999"), Q("1")}, {product, Q("70"), Q("2")}}).ToString(2),
              "10.00");
    EXPECT_EQ(ComputeCartMargin({}).ToString(2), "0.00");
}

TEST_F(MarginInfoTest, CaptionsKnowTheTagsInAnyCase)
{
    const struct {
        const char* tag;
        // An unknown tag, the last case, comes back unchanged as its own caption.
        const char* caption;
    } cases[] = {{"qty_break", "Quantity Break"},          {"CUSTOMER_PRICING", "Customer Special Price"},
                 {"PRICE_GROUP", "Price Category (special)"}, {"GROUP_DISCOUNT", "Price Category (discount)"},
                 {"PRICE_CODE", "Price Code"},             {"Manual", "Manual Price"},
                 {"DEFAULT", "Standard Sales Price"},      {"Something_Else", "Something_Else"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPriceSourceCaption(QString::fromLatin1(c.tag)), c.caption);
}

TEST_F(MarginInfoTest, KeysGoToRolesByModuleAndSeedsToTenants)
{
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'SHOW_MARGIN' AND ModuleKey = 'SALES'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'POLICY_OVERRIDE' AND ModuleKey = 'ADMIN'"), 1);
    // Created before the default roles are seeded, so the seeding finds it and must still leave it
    // without the key.
    const int storeManager = AddRole(QStringLiteral("Store Manager"));
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    // Counts rows, so an expected 1 also rules out a key granted twice.
    const auto granted = [this](const char* roleName, const char* key) {
        return Count("SELECT COUNT(*) FROM tbl_ActionPermission p JOIN tbl_Role r ON r.RoleID = p.RoleID "
                     "WHERE p.TenantID = ? AND r.RoleName = ? AND p.ActionKey = ? AND p.IsAllowed = 1",
                     {tenant, QString::fromLatin1(roleName), QString::fromLatin1(key)});
    };
    EXPECT_EQ(granted("Administrator", "SHOW_MARGIN"), 1);
    EXPECT_EQ(granted("Administrator", "POLICY_OVERRIDE"), 1);
    EXPECT_EQ(granted("Manager", "SHOW_MARGIN"), 1);
    EXPECT_EQ(granted("Manager", "POLICY_OVERRIDE"), 0);
    EXPECT_EQ(granted("Cashier", "SHOW_MARGIN"), 0);
    // IsAllowed is not part of this query: a row of either kind would fail the check.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = 'SHOW_MARGIN'",
                    {storeManager}),
              0); // the name does not matter
    // Tenant 0 must own no default rows; they are seeded per tenant below.
    for (const char* table : {"tbl_PriceGroup", "tbl_LoyaltyTier", "tbl_LoyaltyConfig"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = 0").arg(QLatin1String(table))
                            .toLatin1()
                            .constData()),
                  0)
            << table;
    // The second run must add nothing: 4 groups stay 4 and do not become 8.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(mdlPricingTables::SeedStandardPriceGroups(tenant));
        ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceGroup WHERE TenantID = ?", {tenant}), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTier WHERE TenantID = ?", {tenant}), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyConfig WHERE TenantID = ?", {tenant}), 1);
}

} // namespace margin_info_test
