/*
 * Books money that stands in a register but not in the ledger. Registers describes four kinds of
 * row as pieces of SQL, and OutsideTheBooksSql turns one description into a query for the rows
 * still to be booked. MakeHeadsSql and BookSql wrap that query to create account heads and write
 * debit and credit; BookStoredRows runs the two in that order. ReplaceSql removes the database's
 * entries again when a receipt or payment document takes over.
 */
#include "mdlRegisterMoneyRows.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlLedgerDay.h"

namespace mdlRegisterMoneyRows {

namespace {

// Issue and repayment share this text, each with its own alias, so that a loan and its repayments
// meet on the same head.
const QString kLoanHead = QStringLiteral(
    "CASE WHEN %1.Direction = 'TO_FAMILY' THEN 'Interest-free Loans' ELSE 'Interest-free Loans Taken' END");
// Must split on Direction just as the name does, or a head would be created under the wrong type.
const QString kLoanType = QStringLiteral("CASE WHEN %1.Direction = 'TO_FAMILY' THEN 'ASSET' ELSE 'LIABILITY' END");

} // namespace

const QList<Register>& Registers()
{
    // The pieces are read over the register's row as r, with l or u for a joined parent, while the
    // document pieces read the trigger's NEW. Money direction flips between the first two entries:
    // a TO_FAMILY loan goes out when issued and comes in when repaid. A method of NULL matches no
    // payment method, so the cash head falls back to the tenant's first active cash method. A
    // certificate holds no receipt id, which is why its test and its event look at tbl_Receipt
    // instead.
    static const QList<Register> registers = {
        {.caption = QStringLiteral("Society Loans Given and Taken"),
         .refType = kLoanIssueRef,
         .table = QStringLiteral("tbl_VC_Loan"),
         .key = QStringLiteral("LoanID"),
         .tenant = QStringLiteral("r.TenantID"),
         .branch = QStringLiteral("r.BranchID"),
         .amount = QStringLiteral("r.PrincipalAmount"),
         .dateTime = QStringLiteral("COALESCE(r.IssueDate, r.CreatedDate)"),
         .intoSociety = QStringLiteral("r.Direction = 'FROM_FAMILY'"),
         .headName = kLoanHead.arg(QStringLiteral("r")),
         .headType = kLoanType.arg(QStringLiteral("r")),
         .method = QStringLiteral("NULL"),
         .unposted = QStringLiteral("COALESCE(r.ReceiptID, r.PaymentID, 0) = 0"),
         .narration = QStringLiteral("'[VC Loan] Issue ' || r.LoanNo || ' | Party: ' || COALESCE(r.PartyName, '')"),
         .user = QStringLiteral("r.CreatedBy"),
         .documentEvent = QStringLiteral("AFTER UPDATE OF ReceiptID, PaymentID ON tbl_VC_Loan"),
         .documentWhen = QStringLiteral("COALESCE(NEW.ReceiptID, NEW.PaymentID, 0) > 0"),
         .documentKey = QStringLiteral("NEW.LoanID")},
        {.caption = QStringLiteral("Society Loan Repayments"),
         .refType = QStringLiteral("VC_LOAN_REPAY"),
         .table = QStringLiteral("tbl_VC_LoanRepayment"),
         .key = QStringLiteral("RepaymentID"),
         .join = QStringLiteral("JOIN tbl_VC_Loan l ON l.LoanID = r.LoanID AND l.TenantID = r.TenantID"),
         .tenant = QStringLiteral("r.TenantID"),
         .branch = QStringLiteral("l.BranchID"),
         .amount = QStringLiteral("r.Amount"),
         .dateTime = QStringLiteral("COALESCE(r.RepaymentDate, r.CreatedDate)"),
         .intoSociety = QStringLiteral("l.Direction = 'TO_FAMILY'"),
         .headName = kLoanHead.arg(QStringLiteral("l")),
         .headType = kLoanType.arg(QStringLiteral("l")),
         .method = QStringLiteral("r.PaymentMethodID"),
         // A loan the books never held takes its repayments in the register only.
         .unposted = QStringLiteral("COALESCE(r.ReceiptID, r.PaymentID, 0) = 0 AND ") + LoanInBooksSql(QStringLiteral("l"))
             + QStringLiteral(" = 1"),
         .narration = QStringLiteral("'[VC Loan] Repayment ' || l.LoanNo || ' | Party: ' || COALESCE(l.PartyName, '')"),
         .user = QStringLiteral("r.CreatedBy"),
         .documentEvent = QStringLiteral("AFTER UPDATE OF ReceiptID, PaymentID ON tbl_VC_LoanRepayment"),
         .documentWhen = QStringLiteral("COALESCE(NEW.ReceiptID, NEW.PaymentID, 0) > 0"),
         .documentKey = QStringLiteral("NEW.RepaymentID")},
        {.caption = QStringLiteral("Qurban Shares Paid"),
         .refType = QStringLiteral("VC_ULUHIYA"),
         .table = QStringLiteral("tbl_VC_UluhiyaShare"),
         .key = QStringLiteral("ShareID"),
         .join = QStringLiteral("JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = r.UluhiyaID"),
         .tenant = QStringLiteral("u.TenantID"),
         .branch = QStringLiteral("u.BranchID"),
         .amount = QStringLiteral("r.AmountPaid"),
         .dateTime = QStringLiteral("r.CreatedDate"),
         .intoSociety = QStringLiteral("1 = 1"),
         .headName = QStringLiteral("'Qurban Share Income'"),
         .headType = QStringLiteral("'INCOME'"),
         .method = QStringLiteral("NULL"),
         .unposted = QStringLiteral("COALESCE(r.ReceiptID, 0) = 0"),
         .narration = QStringLiteral("'[VC Uluhiya] Share #' || CAST(r.ShareID AS VARCHAR(20)) || ' | ' || "
                                     "CAST(r.SharesTaken AS VARCHAR(20)) || ' share(s) | ' || "
                                     "COALESCE(NULLIF(r.PartyName, ''), r.OnBehalfOf, '')"),
         .user = QStringLiteral("r.CreatedBy"),
         .documentEvent = QStringLiteral("AFTER UPDATE OF ReceiptID ON tbl_VC_UluhiyaShare"),
         .documentWhen = QStringLiteral("COALESCE(NEW.ReceiptID, 0) > 0"),
         .documentKey = QStringLiteral("NEW.ShareID")},
        {.caption = QStringLiteral("Certificate Fees"),
         .refType = QStringLiteral("VC_CERTIFICATE"),
         .table = QStringLiteral("tbl_VC_Certificate"),
         .key = QStringLiteral("CertID"),
         .tenant = QStringLiteral("r.TenantID"),
         .branch = QStringLiteral("r.BranchID"),
         .amount = QStringLiteral("r.Fee"),
         .dateTime = QStringLiteral("COALESCE(r.IssueDate, r.CreatedDate)"),
         .intoSociety = QStringLiteral("1 = 1"),
         .headName = QStringLiteral("'Certificate Fee Income'"),
         .headType = QStringLiteral("'INCOME'"),
         .method = QStringLiteral("NULL"),
         .unposted = QStringLiteral("NOT EXISTS (SELECT 1 FROM tbl_Receipt c WHERE c.TenantID = r.TenantID "
                                    "AND c.ReferenceType = 'VC_CERTIFICATE' AND c.ReferenceID = r.CertID)"),
         .narration = QStringLiteral("'[VC Certificate] ' || r.SerialNo || CASE WHEN COALESCE(r.RequestedBy, '') = '' "
                                     "THEN '' ELSE ' | ' || r.RequestedBy END"),
         .user = QStringLiteral("r.CreatedBy"),
         .documentEvent = QStringLiteral("AFTER INSERT ON tbl_Receipt"),
         .documentWhen = QStringLiteral("NEW.ReferenceType = 'VC_CERTIFICATE' AND COALESCE(NEW.ReferenceID, 0) > 0"),
         .documentKey = QStringLiteral("NEW.ReferenceID")},
    };
    return registers;
}

// Yields one row per register entry with the heads it would use; either head may come out NULL,
// and the callers decide what that means. The condition is written over r and is bracketed below,
// so it may contain OR.
QString OutsideTheBooksSql(const Register& r, const QString& condition)
{
    // The same day expression dates the entry and is held against the period lock, so the two
    // cannot disagree.
    const QString day = mdlLedgerDay::DaySql(r.dateTime);
    // The method's own head, else the tenant's first active cash method's, as today's desk takes it.
    const QString cash = QStringLiteral(
                             "COALESCE((SELECT m.AccountHeadID FROM tbl_PaymentMethod m WHERE m.PaymentMethodID = %1 "
                             "AND m.TenantID = %2), (SELECT m.AccountHeadID FROM tbl_PaymentMethod m WHERE m.TenantID = %2 "
                             "AND UPPER(m.MethodType) = 'CASH' AND m.IsActive = 1 ORDER BY m.PaymentMethodID LIMIT 1))")
                             .arg(r.method, r.tenant);
    // With several heads of one name the lowest id is taken; with none this is NULL, which is what
    // MakeHeadsSql looks for.
    const QString stream = QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = %1 "
                                          "AND h.AccountName = %2)")
                               .arg(r.tenant, r.headName);
    // IntoSociety is made a plain 1 or 0 because BookSql compares it with its Side.
    const QString fields = QStringLiteral("r.%1 AS RowID, %2 AS TenantID, %3 AS BranchID, %4 AS Day, %5 AS Amount, "
                                          "CASE WHEN %6 THEN 1 ELSE 0 END AS IntoSociety, SUBSTR(%7, 1, 250) AS Narration, "
                                          "%8 AS AddedBy, %9 AS HeadName")
                               .arg(r.key, r.tenant, r.branch, day, r.amount, r.intoSociety, r.narration, r.user,
                                    r.headName);
    // The ledger test is what makes a second run harmless: a row booked once is no longer found. A
    // lock up to 31 March leaves out a row of that day and lets 1 April through. The first arg
    // call fills %1 to %9 and the second %10 to %13, so a percent sign followed by a digit in a
    // register's text or in the condition would be filled in by mistake.
    return QStringLiteral("SELECT %1, %2 AS HeadType, %3 AS CashHead, %4 AS StreamHead FROM %5 r %6 "
                          "WHERE (%7) AND COALESCE(%8, 0) > 0 AND %9 AND NOT EXISTS (SELECT 1 FROM tbl_Ledger g "
                          "WHERE g.TenantID = %10 AND g.RefType = '%11' AND g.RefID = r.%12) AND NOT EXISTS "
                          "(SELECT 1 FROM tbl_PeriodLock k WHERE k.TenantID = %10 AND k.LockUpToDate >= %13)")
        .arg(fields, r.headType, cash, stream, r.table, r.join, condition, r.amount, r.unposted)
        .arg(r.tenant, r.refType, r.key, day);
}

