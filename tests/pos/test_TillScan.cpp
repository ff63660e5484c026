#include "PosFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlPriceResolution.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "pos/mdlTillProduct.h"
#include "sales/mdlChargeRuleAdmin.h"
#include "sales/mdlSalesDocument.h"
#include "schema/mdlDefaultRoles.h"
#include "services/mdlPermission.h"
#include <functional>
#include <optional>

namespace {

using mdlPOS::gPOSCart;

class TillScanTest : public PosTest {
protected:
    void Charge(const char* name, const char* value) const
    {
        Exec("INSERT INTO tbl_ChargeRule (TenantID, ChargeName, ChargeType, ChargeValue, AppliesTo) VALUES (?, ?, 'FIXED', ?, 'POS')",
             {tenant, QString::fromLatin1(name), V(value)});
    }
    static Currency Charges() { return mdlPOSCounter::ComputeCartFigures(0).autoCharges; }
    static Currency ScannedPrice(const QString& code)
    {
        mdlPOS::ClearCart();
        const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(code);
        EXPECT_GT(scan.productID, 0) << scan.refusal.toStdString();
        EXPECT_TRUE(mdlPOS::AddToCart(scan.productID, 1));
        return gPOSCart.isEmpty() ? Currency() : gPOSCart.first().UnitPrice;
    }
    // The invoice's line of the entry as typed, its offer's name in `offer`.
    static std::optional<mdlSalesDocument::SalesLine> InvoiceLine(int product, const QString& quantity, const QString& price,
                                                                  const QString& discount, QString* offer = nullptr)
    {
        QString offerName, error;
        mdlSalesDocument::LineEntry entry;
        entry.productId = product;
        entry.quantityText = quantity;
        entry.priceText = price;
        entry.discountText = discount;
        entry.taxText = QStringLiteral("0");
        auto line = mdlSalesDocument::ComputeLine(entry, &offerName, &error);
        EXPECT_TRUE(line) << error.toStdString();
        if (offer)
            *offer = offerName;
        return line;
    }
};

// The rules a cart applies are those in force at its first line, kept to its end; a rule
// saved on another workstation while the till stood idle counts from its next cart, one
// changed through its screen here at once, and another tenant reads them again.
TEST_F(TillScanTest, TheCartKeepsItsRulesFromItsStart)
{
    const int soap = AddProduct(QStringLiteral("SOAP"), "10");
    AddStock(soap, "50");
    mdlPOS::ClearCart(); // the rules are read for the fixture's empty cart already
    Charge("BAG", "5");  // saved elsewhere while the till stands idle
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    EXPECT_EQ(Charges(), M("5"));
    Charge("CUP", "2"); // saved elsewhere while the cart is open
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    EXPECT_EQ(Charges(), M("5"));

    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    EXPECT_EQ(Charges(), M("7"));
    Exec("DELETE FROM tbl_ChargeRule WHERE TenantID = ? AND ChargeName = 'CUP'", {tenant});

    Grant({QStringLiteral("SETTINGS_EDIT")});
    const int ruleID = Count("SELECT MAX(ChargeRuleID) FROM tbl_ChargeRule WHERE TenantID = ?", {tenant});
    mdlChargeRuleAdmin::ChargeRule changed{QStringLiteral("BAG"), QStringLiteral("FIXED"), QStringLiteral("7"),
                                           QStringLiteral("POS")};
    QString message;
    ASSERT_TRUE(mdlChargeRuleAdmin::Update(ruleID, changed, &message)) << message.toStdString();
    EXPECT_EQ(Charges(), M("7"));

    const int own = gTenantID;
    gTenantID = AddTenant("OTHER");
    EXPECT_EQ(Charges(), Currency());
    gTenantID = own;
    EXPECT_EQ(Charges(), M("7"));
}

// A scan prices a walk-in's line as the pricing engine does, from the one read where it can.
TEST_F(TillScanTest, AScanPricesAsTheEngine)
{
    const int plain = AddProduct(QStringLiteral("PLAIN"), "10");
    const int coded = AddProduct(QStringLiteral("CODED"), "10");
    const int broken = AddProduct(QStringLiteral("BROKEN"), "10");
    const int spaced = AddProduct(QStringLiteral("SPACED"), "10");
    Exec("INSERT INTO tbl_PriceCode (TenantID, Code, Price, IsActive) VALUES (?, 'PC1', 8.5, 1)", {tenant});
    Exec("UPDATE tbl_Product SET PriceCode = 'PC1' WHERE ProductID = ?", {coded});
    Exec("UPDATE tbl_Product SET PriceCode = ' PC1 ' WHERE ProductID = ?", {spaced});
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, IsActive) VALUES (?, ?, 1, 7, 1)",
         {tenant, broken});
    const struct {
        int product;
        const char* code;
        const char* price;
    } cases[] = {{plain, "PLAIN", "10"}, {coded, "CODED", "8.5"}, {broken, "BROKEN", "7"}, {spaced, "SPACED", "8.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AddStock(c.product, "5");
        QString source;
        EXPECT_EQ(mdlPriceResolution::ResolvePrice(c.product, M("1"), 0, &source), M(c.price));
        EXPECT_EQ(ScannedPrice(QString::fromLatin1(c.code)), M(c.price));
    }
}

