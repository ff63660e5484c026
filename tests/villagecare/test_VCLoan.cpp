/*
 * Takes loans through issue, repayment, write-off and the overdue sweep, and checks the numbers,
 * states and audit texts each step leaves. Issue and Repay return the new row's id or 0 when
 * refused, and State gives the status, the amount paid and the amount outstanding as one text. An
 * ACTIVE loan becomes CLOSED when paid in full, WRITTEN_OFF when forgiven or OVERDUE through the
 * sweep, and a partial repayment makes an overdue loan ACTIVE again. Refusals are checked by
 * comparing Snapshot before and after.
 */
#include "FaultSweep.h"
#include "LoanFixture.h"
#include "core/base/PasswordHash.h"
#include "core/db/mdlDB.h"
#include "shell/mdlAuth.h"
#include <QSet>
#include <thread>

namespace loan_service_test {

using mdlVCLoan::kFromFamily;
using mdlVCLoan::kToFamily;

class LoanServiceTest : public LoanTest {};

TEST_F(LoanServiceTest, LoansAreNumberedPerTenantAndYear)
{
    const int year = QDate::currentDate().year();
    // Another tenant's numbers and an earlier year's do not count.
    ForeignLoan(ThisYearsNo(7).toLatin1().constData());
    // Written straight to the table, past IssueLoan, so the series has to pick up from a stored
    // number: 55 is followed by 56.
    Exec("INSERT INTO tbl_VC_Loan (TenantID, LoanNo, Direction) VALUES (?, ?, 'TO_FAMILY')",
         {tenant, mdlVCLoan::FormatLoanNo(year - 1, 55)});
    // Issued today with last year's issue date: numbered in last year's series, as it is dated.
    mdlVCLoan::NewLoan loan = Loan("100");
    // The last day of the earlier year puts this loan in that year's series. The next loan, dated
    // this year, still gets number 1 although it is the second one issued.
    loan.issueDate = QDate(year - 1, 12, 31);
    QString message;
    const int first = mdlVCLoan::IssueLoan(loan, &message);
    ASSERT_GT(first, 0) << message.toStdString();
    const int second = Issue("100");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", first, "LoanNo"), mdlVCLoan::FormatLoanNo(year - 1, 56));
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", second, "LoanNo"), ThisYearsNo(1));
    // A loan issued without a receipt holds NULL here, not 0.
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", second, "ReceiptID"), "<null>");
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Loan"), QStringLiteral("ISSUE")), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = ?",
                    {QStringLiteral("[VC Loan] ") + ThisYearsNo(1)
                     + QStringLiteral(" | Direction: TO_FAMILY | Amount: 100.00 | Party: ALI")}),
              1);
}

TEST_F(LoanServiceTest, ANewYearsCounterFollowsTheHighestStoredNumberAndGrowsPastFourDigits)
{
    // The higher number is stored first, so taking the latest row instead of the highest would
    // continue at 42. Expected are 9999 and then 10000.
    for (const int stored : {9998, 41})
        Exec("INSERT INTO tbl_VC_Loan (TenantID, LoanNo, Direction) VALUES (?, ?, 'TO_FAMILY')",
             {tenant, ThisYearsNo(stored)});
    const int a = Issue("10");
    const int b = Issue("10");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", a, "LoanNo"), ThisYearsNo(9999));
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", b, "LoanNo"), ThisYearsNo(10000));
    EXPECT_TRUE(ThisYearsNo(10000).endsWith(QLatin1String("-10000")));
}

