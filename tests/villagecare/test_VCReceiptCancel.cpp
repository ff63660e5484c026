/*
 * Receipts and payments behind family loans and qurban shares are cancelled here, and the loan
 * list, ledger, family statement and share list are read back to see that they agree. A test
 * issues the loan or share through its own module, finds the document that carried the money, and
 * cancels it through mdlReceipt, mdlPayment or a bare UPDATE. Refused cancellations are framed by
 * two snapshots that must be equal. The message texts are compared in full, so a change of wording
 * in those modules shows up here as well.
 */
#include "LoanFixture.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlPayment.h"
#include "receipts/mdlReceipt.h"
#include "schema/mdlReceiptCancelRows.h"
#include "villagecare/mdlVCFamilyStatement.h"
#include "villagecare/mdlVCLoanList.h"
#include "villagecare/mdlVCUluhiya.h"

namespace vc_receipt_cancel_test {

// The society's receipts taken back from the receipt list: each undoes what its area made of
// it in the same transaction, and every page that reads that area follows.
class SocietyReceiptCancelTest : public LoanTest {
public:
    void SetUp() override
    {
        LoanTest::SetUp();
        // These cover receipts and the qurban pages. The payment test grants PAYMENT_CANCEL for
        // itself.
        Grant({"RECEIPT_CANCEL", mdlVCUluhiya::kRegisterKey, mdlVCUluhiya::kShareKey});
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
        // The name is read back from the table because the receipt list is expected to show the
        // family's stored name, not the party name typed on a share.
        familyName = ExecScalar("SELECT FamilyName FROM tbl_VC_Family WHERE FamilyID = ?", {family}).toString();
    }
    static Currency HeadBalance(const char* name)
    {
        // Debit minus credit: money owed to the society comes out positive, loans taken and income
        // negative. A head with no ledger rows gives zero.
        return Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0) FROM tbl_Ledger l "
                                                "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                                                "WHERE h.AccountName = ?",
                                                {QString::fromLatin1(name)}));
    }
    int LoanTo(const char* principal, const QString& direction = mdlVCLoan::kToFamily)
    {
        mdlVCLoan::NewLoan loan = Loan(principal, direction);
        // The family link is what brings the loan onto that family's statement. The messages still
        // name the loan's party, ALI.
        loan.familyId = family;
        QString message;
        const int id = mdlVCLoan::IssueLoan(loan, &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }
    // The receipt of a repayment.
    int RepaidBy(int loanId, const char* amount)
    {
        QString message;
        const int repayment = Repay(loanId, amount, &message);
        EXPECT_GT(repayment, 0) << message.toStdString();
        // Repay returns a repayment id, not a document id, so the document is looked up. It is a
        // receipt only for loans given to a family; for a loan taken it is a payment.
        return mdlVCLoan::RepaymentDocumentOf(repayment).id;
    }
    static QString LoanNo(int loanId)
    {
        return ExecScalar("SELECT LoanNo FROM tbl_VC_Loan WHERE LoanID = ?", {loanId}).toString();
    }
    // The loan list's row of the loan: "STATUS paid remaining", and its repayments.
    static QString Listed(int loanId)
    {
        // The totals come from the loan's row and the amounts from its repayments, so a
        // cancellation that corrected one and not the other would show in the string.
        QList<mdlVCLoanList::Row> rows;
        EXPECT_TRUE(mdlVCLoanList::LoadLoans({}, &rows));
        for (const mdlVCLoanList::Row& r : rows)
            if (r.loan.loanId == loanId) {
                QList<mdlVCLoan::Repayment> repaid;
                EXPECT_TRUE(mdlVCLoan::LoadRepayments(loanId, &repaid));
                QStringList amounts;
                for (const mdlVCLoan::Repayment& p : repaid)
                    amounts << p.amount.ToString(2);
                // For a loan of 2,000 with 1,500 and then 300 repaid, this gives "ACTIVE 1800.00
                // 200.00 [300.00,1500.00]", the later repayment first.
                return QStringLiteral("%1 %2 %3 [%4]")
                    .arg(r.loan.status, r.loan.paid.ToString(2), r.loan.remaining.ToString(2), amounts.join(QLatin1Char(',')));
            }
        return QStringLiteral("<not listed>");
    }
    // "description charged paid" of the family's statement of today, and its closing.
    QStringList StatementLines() const
    {
        QString message;
        // The documents are dated today; starting a day earlier keeps them inside the period.
        const auto s = mdlVCFamilyStatement::LoadStatement(family, QDate::currentDate().addDays(-1), QDate::currentDate(), &message);
        EXPECT_TRUE(s) << message.toStdString();
        if (!s)
            return {};
        QStringList out;
        for (const auto& l : s->lines)
            out << QStringList{l.description, l.charged.ToString(2), l.paid.ToString(2)}.join(QLatin1Char('|'));
        return out << QStringLiteral("closing ") + s->closing.ToString(2);
    }
    QString ListedParty(int receiptId) const
    {
        QList<mdlMoneyDoc::ListRow> rows;
        // The same two-day window as the statement, so a receipt made during the test is found in
        // it.
        EXPECT_TRUE(mdlReceipt::LoadReceiptList({.from = QDate::currentDate().addDays(-1), .to = QDate::currentDate()}, &rows));
        for (const auto& r : rows)
            if (r.id == receiptId)
                return r.partyName;
        return QStringLiteral("<not listed>");
    }
    // What a desk of 5.25.10 runs to cancel a receipt, after removing its ledger rows.
    static bool CancelAsOf5_25_10(int receiptId, QString* error)
    {
        db::Transaction tx(gConn);
        // Commit is reached only when the update succeeds. On a refusal the error text is filled
        // in and the transaction goes out of scope uncommitted.
        return gConn.Execute(QStringLiteral("UPDATE tbl_Receipt SET IsCancelled = 1 WHERE ReceiptID = ? AND TenantID = ?"),
                             {receiptId, gTenantID}, error)
            && tx.Commit();
    }
    int family = 0;
    QString familyName;
};

