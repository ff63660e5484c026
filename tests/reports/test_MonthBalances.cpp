#include "ReportFixture.h"
#include "ledger/mdlFiscalYear.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlTrialBalance.h"
#include "schema/mdlKeptSumTriggers.h"
#include <functional>

namespace {

class MonthBalancesTest : public ReportTest {
public:
    // The ledger's own debits less credits of the tenant's heads of a group type as at a day.
    Currency NetOfNature(const char* groupType, const QDate& day) const
    {
        return Currency::FromVariant(ExecScalar(
            QStringLiteral("SELECT COALESCE(SUM(l.Debit - l.Credit), 0) FROM tbl_Ledger l JOIN tbl_AccountHead h "
                           "ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID JOIN tbl_AccountGroup g "
                           "ON g.AccountGroupID = h.AccountGroupID WHERE l.TenantID = ? AND g.GroupType = ? "
                           "AND l.LedgerDate < ?"),
            {tenant, QString::fromLatin1(groupType), db::DateText(day.addDays(1))}));
    }
    // The ledger's own sums of a head over [from, to]; `from` invalid: from the first row.
    std::pair<Currency, Currency> Sums(int head, const QDate& from, const QDate& to) const
    {
        const QVariantList params{tenant, head, db::DateText(from.isValid() ? from : QDate(1900, 1, 1)),
                                  db::DateText(to.addDays(1))};
        const QString where = QStringLiteral(" FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ? "
                                             "AND LedgerDate >= ? AND LedgerDate < ?");
        return {Currency::FromVariant(ExecScalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0)") + where, params)),
                Currency::FromVariant(ExecScalar(QStringLiteral("SELECT COALESCE(SUM(Credit), 0)") + where, params))};
    }
    // The whole months up to the last one not kept (as yyyy-MM), or "unbegun" while the month the
    // books begin in is not marked.
    QStringList MonthsNotKept() const
    {
        const QDate begins = db::ToDate(ExecScalar(
            QStringLiteral("SELECT MIN(MonthStart) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = -1"),
            {tenant}));
        if (!begins.isValid())
            return {QStringLiteral("unbegun")};
        QStringList missing;
        const QDate current(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        for (QDate m = begins; m < current; m = m.addMonths(1))
            if (ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = 0 "
                                          "AND MonthStart = ?"),
                           {tenant, db::DateText(m)})
                    .toInt()
                != 1)
                missing << m.toString(QStringLiteral("yyyy-MM"));
        return missing;
    }

    // Each head's carry as "head: debit/credit" beside the ledger's own sums before the carry's end
    // (heads of no rows there left out), or "none" while no carry is made.
    std::pair<QStringList, QStringList> CarryAndLedger() const
    {
        const QDate last = db::ToDate(ExecScalar(
            QStringLiteral("SELECT LastMonth FROM tbl_LedgerCarry WHERE TenantID = ? AND AccountHeadID = 0"), {tenant}));
        if (!last.isValid())
            return {{QStringLiteral("none")}, {}};
        const auto read = [this](const QString& sql, const QVariantList& params) {
            QStringList heads;
            for (auto rs = gConn.Query(sql, params); rs && !rs->Eof(); rs->MoveNext())
                if (!rs->Money(QStringLiteral("Debit")).IsZero() || !rs->Money(QStringLiteral("Credit")).IsZero())
                    heads << QStringLiteral("%1: %2/%3")
                                 .arg(rs->Int(QStringLiteral("AccountHeadID")))
                                 .arg(rs->Money(QStringLiteral("Debit")).Format(), rs->Money(QStringLiteral("Credit")).Format());
            return heads;
        };
        return {read(QStringLiteral("SELECT AccountHeadID, Debit, Credit FROM tbl_LedgerCarry WHERE TenantID = ? "
                                    "AND AccountHeadID > 0 ORDER BY AccountHeadID"),
                     {tenant}),
                read(QStringLiteral("SELECT AccountHeadID, SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM tbl_Ledger "
                                    "WHERE TenantID = ? AND LedgerDate < ? GROUP BY AccountHeadID ORDER BY AccountHeadID"),
                     {tenant, db::DateText(last.addMonths(1))})};
    }

