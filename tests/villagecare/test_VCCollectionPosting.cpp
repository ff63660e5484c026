/*
 * Runs village-care collections against a database and reads back what they stored. Money posted
 * for a family goes to its open charges, the oldest period first; what is left becomes an advance
 * that later charge generation draws on, and cancelling the receipt undoes both. The tests check
 * the same money from several sides: charge rows, applied payments, receipt text, collection
 * report, ledger and audit log. Three fixture classes build on one another, the last one writing
 * rows as an older desk would. Tests of refusal and failure compare a snapshot taken before with
 * one taken after, so set-up rows have to exist before the first snapshot.
 */
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "print/mdlVillageCarePrintData.h"
#include "receipts/mdlMoneyDoc.h"
#include "receipts/mdlReceipt.h"
#include "services/mdlSettings.h"
#include "shell/mdlInitDB.h"
#include "villagecare/mdlVCAdvance.h"
#include "villagecare/mdlVCChargeGeneration.h"
#include "villagecare/mdlVCCollection.h"
#include "villagecare/mdlVCCollectionLists.h"

namespace vc_collection_posting_test {

using namespace mdlVCCollectionPosting;

// Adds static look-ups for what a posting left behind. They go straight to the tables, so a test
// does not rely on the code under test to report its own result.
class VCCollectionPostingTest : public VCCollectionTest {
public:
    // MIN reduces the look-up to one value. If no such head exists the scalar is NULL and toInt
    // gives 0, so the head has to be made, by a posting for instance, before the value means
    // anything.
    static int IncomeHead()
    {
        return ExecScalar("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE AccountName = 'VC Collection Income'")
            .toInt();
    }
    // The amounts come in the order in which the payment rows were written, so the list also shows
    // which charge was served first. A receipt that paid no charge gives an empty list, and so
    // does a null result set, because the loop tests `rs` before using it.
    static QStringList Applied(int receiptId)
    {
        QStringList out;
        auto rs = gConn.Query(QStringLiteral("SELECT AmountApplied FROM tbl_VC_CollectionPayment WHERE ReceiptID = ? "
                                             "ORDER BY CollectionPaymentID"),
                              {receiptId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Money(QStringLiteral("AmountApplied")).ToString(2);
        return out;
    }
    // The highest LogID wins, so after several postings this is the latest advance. With no
    // ADVANCE row the result is an empty string, which is how a test shows that a payment left
    // nothing over.
    static QString AdvanceAudit()
    {
        return ExecScalar("SELECT Description FROM tbl_AuditLog WHERE Action = 'ADVANCE' ORDER BY LogID DESC LIMIT 1")
            .toString();
    }
};

TEST_F(VCCollectionPostingTest, APaymentPaysTheOldestChargesFirstThroughOneReceipt)
{
    const int family = Family(QStringLiteral("T1"), area);
    // February is inserted before January on purpose: the expected split then proves that the
    // period decides the order and not the row id. Of the 700, January takes 500 and closes, and
    // February gets the remaining 200.
    Charge(family, 2025, 2, "500");
    Charge(family, 2025, 1, "500");
    QString message;
    const int receipt = Post(family, "700", &message, QDate(2025, 3, 5));
    ASSERT_GT(receipt, 0) << message.toStdString();
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PAID 500.00", "2025/2 PARTIAL 200.00"}));
    EXPECT_EQ(Applied(receipt), QStringList({"500.00", "200.00"}));
    // A closing date belongs to a fully paid charge. January has one; February, at 200 of 500,
    // must not.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ChargeSchedule WHERE FamilyID = ? AND ClosedDate IS NOT NULL", {family}), 1);
    EXPECT_EQ(AdvanceAudit(), QString());
    // Each entry reads head, debit, credit. However many charges a receipt pays, the ledger gets
    // one pair for the total: 700 debited to cash and 700 credited to income, not a pair for 500
    // and another for 200.
    EXPECT_EQ(Ledger(receipt), QStringList({QStringLiteral("%1|700.00|0.00").arg(cashHead),
                                            QStringLiteral("%1|0.00|700.00").arg(IncomeHead())}));
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "ReferenceType"), "VC_COLLECTION");
    // The receipt refers to the family and not to a charge, since one receipt can cover several
    // charges. The link to each charge is in tbl_VC_CollectionPayment.
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "ReferenceID").toInt(), family);
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "Remarks"),
              "[VC Collection] Token T1 - FAMILY T1 (NORTH) | Amount 700.00");
    // The applied date follows the collection date handed to the posting, not the day the test
    // runs. Cutting to ten characters drops a time part if the column returns one.
    EXPECT_EQ(ExecScalar("SELECT AppliedDate FROM tbl_VC_CollectionPayment WHERE ReceiptID = ?", {receipt}).toString().left(10),
              "2025-03-05");

    // The rest of a partly paid month closes it.
    const int second = Post(family, "300");
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PAID 500.00", "2025/2 PAID 500.00"}));
    EXPECT_EQ(Applied(second), QStringList({"300.00"}));
    EXPECT_EQ(CountOutstandingCharges(family), 0);
    EXPECT_EQ(GetFamilyOutstanding(family), Currency());
}