QString MakeHeadsSql(const Register& r, const QString& condition)
{
    // DISTINCT makes one head however many rows lack it. A tenant with no account group of the
    // type gets no head, and BookSql then leaves those rows unbooked.
    return QStringLiteral(
               "INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, OpeningBalance, OpeningType, IsSystem, "
               "IsActive) SELECT n.TenantID, (SELECT MIN(g.AccountGroupID) FROM tbl_AccountGroup g WHERE g.TenantID = "
               "n.TenantID AND g.GroupType = n.HeadType), n.HeadName, 0, CASE WHEN n.HeadType = 'ASSET' THEN 'DR' ELSE 'CR' "
               "END, 1, 1 FROM (SELECT DISTINCT m.TenantID, m.HeadName, m.HeadType FROM (%1) m WHERE m.StreamHead IS NULL) n "
               "WHERE EXISTS (SELECT 1 FROM tbl_AccountGroup g WHERE g.TenantID = n.TenantID AND g.GroupType = n.HeadType)")
        .arg(OutsideTheBooksSql(r, condition));
}

// Each row gives a debit (Side 1) and a credit (Side 0). A loan of 500 given has IntoSociety 0, so
// Side 1 debits the loan head and Side 0 credits cash. A repayment of 200 has IntoSociety 1, so
// cash is debited and the loan head credited. Both are written in one statement: written apart,
// the second would find the first in the ledger and be left out. A missing head drops the pair,
// never one half.
QString BookSql(const Register& r, const QString& condition)
{
    // Money in: the cash head is debited; money out (a loan given): the stream's head is.
    return QStringLiteral(
               "INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, Debit, Credit, RefType, "
               "RefID, Description, Narration, AddedBy) "
               "SELECT m.TenantID, m.BranchID, m.Day, m.Day, CASE WHEN x.Side = m.IntoSociety THEN m.CashHead "
               "ELSE m.StreamHead END, CASE WHEN x.Side = 1 THEN m.Amount ELSE 0 END, CASE WHEN x.Side = 0 THEN m.Amount "
               "ELSE 0 END, '%1', m.RowID, '%2', m.Narration, m.AddedBy "
               "FROM (%3) m CROSS JOIN (SELECT 1 AS Side UNION ALL SELECT 0) x "
               "WHERE m.CashHead IS NOT NULL AND m.StreamHead IS NOT NULL")
        .arg(r.refType, kDatabaseRows, OutsideTheBooksSql(r, condition));
}

