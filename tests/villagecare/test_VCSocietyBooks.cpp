/*
 * Checks that money passing through the loan, certificate and uluhiya registers also reaches the
 * ledger, on the right heads and days. The first group of tests goes through the modules and
 * compares ledger balances and stored rows. The second writes bare register rows as an older
 * release would, and expects database triggers to post them at once and a start to post those
 * still unbooked. The tests share the global connection, the tenant and a cash head from the
 * fixture, so they add to or clear the same ledger as they go.
 */
#include "DocumentRows.h"
#include "LoanFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "villagecare/mdlVCCertificate.h"
#include "villagecare/mdlVCUluhiya.h"
#include "shell/mdlInitDB.h"

namespace society_books_test {

// A society's month: every amount it takes or pays reaches its books on its day.
class SocietyBooksTest : public LoanTest {
public:
    // The base setup comes first because the rights, area and family are added on top of what it
    // creates.
    void SetUp() override
    {
        LoanTest::SetUp();
        Grant({mdlVCCertificate::kIssueKey, mdlVCUluhiya::kRegisterKey, mdlVCUluhiya::kShareKey});
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
    }
    // Debits less credits of the tenant's head of that name.
    static Currency HeadBalance(const char* name)
    {
        // A head that owes or earns comes out negative, so 200 of fee income reads as -200.
        // Without any postings the sum is still one row with 0, which lets a test expect an empty
        // Currency for a cleared head.
        auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0) AS Net "
                                             "FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = "
                                             "l.AccountHeadID WHERE l.TenantID = ? AND h.AccountName = ?"),
                              {gTenantID, QString::fromLatin1(name)});
        // The fallback matches no amount expected in these tests, so a failed query cannot pass
        // for a zero balance.
        return rs && !rs->Eof() ? rs->Money(QStringLiteral("Net")) : Currency::FromUnits(-999'999);
    }
    // Uses EXPECT and not ASSERT because a fatal assertion needs a function that returns void. On
    // failure the caller goes on with an ID of 0.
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
    // Filled in SetUp; the loans, certificates and shares that name a family use this one.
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
    // The cost of the animal is stored in the register but is not a cash movement: the cash
    // balance below does not contain the 70,000.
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
    // 3,000 lent less 1,000 repaid leaves 2,000 receivable, a debit. The two income heads below
    // are credits and therefore negative.
    EXPECT_EQ(HeadBalance("Interest-free Loans"), M("2000"));
    EXPECT_EQ(HeadBalance("Certificate Fee Income"), M("-200"));
    EXPECT_EQ(HeadBalance("Qurban Share Income"), M("-30000"));
    // Each posting has two sides, so the debits and credits of the whole tenant must cancel out,
    // whatever heads were used.
    EXPECT_EQ(Count("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM tbl_Ledger WHERE TenantID = ?",
                    {tenant}),
              0);
    // The register rows keep the ID of the document that booked them: a payment for the loan
    // issued and a receipt for the repayment.
    EXPECT_NE(Field("tbl_VC_Loan", "LoanID", loan, "PaymentID"), "<null>");
    EXPECT_NE(Field("tbl_VC_LoanRepayment", "LoanID", loan, "ReceiptID"), "<null>");

    // What is forgiven leaves the receivable for the loss.
    ASSERT_TRUE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("Hardship"), &message)) << message.toStdString();
    EXPECT_EQ(HeadBalance("Interest-free Loans"), Currency());
    EXPECT_EQ(HeadBalance("Interest-free Loans Written Off"), M("2000"));
    // A write-off moves 2,000 between two heads and no cash, so the balance is the same as before
    // it.
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("28200"));
}