TEST_F(LoanServiceTest, ConcurrentIssuesGetDistinctNumbers)
{
    // Two clients with 15 loans each must give 30 distinct numbers, and number 30 must exist
    // exactly once. A number handed out twice would lower the first count.
    constexpr int kEach = 15;
    // Each thread writes to its own Client, and the test reads them after both joins, so no lock
    // is needed.
    struct Client {
        QStringList numbers;
        QString error;
    };
    // Built before the threads start and then just read by them. It is passed explicitly along
    // with the connection.
    const mdlAuditLog::Author author{tenant, branch, user};
    auto issue = [&](Client* client) {
        // Each thread opens its own connection with the settings of gConn, so the two really
        // compete for the counter in the database.
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &client->error))
            return;
        for (int i = 0; i < kEach; ++i) {
            QString message;
            const int id = mdlVCLoan::IssueLoan(conn, author, Loan("10"), &message);
            // Stops at the first failure and keeps its message, which the main thread reports
            // after the joins.
            if (id <= 0) {
                client->error = message;
                return;
            }
            client->numbers << QString::number(id);
        }
    };
    Client first, second;
    std::thread a(issue, &first), b(issue, &second);
    // Both joins must come before the results are read and before the test returns, because the
    // threads use its local variables by reference.
    a.join();
    b.join();
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(second.error.isEmpty()) << second.error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT LoanNo) FROM tbl_VC_Loan WHERE TenantID = ?", {tenant}), 2 * kEach);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Loan WHERE TenantID = ? AND LoanNo = ?",
                    {tenant, ThisYearsNo(2 * kEach)}),
              1);
}

TEST_F(LoanServiceTest, RefusedIssuesSaveNothing)
{
    struct Case {
        const char* principal;
        QString direction;
        int dueInDays; // from the issue date; 0: none
        const char* message;
    };
    // The direction is matched exactly: "to_family" in small letters is refused just like an empty
    // one. A due date one day before the issue date is already too early.
    const Case cases[] = {
        {"0", kToFamily, 0, "Loan amount must be positive."},
        {"-5", kToFamily, 0, "Loan amount must be positive."},
        {"100", QStringLiteral("to_family"), 0, "Invalid loan direction."},
        {"100", QString(), 0, "Invalid loan direction."},
        {"100", kFromFamily, -1, "Due date cannot be before the issue date."},
    };
    const QString before = Snapshot();
    for (const Case& c : cases) {
        mdlVCLoan::NewLoan loan = Loan(c.principal, c.direction);
        // With 0 the due date stays as Loan set it.
        if (c.dueInDays)
            loan.dueDate = loan.issueDate.addDays(c.dueInDays);
        QString message;
        EXPECT_EQ(mdlVCLoan::IssueLoan(loan, &message), 0);
        EXPECT_EQ(message, c.message);
    }
    // One comparison after the loop covers all five refusals.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoanServiceTest, RepaymentsReduceTheLoanUntilItCloses)
{
    const int loan = Issue("1000", kFromFamily);
    QString message;
    const int partial = Repay(loan, "400", &message);
    ASSERT_GT(partial, 0) << message.toStdString();
    // 1000 less 400 leaves 600, so the loan stays ACTIVE and has no closing date. The second
    // repayment takes exactly those 600, which closes the loan and sets the date.
    EXPECT_EQ(State(loan), "ACTIVE 400.00 600.00");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", loan, "ClosedDate"), "<null>");
    ASSERT_GT(Repay(loan, "600", &message), 0) << message.toStdString();
    EXPECT_EQ(State(loan), "CLOSED 1000.00 0.00");
    EXPECT_NE(Field("tbl_VC_Loan", "LoanID", loan, "ClosedDate"), "<null>");
    const QString no = Field("tbl_VC_Loan", "LoanID", loan, "LoanNo");
    // Each text must be found exactly once. The part "LOAN CLOSED" belongs to the repayment that
    // brings the remainder to 0.
    for (const QString& text : {QStringLiteral("[VC Loan Repayment] %1 | Direction: FROM_FAMILY | Repaid: 400.00 | "
                                               "Remaining: 600.00"),
                                QStringLiteral("[VC Loan Repayment] %1 | Direction: FROM_FAMILY | Repaid: 600.00 | "
                                               "Remaining: 0.00 | LOAN CLOSED")})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_LoanRepayment' AND "
                        "Action = 'INSERT' AND Description = ?",
                        {text.arg(no)}),
                  1);
    EXPECT_EQ(Field("tbl_VC_LoanRepayment", "RepaymentID", partial, "ReferenceNo"), "CHQ-1");
    // Closed: nothing more is taken, whatever is asked.
    EXPECT_EQ(Repay(loan, "1", &message), 0);
    EXPECT_EQ(message, "Loan is already fully paid.");
    EXPECT_FALSE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("X"), &message));
    EXPECT_EQ(message, "Loan already fully paid - cannot write off.");
}

