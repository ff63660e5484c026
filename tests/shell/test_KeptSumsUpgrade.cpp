#include "MsgBoxRecorder.h"
#include "RunOnceFixture.h"
#include "TestDatabases.h"
#include "core/mdlSystemKeys.h"
#include "shell/mdlDatabaseUpgrade.h"
#include "shell/mdlInitDB.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace RunOnceFixture;

namespace {

// A database of an earlier release holding a tenant's ledger or ticket lines of three years, none
// of it kept: its upgrade sums them, telling the start's window, so the first screen after it reads
// them at once.
class KeptSumsUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = TestDatabases::NewDatabaseSettings();
        QString error;
        ASSERT_TRUE(TestDatabases::CreateFromTemplate(settings, &error)) << error.toStdString();
        TestDatabases::Use(settings);
        ASSERT_TRUE(gConn.Open(settings, &error)) << error.toStdString();
        mdlInitDB::SetProgressReporter([this](int, const QString& t) { texts << t; });
    }
    void TearDown() override
    {
        mdlInitDB::SetProgressReporter({});
        gConn.Close();
        TestDatabases::Drop(settings);
        for (const char* release : {"5.24.25", "5.24.26"})
            QFile::remove(mdlDatabaseUpgrade::BackupPath(settings.path, QString::fromLatin1(release)));
    }

    static int Scalar(const QString& sql, const QVariantList& params = {})
    {
        return ExecScalar(sql, params).toInt();
    }
    static int AddTenant(const char* code)
    {
        EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES (?, ?, 1)",
                                  {QString::fromLatin1(code), QString::fromLatin1(code)}));
        return Scalar("SELECT TenantID FROM tbl_Tenant WHERE TenantCode = ?", {QString::fromLatin1(code)});
    }
    // The database started by today's program as one of schema `release` left it.
    static bool StartFrom(const char* release)
    {
        if (!mdlSystemKeys::WriteSystemKey("SCHEMA_VERSION", QString::fromLatin1(release)))
            return false;
        gConn.Close();
        return mdlInitDB::InitDatabase();
    }
    static QDate CurrentMonth()
    {
        return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    }
    // The months from January of `year` up to the current one, which is never kept.
    static int MonthsBeforeCurrentFrom(int year)
    {
        int months = 0;
        for (QDate m(year, 1, 1); m < CurrentMonth(); m = m.addMonths(1))
            ++months;
        return months;
    }

    // The fifteenth of January three years ago: the first day of AddThreeYearsOfRows.
    static QDate FirstDay() { return QDate(QDate::currentDate().year() - 3, 1, 15); }
    // A customer's charge a month from FirstDay up to today, on Debtors against Sales, written
    // as another tool would: the ledger's triggers unmark their months and nothing sums them.
    static void AddThreeYearsOfRows(int tenant, int* debtors, int* party)
    {
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'Debtors', 1), "
                                  "(?, 'Sales', 1)",
                                  {tenant, tenant}));
        *debtors = Scalar("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Debtors'",
                          {tenant});
        const int sales = Scalar("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Sales'",
                                 {tenant});
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsCustomer, IsActive) "
                                  "VALUES (?, 'KEPT CUSTOMER', ?, 1, 1)",
                                  {tenant, *debtors}));
        *party = Scalar("SELECT PartyID FROM tbl_Party WHERE TenantID = ?", {tenant});
        for (QDate day = FirstDay(); day < QDate::currentDate(); day = day.addMonths(1))
            ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Ledger (TenantID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
                                      "Debit, Credit) VALUES (?, ?, ?, ?, ?, 10, 0), (?, ?, ?, ?, 0, 0, 10)",
                                      {tenant, db::DateText(day), db::DateText(day), *debtors, *party, tenant,
                                       db::DateText(day), db::DateText(day), sales}));
    }

    db::ConnectionSettings settings;
    MsgBoxRecorder msgs;
    OwnDataFolder folder;
    QStringList texts;

    // The years before the last month's are carried: a head's carry holds its rows before them.
    static void ExpectTheCarry(int tenant, int head)
    {
        const QDate carriedTo(CurrentMonth().addMonths(-1).year(), 1, 1);
        EXPECT_EQ(db::ToDate(ExecScalar("SELECT LastMonth FROM tbl_LedgerCarry WHERE TenantID = ? AND AccountHeadID = 0",
                                        {tenant})),
                  carriedTo.addMonths(-1));
        const int ledger = Scalar("SELECT CAST(SUM(Debit) AS INTEGER) FROM tbl_Ledger WHERE TenantID = ? "
                                  "AND AccountHeadID = ? AND LedgerDate < ?",
                                  {tenant, head, db::DateText(carriedTo)});
        EXPECT_GT(ledger, 0);
        EXPECT_EQ(Scalar("SELECT CAST(Debit AS INTEGER) FROM tbl_LedgerCarry WHERE TenantID = ? AND AccountHeadID = ?",
                         {tenant, head}),
                  ledger);
    }
};

} // namespace

