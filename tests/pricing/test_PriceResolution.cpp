/*
 * Checks which price a sale gets and how many units come free, by calling mdlPriceResolution on
 * rows the tests insert. The sources are tried in a fixed order, and the first that yields a price
 * wins, even when a later one is cheaper: customer pricing, quantity break, group rule, group
 * discount, price code, then the product's sales price. SetUp provides the last three of these and
 * one customer in the group, and the tests add stronger rows step by step. Resolve joins price and
 * source in one string, so a right price from the wrong source still fails.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlPriceResolution.h"
#include <QDate>

namespace price_resolution_test {

using namespace mdlPriceResolution;

class PriceResolutionTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        product = AddProduct(QStringLiteral("P"), "4");
        // The sales price of 12.5 and the code's price of 9 differ, so a result shows which of
        // them it was worked out from.
        Exec("UPDATE tbl_Product SET SalesPrice = 12.5, PriceCode = 'A1' WHERE ProductID = ?", {product});
        Exec("INSERT INTO tbl_PriceCode (TenantID, Code, Price, ValidFrom) VALUES (?, 'A1', 9, '2020-01-01')", {tenant});
        group = Insert("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, DefaultDiscountPct) "
                       "VALUES (?, 'VIP', 'Very Important', 10)",
                       {tenant}, "GroupID");
        // Customer puts the group's id in the new row, so the group has to be stored first.
        customer = Customer(tenant);
    }
    int Customer(int tenantId) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, PriceGroupID) VALUES (?, 'C', 1, ?)",
                      {tenantId, group}, "PartyID");
    }
    // "price source" for the quantity and customer.
    QString Resolve(const char* quantity, int customerId, int productId = 0) const
    {
        QString source;
        const Currency price = ResolvePrice(productId ? productId : product, Q(quantity), customerId, &source);
        return price.ToString(2) + QLatin1Char(' ') + source;
    }
    static QString Yesterday() { return db::DateText(QDate::currentDate().addDays(-1)); }
    int product = 0;
    int group = 0;
    int customer = 0;
};

// A rule ending today applies all of today, and not the day after.
TEST_F(PriceResolutionTest, ARuleEndingTodayAppliesAllDay)
{
    const QString today = db::DateText(QDate::currentDate());
    const QString yesterday = Yesterday();
    // The rule starts and ends on the same day, and no other source here gives 7, so that price
    // can only come from the rule.
    Exec("INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID, SpecialPrice, ValidFrom, ValidTo) "
         "VALUES (?, ?, ?, 7, ?, ?)",
         {tenant, group, product, today, today});
    QString source;
    EXPECT_EQ(mdlPriceResolution::ResolvePrice(product, Currency::FromUnits(1), customer, &source), Currency::FromUnits(7));
    Exec("UPDATE tbl_PriceGroupRule SET ValidFrom = ?, ValidTo = ?", {yesterday, yesterday});
    EXPECT_NE(mdlPriceResolution::ResolvePrice(product, Currency::FromUnits(1), customer, &source), Currency::FromUnits(7));
}

TEST_F(PriceResolutionTest, SourcesAreTriedInOrder)
{
    EXPECT_EQ(Resolve("1", 0), "9.00 PRICE_CODE");
    // 12.50 less 10 % is 11.25, where 9 less 10 % would be 8.10. It wins over the cheaper code by
    // its place in the order.
    EXPECT_EQ(Resolve("1", customer), "11.25 GROUP_DISCOUNT"); // 10 % of the sales price, never of the code's
    Exec("INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID, DiscountPct) VALUES (?, ?, ?, 20)",
         {tenant, group, product});
    EXPECT_EQ(Resolve("1", customer), "10.00 PRICE_GROUP"); // a rule with only a discount takes it off the sales price
    Exec("INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID, DiscountAmount, MinQuantity) "
         "VALUES (?, ?, ?, 1.5, 5)",
         {tenant, group, product});
    // Both rules cover 5 units. The one with the minimum of 5 gives 12.50 - 1.50 = 11.00 and is
    // used, although the 20 % rule would give 10.00.
    EXPECT_EQ(Resolve("5", customer), "11.00 PRICE_GROUP"); // the largest minimum reached
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice) VALUES (?, ?, 5, 8)",
         {tenant, product});
    EXPECT_EQ(Resolve("5", customer), "8.00 QTY_BREAK");
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, DiscountPct) VALUES (?, ?, ?, 4)",
         {tenant, customer, product});
    // 12.50 less 4 % is 12.00, dearer than the break's 8.00 and still chosen, because the
    // customer's own pricing is asked first.
    EXPECT_EQ(Resolve("5", customer), "12.00 CUSTOMER_PRICING");
    // Only the newest row counts: one with neither price nor discount gives nothing.
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID) VALUES (?, ?, ?)", {tenant, customer, product});
    EXPECT_EQ(Resolve("5", customer), "8.00 QTY_BREAK");
    // This newest row would give 3, but its end date rules it out; the row without any value is
    // then the newest again, so the break still decides.
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice, EndDate) VALUES (?, ?, ?, 3, ?)",
         {tenant, customer, product, Yesterday()});
    EXPECT_EQ(Resolve("5", customer), "8.00 QTY_BREAK"); // ended yesterday
}

TEST_F(PriceResolutionTest, QuantityBreaksAreTheLargestReached)
{
    // Both rows carry a MaxQuantity of 20, yet 49 units still get 8.00 and 50 get 7.00: the
    // minimum alone picks the break.
    for (const auto& [min, price] : {std::pair{"10", "8"}, {"50", "7"}})
        Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, MaxQuantity) "
             "VALUES (?, ?, ?, ?, 20)",
             {tenant, product, QString::fromLatin1(min), QString::fromLatin1(price)});
    // Quantities just below and exactly on each minimum show where a break begins. At 100, 20 %
    // off 12.50 gives 10.00, which replaces the cheaper 7.00 because its minimum is larger.
    const struct {
        const char* quantity;
        const char* expected;
    } cases[] = {{"9", "9.00 PRICE_CODE"}, {"10", "8.00 QTY_BREAK"}, {"49", "8.00 QTY_BREAK"}, {"50", "7.00 QTY_BREAK"},
                 {"100", "10.00 QTY_BREAK"}}; // a break of a percentage alone takes it off the sales price
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, DiscountPct) VALUES (?, ?, 100, 20)",
         {tenant, product});
    for (const auto& c : cases)
        EXPECT_EQ(Resolve(c.quantity, 0), c.expected) << c.quantity;
}

TEST_F(PriceResolutionTest, UnknownProductsAndForeignCustomersGetNothingOfTheirs)
{
    const int other = AddTenant("OTHER");
    const int foreignCustomer = Customer(other);
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice) VALUES (?, ?, ?, 2)",
         {tenant, foreignCustomer, product});
    // The foreign customer has a special price of 2 and carries this group's id, but neither
    // counts: the result is the same as with no customer.
    EXPECT_EQ(Resolve("1", foreignCustomer), "9.00 PRICE_CODE");
    EXPECT_EQ(Resolve("1", 0, AddProduct(QStringLiteral("THEIRS"), "1", other)), "0.00 DEFAULT");
    EXPECT_EQ(Resolve("1", customer, 999999), "0.00 DEFAULT");
    EXPECT_EQ(Resolve("1", customer, -1), "0.00 DEFAULT");
    // A code in force only as inactive, expired or zero rows leaves the sales price.
    Exec("UPDATE tbl_PriceCode SET IsActive = 0");
    Exec("INSERT INTO tbl_PriceCode (TenantID, Code, Price, ValidTo) VALUES (?, 'A1', 5, '2020-01-01')", {tenant});
    Exec("INSERT INTO tbl_PriceCode (TenantID, Code, Price) VALUES (?, 'A1', 0)", {tenant});
    EXPECT_EQ(Resolve("1", 0), "12.50 DEFAULT");
    Exec("INSERT INTO tbl_PriceCode (TenantID, Code, Price, ValidFrom) VALUES (?, 'A1', 6, '2021-01-01')", {tenant});
    Exec("INSERT INTO tbl_PriceCode (TenantID, Code, Price, ValidFrom) VALUES (?, 'A1', 7, '2022-01-01')", {tenant});
    // Two codes are in force, and the one that started later, also the newer row, gives 7.00.
    // Spaces around the code are ignored.
    EXPECT_EQ(GetPriceByCode(QStringLiteral(" A1 ")).ToString(2), "7.00");
}

TEST_F(PriceResolutionTest, FreeIssueTakesTheBestRule)
{
    const int gift = AddProduct(QStringLiteral("GIFT"));
    // A ratio gives its free units once for each full 6 sold: 6.5 holds one six and gives 2, 13
    // holds two and gives 4.
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, Mode) VALUES (?, ?, 6, 2, 'RATIO')",
         {tenant, product});
    // An exact rule counts only at its own quantity. At 12 it gives 5 of the gift, which beats the
    // ratio's 4; at 13 it no longer applies. The mode is accepted in small letters too.
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, Mode, FreeProductID) "
         "VALUES (?, ?, 12, 5, 'exact', ?)",
         {tenant, product, gift});
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty) VALUES (?, ?, 1, 0)", {tenant, product});
    // With 9 free for each unit bought, this rule would win in the cases above 0 if its end date
    // were not respected.
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, ValidTo) VALUES (?, ?, 1, 9, ?)",
         {tenant, product, Yesterday()});
    const struct {
        const char* sold;
        const char* free;
        bool gift;
    } cases[] = {{"5", "0", false}, {"6", "2", false}, {"6.5", "2", false}, {"13", "4", false}, {"12", "5", true},
                 {"0", "0", false}};
    for (const auto& c : cases) {
        // Starts at 0 to show that the call sets it each time: when nothing is free, it names the
        // sold product itself.
        int freeProduct = 0;
        EXPECT_EQ(GetFreeIssueQty(product, Q(c.sold), &freeProduct).ToString(2), Q(c.free).ToString(2)) << c.sold;
        EXPECT_EQ(freeProduct, c.gift ? gift : product) << c.sold;
    }
}

} // namespace price_resolution_test
