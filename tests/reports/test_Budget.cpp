/*
 * Tests budgets at two levels. The BudgetRules cases need no fixture and check the date and amount
 * arithmetic from tables of worked values. The BudgetTest cases create, list and edit stored
 * budgets, then read the tables and audit rows back to see what was kept. Refused and failing
 * calls are checked for what they leave behind as well as for their outcome, and where the write
 * key is withdrawn this comes last, since the earlier steps of the case need it.
 */
#include "test_BudgetFixture.h"
#include "services/mdlPermission.h"
#include "schema/mdlSeedBookKeys.h"
#include "core/db/mdlDB.h"
#include "core/db/TypedAmount.h"
#include "reports/mdlBudget.h"

using mdlBookResult::Outcome;

namespace {

// Both start and end belong to the period, so end is the day before the next period starts.
struct BudgetPeriodCase {
    QDate today;
    int startMonth;
    QDate start;
    QDate end;
};

// A day before the start month belongs to the period begun the year before: 10 February 2026 with
// start month 4 gives 1 April 2025 to 31 March 2026. The rows also hold the first and last day of
// a period, and an end on 28 February because 2025 is no leap year.
const BudgetPeriodCase kBudgetPeriodCases[] = {
    {{2025, 6, 15}, 4, {2025, 4, 1}, {2026, 3, 31}},
    {{2026, 2, 10}, 4, {2025, 4, 1}, {2026, 3, 31}},
    {{2026, 1, 1}, 4, {2025, 4, 1}, {2026, 3, 31}},
    {{2025, 4, 1}, 4, {2025, 4, 1}, {2026, 3, 31}},
    {{2025, 6, 15}, 1, {2025, 1, 1}, {2025, 12, 31}},
    {{2025, 11, 30}, 12, {2024, 12, 1}, {2025, 11, 30}},
    {{2024, 3, 1}, 3, {2024, 3, 1}, {2025, 2, 28}},
};

// The stored text reads as the first month, "x11", the last month, then the annual amount, all
// with two decimals. It has to match what BudgetSpreadText builds, character for character.
struct BudgetSpreadCase {
    const char* annual;
    const char* stored; // twelve months | annual
};

// The months always add up to the stored annual amount; the last month takes the rounding.
const BudgetSpreadCase kBudgetSpreadCases[] = {
    {"1200", "100.00 x11 100.00 | 1200.00"},
    {"100", "8.33 x11 8.37 | 100.00"},
    {"1000", "83.33 x11 83.37 | 1000.00"},
    {"12000", "1000.00 x11 1000.00 | 12000.00"},
    {"-600", "-50.00 x11 -50.00 | -600.00"},
    {"-100", "-8.33 x11 -8.37 | -100.00"},
    {"0", "0.00 x11 0.00 | 0.00"},
    {"0.05", "0.00 x11 0.05 | 0.05"},
    {"0.06", "0.01 x11 -0.05 | 0.06"},
    {"1000.005", "83.33 x11 83.38 | 1000.01"},
    {"99999999.99", "8333333.33 x11 8333333.36 | 99999999.99"},
};

// The first eleven months must be equal for the short form to be true. If one differs the result
// is "unequal", which matches no expected text, so the case fails instead of hiding the odd month.
QString BudgetSpreadText(const mdlBudget::Spread& s)
{
    const QString first = s.months[0].ToString(2);
    // Stops before the last month, which may differ because it takes the rounding and is printed
    // on its own.
    for (int m = 1; m < mdlBudget::kMonths - 1; ++m)
        if (s.months[m] != s.months[0])
            return QStringLiteral("unequal");
    return QStringLiteral("%1 x11 %2 | %3").arg(first, s.months[11].ToString(2), s.annual.ToString(2));
}

} // namespace

TEST(BudgetRules, TheFiscalYearOfADayFollowsTheStartMonth)
{
    for (const BudgetPeriodCase& c : kBudgetPeriodCases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " start " + std::to_string(c.startMonth));
        const mdlBudget::FiscalPeriod p = mdlBudget::FiscalPeriodOf(c.today, c.startMonth);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.end, c.end);
    }
}

