#include "print/mdlLedgerStatementPrintData.h"
#include "ReportFixture.h"
#include "reports/mdlLedgerStatement.h"
#include "reports/mdlPartyAging.h"
#include "core/db/mdlDB.h"
#include <algorithm>
#include <functional>

namespace {

class LedgerStatementTest : public ReportTest {
public:
    using Statement = mdlLedgerStatement::Statement;
    using Line = mdlLedgerStatement::Line;

protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        customerHead = AddHead(QStringLiteral("ACME TRADING"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
        supplierHead = AddHead(QStringLiteral("GLOBEX"), GroupId(QStringLiteral("PARTY PAYABLE")));
        customer = AddParty(QStringLiteral("ACME TRADING"), customerHead);
        supplier = AddParty(QStringLiteral("GLOBEX"), supplierHead);
        Exec("UPDATE tbl_Party SET PartyType = 'SUPPLIER', IsCustomer = 0, IsActive = 0 WHERE PartyID = ?", {supplier});
    }

public:
    Statement Load(int partyId, const char* from, const char* to)
    {
        Statement s;
        QString error;
        EXPECT_TRUE(mdlLedgerStatement::LoadLedgerStatement(partyId, Day(from), Day(to), &s, &error)) << error.toStdString();
        return s;
    }
    static QStringList Narrations(const Statement& s)
    {
        QStringList texts;
        for (const Line& line : s.lines)
            texts << line.narration;
        return texts;
    }

    int customerHead = 0;
    int supplierHead = 0;
    int customer = 0;
    int supplier = 0;
};

} // namespace

TEST_F(LedgerStatementTest, ListsThePartysRowsByTimeWithARunningBalanceAndTheClosingSide)
{
    Post({customerHead, "2024-03-31 18:00:00", "0", "1500", "RECEIPT", 7, "late receipt"});
    Post({customerHead, "2024-03-31 09:00:00", "600", "0", "SALESINVOICE", 3, "same day, first"});
    Post({customerHead, "2024-03-31 09:00:00", "400", "0", "SALESINVOICE", 4, "same time, next id"});
    Post({customerHead, "2024-02-29 23:59:59", "999", "0", "SALESINVOICE", 1, "before the period"});
    Post({customerHead, "2024-04-01 00:00:00", "999", "0", "SALESINVOICE", 2, "after the period"});
    Post({cash, "2024-03-31 18:00:00", "1500", "0", "RECEIPT", 7, "the cash side"});

    const Statement s = Load(customer, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Narrations(s), (QStringList{"same day, first", "same time, next id", "late receipt"}));
    ASSERT_EQ(s.lines.size(), 3);
    EXPECT_EQ(s.opening, Money("999")); // brought forward from February
    EXPECT_EQ(s.lines.at(0).balance, Money("1599"));
    EXPECT_EQ(s.lines.at(1).balance, Money("1999"));
    EXPECT_EQ(s.lines.at(2).balance, Money("499"));
    EXPECT_EQ(s.lines.at(2).refType, "RECEIPT");
    EXPECT_EQ(s.lines.at(2).refId, 7);
    EXPECT_EQ(s.lines.at(2).entryDate, Day("2024-03-31"));
    EXPECT_EQ(s.totalDebit, Money("1000"));
    EXPECT_EQ(s.totalCredit, Money("1500"));
    EXPECT_EQ(mdlLedgerStatement::Closing(s), Money("499"));
    EXPECT_EQ(mdlLedgerStatement::ClosingSide(s), "Dr");

    const Statement nothing = Load(customer, "2024-01-01", "2024-01-31");
    EXPECT_TRUE(nothing.lines.isEmpty());
    EXPECT_EQ(mdlLedgerStatement::ClosingSide(nothing), "Dr") << "0 is on the debit side";
    EXPECT_TRUE(Load(customer, "2024-03-31", "2024-03-01").lines.isEmpty()) << "From after To is an empty period";
}

TEST_F(LedgerStatementTest, AllPartiesCoverEveryPartyHeadOfTheTenantAndNothingElse)
{
    Post({customerHead, "2024-03-02 10:00:00", "100", "0", "SALESINVOICE", 1, "customer"});
    Post({supplierHead, "2024-03-03 10:00:00", "0", "40", "GRN", 1, "inactive supplier"});
    Post({cash, "2024-03-04 10:00:00", "60", "0", "RECEIPT", 1, "not a party head"});
    const int other = AddTenant("OTHER");
    const int alienHead = AddHead(QStringLiteral("ALIEN"), AddTypedGroup(QStringLiteral("R"), "ASSET", other), other);
    const int alien = AddParty(QStringLiteral("ALIEN"), alienHead, other);
    Post({alienHead, "2024-03-05 10:00:00", "5", "0", "SALESINVOICE", 1, "other tenant", other});
    Post({customerHead, "2024-03-06 10:00:00", "5", "0", "SALESINVOICE", 1, "other tenant on our head", other});

    const Statement all = Load(0, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Narrations(all), (QStringList{"customer", "inactive supplier"}));
    EXPECT_EQ(mdlLedgerStatement::Closing(all), Money("60"));
    EXPECT_TRUE(Load(alien, "2024-03-01", "2024-03-31").lines.isEmpty()) << "another tenant's party";
    EXPECT_TRUE(Load(AddParty(QStringLiteral("NO HEAD"), 0), "2024-03-01", "2024-03-31").lines.isEmpty());
}

// A month's statement opens with what the party owed before it (her opening included), so it
// closes with what the aging and the printed statement say she owes.
TEST_F(LedgerStatementTest, AMonthBringsForwardWhatWasOwedBeforeItAndClosesWithTheAgingAndThePrint)
{
    Exec("UPDATE tbl_AccountHead SET OpeningBalance = 0 WHERE AccountHeadID = ?", {customerHead});
    Post({customerHead, "2024-11-30 00:00:00", "300", "0", "OPENING", customer, "Opening balance"});
    Post({capital, "2024-11-30 00:00:00", "0", "300", "OPENING", customer, "Opening balance"});
    Post({customerHead, "2024-12-05 10:00:00", "50", "0", "SALESINVOICE", 1, "Invoice 1"});
    Post({customerHead, "2024-12-20 10:00:00", "0", "16.50", "RECEIPT", 1, "Receipt 1"});
    Post({customerHead, "2025-01-02 10:00:00", "99", "0", "SALESINVOICE", 2, "after the month"});
    Exec("UPDATE tbl_Ledger SET PartyID = ? WHERE AccountHeadID = ?", {customer, customerHead});

    const struct {
        int party;
        const char* from;
        const char* opening;
        const char* closing;
    } cases[] = {
        {customer, "2024-12-01", "300", "333.50"},
        {customer, "2024-11-30", "0", "333.50"}, // the opening's own day lists it
        {0, "2024-12-01", "300", "333.50"},      // every party: the capital side is no party's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const Statement s = Load(c.party, c.from, "2024-12-31");
        EXPECT_EQ(s.opening, Money(c.opening));
        EXPECT_EQ(mdlLedgerStatement::Closing(s), Money(c.closing));
        EXPECT_EQ(s.lines.last().balance, Money(c.closing));
    }
    EXPECT_EQ(Load(customer, "2025-02-01", "2025-02-28").lines.size(), 0);
    EXPECT_EQ(mdlLedgerStatement::Closing(Load(customer, "2025-02-01", "2025-02-28")), Money("432.50"));

    mdlPartyAging::Aging aging;
    QString error;
    ASSERT_TRUE(mdlPartyAging::Run(mdlPartyAging::Side::Customer, Day("2024-12-31"), customer, false, &aging, &error))
        << error.toStdString();
    EXPECT_EQ(aging.total, Money("333.50"));
    const mdlPrintEngine::PrintData printed =
        mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(customer, Day("2024-12-01"), Day("2024-12-31"));
    EXPECT_EQ(printed.Value("OPENING_BALANCE"), "300.00");
    EXPECT_EQ(printed.Value("CLOSING_BALANCE"), "333.50");
}

// Every party's rows of years: the screen is handed one window of them, and a row far down
// carries its running balance from the balance brought forward.
TEST_F(LedgerStatementTest, EveryPartysLongStatementIsReadAWindowAtATime)
{
    Post({customerHead, "2024-02-01 09:00:00", "50", "0", "SALESINVOICE", 1, "brought forward"});
    for (int i = 0; i < 450; ++i) {
        const QString at =
            QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (i % 3 == 2)
            Post({supplierHead, at, "0", "1", QStringLiteral("PURCHASE"), i, QStringLiteral("bill")});
        else
            Post({customerHead, at, "2", "0", QStringLiteral("SALESINVOICE"), i, QStringLiteral("sale")});
    }
    std::vector<db::TracedStatement> statements;
    gConn.SetTrace(&statements);
    const Statement s = Load(0, "2024-03-01", "2024-03-31");
    const Line first = s.lines.at(0);
    gConn.SetTrace(nullptr);
    ASSERT_EQ(s.lines.size(), 450);
    int windows = 0;
    for (const db::TracedStatement& statement : statements)
        if (statement.sql.contains(QStringLiteral(" OVER ")))
            windows += statement.sql.endsWith(QStringLiteral("LIMIT 200 OFFSET 0")) ? 1 : 100;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(first.balance, Money("52"));
    EXPECT_EQ(s.lines.at(301).balance, Money("354")); // 202 sales of 2 and 100 bills of 1 on 50
    EXPECT_EQ(s.totalDebit, Money("600"));
    EXPECT_EQ(s.totalCredit, Money("150"));
    EXPECT_EQ(mdlLedgerStatement::Closing(s), Money("500"));
}

namespace {

class KeptBroughtForwardTest : public LedgerStatementTest {
public:
    // The heads' openings and every dated row of the party's head (every party's when 0) before `from`, summed plainly.
    Currency PlainSum(int partyId, const QDate& from) const
    {
        const QString heads = QStringLiteral("SELECT p.AccountHeadID FROM tbl_Party p WHERE p.TenantID = ?")
                              + (partyId > 0 ? QStringLiteral(" AND p.PartyID = %1").arg(partyId) : QString());
        const Currency rows = Currency::FromVariant(ExecScalar(
            QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM tbl_Ledger WHERE TenantID = ? "
                           "AND LedgerDate < ? AND AccountHeadID IN (%1)")
                .arg(heads),
            {tenant, db::DateText(from), tenant}));
        const Currency own = Currency::FromVariant(ExecScalar(
            QStringLiteral("SELECT COALESCE(SUM(CASE WHEN OpeningType = 'CR' THEN -OpeningBalance ELSE OpeningBalance END), 0) "
                           "FROM tbl_AccountHead WHERE TenantID = ? AND AccountHeadID IN (%1)")
                .arg(heads),
            {tenant, tenant}));
        return rows + own;
    }
    static QString At(const QDate& day) { return day.toString(Qt::ISODate) + QStringLiteral(" 10:00:00"); }
};

} // namespace

