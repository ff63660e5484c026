/*
 * Checks automatic charges, document discounts and item offers against rules inserted straight
 * into their tables. A test adds rules through an insert helper, then asks a read helper, which
 * joins the computed amount and the name or summary into one string such as "20.00|Loyal: -20.00",
 * so a single comparison covers both. Nothing removes a rule within a test, so each expectation
 * depends on all the rules added above it. Matching charges add up, while discounts and offers
 * each yield one winner.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"
#include "sales/mdlAutomaticRules.h"
#include <QDate>

namespace invoice_rules_test {

using namespace mdlAutomaticRules;

class InvoiceRulesTest : public InventoryTest {
protected:
    // With automatic at 0 the rule is stored but stays out of the computed charges. The minimum is
    // inclusive: a rule with a minimum of 100 applies to a subtotal of 100 but not to 99.99.
    void Charge(const char* name, const char* type, const char* value, const char* appliesTo, const char* minimum,
                int automatic = 1) const
    {
        Exec("INSERT INTO tbl_ChargeRule (TenantID, ChargeName, ChargeType, ChargeValue, AppliesTo, MinInvoiceTotal, "
             "IsAutomatic) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {tenant, QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(value),
              QString::fromLatin1(appliesTo), QString::fromLatin1(minimum), automatic});
    }
    // The default validTo is an invalid QVariant, bound as NULL, and gives a discount without an
    // end date.
    void Discount(const char* name, const char* type, const char* value, int priority, int minItems = 0,
                  const QVariant& validTo = {}) const
    {
        Exec("INSERT INTO tbl_InvoiceDiscountRule (TenantID, RuleName, DiscountType, DiscountValue, Priority, MinItems, "
             "ValidTo) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {tenant, QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(value), priority,
              minItems, validTo});
    }
    void Offer(const char* name, const char* scope, const QString& value, const char* type, const char* amount,
               int priority = 1) const
    {
        Exec("INSERT INTO tbl_ItemOffer (TenantID, OfferName, ScopeType, ScopeValue, DiscountType, DiscountValue, "
             "Priority) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {tenant, QString::fromLatin1(name), QString::fromLatin1(scope), value, QString::fromLatin1(type),
              QString::fromLatin1(amount), priority});
    }
    QString Charges(const char* subtotal, const char* channel) const
    {
        QString summary;
        return ComputeAutoCharges(Q(subtotal), QString::fromLatin1(channel), &summary).ToString(2) + QLatin1Char('|')
            + summary;
    }
    // The first argument is fixed at 10, so results vary only with the line count, the total and
    // the stored rules. It also shows that MinItems is held against the line count: a minimum of 3
    // is not reached with two lines, although 10 is passed here.
    QString DocumentDiscount(int lines, const char* total) const
    {
        QString summary;
        return ComputeInvoiceDiscount(Q("10"), lines, Q(total), QStringLiteral("SALES"), &summary).ToString(2)
            + QLatin1Char('|') + summary;
    }
    QString BestOffer(int productId, const char* amount) const
    {
        QString name;
        return FindBestItemOffer(productId, Q("1"), Q(amount), &name).ToString(2) + QLatin1Char('|') + name;
    }
};

TEST_F(InvoiceRulesTest, ChargesAddUpByChannelAndMinimum)
{
    EXPECT_EQ(Charges("100", "SALES"), "0.00|");
    Charge("Service", "percent", "12.5", "BOTH", "100");
    Charge("Delivery", "FIXED", "10", "SALES", "0");
    Charge("Till", "FIXED", "3", "POS", "0");
    Charge("Manual", "FIXED", "99", "BOTH", "0", 0);
    Charge("Rebate", "FIXED", "-5", "BOTH", "0");
    // Service gives 12.5% of 100 = 12.50 and Delivery adds 10, making 22.50. Till belongs to the
    // other channel, Manual is not automatic, and Rebate is left out for its negative value. The
    // summary does not follow the order of insertion.
    EXPECT_EQ(Charges("100", "SALES"), "22.50|Delivery: 10.00  Service: 12.50  ");
    EXPECT_EQ(Charges("99.99", "SALES"), "10.00|Delivery: 10.00  ");
    EXPECT_EQ(Charges("100", "POS"), "15.50|Service: 12.50  Till: 3.00  ");
    EXPECT_EQ(Charges("0", "POS"), "3.00|Till: 3.00  ");
}

TEST_F(InvoiceRulesTest, OneDocumentDiscountTheLargestAndPriorityBreaksTies)
{
    Discount("Weekend", "FIXED", "20", 5);
    Discount("Loyal", "PERCENT", "10", 9); // 20.00 of 200, higher priority
    EXPECT_EQ(DocumentDiscount(2, "200"), "20.00|Loyal: -20.00");
    // One hundredth more than Loyal's 20.00 is enough to win despite the lowest priority, because
    // priority is consulted only between equal amounts.
    Discount("Bulk", "FIXED", "20.01", 1, 3);
    EXPECT_EQ(DocumentDiscount(2, "200"), "20.00|Loyal: -20.00"); // two lines do not reach three
    EXPECT_EQ(DocumentDiscount(3, "200"), "20.01|Bulk: -20.01");
    // Its 50 would beat every other discount, so only the end date of yesterday keeps it out.
    Discount("Ended", "FIXED", "50", 1, 0, db::DateText(QDate::currentDate().addDays(-1)));
    EXPECT_EQ(DocumentDiscount(3, "200"), "20.01|Bulk: -20.01");
}

TEST_F(InvoiceRulesTest, OffersMatchTheirScopeAndNeverExceedTheLine)
{
    const int product = AddProduct(QStringLiteral("P"));
    Exec("UPDATE tbl_Product SET Category = 'TOOLS' WHERE ProductID = ?", {product});
    const int supplied = AddProduct(QStringLiteral("S"));
    Exec("UPDATE tbl_Product SET SupplierID = 42, Category = 'TOOLS ' WHERE ProductID = ?", {supplied});
    Offer("Zero supplier", "SUPPLIER", QStringLiteral("0"), "FIXED", "9");
    EXPECT_EQ(BestOffer(product, "100"), "0.00|"); // no supplier set matches no supplier offer
    // The offers pile up from row to row, so each row expects the best offer so far and not only
    // the one it adds. In the third row the product id with a leading zero matches nothing,
    // because scope values compare as text, and both products keep their earlier winners.
    const struct {
        const char* scope;
        QString value;
        const char* amount;
        const char* forProduct;
        const char* forSupplied;
    } cases[] = {
        {"CATEGORY", QStringLiteral("tools"), "1", "1.00|CATEGORY", "0.00|"}, // a trailing blank does not match
        {"SUPPLIER", QStringLiteral("42"), "2", "1.00|CATEGORY", "2.00|SUPPLIER"},
        {"PRODUCT", QStringLiteral("0") + QString::number(product), "3", "1.00|CATEGORY", "2.00|SUPPLIER"},
        {"PRODUCT", QString::number(product), "4", "4.00|PRODUCT", "2.00|SUPPLIER"},
        {"ALL", {}, "5", "5.00|ALL", "5.00|ALL"},
    };
    for (const auto& c : cases) {
        // The scope doubles as the offer's name, so the expected string tells which scope won.
        Offer(c.scope, c.scope, c.value, "FIXED", c.amount);
        EXPECT_EQ(BestOffer(product, "100"), c.forProduct) << c.scope << c.amount;
        EXPECT_EQ(BestOffer(supplied, "100"), c.forSupplied) << c.scope << c.amount;
    }
    Offer("Half", "ALL", {}, "PERCENT", "50");
    EXPECT_EQ(BestOffer(product, "100"), "50.00|Half");
    Offer("Huge", "ALL", {}, "FIXED", "500");
    EXPECT_EQ(BestOffer(product, "100"), "100.00|Huge"); // never more than the line
    // Product 0 gets nothing, even though offers with scope ALL are stored by now.
    EXPECT_EQ(BestOffer(0, "100"), "0.00|");
}

} // namespace invoice_rules_test
