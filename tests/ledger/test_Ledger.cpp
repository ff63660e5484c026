/*
 * Tests the writing, replacing, deleting and summing of ledger rows. Single rows and whole sets go
 * in under the session's tenant, branch and user, and are read back either with SQL or through the
 * balance. Period locks, heads of other tenants and forced statement failures supply the refusals,
 * after which the row counts must be unchanged. Writing joins a transaction the caller has open,
 * so the caller decides whether a document stays.
 */
#include "LedgerFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include <algorithm>

using namespace mdlLedger;

namespace {

class LedgerPostingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since the lookup below needs the tenant and its seeded
        // chart.
        LedgerTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        // A missing head would give 0, which posting refuses. Failing here stops the test before
        // such errors can mislead.
        ASSERT_GT(cash, 0);
    }
    int cash = 0;
};

// The odd minutes and seconds make a lost time of day visible when EntryDate is compared.
const QDateTime kWhen(QDate(2024, 3, 15), QTime(9, 30, 5));

} // namespace

TEST_F(LedgerPostingTest, WritesOneRowOfTheSessionWithTheGivenValues)
{
    // The quotes would break a statement that had the text pasted into it, so the narration must
    // travel as a bound value.
    const QString narration = QStringLiteral("O'Neil's 'deposit'");
    ASSERT_TRUE(PostLedger(kWhen, cash, Currency::FromRaw(123456), {}, "RECEIPT", 42, narration));
    auto rs = gConn.Query("SELECT * FROM tbl_Ledger");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    // Tenant, branch and user are not arguments of PostLedger; they are taken from the session.
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Int("BranchID"), branch);
    EXPECT_EQ(rs->Int("AddedBy"), user);
    EXPECT_EQ(rs->DateTime("EntryDate"), kWhen);
    EXPECT_EQ(rs->Int("AccountHeadID"), cash);
    EXPECT_EQ(rs->Money("Debit"), Currency::FromRaw(123456)) << "four decimals kept";
    EXPECT_EQ(rs->Money("Credit"), Currency());
    EXPECT_EQ(rs->Text("RefType"), "RECEIPT");
    EXPECT_EQ(rs->Int("RefID"), 42);
    EXPECT_EQ(rs->Text("Narration"), narration);
    EXPECT_EQ(rs->Date("LedgerDate"), kWhen.date()); // the business day of the document
    // The cash head belongs to no party, so the column stays NULL rather than 0.
    EXPECT_TRUE(rs->IsNull("PartyID"));
    EXPECT_FALSE(rs->Bool("IsReconciled"));
    // A successful posting shows nothing, which leaves the message about the document to the
    // caller.
    EXPECT_TRUE(msgs.texts.isEmpty());
}

// The balance is debits minus credits whatever the nature of the head's group.
TEST_F(LedgerPostingTest, BalancesAreDebitsMinusCreditsForEveryNature)
{
    struct Case {
        const char* group;
        QList<std::pair<int64_t, int64_t>> rows; // debit, credit
        int64_t balance;
    };
    const QList<Case> cases = {
        {"Cash & Bank", {}, 0}, // no rows
        {"Cash & Bank", {{500, 0}, {0, 200}}, 300}, // asset, debit balance
        {"PARTY PAYABLE", {{0, 900}, {100, 0}}, -800}, // liability, credits exceed
        {"Sales Income", {{0, 1500}}, -1500}, // income
        {"Operating Expenses", {{75, 0}, {25, 0}}, 100}, // expense
        {"Accounts Receivable", {{0, 0}, {40, 40}}, 0}, // zero rows and both sides on one row
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The counter gives a case its own head and, below, its own reference number. Balances and
        // line counts of different cases therefore cannot mix.
        const int head = AddHead(QStringLiteral("HEAD %1").arg(++n), GroupId(QString::fromUtf8(c.group)));
        for (const auto& [debit, credit] : c.rows)
            ASSERT_TRUE(PostLedger(kWhen, head, Units(debit), Units(credit), "TEST", n, "row"));
        // For the payable head the sum is (0 - 900) + (100 - 0) = -800. The sign is not turned
        // round for liabilities or income.
        EXPECT_EQ(GetAccountBalance(head), Units(c.balance));
        EXPECT_EQ(Lines("TEST", n).size(), c.rows.size()) << "zero and two-sided rows are written too";
    }
}