// The balance brought forward reads the months kept (the years before the last two from their carry)
// and the rows since, and stays the ledger's own sum whatever is written, wherever the period starts.
TEST_F(KeptBroughtForwardTest, TheBroughtForwardIsTheLedgersSumAcrossKeptAndUnkeptMonths)
{
    const QDate today = QDate::currentDate();
    const QDate month(today.year(), today.month(), 1);
    const QDate carried(today.year() - 4, 3, 10);   // carried years
    const QDate lastYears(today.year() - 1, 5, 20); // kept months, not carried
    Exec("UPDATE tbl_AccountHead SET OpeningBalance = 70, OpeningType = 'CR' WHERE AccountHeadID = ?", {supplierHead});
    const int other = AddTenant("OTHER");
    const int alienHead = AddHead(QStringLiteral("ALIEN"), AddTypedGroup(QStringLiteral("R"), "ASSET", other), other);
    AddParty(QStringLiteral("ALIEN"), alienHead, other);
    const int laterHead = AddHead(QStringLiteral("GLOBEX NEW"), GroupId(QStringLiteral("PARTY PAYABLE")));
    int charge = 0;
    const struct {
        const char* what;
        std::function<void()> write;
    } steps[] = {
        {"postings over the years",
         [&] {
             charge = Post({customerHead, At(carried), "500", "0", "SALESINVOICE", 1});
             Post({customerHead, At(carried.addMonths(13)), "0", "120", "RECEIPT", 2});
             Post({supplierHead, At(lastYears), "0", "300", "GRN", 3});
             Post({customerHead, At(lastYears.addDays(-1)), "80.25", "0", "SALESINVOICE", 4});
             Post({cash, At(lastYears), "999", "0", "RECEIPT", 2}); // no party's head
             Post({laterHead, At(carried), "0", "40", "GRN", 5});
         }},
        {"a posting back-dated into the carried years",
         [&] { Post({customerHead, At(carried.addDays(-40)), "33", "0", "SALESINVOICE", 6}); }},
        {"a reversal in a later month and a cancel",
         [&] {
             Post({customerHead, At(lastYears.addMonths(1)), "0", "500", "REVERSAL", 1});
             Exec("DELETE FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'GRN' AND RefID = 3", {tenant});
         }},
        {"a row of no business day",
         [&] {
             Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, AccountHeadID, Debit, Credit) VALUES (?, ?, ?, 999, 0)",
                  {tenant, branch, customerHead});
         }},
        {"postings of the current month", [&] { Post({customerHead, At(month), "12", "0", "SALESINVOICE", 7}); }},
        {"another tenant's rows, on its head and on ours",
         [&] {
             Post({alienHead, At(carried), "5", "0", "SALESINVOICE", 1, {}, other});
             Post({customerHead, At(lastYears), "7", "0", "SALESINVOICE", 1, {}, other});
         }},
        {"a party moved to another head, an amount changed",
         [&] {
             Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {laterHead, supplier});
             Exec("UPDATE tbl_Ledger SET Debit = 450 WHERE LedgerID = ?", {charge});
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        for (const QDate& from : {carried, carried.addMonths(1).addDays(-carried.day() + 1), lastYears, month, today,
                                  today.addDays(1)}) {
            for (const int party : {0, customer, supplier}) {
                SCOPED_TRACE(QStringLiteral("from %1, party %2").arg(from.toString(Qt::ISODate)).arg(party).toStdString());
                Statement s;
                QString error;
                ASSERT_TRUE(mdlLedgerStatement::LoadLedgerStatement(party, from, today, &s, &error)) << error.toStdString();
                EXPECT_EQ(s.opening, PlainSum(party, from));
            }
        }
    }
    // Read from what is kept: the carry for the first years, the months since, the rows of the month alone.
    std::vector<db::TracedStatement> statements;
    gConn.SetTrace(&statements);
    Statement s;
    QString error;
    ASSERT_TRUE(mdlLedgerStatement::LoadLedgerStatement(0, lastYears, today, &s, &error)) << error.toStdString();
    gConn.SetTrace(nullptr);
    const auto readsCarry = std::any_of(statements.begin(), statements.end(), [](const db::TracedStatement& t) {
        return t.sql.contains(QStringLiteral("FROM tbl_LedgerCarry k")) && t.sql.contains(QStringLiteral("FROM tbl_LedgerMonth m"));
    });
    EXPECT_TRUE(readsCarry);
}
