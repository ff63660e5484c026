/*
 * Tests the rules that decide whether a document line may be sold as entered. First comes the
 * order in which tenant-wide, product and default settings are consulted, then the rights needed
 * to store them. After that the line checks are tried for fractions, zero price, price below cost
 * and stock. The last tests follow a whole document: broken rules are gathered by line, a
 * permitted user gives a reason, and the approved overrides are logged in a separate call once the
 * document asks for it.
 */
#include "InventoryFixture.h"
#include "MsgBoxRecorder.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlSellingPolicy.h"
#include <QDate>

namespace policy_engine_test {

using namespace mdlSellingPolicy;

class PolicyEngineTest : public InventoryTest {
protected:
    // The two products differ in unit and purchase price: pcs costs 1250 and is sold whole, while
    // kg has no cost and may be split. The unit is written as 'kg' in small letters and still
    // counts as a weight. The fixture's branch holds 3 of pcs and none of kg.
    void SetUp() override
    {
        InventoryTest::SetUp();
        pcs = AddProduct(QStringLiteral("PCS"), "1250");
        kg = AddProduct(QStringLiteral("KG"), "0");
        Exec("UPDATE tbl_Product SET UnitOfMeasure = 'PCS' WHERE ProductID = ?", {pcs});
        Exec("UPDATE tbl_Product SET UnitOfMeasure = 'kg' WHERE ProductID = ?", {kg});
        AddStock(pcs, "3", "1");
    }
    // Puts the verdict and its source in one text, such as "no GLOBAL", so a right answer from the
    // wrong source still fails.
    QString Allowed(int productId, const QString& key) const
    {
        QString source;
        const bool allowed = IsPolicyAllowed(productId, key, &source);
        return (allowed ? QStringLiteral("yes ") : QStringLiteral("no ")) + source;
    }
    QString Check(int productId, const char* quantity, const char* price, int branchId, QString* keys) const
    {
        return CheckLinePolicies(productId, Q(quantity), Q(price), branchId, keys);
    }
    // The prompt used by the documents: answers with `reason`, or cancels when it is empty.
    OverridePrompt Answer(const QString& reason)
    {
        return [this, reason](const QString& text, QString* typed) {
            prompted = text;
            *typed = reason;
            return !reason.isEmpty();
        };
    }
    // Builds the form in which documents pass a line: product id, quantity and price, parted by
    // bars.
    QString Line(int productId, const char* quantity, const char* price) const
    {
        return QStringLiteral("%1|%2|%3").arg(productId).arg(QLatin1String(quantity), QLatin1String(price));
    }
    int pcs = 0;
    int kg = 0;
    QString prompted;
};

TEST_F(PolicyEngineTest, TenantWideSettingInForceDecidesBeforeTheProduct)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Allowed(pcs, kZeroPrice), "no DEFAULT");
    EXPECT_EQ(Allowed(kg, kDecimalQty), "yes DEFAULT");
    // An unknown key is refused, so a mistyped policy name never allows a sale.
    EXPECT_EQ(Allowed(pcs, QStringLiteral("ANYTHING")), "no DEFAULT");
    Grant({"PRODUCT_EDIT", "SETTINGS_EDIT"});
    ASSERT_TRUE(SetProductPolicy(pcs, kZeroPrice, true, {}, {}, QStringLiteral("promo")));
    EXPECT_EQ(Allowed(pcs, kZeroPrice), "yes PRODUCT");
    // The product allows a zero price throughout, so "no GLOBAL" appears just where the
    // tenant-wide refusal is in force. An empty date leaves that end open.
    const struct {
        QVariant allowed;
        QDate from, to;
        const char* expected;
    } cases[] = {
        {false, {}, {}, "no GLOBAL"},
        {QVariant(), {}, {}, "yes PRODUCT"},            // blank: the product decides
        {false, {}, today, "no GLOBAL"},                // ends today: all of today
        {false, {}, today.addDays(-1), "yes PRODUCT"},  // ended yesterday
        {false, today, {}, "no GLOBAL"},                // began at the start of today
        {false, today.addDays(1), {}, "yes PRODUCT"},   // not begun
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetGlobalPolicy(kZeroPrice, c.allowed, c.from, c.to, {}));
        EXPECT_EQ(Allowed(pcs, kZeroPrice), c.expected) << c.allowed.toString().toStdString();
    }
    // The six saves above all went to one row: storing a key again replaces its setting.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_GlobalPolicy WHERE TenantID = ?", {tenant}), 1);
    // The last case begins tomorrow, so it does not decide yet. This getter still returns its
    // stored false: it gives the setting itself and takes no account of the dates.
    EXPECT_EQ(GetGlobalPolicyValue(kZeroPrice), QVariant(false));
    EXPECT_TRUE(GetGlobalPolicyValue(kOverSell).isNull());
    EXPECT_EQ(GetProductPolicyValue(pcs, kZeroPrice), QVariant(true));
}

