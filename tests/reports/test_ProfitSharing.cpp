/*
 * Exercises the partner list, the profit of a period, its split by share, and the distribution and
 * reversal that store it. The database tests arrange rows by plain SQL or ledger postings, call
 * the module, then read back the returned outcome and message together with the stored rows and
 * the audit trail. All rights are granted before a test starts, so tests of a missing right revoke
 * them late, once the data would otherwise pass. Order matters in the distribution tests: a period
 * has to be distributed before it can be refused as a repeat, and reversed before it can be
 * distributed again. Refusals and injected failures are followed by counts, which show that
 * nothing was stored.
 */
#include "ReportFixture.h"
#include "ledger/mdlLedgerLock.h"
#include "services/mdlPermission.h"
#include "reports/mdlProfitSharing.h"
#include "schema/mdlSeedBookKeys.h"

namespace {

namespace ps = mdlProfitSharing;
using mdlBookResult::Outcome;

// Adds partner seeding and compact text views of detail and audit rows to the report fixture, so
// that a whole result can be compared as one string list.
class ProfitSharingTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // With the three rights held from the start, a refusal comes from the data until a test
        // calls RevokeAll.
        Grant({mdlSeedBookKeys::kProfitPartnerSave, mdlSeedBookKeys::kProfitPartnerDelete,
               mdlSeedBookKeys::kProfitDistribute});
    }

public:
    // Inserts the row directly instead of going through the module, so no share check applies and
    // no audit row appears. The delete test depends on that when it expects a single audit entry.
    // A tenantId of 0 stands for the fixture's own tenant.
    int AddPartner(const char* name, const char* share, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_ProfitPartner (TenantID, PartnerName, SharePercent, IsActive) "
                      "VALUES (?, ?, ?, 1)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(name), QVariant::fromValue(Money(share))},
                      "PartnerID");
    }
    // Builds the list from decimal text, so a share such as 33.3333 is not first squeezed through
    // a floating point number.
    static QList<Currency> Amounts(std::initializer_list<const char*> texts)
    {
        QList<Currency> amounts;
        for (const char* t : texts)
            amounts << Money(t);
        return amounts;
    }
    // "name=amount" per detail row of the distribution, by partner name.
    QStringList Details(int distributionId) const
    {
        QStringList rows;
        auto rs = gConn.Query("SELECT p.PartnerName, d.SharePercent, d.ShareAmount, d.PaidStatus, d.PaidDate "
                              "FROM tbl_ProfitDistributionDetail d JOIN tbl_ProfitPartner p ON p.PartnerID = d.PartnerID "
                              "WHERE d.DistributionID = ? ORDER BY p.PartnerName",
                              {distributionId});
        // A failed query gives an empty list here, which then differs from the rows the callers
        // expect.
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            // These two checks run for each row read, so a caller also verifies that its details
            // are unpaid. For the same reason this helper suits fresh distributions and would fail
            // on one that is paid or reversed.
            EXPECT_EQ(rs->Text("PaidStatus"), "PENDING");
            EXPECT_TRUE(rs->IsNull("PaidDate"));
            rows << rs->Text("PartnerName") + "=" + rs->Money("ShareAmount").ToString(2);
        }
        return rows;
    }
    // This count and the next one span all tenants, so a row written under the wrong tenant would
    // show up as well.
    int Distributions() const { return Count("SELECT COUNT(*) FROM tbl_ProfitDistribution"); }
    int DetailRows() const { return Count("SELECT COUNT(*) FROM tbl_ProfitDistributionDetail"); }
    // "action old new" of the tenant's audit rows of a table, oldest first.
    QStringList Audit(const char* table) const
    {
        QStringList rows;
        auto rs = gConn.Query("SELECT Action, OldRefID, NewRefID, UserID FROM tbl_AuditLog WHERE TenantID = ? "
                              "AND TableName = ? ORDER BY LogID",
                              {tenant, QString::fromLatin1(table)});
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            // Reading the audit trail also checks who acted: a row logged under another user fails
            // the test even when its action and references match.
            EXPECT_EQ(rs->Int("UserID"), user);
            // An insert reads as 0 and the new id, a delete as the old id and 0, and a reversal as
            // the same id twice.
            rows << QStringLiteral("%1 %2 %3").arg(rs->Text("Action")).arg(rs->Int("OldRefID")).arg(rs->Int("NewRefID"));
        }
        return rows;
    }
    // The caption depends on the shares alone in these cases, so the other fields stay empty.
    static ps::Partner Partner(const char* share)
    {
        return {.partnerId = 0, .name = {}, .share = Money(share), .notes = {}};
    }
};

} // namespace