TEST_F(LedgerPostingTest, BalanceSpansBranchesAndDatesButNotTenants)
{
    const int otherTenant = AddTenant("OTHER");
    AddLedgerRow(cash, Units(100), {}, "A", 1);
    // The 0 stands for the test's own tenant, so that the branch after it can be given.
    AddLedgerRow(cash, Units(50), {}, "B", 2, 0, AddBranch(QStringLiteral("NORTH")));
    AddLedgerRow(cash, {}, Units(30), "C", 3);
    // This row sits on the very same head id, so the tenant condition alone keeps its 1000 out of
    // the balance.
    AddLedgerRow(cash, Units(1000), {}, "A", 1, otherTenant);
    AddLedgerRow(cash, Currency::FromRaw(1), {}, "A", 1); // 0.0001
    // 100 + 50 - 30 gives 120, and the smallest amount of 0.0001 must survive the summing.
    EXPECT_EQ(GetAccountBalance(cash), Units(120) + Currency::FromRaw(1));
}

TEST_F(LedgerPostingTest, PostingTheSameRowTwiceWritesTwoRows)
{
    // Posting does not look for an equal row. A caller that posts a document again has to remove
    // or replace its earlier rows, or the balance doubles as it does here, from 10 to 20.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PostLedger(kWhen, cash, Units(10), {}, "RECEIPT", 7, "same"));
    EXPECT_EQ(Lines("RECEIPT", 7).size(), 2);
    EXPECT_EQ(GetAccountBalance(cash), Units(20));
}

TEST_F(LedgerPostingTest, RefusesARowWithoutAnAccount)
{
    // 0 is what a failed head lookup gives, so it must not end up as a row on no account.
    EXPECT_FALSE(PostLedger(kWhen, 0, Units(10), {}, "RECEIPT", 7, "nowhere"));
    EXPECT_FALSE(PostLedger(kWhen, -3, Units(10), {}, "RECEIPT", 7, "nowhere"));
    EXPECT_EQ(LedgerCount(), 0);
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts.first().startsWith("PostLedger Error: "));
}

TEST_F(LedgerPostingTest, RowsBelongToTheCallersTransaction)
{
    {
        // The transaction's scope is the block: leaving it without a commit rolls back. The count
        // stands after the block, because inside it the two rows would still be visible.
        db::Transaction tx(gConn);
        ASSERT_TRUE(PostLedger(kWhen, cash, Units(10), {}, "RECEIPT", 1, "first"));
        ASSERT_TRUE(PostLedger(kWhen, cash, {}, Units(10), "RECEIPT", 1, "second"));
        // no commit: the document is dropped whole
    }
    EXPECT_EQ(LedgerCount(), 0);

    // A failing row reports itself; the caller's rollback takes the earlier row back too.
    {
        db::Transaction tx(gConn);
        ASSERT_TRUE(PostLedger(kWhen, cash, Units(10), {}, "RECEIPT", 2, "first"));
        gConn.FailNthStatement(1); // the transaction's first row read the period lock
        EXPECT_FALSE(PostLedger(kWhen, cash, {}, Units(10), "RECEIPT", 2, "second"));
    }
    EXPECT_EQ(LedgerCount(), 0);
    // One text for the whole test means that the rollback of the first block raised no message.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("PostLedger Error: "));
}