// The engine's setters test the right of the screen that sets them, so no other caller
// lets over-selling or a zero price through.
TEST_F(PolicyEngineTest, ASettingIsStoredOnlyUnderTheRightOfItsScreen)
{
    RevokeAll();
    Grant({"PRODUCT_EDIT"});
    EXPECT_FALSE(SetGlobalPolicy(kOverSell, true, {}, {}, {}));
    ASSERT_TRUE(SetProductPolicy(pcs, kOverSell, true, {}, {}, {}));
    RevokeAll();
    Grant({"SETTINGS_EDIT"});
    EXPECT_FALSE(SetProductPolicy(kg, kOverSell, true, {}, {}, {}));
    ASSERT_TRUE(SetGlobalPolicy(kZeroPrice, true, {}, {}, {}));
    // The refused calls must leave nothing behind, and the two permitted ones must have stored
    // their values.
    EXPECT_TRUE(GetGlobalPolicyValue(kOverSell).isNull());
    EXPECT_TRUE(GetProductPolicyValue(kg, kOverSell).isNull());
    EXPECT_EQ(GetProductPolicyValue(pcs, kOverSell), QVariant(true));
    EXPECT_EQ(GetGlobalPolicyValue(kZeroPrice), QVariant(true));
}

TEST_F(PolicyEngineTest, LineMessagesFollowTheChecks)
{
    QString keys;
    // Branch 0 leaves out the stock check: kg has no stock in the branch and still passes here.
    EXPECT_EQ(Check(kg, "1.5", "10", 0, &keys), "");
    EXPECT_EQ(Check(pcs, "1.5", "1300", 0, &keys), "- Decimal quantity (1.5) not allowed; whole units only\r\n");
    EXPECT_EQ(keys, "DECIMAL_QTY;");
    // A price of 0 is also below the cost of 1250, but it is reported once, as a zero price.
    EXPECT_EQ(Check(pcs, "1", "0", 0, &keys), "- Zero-price selling not allowed for this product\r\n");
    EXPECT_EQ(keys, "ZERO_PRICE;");
    EXPECT_EQ(Check(pcs, "1", "9.99", 0, &keys),
              "- Selling below cost not allowed (price 9.99 < cost 1,250.00)\r\n");
    EXPECT_EQ(Check(kg, "1", "0.01", 0, &keys), ""); // no purchase price, never below cost
    // Selling exactly the stock of 3 is allowed; the next line, with 4, is the first that is not.
    EXPECT_EQ(Check(pcs, "3", "1300", branch, &keys), "");
    EXPECT_EQ(Check(pcs, "4", "1300", branch, &keys), "- Over-selling not allowed (qty 4 > stock 3)\r\n");
    EXPECT_EQ(Check(pcs, "4", "0", branch, &keys),
              "- Zero-price selling not allowed for this product\r\n- Over-selling not allowed (qty 4 > stock 3)\r\n");
    // The keys come in the order of the messages, each closed by a semicolon. Those from the
    // earlier calls are gone, so each check starts its list afresh.
    EXPECT_EQ(keys, "ZERO_PRICE;OVER_SELL;");
}

// The lines' products are read together: each one's stock is its own active rows of the branch.
TEST_F(PolicyEngineTest, OverSellingWeighsEachProductsActiveStockOfTheBranch)
{
    // Adds to the 3 from SetUp, so pcs has 5 to sell in the branch. The inactive 9 and the 7 of
    // the other branch must not count, and neither must the 4 of kg there.
    AddStock(pcs, "2", "1", "0", QStringLiteral("B2"));
    Exec("UPDATE tbl_Stock SET IsActive = 0 WHERE StockID = ?", {AddStock(pcs, "9", "1", "0", QStringLiteral("OLD"))});
    AddStock(pcs, "7", "1", "0", {}, branch + 1);
    AddStock(kg, "4", "0", "0", {}, branch + 1);
    Grant({kOverrideKey});
    // Each line is weighed alone against the stock: 5 of 5 passes although the next line asks for
    // 6 more of the same product.
    const QStringList lines = {Line(pcs, "5", "1300"), Line(pcs, "6", "1300"), Line(kg, "1", "10")};
    EXPECT_FALSE(ValidateAndPromptIfNeeded(lines, branch, Answer({})).mayProceed);
    EXPECT_EQ(prompted, "Line 2:\r\n- Over-selling not allowed (qty 6 > stock 5)\r\n\r\n"
                        "Line 3:\r\n- Over-selling not allowed (qty 1 > stock 0)\r\n\r\n");
}