// The tenant's row is locked only to make the anchors: once they stand, another
// workstation holding it (making anchors, a campaign, alerts) keeps no collector waiting.
TEST_F(VCCollectionPostingTest, ACollectionWaitsForNoLockOfTheTenantOnceItsAnchorsStand)
{
    const int family = Family(QStringLiteral("T9"), area);
    Charge(family, 2025, 1, "500");
    QString message;
    // This posting has to come before the lock is taken: it makes the anchors, and making them is
    // the step that needs the tenant's row.
    ASSERT_GT(Post(family, "100", &message), 0) << message.toStdString();
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "row locks: PostgreSQL only (SQLite writes one at a time)";
    // A second connection is needed because a transaction does not wait for row locks it holds
    // itself. The lock taken through it lasts until the rollback further down.
    db::Connection other;
    ASSERT_TRUE(other.Open(gConn.Settings()));
    ASSERT_TRUE(other.BeginTrans());
    ASSERT_TRUE(other.Query("SELECT TenantID FROM tbl_Tenant WHERE TenantID = ? FOR UPDATE", {gTenantID}));
    // The short timeout turns a wait into a failed statement, so a posting that needs the tenant's
    // row would return no receipt instead of hanging the test. The setting belongs to the session
    // and outlives the posting, hence the second SET afterwards.
    ASSERT_TRUE(gConn.Execute("SET lock_timeout TO '300ms'"));
    EXPECT_GT(Post(family, "100", &message), 0) << message.toStdString();
    other.RollbackTrans();
    EXPECT_TRUE(gConn.Execute("SET lock_timeout TO '5s'"));
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PARTIAL 200.00"}));
}

TEST_F(VCCollectionPostingTest, MoneyBeyondTheOpenChargesIsAnAdvanceKeptAsIncome)
{
    const int family = Family(QStringLiteral("T1"), area);
    Charge(family, 2025, 1, "500");
    Charge(family, 2025, 2, "500");
    // Two charges of 500 take 1000 of the 1200, leaving 200. The receipt still carries the full
    // 1200 and the ledger still has two lines, so the advance is credited to income together with
    // the rest and gets no head of its own.
    const int receipt = Post(family, "1200");
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PAID 500.00", "2025/2 PAID 500.00"}));
    EXPECT_EQ(AdvanceAudit(), "Unallocated advance of 200 for T1 (no pending charges)");
    EXPECT_EQ(Money(Field("tbl_Receipt", "ReceiptID", receipt, "TotalAmount").toLatin1().constData()), Money("1200"));
    EXPECT_EQ(Ledger(receipt).size(), 2);

    // Nothing open at all: the whole amount is the advance.
    const int quiet = Family(QStringLiteral("T2"), area);
    const int whole = Post(quiet, "150.25");
    ASSERT_GT(whole, 0);
    EXPECT_TRUE(Applied(whole).isEmpty());
    EXPECT_EQ(AdvanceAudit(), "Unallocated advance of 150.25 for T2 (no pending charges)");
}

// Adds helpers for following an advance over time. Moving money from an advance to a charge must
// change the history and the receipt text but leave the collected total and the credited income as
// they were.
class VCAdvanceTest : public VCCollectionPostingTest {
public:
    void Generate(int year, int month)
    {
        Grant({mdlVCChargeGeneration::kGenerateKey});
        QString message;
        // Zero passes, so a repeated run with nothing left to generate is no failure; a negative
        // result is. A failed ASSERT here leaves this helper only, and the calling test carries
        // on.
        ASSERT_GE(mdlVCChargeGeneration::GenerateMonthlyCharges({.year = year, .month = month}, &message), 0)
            << message.toStdString();
    }
    // "period amount" of the family's history, newest first.
    static QStringList History(int familyId)
    {
        QList<mdlVCCollectionLists::HistoryRow> rows;
        QString message;
        // EXPECT is used because an ASSERT can't return from a function that yields a value. After
        // a failed load the helper goes on and formats whatever rows it has.
        EXPECT_TRUE(mdlVCCollectionLists::LoadPaymentHistory(familyId, &rows, &message)) << message.toStdString();
        QStringList out;
        for (const auto& h : rows)
            out << (h.advance ? mdlVCCollectionLists::kAdvanceText : mdlVCCollectionLists::PeriodText(h.year, h.month))
                       + QLatin1Char(' ') + h.amount.ToString(2);
        return out;
    }
    static Currency ReportCollected(int firstYear, int lastYear)
    {
        QList<mdlVCCollectionLists::ReportRow> rows;
        QString message;
        EXPECT_TRUE(mdlVCCollectionLists::LoadCollectionReport(firstYear, lastYear, 0, &rows, &message))
            << message.toStdString();
        Currency sum;
        for (const auto& r : rows)
            sum += r.collected;
        return sum;
    }
    // Debits are taken off the credits, so income that is reversed by an opposite entry nets to
    // nothing. Tests compare this with ReportCollected to tie the report to the books.
    static Currency IncomeCredited()
    {
        return Currency::FromVariant(ExecScalar("SELECT SUM(Credit) - SUM(Debit) FROM tbl_Ledger WHERE AccountHeadID = ?",
                                                {IncomeHead()}));
    }
    static QString ReceiptMonths(int receiptId)
    {
        return mdlVillageCarePrintData::BuildVCCollectionPrintData(receiptId).Value("MONTH");
    }
};