TEST_F(ProfitSharingTest, APartnerIsAddedWithItsAuditRowOrRefusedWithTheReason)
{
    struct Case {
        const char* name;
        const char* share;
        const char* refusal;
    };
    // The share must be above 0 and at most 100: 100.01 is refused here, while exactly 100 is
    // accepted further down. A name made of blanks counts as no name.
    const Case refused[] = {
        {"   ", "10", "Enter partner name"}, {"ALI", "0", "Enter valid share %"},
        {"ALI", "-5", "Enter valid share %"}, {"ALI", "100.01", "Enter valid share %"},
    };
    for (const Case& c : refused) {
        const ps::Result r = ps::AddPartner({QString::fromLatin1(c.name), Money(c.share), {}});
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.name << " " << c.share;
        EXPECT_EQ(r.message, c.refusal) << c.name << " " << c.share;
    }
    // The name is stored without its outer blanks, but the notes keep theirs. The apostrophe
    // checks that the text reaches the database intact, since it would end a string literal pasted
    // into SQL.
    const ps::Result added = ps::AddPartner({QStringLiteral("  O'BRIEN & SONS "), Money("100"), QStringLiteral(" half, ok ")});
    ASSERT_TRUE(added.IsDone()) << added.message.toStdString();
    auto rs = gConn.Query("SELECT TenantID, PartnerName, SharePercent, Notes, IsActive, CreatedBy FROM tbl_ProfitPartner "
                          "WHERE PartnerID = ?",
                          {added.value});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Text("PartnerName"), "O'BRIEN & SONS");
    EXPECT_EQ(rs->Money("SharePercent"), Money("100"));
    EXPECT_EQ(rs->Text("Notes"), " half, ok ");
    EXPECT_EQ(rs->Int("IsActive"), 1);
    EXPECT_EQ(rs->Int("CreatedBy"), user);
    // A single entry also shows that the four refused attempts above wrote no audit row.
    EXPECT_EQ(Audit("tbl_ProfitPartner"), QStringList{QStringLiteral("INSERT 0 %1").arg(added.value)});

    RevokeAll();
    // Name and share are valid here, so the missing right is the sole ground for refusal.
    EXPECT_EQ(ps::AddPartner({QStringLiteral("ALI"), Money("10"), {}}).message, mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitPartnerSave));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProfitPartner"), 1);
}

TEST_F(ProfitSharingTest, ADeleteRemovesOnlyAPartnerOfTheTenant)
{
    const int mine = AddPartner("ALI", "60");
    // The second partner belongs to another tenant, so its id exists but must be out of reach for
    // a delete by this one.
    const int theirs = AddPartner("BOB", "40", AddTenant("OTHER"));
    const ps::Result foreign = ps::DeletePartner(theirs);
    EXPECT_EQ(foreign.outcome, mdlBookResult::Outcome::Refused);
    EXPECT_EQ(foreign.message, "Partner not found");
    // The refusal alone would not prove that the row was left as it was, so the foreign partner is
    // read back and must still be active.
    EXPECT_EQ(Count("SELECT IsActive FROM tbl_ProfitPartner WHERE PartnerID = ?", {theirs}), 1);

    EXPECT_EQ(ps::DeletePartner(mine).value, 1);
    QList<ps::Partner> partners;
    QString error;
    // Looking through LoadPartners tests what a user would see, and holds whether the row was
    // removed or merely marked inactive. The other tenant's partner must not be listed either.
    ASSERT_TRUE(ps::LoadPartners(&partners, &error));
    EXPECT_TRUE(partners.isEmpty());
    EXPECT_EQ(Audit("tbl_ProfitPartner"), QStringList{QStringLiteral("DELETE %1 0").arg(mine)});

    RevokeAll();
    // The partner is already gone, yet the answer concerns the right: permission is checked before
    // the partner is looked up.
    EXPECT_EQ(ps::DeletePartner(mine).message, mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitPartnerDelete));
}