TEST_F(SocietyBooksTest, EachDirectionMovesTheCashItsOwnWayOnItsDays)
{
    // The amounts are debits less credits. Lending 500 takes cash to -500 and raises the
    // receivable to 500; borrowing does the reverse.
    struct Case {
        const char* direction;
        const char* head;
        const char* cashAfterIssue;
        const char* headAfterIssue;
    };
    const Case cases[] = {{"TO_FAMILY", "Interest-free Loans", "-500", "500"},
                          {"FROM_FAMILY", "Interest-free Loans Taken", "500", "-500"}};
    // An issue date in the past tells posting on the loan's own day apart from posting on the day
    // of entry.
    const QDate issued = QDate::currentDate().addDays(-20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // Both directions run in one test, so the ledger is emptied to start each of them from
        // zero.
        Exec("DELETE FROM tbl_Ledger WHERE TenantID = ?", {tenant});
        mdlVCLoan::NewLoan loan = Loan("500", QString::fromLatin1(c.direction));
        loan.issueDate = issued;
        QString message;
        const int id = mdlVCLoan::IssueLoan(loan, &message);
        ASSERT_GT(id, 0) << message.toStdString();
        EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M(c.cashAfterIssue));
        EXPECT_EQ(HeadBalance(c.head), M(c.headAfterIssue));
        // The debit and the credit of the issue must both be dated before today, which makes 2
        // rows.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType IN ('RECEIPT', 'PAYMENT') "
                        "AND LedgerDate < ?",
                        {tenant, db::DateText(QDate::currentDate())}),
                  2);
        // Repaying in full must reverse the issue on the same two heads and bring both back to
        // zero.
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
    // With the ledger emptied, a single row posted by the repayment or by the write-off would show
    // in the count below.
    Exec("DELETE FROM tbl_Ledger WHERE TenantID = ?", {tenant});
    QString message;
    ASSERT_GT(Repay(loan, "300", &message), 0) << message.toStdString();
    ASSERT_TRUE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("Hardship"), &message)) << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}), 0);
    // The register still follows the loan without the books: 300 was repaid and the remaining 500
    // was written off, which leaves nothing open.
    EXPECT_EQ(State(loan), "WRITTEN_OFF 300.00 0.00");
}

TEST_F(SocietyBooksTest, AnIssueTheBooksRefuseLeavesNoLoan)
{
    // The issue date in a locked period: the payment is refused and the loan with it.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason) VALUES (?, ?, 'CLOSED')",
         {tenant, QDate::currentDate().addDays(-10).toString(Qt::ISODate)});
    // Taken after the lock is inserted, so a difference later can come just from the attempt to
    // issue a loan.
    const QString before = Snapshot();
    mdlVCLoan::NewLoan loan = Loan("500");
    // Fifteen days ago lies before the lock date of ten days ago, so the period is closed for this
    // loan.
    loan.issueDate = QDate::currentDate().addDays(-15);
    QString message;
    EXPECT_EQ(mdlVCLoan::IssueLoan(loan, &message), 0);
    EXPECT_EQ(Snapshot(), before);

    // No cash method and none chosen: nothing is written.
    Exec("UPDATE tbl_PaymentMethod SET IsActive = 0 WHERE TenantID = ?", {tenant});
    // The earlier snapshot is still the one compared with, although the payment methods have been
    // switched off since; the check therefore relies on Snapshot not covering them.
    EXPECT_EQ(mdlVCLoan::IssueLoan(Loan("500"), &message), 0);
    EXPECT_EQ(message, "Select a payment method.");
    EXPECT_EQ(Snapshot(), before);
}