// A document's rows go in one statement, every one of them or none.
TEST_F(LedgerPostingTest, ASetOfRowsIsWrittenWholeInOneStatementOrNotAtAll)
{
    const int party = AddParty(QStringLiteral("ACME"), AddHead(QStringLiteral("ACME"), GroupId("Accounts Receivable")));
    const int partyHead = HeadId(QStringLiteral("ACME"));
    // Day, head and amounts vary between the rows; the reference and the narration "set" are
    // shared, as for the lines of one document.
    const auto row = [](int head, const QDate& day, Currency debit, Currency credit) {
        return DocumentRow{.ledgerDate = day, .accountHeadId = head, .debit = debit, .credit = credit,
                           .refType = QStringLiteral("DOC"), .refNo = QStringLiteral("D-1"), .refId = 1,
                           .narration = QStringLiteral("set")};
    };
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    QString error;
    // The later day is passed first, so a set that was sorted or given a single date would show in
    // the checks below.
    ASSERT_TRUE(PostDocumentRows({row(partyHead, QDate(2024, 5, 2), Units(30), {}),
                                  row(cash, QDate(2024, 5, 1), {}, Units(30))},
                                 &error))
        << error.toStdString();
    // Tracing ends before the next query, so the vector holds the statements of the posting and
    // nothing else.
    gConn.SetTrace(nullptr);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const db::TracedStatement& s) { return s.sql.startsWith("INSERT INTO tbl_Ledger"); }),
              1);
    // LedgerID follows the order of insertion, which has to be the order in which the rows were
    // passed.
    auto rs = gConn.Query("SELECT LedgerDate, PartyID, Description FROM tbl_Ledger WHERE RefType = 'DOC' "
                          "ORDER BY LedgerID");
    ASSERT_TRUE(rs && rs->RecordCount() == 2);
    EXPECT_EQ(rs->Date("LedgerDate"), QDate(2024, 5, 2));
    EXPECT_EQ(rs->Int("PartyID"), party) << "the party whose head it is";
    EXPECT_EQ(rs->Text("Description"), "set");
    rs->MoveNext();
    EXPECT_EQ(rs->Date("LedgerDate"), QDate(2024, 5, 1));
    EXPECT_TRUE(rs->IsNull("PartyID"));

    // The lock includes its last day: 31 March is closed and 2 April is open.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, ?, 'Close', ?)",
         {tenant, db::DateText(QDate(2024, 3, 31)), user});
    const int foreignHead = AddHead(QStringLiteral("THEIR CASH"), GroupId("Cash & Bank"), AddTenant("OTHER"));
    struct Case {
        const char* what;
        QList<DocumentRow> rows;
        const char* refusal;
    };
    // The first row of a set is valid and the second is at fault. Code that wrote row by row would
    // leave the first behind and raise the count from 2 to 3.
    const QList<Case> cases = {
        {"one row of the set in a locked month",
         {row(cash, QDate(2024, 4, 2), Units(5), {}), row(partyHead, QDate(2024, 3, 31), {}, Units(5))},
         "Cannot post on 31-Mar-2024"},
        {"a head of another tenant among the tenant's",
         {row(cash, QDate(2024, 4, 2), Units(5), {}), row(foreignHead, QDate(2024, 4, 2), {}, Units(5))},
         "Account head not found"},
        {"a row on no head", {row(cash, QDate(2024, 4, 2), Units(5), {}), row(0, QDate(2024, 4, 2), {}, Units(5))},
         "no account head for \"set\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied so that a text from the case before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(PostDocumentRows(c.rows, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.refusal))) << error.toStdString();
        EXPECT_EQ(LedgerCount(), 2) << "nothing of the set is written";
    }
    // This entry point takes the day as an argument, so the row carries none, and it reports by
    // message. The single text also shows that the refusals above came back through the error
    // string alone.
    EXPECT_FALSE(PostLedgerRows(QDateTime(QDate(2024, 4, 2), QTime(9, 0)), {row(foreignHead, {}, Units(5), {})}));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts.first(), "PostLedger Error: Account head not found");
    EXPECT_EQ(LedgerCount(), 2);
}