QString ReplaceSql(const Register& r)
{
    // The Description keeps a desk's own entries out of the delete. The key reads NEW, so this
    // text works only inside the register's document trigger, and unlike the other statements it
    // carries its own semicolon.
    return QStringLiteral("DELETE FROM tbl_Ledger WHERE RefType = '%1' AND RefID = %2 AND Description = '%3';")
        .arg(r.refType, r.documentKey, kDatabaseRows);
}

QString LoanInBooksSql(const QString& loan)
{
    // Either a receipt or payment, or an issue entry in the ledger, puts the loan in the books.
    // Repayments of a stored loan are therefore found only once the loan is booked, and the loans
    // come first in Registers.
    return QStringLiteral("CASE WHEN COALESCE(%1.ReceiptID, %1.PaymentID, 0) > 0 OR EXISTS (SELECT 1 FROM tbl_Ledger g "
                          "WHERE g.TenantID = %1.TenantID AND g.RefType = '%2' AND g.RefID = %1.LoanID) THEN 1 ELSE 0 END")
        .arg(loan, kLoanIssueRef);
}

bool CanBook(const Register& r)
{
    // The lock table is read for each register, and tbl_Receipt by the certificates' test.
    return db::TableExists(QStringLiteral("tbl_PeriodLock")) && db::TableExists(QStringLiteral("tbl_Receipt"))
        && db::TableExists(r.table);
}

void BookStoredRows(const Register& r, const QString& rows)
{
    // A cheap look for one row comes first, so nothing is written when there is nothing to book.
    // The entries are attempted only if making the heads succeeded, since BookSql passes over rows
    // without a head.
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM (%1) m LIMIT 1").arg(OutsideTheBooksSql(r, rows)));
    if (rs && !rs->Eof())
        gConn.Execute(MakeHeadsSql(r, rows)) && gConn.Execute(BookSql(r, rows));
}

} // namespace mdlRegisterMoneyRows
