/*
 * Checks the cash flow statement against a ledger filled by hand: rows are posted with chosen
 * dates and types, the statement is loaded for a period, and its lines, subtotals and balances are
 * compared with worked figures. Opening and closing cash are also summed straight from the ledger,
 * which tests them by a second route. PostMarch builds the month shared by the first and last
 * tests, so both expect the same figures. The last test carries the loaded statement on through
 * the print conversion and compares texts instead of amounts.
 */
#include "ReportFixture.h"
#include "books/mdlFixedAsset.h"
#include "ledger/mdlLedgerLookup.h"
#include "print/mdlPrintKeys.h"
#include "reports/mdlCashFlow.h"
#include "schema/mdlSeedBookKeys.h"

namespace {

class CashFlowTest : public ReportTest {
protected:
    mdlCashFlow::Statement Load(const char* from, const char* to)
    {
        mdlCashFlow::Statement s;
        QString error;
        // The check is non-fatal because Load returns a value, where an ASSERT would not compile;
        // after a failure the test goes on with whatever s holds.
        EXPECT_TRUE(mdlCashFlow::LoadStatement(Day(from), Day(to), &s, &error)) << error.toStdString();
        return s;
    }
    // Both sides of one document.
    void Posting(const char* at, int debitHead, int creditHead, const char* amount, const char* refType)
    {
        // Both rows carry the same amount, date and type, so the document nets to zero. When both
        // heads are cash accounts, the cash effect cancels as well.
        Post({debitHead, QString::fromLatin1(at), amount, "0", QString::fromLatin1(refType)});
        Post({creditHead, QString::fromLatin1(at), "0", amount, QString::fromLatin1(refType)});
    }
    // The cash accounts' balance at the end of the day, read straight from the ledger.
    Currency CashLedgerBalance(const char* day) const
    {
        Currency balance;
        // The upper bound is the next day's midnight, exclusive: for 2024-03-31 the receipt of 10
        // at 23:59:59 counts and the 5,000 at 2024-04-01 00:00:00 does not.
        for (const mdlLedgerLookup::AccountChoice& account : mdlLedgerLookup::GetCashBankAccounts())
            balance += Currency::FromVariant(ExecScalar(
                "SELECT SUM(Debit - Credit) FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ? AND EntryDate < ?",
                {tenant, account.id, db::DateText(Day(day).addDays(1))}));
        return balance;
    }
    // The profit period is fixed at January, outside the month the test loads, so a distribution
    // can count through its distributed date and status but not through its period.
    void AddDistribution(const char* at, const char* amount, const char* status)
    {
        Exec("INSERT INTO tbl_ProfitDistribution (TenantID, PeriodFrom, PeriodTo, TotalProfit, DistributedDate, Status) "
             "VALUES (?, '2024-01-01', '2024-01-31', ?, ?, ?)",
             {tenant, QVariant::fromValue(Money(amount)), QString::fromLatin1(at), QString::fromLatin1(status)});
    }
    // Receipts, payments, vouchers, a transfer, an asset bought for cash, a cash sale and
    // capital paid in, in March 2024, after an opening of 1,500.00.
    void PostMarch()
    {
        // These two documents lie before March, so they belong in opening cash and in none of the
        // March lines, whatever their types say.
        Posting("2024-02-15 10:00:00", cash, capital, "1000", "OPENING_BALANCE");
        Posting("2024-02-20 10:00:00", bank, receivable, "500", "RECEIPT");
        Posting("2024-03-05 10:00:00", cash, receivable, "300", "RECEIPT");
        Posting("2024-03-06 10:00:00", bank, receivable, "200", "receipt");
        Posting("2024-03-07 10:00:00", loan, bank, "150", "PAYMENT");
        Posting("2024-03-08 10:00:00", office, cash, "40", "VOUCHER_EXPENSE");
        Posting("2024-03-09 10:00:00", cash, sales, "25", "VOUCHER_INCOME");
        Posting("2024-03-10 10:00:00", bank, cash, "100", "JOURNAL"); // a transfer: no flow
        Posting("2024-03-13 10:00:00", cash, sales, "60", "SALESINVOICE");
        Posting("2024-03-14 10:00:00", cash, capital, "400", "JOURNAL");
        // The last second of March and the first instant of April bracket the end of the period:
        // the 10 must count, the 5,000 must not.
        Posting("2024-03-31 23:59:59", cash, receivable, "10", "RECEIPT");
        Posting("2024-04-01 00:00:00", cash, receivable, "5000", "RECEIPT");
        Grant({mdlSeedBookKeys::kAssetPurchase});
        // Going through AddAsset gives both the figure for the purchases line and the 250 that
        // leaves cash, which a bare register row would not do.
        mdlFixedAsset::NewAsset van{.code = "VAN1", .name = "VAN", .purchaseDate = Day("2024-03-12"),
                                    .cost = Money("250")};
        // A failed ASSERT returns from the helper, which is why PostMarch has to be void.
        ASSERT_GT(mdlFixedAsset::AddAsset(van), 0) << msgs.texts.join(" | ").toStdString();
        const int other = AddTenant("OTHER");
        // The same head and a March date under another tenant: without the tenant filter the
        // receipts would be out by 7,777.
        Post({cash, "2024-03-05 10:00:00", "7777", "0", "RECEIPT", 1, {}, other});
    }
};

} // namespace