// A document's rows put in place of its earlier ones: the earlier ones' days are held to the
// lock too, and a refusal keeps them.
TEST_F(LedgerPostingTest, ReplacingADocumentsRowsKeepsTheOldOnesWhenRefused)
{
    const auto row = [this](const QDate& day, Currency debit, Currency credit) {
        return DocumentRow{.ledgerDate = day, .accountHeadId = cash, .debit = debit, .credit = credit,
                           .refType = QStringLiteral("DOC"), .refId = 1, .narration = QStringLiteral("doc")};
    };
    QString error;
    // With no earlier rows the replacement is a plain posting.
    ASSERT_TRUE(ReplaceDocumentRows("DOC", 1, {row(QDate(2024, 3, 10), Units(7), {})}, &error)) << error.toStdString();
    ASSERT_TRUE(ReplaceDocumentRows("DOC", 1, {row(QDate(2024, 3, 12), Units(8), {}), row(QDate(2024, 3, 12), {}, Units(8))},
                                    &error))
        << error.toStdString();
    EXPECT_EQ(Lines("DOC", 1).size(), 2);
    // The new rows cancel out, 8 - 8 = 0. Had the first row stayed, the balance would be 7.
    EXPECT_EQ(GetAccountBalance(cash), Currency());

    // The lock is added after the rows are in, since it would have refused them.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, ?, 'Close', ?)",
         {tenant, db::DateText(QDate(2024, 3, 31)), user});
    EXPECT_FALSE(ReplaceDocumentRows("DOC", 1, {row(QDate(2024, 4, 2), Units(9), {})}, &error));
    // The new row's day is open. The refusal names 12 March, the day of the rows that would have
    // been removed.
    EXPECT_TRUE(error.startsWith("Cannot post on 12-Mar-2024")) << error.toStdString();
    EXPECT_EQ(Lines("DOC", 1).size(), 2);
}

TEST_F(LedgerPostingTest, DeletesTheRowsOfOneReferenceOfTheTenant)
{
    const int otherTenant = AddTenant("OTHER");
    AddLedgerRow(cash, Units(1), {}, "RECEIPT", 5);
    // Same reference in another branch: a deletion covers the tenant's branches together.
    AddLedgerRow(cash, {}, Units(1), "RECEIPT", 5, 0, AddBranch(QStringLiteral("NORTH")));
    AddLedgerRow(cash, Units(2), {}, "RECEIPT", 6);
    AddLedgerRow(cash, Units(3), {}, "PAYMENT", 5);
    // Lines() does not see this row, as the empty result after the deletion shows, so its survival
    // is counted with a query for that tenant.
    AddLedgerRow(cash, Units(4), {}, "RECEIPT", 5, otherTenant);
    AddLedgerRow(cash, Units(5), {}, "OPENING", 0);
    AddLedgerRow(cash, Units(6), {}, "OPENING", 0);

    EXPECT_TRUE(DeleteLedgerEntries("RECEIPT", 5));
    EXPECT_TRUE(Lines("RECEIPT", 5).isEmpty());
    EXPECT_EQ(Lines("RECEIPT", 6).size(), 1);
    EXPECT_EQ(Lines("PAYMENT", 5).size(), 1);
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {otherTenant}).toInt(), 1);

    // Reference number 0 is matched like any other, and both opening rows go.
    EXPECT_TRUE(DeleteLedgerEntries("OPENING", 0));
    EXPECT_TRUE(Lines("OPENING", 0).isEmpty());
    EXPECT_TRUE(DeleteLedgerEntries("NOTHING", 9)) << "no rows is no error";
    EXPECT_TRUE(msgs.texts.isEmpty());

    gConn.FailNthStatement(1);
    EXPECT_FALSE(DeleteLedgerEntries("RECEIPT", 6));
    // The failed deletion leaves the row in place and is reported once.
    EXPECT_EQ(Lines("RECEIPT", 6).size(), 1);
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("DeleteLedgerEntries Error : "));
}

TEST_F(LedgerPostingTest, BalanceErrorsReadAsZero)
{
    // The head has a real balance of 10, so a result of 0 can come from the failed read alone. A
    // caller cannot tell the two apart by the value; the message is the sign.
    AddLedgerRow(cash, Units(10), {});
    gConn.FailNthStatement(1);
    EXPECT_EQ(GetAccountBalance(cash), Currency());
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("GetAccountBalance Error: "));
}
