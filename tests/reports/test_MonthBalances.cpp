#include "ReportFixture.h"
#include "ledger/mdlFiscalYear.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlMonthBalances.h"
#include "reports/mdlTrialBalance.h"
#include "schema/mdlKeptSumTriggers.h"
#include <QMap>
#include <algorithm>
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
        ExpectTheLedgersFigures({Day("2023-11-30"), Day("2023-12-31"), Day("2024-01-31"), Day("2024-02-15"),
                                 Day("2024-02-29"), Day("2024-03-01"), Day("2024-03-31"), Day("2024-06-30"),
                                 QDate::currentDate()});
    }
    void ExpectTheLedgersFigures(const QList<QDate>& days) const
    {
        for (const QDate& day : days) {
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
        // The years before the last month's are read from their carry, made again from the months kept.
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

// A month summed again writes only the heads whose sums changed, came or went, so the carry's
// triggers move for those alone: each head's kept row of the month is left as it stood (the same
// row, not one deleted and written again) unless its sums changed; another tenant's months are its own.
TEST_F(MonthBalancesTest, AMonthSummedAgainWritesOnlyTheHeadsWhoseSumsChanged)
{
    const int other = AddTenant("OTHERCO");
    const int otherCash = AddHead(QStringLiteral("Other Cash"), AddTypedGroup(QStringLiteral("Other Assets"), "ASSET", other), other);
    const int otherCapital =
        AddHead(QStringLiteral("Other Capital"), AddTypedGroup(QStringLiteral("Other Capital"), "EQUITY", other), other);
    Post({cash, "2024-02-05 10:00:00", "100"});
    Post({capital, "2024-02-05 10:00:00", "0", "100"});
    const int salesRow = Post({receivable, "2024-02-12 10:00:00", "40"});
    Post({sales, "2024-02-12 10:00:00", "0", "40"});
    Post({office, "2024-02-20 10:00:00", "25", "0", "TEST", 3});
    Post({bank, "2024-02-20 10:00:00", "0", "25", "TEST", 3});
    Post({otherCash, "2024-02-07 10:00:00", "70", "0", "TEST", 1, {}, other});
    Post({otherCapital, "2024-02-07 10:00:00", "0", "70", "TEST", 1, {}, other});
    const auto keepOthers = [other] { ASSERT_TRUE(mdlMonthBalances::KeepMissingMonths(other, [](const QDate&) {})); };
    keepOthers();
    ExpectTheLedgersFigures();

    // Each head's row of February 2024 as it is stored (its place on disk and its sums).
    const QString place = gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(ctid AS TEXT)")
                                                                         : QStringLiteral("CAST(rowid AS TEXT)");
    const auto february = [&](int tenantId) {
        QMap<int, QString> rows;
        for (auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID, %1 AS Place, Debit, Credit FROM tbl_LedgerMonth "
                                                  "WHERE TenantID = ? AND MonthStart = ? AND AccountHeadID > 0")
                                       .arg(place),
                                   {tenantId, "2024-02-01"});
             rs && !rs->Eof(); rs->MoveNext())
            rows.insert(rs->Int(QStringLiteral("AccountHeadID")),
                        rs->Text(QStringLiteral("Place")) + QLatin1Char(' ') + rs->Money(QStringLiteral("Debit")).Format()
                            + QLatin1Char('/') + rs->Money(QStringLiteral("Credit")).Format());
        return rows;
    };
    const auto written = [](const QMap<int, QString>& before, const QMap<int, QString>& after) {
        QList<int> heads;
        for (auto it = before.begin(); it != before.end(); ++it)
            if (after.value(it.key()) != it.value())
                heads << it.key();
        for (auto it = after.begin(); it != after.end(); ++it)
            if (!before.contains(it.key()))
                heads << it.key();
        std::sort(heads.begin(), heads.end());
        return heads;
    };
    struct Step {
        const char* what;
        std::function<void()> write;
        QList<int> written;      // the signed-in tenant's heads
        QList<int> otherWritten; // the other tenant's
    };
    const Step steps[] = {
        {"a back-dated posting on two heads",
         [&] {
             Post({cash, "2024-02-25 10:00:00", "15"});
             Post({capital, "2024-02-25 10:00:00", "0", "15"});
         },
         {cash, capital},
         {}},
        {"a head new to the month",
         [&] {
             Post({bank, "2024-02-26 10:00:00", "500", "0", "TEST", 7});
             Post({loan, "2024-02-26 10:00:00", "0", "500", "TEST", 7});
         },
         {bank, loan},
         {}},
        {"a correction that leaves the sums as they were",
         [&] {
             Exec("UPDATE tbl_Ledger SET Debit = 41 WHERE LedgerID = ?", {salesRow});
             Exec("UPDATE tbl_Ledger SET Debit = 40, LedgerDate = '2024-02-14' WHERE LedgerID = ?", {salesRow});
         },
         {},
         {}},
        {"a head whose rows of the month all went away",
         [&] { Exec("DELETE FROM tbl_Ledger WHERE TenantID = ? AND RefID = 7", {tenant}); },
         {bank, loan},
         {}},
        {"a posting moved out of the month",
         [&] { Exec("UPDATE tbl_Ledger SET LedgerDate = '2024-03-02' WHERE TenantID = ? AND RefID = 3", {tenant}); },
         {bank, office},
         {}},
        {"another tenant's back-dated posting",
         [&] {
             Post({otherCash, "2024-02-27 10:00:00", "9", "0", "TEST", 1, {}, other});
             Post({otherCapital, "2024-02-27 10:00:00", "0", "9", "TEST", 1, {}, other});
         },
         {},
         {otherCash, otherCapital}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QMap<int, QString> ours = february(tenant);
        const QMap<int, QString> theirs = february(other);
        step.write();
        ExpectTheLedgersFigures();
        keepOthers();
        EXPECT_EQ(written(ours, february(tenant)), step.written);
        EXPECT_EQ(written(theirs, february(other)), step.otherWritten);
        EXPECT_EQ(MonthsNotKept(), QStringList());
        const auto [carry, ledger] = CarryAndLedger();
        EXPECT_EQ(carry, ledger);
    }
    // The other tenant's kept February is its own ledger's.
    EXPECT_EQ(february(other).value(otherCash).section(QLatin1Char(' '), 1), QStringLiteral("79.00/0.00"));
}

// The carry stands at the start of the last month's year: a statement of this year adds the months
// since to it, one of the year before takes that year's months away, and one further back reads the
// months alone; each agrees with the ledger's sums.
TEST_F(MonthBalancesTest, AStatementOfTheLastTwoYearsReadsTheCarryForwardOrBack)
{
    const QDate current(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDate carriedTo(current.addMonths(-1).year(), 1, 1);
    const QDate first = carriedTo.addMonths(-15);
    for (QDate m = first; m < current; m = m.addMonths(1)) {
        const QString at = m.addDays(9).toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
        const QByteArray amount = QByteArray::number(m.month() * 10 + m.year() % 7);
        Post({cash, at, amount.constData()});
        Post({m.month() % 2 == 0 ? sales : capital, at, "0", amount.constData()});
        Post({office, at, "3"});
        Post({bank, at, "0", "3"});
    }
    // A day, and how many of its two statements (the balance sheet as at it, the trial balance of its
    // month, whose brought-forward is as at its fiscal year's start) read the carry.
    const QDate yearAgo = carriedTo.addMonths(-12);
    ExpectTheLedgersFigures({QDate::currentDate()}); // every month kept, and the carry made up to its place
    const std::pair<QDate, int> cases[] = {
        {carriedTo.addMonths(-15).addDays(20), 0},
        {yearAgo.addDays(-1), 1},
        {yearAgo.addDays(20), mdlFiscalYear::YearStart(yearAgo, mdlFiscalYear::StartMonth()) >= yearAgo ? 2 : 1},
        {carriedTo.addMonths(-6).addDays(-1), 1 + (mdlFiscalYear::YearStart(carriedTo.addMonths(-7), mdlFiscalYear::StartMonth()) >= yearAgo)},
        {carriedTo.addDays(-1), 2},
        {carriedTo.addMonths(2).addDays(-1), 2},
        {QDate::currentDate(), 2},
    };
    for (const auto& [day, carrying] : cases) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        ExpectTheLedgersFigures({day});
        gConn.SetTrace(nullptr);
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                                [](const db::TracedStatement& s) {
                                    return s.sql.startsWith(QStringLiteral("SELECT h.AccountHeadID"))
                                        && s.sql.contains(QStringLiteral("tbl_LedgerCarry"));
                                }),
                  carrying);
    }
    EXPECT_EQ(db::ToDate(ExecScalar(QStringLiteral("SELECT LastMonth FROM tbl_LedgerCarry WHERE TenantID = ? "
                                                   "AND AccountHeadID = 0"),
                                    {tenant})),
              carriedTo.addMonths(-1));
}