TEST_F(CashFlowTest, LinesAgreeWithTheCashLedgerAndTheStatementReconciles)
{
    PostMarch();
    const mdlCashFlow::Statement s = Load("2024-03-01", "2024-03-31");
    EXPECT_EQ(s.receipts, Money("510")) << "the To day counts whole; a lower-case type too";
    EXPECT_EQ(s.payments, Money("150"));
    EXPECT_EQ(s.expensesPaid, Money("40"));
    EXPECT_EQ(s.otherIncome, Money("25"));
    EXPECT_EQ(s.assetPurchases, Money("250"));
    EXPECT_EQ(s.assetDisposals, Currency());
    EXPECT_EQ(s.Contributions(), Money("400")) << "the opening balance's capital is left out";
    EXPECT_EQ(s.profitDistributions, Currency());
    EXPECT_EQ(s.OtherCash(), Money("60")) << "the cash sale; the transfer nets to nothing";
    // 510 received - 150 paid - 40 expenses + 25 income + 60 other cash = 405.
    EXPECT_EQ(s.NetOperating(), Money("405"));
    EXPECT_EQ(s.NetInvesting(), Money("-250"));
    EXPECT_EQ(s.NetFinancing(), Money("400"));
    EXPECT_EQ(s.openingCash, Money("1500"));
    EXPECT_EQ(s.openingCash, CashLedgerBalance("2024-02-29"));
    EXPECT_EQ(s.closingCash, Money("2055"));
    EXPECT_EQ(s.closingCash, CashLedgerBalance("2024-03-31"));
    // The three subtotals must carry opening cash to closing cash: 1,500 + 405 - 250 + 400 =
    // 2,055.
    EXPECT_EQ(s.openingCash + s.NetOperating() + s.NetInvesting() + s.NetFinancing(), s.closingCash);
    EXPECT_EQ(s.NetChange(), Money("555"));

    // From after To: an empty period whose end is its beginning.
    const mdlCashFlow::Statement empty = Load("2024-04-01", "2024-03-01");
    // The opening stops before 1 April, so it equals March's closing and leaves out the 5,000
    // received at midnight that day.
    EXPECT_EQ(empty.openingCash, Money("2055"));
    EXPECT_EQ(empty.closingCash, empty.openingCash);
    for (const Currency& figure : {empty.receipts, empty.payments, empty.expensesPaid, empty.otherIncome,
                                   empty.assetPurchases, empty.equityMovement, empty.OtherCash(), empty.NetChange()})
        EXPECT_EQ(figure, Currency());
}

TEST_F(CashFlowTest, ATransferBetweenCashAccountsIsNoFlow)
{
    Posting("2024-02-01 10:00:00", cash, capital, "900", "OPENING_BALANCE");
    Posting("2024-03-10 10:00:00", bank, cash, "300", "JOURNAL");
    Posting("2024-03-11 10:00:00", cash, bank, "50", "RECEIPT"); // a deposit back, whatever its type
    const mdlCashFlow::Statement s = Load("2024-03-01", "2024-03-31");
    EXPECT_EQ(s.NetChange(), Currency());
    EXPECT_EQ(s.openingCash, Money("900"));
    EXPECT_EQ(s.closingCash, Money("900"));
    EXPECT_EQ(s.receipts + s.OtherCash(), Currency()) << "what a line shows, the other line gives back";
}

