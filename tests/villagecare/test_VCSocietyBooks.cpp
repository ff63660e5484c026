#include "LoanFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "villagecare/mdlVCCertificate.h"
#include "villagecare/mdlVCUluhiya.h"

namespace society_books_test {

// A society's month: every amount it takes or pays reaches its books on its day.
class SocietyBooksTest : public LoanTest {
public:
    void SetUp() override
    {
        LoanTest::SetUp();
        Grant({mdlVCCertificate::kIssueKey, mdlVCUluhiya::kRegisterKey, mdlVCUluhiya::kShareKey});
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
    }
    // Debits less credits of the tenant's head of that name.
    static Currency HeadBalance(const char* name)
    {
        auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0) AS Net "
                                             "FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = "
                                             "l.AccountHeadID WHERE l.TenantID = ? AND h.AccountName = ?"),
                              {gTenantID, QString::fromLatin1(name)});
        return rs && !rs->Eof() ? rs->Money(QStringLiteral("Net")) : Currency::FromUnits(-999'999);
    }
    int LoanTo(const char* principal, const QDate& issued = QDate::currentDate())
    {
        mdlVCLoan::NewLoan loan = Loan(principal);
        loan.familyId = family;
        loan.issueDate = issued;
        QString message;
        const int id = mdlVCLoan::IssueLoan(loan, &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }
    int family = 0;
};

TEST_F(SocietyBooksTest, TheCashInTheBooksIsTheCashInTheBox)
{
    const int loan = LoanTo("3000");
    QString message;
    ASSERT_GT(Repay(loan, "1000", &message), 0) << message.toStdString();

    mdlVCCertificate::NewCertificate cert;
    cert.certType = QStringLiteral("BIRTH");
    cert.familyId = family;
    cert.fee = M("200");
    ASSERT_GT(mdlVCCertificate::IssueCertificate(cert, Answer(false), &message), 0) << message.toStdString();

    mdlVCUluhiya::Animal cow;
    cow.eventYear = 2026;
    cow.animalType = QStringLiteral("COW");
    cow.totalCost = M("70000");
    const int animal = mdlVCUluhiya::RegisterAnimal(cow, &message);
    ASSERT_GT(animal, 0) << message.toStdString();
    mdlVCUluhiya::Share share;
    share.uluhiyaId = animal;
    share.familyId = family;
    share.partyName = QStringLiteral("FAMILY T001");
    share.sharesTaken = 3;
    share.amountPaid = M("30000");
    ASSERT_GT(mdlVCUluhiya::AllocateShare(share, &message), 0) << message.toStdString();

    // 30,000 + 200 + 1,000 in, 3,000 out.
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("28200"));
    EXPECT_EQ(HeadBalance("Interest-free Loans"), M("2000"));
    EXPECT_EQ(HeadBalance("Certificate Fee Income"), M("-200"));
    EXPECT_EQ(HeadBalance("Qurban Share Income"), M("-30000"));
    EXPECT_EQ(Count("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM tbl_Ledger WHERE TenantID = ?",
                    {tenant}),
              0);
    EXPECT_NE(Field("tbl_VC_Loan", "LoanID", loan, "PaymentID"), "<null>");
    EXPECT_NE(Field("tbl_VC_LoanRepayment", "LoanID", loan, "ReceiptID"), "<null>");

    // What is forgiven leaves the receivable for the loss.
    ASSERT_TRUE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("Hardship"), &message)) << message.toStdString();
    EXPECT_EQ(HeadBalance("Interest-free Loans"), Currency());
    EXPECT_EQ(HeadBalance("Interest-free Loans Written Off"), M("2000"));
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("28200"));
}

TEST_F(SocietyBooksTest, EachDirectionMovesTheCashItsOwnWayOnItsDays)
{
    struct Case {
        const char* direction;
        const char* head;
        const char* cashAfterIssue;
        const char* headAfterIssue;
    };
    const Case cases[] = {{"TO_FAMILY", "Interest-free Loans", "-500", "500"},
                          {"FROM_FAMILY", "Interest-free Loans Taken", "500", "-500"}};
    const QDate issued = QDate::currentDate().addDays(-20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Exec("DELETE FROM tbl_Ledger WHERE TenantID = ?", {tenant});
        mdlVCLoan::NewLoan loan = Loan("500", QString::fromLatin1(c.direction));
        loan.issueDate = issued;
        QString message;
        const int id = mdlVCLoan::IssueLoan(loan, &message);
        ASSERT_GT(id, 0) << message.toStdString();
        EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M(c.cashAfterIssue));
        EXPECT_EQ(HeadBalance(c.head), M(c.headAfterIssue));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType IN ('RECEIPT', 'PAYMENT') "
                        "AND LedgerDate < ?",
                        {tenant, db::DateText(QDate::currentDate())}),
                  2);
        ASSERT_GT(mdlVCLoan::RecordRepayment(id, QDate::currentDate(), M("500"), cash, {}, {}, &message), 0)
            << message.toStdString();
        EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), Currency());
        EXPECT_EQ(HeadBalance(c.head), Currency());
    }
}

TEST_F(SocietyBooksTest, ALoanEnteredBeforeItsBooksRecordsItsRepaymentInTheRegisterOnly)
{
    const int loan = LoanTo("800");
    // As a loan issued before loans were posted stands: no document of its own.
    Exec("UPDATE tbl_VC_Loan SET PaymentID = NULL WHERE LoanID = ?", {loan});
    Exec("DELETE FROM tbl_Ledger WHERE TenantID = ?", {tenant});
    QString message;
    ASSERT_GT(Repay(loan, "300", &message), 0) << message.toStdString();
    ASSERT_TRUE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("Hardship"), &message)) << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}), 0);
    EXPECT_EQ(State(loan), "WRITTEN_OFF 300.00 0.00");
}

TEST_F(SocietyBooksTest, AnIssueTheBooksRefuseLeavesNoLoan)
{
    // The issue date in a locked period: the payment is refused and the loan with it.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason) VALUES (?, ?, 'CLOSED')",
         {tenant, QDate::currentDate().addDays(-10).toString(Qt::ISODate)});
    const QString before = Snapshot();
    mdlVCLoan::NewLoan loan = Loan("500");
    loan.issueDate = QDate::currentDate().addDays(-15);
    QString message;
    EXPECT_EQ(mdlVCLoan::IssueLoan(loan, &message), 0);
    EXPECT_EQ(Snapshot(), before);

    // No cash method and none chosen: nothing is written.
    Exec("UPDATE tbl_PaymentMethod SET IsActive = 0 WHERE TenantID = ?", {tenant});
    EXPECT_EQ(mdlVCLoan::IssueLoan(Loan("500"), &message), 0);
    EXPECT_EQ(message, "Select a payment method.");
    EXPECT_EQ(Snapshot(), before);
}

} // namespace society_books_test
