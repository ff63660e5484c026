/*
 * Tests how one bank account is reconciled, from loading a period's rows to saving marks, working
 * out the figures and printing them. Ledger rows hold the lasting state in three columns (mark,
 * who and when), while the figures and the printed page come from a set of ticked ids that need
 * not be saved. The tests post rows, put stored marks in place by SQL where an earlier
 * reconciliation is needed, call the module, then read the ledger and the audit log back.
 */
#include "BankFixture.h"
#include "books/mdlBankReconciliation.h"
#include "print/mdlPrintEngine.h"
#include "schema/mdlSeedBookKeys.h"
#include <QFile>
#include <QRegularExpression>

namespace {

class BankReconciliationTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // The saving tests start with the key in hand; the refusal test takes it away again with
        // RevokeAll.
        Grant({mdlSeedBookKeys::kBankReconSave});
    }

public:
    using Mark = mdlBankReconciliation::Mark;

    // "IsReconciled|ReconciledBy|ReconciledDate" of a ledger row; NULL as "-".
    static QString State(qint64 ledgerId)
    {
        // Only the mark is coalesced, so a row whose mark is NULL reads the same as one holding 0.
        // The user and date stay raw, because a cleared row must have lost both: "0|-|-".
        auto rs = gConn.Query("SELECT COALESCE(IsReconciled, 0) AS R, ReconciledBy, ReconciledDate FROM tbl_Ledger "
                              "WHERE LedgerID = ?",
                              {ledgerId});
        // A failed query and an absent row both give "missing", a text no expected state equals,
        // so the comparison fails readably instead of using a null recordset.
        if (!rs || rs->Eof())
            return QStringLiteral("missing");
        const auto text = [&](const char* field) {
            return rs->IsNull(field) ? QStringLiteral("-") : rs->Text(field);
        };
        return QStringLiteral("%1|%2|%3").arg(rs->Int("R")).arg(text("ReconciledBy"), text("ReconciledDate"));
    }

    static bool Save(int account, const QList<Mark>& marks, int* updated, QString* error)
    {
        return mdlBankReconciliation::SaveReconciliation(account, marks, updated, error);
    }

    // Writes the mark by SQL, past SaveReconciliation, so a test can choose the user and the
    // moment. It adds no audit row, which keeps AuditRows a count of what the saves wrote.
    void MarkStored(qint64 ledgerId, int by, const char* at) const
    {
        Exec("UPDATE tbl_Ledger SET IsReconciled = 1, ReconciledBy = ?, ReconciledDate = ? WHERE LedgerID = ?",
             {by, QString::fromLatin1(at), ledgerId});
    }

    int AuditRows() const
    {
        return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'RECONCILE'", {tenant});
    }
};

} // namespace

// Of six rows three are listed: the reconciled February row, the April row and the cash row stay
// out.
TEST_F(BankReconciliationTest, LoadsOneAccountsRowsWithTheirTotals)
{
    MarkStored(Post({bank, "2025-02-20 10:00:00", "500"}), user, "2025-02-21 09:00:00");
    const qint64 cleared = Post({bank, "2025-03-01 00:00:00", "100"});
    MarkStored(cleared, user, "2025-03-02 09:00:00");
    Post({bank, "2025-03-05 12:00:00", "0", "30"});
    // The last second of the closing day is still inside the range, and the next row, one second
    // later, is outside it.
    Post({bank, "2025-03-31 23:59:59", "20"});
    Post({bank, "2025-04-01 00:00:00", "7"});
    Post({cash, "2025-03-05 12:00:00", "1000"});

    mdlBankReconciliation::Statement s;
    QString error;
    ASSERT_TRUE(mdlBankReconciliation::LoadStatement(bank, Day("2025-03-01"), Day("2025-03-31"), &s, &error))
        << error.toStdString();
    ASSERT_EQ(s.book.entries.size(), 3);
    EXPECT_EQ(s.book.entries[0].ledgerId, cleared);
    EXPECT_TRUE(s.book.entries[0].reconciled);
    EXPECT_FALSE(s.book.entries[1].reconciled);
    // Debits less credits of the listed rows: 100 - 30 + 20 = 90. The marked row gives 100, which
    // leaves 90 - 100 = -10 unreconciled.
    EXPECT_EQ(s.total, Money("90"));
    EXPECT_EQ(s.reconciled, Money("100"));
    EXPECT_EQ(s.unreconciled, Money("-10"));

    // An expense head, zero and an unknown id get the same refusal. Zero matters because the bank
    // book reads it as every account, while a reconciliation needs exactly one. The error is
    // emptied on each pass so that an earlier text cannot satisfy the check.
    for (const int account : {charges, 0, 99999}) {
        error.clear();
        EXPECT_FALSE(mdlBankReconciliation::LoadStatement(account, Day("2025-03-01"), Day("2025-03-31"), &s, &error));
        EXPECT_EQ(error, mdlBankReconciliation::kSelectAccountText) << account;
    }
}