TEST_F(LoanServiceTest, AnAmountAboveWhatIsOutstandingIsRefused)
{
    QString message;
    const int small = Issue("100");
    // An excess of 0.005 over the 100 outstanding is accepted and closes the loan. It is not
    // rounded away: the paid amount is stored as 100.005.
    ASSERT_GT(Repay(small, "100.005", &message), 0) << message.toStdString();
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", small, "Status"), "CLOSED");
    mdlVCLoan::Loan stored;
    ASSERT_TRUE(mdlVCLoan::LoadLoan(small, &stored));
    EXPECT_EQ(stored.paid, M("100.005"));

    // 7,000 on a loan of 6,000 would leave 1,000 recorded nowhere.
    const int large = Issue("6000");
    // Leaves 6000 - 2500 = 3500 outstanding, the limit that the refusal below quotes. Exactly 3500
    // is then accepted and closes the loan.
    ASSERT_GT(Repay(large, "2500", &message), 0) << message.toStdString();
    const QString before = Snapshot();
    EXPECT_EQ(Repay(large, "7000", &message), 0);
    EXPECT_EQ(message, "Amount exceeds outstanding (3,500.00). A repayment can take at most what is outstanding.");
    // The excess is refused outright, without a question to the user.
    EXPECT_TRUE(msgs.requests.isEmpty());
    EXPECT_EQ(Snapshot(), before);
    ASSERT_GT(Repay(large, "3500", &message), 0) << message.toStdString();
    EXPECT_EQ(State(large), "CLOSED 6000.00 0.00");
}

