/*
 * Checks the charges that item rules add to sales lines, both for a single line and for a whole
 * document. Tests insert rules for the product that the set-up places in category BAGS, then
 * compare the total and the description together. Unlike item offers, all matching charges are
 * summed, and the description lists them from the highest priority number down. The document tests
 * also count the statements sent and check that results come back in line order.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"
#include "sales/mdlItemCharges.h"
#include <QDate>

namespace item_charges_test {

using namespace mdlItemCharges;

class ItemChargesTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        product = AddProduct("BAG1");
        Exec("UPDATE tbl_Product SET Category = 'BAGS' WHERE ProductID = ?", {product});
    }
    // The type is a QVariant so that a rule can be stored with a NULL type. With exempt at 1,
    // wholesale parties do not pay the charge.
    void Charge(const char* name, const char* scope, const QString& value, const QVariant& type, const char* amount,
                int priority = 1, const char* appliesTo = "BOTH", int exempt = 0, const QVariant& validTo = {}) const
    {
        Exec("INSERT INTO tbl_ItemCharge (TenantID, ChargeName, ScopeType, ScopeValue, ChargeType, ChargeValue, "
             "AppliesTo, ExemptWholesale, Priority, ValidTo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, QString::fromLatin1(name), QString::fromLatin1(scope), value, type, QString::fromLatin1(amount),
              QString::fromLatin1(appliesTo), exempt, priority, validTo});
    }
    // A negative productId selects the fixture's product. Zero is passed on as it is, which lets a
    // test ask about a line without a product.
    QString Calc(const char* quantity, const char* amount, int party = 0, const char* channel = "SALES",
                 int productId = -1) const
    {
        QString description;
        const Currency total = CalcItemCharges(productId < 0 ? product : productId, Q(quantity), Q(amount), party,
                                               QString::fromLatin1(channel), &description);
        return total.ToString(2) + QLatin1Char('|') + description;
    }
    int product = 0;
};

TEST_F(ItemChargesTest, FixedPerUnitAndPercentOfLineAddUpInPriorityOrder)
{
    Charge("Bag fee", "PRODUCT", QString::number(product), "FIXED", "2.50", 5);
    Charge("Service", "all", {}, "PERCENT", "10", 1);
    Charge("Nothing", "ALL", {}, {}, "0", 9);
    // Bag fee is 2.50 x 3 units = 7.50 and Service is 10% of 45 = 4.50, together 12.00. Nothing
    // has the highest priority but is not described, as it comes to zero.
    EXPECT_EQ(Calc("3", "45"), "12.00|Bag fee: 7.50, Service: 4.50");
    // A line amount of zero drops the percentage but keeps the fee per unit, whereas a quantity of
    // zero drops both.
    EXPECT_EQ(Calc("3", "0"), "7.50|Bag fee: 7.50");
    EXPECT_EQ(Calc("0", "45"), "0.00|");
    EXPECT_EQ(Calc("3", "45", 0, "SALES", 0), "0.00|");
}

TEST_F(ItemChargesTest, ScopesCompareAsStored)
{
    Charge("Padded", "PRODUCT", QStringLiteral("00") + QString::number(product), "FIXED", "1");
    Charge("Cat", "CATEGORY", QStringLiteral("bags"), "FIXED", "1");
    Charge("Spaced", "CATEGORY", QStringLiteral("BAGS "), "FIXED", "1");
    Charge("Odd", "BRAND", {}, "FIXED", "1");
    Charge("Weird", "ALL", {}, "FLAT", "50");
    // Category matching ignores case but not a trailing blank, and a padded product id does not
    // match. Weird shows that a type other than FIXED is worked out as a percentage: 50% of 10 =
    // 5.00. With Cat at 1 x 2 units, the total is 7.00.
    EXPECT_EQ(Calc("2", "10"), "7.00|Cat: 2.00, Weird: 5.00");
}

TEST_F(ItemChargesTest, ChannelValidityAndWholesaleExemption)
{
    const int wholesale = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsWholesale) VALUES (?, 'W', 1)",
                                 {tenant}, "PartyID");
    const int retail = Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'R')", {tenant}, "PartyID");
    Charge("Till", "ALL", {}, "FIXED", "1", 3, "POS");
    Charge("Bag fee", "ALL", {}, "FIXED", "2", 2, "BOTH", 1);
    Charge("Ended", "ALL", {}, "FIXED", "4", 1, "BOTH", 0, db::DateText(QDate::currentDate().addDays(-1)));
    // The lower-case "pos" must match the stored POS. The wholesale party escapes only Bag fee,
    // the one rule marked exempt, and still pays Till. Ended expired yesterday and appears in no
    // row.
    struct Case {
        int party;
        const char* channel;
        const char* expected;
    } cases[] = {{0, "SALES", "2.00|Bag fee: 2.00"},
                 {retail, "pos", "3.00|Till: 1.00, Bag fee: 2.00"},
                 {wholesale, "POS", "1.00|Till: 1.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Calc("1", "10", c.party, c.channel), QString::fromLatin1(c.expected)) << c.party << c.channel;
}

TEST_F(ItemChargesTest, ADocumentReadsItsRulesOnceAndAnotherTenantsPartyIsNotWholesale)
{
    const int foreignTenant = AddTenant("OTHER");
    const int foreign = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsWholesale) VALUES (?, 'W', 1)",
                               {foreignTenant}, "PartyID");
    Charge("Bag fee", "CATEGORY", QStringLiteral("BAGS"), "FIXED", "0.5", 1, "BOTH", 1);
    QList<ChargeLine> lines;
    for (int i = 0; i < 50; ++i)
        lines << ChargeLine{product, Q("2"), Q("10")};
    // A line with a negative quantity must still get its own entry in the result, with a zero
    // charge, so that charges and lines stay aligned by index.
    lines << ChargeLine{product, Q("-1"), Q("10")};
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    const QList<LineCharge> charges = CalcDocumentCharges(lines, foreign, QStringLiteral("SALES"));
    // The trace points at a local vector, so it is switched off before that vector goes out of
    // scope and before other statements can add to the count.
    gConn.SetTrace(nullptr);
    // Three statements serve all 51 lines; reading rules or products per line would raise the
    // number.
    EXPECT_EQ(trace.size(), 3u);
    ASSERT_EQ(charges.size(), lines.size());
    // The party is wholesale only under the other tenant, so the exemption does not apply and 0.5
    // x 2 units is charged.
    EXPECT_EQ(charges.first().description, "Bag fee: 1.00");
    EXPECT_EQ(charges.last().total, Currency());
}

TEST_F(ItemChargesTest, LinesAlikeButForProductOrQuantityKeepTheirOwnCharges)
{
    const int plain = AddProduct("BAG2");
    Exec("UPDATE tbl_Product SET Category = 'bags' WHERE ProductID = ?", {plain});
    Charge("Own", "PRODUCT", QString::number(product), "FIXED", "1", 2);
    Charge("Cat", "CATEGORY", QStringLiteral("BAGS"), "PERCENT", "10", 1);
    // Neighbouring lines differ in just one of product, quantity or amount, and the last repeats
    // the first. A result reused for the wrong line would show up, for instance as Own being
    // charged on the second product.
    const QList<LineCharge> charges = CalcDocumentCharges(
        {{product, Q("2"), Q("10")}, {plain, Q("2"), Q("10")}, {plain, Q("3"), Q("10")}, {plain, Q("2"), Q("20")},
         {product, Q("2"), Q("10")}},
        0, QStringLiteral("SALES"));
    QStringList shown;
    for (const LineCharge& charge : charges)
        shown << charge.total.ToString(2) + QLatin1Char('|') + charge.description;
    EXPECT_EQ(shown, QStringList({"3.00|Own: 2.00, Cat: 1.00", "1.00|Cat: 1.00", "1.00|Cat: 1.00", "2.00|Cat: 2.00",
                                  "3.00|Own: 2.00, Cat: 1.00"}));
}

} // namespace item_charges_test
