#include "PosFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlPriceResolution.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "sales/mdlChargeRuleAdmin.h"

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
};

// The rules a cart applies are those of its start; a cart after one that held lines, a rule
// changed through its screen and another tenant read them again.
TEST_F(TillScanTest, TheCartKeepsItsRulesFromItsStart)
{
    const int soap = AddProduct(QStringLiteral("SOAP"), "10");
    AddStock(soap, "50");
    Charge("BAG", "5");
    mdlPOS::ClearCart(); // the rules are read for the fixture's empty cart already
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    EXPECT_EQ(Charges(), Currency());

    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    EXPECT_EQ(Charges(), M("5"));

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

} // namespace
