/*
 * Posts rows into the ledger, loads a period back through LoadTrialBalance and has Verdict judge
 * the result. The tests fix which rows belong to a period, how earlier balances come forward, when
 * a closed year's profit becomes a Retained Earnings line and how finely the two sides are
 * compared. Balances are signed as debit less credit, so a credit balance is negative in a line
 * but positive in a credit total. Lines are read by position, so their order matters to the later
 * checks.
 */
#include "ReportFixture.h"
#include "reports/mdlTrialBalance.h"

namespace {

class TrialBalanceTest : public ReportTest {
public:
    using TrialBalance = mdlTrialBalance::TrialBalance;
    using Line = mdlTrialBalance::Line;

    // Returns the loaded balance even when loading failed: googletest's ASSERT macros cannot be
    // used in a function that returns a value, so a failure is recorded with its error text and
    // the test goes on.
    TrialBalance Load(const char* from, const char* to, bool showZero = false)
    {
        TrialBalance tb;
        QString error;
        EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(Day(from), Day(to), showZero, &tb, &error)) << error.toStdString();
        return tb;
    }
    static QStringList Names(const TrialBalance& tb)
    {
        QStringList names;
        for (const Line& line : tb.lines)
            names << line.accountName;
        return names;
    }
};

} // namespace

TEST_F(TrialBalanceTest, ListsEachHeadsGrossDebitsAndCreditsOfThePeriodAcrossBranches)
{
    const int otherBranch = AddBranch(QStringLiteral("CITY"));
    Post({cash, "2024-03-01 00:00:00", "250"});
    Post({sales, "2024-03-01 00:00:00", "0", "250"});
    // One minute and one second before midnight, so the To day must count to its end; the cash row
    // posted below at 2024-04-01 00:00:00 is already outside.
    Post({office, "2024-03-31 23:59:00", "100"});
    Post({office, "2024-03-31 23:59:59", "0", "100"}); // nets to 0 but stays listed
    Post({suspense, "2024-03-15 10:00:00", "40"});      // a head of no nature takes part
    Post({loan, "2024-03-15 10:00:00", "0", "40"});
    // The loan's 40 moves to another branch and its head turns inactive, yet it must stay listed:
    // without it the debits would be 40 above the credits.
    Exec("UPDATE tbl_Ledger SET BranchID = ? WHERE AccountHeadID = ?", {otherBranch, loan});
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {loan});
    Post({cash, "2024-04-01 00:00:00", "9"});
    const int other = AddTenant("OTHER");
    Post({cash, "2024-03-10 10:00:00", "500", "0", "TEST", 1, {}, other});

    const TrialBalance tb = Load("2024-03-01", "2024-03-31");
    EXPECT_EQ(Names(tb), (QStringList{"Bank Loan", "Cash in Hand", "Office Expenses", "Sales Revenue", "Suspense"}));
    EXPECT_EQ(tb.lines.value(1).debit, Money("250"));
    EXPECT_EQ(tb.lines.value(2).debit, Money("100"));
    EXPECT_EQ(tb.lines.value(2).credit, Money("100"));
    EXPECT_EQ(tb.lines.value(0).credit, Money("40"));
    EXPECT_EQ(tb.totalDebit, Money("390"));
    EXPECT_EQ(tb.totalCredit, Money("390"));
    EXPECT_EQ(mdlTrialBalance::Verdict(tb), "Trial Balance Balanced");

    const TrialBalance all = Load("2024-03-01", "2024-03-31", true);
    // With showZero there is one line for each head of the tenant, so heads without movement such
    // as Petty Cash appear while the totals stay the same.
    EXPECT_EQ(all.lines.size(), Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}));
    EXPECT_TRUE(Names(all).contains("Petty Cash"));
    EXPECT_EQ(all.totalDebit, tb.totalDebit);

    const TrialBalance reversed = Load("2024-03-31", "2024-03-01");
    EXPECT_TRUE(reversed.lines.isEmpty()) << "From after To is an empty period";
    EXPECT_EQ(mdlTrialBalance::Verdict(reversed), "Trial Balance Balanced");
}

