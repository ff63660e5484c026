/*
 * Builds, issues and repays loans for the tests with fixed details, so a test names only what
 * matters to it. Issuing expects success, while repaying hands the result and message back, so a
 * test can also check a refusal. State and snapshot then show what a call changed.
 */
#include "LoanFixture.h"
#include "FaultSweep.h"
#include "core/db/mdlDB.h"

void LoanTest::SetUp()
{
    VCRegisterTest::SetUp();
    Grant({mdlVCLoan::kViewKey, mdlVCLoan::kIssueKey, mdlVCLoan::kRepayKey, mdlVCLoan::kWriteOffKey});
    cash = AddCashMethod(&cashHead);
}

mdlVCLoan::NewLoan LoanTest::Loan(const char* principal, const QString& direction, const QDate& due)
{
    // Fills the request without storing it, so a test can alter a field before issuing. An invalid
    // due date means none was given.
    mdlVCLoan::NewLoan loan;
    loan.direction = direction;
    loan.partyName = QStringLiteral("ALI");
    loan.principal = M(principal);
    loan.issueDate = QDate::currentDate();
    loan.dueDate = due;
    return loan;
}

int LoanTest::Issue(const char* principal, const QString& direction, const QDate& due)
{
    QString message;
    const int id = mdlVCLoan::IssueLoan(Loan(principal, direction, due), &message);
    EXPECT_GT(id, 0) << message.toStdString();
    return id;
}

int LoanTest::Repay(int loanId, const char* amount, QString* message)
{
    return mdlVCLoan::RecordRepayment(loanId, QDate::currentDate(), M(amount), 0, QStringLiteral("CHQ-1"), {},
                                      message);
}

QString LoanTest::State(int loanId)
{
    mdlVCLoan::Loan loan;
    // The marker keeps a loan that could not be loaded apart from every real state.
    if (!mdlVCLoan::LoadLoan(loanId, &loan))
        return QStringLiteral("<none>");
    return loan.status + QLatin1Char(' ') + loan.paid.ToString(2) + QLatin1Char(' ') + loan.remaining.ToString(2);
}

QString LoanTest::Snapshot()
{
    // Loan, repayment and counter rows are read in full, so a changed value shows. The other
    // tables are only counted, so there only added or removed rows show.
    return SnapshotOf({"SELECT * FROM tbl_VC_Loan ORDER BY LoanID", "SELECT * FROM tbl_VC_LoanRepayment ORDER BY 1",
                       "SELECT * FROM tbl_VC_LoanCounter ORDER BY 1", "SELECT COUNT(*) FROM tbl_AuditLog",
                       "SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_Payment",
                       "SELECT COUNT(*) FROM tbl_Ledger", "SELECT COUNT(*) FROM tbl_AccountHead",
                       "SELECT COUNT(*) FROM tbl_Party"});
}

int LoanTest::ForeignLoan(const char* loanNo)
{
    return Insert("INSERT INTO tbl_VC_Loan (TenantID, LoanNo, Direction, PartyName, PrincipalAmount, AmountPaid, "
                  "AmountRemaining, Status) VALUES (?, ?, 'TO_FAMILY', 'OUTSIDER', 500, 0, 500, 'ACTIVE')",
                  {otherTenant, QString::fromLatin1(loanNo)}, "LoanID");
}

QString LoanTest::ThisYearsNo(int counter)
{
    // Takes the year from today, so expected numbers stay right when the year changes.
    return mdlVCLoan::FormatLoanNo(QDate::currentDate().year(), counter);
}