TEST_F(VCAdvanceTest, AnAdvanceIsTheFamilysUntilItsNextChargesTakeIt)
{
    const int family = Family(QStringLiteral("T1"), area, "500");
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-01-01' WHERE FamilyID = ?", {family});
    Charge(family, 2026, 12, "500");
    // December takes 500 of the 1500 and 1000 stays as an advance. The report below nevertheless
    // counts all 1500 as collected, since it goes by money received and not by charges covered.
    const int receipt = Post(family, "1500", nullptr, QDate(2026, 12, 20));
    ASSERT_GT(receipt, 0);
    EXPECT_EQ(ReceiptMonths(receipt), "Dec-2026: 500.00 paid; 1,000.00 kept as an advance");
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("1000"));
    EXPECT_EQ(History(family), QStringList({"Advance 1000.00", "2026-12 500.00"}));
    EXPECT_EQ(ReportCollected(2026, 2027), Money("1500"));

    // Generating January's charge of 500 also pays it from the advance, with no new receipt: 1000
    // held becomes 500. The payment is booked against the December receipt, whose text therefore
    // gains January, and the collected total stays at 1500.
    Generate(2027, 1);
    EXPECT_EQ(Charges(family), QStringList({"2026/12 PAID 500.00", "2027/1 PAID 500.00"}));
    EXPECT_EQ(GetFamilyOutstanding(family), Currency());
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("500"));
    EXPECT_EQ(ReceiptMonths(receipt), "Dec-2026: 500.00 paid; Jan-2027: 500.00 paid; 500.00 kept as an advance");
    const QStringList history = History(family);
    EXPECT_EQ(history.size(), 3);
    // The entries are checked by content and not by position, so the test makes no claim about how
    // the history orders an advance and a charge paid from the same receipt.
    EXPECT_TRUE(history.contains("Advance 500.00") && history.contains("2027-01 500.00")) << history.join(", ").toStdString();
    EXPECT_EQ(ReportCollected(2026, 2027), Money("1500"));
    EXPECT_EQ(ReportCollected(2026, 2027), IncomeCredited());

    // What is left pays the next month in part; a generation run again takes nothing twice.
    Exec("UPDATE tbl_VC_Family SET MonthlyCharge = 800 WHERE FamilyID = ?", {family});
    // The charge is now 800 and the advance 500, so February ends partly paid with 300 owed and
    // nothing held. The second run must neither add another February charge nor apply the spent
    // advance again.
    Generate(2027, 2);
    Generate(2027, 2);
    EXPECT_EQ(Charges(family), QStringList({"2026/12 PAID 500.00", "2027/1 PAID 500.00", "2027/2 PARTIAL 500.00"}));
    EXPECT_EQ(GetFamilyOutstanding(family), Money("300"));
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Currency());
    EXPECT_EQ(ReportCollected(2026, 2027), IncomeCredited());
}

