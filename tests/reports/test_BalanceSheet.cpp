/*
 * Checks the balance sheet by posting ledger rows, loading the sheet for a day and comparing its
 * rows, totals and verdict. The cases cover grouping and the cut-off at the end of the day,
 * rounding of the balance test, and agent heads moved from receivables to payables. Several
 * ledgers are deliberately lopsided, because Post accepts a single side and the verdict has to
 * report the gap.
 */
#include "ReportFixture.h"
#include "ledger/mdlParty.h"
#include "reports/mdlBalanceSheet.h"
#include "schema/mdlAgentHeads.h"
#include "schema/mdlSeedChartOfAccounts.h"

namespace {

class BalanceSheetTest : public ReportTest {
public:
    using BalanceSheet = mdlBalanceSheet::BalanceSheet;
    using Line = mdlBalanceSheet::Line;

    // A failed load is reported with its error text, but the test goes on with the sheet as it
    // stands, so later mismatches may follow from that one failure.
    BalanceSheet Load(const char* asAt)
    {
        BalanceSheet sheet;
        QString error;
        EXPECT_TRUE(mdlBalanceSheet::LoadBalanceSheet(Day(asAt), &sheet, &error)) << error.toStdString();
        return sheet;
    }
    // Rows keep the order of the list, so comparing the result checks sorting as well as labels
    // and amounts.
    static QStringList Rows(const QList<Line>& lines)
    {
        QStringList rows;
        for (const Line& line : lines)
            rows << line.label + QStringLiteral(" = ") + line.amount.Format();
        return rows;
    }
};

} // namespace

TEST_F(BalanceSheetTest, ShowsEachSectionByNatureWithRetainedEarningsUpToTheEndOfTheDay)
{
    // The second cash head adds its 300 to the first one's 1,000, giving the single row of
    // 1,300.00 expected below.
    const int secondCash = AddHead(QStringLiteral("Cash in Hand"), GroupId(QStringLiteral("Assets")));
    const int loansGroup = AddTypedGroup(QStringLiteral("Loans"), "LIABILITY");
    const int bankLoan2 = AddHead(QStringLiteral("Bank Loan"), loansGroup);
    const int sameGroupName = AddHead(QStringLiteral("Bank Loan"), AddTypedGroup(QStringLiteral("Liabilities"), "LIABILITY"));
    Post({capital, "2024-01-01 09:00:00", "0", "1000", "OPENING_BALANCE"});
    Post({cash, "2024-01-01 09:00:00", "1000", "0", "OPENING_BALANCE"});
    Post({secondCash, "2024-02-01 09:00:00", "300"});         // same name, other group: one row
    Post({loan, "2024-02-01 09:00:00", "0", "200"});
    Post({sameGroupName, "2024-02-01 09:00:00", "0", "100"});  // group of the same name: one row with `loan`
    Post({bankLoan2, "2024-02-01 09:00:00", "0", "50"});       // another group: a row of its own
    Post({bank, "2024-02-01 09:00:00", "0", "50"});
    // One second before midnight still belongs to the day asked for; the pair at 00:00:00 on 1
    // April does not.
    Post({sales, "2024-03-31 23:59:59", "0", "900"});
    Post({receivable, "2024-03-31 23:59:59", "900"});
    Post({office, "2024-03-10 12:00:00", "250"});
    Post({bank, "2024-03-10 12:00:00", "0", "1500"});          // an asset with a credit balance
    Post({loan, "2024-03-10 12:00:00", "1250", "0"});
    Post({sales, "2024-04-01 00:00:00", "0", "77"});           // after the day
    Post({cash, "2024-04-01 00:00:00", "77"});
    const int other = AddTenant("OTHER");
    // Posted to this tenant's cash head but under another tenant's id, so it shows that ledger
    // rows are filtered by their own tenant.
    Post({cash, "2024-03-01 09:00:00", "5000", "0", "TEST", 1, {}, other});

    const BalanceSheet sheet = Load("2024-03-31");
    // Bank is -50 - 1,500 = -1,550, shown as a negative asset and not moved to the liabilities.
    // The total is 900 - 1,550 + 1,300 = 650.
    EXPECT_EQ(Rows(sheet.assets), (QStringList{"Accounts Receivable = 900.00", "Bank Account - Main = -1,550.00",
                                               "Cash in Hand = 1,300.00"}));
    EXPECT_EQ(sheet.totalAssets, Money("650"));
    // Liabilities count credit less debit: 200 + 100 - 1,250 = -950 for the two heads that share a
    // group name, and 50 for the loan in the other group.
    EXPECT_EQ(Rows(sheet.liabilities), (QStringList{"Liabilities - Bank Loan = -950.00", "Loans - Bank Loan = 50.00"}));
    EXPECT_EQ(sheet.totalLiabilities, Money("-900"));
    EXPECT_EQ(sheet.equityAccounts, Money("1000"));
    EXPECT_EQ(sheet.retainedEarnings, Money("650")) << "income 900 less expenses 250";
    EXPECT_EQ(mdlBalanceSheet::TotalEquity(sheet), Money("1650"));
    // Assets less liabilities and equity: 650 - (-900 + 1,650) = -100. The sign is kept in the
    // verdict.
    EXPECT_EQ(mdlBalanceSheet::Difference(sheet), Money("-100"));
    EXPECT_FALSE(sheet.balanced);
    EXPECT_EQ(sheet.verdict, "OUT OF BALANCE by -100.00");

    // A head of no nature is in no section and no figure: here it carries the missing 100.
    Post({suspense, "2024-03-20 10:00:00", "0", "100"});
    EXPECT_EQ(Load("2024-03-31").verdict, "OUT OF BALANCE by -100.00");
    // This debit lowers equity from 1,650 to 1,550, so liabilities and equity come to -900 + 1,550
    // = 650, equal to the assets.
    Post({capital, "2024-03-20 10:00:00", "100", "0"});
    const BalanceSheet fixed = Load("2024-03-31");
    EXPECT_TRUE(fixed.balanced);
    EXPECT_EQ(fixed.verdict, "BALANCED  |  Total: 650.00");
}

