/*
 * Checks the comparison of a budget with the ledger, first through plain rules (months counted,
 * percentage, tone) and then against a database. The database tests share a fixture that stores
 * one budget before the test body runs; a test then adds postings or alters rows with SQL, and
 * Compare turns the loaded result into text lines that are matched whole, order included. Compare
 * reads the database when called, so postings and changes must come before it. Dates and amounts
 * are fixed, so the results do not depend on the day of the run.
 */
#include "test_BudgetFixture.h"
#include "reports/mdlBudgetActual.h"

using mdlBudgetActual::Tone;
using mdlReportQuery::Nature;

namespace {

// A budget of the fiscal year from 1 April 2025: sales and commission 100.00 a month,
// office expenses 1,000.00 a month, the other lines 0.
class BudgetActualTest : public BudgetTest {
protected:
    // The start month is set before the budget is created, so that 15 June 2025 falls in the year
    // from 1 April 2025 and month 1 of the lines is April. SetMonthly updates existing lines, so
    // Create has to make them first.
    void SetUp() override
    {
        BudgetTest::SetUp();
        SetStartMonth(4);
        budget = Create(QStringLiteral("OPS"), {2025, 6, 15});
        commission = HeadId(QStringLiteral("Commission Income"));
        SetMonthly(budget, sales, "100");
        SetMonthly(budget, commission, "100");
        SetMonthly(budget, office, "1000");
    }
    // "name|type|budget|actual" per line shown, then the four totals.
    QStringList Compare(const QDate& asAt, int budgetId = 0) const
    {
        mdlBudgetActual::Comparison c;
        QString error;
        // A budget that is not found is no error: the load still returns true and `found` stays
        // false, which is why the flag is tested apart. An id of 0 stands for the fixture's own
        // budget.
        EXPECT_TRUE(mdlBudgetActual::LoadComparison(budgetId ? budgetId : budget, asAt, &c, &error))
            << error.toStdString();
        if (!c.found)
            return {QStringLiteral("not found")};
        QStringList shown;
        // The lines keep the order in which they were loaded, so a change of sorting fails the
        // tests too.
        for (const mdlBudgetActual::Line& l : c.lines)
            shown << QStringLiteral("%1|%2|%3|%4").arg(l.accountName, l.groupType, l.budget.ToString(2),
                                                        l.actual.ToString(2));
        shown << QStringLiteral("totals %1 %2 %3 %4")
                     .arg(c.totals.incomeBudget.ToString(2), c.totals.incomeActual.ToString(2),
                          c.totals.expenseBudget.ToString(2), c.totals.expenseActual.ToString(2));
        return shown;
    }
    int budget = 0;
    int commission = 0;
};

} // namespace