// A scan reads the login branch's stock of the product it finds, available and on hand summed
// over its rows: by code or barcode, an inactive product by code not at all, by id even so.
TEST_F(TillScanTest, AScanReadsTheBranchStockOfItsProduct)
{
    const int soap = AddProduct(QStringLiteral("SOAP"), "10");
    const int bare = AddProduct(QStringLiteral("BARE"), "10");
    const int gone = AddProduct(QStringLiteral("GONE"), "10");
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {gone});
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, '4006381333931', 1)",
         {tenant, soap});
    AddStock(soap, "5");
    AddStock(gone, "2");
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, QuantityReserved, "
         "QuantityAvailable, IsActive) VALUES (?, ?, ?, 'B2', 4, 1, 3, 1)",
         {tenant, branch, soap});
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityAvailable, IsActive) "
         "VALUES (?, ?, ?, 100, 100, 1)",
         {tenant, branch + 1, soap});
    // An expired batch is not for sale: the till neither counts nor offers it.
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, ExpiryDate, QuantityOnHand, QuantityReserved, "
         "QuantityAvailable, IsActive) VALUES (?, ?, ?, 'OLD', ?, 100, 0, 100, 1)",
         {tenant, branch, soap, db::DateText(QDate::currentDate().addDays(-1))});
    // A unit's barcode is that unit: the strip of ten.
    Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, Barcode, IsActive) "
         "VALUES (?, ?, 'STRIP', 10, '8901234567897', 1)",
         {tenant, soap});
    const struct {
        const char* what;
        std::function<std::optional<mdlTillProduct::TillProduct>(bool*)> read;
        int product;
        const char* available;
        const char* onHand;
        const char* units = "1";
    } cases[] = {
        {"unit barcode", [](bool* failed) { return mdlTillProduct::ReadByCode(QStringLiteral("8901234567897"), failed); },
         soap, "8", "9", "10"},
        {"code", [](bool* failed) { return mdlTillProduct::ReadByCode(QStringLiteral("SOAP"), failed); }, soap, "8", "9"},
        {"barcode", [](bool* failed) { return mdlTillProduct::ReadByCode(QStringLiteral("4006381333931"), failed); }, soap,
         "8", "9"},
        {"id", [soap](bool* failed) { return mdlTillProduct::ReadById(soap, failed); }, soap, "8", "9"},
        {"no stock", [bare](bool* failed) { return mdlTillProduct::ReadById(bare, failed); }, bare, "0", "0"},
        {"inactive by code", [](bool* failed) { return mdlTillProduct::ReadByCode(QStringLiteral("GONE"), failed); }, 0,
         "", ""},
        {"inactive by id", [gone](bool* failed) { return mdlTillProduct::ReadById(gone, failed); }, gone, "2", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool failed = true;
        const std::optional<mdlTillProduct::TillProduct> read = c.read(&failed);
        EXPECT_FALSE(failed);
        ASSERT_EQ(read.has_value(), c.product > 0);
        if (!read)
            continue;
        EXPECT_EQ(read->id, c.product);
        EXPECT_EQ(read->available, M(c.available));
        EXPECT_EQ(read->issue.onHand, M(c.onHand));
        EXPECT_EQ(read->scannedUnits, M(c.units));
    }
    mdlPOS::ClearCart();
    const mdlPOSCounter::ScanResult strip = mdlPOSCounter::ScanCode(QStringLiteral("8901234567897"));
    EXPECT_EQ(strip.productID, soap) << strip.refusal.toStdString();
    EXPECT_EQ(strip.units, 10);
}