TEST_F(VCAdvanceTest, ACancelledReceiptTakesBackItsChargesAndItsAdvance)
{
    Grant({"RECEIPT_CANCEL"});
    const int family = Family(QStringLiteral("T1"), area, "500");
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-01-01' WHERE FamilyID = ?", {family});
    Charge(family, 2026, 12, "500");
    // The two postings matter in this order. The first pays December's 500 and keeps 100; the
    // second finds nothing open and keeps its whole 1500.
    const int kept = Post(family, "600", nullptr, QDate(2026, 12, 10));
    const int receipt = Post(family, "1500", nullptr, QDate(2026, 12, 20));
    ASSERT_GT(kept, 0);
    ASSERT_GT(receipt, 0);
    // January's 500 is drawn from the older advance first: 100 from `kept`, then 400 from
    // `receipt`, which leaves 1100 held. The amounts in both cancel questions below follow from
    // this split.
    Generate(2027, 1);
    ASSERT_EQ(Charges(family), QStringList({"2026/12 PAID 500.00", "2027/1 PAID 500.00"}));
    // The receipt list names the family, and finds it by its name.
    QList<mdlMoneyDoc::ListRow> rows;
    ASSERT_TRUE(mdlMoneyDoc::LoadList(mdlMoneyDoc::Kind::Receipt,
                                      {.from = QDate(2026, 12, 1), .to = QDate(2026, 12, 31), .search = QStringLiteral("family t1")},
                                      &rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].partyName, "FAMILY T1");
    // Taken after the generation, so it is the state that both refused cancellations below have to
    // leave untouched.
    const QString before = Snapshot();

    // A locked receipt day loses nothing.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason) VALUES (?, ?, 'CLOSED')", {tenant, "2026-12-31"});
    msgs.Clear();
    EXPECT_FALSE(mdlReceipt::CancelReceipt(receipt));
    EXPECT_EQ(Snapshot(), before);
    // The lock has to go before the next attempt; otherwise the refusal there would come from the
    // closed period and not from the answer No.
    Exec("DELETE FROM tbl_PeriodLock");

    // The question names what the advance paid since; No leaves everything.
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(mdlReceipt::CancelReceipt(receipt));
    // December is not named, because this receipt paid nothing into it. The 400.00 is its share of
    // January, not the full charge of 500.
    EXPECT_EQ(msgs.texts, QStringList{"Cancelling this collection receipt reopens Jan-2027 (400.00), paid from its advance "
                                      "since; takes back the advance of 1,100.00 still held.\n\nCancel Receipt?"});
    EXPECT_EQ(Snapshot(), before);

    msgs.Clear();
    EXPECT_TRUE(mdlReceipt::CancelReceipt(receipt));
    // Only this receipt's 400 leaves January; the 100 from the other receipt stays and keeps the
    // charge partly paid. The report falls to 600, which is December's 500 plus that 100.
    EXPECT_EQ(Charges(family), QStringList({"2026/12 PAID 500.00", "2027/1 PARTIAL 100.00"}));
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Currency());
    EXPECT_EQ(GetFamilyOutstanding(family), Money("400"));
    EXPECT_EQ(ReportCollected(2026, 2027), Money("600"));
    EXPECT_EQ(ReportCollected(2026, 2027), IncomeCredited());
    // Exactly one row, although the cancellation was attempted three times: the locked attempt and
    // the declined one must not leave an audit entry.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CANCEL_RECEIPT' AND NewRefID = ?", {receipt}), 1);

    // The first receipt paid December whole: it reopens and the month is owed again.
    msgs.Clear();
    EXPECT_TRUE(mdlReceipt::CancelReceipt(kept));
    // December was paid directly and January out of the advance, so only January carries the
    // closing remark. There is no clause about a held advance, because this receipt's 100 has been
    // spent in full.
    EXPECT_EQ(msgs.texts.first(), "Cancelling this collection receipt reopens Dec-2026 (500.00); reopens Jan-2027 (100.00), "
                                  "paid from its advance since.\n\nCancel Receipt?");
    EXPECT_EQ(Charges(family), QStringList({"2026/12 PENDING 0.00", "2027/1 PENDING 0.00"}));
    EXPECT_EQ(ReportCollected(2026, 2027), Currency());
    EXPECT_EQ(IncomeCredited(), Currency());
}

TEST_F(VCAdvanceTest, ACollectionBeforeAnyChargeIsKeptForTheFirstOne)
{
    const int family = Family(QStringLiteral("T1"), area, "500");
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-01-01' WHERE FamilyID = ?", {family});
    // With no charge in existence both collections are kept whole, 300 and 400, as separate
    // advances. Each stays tied to its own receipt, which is what lets them be used in order
    // later.
    const int first = Post(family, "300", nullptr, QDate(2026, 12, 20));
    const int second = Post(family, "400", nullptr, QDate(2026, 12, 21));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(ReceiptMonths(first), "300.00 kept as an advance");
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("700"));

    // The oldest advance is taken first.
    Generate(2027, 1);
    // The 500 due takes all 300 of the first advance and 200 of the second, leaving 200 of the
    // second held.
    EXPECT_EQ(Charges(family), QStringList({"2027/1 PAID 500.00"}));
    EXPECT_EQ(Applied(first), QStringList({"300.00"}));
    EXPECT_EQ(Applied(second), QStringList({"200.00"}));
    // The charge is fully paid by now, yet the first receipt still shows 200.00 owed: its text
    // gives what remained after its own share, 500 less 300. The second receipt covered that
    // remainder and so shows nothing owed.
    EXPECT_EQ(ReceiptMonths(first), "Jan-2027: 300.00 paid, 200.00 still owed");
    EXPECT_EQ(ReceiptMonths(second), "Jan-2027: 200.00 paid; 200.00 kept as an advance");
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("200"));
    EXPECT_EQ(ReportCollected(2026, 2027), IncomeCredited());
}