    // The balance sheet and the trial balance of each day's month agree with the ledger's sums.
    void ExpectTheLedgersFigures() const
    {
        const QDate today = QDate::currentDate();
        for (const QDate& day : {Day("2023-11-30"), Day("2023-12-31"), Day("2024-01-31"), Day("2024-02-15"),
                                 Day("2024-02-29"), Day("2024-03-01"), Day("2024-03-31"), Day("2024-06-30"), today}) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            mdlBalanceSheet::BalanceSheet sheet;
            QString error;
            ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(day, &sheet, &error)) << error.toStdString();
            EXPECT_EQ(sheet.totalAssets, NetOfNature("ASSET", day));
            EXPECT_EQ(sheet.totalLiabilities, -NetOfNature("LIABILITY", day));
            EXPECT_EQ(sheet.equityAccounts, -NetOfNature("EQUITY", day));
            EXPECT_EQ(sheet.retainedEarnings, -NetOfNature("INCOME", day) - NetOfNature("EXPENSE", day));

            const QDate from(day.year(), day.month(), 1);
            mdlTrialBalance::TrialBalance tb;
            ASSERT_TRUE(mdlTrialBalance::LoadTrialBalance(from, day, true, &tb, &error)) << error.toStdString();
            EXPECT_TRUE(mdlTrialBalance::IsBalanced(tb));
            const QDate yearStart = mdlFiscalYear::YearStart(from, mdlFiscalYear::StartMonth());
            for (const mdlTrialBalance::Line& line : tb.lines) {
                if (line.accountHeadId == 0)
                    continue; // the retained earnings
                SCOPED_TRACE(line.accountName.toStdString());
                const auto [debit, credit] = Sums(line.accountHeadId, from, day);
                EXPECT_EQ(line.debit, debit);
                EXPECT_EQ(line.credit, credit);
                const bool profitAndLoss = line.accountHeadId == sales || line.accountHeadId == office;
                const auto [closingDebit, closingCredit] =
                    Sums(line.accountHeadId, profitAndLoss ? yearStart : QDate(), day);
                EXPECT_EQ(line.Closing(), closingDebit - closingCredit);
            }
        }
    }
};

} // namespace