// Stock close to its expiry is told from the scan's one read: the batch the line draws first, within
// the branch's warning days (else the tenant's), an expired batch never named.
TEST_F(TillScanTest, AScanWarnsOfTheBatchItDrawsFirstFromItsOneRead)
{
    const int tabs = AddProduct(QStringLiteral("TABS"), "2");
    const QDate today = QDate::currentDate();
    for (const auto& [batch, days] : {std::pair{"T-OLD", -1}, std::pair{"T-NEAR", 9}, std::pair{"T-LATER", 20}})
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, ExpiryDate, QuantityOnHand, "
             "QuantityReserved, QuantityAvailable, IsActive) VALUES (?, ?, ?, ?, ?, 40, 0, 40, 1)",
             {tenant, branch, tabs, QString::fromLatin1(batch), db::DateText(today.addDays(days))});
    const QString near = QStringLiteral("TABS NAME is close to its expiry:\r\nBatch T-NEAR expires on %1 (in 9 days): 40 in stock.")
                             .arg(today.addDays(9).toString(QStringLiteral("dd/MM/yyyy")));
    const auto scanned = [&](bool counted) {
        mdlPOS::ClearCart();
        msgs.Clear();
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(QStringLiteral("TABS"));
        const bool added = scan.productID == tabs && mdlPOS::AddToCart(scan.productID, 1);
        gConn.SetTrace(nullptr);
        EXPECT_TRUE(added) << scan.refusal.toStdString();
        const QStringList told = msgs.texts;
        if (counted) { // the first scan of a program also reads what the policy table holds
            EXPECT_EQ(trace.size(), 2u) << "a cart's first scan costs its one read and the rules in force";
            trace.clear();
            gConn.SetTrace(&trace);
            EXPECT_TRUE(mdlPOS::AddToCart(mdlPOSCounter::ScanCode(QStringLiteral("TABS")).productID, 1));
            gConn.SetTrace(nullptr);
            EXPECT_EQ(trace.size(), 1u) << "a scan costs its one read";
        }
        return told;
    };
    EXPECT_EQ(scanned(false), QStringList{near});
    EXPECT_EQ(scanned(true), QStringList{near});
    const auto setting = [&](QVariant atBranch, const char* days) {
        Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
             "VALUES (?, ?, 'INV_EXPIRY_WARNING_DAYS', ?)",
             {tenant, atBranch, QString::fromLatin1(days)});
    };
    setting(QVariant(), "5");
    EXPECT_EQ(scanned(true), QStringList()) << "the tenant warns within 5 days";
    setting(branch, "10");
    EXPECT_EQ(scanned(true), QStringList{near}) << "the branch's own days come first";
}