// A society's desk still on 5.25.3 writes each register row alone, with that release's own
// statements; the books hold its money at once, and a start books what was stored before.
class OlderDeskBooksTest : public SocietyBooksTest {
public:
    // The account groups are stored under the tenant that the base setup provides, so they have to
    // follow it.
    void SetUp() override
    {
        SocietyBooksTest::SetUp();
        for (const char* type : {"ASSET", "LIABILITY", "INCOME"})
            Exec("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES (?, ?, ?, 1)",
                 {tenant, QString::fromLatin1(type), QString::fromLatin1(type)});
    }
    // The key is the name of the ID column whose generated value is returned.
    int Insert(const char* sql, const QVariantList& params, const char* key) const
    {
        return int(gConn.InsertReturningId(QString::fromLatin1(sql), params, QString::fromLatin1(key)));
    }
    // Names no PaymentID in its columns, since the older statement knows of no document for the
    // loan. The counter gives each loan in the test run its own number. Nothing is paid yet, so
    // the remaining amount starts equal to the principal.
    int LoanAsOf5_25_3(const char* principal, const char* direction, const QDate& issued) const
    {
        static int number = 0;
        return Insert("INSERT INTO tbl_VC_Loan (TenantID, BranchID, LoanNo, FamilyID, MemberID, PartyName, PartyPhone, "
                      "Direction, PrincipalAmount, AmountPaid, AmountRemaining, IssueDate, DueDate, Status, Purpose, Notes, "
                      "CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?)",
                      {tenant, gBranchID, QStringLiteral("QL-OLD-%1").arg(++number), family, QVariant(),
                       QStringLiteral("FAMILY T001"), QString(), QString::fromLatin1(direction), QVariant::fromValue(M(principal)),
                       QVariant::fromValue(M(principal)), db::DateText(issued), QVariant(), QString(), QString(), gUserID,
                       db::NowText()},
                      "LoanID");
    }
    // Stores the repayment first and then moves its amount from remaining to paid on the loan, as
    // two separate statements. No receipt is named, so the posting has to come from the database.
    int RepayAsOf5_25_3(int loan, const char* amount, const QDate& day) const
    {
        const int id = Insert("INSERT INTO tbl_VC_LoanRepayment (LoanID, TenantID, RepaymentDate, Amount, PaymentMethodID, "
                              "ReferenceNo, Notes, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              {loan, tenant, db::DateText(day), QVariant::fromValue(M(amount)), cash, QString(), QString(),
                               gUserID, db::NowText()},
                              "RepaymentID");
        Exec("UPDATE tbl_VC_Loan SET AmountPaid = AmountPaid + ?, AmountRemaining = AmountRemaining - ? WHERE LoanID = ?",
             {QVariant::fromValue(M(amount)), QVariant::fromValue(M(amount)), loan});
        return id;
    }
    // The row holds neither a tenant nor a payment day of its own. The test below expects it in
    // this tenant's books under today, the day it was created.
    int ShareAsOf5_25_3(int animal, const char* paid) const
    {
        return Insert("INSERT INTO tbl_VC_UluhiyaShare (UluhiyaID, FamilyID, MemberID, PartyName, PartyPhone, OnBehalfOf, "
                      "SharesTaken, AmountPaid, PaymentStatus, Notes, CreatedBy, CreatedDate) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {animal, family, QVariant(), QStringLiteral("FAMILY T001"), QString(), QString(), 3,
                       QVariant::fromValue(M(paid)), QStringLiteral("PAID"), QString(), gUserID, db::NowText()},
                      "ShareID");
    }
    // The issue date is stored with its time, while the rows in the books are compared by day
    // alone.
    int CertificateAsOf5_25_3(const char* serial, const char* fee) const
    {
        return Insert("INSERT INTO tbl_VC_Certificate (TenantID, BranchID, CertType, SerialNo, FamilyID, MemberID, "
                      "LifeEventID, IssueDate, IssuedBy, RequestedBy, Purpose, ValidUntil, Fee, Notes, Status, CreatedBy, "
                      "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ISSUED', ?, ?)",
                      {tenant, gBranchID, QStringLiteral("BIRTH"), QString::fromLatin1(serial), family, QVariant(),
                       QVariant(), db::NowText(), gUserID, QString(), QString(), QVariant(), QVariant::fromValue(M(fee)),
                       QString(), gUserID, db::NowText()},
                      "CertID");
    }
    // The register row's rows in the books: head, debit less credit, day.
    static QStringList Rows(const char* refType, int id) { return DocumentRows(QString::fromLatin1(refType), id); }
    // Registered through today's module and not by an older statement, because the animal itself
    // brings no money into the books; the share does.
    int Animal()
    {
        mdlVCUluhiya::Animal cow;
        cow.eventYear = 2026;
        cow.animalType = QStringLiteral("COW");
        cow.totalCost = M("70000");
        QString message;
        const int animal = mdlVCUluhiya::RegisterAnimal(cow, &message);
        EXPECT_GT(animal, 0) << message.toStdString();
        return animal;
    }
};

