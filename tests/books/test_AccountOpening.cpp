/*
 * Posts opening balances on account heads and checks the ledger, the audit trail and the totals
 * after each success, refusal or failure. A posting is a pair of ledger rows, one on the chosen
 * head and one on the equity head that takes the other side, so the tests count rows before and
 * after to show that a pair is written whole or not at all. Most postings go through the fixture's
 * Post, which gives no date; the correction test calls PostOpening itself to set one.
 */
#include "LedgerFixture.h"
#include "books/mdlAccountOpening.h"
#include "books/mdlOpeningPartyBalance.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"

namespace {

namespace ao = mdlAccountOpening;

class AccountOpeningTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        loan = AddHead(QStringLiteral("Bank Loan"), GroupId(QStringLiteral("Liabilities")));
        Grant({"OPENING_BALANCE_POST", "OPENING_BALANCE_ENTRY"});
    }

    // The reason for a refusal is always collected but handed on only when the caller asks for it.
    // Side and narration default to a debit with no text.
    static ao::PostResult Post(int head, const char* amount, ao::Side side = ao::Side::Debit,
                               const QString& narration = {}, QString* message = nullptr)
    {
        QString text;
        const auto result = ao::PostOpening({head, side, QString::fromLatin1(amount), narration}, &text);
        if (message)
            *message = text;
        return result;
    }
    // Counts across all tenants. One posting adds 1 to the count of its own head but 2 to the
    // count without a head, because the equity row carries the same RefType.
    static int Openings(int head = 0)
    {
        return head ? Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE' AND AccountHeadID = ?",
                            {head})
                    : Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE'");
    }
    static int Audits() { return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Ledger'"); }
    // Looks the head up by name within the tenant, so a second equity head made by mistake would
    // show as 2.
    int EquityHeads() const
    {
        return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Opening Balance Equity'",
                     {tenant});
    }

    int cash = 0;
    int loan = 0;
};

} // namespace

