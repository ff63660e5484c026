#include "SalesFixture.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSales.h"

namespace selling_policy_net_price_test {

using namespace mdlSalesDocument;

// A product costing 40.00 that lists at 100.00: what a line sells it at, after the line's
// discount and the invoice discount, is what the below-cost policy judges.
class SellingPolicyNetPriceTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        lamp = AddProduct("LAMP", "100", "100", "40");
    }
    void InvoiceDiscount(const char* value) const
    {
        Exec("INSERT INTO tbl_InvoiceDiscountRule (TenantID, RuleName, DiscountType, DiscountValue, AppliesTo) "
             "VALUES (?, 'Bulk', 'FIXED', ?, 'SALES')",
             {tenant, QString::fromLatin1(value)});
    }
    // Saves answering the override with `reason` (cancelling when empty); what was asked is kept.
    int SaveAnswering(const SalesDocument& doc, const QString& reason)
    {
        asked.clear();
        return mdlSales::SaveSalesDocument(doc, [this, reason](const QString& text, QString* typed) {
            asked = text;
            *typed = reason;
            return !reason.isEmpty();
        });
    }
    int lamp = 0;
    QString asked;
};

TEST_F(SellingPolicyNetPriceTest, BelowCostIsJudgedOnTheNetPriceOnEveryKindOfDocument)
{
    InvoiceDiscount("700");
    const struct {
        const char *price, *discount;
        bool withInvoiceDiscount;
        const char* message; // empty: saves without a question
    } cases[] = {
        {"30", "0", false, "- Selling below cost not allowed (price 30.00 < cost 40.00)"},
        {"100", "70", false, "- Selling below cost not allowed (net price 30.00 after discounts < cost 40.00)"},
        {"100", "55", false, ""}, // 45.00 a unit
        // 20 x 80.00 = 1,600.00 less the invoice's 700.00: 45.00 a unit; less 10 % more: 37.00.
        {"80", "0", true, ""},
        {"80", "10", true, "- Selling below cost not allowed (net price 37.00 after discounts < cost 40.00)"},
        {"100", "100", false, "- Zero-price selling not allowed for this product"},
    };
    for (const QString& type : {kTax, kQuotation, kSalesOrder}) {
        for (const auto& c : cases) {
            SalesDocument doc = Document({Line(lamp, "20", c.price, c.discount)}, type);
            if (!c.withInvoiceDiscount)
                doc.totals.invoiceDiscount = Currency();
            ASSERT_EQ(doc.totals.invoiceDiscount.IsZero(), !c.withInvoiceDiscount);
            msgs.texts.clear();
            const int id = Save(doc);
            const QString trace = type + u' ' + QLatin1String(c.price) + u' ' + QLatin1String(c.discount);
            if (*c.message == 0) {
                EXPECT_GT(id, 0) << trace.toStdString() << msgs.texts.join(u'|').toStdString();
                continue;
            }
            EXPECT_EQ(id, 0) << trace.toStdString();
            ASSERT_FALSE(msgs.texts.isEmpty()) << trace.toStdString();
            EXPECT_TRUE(msgs.texts.last().contains(QLatin1String(c.message))) << msgs.texts.last().toStdString();
            EXPECT_TRUE(msgs.texts.last().contains("POLICY_OVERRIDE")) << msgs.texts.last().toStdString();
        }
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PolicyOverride"), 0);
}

// A manager who may override is asked, with the line's reason, and the override is logged
// against the document; cancelling the question saves nothing.
TEST_F(SellingPolicyNetPriceTest, TheManagersOverrideIsAskedAndLoggedWithItsReason)
{
    Grant({QStringLiteral("POLICY_OVERRIDE")});
    const SalesDocument doc = Document({Line(lamp, "20", "100", "70")}, kQuotation);
    EXPECT_EQ(SaveAnswering(doc, {}), 0);
    EXPECT_EQ(asked, "Line 1:\r\n- Selling below cost not allowed (net price 30.00 after discounts < cost 40.00)\r\n\r\n");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 0);
    const int id = SaveAnswering(doc, QStringLiteral("Clearance of old stock"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PolicyOverride WHERE TenantID = ? AND PolicyKey = 'UNDER_COST' "
                    "AND RefType = 'SALES_INVOICE' AND RefID = ? AND ProductID = ? "
                    "AND Reason = 'Clearance of old stock' AND Violation LIKE '%net price 30.00%'",
                    {tenant, id, lamp}),
              1);
}

} // namespace selling_policy_net_price_test