TEST_F(OlderDeskBooksTest, TheOlderDesksLoanRepaymentShareAndFeeAreInTheBooksAtOnceOnTheirDays)
{
    // Issued twenty days ago but repaid today, so the expected rows show two different days for
    // one loan.
    const QDate issued = QDate::currentDate().addDays(-20);
    const QString issueDay = issued.toString(Qt::ISODate);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const int loan = LoanAsOf5_25_3("3000", "TO_FAMILY", issued);
    const int repayment = RepayAsOf5_25_3(loan, "1000", QDate::currentDate());
    const int share = ShareAsOf5_25_3(Animal(), "30000");
    const int cert = CertificateAsOf5_25_3("B-OLD-1", "200");

    EXPECT_EQ(Rows("VC_LOAN", loan), (QStringList{"Interest-free Loans 3,000.00 " + issueDay, "Cash in Hand -3,000.00 " + issueDay}));
    EXPECT_EQ(Rows("VC_LOAN_REPAY", repayment), (QStringList{"Cash in Hand 1,000.00 " + today, "Interest-free Loans -1,000.00 " + today}));
    EXPECT_EQ(Rows("VC_ULUHIYA", share), (QStringList{"Cash in Hand 30,000.00 " + today, "Qurban Share Income -30,000.00 " + today}));
    EXPECT_EQ(Rows("VC_CERTIFICATE", cert), (QStringList{"Cash in Hand 200.00 " + today, "Certificate Fee Income -200.00 " + today}));
    // -3,000 + 1,000 + 30,000 + 200 = 28,200, the same as when today's modules take the same
    // amounts.
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("28200"));

    // Today's desk takes a repayment of that loan: a loan of its books, the repayment posted.
    QString message;
    mdlVCLoan::Loan read;
    ASSERT_TRUE(mdlVCLoan::LoadLoan(loan, &read));
    // The loan was inserted without a document, yet it must read as one of the books. Otherwise
    // the repayment below would stay in the register and cash would not rise by 500.
    EXPECT_TRUE(read.inBooks);
    ASSERT_GT(Repay(loan, "500", &message), 0) << message.toStdString();
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("28700"));
    EXPECT_EQ(HeadBalance("Interest-free Loans"), M("1500"));

    // Rows stored before the database could complete them: a start books them, on their days, once.
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    // Each string holds the trigger and its table. PostgreSQL needs "name ON table" to drop a
    // trigger; the other backend takes the name alone, so it is cut at the first space.
    for (const char* trigger : {"TR_VC_LOAN_Books ON tbl_VC_Loan", "TR_VC_CERTIFICATE_Books ON tbl_VC_Certificate"}) {
        const QString name = QString::fromLatin1(trigger);
        Exec((QStringLiteral("DROP TRIGGER ") + (server ? name : name.section(' ', 0, 0))).toUtf8().constData());
    }
    const int taken = LoanAsOf5_25_3("400", "FROM_FAMILY", issued);
    const int fee = CertificateAsOf5_25_3("B-OLD-2", "50");
    // Proves that the trigger is really gone; otherwise the later check could pass without the
    // start having booked anything.
    EXPECT_TRUE(Rows("VC_LOAN", taken).isEmpty());
    const int rowsBefore = Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant});
    // The connection is closed so that InitDatabase goes through a start, which is the step that
    // books the rows left over.
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    EXPECT_EQ(Rows("VC_LOAN", taken), (QStringList{"Cash in Hand 400.00 " + issueDay, "Interest-free Loans Taken -400.00 " + issueDay}));
    EXPECT_EQ(Rows("VC_CERTIFICATE", fee), (QStringList{"Cash in Hand 50.00 " + today, "Certificate Fee Income -50.00 " + today}));
    // Two documents with two rows each make 4. A start that booked the earlier loan, repayment,
    // share or fee again would exceed that.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}), rowsBefore + 4) << "nothing doubled";
    // 28,700 + 400 borrowed + 50 fee = 29,150.
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("29150"));
    EXPECT_EQ(Count("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM tbl_Ledger WHERE TenantID = ?", {tenant}),
              0);
}

TEST_F(OlderDeskBooksTest, TodaysDeskPostsItsOwnDocumentsAndTheDatabaseAddsNothing)
{
    // The module posts these under its own documents, so the reference types used by the triggers
    // must have no rows at all. Were both to post, cash would stand at -4,000 and not at -3,000 +
    // 1,000 = -2,000.
    const int loan = LoanTo("3000");
    QString message;
    ASSERT_GT(Repay(loan, "1000", &message), 0) << message.toStdString();
    for (const char* refType : {"VC_LOAN", "VC_LOAN_REPAY"})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = ?", {refType}), 0) << refType;
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("-2000"));
}

} // namespace society_books_test
