#include "SalesFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlMarginInfo.h"
#include "inventory/mdlProductHints.h"
#include "pricing/mdlPriceResolution.h"
#include "sales/mdlLinePick.h"
#include "sales/mdlSaleHints.h"

namespace line_pick_test {

class LinePickTest : public SalesTest {
protected:
    // The statements `call` sends.
    static std::vector<db::TracedStatement> Traced(const std::function<void()>& call)
    {
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        call();
        gConn.SetTrace(nullptr);
        return trace;
    }
};

// A product picked for a line is read in one statement that shows what the separate reads show
// (price for the customer and quantity with its rule, margin, stock, last sale); Add Line, the
// free line and the totals then read nothing, and a later pick reads no rules again.
TEST_F(LinePickTest, OneReadShowsWhatTheSeparateReadsShowAndTheLineReadsNoMore)
{
    const int soap = AddProduct("SOAP", "10", "50", "4");
    const int rice = AddProduct("RICE", "20", "7", "15");
    Exec("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice, IsActive) VALUES (?, ?, ?, 8, 1)",
         {tenant, customer, soap});
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, IsActive) VALUES (?, ?, 10, 18, 1)",
         {tenant, rice});
    ASSERT_GT(Save(Document({Line(soap, "2", "9"), Line(rice, "1", "20")})), 0);
    const struct {
        int product;
        const char* quantity;
        int customer;
        const char* price;
    } cases[] = {
        {soap, "1", customer, "8"}, {soap, "1", 0, "10"}, {rice, "1", customer, "20"}, {rice, "12", customer, "18"},
    };
    mdlDocumentRules::Kept rules;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        SCOPED_TRACE(c.quantity);
        mdlLinePick::Pick pick;
        EXPECT_EQ(Traced([&] { pick = mdlLinePick::ReadPick(c.product, Q(c.quantity), c.customer, true, rules); }).size(), 1u);
        ASSERT_TRUE(pick.found);
        QString source;
        EXPECT_EQ(pick.price, Q(c.price));
        EXPECT_EQ(pick.price, mdlPriceResolution::ResolvePrice(c.product, Q(c.quantity), c.customer, &source));
        EXPECT_EQ(pick.priceSource, source);
        EXPECT_EQ(pick.lastSaleHint, mdlSaleHints::GetLastSaleHint(c.product, c.customer));
        EXPECT_FALSE(pick.lastSaleHint.isEmpty());
        EXPECT_EQ(pick.MarginText(pick.price), mdlMarginInfo::BuildMarginInfoText(c.product, pick.price, gBranchID));
        const mdlProductHints::ProductPriceInfo info = mdlProductHints::GetProductPriceInfo(c.product, gBranchID);
        EXPECT_EQ(pick.priceInfo.onHand, info.onHand);
        EXPECT_EQ(pick.priceInfo.purchasePrice, info.purchasePrice);
        EXPECT_EQ(pick.priceInfo.salesPrice, info.salesPrice);
        EXPECT_FALSE(pick.NeedsOptions()); // nothing to choose: no other unit, variant or serial

        QList<mdlSalesDocument::SalesLine> lines;
        const auto added = Traced([&] {
            mdlSalesDocument::LineEntry entry;
            entry.productId = c.product;
            entry.quantityText = QString::fromLatin1(c.quantity);
            entry.priceText = pick.price.ToString(2);
            entry.discountText = entry.taxText = QStringLiteral("0");
            QString offer, error;
            const auto line = mdlSalesDocument::ComputeLine(entry, pick.facts, rules.Current(mdlSalesDocument::kChannel),
                                                            &offer, &error);
            ASSERT_TRUE(line) << error.toStdString();
            mdlSalesDocument::AppendLine(lines, *line);
            EXPECT_FALSE(mdlSalesDocument::AutoFreeLine(*line, pick.facts));
            EXPECT_EQ(mdlSalesDocument::ComputeTotals(lines, c.customer, rules).total, line->lineTotal);
        });
        EXPECT_TRUE(added.empty()) << added.front().sql.toStdString();
    }
}

// The pick's one read brings the stock a line draws first and the days the tenant warns within:
// expired stock is neither counted nor warned of, the first unexpired batch within the days is.
TEST_F(LinePickTest, ThePickWarnsOfTheFirstBatchWithinTheWarningDaysAndCountsNoExpiredStock)
{
    const int tablets = AddProduct("PARA", "1", "100", "0.5");
    const QDate today = QDate::currentDate();
    Exec("DELETE FROM tbl_Stock WHERE ProductID = ?", {tablets});
    for (const auto& [batch, days, quantity] : {std::tuple{"P-OLD", -1, 100}, std::tuple{"P-NEAR", 9, 485},
                                                std::tuple{"P-FAR", 200, 50}})
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, ExpiryDate, QuantityOnHand, "
             "QuantityReserved, QuantityAvailable, IsActive) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 1)",
             {tenant, gBranchID, tablets, QString::fromLatin1(batch), db::DateText(today.addDays(days)), quantity,
              quantity});
    mdlDocumentRules::Kept rules;
    mdlLinePick::Pick pick = mdlLinePick::ReadPick(tablets, Q("1"), 0, false, rules);
    EXPECT_EQ(Traced([&] { pick = mdlLinePick::ReadPick(tablets, Q("1"), 0, false, rules); }).size(), 1u);
    EXPECT_EQ(pick.facts.issue.onHand, Q("535"));
    EXPECT_EQ(pick.expiryWarning, QStringLiteral("Batch P-NEAR expires on %1 (in 9 days): 485 in stock.")
                                      .arg(today.addDays(9).toString(QStringLiteral("dd/MM/yyyy"))));
    Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
         "VALUES (?, NULL, 'INV_EXPIRY_WARNING_DAYS', '5')",
         {tenant});
    pick = mdlLinePick::ReadPick(tablets, Q("1"), 0, false, rules);
    EXPECT_EQ(pick.expiryWarning, QString()) << "9 days are beyond the tenant's 5";
}

// A product of another tenant is not found and gives nothing to show.
TEST_F(LinePickTest, AnotherTenantsProductIsNotFound)
{
    const int other = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, IsActive) "
                             "VALUES (?, 'ALIEN', 'ALIEN', 99, 1)",
                             {tenant + 1000}, "ProductID");
    mdlDocumentRules::Kept rules;
    const mdlLinePick::Pick pick = mdlLinePick::ReadPick(other, Q("1"), customer, true, rules);
    EXPECT_FALSE(pick.found);
    EXPECT_EQ(pick.price, Currency());
    EXPECT_TRUE(pick.lastSaleHint.isEmpty());
    EXPECT_TRUE(rules.read); // the rules came with it all the same
}

} // namespace line_pick_test
