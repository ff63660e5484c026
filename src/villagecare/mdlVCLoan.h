#pragma once
// Interest-free loans of Village Care, to or from a family or another party: numbered
// per tenant and year, repaid, closed, written off, and marked overdue at sign-in. The
// money moves with its register row: the loan given or taken, each repayment and a
// write-off reach the books in the same transaction.
#include "core/db/Currency.h"
#include "receipts/mdlMoneyDoc.h"
#include "core/db/Recordset.h"
#include "services/mdlAuditLog.h"
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace mdlVCLoan {

inline const QString kViewKey = QStringLiteral("VCLOAN_VIEW");
inline const QString kIssueKey = QStringLiteral("VCLOAN_ISSUE");
inline const QString kRepayKey = QStringLiteral("VCLOAN_REPAY");
inline const QString kWriteOffKey = QStringLiteral("VCLOAN_WRITEOFF");

inline const QString kToFamily = QStringLiteral("TO_FAMILY");
inline const QString kFromFamily = QStringLiteral("FROM_FAMILY");

// "QL-2026-0007"; a counter past 9999 keeps all its digits.
QString FormatLoanNo(int year, qint64 counter);

struct NewLoan {
    QString direction; // TO_FAMILY or FROM_FAMILY, exactly
    int familyId = 0;  // 0: none
    int memberId = 0;
    QString partyName;
    QString partyPhone;
    Currency principal;
    int methodId = 0; // the cash or bank the money moves through; 0: the tenant's cash method
    QDate issueDate;
    QDate dueDate; // invalid: none
    QString purpose;
    QString notes;
};
// Numbers and stores an ACTIVE loan with its audit row and its money: a payment to the
// tenant's "Interest-free Loans" receivable for a loan to a family, a receipt to "Interest-free
// Loans Taken" for one from a family, on the issue date. Its id, or 0 with `message`.
int IssueLoan(const NewLoan& loan, QString* message);
// The register row alone on another workstation's connection and login, without the right test.
int IssueLoan(db::Connection& conn, const mdlAuditLog::Author& author, const NewLoan& loan, QString* message);

// The money document of the tenant's repayment: a receipt, or a payment for a loan taken
// from a family; id 0 for a repayment that reached no books.
struct RepaymentDocument {
    mdlMoneyDoc::Kind kind = mdlMoneyDoc::Kind::Receipt;
    int id = 0;
};
RepaymentDocument RepaymentDocumentOf(int repaymentId);

// "Repayment amount must be positive." or, more than 0.01 above what is outstanding,
// "Amount exceeds outstanding (...)"; empty for an amount a repayment may take.
QString RepaymentAmountProblem(Currency amount, Currency remaining);

// A repayment of an ACTIVE or OVERDUE loan of the tenant, on `date` (outside a locked
// period), through `paymentMethodId` (0: the tenant's cash method); the document that moves
// it is the reverse of the issue's. A loan whose issue never reached the books (one an older
// desk wrote that the database could not complete) records its repayments in the register only. An amount more
// than 0.01 above what is outstanding is refused. The repayment's id, or 0 with `message`.
int RecordRepayment(int loanId, const QDate& date, Currency amount, int paymentMethodId, const QString& reference,
                    const QString& notes, QString* message);

// Writes off what an ACTIVE or OVERDUE loan still has outstanding; for a loan in the books
// the receivable goes to "Interest-free Loans Written Off" (a loan taken: the liability to
// "Interest-free Loans Forgiven") on today's date.
bool WriteOffLoan(int loanId, const QString& reason, QString* message);

// Marks the current tenant's ACTIVE loans due today or earlier with something
// outstanding as OVERDUE; how many, 0 on any error. Shows nothing.
int MarkOverdueVCLoans();

struct Loan {
    int loanId = 0;
    QString loanNo;
    QString direction;
    int familyId = 0;
    int memberId = 0;
    QString partyName;
    QString partyPhone;
    Currency principal;
    Currency paid;
    Currency remaining;
    QDate issueDate;
    QDate dueDate;
    QString status;
    QString purpose;
    QString notes;
    bool inBooks = false; // its issue reached the books: its receipt or payment, or the database's rows
};
// The columns a Loan is read from, for a query on tbl_VC_Loan aliased `l`.
extern const QString kLoanColumns;
Loan ReadLoan(const db::Recordset& rs);
// One loan of the tenant; false when there is none or it could not be read.
bool LoadLoan(int loanId, Loan* loan);

struct Repayment {
    int repaymentId = 0;
    QDate date;
    Currency amount;
    QString reference;
    QString notes;
};
// The loan's repayments, the latest date first and, within a date, the latest entered first.
bool LoadRepayments(int loanId, QList<Repayment>* rows);

// The name and phone of one of the tenant's families, as the loan form copies them.
bool LoadFamilyContact(int familyId, QString* name, QString* phone);

} // namespace mdlVCLoan