TEST_F(TrialBalanceTest, ALaterPeriodBringsEachBalanceForwardAndClosesAsAtItsLastDay)
{
    Post({capital, "2024-01-01 09:00:00", "0", "18000"}); // the cut-over
    Post({bank, "2024-01-01 09:00:00", "18000"});
    Post({bank, "2024-03-20 10:00:00", "859.10"});
    Post({sales, "2024-03-20 10:00:00", "0", "859.10"});
    Post({office, "2024-04-03 10:00:00", "800"}); // April: the bank pays 800
    Post({bank, "2024-04-03 10:00:00", "0", "800"});
    Post({office, "2024-05-02 10:00:00", "1"}); // after the period
    Post({bank, "2024-05-02 10:00:00", "0", "1"});

    // The bank comes forward with 18000 + 859.10 = 18859.10 and closes at 18859.10 - 800 =
    // 18059.10. May's posting of 1 must change neither.
    const TrialBalance april = Load("2024-04-01", "2024-04-30");
    EXPECT_EQ(Names(april),
              (QStringList{"Bank Account - Main", "Office Expenses", "Owner Capital", "Retained Earnings"}))
        << "April opens the fiscal year: March's sales come forward as retained earnings";
    // Paired with the loaded lines by index, so the rows must keep the order of the names checked
    // above. Closing is brought forward plus debit less credit.
    struct Expected {
        const char* broughtForward;
        const char* debit;
        const char* credit;
        const char* closing;
    } const expected[] = {{"18859.10", "0", "800", "18059.10"},
                          {"0", "800", "0", "800"},
                          {"-18000", "0", "0", "-18000"},
                          {"-859.10", "0", "0", "-859.10"}};
    for (int i = 0; i < april.lines.size(); ++i) {
        SCOPED_TRACE(april.lines.at(i).accountName.toStdString());
        EXPECT_EQ(april.lines.at(i).broughtForward, Money(expected[i].broughtForward));
        EXPECT_EQ(april.lines.at(i).debit, Money(expected[i].debit));
        EXPECT_EQ(april.lines.at(i).credit, Money(expected[i].credit));
        EXPECT_EQ(april.lines.at(i).Closing(), Money(expected[i].closing));
    }
    EXPECT_EQ(april.broughtForward.debit, Money("18859.10"));
    EXPECT_EQ(april.broughtForward.credit, Money("18859.10"));
    EXPECT_EQ(april.totalDebit, Money("800"));
    EXPECT_EQ(april.totalCredit, Money("800"));
    EXPECT_EQ(april.closing.debit, Money("18859.10"));
    EXPECT_EQ(april.closing.credit, Money("18859.10"));
    EXPECT_EQ(mdlTrialBalance::Verdict(april), "Trial Balance Balanced");

    // A closing side that does not agree is told even when the period's does.
    Post({suspense, "2024-02-01 10:00:00", "7"});
    // The one-sided 7 of February opens a gap in the brought forward and closing totals, while
    // April's own totals stay 800 and 800.
    EXPECT_EQ(mdlTrialBalance::Verdict(Load("2024-04-01", "2024-04-30")), "Trial Balance NOT Balanced");
}

TEST_F(TrialBalanceTest, ComparesTheTotalsRoundedToCentsHalfToEven)
{
    struct Case {
        const char* debit;
        const char* credit;
        const char* verdict;
    };
    // Halves go to the even cent: 100.0050 becomes 100.00, while 100.0150 and 100.0250 both become
    // 100.02. Rounding halves up would turn the first two verdicts around. 100.0051 is past the
    // half and becomes 100.01 against 100.00.
    const Case cases[] = {
        {"100.0050", "100.0049", "Trial Balance Balanced"},
        {"100.0150", "100.0250", "Trial Balance Balanced"},
        {"100.0051", "100.0049", "Trial Balance NOT Balanced"},
        {"100", "100.01", "Trial Balance NOT Balanced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debit);
        Exec("DELETE FROM tbl_Ledger");
        Post({cash, "2024-03-05 10:00:00", c.debit});
        Post({sales, "2024-03-05 10:00:00", "0", c.credit});
        EXPECT_EQ(mdlTrialBalance::Verdict(Load("2024-03-01", "2024-03-31")), c.verdict);
    }
}

TEST_F(TrialBalanceTest, ANewYearStartsFromTheBalanceSheetWithLastYearsProfitAsRetainedEarnings)
{
    Exec("UPDATE tbl_Tenant SET FiscalYearStartMonth = 1 WHERE TenantID = ?", {tenant});
    Post({cash, "2026-12-10 10:00:00", "41.25"});
    Post({sales, "2026-12-10 10:00:00", "0", "41.25"});
    Post({office, "2026-12-10 10:00:00", "22.50"});
    Post({cash, "2026-12-10 10:00:00", "0", "22.50"});
    Post({sales, "2027-01-01 10:00:00", "0", "5"}); // the new year's own sale
    Post({cash, "2027-01-01 10:00:00", "5"});

    const TrialBalance january = Load("2027-01-01", "2027-01-01");
    EXPECT_EQ(Names(january), (QStringList{"Cash in Hand", "Sales Revenue", "Retained Earnings"}));
    // Cash of 41.25 less 22.50. The closed year's profit is the same 18.75, which the Retained
    // Earnings line carries as a credit, -18.75.
    EXPECT_EQ(january.lines.value(0).broughtForward, Money("18.75"));
    EXPECT_EQ(january.lines.value(1).broughtForward, Money("0")) << "the closed year's sales stay in it";
    EXPECT_EQ(january.lines.value(1).credit, Money("5"));
    // This line is worked out from the closed year and belongs to no account head, hence the id 0.
    // It stands last, outside the name order.
    EXPECT_EQ(january.lines.value(2).accountHeadId, 0);
    EXPECT_EQ(january.lines.value(2).Closing(), Money("-18.75"));
    EXPECT_EQ(january.broughtForward.credit, Money("18.75"));
    EXPECT_EQ(mdlTrialBalance::Verdict(january), "Trial Balance Balanced");

    // Within the year the heads carry their own figures forward.
    const TrialBalance december = Load("2026-12-11", "2026-12-31");
    // The postings of 10 December lie in the same fiscal year, so sales and expenses come forward
    // under their own heads and no Retained Earnings line appears.
    EXPECT_EQ(Names(december), (QStringList{"Cash in Hand", "Office Expenses", "Sales Revenue"}));
}