// The months kept are a cache of the ledger: whatever a writer does to its rows, the statements
// read what the rows sum to, and only the month of a changed row is summed again (all of them
// only when a row is dated before the books' first month, and then only the months before it).
TEST_F(MonthBalancesTest, TheStatementsReadTheLedgersSumsWhateverItsWritersDo)
{
    ASSERT_TRUE(mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months));
    const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 09:00:00");
    const QDate yearEndDay = mdlFiscalYear::YearEnd(Day("2024-02-15"), mdlFiscalYear::StartMonth());
    const QString yearEnd = yearEndDay.toString(Qt::ISODate);
    const int other = AddTenant("OTHERCO");
    int febRow = 0;
    int marchRow = 0;
    struct Step {
        const char* what;
        std::function<void()> write;
        QStringList notKeptAfter;
    };
    const Step steps[] = {
        {"postings over a month's end and a year's",
         [&] {
             Post({cash, "2023-12-20 10:00:00", "500"});
             Post({capital, "2023-12-20 10:00:00", "0", "500"});
             febRow = Post({cash, "2024-02-29 23:59:59", "120", "0", "TEST", 2});
             Post({sales, "2024-02-29 23:59:59", "0", "120", "TEST", 2});
             marchRow = Post({office, "2024-03-01 00:00:00", "45.50", "0", "TEST", 3});
             Post({bank, "2024-03-01 00:00:00", "0", "45.50", "TEST", 3});
             Post({receivable, "2024-04-02 12:00:00", "300"});
             Post({sales, "2024-04-02 12:00:00", "0", "300"});
         },
         {QStringLiteral("unbegun")}},
        {"a posting today",
         [&] {
             Post({cash, today, "7"});
             Post({sales, today, "0", "7"});
         },
         {}},
        {"a reversal in a later month",
         [&] {
             Post({cash, "2024-03-10 10:00:00", "0", "120", "REVERSAL"});
             Post({sales, "2024-03-10 10:00:00", "120", "0", "REVERSAL"});
         },
         {QStringLiteral("2024-03")}},
        {"a back-dated row", [&] { Post({loan, "2024-01-15 10:00:00", "0", "1000"}); Post({bank, "2024-01-15 10:00:00", "1000"}); },
         {QStringLiteral("2024-01")}},
        {"an amount changed",
         [&] {
             Exec("UPDATE tbl_Ledger SET Debit = 130 WHERE LedgerID = ?", {febRow});
             Exec("UPDATE tbl_Ledger SET Credit = 130 WHERE RefID = 2 AND AccountHeadID = ?", {sales});
         },
         {QStringLiteral("2024-02")}},
        {"a row moved to another month",
         [&] { Exec("UPDATE tbl_Ledger SET LedgerDate = '2024-04-20' WHERE TenantID = ? AND RefID = 3", {tenant}); },
         {QStringLiteral("2024-03"), QStringLiteral("2024-04")}},
        {"a posting deleted",
         [&] {
             Exec("DELETE FROM tbl_Ledger WHERE LedgerID = ?", {marchRow});
             Exec("DELETE FROM tbl_Ledger WHERE RefID = 3 AND AccountHeadID = ?", {bank});
         },
         {QStringLiteral("2024-04")}},
        {"rows of no day",
         [&] {
             Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, AccountHeadID, Debit, Credit) VALUES (?, ?, ?, 999, 0), "
                  "(?, ?, ?, 0, 999)",
                  {tenant, branch, cash, tenant, branch, bank});
         },
         {}},
        {"the rows of no day given one",
         [&] { Exec("UPDATE tbl_Ledger SET LedgerDate = ? WHERE TenantID = ? AND LedgerDate IS NULL", {"2024-02-10", tenant}); },
         {QStringLiteral("2024-02")}},
        {"another tenant's back-dated rows",
         [&] { Post({cash, "2023-01-05 10:00:00", "4444", "0", "TEST", 1, {}, other}); },
         {}},
        {"the year's closing rows",
         [&] {
             Post({sales, yearEnd + QStringLiteral(" 23:59:59"), "300", "0", "CLOSING"});
             Post({capital, yearEnd + QStringLiteral(" 23:59:59"), "0", "300", "CLOSING"});
         },
         {yearEndDay.toString(QStringLiteral("yyyy-MM"))}},
        {"a row dated before the books' first month",
         [&] {
             Post({cash, "2023-06-05 10:00:00", "60"});
             Post({capital, "2023-06-05 10:00:00", "0", "60"});
         },
         {QStringLiteral("unbegun")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        EXPECT_EQ(MonthsNotKept(), step.notKeptAfter);
        ExpectTheLedgersFigures();
        EXPECT_EQ(MonthsNotKept(), QStringList()); // the first read kept every whole month again
        // The years before the last two are read from their carry, made again from the months kept.
        const auto [carry, ledger] = CarryAndLedger();
        EXPECT_EQ(carry, ledger);
        EXPECT_FALSE(carry.isEmpty());
    }
    EXPECT_EQ(db::ToDate(ExecScalar(QStringLiteral("SELECT MIN(MonthStart) FROM tbl_LedgerMonth WHERE TenantID = ? "
                                                   "AND AccountHeadID = -1"),
                                    {tenant})),
              Day("2023-06-01"));
}

// Once kept, a month is not summed again: the next read writes nothing.
TEST_F(MonthBalancesTest, TheNextReadOfTheSameFiguresKeepsNothingMore)
{
    Post({cash, "2024-02-10 10:00:00", "80"});
    Post({sales, "2024-02-10 10:00:00", "0", "80"});
    mdlBalanceSheet::BalanceSheet first;
    QString error;
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(Day("2024-06-30"), &first, &error)) << error.toStdString();
    const QVariant kept = ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ?"), {tenant});
    EXPECT_GT(kept.toInt(), 0);

    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    mdlBalanceSheet::BalanceSheet second;
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(Day("2024-06-30"), &second, &error)) << error.toStdString();
    gConn.SetTrace(nullptr);
    for (const db::TracedStatement& s : trace)
        EXPECT_FALSE(s.sql.startsWith(QStringLiteral("INSERT"), Qt::CaseInsensitive)) << s.sql.toStdString();
    EXPECT_EQ(trace.size(), 2u) << "what is kept, then the figures";
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ?"), {tenant}), kept);
    EXPECT_EQ(second.totalAssets, first.totalAssets);
    EXPECT_EQ(second.totalAssets, Money("80"));
}