TEST_F(BalanceSheetTest, AnEmptyLedgerBalancesAtZeroAndTheTestRoundsToCents)
{
    const BalanceSheet empty = Load("2024-03-31");
    // The fixture has already made heads of several natures, so this also shows that heads without
    // postings get no row.
    EXPECT_TRUE(empty.assets.isEmpty() && empty.liabilities.isEmpty());
    EXPECT_EQ(empty.verdict, "BALANCED  |  Total: 0.00");

    struct Case {
        const char* gap;
        const char* verdict;
    };
    // The gap is debited to cash and credited to the suspense head, which the sheet leaves out, so
    // assets exceed equity by exactly the gap. 0.004 rounds to 0.00 and balances; 0.006 rounds to
    // 0.01 and does not.
    const Case cases[] = {
        {"0.004", "BALANCED  |  Total: 100.00"},
        {"0.006", "OUT OF BALANCE by 0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Without this the gaps would add up from case to case: 0.004 + 0.006 = 0.01.
        Exec("DELETE FROM tbl_Ledger");
        Post({cash, "2024-03-01 10:00:00", "100"});
        Post({capital, "2024-03-01 10:00:00", "0", "100"});
        Post({cash, "2024-03-01 10:00:00", c.gap});
        Post({suspense, "2024-03-01 10:00:00", "0", c.gap});
        EXPECT_EQ(Load("2024-03-31").verdict, c.verdict);
    }
}

// The commission a tenant owes its agents is a liability: a new agent's head is made among
// the party payables, and one made before among the receivables is moved there.
TEST_F(BalanceSheetTest, TheCommissionOwedToAgentsIsALiability)
{
    ASSERT_TRUE(mdlSeedChartOfAccounts::EnsurePartyAccountGroups(tenant));
    Grant({"PARTY_ADD"});
    mdlParty::PartyRecord agent;
    agent.partyName = QStringLiteral("SUB AGENT");
    agent.isAgent = true;
    QString refusal;
    const int agentId = mdlParty::AddParty(agent, QStringLiteral("agent"), &refusal);
    ASSERT_GT(agentId, 0) << refusal.toStdString();
    // No head was given to AddParty, so the one it made is read back from the party row.
    const int agentHead = ExecScalar("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ?", {agentId}).toInt();
    EXPECT_EQ(ExecScalar("SELECT g.GroupName FROM tbl_AccountHead h JOIN tbl_AccountGroup g "
                         "ON g.AccountGroupID = h.AccountGroupID WHERE h.AccountHeadID = ?",
                         {agentHead})
                  .toString(),
              QStringLiteral("PARTY PAYABLE"));

    // One made before, under the receivables, with its commission owed.
    const int older = AddHead(QStringLiteral("OLD AGENT"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    // Written straight to the table, because AddParty would put the agent's head among the
    // payables and leave nothing to move.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsAgent, IsCustomer, "
                              "IsSupplier, IsActive) VALUES (?, 'OLD AGENT', ?, 1, 0, 0, 1)",
                              {tenant, older}));
    Post({agentHead, "2024-03-01 09:00:00", "0", "50"});
    Post({older, "2024-03-01 09:00:00", "0", "20"});
    // The expense of 70 matches the two commissions owed, 50 + 20.
    Post({office, "2024-03-01 09:00:00", "70"});
    EXPECT_EQ(Rows(Load("2024-03-31").assets), QStringList{"OLD AGENT = -20.00"}) << "as it was shown before";

    // The result is the number of heads moved: the new agent's head is already a payable, so just
    // the older one counts.
    EXPECT_EQ(mdlAgentHeads::MoveAgentHeadsToPayables(), 1);
    const BalanceSheet sheet = Load("2024-03-31");
    EXPECT_TRUE(Rows(sheet.assets).isEmpty()) << Rows(sheet.assets).join(u'|').toStdString();
    // The ledger rows are untouched. The same credit of 20 that read as -20.00 among the assets
    // reads as 20.00 once its head is in a liability group.
    EXPECT_EQ(Rows(sheet.liabilities),
              (QStringList{"PARTY PAYABLE - OLD AGENT = 20.00", "PARTY PAYABLE - SUB AGENT = 50.00"}));
    EXPECT_EQ(mdlAgentHeads::MoveAgentHeadsToPayables(), 0) << "run again, it moves nothing";
}