TEST(BudgetRules, AnAnnualAmountSpreadsOverMonthsThatAddUpToIt)
{
    for (const BudgetSpreadCase& c : kBudgetSpreadCases) {
        SCOPED_TRACE(c.annual);
        // For 100 a month is 8.33; eleven of them make 91.63 and leave 8.37 for the last. For 0.06
        // the month 0.005 rounds up to 0.01, eleven make 0.11, and the last becomes -0.05: a last
        // month may have the opposite sign.
        const mdlBudget::Spread s = mdlBudget::SpreadAnnual(Currency::FromString(QString::fromLatin1(c.annual)));
        EXPECT_EQ(BudgetSpreadText(s), QString::fromLatin1(c.stored));
        Currency sum;
        for (const Currency& month : s.months)
            sum += month;
        // Compared with the stored annual amount, not the one passed in: 1000.005 is kept as
        // 1000.01, and 11 x 83.33 + 83.38 adds up to that.
        EXPECT_EQ(sum, s.annual);
    }
}

TEST(BudgetRules, TheEntryBoxOffersTheAnnualAmountSoAcceptingItKeepsTheLine)
{
    using mdlBudget::EntryLine;
    // The proposal has to come from the annual amount: twelve times 83.33 is 999.96, and accepting
    // that would change a line of 1000. Whole amounts are offered without decimals, others with
    // two, so 1000.5 becomes "1000.50".
    const struct {
        const char* monthly;
        const char* annual;
        const char* proposed;
    } cases[] = {
        {"83.33", "1000", "1000"},  {"0.04", "0.48", "0.48"},  {"100", "1200", "1200"},
        {"-50", "-600", "-600"},    {"0", "0", "0"},           {"83.38", "1000.5", "1000.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.annual);
        const EntryLine line{1, QStringLiteral("Rent"), Currency::FromString(QString::fromLatin1(c.monthly)),
                             Currency::FromString(QString::fromLatin1(c.annual))};
        const QString proposed = mdlBudget::ProposedAnnual(line);
        EXPECT_EQ(proposed, QString::fromLatin1(c.proposed));
        // Takes the round trip a user makes by accepting the offer: the proposed text is parsed as
        // typed input, spread again, and must give the annual amount the line already had.
        const std::optional<Currency> again = TypedAmount::Whole(proposed);
        ASSERT_TRUE(again);
        EXPECT_EQ(mdlBudget::SpreadAnnual(*again).annual, line.annual);
    }
    // The prompt quotes the monthly amount, with a thousands separator and two decimals. The
    // annual amount is left at its default and does not appear.
    EXPECT_EQ(mdlBudget::EntryPrompt({1, QStringLiteral("Office Rent"), Currency::FromString("1234.5"), {}}),
              "Account: Office Rent\r\n\r\nAnnual budget (will distribute evenly across 12 months):\r\n"
              "Current monthly: 1,234.50\r\n\r\nEnter ANNUAL amount (or leave blank to skip, type 0 to clear):");
}

TEST_F(BudgetTest, ANewBudgetCoversTheFiscalYearWithALinePerActiveIncomeAndExpenseHead)
{
    // Set before the budget is made, because the period is worked out from it at creation.
    SetStartMonth(4);
    const int inactive = AddHead(QStringLiteral("Old Income"), GroupId(QStringLiteral("Sales Income")));
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {inactive});
    const int nullActive = AddHead(QStringLiteral("Legacy Expense"), GroupId(QStringLiteral("Operating Expenses")));
    // A NULL flag counts as active: this head is expected in the list below, while the one set to
    // 0 is not.
    Exec("UPDATE tbl_AccountHead SET IsActive = NULL WHERE AccountHeadID = ?", {nullActive});
    // Group 0 leaves the head without a nature, so it is neither income nor expense and gets no
    // line.
    const int noGroup = AddHead(QStringLiteral("Loose Head"), 0);
    const int other = AddTenant("OTHERCO");
    AddHead(QStringLiteral("Their Sales"), AddTypedGroup(QStringLiteral("Their Income"), "INCOME", other), other);

    // In January the fiscal year began last April; the name offered follows that year too.
    const QDate january(2026, 1, 15);
    EXPECT_EQ(mdlBudget::ProposedName(january), "FY2025-26");
    // Quotes and the LIKE wildcards % and _ must come back unchanged, in the budget row and in the
    // audit text.
    const QString name = QStringLiteral("O'Brien \"Ops\" %_ 2025");
    const int id = Create(name, january);
    ASSERT_GT(id, 0);

    auto rs = gConn.Query("SELECT * FROM tbl_Budget WHERE BudgetID = ?", {id});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Text("BudgetName"), name);
    EXPECT_EQ(rs->Text("FiscalYear"), "FY2025-26");
    EXPECT_EQ(rs->Date("StartDate"), QDate(2025, 4, 1));
    EXPECT_EQ(rs->Date("EndDate"), QDate(2026, 3, 31));
    EXPECT_EQ(rs->Text("Status"), "DRAFT");
    EXPECT_EQ(rs->Int("CreatedBy"), user);
    EXPECT_TRUE(rs->IsNull("Notes"));

    QStringList heads;
    auto lines = gConn.Query("SELECT h.AccountName, l.TenantID, l.AnnualTotal, l.Amount07 FROM tbl_BudgetLine l "
                             "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID WHERE l.BudgetID = ? "
                             "ORDER BY h.AccountName",
                             {id});
    // A failed query skips the loop and leaves the list of heads empty, so the comparison after it
    // fails.
    for (; lines && !lines->Eof(); lines->MoveNext()) {
        heads << lines->Text("AccountName");
        EXPECT_EQ(lines->Int("TenantID"), tenant);
        EXPECT_TRUE(lines->Money("AnnualTotal").IsZero() && lines->Money("Amount07").IsZero());
    }
    // Old Income, Loose Head and Their Sales are absent: one is inactive, one has no group and one
    // belongs to another tenant.
    EXPECT_EQ(heads, (QStringList{"Bank Charges", "Cash Over/Short", "Commission Income", "Legacy Expense",
                                  "Office Expenses", "Petty Cash Expenses", "Sales Revenue", "Service Charges",
                                  "Staff Salaries"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BudgetLine WHERE AccountHeadID = ?", {noGroup}), 0);
    // The record's id is the reference, never the user's.
    EXPECT_EQ(AuditRows("tbl_Budget"),
              QStringList{QStringLiteral("INSERT|0|%1|%2|Budget created: %3 (FY2025-26)").arg(id).arg(UserName(), name)});

    // Start month 1: the calendar year.
    SetStartMonth(1);
    const int calendar = Create(QStringLiteral("CAL"), {2025, 6, 15});
    EXPECT_EQ(ExecScalar("SELECT FiscalYear FROM tbl_Budget WHERE BudgetID = ?", {calendar}).toString(), "FY2025")
        << "a calendar year is named by its one year";
    // The first ten characters are the date, so a time part in the stored value does not matter.
    EXPECT_EQ(ExecScalar("SELECT EndDate FROM tbl_Budget WHERE BudgetID = ?", {calendar}).toString().left(10),
              "2025-12-31");
}

TEST_F(BudgetTest, CreatingIsRefusedWithoutTheWriteKeyOrAUsableNameAndAFailureLeavesNothing)
{
    // Taken before anything is created; the last check expects exactly one more.
    const int budgets = Count("SELECT COUNT(*) FROM tbl_Budget");
    EXPECT_EQ(mdlBudget::CreateBudget(QString(), QDate::currentDate()).outcome, Outcome::Refused);
    const mdlBookResult::Result tooLong = mdlBudget::CreateBudget(QString(201, QLatin1Char('B')), QDate::currentDate());
    EXPECT_EQ(tooLong.outcome, Outcome::Refused);
    EXPECT_EQ(tooLong.message, "Budget name is longer than 200 characters");
    // Exactly 200 characters is still accepted. This is the one budget the case creates, and it
    // accounts for the single audit row and the budgets + 1 further down.
    EXPECT_GT(Create(QString(200, QLatin1Char('B')), QDate::currentDate()), 0);

    // Reading the start month, the label, the budget, its lines: a failure at any leaves nothing.
    for (int n = 1; n <= 4; ++n) {
        gConn.FailNthStatement(n);
        const mdlBookResult::Result r = mdlBudget::CreateBudget(QStringLiteral("HALF"), QDate::currentDate());
        // Switched off before the counts, which run statements of their own and must not be the
        // ones to fail.
        gConn.FailNthStatement(0);
        EXPECT_EQ(r.outcome, Outcome::Failed) << n;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Budget WHERE BudgetName = 'HALF'"), 0) << n;
    }
    // A line whose budget is gone would show that the lines were kept when the budget was undone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BudgetLine WHERE BudgetID NOT IN (SELECT BudgetID FROM tbl_Budget)"), 0);
    // The one row is from the 200-character budget, so the four failed attempts left no audit row
    // either.
    EXPECT_EQ(AuditRows("tbl_Budget").size(), 1);

    DenyWriteKey();
    const mdlBookResult::Result denied = mdlBudget::CreateBudget(QStringLiteral("NO"), QDate::currentDate());
    EXPECT_EQ(denied.outcome, Outcome::Refused);
    EXPECT_EQ(denied.message, mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Budget"), budgets + 1);
}

TEST_F(BudgetTest, TheListShowsTheTenantsBudgetsNewestFirstExceptArchivedOnes)
{
    const int first = StoreBudget("Plan A", "FY2024-25", "DRAFT");
    StoreBudget("Hidden", "FY2024-25", "ARCHIVED");
    // In SQL a comparison with NULL is not true, so a plain Status <> 'ARCHIVED' would drop this
    // budget. It must be listed, and its missing fiscal year leaves empty brackets.
    const int nullStatus = StoreBudget("Plan B", QVariant(), QVariant());
    const int other = StoreBudget("Plan C", "FY2025-26", "APPROVED");
    // Without a name the whole text is empty, although the fiscal year is set; the item is still
    // listed under its id.
    const int noName = StoreBudget(QVariant(), "FY2025-26", "DRAFT");
    StoreBudget("Theirs", "FY2025-26", "DRAFT", QStringLiteral("2025-04-01"), AddTenant("OTHERCO"));

    mdlComboData::Items items;
    QString error;
    ASSERT_TRUE(mdlBudget::ListBudgets(&items, &error)) << error.toStdString();
    QStringList shown;
    for (const mdlComboData::Item& item : items)
        shown << QStringLiteral("%1:%2").arg(item.id).arg(item.text);
    // The reverse of the order they were stored in, with the archived budget and the other
    // tenant's left out.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("%1:").arg(noName), QStringLiteral("%1:Plan C (FY2025-26)").arg(other),
                                  QStringLiteral("%1:Plan B ()").arg(nullStatus),
                                  QStringLiteral("%1:Plan A (FY2024-25)").arg(first)}));
}