TEST_F(KeptSumsUpgradeTest, TheUpgradeKeepsTheMonthsAndThePartiesOfAStoredLedger)
{
    const int tenant = AddTenant("KEPT");
    ASSERT_GT(tenant, 0);
    int debtors = 0;
    int party = 0;
    AddThreeYearsOfRows(tenant, &debtors, &party);
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_LedgerMonth") && gConn.Execute("DELETE FROM tbl_LedgerParty"));
    ASSERT_TRUE(StartFrom("5.24.25"));
    const QDate first = FirstDay();
    EXPECT_TRUE(texts.contains(QStringLiteral("Summing the ledger's months: %1...").arg(first.year() + 1)))
        << texts.join('\n').toStdString();
    const QDate current = CurrentMonth();
    const int months = MonthsBeforeCurrentFrom(first.year());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = 0", {tenant}), months);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = -1", {tenant}), 1);
    EXPECT_EQ(Scalar("SELECT CAST(SUM(Debit) AS INTEGER) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = ?",
                     {tenant, debtors}),
              Scalar("SELECT CAST(SUM(Debit) AS INTEGER) FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ? "
                     "AND LedgerDate < ?",
                     {tenant, debtors, db::DateText(current)}));
    EXPECT_EQ(Scalar("SELECT CAST(Debit AS INTEGER) FROM tbl_LedgerParty WHERE TenantID = ? AND PartyID = ?", {tenant, party}),
              Scalar("SELECT CAST(SUM(Debit) AS INTEGER) FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ?", {tenant, party}));
    EXPECT_EQ(Scalar("SELECT UpToLedgerID FROM tbl_LedgerParty WHERE TenantID = ? AND PartyID = 0", {tenant}),
              Scalar("SELECT MAX(LedgerID) FROM tbl_Ledger"));
    ExpectTheCarry(tenant, debtors);
}

// Rows that came in without the program (an import, a restore, another tool) on a current database:
// the start keeps their months, telling its window, so the first statement read after it waits for
// none; a start that then finds them kept reads no ledger row.
TEST_F(KeptSumsUpgradeTest, ARoutineStartKeepsTheMonthsOfRowsWrittenWithoutTheProgram)
{
    const int tenant = AddTenant("IMPORTED");
    ASSERT_GT(tenant, 0);
    int debtors = 0;
    int party = 0;
    AddThreeYearsOfRows(tenant, &debtors, &party);
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ?", {tenant}), 0);
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    EXPECT_TRUE(texts.contains(QStringLiteral("Summing the ledger's months: %1...").arg(FirstDay().year() + 1)))
        << texts.join('\n').toStdString();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = 0", {tenant}),
              MonthsBeforeCurrentFrom(FirstDay().year()));
    EXPECT_EQ(Scalar("SELECT CAST(SUM(Debit) AS INTEGER) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = ?",
                     {tenant, debtors}),
              Scalar("SELECT CAST(SUM(Debit) AS INTEGER) FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ? "
                     "AND LedgerDate < ?",
                     {tenant, debtors, db::DateText(CurrentMonth())}));
    ExpectTheCarry(tenant, debtors);

    texts.clear();
    std::vector<db::TracedStatement> trace;
    gConn.Close();
    gConn.SetTrace(&trace);
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    gConn.SetTrace(nullptr);
    EXPECT_FALSE(texts.contains(QStringLiteral("Summing the ledger's months...")));
    // Only the marks are asked: no month is summed or written again.
    for (const db::TracedStatement& statement : trace) {
        if (statement.sql.contains(QStringLiteral("tbl_LedgerMonth"))) {
            EXPECT_TRUE(statement.sql.startsWith(QStringLiteral("SELECT"))
                        && !statement.sql.contains(QStringLiteral("tbl_Ledger ")))
                << statement.sql.toStdString();
        }
    }

    // Its months kept but no carry, as a database the previous release kept stands: the start makes it.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_LedgerCarry"));
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    ExpectTheCarry(tenant, debtors);
}

TEST_F(KeptSumsUpgradeTest, TheUpgradeKeepsTheMonthsOfStoredTicketLines)
{
    const int tenant = AddTenant("TICKETS");
    ASSERT_GT(tenant, 0);
    const QDate first(QDate::currentDate().year() - 3, 1, 15);
    for (QDate day = first; day <= QDate::currentDate(); day = day.addMonths(1)) {
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, Status) "
                                  "VALUES (?, 'INV', ?, 'SOLD')",
                                  {tenant, db::DateText(day)}));
        const int invoice = Scalar("SELECT MAX(InvoiceID) FROM tbl_TicketInvoice");
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, SupplierPartyID, SellingPrice, Profit) "
                                  "VALUES (?, ?, 7, 100, 10)",
                                  {invoice, tenant}));
    }
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_TicketMonth"));
    ASSERT_TRUE(StartFrom("5.24.26"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Summing the ticket lines' months: %1...").arg(first.year() + 1)))
        << texts.join('\n').toStdString();
    const QDate current = CurrentMonth();
    const int months = MonthsBeforeCurrentFrom(first.year());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_TicketMonth WHERE TenantID = ? AND GroupKind = 0", {tenant}), months);
    // Each kind sums every line before the current month once.
    EXPECT_EQ(Scalar("SELECT CAST(SUM(Selling) AS INTEGER) FROM tbl_TicketMonth WHERE TenantID = ? AND GroupKind = 2 "
                     "AND GroupKey = 7",
                     {tenant}),
              Scalar("SELECT CAST(SUM(i.SellingPrice) AS INTEGER) FROM tbl_TicketItem i JOIN tbl_TicketInvoice v "
                     "ON v.InvoiceID = i.InvoiceID WHERE v.TenantID = ? AND v.DocumentDate < ?",
                     {tenant, db::DateText(current)}));
}
