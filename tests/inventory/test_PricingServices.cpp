/*
 * Checks the pricing and reorder services against rows written directly to the tables. Beside the
 * rows that should count, the tests add ones that must not, such as inactive rows or those of
 * another tenant, so a lost filter changes a result. Values are compared with what the service
 * returns or with the table read back afterwards. Services that write are run a second time, or
 * made to fail, to show that they neither double nor lose rows.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductHints.h"
#include "inventory/mdlProductVariants.h"
#include "pricing/mdlQuantityBreaks.h"
#include "inventory/mdlReorderSuggestions.h"
#include "schema/mdlPricingTables.h"

namespace {

class PricingServiceTest : public InventoryTest {
protected:
    void SetLevels(int product, const char* reorderLevel, const QVariant& maxStock) const
    {
        Exec("UPDATE tbl_Product SET ReorderLevel = ?, MaxStock = ? WHERE ProductID = ?",
             {QVariant::fromValue(Q(reorderLevel)), maxStock, product});
    }
    // "branch product current suggested status", by branch and product.
    QStringList Suggestions() const
    {
        // Each text has six fields, with the last purchase price before the status, as in "A 12
        // 4.00 96.00 0.00 OPEN". The fixture's branch is written as A and any other as B.
        QStringList rows;
        auto rs = OpenRS("SELECT BranchID, ProductID, CurrentStock, SuggestedQty, LastPurchasePrice, Status "
                         "FROM tbl_ReorderSuggestion WHERE TenantID = ? ORDER BY BranchID, ProductID, Status",
                         {tenant});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(rs->Int("BranchID") == branch ? QStringLiteral("A") : QStringLiteral("B"),
                             rs->Text("ProductID"), rs->Money("CurrentStock").ToString(2),
                             rs->Money("SuggestedQty").ToString(2), rs->Money("LastPurchasePrice").ToString(2),
                             rs->Text("Status"));
        return rows;
    }
    // Makes an order with a single line. The line carries no tenant of its own, so it belongs to
    // one only through its order; a tenantId of 0 means the fixture's tenant.
    int AddOrder(const char* date, int product, const QVariant& price, int tenantId = 0)
    {
        const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, PODate, Status) VALUES (?, ?, 'DRAFT')",
                                 {tenantId ? tenantId : tenant, QString::fromLatin1(date)}, "PurchaseOrderID");
        Exec("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID, UnitPrice) VALUES (?, ?, ?)",
             {order, product, price});
        return order;
    }
};

TEST_F(PricingServiceTest, ReorderSuggestionsReplaceTheOpenOnes)
{
    const int branchB = AddBranch(QStringLiteral("SECOND"));
    const int toMax = AddProduct(QStringLiteral("TOMAX"), "2");
    // With a maximum set, the suggestion fills up to it: 100 - 4 = 96. The second branch has 12,
    // above the level of 10, and gets none.
    SetLevels(toMax, "10", 100);
    AddStock(toMax, "4", "2");
    AddStock(toMax, "12", "2", "0", {}, branchB);
    const int twice = AddProduct(QStringLiteral("TWICE"), "3");
    Exec("UPDATE tbl_Product SET LastPurchasePrice = 3.5 WHERE ProductID = ?", {twice});
    // Without a maximum the target is twice the reorder level: 20 - 3 = 17 in the first branch.
    // The second has exactly 10, which already counts as low, and gets 20 - 10 = 10.
    SetLevels(twice, "10", 0);
    AddStock(twice, "1", "3");
    AddStock(twice, "2", "3"); // the branch's rows add up: 3 on hand
    AddStock(twice, "10", "3", "0", {}, branchB);
    const int overMax = AddProduct(QStringLiteral("OVERMAX"));
    // The stock of 8 is below the level but above the maximum of 5, so there is nothing to order
    // and no row is made.
    SetLevels(overMax, "10", 5);
    AddStock(overMax, "8", "1");
    const int noLevel = AddProduct(QStringLiteral("NOLEVEL"));
    // A level of 0 means the product is not watched, even with nothing on hand.
    SetLevels(noLevel, "0", 100);
    AddStock(noLevel, "0", "1");
    const int inactive = AddProduct(QStringLiteral("INACTIVE"));
    SetLevels(inactive, "10", 100);
    AddStock(inactive, "1", "1");
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {inactive});
    const int theirs = AddProduct(QStringLiteral("THEIRS"), "1", AddTenant("OTHER"));
    SetLevels(theirs, "10", 100);
    // One on hand against a level of 10 would give a suggestion if the tenant were not checked.
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand) "
         "SELECT TenantID, 1, ProductID, 1 FROM tbl_Product WHERE ProductID = ?",
         {theirs});
    // The processed row must survive the run, while the open one for NOLEVEL must go, although
    // nothing takes its place.
    Exec("INSERT INTO tbl_ReorderSuggestion (TenantID, BranchID, ProductID, SuggestedQty, Status) "
         "VALUES (?, ?, ?, 50, 'PROCESSED'), (?, ?, ?, 60, 'OPEN')",
         {tenant, branch, toMax, tenant, branch, noLevel});

    // The three are TOMAX in the first branch and TWICE in both; the processed row is not counted.
    EXPECT_EQ(mdlReorderSuggestions::GenerateReorderSuggestions(), 3);
    const QString a4 = QString::number(toMax), a3 = QString::number(twice);
    // A last purchase price of 0 (not empty) is taken as it stands.
    EXPECT_EQ(Suggestions(), (QStringList{"A " + a4 + " 4.00 96.00 0.00 OPEN", "A " + a4 + " 0.00 50.00 0.00 PROCESSED",
                                          "A " + a3 + " 3.00 17.00 3.50 OPEN", "B " + a3 + " 10.00 10.00 3.50 OPEN"}));
    EXPECT_EQ(mdlReorderSuggestions::GenerateReorderSuggestions(), 3) << "a second run replaces, never doubles";
}

TEST_F(PricingServiceTest, AFailedGenerationKeepsTheSuggestionsBefore)
{
    const int product = AddProduct(QStringLiteral("P1"), "2");
    SetLevels(product, "10", 0);
    AddStock(product, "4", "2");
    ASSERT_EQ(mdlReorderSuggestions::GenerateReorderSuggestions(), 1);
    // The first run suggested 20 - 4 = 16; with 1 on hand a new run gives 19, so old and new
    // suggestions can be told apart.
    Exec("UPDATE tbl_Stock SET QuantityOnHand = 1 WHERE ProductID = ?", {product});
    // A result of zero or more counts as success, since zero suggestions is a valid outcome; a
    // failure has to come back negative.
    FailEachStatementInTurn([] { return mdlReorderSuggestions::GenerateReorderSuggestions() >= 0; });
    // Counting from 0, field 3 is the suggested quantity.
    EXPECT_EQ(Suggestions().first().section(u' ', 3, 3), "19.00");
}

TEST_F(PricingServiceTest, TheHighestBreakReachedApplies)
{
    const int product = AddProduct(QStringLiteral("P1"));
    // Two of the four breaks must be ignored: the inactive one at 30, which would change the
    // result for 49.9999, and the other tenant's at 1, which would give 9 a discount.
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, DiscountPct, SpecialPrice, IsActive) "
         "VALUES (?, ?, 10, 5, NULL, 1), (?, ?, 50, NULL, 8, 1), (?, ?, 30, 20, 1, 0), (?, ?, 1, 99, 1, 1)",
         {tenant, product, tenant, product, tenant, product, AddTenant("OTHER"), product});
    const struct {
        const char* quantity;
        const char* discount;
        const char* special;
    } cases[] = {{"9", "0", "0"}, {"10", "5", "0"}, {"49.9999", "5", "0"}, {"50", "0", "8"}, {"500", "0", "8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        // Starts at a value no break has, so a 0 afterwards shows that the function writes the
        // special price even when no break applies.
        Currency special = Q("123");
        EXPECT_EQ(mdlQuantityBreaks::GetQuantityBreak(product, Q(c.quantity), &special), Q(c.discount));
        EXPECT_EQ(special, Q(c.special));
    }
}

TEST_F(PricingServiceTest, VariantsAndHintsKeepToTheTenant)
{
    const int plain = AddProduct(QStringLiteral("PLAIN"), "80");
    Exec("UPDATE tbl_Product SET SalesPrice = 100 WHERE ProductID = ?", {plain});
    const int varied = AddProduct(QStringLiteral("VARIED"));
    const int batched = AddProduct(QStringLiteral("BATCHED"));
    Exec("UPDATE tbl_Product SET IsBatchEnabled = 1 WHERE ProductID = ?", {batched});
    const int retired = AddProduct(QStringLiteral("RETIRED"));
    // The last two variants are inactive. V-OLD must be missing from the list, and RETIRED, which
    // has only an inactive one, must count as a product without variants.
    Exec("INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode, AttrSize, AttrColor, PriceOverride, IsActive) "
         "VALUES (?, ?, 'V-L-RED', 'L', 'RED', 12, 1), (?, ?, 'V-M', 'M', NULL, NULL, 1), (?, ?, 'V-X', NULL, NULL, 1, 1), "
         "(?, ?, 'V-OLD', 'S', NULL, 1, 0), (?, ?, 'R-OLD', 'S', NULL, 1, 0)",
         {tenant, varied, tenant, varied, tenant, varied, tenant, varied, tenant, retired});

    QStringList listed;
    auto variants = mdlProductVariants::GetProductVariants(varied);
    ASSERT_TRUE(variants);
    for (; !variants->Eof(); variants->MoveNext())
        listed << variants->Text("VariantCode") + QLatin1Char('=') + variants->Money("PO").ToString(2);
    // The variant without a size comes first, then L and M. A variant without a price of its own
    // reads as 0.00.
    EXPECT_EQ(listed, (QStringList{"V-X=1.00", "V-L-RED=12.00", "V-M=0.00"}));

    using namespace mdlProductHints;
    const struct {
        int product;
        bool variants, batches;
    } flags[] = {{plain, false, false}, {varied, true, false}, {batched, false, true}, {retired, false, false}, {0, false, false}};
    for (const auto& f : flags) {
        SCOPED_TRACE(f.product);
        // The result is compared with a bool, so the three active variants of VARIED must give
        // true, not 3.
        EXPECT_EQ(CountProductVariants(f.product), f.variants);
        EXPECT_EQ(IsProductBatchEnabled(f.product), f.batches);
        EXPECT_EQ(HasVariantsOrBatches(f.product), f.variants || f.batches);
    }

    AddStock(plain, "7", "80");
    AddStock(plain, "5", "80", "0", {}, AddBranch(QStringLiteral("SECOND")));
    // The stock is that of the branch asked for: 7, not the 12 held in both.
    const ProductPriceInfo info = GetProductPriceInfo(plain, branch);
    EXPECT_EQ(info.purchasePrice, Q("80"));
    EXPECT_EQ(info.salesPrice, Q("100"));
    EXPECT_EQ(info.onHand, Q("7"));
    // The margin is taken on cost: (100 - 80) / 80 = 25%.
    EXPECT_DOUBLE_EQ(info.marginPct, 25.0);
    // A cost of 0 gives a margin of 0 instead of a division by zero.
    Exec("UPDATE tbl_Product SET PurchasePrice = 0 WHERE ProductID = ?", {plain});
    EXPECT_DOUBLE_EQ(GetProductPriceInfo(plain, branch).marginPct, 0.0);
    Exec("UPDATE tbl_Product SET PurchasePrice = 120 WHERE ProductID = ?", {plain});
    EXPECT_LT(GetProductPriceInfo(plain, branch).marginPct, 0.0);
    // For another tenant's product the price comes back as zero, although the row holds 1.
    EXPECT_EQ(GetProductPriceInfo(AddProduct(QStringLiteral("X"), "1", AddTenant("OTHER")), branch).purchasePrice,
              Currency());
}

TEST_F(PricingServiceTest, LastPurchasePriceIsTheNewestOrdersLine)
{
    using mdlProductHints::GetLastPurchasePrice;
    const int sameDay = AddProduct(QStringLiteral("SAMEDAY"), "1");
    AddOrder("2026-01-10", sameDay, 7);
    AddOrder("2026-01-10", sameDay, 9); // higher id wins
    // The order date decides before the id: this order is entered later but dated earlier, so its
    // 11 must not win. The tenant's newest date is shared by two orders, and the second gives 9.
    AddOrder("2025-12-01", sameDay, 11);
    AddOrder("2026-02-01", sameDay, 99, AddTenant("OTHER"));
    EXPECT_EQ(GetLastPurchasePrice(sameDay), Q("9"));

    const int zeroNewest = AddProduct(QStringLiteral("ZERO"), "4");
    AddOrder("2025-01-01", zeroNewest, 20);
    AddOrder("2026-01-01", zeroNewest, 0);
    // A price of 0 on the newest order leads back to the product's own price of 4, not to the 20
    // of the older order. A product never ordered gets its own price as well.
    EXPECT_EQ(GetLastPurchasePrice(zeroNewest), Q("4"));
    EXPECT_EQ(GetLastPurchasePrice(AddProduct(QStringLiteral("NEVER"), "6")), Q("6"));
    EXPECT_EQ(GetLastPurchasePrice(0), Currency());
}

TEST_F(PricingServiceTest, StandardPaymentMethodsGoToTenantsWithout)
{
    // Without a bank account the other methods fall back on the cash account. On Account never
    // does: it is tied only to Accounts Receivable and otherwise stays without an account.
    const struct {
        const char* name;
        const char* code;
        QStringList heads; // made in this order
        QStringList tiedTo; // Cash, Cheque, Card, Bank Transfer, Online Payment, On Account
    } cases[] = {
        {"cash and bank", "PM1", {"Main Cash", "City Bank"},
         {"Main Cash", "City Bank", "City Bank", "City Bank", "City Bank", ""}},
        {"cash only", "PM2", {"Main Cash"}, {"Main Cash", "Main Cash", "Main Cash", "Main Cash", "Main Cash", ""}},
        {"neither", "PM3", {}, {"", "", "", "", "", ""}},
        {"with receivables", "PM4", {"Main Cash", "Accounts Receivable"},
         {"Main Cash", "Main Cash", "Main Cash", "Main Cash", "Main Cash", "Accounts Receivable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int t = AddTenant(c.code);
        // The heads are made without a group, so here they can be recognised only by name.
        for (const QString& head : c.heads)
            AddHead(head, 0, t);
        ASSERT_TRUE(mdlPricingTables::SeedDefaultPaymentMethods(t));
        QStringList tied;
        // The outer join keeps methods that have no account and shows them as an empty text.
        // Sorting by id gives the order in which the methods were made, which tiedTo follows.
        auto rs = OpenRS("SELECT m.MethodName, m.MethodType, COALESCE(h.AccountName, '') AS Head FROM tbl_PaymentMethod m "
                         "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = m.AccountHeadID WHERE m.TenantID = ? "
                         "ORDER BY m.PaymentMethodID",
                         {t});
        for (; rs && !rs->Eof(); rs->MoveNext())
            tied << rs->Text("Head");
        EXPECT_EQ(tied, c.tiedTo);
        // Seeding a tenant that already has its methods succeeds and adds nothing, so the count
        // stays at six.
        ASSERT_TRUE(mdlPricingTables::SeedDefaultPaymentMethods(t));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ?", {t}), 6);
    }
    const int system = Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = 0");
    // Tenant 0 is accepted too, but no methods are added for it.
    EXPECT_TRUE(mdlPricingTables::SeedDefaultPaymentMethods(0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = 0"), system);
}

// Methods made without an account (as an earlier sign-up left them) get the account of their kind;
// an expense head named after the bank is no bank, and a chosen account stays.
TEST_F(PricingServiceTest, MethodsWithoutAnAccountGetTheAccountOfTheirKind)
{
    const int t = AddTenant("PM9");
    // Made before the real bank account and with Bank in its name, so a match on the name alone
    // could take it; its group type EXPENSE has to rule it out.
    AddHead(QStringLiteral("Bank Charges"), AddGroup(QStringLiteral("Charges"), {}, false, true, t), t);
    Exec("UPDATE tbl_AccountGroup SET GroupType = 'EXPENSE' WHERE TenantID = ? AND GroupName = 'Charges'", {t});
    const int assets = AddGroup(QStringLiteral("Cash & Bank"), {}, false, true, t);
    Exec("UPDATE tbl_AccountGroup SET GroupType = 'ASSET' WHERE AccountGroupID = ?", {assets});
    AddHead(QStringLiteral("Cash in Hand"), assets, t);
    AddHead(QStringLiteral("Bank Account - Main"), assets, t);
    const int chosen = AddHead(QStringLiteral("Card Clearing"), assets, t);
    // The 0 leaves each of these methods without an account, which is the state the service has to
    // fill in.
    for (const auto& [name, type] : QList<std::pair<QString, QString>>{{"Cash", "CASH"},
                                                                       {"Bank Transfer", "BANK"},
                                                                       {"Cheque", "CHEQUE"},
                                                                       {"Credit/Debit Card", "CARD"},
                                                                       {"Online Payment", "ONLINE"},
                                                                       {"Wallet", "EWALLET"},
                                                                       {"On Account", "CREDIT"}})
        AddMethod(name, type, 0, true, t);
    // Shares the type CARD with a method above but already has an account, which must not be
    // replaced by the bank's.
    AddMethod(QStringLiteral("Visa"), QStringLiteral("CARD"), chosen, true, t);

    ASSERT_TRUE(mdlPricingTables::SeedDefaultPaymentMethodsAllTenants());
    QStringList tied;
    auto rs = OpenRS("SELECT m.MethodName, COALESCE(h.AccountName, '') AS Head FROM tbl_PaymentMethod m "
                     "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = m.AccountHeadID WHERE m.TenantID = ? "
                     "ORDER BY m.PaymentMethodID",
                     {t});
    for (; rs && !rs->Eof(); rs->MoveNext())
        tied << rs->Text("MethodName") + "=" + rs->Text("Head");
    // Cash gets the cash account and the wallet goes to the bank with the other types. On Account
    // stays empty because this tenant has no receivables account. The list has the same eight
    // methods as before, so none were added.
    EXPECT_EQ(tied, (QStringList{"Cash=Cash in Hand", "Bank Transfer=Bank Account - Main", "Cheque=Bank Account - Main",
                                 "Credit/Debit Card=Bank Account - Main", "Online Payment=Bank Account - Main",
                                 "Wallet=Bank Account - Main", "On Account=", "Visa=Card Clearing"}));
}

} // namespace