TEST_F(BudgetTest, AnAnnualAmountIsStoredWithItsMonthsAndAuditRowInOneTransaction)
{
    const int budget = Create(QStringLiteral("OPS"), {2025, 6, 1});
    const int line = LineId(budget, office);
    // 12,000 over twelve months is 1,000 each with no rounding left for the last.
    ASSERT_TRUE(mdlBudget::SaveAnnualAmount(budget, line, Currency::FromUnits(12000)).IsDone());
    EXPECT_EQ(LineAmounts(line), Months("1000.00", "1000.00", "12000.00"));
    EXPECT_EQ(AuditRows("tbl_BudgetLine"),
              QStringList{QStringLiteral("UPDATE|%1|%1|%2|Budget line annual amount: 12000.00").arg(line).arg(UserName())});

    // The failed save must leave the earlier amounts in place and add no audit row.
    gConn.FailNthStatement(1);
    EXPECT_EQ(mdlBudget::SaveAnnualAmount(budget, line, Currency::FromUnits(100)).outcome, Outcome::Failed);
    EXPECT_EQ(LineAmounts(line), Months("1000.00", "1000.00", "12000.00"));
    EXPECT_EQ(AuditRows("tbl_BudgetLine").size(), 1);

    // Another tenant's line, or a line of another budget, is not reached by its id.
    const int other = AddTenant("OTHERCO");
    const int theirs = StoreBudget("Theirs", "FY2025-26", "DRAFT", QStringLiteral("2025-04-01"), other);
    // The line names this tenant's own head, so it is the tenant of the budget and line that has
    // to stop the save. Its amounts are not given, and the check below expects them still at zero.
    const int theirLine = Insert("INSERT INTO tbl_BudgetLine (BudgetID, TenantID, AccountHeadID) VALUES (?, ?, ?)",
                                 {theirs, other, office}, "BudgetLineID");
    EXPECT_EQ(mdlBudget::SaveAnnualAmount(theirs, theirLine, Currency::FromUnits(5)).outcome, Outcome::Refused);
    // The line is a real one of this tenant, but it does not belong to the budget id given. Both
    // ids have to agree.
    EXPECT_EQ(mdlBudget::SaveAnnualAmount(budget + 1000, line, Currency::FromUnits(5)).outcome, Outcome::Refused);
    EXPECT_EQ(LineAmounts(theirLine), Months("0.00", "0.00", "0.00"));

    DenyWriteKey();
    // Saving zero, which clears a line, needs the write key like any other amount.
    EXPECT_EQ(mdlBudget::SaveAnnualAmount(budget, line, Currency()).message, mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave));
    EXPECT_EQ(LineAmounts(line), Months("1000.00", "1000.00", "12000.00"));
}