TEST_F(LoanServiceTest, ARepaymentKeepsItsDateOutsideALockedPeriodAndAfterItsLoan)
{
    QString message;
    // Two months before today, whatever the name says. Counted from this day D, the loan is issued
    // at D-5, repaid at D and later locked up to D+3.
    const QDate october30 = QDate::currentDate().addMonths(-2);
    mdlVCLoan::NewLoan given = Loan("1000");
    given.issueDate = october30.addDays(-5);
    const int loan = mdlVCLoan::IssueLoan(given, &message);
    ASSERT_GT(loan, 0) << message.toStdString();
    // Nothing is repaid before it was lent.
    const QString fresh = Snapshot();
    // D-6 is one day before the issue date, the nearest date that must be refused.
    EXPECT_EQ(mdlVCLoan::RecordRepayment(loan, given.issueDate.addDays(-1), M("100"), 0, {}, {}, &message), 0);
    EXPECT_EQ(message, QStringLiteral("The repayment date %1 is before the loan's issue date %2.")
                           .arg(given.issueDate.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                                given.issueDate.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(Snapshot(), fresh);
    const int repayment = mdlVCLoan::RecordRepayment(loan, october30, M("400"), 0, {}, {}, &message);
    ASSERT_GT(repayment, 0) << message.toStdString();
    QList<mdlVCLoan::Repayment> rows;
    ASSERT_TRUE(mdlVCLoan::LoadRepayments(loan, &rows));
    ASSERT_EQ(rows.size(), 1);
    // The repayment keeps the date it was given and not the day it was entered.
    EXPECT_EQ(rows[0].date, october30);

    // Added after the repayment dated D, which the lock would otherwise cover as well. The next
    // attempt at D+1 lies before the lock's end at D+3 and is refused.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason) VALUES (?, ?, 'CLOSED')",
         {tenant, october30.addDays(3).toString(Qt::ISODate)});
    const QString before = Snapshot();
    EXPECT_EQ(mdlVCLoan::RecordRepayment(loan, october30.addDays(1), M("100"), 0, {}, {}, &message), 0);
    EXPECT_EQ(message, QStringLiteral("The repayment date %1 is in a locked period.")
                           .arg(october30.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))));
    // A null date is refused with a message of its own.
    EXPECT_EQ(mdlVCLoan::RecordRepayment(loan, QDate(), M("100"), 0, {}, {}, &message), 0);
    EXPECT_EQ(message, "Enter the repayment date.");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoanServiceTest, RefusedRepaymentsWriteNothing)
{
    const int loan = Issue("100");
    const int foreign = ForeignLoan();
    const QString before = Snapshot();
    QString message;
    for (const char* amount : {"0", "-3"}) {
        EXPECT_EQ(Repay(loan, amount, &message), 0);
        EXPECT_EQ(message, "Repayment amount must be positive.");
    }
    EXPECT_EQ(Repay(foreign, "10", &message), 0);
    // Another tenant's loan gets the same answer as a closed one, although it has not been repaid.
    EXPECT_EQ(message, "Loan is already fully paid.");
    EXPECT_FALSE(mdlVCLoan::WriteOffLoan(foreign, QStringLiteral("X"), &message));
    // Comes after the amount checks, which need the rights. The calls that follow would be valid
    // with them, so each refusal names the one right its action needs.
    RevokeAll();
    EXPECT_EQ(Repay(loan, "10", &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Record Loan Repayment\" (VCLOAN_REPAY). "
                       "No role holds it yet.");
    EXPECT_FALSE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("X"), &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Write-Off Loan\" (VCLOAN_WRITEOFF). "
                       "No role holds it yet.");
    EXPECT_EQ(mdlVCLoan::IssueLoan(Loan("5"), &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Issue VC Loan\" (VCLOAN_ISSUE). No role holds it yet.");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoanServiceTest, AWriteOffForgivesWhatIsOutstandingOnce)
{
    const int loan = Issue("500");
    QString message;
    ASSERT_GT(Repay(loan, "200", &message), 0);
    // 500 less the 200 repaid leaves 300 to forgive. The outstanding amount drops to 0 while the
    // paid amount stays 200, so forgiven money is not counted as paid; the 300 appears in the
    // audit text.
    ASSERT_TRUE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("Charity (forgiven)"), &message))
        << message.toStdString();
    EXPECT_EQ(State(loan), "WRITTEN_OFF 200.00 0.00");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", loan, "WriteOffReason"), "Charity (forgiven)");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'WRITE_OFF' AND Description = ?",
                    {QStringLiteral("[VC Loan] ") + Field("tbl_VC_Loan", "LoanID", loan, "LoanNo")
                     + QStringLiteral(" written off | Amount: 300.00 | Reason: Charity (forgiven)")}),
              1);
    // A written-off loan refuses further repayments and write-offs with the same texts as a closed
    // one.
    EXPECT_EQ(Repay(loan, "10", &message), 0);
    EXPECT_EQ(message, "Loan is already fully paid.");
    EXPECT_FALSE(mdlVCLoan::WriteOffLoan(loan, QStringLiteral("again"), &message));
    EXPECT_EQ(message, "Loan already fully paid - cannot write off.");
}