TEST_F(SocietyReceiptCancelTest, ACancelledRepaymentReopensItsLoanEverywhere)
{
    const int loan = LoanTo("2000");
    const int big = RepaidBy(loan, "1500");
    const int small = RepaidBy(loan, "300");
    ASSERT_EQ(Listed(loan), "ACTIVE 1800.00 200.00 [300.00,1500.00]");
    const QString before = Snapshot();

    // No leaves the loan; a locked receipt day refuses the whole cancellation.
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(mdlReceipt::CancelReceipt(big));
    // The figure quoted is the one after cancelling: 200.00 still owed plus the 1,500.00 coming
    // off makes 1,700.00. The text is kept because the real cancellation further down must ask the
    // same thing.
    const QString question = QStringLiteral("Cancelling this receipt reopens loan %1 of ALI: its repayment of 1,500.00 (%2) "
                                            "comes off and 1,700.00 is outstanding.\n\nCancel Receipt?")
                                 .arg(LoanNo(loan), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(msgs.texts, QStringList{question});
    // The lock runs up to and including today, the day the receipt was made.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason) VALUES (?, ?, 'CLOSED')",
         {tenant, db::DateText(QDate::currentDate())});
    EXPECT_FALSE(mdlReceipt::CancelReceipt(big));
    EXPECT_EQ(Snapshot(), before);
    Exec("DELETE FROM tbl_PeriodLock");

    msgs.Clear();
    ASSERT_TRUE(mdlReceipt::CancelReceipt(big));
    EXPECT_EQ(msgs.texts, (QStringList{question, "Receipt Cancelled"}));
    // Only the cancelled repayment goes. The 300 stays, so 2,000 - 300 = 1,700 is owed, and the
    // ledger head and the statement's closing must arrive at the same figure.
    EXPECT_EQ(Listed(loan), "ACTIVE 300.00 1700.00 [300.00]");
    EXPECT_EQ(HeadBalance("Interest-free Loans"), M("1700"));
    EXPECT_EQ(StatementLines(), (QStringList{"Loan given|2000.00|0.00", "Loan repayment|0.00|300.00", "closing 1700.00"}));
    // Exactly one audit row: the declined and the locked attempt must not have logged a
    // cancellation.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CANCEL_RECEIPT' AND NewRefID = ?", {big}), 1);

    // Paid off and closed, then its last receipt cancelled: open again, overdue once its day has come.
    const int last = RepaidBy(loan, "1700");
    ASSERT_EQ(State(loan), "CLOSED 2000.00 0.00");
    // The due date is moved to today while the loan is closed. Reopening has to work the status
    // out afresh, and a due date of today is already enough for OVERDUE.
    Exec("UPDATE tbl_VC_Loan SET DueDate = ? WHERE LoanID = ?", {db::DateText(QDate::currentDate()), loan});
    ASSERT_TRUE(mdlReceipt::CancelReceipt(last));
    EXPECT_EQ(Listed(loan), "OVERDUE 300.00 1700.00 [300.00]");
    // A reopened loan must lose its closing date too, or it would be open and closed at once.
    EXPECT_TRUE(ExecScalar("SELECT ClosedDate FROM tbl_VC_Loan WHERE LoanID = ?", {loan}).isNull());
    mdlVCLoanList::Summary summary;
    ASSERT_TRUE(mdlVCLoanList::LoadSummary(&summary));
    // The summary has to count the reopened loan again at what it now owes, in step with the
    // ledger head below.
    EXPECT_EQ(summary.outstandingToFamilies, M("1700"));
    EXPECT_EQ(HeadBalance("Interest-free Loans"), M("1700"));

    // Written off since: the repayment before it stays, and so does everything else.
    QString message;
    ASSERT_TRUE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("moved away"), &message)) << message.toStdString();
    const QString written = Snapshot();
    msgs.Clear();
    EXPECT_FALSE(mdlReceipt::CancelReceipt(small));
    // The refusal is the single message: the user is not asked to confirm something that cannot go
    // ahead.
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("This receipt repaid loan %1 of ALI, which has been written off since; "
                                                     "its repayment cannot be cancelled.")
                                          .arg(LoanNo(loan))});
    EXPECT_EQ(Snapshot(), written);
}

