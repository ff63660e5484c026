/*
 * Saves and cancels vouchers through mdlVoucher, then reads the database back to check what was
 * stored. Each test starts from the accounts and permissions that VoucherTest sets up, makes its
 * calls, and compares stored rows as pipe-joined strings. Refusals and injected faults are checked
 * by comparing table counts taken before and after. Tenant and branch are passed in through the
 * globals gTenantID and gBranchID, so tests that switch tenant put the original back before using
 * the fixture's data again.
 */
#include "BooksFixture.h"
#include "books/mdlVoucher.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace {

using mdlVoucher::JournalLine;

// Holds the accounts, the save shortcuts and the row readers shared by the tests. The readers turn
// rows into strings, so one comparison covers values, order and row count together.
class VoucherTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        // The four permissions cover creating and cancelling both voucher kinds. The period lock
        // override is left out, so the locked-date test can grant it midway.
        Grant({"INCOME_EXPENSE_CREATE", "JOURNAL_VOUCHER_CREATE", "INCOME_EXPENSE_CANCEL", "JOURNAL_VOUCHER_CANCEL"});
        cash = HeadId(QStringLiteral("Cash in Hand"));
        sales = HeadId(QStringLiteral("Sales Revenue"));
        office = HeadId(QStringLiteral("Office Expenses"));
        // One zero id makes the product zero, so a missing account stops the setup here instead of
        // surfacing later as an odd save error.
        ASSERT_GT(cash * sales * office, 0);
    }

    // The fixed 10:15 lets a comparison with a ledger row's entry date show that the time of day
    // is stored too, not just the date.
    static QDateTime Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 15)); }
    static Currency Money(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

    // Returns the new voucher's id, or 0 on refusal. Callers that don't need the message leave out
    // error, and a local string receives it.
    int SaveIncome(const char* amount = "1500", QString* error = nullptr) const
    {
        QString ignored;
        return mdlVoucher::SaveIncomeExpense(QStringLiteral("INCOME"), Day(2025, 3, 14), sales, cash, Money(amount),
                                             QStringLiteral("REF 1"), QStringLiteral("Shop takings"),
                                             error ? error : &ignored);
    }
    int SaveJournal(const QList<JournalLine>& lines, QString* error) const
    {
        return mdlVoucher::SaveJournalVoucher(Day(2025, 3, 14), QStringLiteral("JREF"), QStringLiteral("Month end"),
                                              lines, error);
    }
    // The smallest journal that passes the checks: 100 debited to office and 100 credited to cash,
    // with a line narration on the debit alone.
    QList<JournalLine> Balanced() const
    {
        return {{office, 0, Money("100"), {}, QStringLiteral("Stationery")}, {cash, 0, {}, Money("100"), {}}};
    }

    // "no|type|total|status|cancelled|branch|createdBy|reference|narration"
    QString Header(int id) const
    {
        auto rs = gConn.Query("SELECT VoucherNo, VoucherType, TotalAmount, Status, IsCancelled, BranchID, CreatedBy, "
                              "ReferenceNo, Narration FROM tbl_Voucher WHERE VoucherID = ?",
                              {id});
        // A missing voucher or failed query gives an empty string, so a comparison with expected
        // text fails instead of reading past the end.
        if (!rs || rs->Eof())
            return {};
        return QStringList{rs->Text("VoucherNo"),       rs->Text("VoucherType"),
                           rs->Money("TotalAmount").ToString(2), rs->Text("Status"),
                           QString::number(rs->Int("IsCancelled")), QString::number(rs->Int("BranchID")),
                           QString::number(rs->Int("CreatedBy")), rs->Text("ReferenceNo"),
                           rs->Text("Narration")}
            .join('|');
    }
    // "line|account|party|dr|cr|narration" per stored line; party "-" for NULL.
    QStringList Details(int id) const
    {
        QStringList rows;
        auto rs = gConn.Query("SELECT LineNo1, AccountHeadID, PartyID, DrAmount, CrAmount, Narration, TenantID "
                              "FROM tbl_VoucherDetail WHERE VoucherID = ? ORDER BY VoucherDetailID",
                              {id});
        // A failed query yields an empty list. Rows come in insertion order, so the expected lists
        // also check the order in which lines were written.
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            // Compares with the fixture's own tenant, not gTenantID, so this reader suits vouchers
            // saved under the original tenant.
            EXPECT_EQ(rs->Int("TenantID"), tenant);
            // The two ids fill %1 and %2 one at a time. The four texts go in through a single arg
            // call, so a percent sign inside a narration is not taken for a placeholder.
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(rs->Int("LineNo1"))
                        .arg(rs->Int("AccountHeadID"))
                        .arg(rs->IsNull("PartyID") ? QStringLiteral("-") : rs->Text("PartyID"),
                             rs->Money("DrAmount").ToString(2), rs->Money("CrAmount").ToString(2),
                             rs->Text("Narration"));
        }
        return rows;
    }
    // "account|dr|cr|narration" of the voucher's ledger rows.
    QStringList Ledger(const char* refType, int id) const
    {
        QStringList rows;
        for (const LedgerLine& l : Lines(QString::fromLatin1(refType), id))
            rows << QStringLiteral("%1|%2|%3|%4").arg(l.head).arg(l.debit.ToString(2), l.credit.ToString(2), l.narration);
        return rows;
    }
    QStringList Audit() const { return AuditRows("tbl_Voucher"); }
    // `count` debit and as many credit lines of 99,999,999,999,999.00 each.
    QList<JournalLine> Largest(int count) const
    {
        QList<JournalLine> lines;
        // Two such lines per side already total 199,999,999,999,998, above the
        // 99,999,999,999,999.99 limit, although each line alone is within it. Debits equal
        // credits, so the balance check cannot be what refuses them.
        const Currency largest = Money("99999999999999");
        for (int i = 0; i < count; ++i)
            lines << JournalLine{office, 0, largest, {}, {}} << JournalLine{cash, 0, {}, largest, {}};
        return lines;
    }
    // Everything a save or cancel may touch.
    QList<int> Footprint() const
    {
        // The counts span tenants. The sum of LastNumber catches a number that was drawn and not
        // given back, which the row count would miss; COALESCE turns the NULL sum of an empty
        // table into 0. The last count catches a cancel flag left behind.
        return {Count("SELECT COUNT(*) FROM tbl_Voucher"),
                Count("SELECT COUNT(*) FROM tbl_VoucherDetail"),
                Count("SELECT COUNT(*) FROM tbl_Ledger"),
                Count("SELECT COUNT(*) FROM tbl_AuditLog"),
                Count("SELECT COUNT(*) FROM tbl_NumberSeries"),
                Count("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries"),
                Count("SELECT COUNT(*) FROM tbl_Voucher WHERE IsCancelled = 1")};
    }

    int cash = 0, sales = 0, office = 0;
};