TEST_F(LoanServiceTest, TheSweepMarksLoansDueTodayOrEarlier)
{
    const QDate today = QDate::currentDate();
    const int dueToday = Issue("100", kToFamily, today);
    const int dueYesterday = Issue("100", kFromFamily, today);
    // IssueLoan refuses a due date before the issue date, so yesterday's date is set by a direct
    // update.
    Exec("UPDATE tbl_VC_Loan SET DueDate = ? WHERE LoanID = ?", {db::DateText(today.addDays(-1)), dueYesterday});
    const int dueTomorrow = Issue("100", kToFamily, today.addDays(1));
    const int noDueDate = Issue("100");
    const int foreign = ForeignLoan();
    // Overdue by its date, but of another tenant: the sweep must leave it ACTIVE and count 2, not
    // 3.
    Exec("UPDATE tbl_VC_Loan SET DueDate = ? WHERE LoanID = ?", {db::DateText(today.addDays(-1)), foreign});

    EXPECT_EQ(mdlVCLoan::MarkOverdueVCLoans(), 2);
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", dueToday, "Status"), "OVERDUE");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", dueYesterday, "Status"), "OVERDUE");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", dueTomorrow, "Status"), "ACTIVE");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", noDueDate, "Status"), "ACTIVE");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", foreign, "Status"), "ACTIVE");
    // The return value counts newly marked loans, so a second run right after the first gives 0.
    EXPECT_EQ(mdlVCLoan::MarkOverdueVCLoans(), 0);

    // A partial repayment reopens it; the next sweep marks it again.
    QString message;
    ASSERT_GT(Repay(dueToday, "10", &message), 0) << message.toStdString();
    EXPECT_EQ(State(dueToday), "ACTIVE 10.00 90.00");
    // The loan still owes 90 and is due today, so it is marked again. The one due yesterday has
    // stayed OVERDUE and is not counted.
    EXPECT_EQ(mdlVCLoan::MarkOverdueVCLoans(), 1);
}

TEST_F(LoanServiceTest, ASignInMarksTheTenantsOverdueLoans)
{
    const int dueToday = Issue("100", kToFamily, QDate::currentDate());
    const int dueTomorrow = Issue("100", kToFamily, QDate::currentDate().addDays(1));
    // The sign-in below checks the typed password against the stored hash, so the hash has to be
    // in place first.
    Exec("UPDATE tbl_User SET Password = ? WHERE UserID = ?", {HashPassword(QStringLiteral("Secret-1")), user});
    // The test never calls MarkOverdueVCLoans itself, so the OVERDUE status has to come from the
    // sign-in.
    const mdlAuth::SignInResult result =
        mdlAuth::SignIn({mdlAuth::LoginType::Tenant, QStringLiteral("ADMIN1"), QStringLiteral("BOSS"),
                         QStringLiteral("Secret-1"), branch});
    ASSERT_TRUE(result.ok) << result.status.toStdString();
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", dueToday, "Status"), "OVERDUE");
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", dueTomorrow, "Status"), "ACTIVE");
}

TEST_F(LoanServiceTest, AFailureAtAnyStatementLeavesTheLoansAsTheyWere)
{
    QString message;
    // Lives outside the lambda because the later sweeps work on this loan. A refused attempt sets
    // it to 0 and the successful one leaves the real id.
    int loan = 0;
    // The first issue of the year also starts the year's counter.
    EXPECT_GT(FailEachStatementInTurn([&] { return (loan = mdlVCLoan::IssueLoan(Loan("1000"), &message)) > 0; },
                                      Snapshot),
              4);
    EXPECT_GT(FailEachStatementInTurn([&] { return Repay(loan, "250", &message) > 0; }, Snapshot), 3);
    // The repayment was attempted many times, yet exactly one 250 has been booked.
    EXPECT_EQ(State(loan), "ACTIVE 250.00 750.00");
    // The year's counter exists by now, so the bound is one lower than for the first issue.
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlVCLoan::IssueLoan(Loan("5"), &message) > 0; }, Snapshot), 3);
    EXPECT_GT(FailEachStatementInTurn(
                  [&] { return mdlVCLoan::WriteOffLoan(loan, QStringLiteral("Charity (forgiven)"), &message); },
                  Snapshot),
              2);
    EXPECT_EQ(State(loan), "WRITTEN_OFF 250.00 0.00");
    // Two issues went through, so two numbers exist; a loan left behind by a failed attempt could
    // add a third.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT LoanNo) FROM tbl_VC_Loan"), 2);
}

} // namespace loan_service_test