TEST_F(PolicyEngineTest, ViolationsNeedTheRightAndAReason)
{
    MsgBoxRecorder boxes;
    const QStringList lines = {Line(pcs, "1", "1300"), QString(), QStringLiteral("12|1"), Line(pcs, "2", "0"),
                               QString()};
    // The line's row on the document, the free one before it counted.
    const QString violation = QStringLiteral("Line 4:\r\n- Zero-price selling not allowed for this product\r\n\r\n");
    RevokeAll();
    Decision refused = ValidateAndPromptIfNeeded(lines, 0, Answer(QStringLiteral("customer promise")));
    EXPECT_FALSE(refused.mayProceed);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.at(0).title, "Policy Violation");
    EXPECT_EQ(boxes.requests.at(0).icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.texts.at(0),
              "Policy violations detected. You do not have permission to override. Overriding needs the right "
              "POLICY_OVERRIDE, which no role holds yet.\r\n\r\n"
                  + violation);
    // Without the right the user is told why and is not asked for a reason, even though one was
    // ready.
    EXPECT_TRUE(prompted.isEmpty());

    Grant({kOverrideKey});
    EXPECT_FALSE(ValidateAndPromptIfNeeded(lines, 0, Answer({})).mayProceed); // cancelled
    EXPECT_EQ(prompted, violation);
    // The spaces around the reason are trimmed before it is kept, as the logged row shows below.
    const Decision approved = ValidateAndPromptIfNeeded(lines, 0, Answer(QStringLiteral(" customer promise ")));
    ASSERT_TRUE(approved.mayProceed);
    ASSERT_EQ(approved.overrides.size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PolicyOverride"), 0); // the document logs them

    // The log is written inside the caller's transaction and committed with it, so the overrides
    // can be stored together with the document they belong to.
    db::Transaction tx(gConn);
    ASSERT_TRUE(LogPolicyOverrides(approved, QStringLiteral("SALES_INVOICE"), 77));
    ASSERT_TRUE(tx.Commit());
    auto rs = OpenRS("SELECT PolicyKey, ProductID, RefType, RefID, Violation, Reason, OverriddenBy "
                     "FROM tbl_PolicyOverride WHERE TenantID = ?",
                     {tenant});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text("PolicyKey"), "ZERO_PRICE");
    EXPECT_EQ(rs->Int("ProductID"), pcs);
    EXPECT_EQ(rs->Text("RefType"), "SALES_INVOICE");
    EXPECT_EQ(rs->Int("RefID"), 77);
    EXPECT_EQ(rs->Text("Violation"), "- Zero-price selling not allowed for this product\r\n");
    EXPECT_EQ(rs->Text("Reason"), "customer promise");
    EXPECT_EQ(rs->Int("OverriddenBy"), user);

    // Two keys of one line give a row each; a new document's rows have no reference id.
    const Decision twoKeys = ValidateAndPromptIfNeeded({Line(pcs, "1.5", "0")}, 0, Answer(QStringLiteral("sample")));
    ASSERT_EQ(twoKeys.overrides.size(), 2);
    // Reference id 0 stands for a document that has no id yet and is stored as NULL.
    ASSERT_TRUE(LogPolicyOverrides(twoKeys, QStringLiteral("POS_SALE"), 0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PolicyOverride WHERE RefType = 'POS_SALE' AND RefID IS NULL"), 2);

    // The super user may override without holding the right. The tenant is set again after signing
    // in, so the lines are judged by this tenant's products.
    RevokeAll();
    SignInSuper();
    gTenantID = tenant;
    EXPECT_TRUE(ValidateAndPromptIfNeeded(lines, 0, Answer(QStringLiteral("by the owner"))).mayProceed);
    // This prompt would cancel if it were asked, so going ahead shows that a line within the rules
    // needs no reason.
    EXPECT_TRUE(ValidateAndPromptIfNeeded({Line(pcs, "1", "1300")}, 0, Answer({})).mayProceed); // nothing broken
}

} // namespace policy_engine_test