// A collection desk still on 5.25.4 allocates what the charges take, audits the rest and keeps
// no advance; with that release's own statements the family's advance is there at once, and a
// start keeps what was stored before the database could.
class OlderDeskAdvanceTest : public VCAdvanceTest {
public:
    // PostCollection of 5.25.4 against the family's one open charge (none: `scheduleId` 0),
    // which it pays whole.
    int CollectAsOf5_25_4(int familyId, const char* token, const char* amount, int scheduleId, const char* due,
                          const QDate& day)
    {
        // The counter is static so that receipt numbers stay distinct across calls and across
        // tests run in the same process.
        static int number = 0;
        // What the charge does not take, for example 1500 less 500 gives 1000. It is written
        // nowhere but in the text of the audit row at the end; no advance row is inserted here, so
        // one that appears has been made by the database or by a start.
        const Currency rest = Money(amount) - Money(due);
        const QString now = db::NowText();
        const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, PartyID, "
                                   "ReferenceType, ReferenceID, Remarks, TotalAmount, CreatedBy) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                   {tenant, gBranchID, QStringLiteral("RCT-OLD-%1").arg(++number),
                                    db::DateTimeText(day.startOfDay()), QVariant(), QStringLiteral("VC_COLLECTION"), familyId,
                                    QStringLiteral("[VC Collection] Token ") + QString::fromLatin1(token),
                                    QVariant::fromValue(Money(amount)), gUserID},
                                   "ReceiptID");
        Exec("INSERT INTO tbl_ReceiptDetail (ReceiptID, PaymentMethodID, Amount, ReferenceNo) VALUES (?, ?, ?, ?)",
             {receipt, cash, QVariant::fromValue(Money(amount)), QString()});
        // A schedule id of 0 means there was no open charge. Both the update and the payment row
        // are then skipped, and the caller passes a due of "0" so that the whole amount is left
        // over.
        if (scheduleId > 0) {
            Exec("UPDATE tbl_VC_ChargeSchedule SET AmountPaid = AmountDue, Status = 'PAID', ClosedDate = ?, "
                 "UpdatedBy = ?, UpdatedDate = ? WHERE TenantID = ? AND ScheduleID IN (?)",
                 {now, gUserID, now, tenant, scheduleId});
            Exec("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, AmountApplied, "
                 "AppliedDate, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {tenant, scheduleId, receipt, QVariant::fromValue(Money(due)), db::DateText(day), gUserID, now});
        }
        // This insert comes last, once the receipt and its payment row are in place. The trigger
        // that keeps the advance sits on this table, so the order matters: whatever it looks up
        // about the collection has already been written.
        Exec("INSERT INTO tbl_AuditLog (TenantID, BranchID, UserID, TableName, Action, OldRefID, NewRefID, Description) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, gBranchID, gUserID, QStringLiteral("tbl_VC_ChargeSchedule"), QStringLiteral("ADVANCE"), receipt,
              receipt,
              QStringLiteral("Unallocated advance of %1 for %2 (no pending charges)")
                  .arg(rest.ToString(2), QString::fromLatin1(token))});
        return receipt;
    }
    // Counts rows rather than summing amounts, so an advance stored twice for one receipt shows up
    // directly.
    static int Advances(int receiptId)
    {
        return Count("SELECT COUNT(*) FROM tbl_VC_FamilyAdvance WHERE ReceiptID = ?", {receiptId});
    }
};

TEST_F(OlderDeskAdvanceTest, TheOlderDesksRestIsTheFamilysAdvanceAtOnceAndAfterAStart)
{
    const int family = Family(QStringLiteral("T1"), area, "500");
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-01-01' WHERE FamilyID = ?", {family});
    const int receipt = CollectAsOf5_25_4(family, "T1", "1500", Charge(family, 2026, 12, "500"), "500", QDate(2026, 12, 20));
    // None of the application's posting code has run for this collection, so the 1000 was kept by
    // the database when the audit row went in.
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("1000"));
    EXPECT_EQ(History(family), QStringList({"Advance 1000.00", "2026-12 500.00"}));
    EXPECT_EQ(ReceiptMonths(receipt), "Dec-2026: 500.00 paid; 1,000.00 kept as an advance");
    // The advance is dated by the day of the receipt and not by the day the row was written.
    EXPECT_EQ(ExecScalar("SELECT AdvanceDate FROM tbl_VC_FamilyAdvance WHERE ReceiptID = ?", {receipt}).toDate(),
              QDate(2026, 12, 20));

    // Before any charge the whole collection is kept; the next charges take it, oldest first.
    const int second = Family(QStringLiteral("T2"), area, "500");
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-01-01' WHERE FamilyID = ?", {second});
    CollectAsOf5_25_4(second, "T2", "300", 0, "0", QDate(2026, 12, 21));
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(second), Money("300"));
    // One run serves both families. The first has 1000 held and pays its 500 in full; the second
    // has just 300, so its charge is left partly paid with 200 owed.
    Generate(2027, 1);
    EXPECT_EQ(Charges(family), QStringList({"2026/12 PAID 500.00", "2027/1 PAID 500.00"}));
    EXPECT_EQ(Charges(second), QStringList({"2027/1 PARTIAL 300.00"}));
    EXPECT_EQ(GetFamilyOutstanding(second), Money("200"));

    // Today's desk keeps its own advance, once; a start changes no figure.
    const int today = Post(second, "700", nullptr, QDate(2027, 1, 5));
    ASSERT_GT(today, 0);
    // Of the 700, 200 closes January and 500 is kept. Today's posting also writes an ADVANCE audit
    // row, the kind the trigger listens for, so a count of one shows that the two ways of keeping
    // an advance do not both store it.
    EXPECT_EQ(Advances(today), 1);
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(second), Money("500"));
    // Closing the connection and initialising again stands for a program start. The first family's
    // audit text still speaks of 1000 although 500 has been used since, so the start must leave an
    // existing advance alone and not store it afresh.
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    EXPECT_EQ(Advances(receipt), 1);
    EXPECT_EQ(Advances(today), 1);
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("500"));
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(second), Money("500"));
}