// A loan taken from a family is repaid by payments: a payment cancelled reopens it the same way,
// and the payment that gave a loan to a family is not cancelled under it.
TEST_F(SocietyReceiptCancelTest, ACancelledRepaymentPaymentReopensTheLoanTaken)
{
    // The shared set-up grants the receipt right only, and this test cancels payments.
    Grant({"PAYMENT_CANCEL"});
    const int taken = LoanTo("5000", mdlVCLoan::kFromFamily);
    QString message;
    const int repayment = Repay(taken, "2000", &message);
    ASSERT_GT(repayment, 0) << message.toStdString();
    const mdlVCLoan::RepaymentDocument paid = mdlVCLoan::RepaymentDocumentOf(repayment);
    // The direction of the loan decides the document: the society pays back what it took, so the
    // repayment is a payment.
    ASSERT_EQ(paid.kind, mdlMoneyDoc::Kind::Payment);
    ASSERT_EQ(Listed(taken), "ACTIVE 2000.00 3000.00 [2000.00]");
    ASSERT_TRUE(mdlPayment::CancelPayment(paid.id));
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Cancelling this payment reopens loan %1 of ALI: its repayment of 2,000.00 "
                                                  "(%2) comes off and 5,000.00 is outstanding.\n\nCancel this payment?")
                                       .arg(LoanNo(taken), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(Listed(taken), "ACTIVE 0.00 5000.00 []");
    // Credit 5,000 with the 2,000 debit of the repayment gone leaves -5,000, the whole debt to the
    // family again.
    EXPECT_EQ(HeadBalance("Interest-free Loans Taken"), -M("5000"));

    const int given = LoanTo("800");
    // A loan given keeps the payment that issued it in PaymentID; a loan taken keeps its receipt
    // in ReceiptID.
    const int issue = ExecScalar("SELECT PaymentID FROM tbl_VC_Loan WHERE LoanID = ?", {given}).toInt();
    const QString before = Snapshot();
    msgs.Clear();
    EXPECT_FALSE(mdlPayment::CancelPayment(issue));
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("This payment gave loan %1 of ALI into the books; cancelling it would "
                                                     "leave the loan standing without its money, so it cannot be cancelled.")
                                          .arg(LoanNo(given))});
    // Nor does a desk of 5.25.10, which marks the payment alone.
    {
        // The inner block ends the transaction before the snapshot below is read, so that compares
        // what is left after the refused update.
        db::Transaction tx(gConn);
        QString error;
        EXPECT_FALSE(gConn.Execute(QStringLiteral("UPDATE tbl_Payment SET IsCancelled = 1 WHERE PaymentID = ?"), {issue}, &error));
        EXPECT_TRUE(error.contains(mdlReceiptCancelRows::CancelRefusal())) << error.toStdString();
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SocietyReceiptCancelTest, TheReceiptOfALoanTakenIsNotCancelledUnderIt)
{
    const int loan = LoanTo("5000", mdlVCLoan::kFromFamily);
    // This is the receipt that brought the loan's money in, not one of a repayment, so there is no
    // repayment to take back.
    const int issue = ExecScalar("SELECT ReceiptID FROM tbl_VC_Loan WHERE LoanID = ?", {loan}).toInt();
    ASSERT_GT(issue, 0);
    const QString before = Snapshot();
    const QString refusal = QStringLiteral("This receipt took loan %1 of ALI into the books; cancelling it would leave the loan "
                                           "standing without its money, so it cannot be cancelled.")
                                .arg(LoanNo(loan));
    EXPECT_FALSE(mdlReceipt::CancelReceipt(issue));
    EXPECT_EQ(msgs.texts, QStringList{refusal});
    QString error;
    // CancelWithin hands back the same refusal through its error argument, so the rule also holds
    // for code that cancels without going through CancelReceipt.
    EXPECT_FALSE(mdlMoneyDoc::CancelWithin(mdlMoneyDoc::Kind::Receipt, issue, &error));
    EXPECT_EQ(error, refusal);
    EXPECT_EQ(Snapshot(), before);
    // Had the receipt been cancelled, its ledger rows would be gone and this head would read zero
    // while the loan still stood.
    EXPECT_EQ(HeadBalance("Interest-free Loans Taken"), -M("5000"));
}