// The four rows cover each pairing of stored and wanted mark: off to on, off to off, on to on and
// on to off. Two of them differ, so two are updated.
TEST_F(BankReconciliationTest, SaveWritesOnlyTheRowsWhoseMarkChangedWithOneAuditRow)
{
    const qint64 ticked = Post({bank, "2025-03-01 10:00:00", "100"});
    const qint64 untouched = Post({bank, "2025-03-02 10:00:00", "50"});
    const qint64 kept = Post({bank, "2025-03-03 10:00:00", "25"});
    const qint64 unticked = Post({bank, "2025-03-04 10:00:00", "0", "10"});
    // User 777 and the January date make a rewritten stamp visible: if the save touched the kept
    // row, its own user and time would replace them.
    MarkStored(kept, 777, "2025-01-01 10:00:00");
    MarkStored(unticked, 777, "2025-01-01 10:00:00");

    int updated = -1;
    QString error;
    ASSERT_TRUE(Save(bank, {{ticked, true}, {untouched, false}, {kept, true}, {unticked, false}}, &updated, &error))
        << error.toStdString();
    EXPECT_EQ(updated, 2);
    const QStringList stamp = State(ticked).split('|');
    EXPECT_EQ(stamp.mid(0, 2), (QStringList{"1", QString::number(user)}));
    const QDate stampDay = QDate::fromString(stamp.value(2).left(10), Qt::ISODate);
    // The day may be off by one, since the run can pass midnight or the stamp can come from a
    // clock in another zone.
    EXPECT_LE(qAbs(stampDay.daysTo(QDate::currentDate())), 1) << stamp.value(2).toStdString();
    EXPECT_EQ(State(untouched), "0|-|-");
    EXPECT_EQ(State(kept), "1|777|2025-01-01 10:00:00") << "the first reconciliation stays";
    EXPECT_EQ(State(unticked), "0|-|-");

    auto audit = gConn.Query("SELECT TableName, OldRefID, NewRefID, UserID FROM tbl_AuditLog "
                             "WHERE TenantID = ? AND Action = 'RECONCILE'",
                             {tenant});
    // Two ledger rows changed, yet one audit row covers the save. It names the account in both
    // reference columns, not the ledger rows.
    ASSERT_TRUE(audit && audit->RecordCount() == 1);
    ASSERT_NE(bank, user) << "the account's id must be told from the user's";
    EXPECT_EQ(audit->Text("TableName"), "tbl_AccountHead");
    EXPECT_EQ(audit->Int("OldRefID"), bank);
    EXPECT_EQ(audit->Int("NewRefID"), bank);
    EXPECT_EQ(audit->Int("UserID"), user);

    // Nothing differs any more: nothing is written, nor audited.
    ASSERT_TRUE(Save(bank, {{ticked, true}, {untouched, false}, {kept, true}, {unticked, false}}, &updated, &error));
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(AuditRows(), 1);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

// Marks for rows outside the account or the tenant are passed over without failing the save: it
// returns true and counts the one row it could change.
TEST_F(BankReconciliationTest, SaveNeverTouchesAnotherTenantsOrAnotherAccountsRows)
{
    const int otherTenant = AddTenant("OTHER");
    const qint64 alien = Post({bank, "2025-03-01 10:00:00", "100", "0", {}, {}, otherTenant});
    const qint64 till = Post({cash, "2025-03-01 10:00:00", "100"});
    const qint64 own = Post({bank, "2025-03-01 10:00:00", "100"});
    // A foreign row that is already marked tests the clearing direction, which the unmarked one
    // above cannot show.
    const qint64 alienMarked = Post({bank, "2025-03-01 10:00:00", "5", "0", {}, {}, otherTenant});
    MarkStored(alienMarked, 777, "2025-01-01 10:00:00");

    int updated = 0;
    QString error;
    ASSERT_TRUE(Save(bank, {{alien, true}, {till, true}, {own, true}, {alienMarked, false}}, &updated, &error));
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(State(alien), "0|-|-");
    EXPECT_EQ(State(till), "0|-|-");
    EXPECT_EQ(State(own).left(2), "1|");
    EXPECT_EQ(State(alienMarked), "1|777|2025-01-01 10:00:00");
}

TEST_F(BankReconciliationTest, SaveIsRefusedWithoutTheKeyOrForAHeadOutsideTheRule)
{
    const qint64 row = Post({bank, "2025-03-01 10:00:00", "100"});
    const qint64 fee = Post({charges, "2025-03-01 10:00:00", "5"});
    int updated = -1;
    QString error;
    // The key is still held here, so this refusal can come only from the head being an expense
    // account.
    EXPECT_FALSE(Save(charges, {{fee, true}}, &updated, &error));
    EXPECT_EQ(error, mdlBankReconciliation::kSelectAccountText);
    EXPECT_EQ(State(fee), "0|-|-");

    RevokeAll();
    error.clear();
    EXPECT_FALSE(Save(bank, {{row, true}}, &updated, &error));
    EXPECT_EQ(error, "Access Denied");
    // The count began at -1, so a refused save has to set it to 0 instead of leaving the caller's
    // value alone.
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(State(row), "0|-|-");
    EXPECT_EQ(AuditRows(), 0);
}

// Fails the first statement of a save, then the second, and so on until a save gets through. After
// each failure both rows must be as they were, so a mark is never written without the clearing
// that belongs to it.
TEST_F(BankReconciliationTest, ASaveIsAllOrNothing)
{
    const qint64 toMark = Post({bank, "2025-03-01 10:00:00", "100"});
    const qint64 toClear = Post({bank, "2025-03-02 10:00:00", "40"});
    bool saved = false;
    // The bound ends the loop if no save succeeds, and the check after the loop then fails.
    for (int n = 1; n < 12 && !saved; ++n) {
        SCOPED_TRACE(n);
        // Each pass starts from the same two states. This runs before the fault is armed, so these
        // statements do not use up the count.
        Exec("UPDATE tbl_Ledger SET IsReconciled = 0, ReconciledBy = NULL, ReconciledDate = NULL");
        MarkStored(toClear, 777, "2025-01-01 10:00:00");
        int updated = 0;
        QString error;
        gConn.FailNthStatement(n);
        saved = Save(bank, {{toMark, true}, {toClear, false}}, &updated, &error);
        // Disarmed before State reads the rows, or the fault could hit the test's own queries.
        gConn.FailNthStatement(0);
        if (saved) {
            EXPECT_EQ(updated, 2);
            EXPECT_EQ(State(toMark).left(2), "1|");
            EXPECT_EQ(State(toClear), "0|-|-");
        } else {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(State(toMark), "0|-|-");
            EXPECT_EQ(State(toClear), "1|777|2025-01-01 10:00:00");
        }
    }
    EXPECT_TRUE(saved);
}

TEST_F(BankReconciliationTest, LongListsAreMarkedAndClearedWhole)
{
    // A long list, one past a round thousand, so a save that worked in round-sized batches would
    // be left with a short last one.
    constexpr int kRows = 1001;
    QList<Mark> marks;
    {
        // One transaction spares a commit for each posted row; its scope closes before the save
        // begins.
        db::Transaction tx(gConn);
        for (int i = 0; i < kRows; ++i)
            marks.append({Post({bank, "2025-03-15 10:00:00", "1"}), true});
        ASSERT_TRUE(tx.Commit());
    }
    int updated = 0;
    QString error;
    ASSERT_TRUE(Save(bank, marks, &updated, &error)) << error.toStdString();
    EXPECT_EQ(updated, kRows);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE IsReconciled = 1"), kRows);
    for (Mark& m : marks)
        m.reconciled = false;
    ASSERT_TRUE(Save(bank, marks, &updated, &error)) << error.toStdString();
    EXPECT_EQ(updated, kRows);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE IsReconciled = 1"), 0);
}

// Two February rows show both ways an earlier item counts: the reconciled 500 enters as an opening
// sum, and the outstanding cheque is listed again.
TEST_F(BankReconciliationTest, TheReconciliationEndsOnTheStatementWithEarlierItemsCarried)
{
    // February: 500 in and reconciled, a 40 cheque out still outstanding.
    MarkStored(Post({bank, "2025-02-10 10:00:00", "500"}), user, "2025-02-28 09:00:00");
    const qint64 febCheque = Post({bank, "2025-02-20 10:00:00", "0", "40"});
    // March: 300 in, a cheque of 60 cleared by the bank, a 25 fee.
    const qint64 deposit = Post({bank, "2025-03-03 10:00:00", "300"});
    const int chequeId = static_cast<int>(Insert("INSERT INTO tbl_Cheque (TenantID, ChequeNo, Amount) VALUES (?, '004512', 60)",
                                                 {tenant}, "ChequeID"));
    // Inserted by SQL because the row needs a reference type and id pointing at the cheque. It has
    // no number of its own, so the "004512" expected below can come only from that link.
    const qint64 cleared = Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, "
                                  "Credit, RefType, RefID) VALUES (?, ?, '2025-03-10 00:00:00', '2025-03-10', ?, 0, 60, "
                                  "'CHQ_CLEAR', ?)",
                                  {tenant, branch, bank, chequeId}, "LedgerID");
    const qint64 fee = Post({bank, "2025-03-31 10:00:00", "0", "25"});

    mdlBankReconciliation::Statement s;
    QString error;
    ASSERT_TRUE(mdlBankReconciliation::LoadStatement(bank, Day("2025-03-01"), Day("2025-03-31"), &s, &error))
        << error.toStdString();
    QList<qint64> ids;
    for (const mdlBankBook::Entry& e : s.book.entries)
        ids << e.ledgerId;
    EXPECT_EQ(ids, (QList<qint64>{febCheque, deposit, cleared, fee})) << "February's outstanding cheque first";
    EXPECT_EQ(s.carried, 1);
    EXPECT_EQ(s.clearedBefore, Money("500"));
    EXPECT_EQ(s.book.entries[2].refNo, "004512") << "a cleared cheque names its number";
    // A receipt's row of the cheque it carried names the cheque too, as the bank's statement does.
    Exec("UPDATE tbl_Ledger SET RefType = 'RECEIPT', RefID = 77, RefNo = 'RCT-2025-00001' WHERE LedgerID = ?",
         {deposit});
    Exec("INSERT INTO tbl_Cheque (TenantID, ChequeNo, Amount, SourceType, SourceID) VALUES (?, '500123', 300, "
         "'RECEIPT', 77)",
         {tenant});
    ASSERT_TRUE(mdlBankReconciliation::LoadStatement(bank, Day("2025-03-01"), Day("2025-03-31"), &s, &error));
    // The receipt's row has its own number, RCT-2025-00001, but the cheque found through source
    // type and id (RECEIPT, 77) takes precedence.
    EXPECT_EQ(s.book.entries[1].refNo, "500123");
    EXPECT_EQ(s.book.entries[3].refNo, "") << "a row of no cheque keeps its own";

    // The bank's statement ends at 715: 500 + 300 - 60 - 25; the February cheque is not on it.
    const Currency statement = Money("715");
    // Cleared is the earlier 500 plus the ticked rows, outstanding is the listed rows left
    // unticked, and difference is the statement less cleared. With only the deposit ticked: 500 +
    // 300 = 800, then -40 - 60 - 25 = -125, and 715 - 800 = -85.
    struct Step {
        QSet<qint64> ticked;
        const char* cleared;
        const char* outstanding;
        const char* difference;
    } const steps[] = {{{}, "500", "175", "215"},
                       {{deposit}, "800", "-125", "-85"},
                       {{deposit, cleared}, "740", "-65", "-25"},
                       {{deposit, cleared, fee}, "715", "-40", "0"}};
    for (const Step& step : steps) {
        const mdlBankReconciliation::Figures f = mdlBankReconciliation::Reconcile(s, step.ticked, statement);
        EXPECT_EQ(f.cleared, Money(step.cleared));
        EXPECT_EQ(f.outstanding, Money(step.outstanding));
        // Ticking moves an amount from outstanding to cleared, so their sum stays 500 - 40 + 300 -
        // 60 - 25 = 675 at every step.
        EXPECT_EQ(f.book, Money("675")) << "the books' balance at the end of March";
        EXPECT_EQ(f.difference, Money(step.difference));
    }

    // Printed as ticked: the figures and the one item still outstanding.
    QString page;
    // Catches the job and reads its file inside the callback. Removing the tags leaves a label
    // directly against its figure, which is why the expected texts have no space between them.
    const auto previous = mdlPrintEngine::SetJobReceiver([&page](const mdlPrintEngine::PrintJob& job) {
        QFile file(job.filePath);
        if (file.open(QIODevice::ReadOnly))
            page = QString::fromUtf8(file.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    });
    ASSERT_TRUE(mdlBankReconciliation::PrintReconciliation(s, {deposit, cleared, fee}, statement, &error))
        << error.toStdString();
    // The receiver refers to the local page, so it must not outlive this test.
    mdlPrintEngine::SetJobReceiver(previous);
    for (const char* text : {"BANK RECONCILIATION", "Balance as per bank statement715.00", "Cleared balance715.00",
                             "Balance as per books675.00", "Difference0.00", "20-Feb-2025"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("03-Mar-2025")) << "a cleared item is not outstanding";
}