TEST_F(AccountOpeningTest, PostsPairsOnTheEquityHeadThePartyOpeningsShare)
{
    ASSERT_GT(cash, 0);
    // The amount is typed text, and a thousands separator is accepted: "1,000.50" is stored as
    // 1000.50.
    ASSERT_EQ(Post(cash, "1,000.50"), ao::PostResult::Posted);
    ASSERT_EQ(Post(loan, "500", ao::Side::Credit, QStringLiteral("  Loan  from bank ")), ao::PostResult::Posted);
    const int partyHead = AddHead(QStringLiteral("ACME A/C"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    const int party = AddParty(QStringLiteral("ACME"), partyHead);
    mdlOpeningPartyBalance::Entry partyEntry;
    partyEntry.partyId = party;
    partyEntry.amount = Units(70);
    partyEntry.date = QDate(2024, 1, 1);
    QString message;
    ASSERT_EQ(mdlOpeningPartyBalance::PostOpening(partyEntry, &message), mdlOpeningPartyBalance::PostResult::Posted)
        << message.toStdString();

    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    EXPECT_EQ(EquityHeads(), 1);
    EXPECT_EQ(ExecScalar("SELECT AccountCode FROM tbl_AccountHead WHERE AccountHeadID = ?", {equity}).toString(),
              "OPENING_EQUITY");
    // The party opening has a RefType of its own, so it is looked for separately; its offset must
    // land on the same equity head.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY' AND AccountHeadID = ?", {equity}),
              1);

    const auto lines = Lines(QStringLiteral("OPENING_BALANCE"), 0);
    // Two postings of two rows each; the party's rows are not among them.
    ASSERT_EQ(lines.size(), 4);
    const struct {
        int head;
        const char* debit;
        const char* credit;
        const char* narration;
    } expected[] = {{cash, "1000.50", "0", "Opening Balance"},
                    {equity, "0", "1000.50", "Opening Balance (offset)"},
                    {loan, "0", "500", "Loan  from bank"},
                    {equity, "500", "0", "Loan  from bank (offset)"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].head, expected[i].head);
        EXPECT_EQ(lines[i].debit, Currency::FromString(QString::fromLatin1(expected[i].debit)));
        EXPECT_EQ(lines[i].credit, Currency::FromString(QString::fromLatin1(expected[i].credit)));
        // Blanks around a typed narration are dropped while the double blank inside stays: "  Loan
        // from bank " becomes "Loan  from bank". The equity row repeats the text with "(offset)",
        // and an empty narration falls back to "Opening Balance".
        EXPECT_EQ(lines[i].narration, expected[i].narration);
        EXPECT_EQ(lines[i].entryDate, QDate::currentDate().startOfDay()); // no date given: today
    }

    // One audit row per pair, naming the head's new row.
    auto rs = gConn.Query("SELECT OldRefID, NewRefID, Action, Description, UserID FROM tbl_AuditLog "
                          "WHERE TableName = 'tbl_Ledger' ORDER BY LogID");
    ASSERT_TRUE(rs);
    // Two postings give two audit rows, not four, and the party opening adds none under this table
    // name.
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Int("OldRefID"), 0);
    EXPECT_EQ(rs->Int("NewRefID"),
              ExecScalar("SELECT LedgerID FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE' AND AccountHeadID = ?",
                         {cash})
                  .toInt());
    EXPECT_EQ(rs->Text("Action"), "INSERT");
    EXPECT_EQ(rs->Text("Description"), "Opening balance DR 1,000.50 on Cash in Hand");
    EXPECT_EQ(rs->Int("UserID"), user);

    // Both rows of each pair are listed, newest first, with the head's group type.
    QList<mdlOpeningEntry::LedgerRow> rows;
    QString error;
    ASSERT_TRUE(ao::LoadEntries(&rows, &error)) << error.toStdString();
    // Newest first means the equity row of the loan, the loan, the equity row of the cash, then
    // the cash.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].accountName, "Opening Balance Equity");
    EXPECT_EQ(rows[0].groupType, "EQUITY");
    EXPECT_EQ(rows[1].accountName, "Bank Loan");
    EXPECT_EQ(rows[3].accountName, "Cash in Hand");
    EXPECT_EQ(rows[3].groupType, "ASSET");
    // Both rows of a pair count: 1000.50 on cash and 500 on equity make the debits, 1000.50 on
    // equity and 500 on the loan the credits.
    EXPECT_EQ(ao::GetTotals().debit, Currency::FromString("1500.50"));
    EXPECT_EQ(ao::GetTotals().credit, Currency::FromString("1500.50"));

    gTenantID = AddTenant("OTHER");
    // The list still holds the four rows of the first tenant here, so an empty result also shows
    // that loading replaces what was in it.
    ASSERT_TRUE(ao::LoadEntries(&rows, &error));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(ao::GetTotals().debit, Currency());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(AccountOpeningTest, RefusesWithoutWritingAnything)
{
    // This posting makes the equity head and gives cash its opening; the cases for the equity head
    // and for a second opening depend on both.
    ASSERT_EQ(Post(cash, "100"), ao::PostResult::Posted);
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    const int other = AddTenant("OTHER");
    const int alien = AddHead(QStringLiteral("ALIEN CASH"), 0, other);
    const int cafeHead = AddHead(QStringLiteral("CAFE"), GroupId(QStringLiteral("Liabilities")));
    // The party type is set by hand because the expected refusal calls CAFE a customer.
    Exec("UPDATE tbl_Party SET PartyType = 'CUSTOMER' WHERE PartyID = ?",
         {AddParty(QStringLiteral("CAFE"), cafeHead)});
    const struct {
        const char* label;
        int head;
        const char* amount;
        QString message;
    } cases[] = {
        {"no account", 0, "10", QStringLiteral("Select an account")},
        {"letters", loan, "abc", QStringLiteral("Enter amount")},
        {"zero", loan, "0", QStringLiteral("Enter amount")},
        {"negative", loan, "-5", QStringLiteral("Enter amount")},
        {"empty", loan, "", QStringLiteral("Enter amount")},
        {"number then letters", loan, "12abc", QStringLiteral("Enter amount")},
        {"head of another tenant", alien, "10", QStringLiteral("Select an account")},
        {"the equity head itself", equity, "10",
         QStringLiteral("Opening Balance Equity takes the other side of every opening balance. Select another account.")},
        {"a customer's own head", cafeHead, "350",
         QStringLiteral("This is the account of customer CAFE: a party's opening balance is entered on Opening Party "
                        "Balances.")},
        {"second opening of a head", cash, "10",
         QStringLiteral("This account already has an opening balance. It cannot be posted a second time.")},
    };
    // The counts are taken after the one good posting, so each refusal is measured against its two
    // rows rather than against an empty ledger.
    const int rows = Openings();
    const int audits = Audits();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QString message;
        EXPECT_EQ(Post(c.head, c.amount, ao::Side::Credit, {}, &message), ao::PostResult::Refused);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Openings(), rows);
        EXPECT_EQ(Audits(), audits);
    }
    // The refused posting on the other tenant's head must not have left rows under that tenant
    // either.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {other}), 0);
    QList<ao::Account> offered;
    QString error;
    ASSERT_TRUE(ao::LoadAccounts(&offered, &error)) << error.toStdString();
    EXPECT_TRUE(std::none_of(offered.begin(), offered.end(), [&](const ao::Account& a) { return a.id == cafeHead; }))
        << "a party's head is not offered";
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [&](const ao::Account& a) { return a.id == loan; }));

    // The write key is needed beside the screen's view key.
    RevokeAll();
    Grant({"OPENING_BALANCE_ENTRY"});
    QString message;
    EXPECT_EQ(Post(loan, "10", ao::Side::Credit, {}, &message), ao::PostResult::Refused);
    EXPECT_EQ(message, "Access Denied");
    EXPECT_EQ(Openings(), rows);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(AccountOpeningTest, AnEquityHeadThatCannotBeMadeRefusesThePost)
{
    // The database turns down every new equity head.
    if (gConn.GetBackend() == db::Backend::SQLite) {
        // The trigger fires only for the code OPENING_EQUITY, so other heads can still be added.
        // SQLite raises the error inside the trigger, while PostgreSQL needs a function for it to
        // call.
        Exec("CREATE TRIGGER NoEquity BEFORE INSERT ON tbl_AccountHead WHEN NEW.AccountCode = 'OPENING_EQUITY' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        Exec("CREATE FUNCTION NoEquity() RETURNS trigger LANGUAGE plpgsql AS "
             "$$ BEGIN RAISE EXCEPTION 'refused'; END $$");
        Exec("CREATE TRIGGER NoEquity BEFORE INSERT ON tbl_AccountHead FOR EACH ROW "
             "WHEN (NEW.AccountCode = 'OPENING_EQUITY') EXECUTE FUNCTION NoEquity()");
    }
    // Counted before the post, so that a group left behind by the failed attempt would show.
    const int groups = Count("SELECT COUNT(*) FROM tbl_AccountGroup");
    QString message;
    EXPECT_EQ(Post(cash, "10", ao::Side::Debit, {}, &message), ao::PostResult::Refused);
    EXPECT_EQ(message, "Could not create Opening Balance Equity account. Create one manually under Capital/Equity group.");
    EXPECT_EQ(Openings(), 0);
    EXPECT_EQ(Audits(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup"), groups) << "the groups made on the way go too";
}

TEST_F(AccountOpeningTest, AFaultAtAnyStatementLeavesNothing)
{
    // Each round posts a head of its own; the first successful one also makes the equity head.
    int ledgerFaults = 0;
    for (int failing = 1; failing <= 15; ++failing) {
        SCOPED_TRACE(failing);
        // A head takes only one opening, so reusing one would be refused for that reason instead
        // of the fault. It is added before the fault is armed, or its own statements would be
        // counted.
        const int head = AddHead(QStringLiteral("Fixed Deposit %1").arg(failing), GroupId(QStringLiteral("Assets")));
        const int rows = Openings();
        const int audits = Audits();
        const int equityHeads = EquityHeads();
        // Messages of earlier rounds would spoil the comparison of the whole list below.
        msgs.Clear();
        gConn.FailNthStatement(failing);
        const auto result = Post(head, "40");
        // Disarmed before the counts, whose own queries could otherwise run into a fault the
        // posting never reached.
        gConn.FailNthStatement(0);
        if (result == ao::PostResult::Posted) {
            // A round that does post must be complete: one row on its head, two in all, and still
            // a single equity head however many rounds have succeeded.
            EXPECT_EQ(Openings(head), 1);
            EXPECT_EQ(Openings(), rows + 2);
            EXPECT_EQ(EquityHeads(), 1);
            continue;
        }
        EXPECT_EQ(Openings(), rows);
        EXPECT_EQ(Audits(), audits);
        // An equity head made on the way to a failed posting must be gone again, so the number
        // stays as it was before the round.
        EXPECT_EQ(EquityHeads(), equityHeads);
        if (msgs.texts == QStringList{"PostLedger Error: Injected failure"})
            ++ledgerFaults;
    }
    // The first row reads the period lock with its heads (a fault there is refused as an
    // unreadable lock); the second row's heads are checked; each row is written.
    EXPECT_EQ(ledgerFaults, 3) << "a fault at either row of the pair";
}

TEST_F(AccountOpeningTest, AWrongOpeningIsReversedAndPostedAnewOnItsDayButNotInAClosedMonth)
{
    const QDate cutOver(2024, 3, 31);
    QString message;
    ASSERT_EQ(ao::PostOpening({.accountHeadId = cash, .amount = "900", .date = cutOver}, &message), ao::PostResult::Posted);
    EXPECT_TRUE(ao::HasOpening(cash));
    EXPECT_FALSE(ao::HasOpening(loan));
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();

    ASSERT_EQ(ao::PostOpening({.accountHeadId = cash, .amount = "750", .date = cutOver, .correction = true}, &message),
              ao::PostResult::Posted)
        << message.toStdString();
    // The correction deletes nothing: the 900 stays, a second row takes it back and a third posts
    // 750, so the balance is 900 - 900 + 750 = 750.
    EXPECT_EQ(Openings(cash), 3);
    EXPECT_EQ(mdlLedger::GetAccountBalance(cash), Units(750));
    EXPECT_EQ(mdlLedger::GetAccountBalance(equity), Units(-750));
    // Three rows on cash and three on equity, all on the cut-over day; the reversal is dated like
    // the opening it takes back, not today.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE' AND LedgerDate = ?",
                    {db::DateText(cutOver)}),
              6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE Narration LIKE 'Opening Balance reversed%'"), 2);
    EXPECT_EQ(ao::GetTotals().debit, Units(750)) << "the footer totals what stands, not the rows the correction took back";
    EXPECT_EQ(ao::GetTotals().credit, Units(750));

    // The lock ends on the cut-over day itself, so that day counts as closed.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, ?)", {tenant, "2024-03-31"});
    EXPECT_NE(ao::PostOpening({.accountHeadId = cash, .amount = "10", .date = cutOver, .correction = true}, &message),
              ao::PostResult::Posted);
    // A correction is refused as a whole: had only its reversal gone through, there would be four
    // rows and a balance of zero.
    EXPECT_EQ(Openings(cash), 3);
    EXPECT_EQ(mdlLedger::GetAccountBalance(cash), Units(750));
}