// Both passes give the same category and payment accounts, so the type alone decides which is
// debited. The lower-case "income" checks that the type is stored in upper case, and the
// apostrophe in the reference that quotes survive the insert.
TEST_F(VoucherTest, IncomeAndExpenseWriteHeaderLinesLedgerAndAudit)
{
    struct Case {
        const char* type;
        const char* refType;
        const char* number;
        bool incomeSides;
    };
    for (const Case& c : {Case{"income", "VOUCHER_INCOME", "INC-00001", true},
                          Case{"EXPENSE", "VOUCHER_EXPENSE", "EXP-00001", false}}) {
        QString error;
        const int id = mdlVoucher::SaveIncomeExpense(QString::fromLatin1(c.type), Day(2025, 3, 14), sales, cash,
                                                     Money("1500"), QStringLiteral("O'REF"), QStringLiteral("Takings"),
                                                     &error);
        ASSERT_GT(id, 0) << error.toStdString();
        const QString upper = QString::fromLatin1(c.type).toUpper();
        EXPECT_EQ(Header(id), QStringLiteral("%1|%2|1500.00|POSTED|0|%3|%4|O'REF|Takings")
                                  .arg(QString::fromLatin1(c.number), upper)
                                  .arg(branch)
                                  .arg(user));
        // Income debits the payment account and credits the category; an expense does the reverse.
        // With 1500 of income, cash gets the debit and sales the credit.
        const int dr = c.incomeSides ? cash : sales;
        const int cr = c.incomeSides ? sales : cash;
        EXPECT_EQ(Details(id), (QStringList{QStringLiteral("1|%1|-|1500.00|0.00|Takings").arg(dr),
                                            QStringLiteral("2|%1|-|0.00|1500.00|Takings").arg(cr)}));
        EXPECT_EQ(Ledger(c.refType, id), (QStringList{QStringLiteral("%1|1500.00|0.00|Takings").arg(dr),
                                                      QStringLiteral("%1|0.00|1500.00|Takings").arg(cr)}));
        // Compares the full date and time, so a ledger row cut back to midnight would fail.
        EXPECT_EQ(Lines(QString::fromLatin1(c.refType), id).first().entryDate, Day(2025, 3, 14));
        // The second pass adds its own audit row, so the newest is read. Its amount has a
        // thousands separator, unlike the header's plain 1500.00.
        EXPECT_EQ(Audit().last(), QStringLiteral("CREATE|0|%1|%2|%3 voucher %4 for 1,500.00")
                                      .arg(id)
                                      .arg(user)
                                      .arg(upper, QString::fromLatin1(c.number)));
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

// Line numbers follow the position in the input, not the count of stored lines: the empty third
// line is dropped and the cash line keeps number 4.
TEST_F(VoucherTest, JournalWritesNumberedLinesSkippingEmptyOnes)
{
    const int party = AddParty(QStringLiteral("ACME"), 0);
    QString error;
    // Debits of 60 and 40 meet a credit of 100. The line with std::nullopt takes the voucher's
    // narration "Month end", while the line given an empty QString keeps its blank one.
    const int id = SaveJournal({{office, 0, Money("60"), {}, QStringLiteral("Paper")},
                                {office, party, Money("40"), {}, std::nullopt},
                                {sales, 0, {}, {}, QStringLiteral("nothing")},
                                {cash, 0, {}, Money("100"), QString()}},
                               &error);
    ASSERT_GT(id, 0) << error.toStdString();
    EXPECT_EQ(Header(id), QStringLiteral("JV-00001|JOURNAL|100.00|POSTED|0|%1|%2|JREF|Month end").arg(branch).arg(user));
    EXPECT_EQ(Details(id), (QStringList{QStringLiteral("1|%1|-|60.00|0.00|Paper").arg(office),
                                        QStringLiteral("2|%1|%2|40.00|0.00|Month end").arg(office).arg(party),
                                        QStringLiteral("4|%1|-|0.00|100.00|").arg(cash)}));
    EXPECT_EQ(Ledger("VOUCHER_JOURNAL", id), (QStringList{QStringLiteral("%1|60.00|0.00|Paper").arg(office),
                                                          QStringLiteral("%1|40.00|0.00|Month end").arg(office),
                                                          QStringLiteral("%1|0.00|100.00|").arg(cash)}));
    // Compares the whole audit list, so a second entry for the same save would fail too.
    EXPECT_EQ(Audit(), QStringList{QStringLiteral("CREATE|0|%1|%2|Journal voucher JV-00001 for 100.00").arg(id).arg(user)});
}

TEST_F(VoucherTest, RefusedSavesWriteNothing)
{
    struct Case {
        const char* name;
        QList<JournalLine> lines;
        const char* error;
    };
    // Each case is built to reach one particular check. In "negative line" the debits are 100 - 50
    // = 50 and the credits 50, so the totals balance and a per-line check has to refuse it.
    // "Amount without account" balances at 100 for the same reason.
    const QList<Case> cases{
        {"no lines", {}, "No lines provided"},
        {"one line", {{office, 0, Money("100"), {}, {}}}, "Journal voucher needs at least 2 lines"},
        {"unbalanced",
         {{office, 0, Money("100"), {}, {}}, {cash, 0, {}, Money("100.01"), {}}},
         "Journal voucher not balanced. DR=100.00 CR=100.01"},
        {"all zero", {{office, 0, {}, {}, {}}, {cash, 0, {}, {}, {}}}, "Total amount must be greater than zero"},
        {"negative line",
         {{office, 0, Money("100"), {}, {}}, {cash, 0, Money("-50"), Money("50"), {}}, {sales, 0, {}, Money("0"), {}}},
         "Line 2 has a negative amount"},
        {"amount without account",
         {{office, 0, Money("100"), {}, {}}, {0, 0, {}, Money("100"), {}}},
         "Line 2 has an amount but no account"},
        {"totals beyond the range", Largest(2), "The amount is beyond 99,999,999,999,999.99, the largest the books hold."},
        // So many that 64 bits wrap: the totals once came round to a balanced 55,325,592,629,025.84.
        {"totals that would wrap", Largest(100),
         "The amount is beyond 99,999,999,999,999.99, the largest the books hold."},
    };
    // Taken once before both groups of refusals and compared once after them, so a single row or
    // drawn number from one of them fails the test.
    const QList<int> before = Footprint();
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(SaveJournal(c.lines, &error), 0) << c.name;
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.name;
    }
    struct IeCase {
        const char* type;
        const char* amount;
        int category, payment;
        const char* error;
    };
    // Each row has one bad input and is otherwise valid, so the expected message shows which check
    // refused it. Account id 0 stands for nothing selected.
    for (const IeCase& c : {IeCase{"INCOME", "0", sales, cash, "Amount must be greater than zero"},
                            IeCase{"EXPENSE", "-5", office, cash, "Amount must be greater than zero"},
                            IeCase{"INCOME", "10", 0, cash, "Select a category account"},
                            IeCase{"INCOME", "10", sales, 0, "Select a payment method"},
                            IeCase{"TRANSFER", "10", sales, cash, "Invalid voucher type"}}) {
        QString error;
        EXPECT_EQ(mdlVoucher::SaveIncomeExpense(QString::fromLatin1(c.type), Day(2025, 3, 14), c.category, c.payment,
                                                Money(c.amount), {}, {}, &error),
                  0);
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.type << " " << c.amount;
    }
    EXPECT_EQ(Footprint(), before);
    EXPECT_TRUE(msgs.texts.isEmpty());

    // A difference of 0.0005 still balances.
    QString error;
    // Together with the refused 100 against 100.01, this brackets the tolerance: 0.0005 passes and
    // 0.01 does not. It has to follow the footprint comparison because it does write a voucher.
    EXPECT_GT(SaveJournal({{office, 0, Money("100"), {}, {}}, {cash, 0, {}, Money("100.0005"), {}}}, &error), 0)
        << error.toStdString();
}

// A user without the override gets one critical message and a refusal. With it, a Yes/No question
// comes up: No refuses with the same error, and Yes goes on to save.
TEST_F(VoucherTest, LockedDateRefusesOrAsksTheOverrideHolder)
{
    // The lock runs up to 31 March, which covers the 14 March date used by both save helpers.
    AddLock(QDate(2025, 3, 31));
    const QList<int> before = Footprint();
    QString error;
    EXPECT_EQ(SaveIncome("10", &error), 0);
    EXPECT_EQ(error, "Posting date is locked");
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Critical);

    Grant({QStringLiteral("PERIOD_LOCK_OVERRIDE")});
    // Drops the first attempt's message, so the later size of 1 counts the question alone.
    msgs.Clear();
    msgs.answers.push_back(MsgResult::No);
    EXPECT_EQ(SaveJournal(Balanced(), &error), 0);
    EXPECT_EQ(error, "Posting date is locked");
    EXPECT_EQ(Footprint(), before);
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::YesNo);

    // The answers are queued before the save because the prompts come up during the call: first
    // the Yes, then the reason text.
    msgs.answers.push_back(MsgResult::Yes);
    msgs.inputs = {QStringLiteral("Year-end adjustment")};
    EXPECT_GT(SaveJournal(Balanced(), &error), 0) << error.toStdString();
}