// A desk's posting still open while a statement is read: the months are not summed past it (the
// read waits its turn, then leaves them to a later read), and the next read after it commits holds it.
TEST_F(MonthBalancesTest, ADesksOpenPostingIsNeverSummedAroundOnTheServer)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite lets one writer in at a time";
    Post({cash, "2024-01-10 10:00:00", "100"});
    Post({capital, "2024-01-10 10:00:00", "0", "100"});
    db::Connection desk;
    QString error;
    ASSERT_TRUE(desk.Open(gConn.Settings(), &error)) << error.toStdString();
    ASSERT_TRUE(desk.Execute(QStringLiteral("BEGIN")));
    ASSERT_TRUE(desk.Execute(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, AccountHeadID, Debit, Credit, "
                                            "LedgerDate) VALUES (?, ?, ?, 40, 0, '2024-02-05'), (?, ?, ?, 0, 40, '2024-02-05')"),
                             {tenant, branch, cash, tenant, branch, capital}));
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "open");
        mdlBalanceSheet::BalanceSheet sheet;
        ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(Day("2024-06-30"), &sheet, &error)) << error.toStdString();
        EXPECT_EQ(sheet.totalAssets, NetOfNature("ASSET", Day("2024-06-30")));
        EXPECT_EQ(sheet.totalAssets, Money(committed ? "140" : "100"));
        if (!committed) {
            ASSERT_TRUE(desk.Execute(QStringLiteral("COMMIT")));
        }
    }
}

// A desk of the previous release sums a month again as it always did, knowing nothing of the carry: the
// months' triggers move the carry with it, so the statements still read what the rows sum to.
TEST_F(MonthBalancesTest, APreviousReleasesSummingOfAMonthMovesTheCarry)
{
    Post({cash, "2024-02-10 10:00:00", "80"});
    Post({sales, "2024-02-10 10:00:00", "0", "80"});
    Post({cash, "2024-05-10 10:00:00", "20"});
    Post({capital, "2024-05-10 10:00:00", "0", "20"});
    const QDate today = QDate::currentDate();
    mdlBalanceSheet::BalanceSheet sheet;
    QString error;
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(today, &sheet, &error)) << error.toStdString();
    ASSERT_NE(CarryAndLedger().first, QStringList{QStringLiteral("none")});

    Post({cash, "2024-02-20 10:00:00", "15"}); // back-dated: unmarks February
    Post({loan, "2024-02-20 10:00:00", "0", "15"}); // a head the carry held nothing of
    // That release's statements, as it sums a month again.
    const QString day = QStringLiteral("r.LedgerDate");
    const QString month = mdlKeptSumTriggers::MonthStartSql(day);
    Exec("DELETE FROM tbl_LedgerMonth WHERE TenantID = ? AND MonthStart >= ? AND MonthStart < ? AND AccountHeadID >= 0",
         {tenant, "2024-02-01", "2024-03-01"});
    ASSERT_TRUE(gConn.Execute(
        QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, Credit) "
                       "SELECT r.TenantID, %1, r.AccountHeadID, SUM(COALESCE(r.Debit, 0)), SUM(COALESCE(r.Credit, 0)) "
                       "FROM tbl_AccountHead h JOIN tbl_Ledger r ON r.TenantID = h.TenantID "
                       "AND r.AccountHeadID = h.AccountHeadID AND %2 >= ? AND %2 < ? "
                       "WHERE h.TenantID = ? AND h.AccountHeadID > 0 GROUP BY r.TenantID, %1, r.AccountHeadID")
            .arg(month, day),
        {"2024-02-01", "2024-03-01", tenant}));
    Exec("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, Credit) VALUES (?, ?, 0, 0, 0)",
         {tenant, "2024-02-01"});
    EXPECT_EQ(MonthsNotKept(), QStringList());

    const auto [carry, ledger] = CarryAndLedger();
    EXPECT_EQ(carry, ledger);
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(today, &sheet, &error)) << error.toStdString();
    EXPECT_EQ(sheet.totalAssets, Money("115"));
    EXPECT_EQ(sheet.totalLiabilities, Money("15"));
}