TEST(BudgetActualRules, TheBudgetCountsTheFiscalMonthsUpToTheAsAtMonth)
{
    // Both end months count and the day does not matter: 1 April to 1 June gives 3, 30 April still
    // 1. The result is held between 1 and 12, so a January before the April start gives 1 and a
    // July after the year's end gives 12. December 2024 to February 2025 gives 3 across the change
    // of calendar year.
    const struct {
        QDate start;
        QDate asAt;
        int months;
    } cases[] = {
        {{2025, 4, 1}, {2025, 6, 1}, 3},   {{2025, 4, 1}, {2025, 4, 30}, 1},  {{2025, 4, 1}, {2026, 3, 31}, 12},
        {{2025, 4, 1}, {2026, 7, 1}, 12},  {{2025, 4, 1}, {2025, 1, 10}, 1},  {{2025, 1, 1}, {2025, 12, 31}, 12},
        {{2024, 12, 1}, {2025, 2, 28}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mdlBudgetActual::MonthCount(c.start, c.asAt), c.months) << c.asAt.toString().toStdString();
}

TEST(BudgetActualRules, VarianceAsAPercentageOfTheBudgetAndItsTone)
{
    // The divisor is the budget without its sign, so the percentage takes the sign of the
    // variance: 50 on -200 gives 25.00%, -100 on 300 gives -33.33%. A budget of 0 has no
    // percentage, even when the variance is 0 as well.
    const struct {
        const char* budget;
        const char* variance;
        const char* percent;
    } percents[] = {
        {"1000", "250", "25.00%"},  {"-200", "50", "25.00%"},    {"300", "-100", "-33.33%"},
        {"3", "2", "66.67%"},       {"100", "-100", "-100.00%"}, {"0.02", "1000", "5000000.00%"},
        {"0", "5", "n/a"},          {"0", "0", "n/a"},           {"1000", "0", "0.00%"},
    };
    for (const auto& c : percents)
        EXPECT_EQ(mdlBudgetActual::VariancePercentText(Currency::FromString(c.budget), Currency::FromString(c.variance)),
                  c.percent)
            << c.budget << " " << c.variance;

    // The same sign means opposite things for the two natures: 5 over is good for income and bad
    // for expense. A zero variance, and a nature that is neither, stay plain.
    const struct {
        Nature nature;
        int variance;
        Tone tone;
    } tones[] = {
        {Nature::Income, 5, Tone::Favourable},   {Nature::Income, -5, Tone::Unfavourable},
        {Nature::Expense, 5, Tone::Unfavourable}, {Nature::Expense, -5, Tone::Favourable},
        {Nature::Income, 0, Tone::Plain},         {Nature::Expense, 0, Tone::Plain},
        {Nature::Liability, 5, Tone::Plain},      {Nature::None, -5, Tone::Plain},
    };
    for (const auto& c : tones)
        EXPECT_EQ(mdlBudgetActual::ToneOf(c.nature, Currency::FromUnits(c.variance)), c.tone)
            << static_cast<int>(c.nature) << " " << c.variance;
}

TEST_F(BudgetActualTest, EachLineComparesItsMonthsToDateWithThePostingsOfWholeDays)
{
    // Sales count as credit less debit: 250 - 50 + 100 = 300. The 77, the 999 and the other
    // tenant's 5000 are distinct amounts, so a wrong total points at the bound that slipped.
    Post({sales, "2025-03-31 23:59:59", "0", "77"}); // before the year
    Post({sales, "2025-04-01 00:00:00", "0", "250"});
    Post({sales, "2025-05-10 12:00:00", "50", "0"}); // a reversal
    Post({sales, "2025-06-01 23:59:59", "0", "100"}); // any time of the as-at day
    Post({sales, "2025-06-02 00:00:00", "0", "999"}); // the next day
    Post({sales, "2025-05-01 10:00:00", "0", "5000", "TEST", 1, {}, AddTenant("OTHERCO")});
    Post({office, "2025-05-05 09:00:00", "1250", "0"});
    Post({cash, "2025-05-05 09:00:00", "0", "1250"}); // no line of its own
    // Service charges: a month-1 amount of 0.01 alone is hidden; staff salaries' 0.02 is shown.
    Exec("UPDATE tbl_BudgetLine SET Amount01 = 0.01 WHERE BudgetID = ? AND AccountHeadID = ?",
         {budget, HeadId(QStringLiteral("Service Charges"))});
    Exec("UPDATE tbl_BudgetLine SET Amount01 = 0.02 WHERE BudgetID = ? AND AccountHeadID = ?",
         {budget, HeadId(QStringLiteral("Staff Salaries"))});

    // June counts as a full month although it has just begun: office is 3 x 1000. The 0.02 sits in
    // month 1 alone and is not multiplied. The hidden 0.01 is missing from the total as well,
    // which would otherwise be 3000.03.
    EXPECT_EQ(Compare({2025, 6, 1}), (QStringList{"Office Expenses|EXPENSE|3000.00|1250.00",
                                                  "Staff Salaries|EXPENSE|0.02|0.00",
                                                  "Commission Income|INCOME|300.00|0.00",
                                                  "Sales Revenue|INCOME|300.00|300.00",
                                                  "totals 600.00 300.00 3000.02 1250.00"}));
    // Before the year: month 1 against no postings.
    EXPECT_EQ(Compare({2025, 1, 10}), (QStringList{"Office Expenses|EXPENSE|1000.00|0.00",
                                                   "Staff Salaries|EXPENSE|0.02|0.00",
                                                   "Commission Income|INCOME|100.00|0.00",
                                                   "Sales Revenue|INCOME|100.00|0.00",
                                                   "totals 200.00 0.00 1000.02 0.00"}));
}

TEST_F(BudgetActualTest, ActualsStopAtTheFiscalYearsEndWhateverTheAsAtDate)
{
    Post({sales, "2026-03-31 23:59:59", "0", "40"});
    Post({sales, "2026-04-01 00:00:00", "0", "700"}); // the next fiscal year
    // The budget stops at twelve months, 12 x 1000 = 12000, and the actuals stop with it. If only
    // the budget were capped, the second comparison would show sales of 740.00.
    const QStringList fullYear{"Office Expenses|EXPENSE|12000.00|0.00", "Commission Income|INCOME|1200.00|0.00",
                               "Sales Revenue|INCOME|1200.00|40.00", "totals 2400.00 40.00 12000.00 0.00"};
    EXPECT_EQ(Compare({2026, 3, 31}), fullYear);
    EXPECT_EQ(Compare({2026, 7, 1}), fullYear);
}

TEST_F(BudgetActualTest, LinesWithoutAnIncomeOrExpenseTypeAreShownFirstByTheirOwnSignAndInNoTotal)
{
    const int bankCharges = HeadId(QStringLiteral("Bank Charges"));
    const int staff = HeadId(QStringLiteral("Staff Salaries"));
    Post({bankCharges, "2025-04-10 10:00:00", "30", "0"});
    Post({staff, "2025-04-10 10:00:00", "0", "20"});
    Post({loan, "2025-04-10 10:00:00", "0", "500"});
    // Bank charges lost its group; staff salaries' group is typed in lower case; a loan line
    // (its group changed to LIABILITY) counts by its nature; removed heads are left out.
    Exec("UPDATE tbl_AccountHead SET AccountGroupID = NULL WHERE AccountHeadID = ?", {bankCharges});
    Exec("UPDATE tbl_AccountHead SET AccountGroupID = ? WHERE AccountHeadID = ?",
         {AddTypedGroup(QStringLiteral("Payroll"), "expense"), staff});
    // The new line has no amounts and reads as 0.00; its actual of 500 is what makes it show.
    Insert("INSERT INTO tbl_BudgetLine (BudgetID, TenantID, AccountHeadID) VALUES (?, ?, ?)", {budget, tenant, loan},
           "BudgetLineID");
    Exec("DELETE FROM tbl_AccountHead WHERE AccountHeadID = ?", {office});

    // Bank charges count debit less credit, 30 - 0, but enter no total. The expense actual is
    // therefore staff salaries' 0 - 20 = -20, which also shows that the lower-case type is still
    // an expense. The expense budget is 0.00 because the line of the deleted office head, 1000 a
    // month, is gone from it.
    EXPECT_EQ(Compare({2025, 4, 30}), (QStringList{"Bank Charges||0.00|30.00", "Staff Salaries|expense|0.00|-20.00",
                                                   "Commission Income|INCOME|100.00|0.00",
                                                   "Sales Revenue|INCOME|100.00|0.00",
                                                   "Bank Loan|LIABILITY|0.00|500.00",
                                                   "totals 200.00 0.00 0.00 -20.00"}));
}

TEST_F(BudgetActualTest, AMissingBudgetShowsNothingAndAnEmptyOneOnlyTotals)
{
    EXPECT_EQ(Compare({2025, 6, 1}, budget + 1000), QStringList{"not found"});
    // The start date repeats the default to reach the tenant argument behind it.
    const int theirs = StoreBudget("Theirs", "FY2025-26", "DRAFT", QStringLiteral("2025-04-01"), AddTenant("OTHERCO"));
    EXPECT_EQ(Compare({2025, 6, 1}, theirs), QStringList{"not found"});
    const int empty = StoreBudget("Empty", "FY2025-26", "DRAFT");
    EXPECT_EQ(Compare({2025, 6, 1}, empty), QStringList{"totals 0.00 0.00 0.00 0.00"});
}

TEST_F(BudgetActualTest, TheComparisonReadsTheLedgerOnceWhateverTheNumberOfLines)
{
    for (int i = 0; i < 40; ++i)
        AddHead(QStringLiteral("Extra %1").arg(i), GroupId(QStringLiteral("Operating Expenses")));
    // Created after the 40 heads, this budget has lines for them; the fixture's budget was made
    // before and has not. Equal statement counts for both show that the reads do not grow with the
    // lines.
    const int big = Create(QStringLiteral("BIG"), {2025, 6, 15});
    for (int id : {budget, big}) {
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        Compare({2025, 6, 1}, id);
        // Tracing is switched off before `trace` goes out of scope, since the connection was given
        // its address.
        gConn.SetTrace(nullptr);
        int ledgerReads = 0;
        for (const db::TracedStatement& s : trace)
            ledgerReads += s.sql.contains(QStringLiteral("tbl_Ledger"), Qt::CaseInsensitive) ? 1 : 0;
        EXPECT_EQ(trace.size(), 3u) << id; // the budget, its lines, the ledger
        EXPECT_EQ(ledgerReads, 1) << id;
    }
}