TEST_F(VoucherTest, NumbersRunPerTenantAndTypeAcrossBranchesAndCancels)
{
    const int first = SaveIncome();
    EXPECT_EQ(Header(first).section('|', 0, 0), "INC-00001");
    QString error;
    // The cancelled voucher keeps INC-00001, so the next income must get INC-00002 and not the
    // freed number.
    ASSERT_TRUE(mdlVoucher::CancelVoucher(first, &error)) << error.toStdString();
    gBranchID = AddBranch(QStringLiteral("SECOND"));
    EXPECT_EQ(Header(SaveIncome()).section('|', 0, 0), "INC-00002");
    EXPECT_EQ(Header(SaveJournal(Balanced(), &error)).section('|', 0, 0), "JV-00001");

    // Another tenant starts its own sequence.
    const int other = AddTenant("OTHER");
    const int otherHead = AddHead(QStringLiteral("OTHER CASH"), 0, other);
    // Action permissions are stored per tenant, so the same role needs its own row here before it
    // can save for the new tenant.
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'INCOME_EXPENSE_CREATE', 1)",
         {other, role});
    gTenantID = other;
    // The new tenant has just one account, so it serves as both category and payment; the test
    // looks at the number, not the postings.
    const int otherId = mdlVoucher::SaveIncomeExpense(QStringLiteral("INCOME"), Day(2025, 3, 14), otherHead,
                                                      otherHead, Money("5"), {}, {}, &error);
    EXPECT_EQ(mdlVoucher::GetNextVoucherNo(QStringLiteral("expense")), "EXP-00001");
    // Restored before the assertion, because a failing ASSERT leaves the test at once.
    gTenantID = tenant;
    ASSERT_GT(otherId, 0) << error.toStdString();
    EXPECT_EQ(ExecScalar("SELECT VoucherNo FROM tbl_Voucher WHERE VoucherID = ?", {otherId}).toString(), "INC-00001");
    // Two incomes were saved for this tenant, so 3 comes next; the other tenant's INC-00001 leaves
    // the count alone.
    EXPECT_EQ(mdlVoucher::GetNextVoucherNo(QStringLiteral("INCOME")), "INC-00003");
}