TEST_F(BudgetTest, EntryLinesComeByAccountNameWithTheAnnualAmountOrTheirMonthsWhenNoneWasKept)
{
    const int budget = Create(QStringLiteral("OPS"), {2025, 6, 1});
    // With no annual amount kept, the proposal falls back to the months: 12 x 0.04 = 0.48.
    SetMonthly(budget, office, "0.04"); // months stored without an annual amount
    // Here the annual amount is kept, so 1000 is offered although the month reads 83.33.
    ASSERT_TRUE(mdlBudget::SaveAnnualAmount(budget, LineId(budget, sales), Currency::FromUnits(1000)).IsDone());
    // The budget line stays behind without its head. It is left out of the entry lines and does
    // not make the load fail.
    Exec("DELETE FROM tbl_AccountHead WHERE AccountHeadID = ?", {HeadId(QStringLiteral("Bank Charges"))});

    QList<mdlBudget::EntryLine> lines;
    QString error;
    ASSERT_TRUE(mdlBudget::LoadEntryLines(budget, &lines, &error)) << error.toStdString();
    QStringList shown;
    for (const mdlBudget::EntryLine& l : lines)
        shown << QStringLiteral("%1 %2 %3").arg(l.accountName, l.monthly.ToString(2), mdlBudget::ProposedAnnual(l));
    EXPECT_EQ(shown, (QStringList{"Cash Over/Short 0.00 0", "Commission Income 0.00 0", "Office Expenses 0.04 0.48",
                                  "Petty Cash Expenses 0.00 0", "Sales Revenue 83.33 1000", "Service Charges 0.00 0",
                                  "Staff Salaries 0.00 0"}));
    // Emptied first so that lines of the previous load cannot be mistaken for the result of the
    // next. Another tenant's budget loads successfully but yields no lines.
    lines.clear();
    ASSERT_TRUE(mdlBudget::LoadEntryLines(StoreBudget("Theirs", "FY", "DRAFT", QStringLiteral("2025-04-01"),
                                                      AddTenant("OTHERCO")),
                                          &lines, &error));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(BudgetTest, TheWriteKeyIsGrantedOnceToRolesAllowedTheBudgetScreen)
{
    // Both the key and its permissions are removed, so the seeding has to register the key and
    // grant it anew.
    Exec("DELETE FROM tbl_ActionKey WHERE ActionKey = ?", {mdlSeedBookKeys::kBudgetSave});
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = ?", {mdlSeedBookKeys::kBudgetSave});
    const int viewer = AddRole(QStringLiteral("Viewer"));
    const int outsider = AddRole(QStringLiteral("Outsider"));
    // The viewer role may see the budget screen and the outsider role is given nothing, so the two
    // differ in just the right that the seeding goes by.
    Grant({"BUDGET_VIEW"}, viewer);

    ASSERT_TRUE(mdlSeedBookKeys::SeedBookWriteKeys());
    const char* allowed = "SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = ? AND IsAllowed = 1";
    EXPECT_EQ(Count(allowed, {viewer, mdlSeedBookKeys::kBudgetSave}), 1);
    EXPECT_EQ(Count(allowed, {outsider, mdlSeedBookKeys::kBudgetSave}), 0);
    // Counts the registered key itself, apart from the grants: one row, under the ACCOUNTS module.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = ? AND ModuleKey = 'ACCOUNTS'",
                    {mdlSeedBookKeys::kBudgetSave}),
              1);
}
