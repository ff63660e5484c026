#pragma once
// Loans of a signed-in tenant holding every loan right, made through the service, and
// their state read back as one short text.
#include "VCRegisterFixture.h"
#include "core/db/Currency.h"
#include "villagecare/mdlVCLoan.h"

class LoanTest : public VCRegisterTest {
protected:
    void SetUp() override;

public:
    static Currency M(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    static mdlVCLoan::NewLoan Loan(const char* principal, const QString& direction = mdlVCLoan::kToFamily,
                                   const QDate& due = {});
    // Issues the loan; fails the test when it is refused.
    static int Issue(const char* principal, const QString& direction = mdlVCLoan::kToFamily, const QDate& due = {});
    static int Repay(int loanId, const char* amount, QString* message);
    // "STATUS paid remaining", e.g. "ACTIVE 100.00 900.00".
    static QString State(int loanId);
    // Every row of the loan tables, the counters, the audit log and what reached the books.
    static QString Snapshot();
    // A loan of another tenant, made directly.
    int ForeignLoan(const char* loanNo = "QL-2026-0001");
    static QString ThisYearsNo(int counter);

    int cashHead = 0;
    int cash = 0;
};