// With no series yet, the first draw starts after the highest stored number of the same tenant,
// type and prefix. Here that is 7, from JV-00007, whatever the insertion order, and the VCH-
// number is passed over although its type is JOURNAL.
TEST_F(VoucherTest, ATenantWithStoredVouchersContinuesItsSequence)
{
    for (const char* no : {"JV-00007", "JV-00003", "VCH-20250101101500"})
        Exec("INSERT INTO tbl_Voucher (TenantID, BranchID, VoucherNo, VoucherType) VALUES (?, ?, ?, 'JOURNAL')",
             {tenant, branch, QString::fromLatin1(no)});
    // Numbers of another type or tenant do not count.
    Exec("INSERT INTO tbl_Voucher (TenantID, VoucherNo, VoucherType) VALUES (?, 'JV-00050', 'INCOME'), "
         "(?, 'JV-00090', 'JOURNAL')",
         {tenant, AddTenant("OTHER")});
    // Counting the other type's 50 or the other tenant's 90 would give JV-00051 or JV-00091
    // instead.
    EXPECT_EQ(mdlVoucher::GetNextVoucherNo(QStringLiteral("JOURNAL")), "JV-00008");
    // No voucher was saved in between: asking for a number uses it up, so this is not a harmless
    // preview.
    EXPECT_EQ(mdlVoucher::GetNextVoucherNo(QStringLiteral("JOURNAL")), "JV-00009");
    // An unknown type gets the VCH prefix and its own sequence from 1. The stored VCH- number
    // belongs to a JOURNAL voucher and does not count towards it.
    EXPECT_EQ(mdlVoucher::GetNextVoucherNo(QStringLiteral("ODD")), "VCH-00001");
}

