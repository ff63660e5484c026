// A shop's first month: openings of accounts, a party and stock on the cut-over day, a
// back-dated invoice paid through its dialog on its own day, then the month's trial balance
// and balance sheet against what the openings and the documents add up to.
#include "AgreementFixture.h"
#include "books/mdlAccountOpening.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBranchOpening.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlParty.h"
#include "receipts/mdlPaymentRecording.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlTrialBalance.h"
#include "sales/mdlSaleHints.h"

namespace first_month_test {

const QDate kCutOver(2026, 2, 28);
const QDate kInvoiced(2026, 3, 5);
const QDate kMonthEnd(2026, 3, 31);

class FirstMonthTest : public AgreementTest {
protected:
    void SetUp() override
    {
        AgreementTest::SetUp();
        Grant({"OPENING_BALANCE_POST", "OPENING_BALANCE_ENTRY", "STOCK_ADJUST", "STOCKTAKE_APPROVE", "PARTY_ADD", "RECEIPT_ADD"});
    }
};

TEST_F(FirstMonthTest, OpeningsOnTheCutOverDayAndABackDatedSaleBalanceTheMonth)
{
    QString text;
    ASSERT_EQ(mdlAccountOpening::PostOpening({.accountHeadId = cashHead, .amount = "5000", .date = kCutOver}, &text),
              mdlAccountOpening::PostResult::Posted)
        << text.toStdString();
    EXPECT_EQ(mdlLedgerLookup::CutOverDay(), kCutOver) << "the other screens offer it";

    mdlParty::PartyRecord shop;
    shop.partyName = QStringLiteral("CORNER SHOP");
    shop.isCustomer = true;
    shop.openingBalance = Q("300");
    shop.openingType = QStringLiteral("DR");
    const int owes = mdlParty::SaveParty(shop); // on the cut-over day offered
    ASSERT_GT(owes, 0);

    const int rice = AddProduct("RICE", "25", "0", "0");
    ASSERT_TRUE(mdlBranchOpening::SetOpening({rice, branch, Q("10"), Q("15.005"), kCutOver}, &text)) << text.toStdString();

    const int invoice = PostInvoice({Line(rice, "4", "25")}, kInvoiced, owes);
    const mdlPaymentLine::PaymentLine cashLine{.methodId = cash, .methodType = QStringLiteral("CASH"), .amount = Q("60")};
    ASSERT_GT(mdlPaymentRecording::RecordPaymentLine(cashLine, mdlPaymentRecording::Classify(QStringLiteral("SALES_INVOICE")),
                                                     invoice, owes, kInvoiced),
              0);

    // Every opening counts on the cut-over day against the one equity head.
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    EXPECT_EQ(HeadBalance(equity, kCutOver), Q("-5450.05")); // 5,000 + 300 + 10 x 15.005 to the cent
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'OPENING BALANCE'",
                    {tenant}),
              0);
    const int inventory = mdlInventoryAccounts::GetInventoryAccountID();
    const auto valuation = [&] {
        return Currency::FromVariant(ExecScalar("SELECT SUM(StockValue) FROM tbl_Stock WHERE TenantID = ?", {tenant}));
    };
    EXPECT_EQ(HeadBalance(inventory, kCutOver), Q("150.05"));
    EXPECT_EQ(HeadBalance(inventory), valuation()) << "the books hold what the stock holds";

    // The sale and its payment count on the invoice's day; the customer owes its opening too.
    EXPECT_EQ(HeadBalance(cashHead, kInvoiced.addDays(-1)), Q("5000"));
    EXPECT_EQ(HeadBalance(cashHead, kInvoiced), Q("5060"));
    EXPECT_EQ(mdlSaleHints::GetCustomerOutstanding(owes), Q("340"));

    mdlTrialBalance::TrialBalance tb;
    QString error;
    ASSERT_TRUE(mdlTrialBalance::LoadTrialBalance(kCutOver, kMonthEnd, false, &tb, &error)) << error.toStdString();
    EXPECT_TRUE(mdlTrialBalance::IsBalanced(tb));
    int equityLines = 0;
    for (const auto& line : tb.lines)
        equityLines += line.accountName.contains(QStringLiteral("OPENING"), Qt::CaseInsensitive) ? 1 : 0;
    EXPECT_EQ(equityLines, 1) << "one opening equity line";

    mdlBalanceSheet::BalanceSheet sheet;
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(kMonthEnd, &sheet, &error)) << error.toStdString();
    EXPECT_TRUE(sheet.balanced) << sheet.verdict.toStdString();
    EXPECT_EQ(mdlBalanceSheet::Difference(sheet), Currency());
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(kCutOver, &sheet, &error));
    EXPECT_EQ(sheet.totalAssets, Q("5450.05")) << "cash, the customer and the stock on the cut-over day";
}

} // namespace first_month_test