TEST_F(OlderDeskAdvanceTest, AStartKeepsTheAdvancesStoredBeforeTheDatabaseCould)
{
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    // PostgreSQL wants the table named when a trigger is dropped, while SQLite's statement takes
    // the trigger's name alone. The drop comes before the collections, so their audit rows are
    // stored but no advance is.
    Exec(server ? "DROP TRIGGER TR_AuditLog_CollectionAdvance ON tbl_AuditLog" : "DROP TRIGGER TR_AuditLog_CollectionAdvance");
    const int family = Family(QStringLiteral("T1"), area, "500");
    const int receipt = CollectAsOf5_25_4(family, "T1", "800", Charge(family, 2026, 12, "500"), "500", QDate(2026, 12, 20));
    // A cancelled collection keeps nothing.
    const int cancelled = CollectAsOf5_25_4(family, "T1", "250", 0, "0", QDate(2026, 12, 22));
    // The flag is set directly instead of going through CancelReceipt, which leaves the receipt's
    // ADVANCE audit row in place. The start then has to look at the receipt and not at the audit
    // row alone.
    Exec("UPDATE tbl_Receipt SET IsCancelled = 1 WHERE ReceiptID = ?", {cancelled});
    ASSERT_EQ(mdlVCAdvance::HeldAdvance(family), Currency());

    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    // 800 less the 500 due gives 300. The cancelled collection's 250 is left out; counting it
    // would give 550.
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("300"));
    EXPECT_EQ(Advances(receipt), 1);
    EXPECT_EQ(Advances(cancelled), 0);

    // The database keeps the older desk's advances itself again, and a start adds none.
    CollectAsOf5_25_4(family, "T1", "40", 0, "0", QDate(2026, 12, 23));
    // 300 plus 40. The trigger was dropped at the top of this test, so the new advance also shows
    // that the start put it back.
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("340"));
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(family), Money("340"));
}

TEST_F(VCCollectionPostingTest, OnlyOpenChargesWithSomethingDueArePaidInto)
{
    const int family = Family(QStringLiteral("T1"), area);
    // Four charges older than February are set up so that each must be passed over: waived,
    // exempt, nothing due, and already paid. Had the posting gone by age alone, the 400 would have
    // stopped at one of them.
    Charge(family, 2024, 10, "500", "0", QStringLiteral("WAIVED"));
    Charge(family, 2024, 11, "0", "0", QStringLiteral("EXEMPT"));
    Charge(family, 2024, 12, "0");
    Charge(family, 2025, 1, "500", "500", QStringLiteral("PAID"));
    Charge(family, 2025, 2, "500");
    ASSERT_GT(Post(family, "400"), 0);
    EXPECT_EQ(Charges(family), QStringList({"2024/10 WAIVED 0.00", "2024/11 EXEMPT 0.00", "2024/12 PENDING 0.00",
                                            "2025/1 PAID 500.00", "2025/2 PARTIAL 400.00"}));
    // The count includes December's pending charge with nothing due as well as February, whereas
    // the amount owed comes from February alone: 500 less 400.
    EXPECT_EQ(CountOutstandingCharges(family), 2);
    EXPECT_EQ(GetFamilyOutstanding(family), Money("100"));
}

