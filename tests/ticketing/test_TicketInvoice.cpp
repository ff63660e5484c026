/*
 * Tests the fare arithmetic of one ticket line and the totals an invoice keeps over its lines. The
 * first part feeds a table of fares through cost, price and profit in that order, as each result
 * goes into the next formula; the second stores lines, recounts the invoice and reads its totals
 * back.
 */
#include "TicketInvoiceFixture.h"
#include "ticketing/mdlTicketAmounts.h"
#include "ticketing/mdlTicketInvoice.h"

namespace {

// Amounts are text so that Amt gets them as written, without a rounding step through double.
struct FareCase {
    const char* market;
    const char* tax;
    const char* stdCommission;
    const char* memo;
    const char* serviceFee;
    const char* extra;
    const char* card;
    const char* discount;
    const char* agentCommission;
    const char* supplier;
    const char* selling;
    const char* profit;
};

// Commission lowers the cost, the memo raises it; the discount lowers the price; the
// agent's share comes out of the profit only.
const FareCase kFareCases[] = {
    {"100", "20", "5", "2", "10", "3", "1.5", "4", "6", "117", "127.5", "4.5"},
    {"500", "120", "25", "0", "30", "0", "0", "0", "0", "595", "625", "30"},
    {"100", "0", "0", "0", "0", "0", "0", "150", "0", "100", "-50", "-150"},
    {"0", "0", "10", "0", "0", "0", "0", "0", "5", "-10", "-10", "-5"},
    {"10.005", "0", "0", "0", "0", "0", "0", "0", "0", "10.005", "10.005", "0"},
};

Currency Stored(int invoiceId, const char* column)
{
    return Currency::FromString(TicketInvoiceTest::InvoiceField(invoiceId, column));
}

} // namespace

TEST(TicketAmounts, FormulasFollowTheFareBuildUp)
{
    using namespace mdlTicketAmounts;
    // Amt is static, so this plain TEST can borrow it without setting up the fixture.
    const auto Amt = &TicketInvoiceTest::Amt;
    for (const FareCase& c : kFareCases) {
        const Currency supplier = CalcSupplierAmount(Amt(c.market), Amt(c.tax), Amt(c.stdCommission), Amt(c.memo));
        const Currency selling =
            CalcSellingPrice(supplier, Amt(c.serviceFee), Amt(c.extra), Amt(c.card), Amt(c.discount));
        const Currency profit = CalcLineProfit(selling, supplier, Amt(c.agentCommission));
        EXPECT_EQ(supplier, Amt(c.supplier)) << c.market;
        EXPECT_EQ(selling, Amt(c.selling)) << c.market;
        EXPECT_EQ(profit, Amt(c.profit)) << c.market;
    }
}

TEST_F(TicketInvoiceTest, TotalsCountLiveLinesOfEveryStatusOnly)
{
    const int invoice = AddInvoice();
    // The voided line counts and the deleted one does not: 100 + 50.25 gives the cost of 150.25.
    AddLine(invoice, "100", "120", "20");
    AddLine(invoice, "50.25", "60.10", "9.85", false, QStringLiteral("VOIDED"));
    AddLine(invoice, "999", "999", "999", true);
    const int other = AddInvoice(QStringLiteral("DRAFT"), AddTenant("OTHER"));
    // This invoice has no lines, so a recount would overwrite the 7 with zero.
    Exec("UPDATE tbl_TicketInvoice SET TotalCost = 7 WHERE InvoiceID = ?", {other});

    ASSERT_TRUE(mdlTicketInvoice::RecalcTicketInvoiceTotals(invoice));
    EXPECT_EQ(Stored(invoice, "TotalCost"), Amt("150.25"));
    EXPECT_EQ(Stored(invoice, "TotalSelling"), Amt("180.10"));
    EXPECT_EQ(Stored(invoice, "TotalProfit"), Amt("29.85"));

    // Another tenant's invoice is not this login's to recount.
    ASSERT_TRUE(mdlTicketInvoice::RecalcTicketInvoiceTotals(other));
    EXPECT_EQ(Stored(other, "TotalCost"), Amt("7"));

    Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE InvoiceID = ?", {invoice});
    ASSERT_TRUE(mdlTicketInvoice::RecalcTicketInvoiceTotals(invoice));
    for (const char* total : {"TotalCost", "TotalSelling", "TotalProfit"})
        EXPECT_EQ(Stored(invoice, total), Currency()) << total;
}