TEST_F(CashFlowTest, EquityWithdrawalsPaidDistributionsAndTheAssetRegisterAreTheirOwnLines)
{
    Posting("2024-03-03 10:00:00", capital, cash, "30", "JOURNAL");
    Posting("2024-03-04 10:00:00", capital, loan, "20", ""); // an equity row without a type counts, cash or not
    // Of these three the 70 alone counts: the 999 is not paid, and the 888 falls on the first
    // instant after the period.
    AddDistribution("2024-03-20 18:00:00", "70", "PAID");
    AddDistribution("2024-03-21 10:00:00", "999", "PENDING");
    AddDistribution("2024-04-01 00:00:00", "888", "PAID");
    // A register row with no ledger rows behind it, disposed of on the To day itself: both its
    // figures show although no cash moved.
    Exec("INSERT INTO tbl_FixedAsset (TenantID, AssetName, PurchaseDate, PurchaseCost, DisposedDate, DisposedAmount) "
         "VALUES (?, 'DESK', '2024-03-02', 100, '2024-03-31', 80)",
         {tenant});
    const mdlCashFlow::Statement s = Load("2024-03-01", "2024-03-31");
    EXPECT_EQ(s.equityMovement, Money("-50"));
    EXPECT_EQ(s.Withdrawals(), Money("50"));
    EXPECT_EQ(s.Contributions(), Currency());
    EXPECT_EQ(s.profitDistributions, Money("70"));
    EXPECT_EQ(s.NetFinancing(), Money("-120"));
    EXPECT_EQ(s.assetPurchases, Money("100"));
    EXPECT_EQ(s.assetDisposals, Money("80"));
    // Just the 30 left cash. The equity, distribution and asset lines add up to -50 - 70 - 100 +
    // 80 = -140, so other cash has to give back 110 to end at -30.
    EXPECT_EQ(s.closingCash, Money("-30"));
    EXPECT_EQ(s.closingCash, CashLedgerBalance("2024-03-31"));
    EXPECT_EQ(s.openingCash + s.NetChange(), s.closingCash);
    EXPECT_EQ(s.OtherCash(), Money("110")) << "register and equity figures without cash rows are given back";
}

TEST_F(CashFlowTest, ThePrintedFiguresAreTheScreens)
{
    PostMarch();
    const mdlCashFlow::Statement s = Load("2024-03-01", "2024-03-31");
    const auto d = mdlCashFlowPrintData::BuildCashFlowPrintData(mdlCashFlow::ForPrint(s));
    // A zero line prints as empty text, and other cash fills the side of its sign: 60 goes to
    // OP_OTHER_IN and leaves OP_OTHER_OUT empty. Outflow lines print without a sign while the
    // subtotals keep theirs, as in 250.00 beside -250.00.
    const QMap<QString, QString> expected = {
        {"FROM_DATE", "01-Mar-2024"}, {"TO_DATE", "31-Mar-2024"},   {"DATE_FROM", "01-Mar-2024"},
        {"OP_CUST_IN", "510.00"},     {"OP_SUPP_OUT", "150.00"},    {"OP_EXP_OUT", "40.00"},
        {"OP_INCOME_IN", "25.00"},    {"OP_OTHER_IN", "60.00"},     {"OP_OTHER_OUT", ""},
        {"NET_OPERATING", "405.00"},  {"INV_ASSET_OUT", "250.00"},  {"INV_ASSET_IN", ""},
        {"NET_INVESTING", "-250.00"}, {"FIN_CAP_IN", "400.00"},     {"FIN_CAP_OUT", ""},
        {"FIN_PROFIT_OUT", ""},       {"NET_FINANCING", "400.00"},  {"NET_CHANGE", "555.00"},
        {"OPEN_CASH", "1500.00"},     {"CLOSE_CASH", "2055.00"},    {"BRANCH_NAME", "All Branches"},
    };
    // The placeholder tells an absent key from one whose value is rightly empty.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(d.Contains(it.key()) ? d.Value(it.key()) : QStringLiteral("<none>"), it.value())
            << it.key().toStdString();
    // The built keys must equal the list registered for CASH_FLOW, so a key added on one side
    // alone fails here.
    EXPECT_EQ(d.Keys(), mdlPrintKeys::Find("CASH_FLOW")->data);
    // The amount cell is matched directly behind its label cell, which ties the figure to the
    // right row.
    const QString amount = "<td style='padding:4px;text-align:right;'>";
    EXPECT_TRUE(d.Value("OPERATING_ROWS")
                    .contains("<td style='padding:4px 10px;'>Other Cash Movements</td>" + amount + "60.00</td>"));
    EXPECT_TRUE(d.Value("FINANCING_ROWS")
                    .contains("<td style='padding:4px 10px;'>Capital Contributions</td>" + amount + "400.00</td>"));
}