// A scan shows cost and margin only to a seeded role that may see margins; a cashier sees the
// price and the stock, and a role without the product's view sees no strip.
TEST_F(TillScanTest, TheStripShowsCostAndMarginOnlyToARoleThatMaySeeMargins)
{
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    AddStock(AddProduct(QStringLiteral("ROPE"), "25", "0", "20"), "5");
    const struct {
        const char* role;
        const char* strip;
    } cases[] = {
        {"Cashier", "Sale: 25.00   |   Stock: 5"},
        {"Manager", "Cost: 20.00   |   Sale: 25.00   |   Stock: 5   |   Margin: 25.0%"},
        {"Ticketing User", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        gRoleID = Count("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = ?",
                        {tenant, QString::fromLatin1(c.role)});
        ASSERT_GT(gRoleID, 0);
        gUserID = Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, ?, 'x', ?, 1)",
                         {tenant, QString::fromLatin1(c.role).toUpper(), gRoleID}, "UserID");
        mdlPermission::LoadActionPermissions(gRoleID);
        const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(QStringLiteral("ROPE"));
        EXPECT_GT(scan.productID, 0) << scan.refusal.toStdString();
        EXPECT_EQ(scan.strip, QString::fromLatin1(c.strip));
    }
}

// A line's price, break and free issue are judged on its whole quantity, however it grew: the
// same basket for a trade customer scanned one by one at the till costs what the invoice charges.
TEST_F(TillScanTest, ScansReachTheBreakAndTheFreeIssueAsTheInvoiceDoes)
{
    const int tins = AddProduct(QStringLiteral("TIN"), "10");
    const int boxes = AddProduct(QStringLiteral("BOX"), "20");
    AddStock(tins, "50");
    AddStock(boxes, "50");
    const int group = Insert("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName) VALUES (?, 'TRADE', 'Trade')",
                             {tenant}, "GroupID");
    Exec("INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID, SpecialPrice) VALUES (?, ?, ?, 9)",
         {tenant, group, tins});
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, IsActive) VALUES (?, ?, 5, 8, 1)",
         {tenant, tins});
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, Mode, FreeProductID) "
         "VALUES (?, ?, 10, 1, 'RATIO', ?)",
         {tenant, boxes, boxes});
    const int trade = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, PriceGroupID) VALUES (?, 'Trade', 1, ?)",
                             {tenant, group}, "PartyID");

    mdlPOS::ClearCart();
    mdlPOS::gPOSCustomerID = trade;
    for (const auto& [code, times] : {std::pair{QStringLiteral("TIN"), 5}, std::pair{QStringLiteral("BOX"), 10}})
        for (int i = 0; i < times; ++i) {
            const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(code);
            ASSERT_TRUE(mdlPOS::AddToCart(scan.productID, 1)) << scan.refusal.toStdString();
        }
    ASSERT_EQ(gPOSCart.size(), 3);
    EXPECT_EQ(gPOSCart[0].UnitPrice, M("8"));
    EXPECT_EQ(gPOSCart[2].ProductID, boxes);
    EXPECT_EQ(gPOSCart[2].Quantity, 1);
    EXPECT_EQ(gPOSCart[2].LineAmount, Currency());
    const Currency till = mdlPOSCounter::ComputeCartFigures(trade).Shown();

    QList<mdlSalesDocument::SalesLine> invoice;
    for (const auto& [product, quantity] : {std::pair{tins, 5}, std::pair{boxes, 10}}) {
        QString source, offer, error;
        mdlSalesDocument::LineEntry entry;
        entry.productId = product;
        entry.quantityText = QString::number(quantity);
        entry.priceText = mdlPriceResolution::ResolvePrice(product, Currency::FromUnits(quantity), trade, &source).ToString(2);
        entry.discountText = QStringLiteral("0");
        entry.taxText = QStringLiteral("0");
        const auto line = mdlSalesDocument::ComputeLine(entry, &offer, &error);
        ASSERT_TRUE(line) << error.toStdString();
        mdlSalesDocument::AppendLine(invoice, *line);
        if (const auto free = mdlSalesDocument::AutoFreeLine(*line))
            mdlSalesDocument::AppendLine(invoice, *free);
    }
    EXPECT_EQ(till, M("240"));
    EXPECT_EQ(mdlSalesDocument::ComputeTotals(invoice, trade, {}).total, till);

    // Taken back below the break and the buy quantity, the line loses both.
    mdlPOS::SetCartLineQty(0, 4);
    mdlPOS::SetCartLineQty(1, 9);
    ASSERT_EQ(gPOSCart.size(), 2);
    EXPECT_EQ(gPOSCart[0].UnitPrice, M("9"));

    // A picked line keeps its picked price; scans of the product make a line of their own, priced as it grows.
    mdlPOS::ClearCart();
    mdlPOS::AppendPickedLine(tins, M("10"), 0, trade);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(mdlPOS::AddToCart(tins, 1));
    ASSERT_EQ(gPOSCart.size(), 2);
    EXPECT_EQ(gPOSCart[0].Quantity, 1);
    EXPECT_EQ(gPOSCart[1].UnitPrice, M("8"));
    mdlPOS::gPOSCustomerID = 0;
}