TEST_F(VCCollectionPostingTest, RefusedPostingsWriteNothing)
{
    const int family = Family(QStringLiteral("T1"), area);
    Charge(family, 2025, 1, "500");
    const int cancelled = AddFamily(QStringLiteral("T2"), area, 0, true);
    const int foreign = AddFamily(QStringLiteral("F1"), 0, otherTenant);
    const int inactive = Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, AccountHeadID, IsActive) "
                                "VALUES (?, 'OLD', ?, 0)",
                                {tenant, cashHead}, "PaymentMethodID");
    QString message;
    // Makes the collection settings before the snapshot is taken. A posting can create them
    // itself, and the rows would then look like something a refused posting had written.
    ASSERT_TRUE(mdlVCCollection::EnsureCollectionConfig(&message));
    struct Case {
        Collection collection;
        const char* refusal;
    };
    const Case cases[] = {
        {{.familyId = 0, .methodId = cash, .amount = Money("10")}, "Select a family."},
        {{.familyId = family, .methodId = cash, .amount = {}}, "Amount must be greater than zero."},
        {{.familyId = family, .methodId = cash, .amount = Money("-5")}, "Amount must be greater than zero."},
        {{.familyId = family, .methodId = 0, .amount = Money("10")}, "Select a payment method."},
        {{.familyId = family, .methodId = inactive, .amount = Money("10")}, "Select a payment method."},
        {{.familyId = cancelled, .methodId = cash, .amount = Money("10")}, "Family not found."},
        {{.familyId = foreign, .methodId = cash, .amount = Money("10")}, "Family not found."},
    };
    const QString before = Snapshot();
    for (const Case& c : cases) {
        // The cases are const, so each is copied to receive today's date. Every question would be
        // answered yes, which means a refusal comes from the check itself and not from a declined
        // confirmation.
        Collection collection = c.collection;
        collection.date = QDate::currentDate();
        EXPECT_EQ(PostCollection(collection, Yes(), &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(Snapshot(), before) << c.refusal;
    }
}

TEST_F(VCCollectionPostingTest, AFailedStatementAnywhereInAPostingLeavesNothing)
{
    const int family = Family(QStringLiteral("T1"), area);
    Charge(family, 2025, 1, "500");
    Charge(family, 2025, 2, "500");
    // The first posting also makes the settings, their head and their party.
    FailEachStatementInTurn([&] { return Post(family, "1200") > 0; }, &VCCollectionTest::Snapshot, 80);
    // After all the failed attempts there is exactly one receipt and each charge is paid once. A
    // leftover from an earlier attempt would appear as a second receipt or as money applied too
    // early.
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PAID 500.00", "2025/2 PAID 500.00"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), 1);
}

TEST_F(VCCollectionPostingTest, AWaiverClosesOneOpenChargeAndAsksWhenItHasPayments)
{
    Grant({kWaiveKey});
    const int family = Family(QStringLiteral("T1"), area);
    const int partial = Charge(family, 2025, 1, "500", "200", QStringLiteral("PARTIAL"));
    const int paid = Charge(family, 2025, 2, "500", "500", QStringLiteral("PAID"));
    const int pending = Charge(family, 2025, 3, "500");
    // The charge is pending and would qualify by its status; belonging to another tenant is what
    // rules it out. It gets the same message as a paid charge.
    const int foreign = Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, AmountDue, "
                               "Status) VALUES (?, ?, 2025, 1, 500, 'PENDING')",
                               {otherTenant, AddFamily(QStringLiteral("F1"), 0, otherTenant)}, "ScheduleID");
    QString message;
    // A charge id of 0 is refused without any text, unlike the other refusals, so a caller can't
    // count on a message whenever the result is false.
    EXPECT_FALSE(WaiveCharge(0, QStringLiteral("x"), Yes(), &message));
    EXPECT_EQ(message, QString());
    EXPECT_FALSE(WaiveCharge(pending, QStringLiteral("   "), Yes(), &message));
    EXPECT_EQ(message, "A waiver reason is required.");
    for (const int closed : {paid, foreign}) {
        EXPECT_FALSE(WaiveCharge(closed, QStringLiteral("Hardship"), Yes(), &message));
        EXPECT_EQ(message, "Only a pending or partly paid charge can be waived.");
    }
    // All four refusals came before the confirmation step, so nobody is asked about a waiver that
    // could not go through.
    EXPECT_TRUE(asked.isEmpty());

    EXPECT_FALSE(WaiveCharge(partial, QStringLiteral("Hardship"), Answer(false), &message));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "Confirm Waiver: This charge already has payments totalling 200.00. Waive the unpaid balance anyway?");
    // Declining leaves the sum as it was: 300 unpaid on January plus 500 on March.
    EXPECT_EQ(GetFamilyOutstanding(family), Money("800"));

    EXPECT_TRUE(WaiveCharge(partial, QStringLiteral(" Hardship "), Yes(), &message)) << message.toStdString();
    // The waiver drops the unpaid 300 but keeps the 200 already paid on the row, and the amount
    // owed falls from 800 to 500. The reason is stored with its outer spaces; trimming serves just
    // to detect a blank one.
    EXPECT_EQ(Charges(family), QStringList({"2025/1 WAIVED 200.00", "2025/2 PAID 500.00", "2025/3 PENDING 0.00"}));
    EXPECT_EQ(Field("tbl_VC_ChargeSchedule", "ScheduleID", partial, "WaiverReason"), " Hardship ");
    EXPECT_EQ(Field("tbl_VC_ChargeSchedule", "ScheduleID", partial, "IsWaived").toInt(), 1);
    EXPECT_EQ(GetFamilyOutstanding(family), Money("500"));
    EXPECT_EQ(CountOutstandingCharges(family), 1);
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE Action = 'WAIVE'").toString(),
              "Waived | Reason:  Hardship ");
    // Waived once is closed.
    EXPECT_FALSE(WaiveCharge(partial, QStringLiteral("Again"), Yes(), &message));
}