TEST_F(SocietyReceiptCancelTest, ACancelledShareReceiptLeavesItsShareAndIsListedUnderTheFamily)
{
    QString message;
    // One share of this cow comes to 10,000 of the 70,000, as the balance after the cancellation
    // below shows. That makes "10000" a full payment and "4000" a part payment.
    const int cow = mdlVCUluhiya::RegisterAnimal({.eventYear = 2026, .animalType = QStringLiteral("COW"),
                                                   .animalCode = QStringLiteral("C-01"), .totalCost = M("70000")},
                                                  &message);
    ASSERT_GT(cow, 0) << message.toStdString();
    // Takes one share for the family with the given amount paid at once; a receipt is made for
    // that amount.
    const auto take = [&](const char* paid) {
        mdlVCUluhiya::Share share;
        share.uluhiyaId = cow;
        share.familyId = family;
        share.partyName = QStringLiteral("ALI");
        share.sharesTaken = 1;
        share.amountPaid = M(paid);
        const int id = mdlVCUluhiya::AllocateShare(share, &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    };
    // Gives "paid balance status" as the share list shows it, which the test compares before and
    // after each cancellation.
    const auto listed = [&](int shareId) {
        QList<mdlVCUluhiya::ShareRow> rows;
        EXPECT_TRUE(mdlVCUluhiya::LoadShares(cow, &rows));
        for (const auto& r : rows)
            if (r.shareId == shareId)
                return QStringLiteral("%1 %2 %3").arg(r.amountPaid.ToString(2), r.balance.ToString(2), r.status);
        return QStringLiteral("<none>");
    };

    const int whole = take("10000");
    const int receipt = mdlVCUluhiya::ShareReceipt(whole);
    ASSERT_GT(receipt, 0);
    // The share was taken in the name ALI, yet the receipt list has to show the family's name.
    EXPECT_EQ(ListedParty(receipt), familyName);
    msgs.Clear();
    ASSERT_TRUE(mdlReceipt::CancelReceipt(receipt));
    EXPECT_EQ(msgs.texts.value(0), "Cancelling this receipt takes 10,000.00 off the qurban share of ALI (COW C-01): paid 0.00 "
                                   "of 10,000.00, balance 10,000.00, PENDING.\n\nCancel Receipt?");
    EXPECT_EQ(listed(whole), "0.00 10000.00 PENDING");
    // The status is checked in the table as well as in the list, so the stored value cannot lag
    // behind the amounts.
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", whole, "PaymentStatus"), "PENDING");
    // Zero means the share has no receipt standing; the cancelled one must not be named any more.
    EXPECT_EQ(mdlVCUluhiya::ShareReceipt(whole), 0);
    EXPECT_EQ(HeadBalance("Qurban Share Income"), Currency());
    // The share itself is kept: its charge of 10,000.00 stays on the statement while the payment
    // line disappears, so the family owes the whole amount.
    EXPECT_EQ(StatementLines(), (QStringList{"Qurban share (COW)|10000.00|0.00", "closing 10000.00"}));

    // Paid in two receipts: the first cancelled leaves the second, which the share now names.
    const int part = take("4000");
    const int first = mdlVCUluhiya::ShareReceipt(part);
    // The second receipt brings 4,000 + 6,000 to the full 10,000, hence PAID with no balance.
    const int second = mdlVCUluhiya::CollectSharePayment({.shareId = part, .amount = M("6000")}, &message);
    ASSERT_GT(second, 0) << message.toStdString();
    ASSERT_EQ(listed(part), "10000.00 0.00 PAID");
    ASSERT_TRUE(mdlReceipt::CancelReceipt(first));
    // 10,000 less the cancelled 4,000 leaves 6,000 paid and 4,000 owing, so the share drops from
    // PAID to PARTIAL and not to PENDING.
    EXPECT_EQ(listed(part), "6000.00 4000.00 PARTIAL");
    EXPECT_EQ(mdlVCUluhiya::ShareReceipt(part), second);
    // Income is a credit, hence the minus. The first share's cancelled 10,000 adds nothing, and
    // only the 6,000 receipt remains.
    EXPECT_EQ(HeadBalance("Qurban Share Income"), -M("6000"));
    // What the share may still collect is what it owes again.
    EXPECT_GT(mdlVCUluhiya::CollectSharePayment({.shareId = part, .amount = M("4000")}, &message), 0) << message.toStdString();
    EXPECT_EQ(listed(part), "10000.00 0.00 PAID");
}

// A desk of the release before only marks the receipt cancelled: the database refuses it where
// that would leave a loan repaid or a share paid, naming the release that takes them back.
TEST_F(SocietyReceiptCancelTest, AnOlderDeskCannotCancelWhatItWouldLeaveStanding)
{
    const int loan = LoanTo("2000");
    const int repaid = RepaidBy(loan, "500");
    // The loan taken is issued inside the query's argument. Only its receipt is needed here, so
    // the loan id is not kept.
    const int taken = ExecScalar("SELECT ReceiptID FROM tbl_VC_Loan WHERE LoanID = ?", {LoanTo("900", mdlVCLoan::kFromFamily)})
                          .toInt();
    QString message;
    const int goat = mdlVCUluhiya::RegisterAnimal({.eventYear = 2026, .animalType = QStringLiteral("GOAT"),
                                                    .totalCost = M("9000")},
                                                   &message);
    // The goat's single share is paid in full and names no family, so the refusal must work for a
    // share with a party name alone.
    mdlVCUluhiya::Share share;
    share.uluhiyaId = goat;
    share.partyName = QStringLiteral("ALI");
    share.sharesTaken = 1;
    share.amountPaid = M("9000");
    const int paidShare = mdlVCUluhiya::ShareReceipt(mdlVCUluhiya::AllocateShare(share, &message));
    Grant({"RECEIPT_ADD"});
    // An ordinary receipt tied to no loan and no share. It is the counter-example showing that the
    // database does not refuse cancelling altogether.
    const int plain = mdlReceipt::SaveReceipt({.date = QDateTime::currentDateTime(),
                                               .partyId = ExecScalar("SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = ?",
                                                                     {tenant})
                                                              .toInt()},
                                              {{.methodId = cash, .amount = M("5")}});
    ASSERT_GT(plain, 0);
    for (const int receipt : {repaid, taken, paidShare}) {
        SCOPED_TRACE(receipt);
        // The share rows and the receipts' cancel marks are added to the snapshot, since those are
        // what the refused update could have changed or put out of step.
        const QString before = Snapshot() + SnapshotOf({"SELECT * FROM tbl_VC_UluhiyaShare ORDER BY ShareID",
                                                        "SELECT IsCancelled FROM tbl_Receipt ORDER BY ReceiptID"});
        QString error;
        EXPECT_FALSE(CancelAsOf5_25_10(receipt, &error));
        EXPECT_TRUE(error.contains(mdlReceiptCancelRows::CancelRefusal())) << error.toStdString();
        // The message must carry the current version so that the older desk can tell its user
        // which release to use.
        EXPECT_TRUE(error.contains(kAppVersion)) << error.toStdString();
        EXPECT_EQ(Snapshot() + SnapshotOf({"SELECT * FROM tbl_VC_UluhiyaShare ORDER BY ShareID",
                                           "SELECT IsCancelled FROM tbl_Receipt ORDER BY ReceiptID"}),
                  before);
    }
    // What it made is nothing to take back: the older desk cancels it as before.
    QString error;
    // This is the same bare UPDATE that was refused three times above; what differs is only what
    // the receipt stands for.
    EXPECT_TRUE(CancelAsOf5_25_10(plain, &error)) << error.toStdString();
    // Today's desk takes the part back first, so the database lets it through.
    EXPECT_TRUE(mdlReceipt::CancelReceipt(repaid));
    EXPECT_TRUE(mdlReceipt::CancelReceipt(paidShare));
    // The 500 is taken back, so nothing is paid and the full 2,000 is owed. The receipt of the
    // loan taken is left out of these cancellations, as it is refused on today's desk too.
    EXPECT_EQ(State(loan), "ACTIVE 0.00 2000.00");
}

} // namespace vc_receipt_cancel_test
