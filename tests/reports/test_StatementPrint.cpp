// The printed statements show what their windows show: the same rows and figures, laid out.
#include "ReportFixture.h"
#include "print/mdlPrintKeys.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlTrialBalance.h"

namespace {
using StatementPrintTest = ReportTest;
}

TEST_F(StatementPrintTest, TheTrialBalancePrintsTheLoadedHeadsAsAtTheLastDayForAllBranches)
{
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Cash <& Co>' WHERE AccountHeadID = ?", {cash});
    Post({cash, "2024-03-05 10:00:00", "1250.5"});
    Post({sales, "2024-03-05 10:00:00", "0", "1250.5"});
    Post({cash, "2024-02-05 10:00:00", "999"}); // before the period: brought forward
    Post({loan, "2024-02-05 10:00:00", "0", "999"});
    Post({office, "2024-02-06 10:00:00", "40"}); // closes at 0: not on paper
    Post({office, "2024-03-06 10:00:00", "0", "40"});
    Post({cash, "2024-04-05 10:00:00", "5000"}); // after the last day

    mdlTrialBalance::TrialBalance tb;
    QString error;
    ASSERT_TRUE(mdlTrialBalance::LoadTrialBalance(Day("2024-03-01"), Day("2024-03-31"), false, &tb, &error));
    // Any company name the tenant already has goes first, so that a single row holds the setting
    // and the name checked below is the one inserted here.
    Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'COMPANY_NAME'", {tenant});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'COMPANY_NAME', 'Admin Trading')",
         {tenant});
    const mdlPrintEngine::PrintData data = mdlTrialBalancePrintData::BuildTrialBalancePrintData(tb);
    // The built keys must equal the list registered for this print, so a key added or dropped on
    // one side only fails here.
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("TRIAL_BALANCE")->data);
    // Account names and group names are both escaped for HTML. The side without a balance stays
    // blank instead of showing 0.00, and the loan, which prints no code, comes before the coded
    // accounts.
    EXPECT_EQ(data.Value("ROWS"),
              "<tr><td></td><td>Bank Loan</td><td>Liabilities</td><td class='r'></td><td class='r'>999.00</td></tr>"
              "<tr><td>1001</td><td>Cash &lt;&amp; Co&gt;</td><td>Cash &amp; Bank</td><td class='r'>2,249.50</td>"
              "<td class='r'></td></tr><tr><td>4001</td><td>Sales Revenue</td><td>Sales Income</td>"
              "<td class='r'></td><td class='r'>1,250.50</td></tr>");
    EXPECT_EQ(data.Value("TOTAL_DR"), "2,249.50");
    EXPECT_EQ(data.Value("TOTAL_CR"), "2,249.50");
    EXPECT_EQ(data.Value("AS_OF_DATE"), "31-Mar-2024");
    EXPECT_EQ(data.Value("BRANCH_NAME"), "All Branches");
    EXPECT_EQ(data.Value("BRANCH_ADDRESS"), "");
    EXPECT_EQ(data.Value("COMPANY_NAME"), "Admin Trading") << "the business's name as Settings hold it";
}

// Sales of 900.00 less the office cost of 200.00 leave 700.00 retained. With the loan of 0.50 that
// makes 700.50, which is also the cash: 700.00 + 0.50.
TEST_F(StatementPrintTest, TheBalanceSheetPrintsTheScreensSectionsWithItsRetainedEarnings)
{
    Post({cash, "2024-03-05 10:00:00", "700"});
    Post({sales, "2024-03-05 10:00:00", "0", "900"});
    Post({office, "2024-03-06 10:00:00", "200"});
    Post({loan, "2024-03-06 10:00:00", "0", "0.5"});
    Post({cash, "2024-03-06 10:00:00", "0.5"});

    mdlBalanceSheet::BalanceSheet sheet;
    QString error;
    // The rename comes before the load, so that the loaded sheet carries the name with its special
    // characters into the print.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Cash <& Co>' WHERE AccountHeadID = ?", {cash});
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(Day("2024-03-31"), &sheet, &error));
    const mdlPrintEngine::PrintData data = mdlBalanceSheetPrintData::BuildBalanceSheetPrintData(sheet);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("BALANCE_SHEET")->data);
    const auto row = [](const QString& label, const QString& amount) {
        return "<tr><td style='padding:4px 10px;'>" + label + "</td><td style='padding:4px;text-align:right;'>" + amount
               + "</td></tr>";
    };
    EXPECT_EQ(data.Value("ASSET_ROWS"), row("Cash &lt;&amp; Co&gt;", "700.50"));
    EXPECT_EQ(data.Value("LIAB_ROWS"), row("Liabilities - Bank Loan", "0.50"));
    // Two keys carry the same liability rows, so a change to one must reach the other.
    EXPECT_EQ(data.Value("LIABILITY_ROWS"), data.Value("LIAB_ROWS"));
    // The capital line is printed even at 0.00, and retained earnings follow as a row of their
    // own; together they give the TOTAL_EQUITY of 700.00.
    EXPECT_EQ(data.Value("CAPITAL_ROWS"),
              row("Capital / Equity Accounts", "0.00") + row("Retained Earnings (Net Profit)", "700.00"));
    EXPECT_EQ(data.Value("TOTAL_LIAB_CAPITAL"), "700.50");
    EXPECT_EQ(data.Value("BRANCH_NAME"), "All Branches") << "the branches read, never the company";
    EXPECT_EQ(data.Value("RETAINED"), "700.00");
    EXPECT_EQ(data.Value("CAPITAL"), "0.00");
    EXPECT_EQ(data.Value("TOTAL_EQUITY"), "700.00");
    EXPECT_EQ(data.Value("TOTAL_LIAB_EQUITY"), "700.50");
    EXPECT_EQ(data.Value("TOTAL_ASSETS"), "700.50");
    EXPECT_EQ(data.Value("BALANCE_MESSAGE"), "BALANCED  |  Total: 700.50");
    EXPECT_EQ(data.Value("BALANCE_CLASS"), "balanced");
    EXPECT_EQ(data.Value("AS_AT_DATE"), "31-Mar-2024");
}