TEST_F(ProfitSharingTest, TheCaptionWarnsWhenTheSharesDoNotTotalAHundred)
{
    struct Case {
        QList<ps::Partner> partners;
        const char* caption;
    };
    // Small rounding gaps are tolerated. Totals of 99.995 and 100.01 stay quiet while 99.98 warns,
    // so the limit lies from 0.01 up to just under 0.02. An empty partner list totals 0 but gets
    // no warning.
    const Case cases[] = {
        {{}, " PROFIT SHARING"},
        {{Partner("60"), Partner("39.995")}, " PROFIT SHARING"},
        {{Partner("60"), Partner("40.01")}, " PROFIT SHARING"},
        {{Partner("60"), Partner("39.98")}, " PROFIT SHARING - Warning: Shares total 99.9800% (should be 100%)"},
        {{Partner("100"), Partner("12.5")}, " PROFIT SHARING - Warning: Shares total 112.5000% (should be 100%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ps::WindowCaption(c.partners), c.caption);
}

TEST_F(ProfitSharingTest, ThePeriodProfitIsIncomeLessExpenseOfWholeDays)
{
    // The postings sit on the edges of the period: midnight of 1 March and the last second of 31
    // March count, midnight of 1 April does not. The suspense posting lies inside the dates but is
    // neither income nor expense.
    Post({sales, "2024-03-01 00:00:00", "0", "1000"});
    Post({sales, "2024-03-31 23:59:59", "50", "300"});
    Post({office, "2024-03-15 12:00:00", "250.25", "0.25"});
    Post({sales, "2024-04-01 00:00:00", "0", "999"});
    Post({suspense, "2024-03-15 12:00:00", "0", "999"});
    ps::PeriodProfit p;
    QString error;
    ASSERT_TRUE(ps::CalcPeriodProfit(Day("2024-03-01"), Day("2024-03-31"), &p, &error)) << error.toStdString();
    // Both sides are net figures. Income is 1000 plus 300 less the 50 debited, which makes 1250;
    // expense is 250.25 less the 0.25 credited, which makes 250.
    EXPECT_EQ(p.income, Money("1250"));
    EXPECT_EQ(p.expense, Money("250"));
    EXPECT_EQ(ps::PeriodProfitText(p), "Income: 1,250.00   Expense: 250.00   Net Profit: 1,000.00");
    EXPECT_TRUE(ps::CalcNotice(p).text.isEmpty());

    struct Case {
        const char* income;
        const char* expense;
        const char* notice;
        bool warning;
    };
    // Zero on both sides means nothing was posted and gives a hint, not a warning. Equal sums
    // above zero are a real result of nil and do warn. For a loss the amount is shown without its
    // sign: 100 less 1334.50 reads as 1,234.50.
    const Case notices[] = {
        {"0", "0",
         "No income or expense transactions found in this period.\n\nMake sure you have:\n"
         " - Committed ticket invoices (income)\n - Income/Expense vouchers (other income/expense)\n"
         " - Account groups marked as INCOME or EXPENSE type",
         false},
        {"100", "100", "Period shows ZERO\nDistribution will only proceed for positive profit.", true},
        {"100", "1334.5", "Period shows LOSS of 1,234.50\nDistribution will only proceed for positive profit.", true},
    };
    for (const Case& c : notices) {
        const ps::Notice n = ps::CalcNotice({Money(c.income), Money(c.expense)});
        EXPECT_EQ(n.text, c.notice);
        EXPECT_EQ(n.warning, c.warning);
    }
}

TEST_F(ProfitSharingTest, TheSplitAddsUpToTheProfitWithTheLastPartnerTakingTheRemainder)
{
    struct Case {
        const char* profit;
        QList<Currency> shares;
        QList<Currency> amounts;
    };
    // Shares are rounded to two decimals with exact halves going to the even digit, and the last
    // partner gets what is left. For 20.25 at 50 percent, 10.125 becomes 10.12 and leaves 10.13;
    // for 10.15, 5.075 becomes 5.08 and leaves 5.07. With 0.01 the first half rounds to 0, so the
    // last partner takes the whole cent. No shares give an empty list.
    const Case cases[] = {
        {"20.25", Amounts({"50", "50"}), Amounts({"10.12", "10.13"})},
        {"100", Amounts({"33.3333", "33.3333", "33.3334"}), Amounts({"33.33", "33.33", "33.34"})},
        {"0.01", Amounts({"50", "50"}), Amounts({"0", "0.01"})},
        {"1000", Amounts({"12.5", "87.5"}), Amounts({"125", "875"})},
        {"10.15", Amounts({"50", "49.995"}), Amounts({"5.08", "5.07"})},
        {"500", Amounts({"100"}), Amounts({"500"})},
        {"500", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ps::SplitProfit(Money(c.profit), c.shares), c.amounts) << c.profit;
}

TEST_F(ProfitSharingTest, ADistributionRecordsEveryActivePartnerOnceForItsPeriod)
{
    AddPartner("ALI", "33.3333");
    AddPartner("BOB", "33.3333");
    AddPartner("CAT", "33.3334");
    // An inactive partner and one of another tenant each hold 50 percent. Were either counted, the
    // shares would total 150 instead of 100 and the distribution would be refused.
    Exec("UPDATE tbl_ProfitPartner SET IsActive = 0 WHERE PartnerID = ?", {AddPartner("OLD", "50")});
    AddPartner("ZED", "50", AddTenant("OTHER"));

    // The profit is taken as the caller gives it: no ledger rows exist in this test. Its third
    // decimal checks the rounding before the header is stored.
    const ps::Result first = ps::Distribute(Day("2024-03-01"), Day("2024-03-31"), Money("100.004"));
    ASSERT_TRUE(first.IsDone()) << first.message.toStdString();
    EXPECT_EQ(Details(first.value), (QStringList{"ALI=33.33", "BOB=33.33", "CAT=33.34"}));
    auto rs = gConn.Query("SELECT TenantID, PeriodFrom, PeriodTo, TotalProfit, Status, CreatedBy, DistributedDate "
                          "FROM tbl_ProfitDistribution WHERE DistributionID = ?",
                          {first.value});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Date("PeriodFrom"), Day("2024-03-01"));
    EXPECT_EQ(rs->Date("PeriodTo"), Day("2024-03-31"));
    // The stored total is the rounded 100, which the details 33.33, 33.33 and 33.34 add up to
    // exactly.
    EXPECT_EQ(rs->Money("TotalProfit"), Money("100"));
    EXPECT_EQ(rs->Text("Status"), "PENDING");
    EXPECT_EQ(rs->Int("CreatedBy"), user);
    // Just the day is compared, because the time of day depends on when the test runs.
    EXPECT_EQ(rs->DateTime("DistributedDate").date(), QDate::currentDate());
    EXPECT_EQ(Audit("tbl_ProfitDistribution"), QStringList{QStringLiteral("INSERT 0 %1").arg(first.value)});

    // The same period again is refused, whatever the profit; another period is not.
    const ps::Result again = ps::Distribute(Day("2024-03-01"), Day("2024-03-31"), Money("500"));
    EXPECT_EQ(again.outcome, Outcome::Refused);
    EXPECT_EQ(again.message, ps::kAlreadyDistributed);
    // The separate check gives the same refusal as the distribution itself, so a screen can ask
    // beforehand and get the answer it would meet later. The counts below show that neither call
    // stored anything.
    EXPECT_EQ(ps::CheckDistribution(Day("2024-03-01"), Day("2024-03-31"), Money("500")).message,
              ps::kAlreadyDistributed);
    EXPECT_EQ(Distributions(), 1);
    EXPECT_EQ(DetailRows(), 3);
    // A day's profit is distributed once: a period sharing a day with one distributed is refused.
    for (const auto& [from, to] : {std::pair{"2024-02-01", "2024-03-01"}, std::pair{"2024-03-31", "2024-04-30"},
                                   std::pair{"2024-01-01", "2024-12-31"}, std::pair{"2024-03-10", "2024-03-20"}}) {
        // The four periods share just the first day of March, share just its last day, enclose the
        // month, and lie within it. The message names the period already distributed, not the one
        // asked for.
        SCOPED_TRACE(from);
        const ps::Result overlapping = ps::Distribute(Day(from), Day(to), Money("500"));
        EXPECT_EQ(overlapping.outcome, Outcome::Refused);
        EXPECT_EQ(overlapping.message, "The profit of 01-Mar-2024 to 31-Mar-2024 has already been distributed; a day's "
                                       "profit is distributed once.");
    }
    EXPECT_EQ(Distributions(), 1);
    // April begins the day after the distributed period ends, so adjoining periods do not overlap.
    const ps::Result april = ps::Distribute(Day("2024-04-01"), Day("2024-04-30"), Money("20.25"));
    ASSERT_TRUE(april.IsDone()) << april.message.toStdString();
    // A share of 33.3333 percent of 20.25 is 6.74999, rounded to 6.75. Two of those make 13.50,
    // which leaves 6.75 for the last partner.
    EXPECT_EQ(Details(april.value), (QStringList{"ALI=6.75", "BOB=6.75", "CAT=6.75"}));

    QList<ps::Distribution> history;
    QString error;
    ASSERT_TRUE(ps::LoadHistory(&history, &error));
    // The refused attempts in between leave no entry in the history.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.at(0).distributionId, april.value) << "newest first";
    EXPECT_EQ(history.at(1).totalProfit, Money("100"));
}

TEST_F(ProfitSharingTest, ADistributionIsRefusedWithoutAProfitACompleteShareOrItsKey)
{
    struct Case {
        const char* profit;
        const char* refusal;
    };
    AddPartner("ALI", "60");
    // Together with the 60 above this makes 99.98, just beyond the tolerated gap.
    const int bob = AddPartner("BOB", "39.98");
    // The shares are incomplete in all three cases, yet the first two answers are about the
    // profit: the profit is checked before the shares.
    const Case cases[] = {
        {"0", "Calculate period profit first (click CALC PROFIT)"},
        {"-10", "Calculate period profit first (click CALC PROFIT)"},
        {"100", "Warning: Shares total 99.9800% (should be 100%)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ps::CheckDistribution(Day("2024-03-01"), Day("2024-03-31"), Money(c.profit)).message, c.refusal);
        const ps::Result r = ps::Distribute(Day("2024-03-01"), Day("2024-03-31"), Money(c.profit));
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.profit;
        EXPECT_EQ(r.message, c.refusal) << c.profit;
    }
    // With no active partner the shares total 0, and the distribution is refused. The window
    // caption stays silent in that situation, so it cannot be relied on as the guard.
    Exec("UPDATE tbl_ProfitPartner SET IsActive = 0 WHERE TenantID = ?", {tenant});
    EXPECT_EQ(ps::Distribute(Day("2024-03-01"), Day("2024-03-31"), Money("100")).message,
              "Warning: Shares total 0.0000% (should be 100%)") << "no partner at all";
    // These two updates bring the total to 99.995, which is within tolerance. The first sets both
    // partners to 39.995 and the second raises the other one to 60, so their order matters. After
    // that the missing right alone stands in the way.
    Exec("UPDATE tbl_ProfitPartner SET IsActive = 1, SharePercent = 39.995 WHERE TenantID = ?", {tenant});
    Exec("UPDATE tbl_ProfitPartner SET SharePercent = 60 WHERE PartnerID <> ?", {bob});
    RevokeAll();
    EXPECT_EQ(ps::Distribute(Day("2024-03-01"), Day("2024-03-31"), Money("100")).message, mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitDistribute));
    EXPECT_EQ(Distributions(), 0);
    EXPECT_EQ(DetailRows(), 0);
    EXPECT_TRUE(Audit("tbl_ProfitDistribution").isEmpty());
}

TEST_F(ProfitSharingTest, AFailureAnywhereInADistributionLeavesNothing)
{
    AddPartner("ALI", "50");
    AddPartner("BOB", "50");
    int statement = 1;
    // Fails the first statement, then the second, and so on until the number lies past the last
    // one and the call succeeds. The same data can be tried again because a failed attempt must
    // have been rolled back; a leftover header would turn the next round into a refusal.
    for (;; ++statement) {
        // Ends the test if the distribution keeps failing, which would otherwise loop for ever.
        ASSERT_LT(statement, 20);
        gConn.FailNthStatement(statement);
        const ps::Result r = ps::Distribute(Day("2024-03-01"), Day("2024-03-31"), Money("20.25"));
        // Switched off before the counts below, which are statements too and could otherwise be
        // the one to fail.
        gConn.FailNthStatement(0);
        if (r.IsDone())
            break;
        EXPECT_EQ(r.outcome, Outcome::Failed) << "statement " << statement;
        EXPECT_EQ(Distributions(), 0) << "statement " << statement;
        EXPECT_EQ(DetailRows(), 0) << "statement " << statement;
    }
    // Guards against a hollow pass: if the injected failure had no effect, the first round would
    // succeed with statement still at 1.
    EXPECT_GE(statement, 6) << "begin, the checks, header, two details and commit";
    EXPECT_EQ(Distributions(), 1);
    EXPECT_EQ(DetailRows(), 2);
}

// 2026's profit distributed, then a late expense posted into the locked year under the override:
// the question names the distribution it changes, the distribution is reversed and made again
// from the corrected profit; a reversal is refused for another tenant's, one reversed already,
// one a partner was paid from, and without the key.
TEST_F(ProfitSharingTest, ACorrectionOfADistributedYearIsToldAndTheDistributionMadeAgain)
{
    AddPartner("ALI", "60");
    AddPartner("BOB", "40");
    Post({sales, "2026-06-30 10:00:00", "0", "13000"});
    // There is no expense yet, so the profit equals the June posting: 60 percent of 13000 is 7800
    // and 40 percent is 5200.
    const ps::Result first = ps::Distribute(Day("2026-01-01"), Day("2026-12-31"), Money("13000"));
    ASSERT_TRUE(first.IsDone()) << first.message.toStdString();
    EXPECT_EQ(Details(first.value), (QStringList{"ALI=7800.00", "BOB=5200.00"}));
    // The lock ends on the same day as the distribution, so the late date in December falls under
    // both.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, '2026-12-31', 'Year end', ?)",
         {tenant, user});
    Grant({QStringLiteral("PERIOD_LOCK_OVERRIDE")});

    // The late expense: the override names the distribution, and so does its audit row.
    msgs.answers = {MsgResult::Yes};
    // The replies are queued beforehand because the check asks its questions while it runs: a yes
    // to the override, then this text for the input.
    msgs.inputs = {QStringLiteral("Invoice found late")};
    ASSERT_TRUE(mdlLedgerLock::CheckPostingDate(QDateTime(Day("2026-12-20"), QTime(9, 0))));
    // Lock and distribution are told in one question, so the user confirms once with both facts in
    // view.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts.first(), "Date 20-Dec-2026 is in a LOCKED period (locked up to 31-Dec-2026).\r\n\r\n"
                                  "This posting changes the profit of 01-Jan-2026 to 31-Dec-2026 (13,000.00) distributed "
                                  "to the partners: reverse that distribution on the Profit Sharing screen and distribute "
                                  "the corrected profit.\r\n\r\nYou have OVERRIDE permission. Continue posting?");
    // The pattern leaves the start of the description open and pins the part naming the
    // distribution, with its period and amount.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'OVERRIDE' AND Description LIKE ?",
                    {tenant, "%| Changes the profit of 01-Jan-2026 to 31-Dec-2026 (13,000.00)%"}),
              1);
    // The check above just allows the date; the expense is written here. It lowers the year's
    // profit from 13000 to 12500.
    Post({office, "2026-12-20 09:00:00", "500", "0"});
    ps::PeriodProfit corrected;
    QString error;
    ASSERT_TRUE(ps::CalcPeriodProfit(Day("2026-01-01"), Day("2026-12-31"), &corrected, &error)) << error.toStdString();
    EXPECT_EQ(corrected.Net(), Money("12500"));
    // A changed profit does not free the period. It stays taken until its distribution is
    // reversed.
    EXPECT_EQ(ps::Distribute(Day("2026-01-01"), Day("2026-12-31"), corrected.Net()).message, ps::kAlreadyDistributed);

    // Refusals first: each leaves the distribution standing.
    const int theirs = Insert("INSERT INTO tbl_ProfitDistribution (TenantID, PeriodFrom, PeriodTo, TotalProfit, Status) "
                              "VALUES (?, '2026-01-01', '2026-12-31', 10, 'PENDING')",
                              {AddTenant("OTHER")}, "DistributionID");
    // The row exists, but for this tenant it is answered as not found.
    EXPECT_EQ(ps::ReverseDistribution(theirs).message, "Distribution not found");
    // Paid shares block a reversal. The status is put back afterwards, so that the next refusal
    // can come from the missing right alone.
    Exec("UPDATE tbl_ProfitDistributionDetail SET PaidStatus = 'PAID' WHERE DistributionID = ?", {first.value});
    EXPECT_EQ(ps::ReverseDistribution(first.value).message,
              "A share of the profit of 01-Jan-2026 to 31-Dec-2026 has been paid to its partner: it cannot be reversed.");
    Exec("UPDATE tbl_ProfitDistributionDetail SET PaidStatus = 'PENDING' WHERE DistributionID = ?", {first.value});
    RevokeAll();
    EXPECT_EQ(ps::ReverseDistribution(first.value).message,
              mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitDistribute));
    // RevokeAll also took the override, which the second posting check further down needs again.
    Grant({mdlSeedBookKeys::kProfitDistribute, QStringLiteral("PERIOD_LOCK_OVERRIDE")});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProfitDistribution WHERE Status = 'REVERSED'"), 0);

    const ps::Result reversed = ps::ReverseDistribution(first.value);
    ASSERT_TRUE(reversed.IsDone()) << reversed.message.toStdString();
    EXPECT_EQ(ps::ReverseDistribution(first.value).message, ps::kNotReversible);
    // A reversal keeps the detail rows and marks them, so the former shares remain on record.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProfitDistributionDetail WHERE DistributionID = ? AND PaidStatus = 'REVERSED'",
                    {first.value}),
              2);
    // One insert and one reversal: the refusals and the second attempt to reverse added nothing.
    EXPECT_EQ(Audit("tbl_ProfitDistribution"),
              (QStringList{QStringLiteral("INSERT 0 %1").arg(first.value),
                           QStringLiteral("REVERSE %1 %1").arg(first.value)}));
    // The override is no longer about a distribution, and the year is distributed again.
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("Another late one")};
    ASSERT_TRUE(mdlLedgerLock::CheckPostingDate(QDateTime(Day("2026-12-21"), QTime(9, 0))));
    // The year is still locked, so the question is asked again, but a reversed distribution no
    // longer counts as one the posting would change.
    EXPECT_FALSE(msgs.texts.first().contains("distributed")) << msgs.texts.first().toStdString();
    // The reversed period is free again, and the corrected 12500 splits into 7500 and 5000.
    const ps::Result again = ps::Distribute(Day("2026-01-01"), Day("2026-12-31"), corrected.Net());
    ASSERT_TRUE(again.IsDone()) << again.message.toStdString();
    EXPECT_EQ(Details(again.value), (QStringList{"ALI=7500.00", "BOB=5000.00"}));
    QList<ps::Distribution> history;
    ASSERT_TRUE(ps::LoadHistory(&history, &error));
    // The reversed distribution stays in the history beside its replacement, newest first, while
    // the other tenant's distribution of the same year is left out.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.at(0).status, "PENDING");
    EXPECT_EQ(history.at(0).totalProfit, Money("12500"));
    EXPECT_EQ(history.at(1).status, "REVERSED");
    EXPECT_TRUE(history.at(1).notes.startsWith("Reversed ")) << history.at(1).notes.toStdString();
}