// The collection's own read vouches only for the tenant's heads: a method posted to another
// tenant's head is still refused by the ledger's guard, and nothing is written.
TEST_F(VCCollectionPostingTest, AMethodOnAnotherTenantsHeadIsRefused)
{
    const int family = Family(QStringLiteral("T1"), area);
    Charge(family, 2025, 1, "500");
    QString message;
    ASSERT_TRUE(mdlVCCollection::EnsureCollectionConfig(&message));
    const int foreignHead = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'Stray Cash', 1)",
                                   {otherTenant}, "AccountHeadID");
    // The method itself is active and belongs to the tenant, so it does not fail as a missing
    // method would. Only the head behind it is foreign, which takes the posting as far as the
    // ledger.
    const int stray = Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                             "VALUES (?, 'STRAY', 'CASH', ?, 1)",
                             {tenant, foreignHead}, "PaymentMethodID");
    const QString before = Snapshot();
    msgs.Clear();
    EXPECT_EQ(PostCollection({.familyId = family, .date = QDate::currentDate(), .methodId = stray, .amount = Money("10")},
                             Yes(), &message),
              0);
    EXPECT_EQ(Snapshot(), before);
    // The ledger's refusal reaches the user through the message box and not through the `message`
    // argument, so the text is looked for in `msgs`. The texts are joined because it need not be
    // the only one.
    EXPECT_TRUE(msgs.texts.join(QLatin1Char('|')).contains(QLatin1String("Account head not found")))
        << msgs.texts.join(QLatin1Char('|')).toStdString();
}

// The receipt's audit row names its party and commits with it; its notification, with no
// rule on, still leaves its skipped row once the collection has committed.
TEST_F(VCCollectionPostingTest, TheReceiptIsAuditedAndItsNotificationLogged)
{
    const int family = Family(QStringLiteral("T1"), area);
    Charge(family, 2025, 1, "500");
    for (int round = 0; round < 2; ++round) { // the anchors made, then standing
        SCOPED_TRACE(round);
        // Two payments of 100 against a charge of 500 keep it open in both rounds, so the rounds
        // differ in whether the anchors had to be made and not in whether an advance arises.
        const int receipt = Post(family, "100");
        ASSERT_GT(receipt, 0);
        const QString party = ExecScalar("SELECT p.PartyName FROM tbl_Receipt r JOIN tbl_Party p ON p.PartyID = r.PartyID "
                                         "WHERE r.ReceiptID = ?",
                                         {receipt})
                                  .toString();
        EXPECT_TRUE(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_Receipt' AND NewRefID = ?",
                               {receipt})
                        .toString()
                        .contains(QStringLiteral(" | Party: ") + party + QStringLiteral(" | ")));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'RECEIPT_CREATE' AND RefID = ? "
                        "AND Status = 'SKIPPED'",
                        {receipt}),
                  1);
    }
}

TEST_F(VCCollectionPostingTest, TheFamilyIsToldTheMonthsItsMoneyPaidAndWhatStaysOwed)
{
    Grant({"SETTINGS_EDIT"});
    ASSERT_TRUE(mdlSettings::SaveSettingValue(QStringLiteral("VC_SMS_DISPATCH_MODE"), QStringLiteral("AUTO"), 0));
    // Any template already there for this action is removed first, so the expected wording depends
    // on the one inserted next and no second template can add a message.
    Exec("DELETE FROM tbl_NotificationTemplate WHERE TenantID = ? AND ActionKey = 'VCCOLLECTION_RECORD'", {tenant});
    Exec("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, MessageBody, IsActive) "
         "VALUES (?, 'VCCOLLECTION_RECORD', 'SMS', 'Collection {Amount} received for {Period}.', 1)",
         {tenant});
    const int family = Family(QStringLiteral("T1"), area);
    Exec("UPDATE tbl_VC_Family SET ContactNo = '0771234567' WHERE FamilyID = ?", {family});
    Charge(family, 2026, 11, "1000");
    Charge(family, 2026, 12, "1000");
    QString message;
    // November takes 1000 and December the other 500. The receipt is posted even though the SMS
    // can't be sent, so here a filled `message` reports the failed dispatch and not a failed
    // collection; the receipt id is what tells success.
    const int receipt = Post(family, "1500", &message, QDate(2026, 12, 20));
    ASSERT_GT(receipt, 0) << message.toStdString();

    EXPECT_EQ(mdlVillageCarePrintData::BuildVCCollectionPrintData(receipt).Value("MONTH"),
              "Nov-2026: 1,000.00 paid; Dec-2026: 500.00 paid, 500.00 still owed");
    // No gateway: the screen is told, and the one log row keeps the text and the reason.
    EXPECT_EQ(message, "SMS to FAMILY T1 (+94771234567) was not sent: No SMS gateway configured for this tenant");
    auto rs = gConn.Query(QStringLiteral("SELECT MessageSent, Status, ErrorMsg FROM tbl_NotificationLog "
                                         "WHERE ActionKey = 'VCCOLLECTION_RECORD'"));
    ASSERT_TRUE(rs && !rs->Eof());
    // The SMS text is shorter than the receipt's: paid months are named without their amounts, and
    // just the balance still owed on December is given.
    EXPECT_EQ(rs->Text("MessageSent"), "Collection 1,500.00 received for Nov-2026, Dec-2026 (500.00 still owed).");
    EXPECT_EQ(rs->Text("Status"), "FAILED");
    EXPECT_EQ(rs->Text("ErrorMsg"), "No SMS gateway configured for this tenant");
    // Stepping past the first row and finding the end proves there is a single log entry, so the
    // failed dispatch was not recorded twice.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

} // namespace vc_collection_posting_test