TEST_F(VoucherTest, CancelRemovesLedgerRowsOnceAndOnlyForTheTenant)
{
    // Both vouchers are saved before the lock is added, since the lock would refuse their March
    // date.
    const int id = SaveIncome();
    const int kept = SaveIncome();
    AddLock(QDate(2025, 12, 31)); // a locked month's voucher keeps its rows
    QString error;
    EXPECT_FALSE(mdlVoucher::CancelVoucher(id, &error));
    EXPECT_TRUE(error.contains(QLatin1String("LOCKED period (locked up to 31-Dec-2025)"))) << error.toStdString();
    EXPECT_EQ(Ledger("VOUCHER_INCOME", id).size(), 2);
    Exec("DELETE FROM tbl_PeriodLock");
    ASSERT_TRUE(mdlVoucher::CancelVoucher(id, &error)) << error.toStdString();
    EXPECT_TRUE(Ledger("VOUCHER_INCOME", id).isEmpty());
    EXPECT_TRUE(Header(id).contains(QStringLiteral("|CANCELLED|1|")));
    EXPECT_EQ(Count("SELECT ModifiedBy FROM tbl_Voucher WHERE VoucherID = ?", {id}), user);
    // Cancelling removes the ledger rows but keeps the two detail lines, so the voucher's content
    // can still be read.
    EXPECT_EQ(Details(id).size(), 2);
    EXPECT_EQ(Audit().last(), QStringLiteral("CANCEL|%1|%1|%2|Voucher cancelled").arg(id).arg(user));

    // The second attempt is refused on the voucher's state, with its own message.
    EXPECT_FALSE(mdlVoucher::CancelVoucher(id, &error));
    EXPECT_EQ(error, "Voucher already cancelled");

    // The voucher exists, but under another tenant it is reported as not found, and its ledger
    // rows stay.
    gTenantID = AddTenant("OTHER");
    EXPECT_FALSE(mdlVoucher::CancelVoucher(kept, &error));
    gTenantID = tenant;
    EXPECT_EQ(error, "Voucher not found");
    EXPECT_EQ(Ledger("VOUCHER_INCOME", kept).size(), 2);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

TEST_F(VoucherTest, AFaultAtAnyStatementOfASaveLeavesNothing)
{
    ASSERT_GT(SaveIncome(), 0); // the series exists and has drawn once
    const QList<int> before = Footprint();
    int id = 0;
    int n = 1;
    // Each pass makes the next statement fail, until n passes the last one and the save succeeds.
    // The cap of 60 ends the loop if it never does.
    for (; n < 60 && id == 0; ++n) {
        QString error;
        gConn.FailNthStatement(n);
        id = SaveJournal(Balanced(), &error);
        // Clears the fault before Footprint runs its own queries, which could otherwise be hit by
        // it.
        gConn.FailNthStatement(0);
        if (id == 0) {
            EXPECT_FALSE(error.isEmpty()) << n;
            EXPECT_EQ(Footprint(), before) << n;
        }
    }
    ASSERT_GT(id, 0);
    // The loop adds one more to n after the successful pass, so a value of 9 means that passes 1
    // to 7 failed and pass 8 saved.
    EXPECT_GT(n, 8); // lock read, series, draw, header, 2 lines, 2 ledger rows, audit
    // The failed attempts used no number, so the first journal that gets through is still 1.
    EXPECT_EQ(Header(id).section('|', 0, 0), "JV-00001");
}

// Here no series row exists beforehand, so the rollback must also remove the row created by the
// failed save, not just restore its counter.
TEST_F(VoucherTest, AFaultOnTheFirstSaveLeavesNoSeries)
{
    const QList<int> before = Footprint();
    int id = 0;
    for (int n = 1; n < 60 && id == 0; ++n) {
        QString error;
        gConn.FailNthStatement(n);
        id = SaveIncome("1500", &error);
        gConn.FailNthStatement(0);
        if (id == 0) {
            EXPECT_EQ(Footprint(), before) << n;
        }
    }
    // If no pass succeeded, id is still 0, Header returns an empty string and this comparison
    // fails.
    EXPECT_EQ(Header(id).section('|', 0, 0), "INC-00001");
}

TEST_F(VoucherTest, AFaultAtAnyStatementOfACancelLeavesTheVoucherPosted)
{
    const int id = SaveIncome();
    const QList<int> before = Footprint();
    bool cancelled = false;
    // Every retry needs the voucher still posted. Had a failed pass left it cancelled, the next
    // would report "Voucher already cancelled", which lacks the prefix expected below.
    for (int n = 1; n < 30 && !cancelled; ++n) {
        QString error;
        gConn.FailNthStatement(n);
        cancelled = mdlVoucher::CancelVoucher(id, &error);
        gConn.FailNthStatement(0);
        if (!cancelled) {
            EXPECT_TRUE(error.startsWith(QLatin1String("CancelVoucher error: "))) << n << error.toStdString();
            EXPECT_EQ(Footprint(), before) << n;
            EXPECT_EQ(Ledger("VOUCHER_INCOME", id).size(), 2) << n;
        }
    }
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(Ledger("VOUCHER_INCOME", id).isEmpty());
}

// Covers which accounts each list offers and how they are named: "code - name", or the name alone
// when there is no code.
TEST_F(VoucherTest, AccountListsNameUncodedHeadsAndKeepTheirRules)
{
    const int group = AddGroup(QStringLiteral("Other Income"));
    Exec("UPDATE tbl_AccountGroup SET GroupType = 'INCOME' WHERE AccountGroupID = ?", {group});
    const int uncoded = AddHead(QStringLiteral("Tips"), group);
    const int inactive = AddHead(QStringLiteral("Old Tips"), group);
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {inactive});
    // This group also has type INCOME, so its name is what keeps "A customer" out of the category
    // list.
    const int partyGroup = AddGroup(QStringLiteral("PARTY RECEIVABLE"));
    Exec("UPDATE tbl_AccountGroup SET GroupType = 'INCOME' WHERE AccountGroupID = ?", {partyGroup});
    AddHead(QStringLiteral("A customer"), partyGroup);
    AddHead(QStringLiteral("No group"), 0);

    QStringList income;
    for (const mdlVoucher::AccountRow& row : mdlVoucher::GetCategoryAccounts(QStringLiteral("income")))
        income << row.displayName;
    // The order is checked as well: the account without a code comes before the coded ones.
    EXPECT_EQ(income, (QStringList{"Tips", "4001 - Sales Revenue", "4002 - Commission Income",
                                   "4003 - Service Charges"}));

    const QList<mdlVoucher::AccountRow> all = mdlVoucher::GetAllAccounts();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().displayName, "No group");
    // An account without a group is still listed, with an empty group name.
    EXPECT_EQ(all.first().groupName, "");
    for (const mdlVoucher::AccountRow& row : all) {
        EXPECT_FALSE(row.displayName.isEmpty());
        EXPECT_NE(row.accountHeadId, inactive);
    }
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.accountHeadId == uncoded; }));

    // The cash-and-bank list is the ledger's one rule: its payment-method heads count too.
    const int till = AddHead(QStringLiteral("Till"), 0);
    AddMethod(QStringLiteral("TILL"), QStringLiteral("CASH"), till);
    QStringList cashBank;
    for (const mdlVoucher::AccountRow& row : mdlVoucher::GetCashBankAccounts())
        cashBank << row.displayName;
    // Sorted by text so that the comparison depends on membership, not on the order in which the
    // list arrives.
    cashBank.sort();
    EXPECT_EQ(cashBank, (QStringList{"1001 - Cash in Hand", "1002 - Petty Cash", "1101 - Bank Account - Main", "Till"}));
}

} // namespace