// A whole-day offer prices a line the rules price wherever it is sold: the till charges what
// the invoice charges for the same basket.
TEST_F(TillScanTest, AnItemOfferInForceIsTakenAtTheTillAsOnTheInvoice)
{
    const int tea = AddProduct(QStringLiteral("TEA"), "9.80");
    AddStock(tea, "50");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    Exec("INSERT INTO tbl_ItemOffer (TenantID, OfferName, ScopeType, DiscountType, DiscountValue, ValidFrom, ValidTo, "
         "IsActive) VALUES (?, 'Tea day', 'PRODUCT', 'PERCENT', 25, ?, ?, 1)",
         {tenant, today + QStringLiteral(" 00:00:00"), today + QStringLiteral(" 23:59:59")});
    Exec("UPDATE tbl_ItemOffer SET ScopeValue = ? WHERE TenantID = ?", {QString::number(tea), tenant});
    // Saved on another workstation, unknown to this program: the till's next cart takes it.
    mdlPOS::ClearCart();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(mdlPOS::AddToCart(mdlPOSCounter::ScanCode(QStringLiteral("TEA")).productID, 1));
    ASSERT_EQ(gPOSCart.size(), 1);
    EXPECT_EQ(gPOSCart[0].DiscountAmount, M("4.90"));
    const Currency till = mdlPOSCounter::ComputeCartFigures(0).Shown();

    QString offer;
    const auto line = InvoiceLine(tea, QStringLiteral("2"), QStringLiteral("9.80"), QStringLiteral("0"), &offer);
    ASSERT_TRUE(line);
    EXPECT_EQ(offer, QStringLiteral("Tea day"));
    QList<mdlSalesDocument::SalesLine> invoice;
    mdlSalesDocument::AppendLine(invoice, *line);
    EXPECT_EQ(till, M("14.70"));
    EXPECT_EQ(mdlSalesDocument::ComputeTotals(invoice, 0, {}).total, till);
}

// A quantity break and a discount typed on the line do not add: the larger applies, at the
// till and on the invoice alike.
TEST_F(TillScanTest, AQuantityBreakAndATypedDiscountGiveTheLargerOnTheTillAsOnTheInvoice)
{
    const int rice = AddProduct(QStringLiteral("RICE"), "50");
    AddStock(rice, "50");
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, DiscountPct, IsActive) VALUES (?, ?, 1, 5, 1)",
         {tenant, rice});
    struct Case {
        double typed;
        const char* net;
    };
    for (const Case& c : {Case{2, "47.50"}, Case{5, "47.50"}, Case{10, "45.00"}, Case{0, "47.50"}}) {
        SCOPED_TRACE(c.typed);
        mdlPOS::ClearCart();
        ASSERT_TRUE(mdlPOS::AddToCart(mdlPOSCounter::ScanCode(QStringLiteral("RICE")).productID, 1));
        ASSERT_EQ(gPOSCart[0].UnitPrice, M("47.50"));
        ASSERT_TRUE(mdlPOS::SetCartLineDiscount(0, c.typed));
        EXPECT_EQ(gPOSCart[0].LineAmount, M(c.net));
        const auto line = InvoiceLine(rice, QStringLiteral("1"), QStringLiteral("47.50"), QString::number(c.typed));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->lineTotal, gPOSCart[0].LineAmount);
    }

    // A price typed over the break's is no break's: the typed discount comes off it.
    const auto line = InvoiceLine(rice, QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("10"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->lineTotal, M("36"));
}

} // namespace
