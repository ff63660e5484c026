#pragma once
// The money of the society's registers in the books whoever wrote it: a loan given or taken,
// its repayments, a qurban share paid and a certificate's fee. A release before they were
// posted writes the register row alone, so the database gives it the two rows today's desk
// posts (the cash or bank of its method, else the tenant's cash method, against the stream's
// own head, made where the tenant has none), on the row's own day. A desk that posts the
// money's own document replaces the database's rows.
#include <QList>
#include <QString>

namespace mdlRegisterMoneyRows {

// The ledger's reference of the rows the database wrote for a loan's issue (RefID: the LoanID).
inline const QString kLoanIssueRef = QStringLiteral("VC_LOAN");
// The Description of the rows the database wrote.
inline const QString kDatabaseRows = QStringLiteral("Register money completed by the database");

struct Register {
    QString caption;     // the register's money as a list names it
    QString refType;     // the ledger's reference of the database's rows (RefID: the row's key)
    QString table;       // the register's table, aliased r
    QString key;         // its key column
    QString join;        // what else the row's columns need (may be empty)
    QString tenant;      // SQL over r and the join
    QString branch;
    QString amount;
    QString dateTime;    // the row's day, as a date-and-time
    QString intoSociety; // a condition: the money came in
    QString headName;    // the stream's head
    QString headType;    // its nature
    QString method;      // the payment method's id, or NULL
    QString unposted;    // a condition: no document of the money
    QString narration;
    QString user;
    // The writer's document arriving: the trigger's event, its condition and the register key.
    QString documentEvent;
    QString documentWhen;
    QString documentKey;
};

// The loans' issues, their repayments, the qurban shares and the certificate fees.
const QList<Register>& Registers();

// The register's rows meeting `condition` that moved money and have no rows in the books,
// outside a closed period: RowID, TenantID, BranchID, Day, Amount, IntoSociety (1 or 0),
// Narration, AddedBy, HeadName, HeadType, CashHead and StreamHead (NULL where missing).
QString OutsideTheBooksSql(const Register& r, const QString& condition);

// The stream heads those rows need, each made once in the tenant's first group of its nature.
QString MakeHeadsSql(const Register& r, const QString& condition);
// Their two rows each, where both heads are there.
QString BookSql(const Register& r, const QString& condition);
// The database's rows of the register row the writer's document (NEW) names, removed.
QString ReplaceSql(const Register& r);

// 1 when the loan (tbl_VC_Loan aliased `loan`) reached the books: its issue's document or the
// database's rows of it; else 0.
QString LoanInBooksSql(const QString& loan);

// The register's table and those its rows are booked from are there.
bool CanBook(const Register& r);

// Books the register's stored rows among `rows` (a condition over r) that need it; writes
// nothing when none does.
void BookStoredRows(const Register& r, const QString& rows);

} // namespace mdlRegisterMoneyRows
