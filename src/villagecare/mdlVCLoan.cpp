/*
 * Keeps the loan register and moves the money that belongs to it. The writing functions mostly
 * share one path: test the user's right, open a mdlVCWrite::Operation, read or insert the register
 * row, post to the books, write an audit row and commit. The direction text decides the account
 * head, and together with issue or repayment it decides whether the money document is a receipt or
 * a payment. A loan's status and AmountRemaining decide what may still happen to it, so repayment
 * and write-off both read them through ReadOpenLoan before they write. The loading functions and
 * the overdue marking work directly on gConn for the current tenant.
 */
#include "mdlVCLoan.h"
#include "books/mdlPeriodLock.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "mdlVCWrite.h"
#include "schema/mdlRegisterMoneyRows.h"
#include "villagecare/mdlVCBookEntry.h"
#include <algorithm>
#include <optional>

namespace mdlVCLoan {

namespace {

using mdlVCWrite::MoneyValue;

const QString kLoanTable = QStringLiteral("tbl_VC_Loan");
const QString kRepayLabel = QStringLiteral("RecordRepayment");
// Used for dates shown in messages; dates bound to SQL go through DateOrNull or DateText instead.
const QString kDayFormat = QStringLiteral("dd/MM/yyyy");
// Both the closing and the overpayment tolerance.
const Currency kTolerance = Currency::FromRaw(100);

// Shared by the formatting of a number and the search for the highest stored one. If the two used
// different prefixes, the search would miss existing numbers. Year 2026 gives "QL-2026-".
QString LoanNoPrefix(int year)
{
    return QStringLiteral("QL-%1-").arg(year, 4, 10, QLatin1Char('0'));
}

// A year's counter row starts from the highest number already stored for that year, so
// no number is handed out twice.
qint64 HighestStoredCounter(mdlVCWrite::Operation& op, int tenantId, const QString& prefix)
{
    // A year without loans gives 0, so the counter row starts at 0 and the first number drawn is
    // 1.
    qint64 highest = 0;
    auto rs = op.Query(QStringLiteral("SELECT LoanNo FROM tbl_VC_Loan WHERE TenantID = ? AND LoanNo LIKE ?"),
                       {tenantId, prefix + QLatin1Char('%')});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        bool ok = false;
        // "QL-2026-0012" loses its prefix and becomes 12. The comparison is numeric because as
        // text "9999" would rank above "10000". A number with a non-numeric tail is skipped.
        const qint64 counter = rs->Text(QStringLiteral("LoanNo")).mid(prefix.size()).toLongLong(&ok);
        if (ok)
            highest = std::max(highest, counter);
    }
    return highest;
}

// Raising the counter and reading it back is one statement, so two workstations never
// draw the same number; the draw belongs to the issue's transaction.
QString DrawLoanNo(mdlVCWrite::Operation& op, int tenantId, int year)
{
    const QVariantList key{tenantId, year};
    // The stored loans are scanned only while the year has no counter row yet; later draws go
    // straight to the update.
    const bool counted = op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_LoanCounter "
                                                  "WHERE TenantID = ? AND LoanYear = ?"),
                                   key, 0)
                             .toInt()
                         > 0;
    if (op.Ok() && !counted) {
        const qint64 highest = HighestStoredCounter(op, tenantId, LoanNoPrefix(year));
        // Another workstation may have added the same year's row since the count. Its row then
        // stands, and the update below continues from it.
        op.Exec(QStringLiteral("INSERT INTO tbl_VC_LoanCounter (TenantID, LoanYear, LastNumber) VALUES (?, ?, ?) "
                               "ON CONFLICT DO NOTHING"),
                {tenantId, year, highest});
    }
    // With LastNumber at 12 this stores and returns 13.
    auto drawn = op.Query(QStringLiteral("UPDATE tbl_VC_LoanCounter SET LastNumber = LastNumber + 1 "
                                         "WHERE TenantID = ? AND LoanYear = ? RETURNING LastNumber"),
                          key);
    if (!drawn)
        return {};
    // No row came back, so there was no counter to raise. The operation fails here rather than
    // going on with an empty loan number.
    if (drawn->Eof()) {
        op.Fail(QStringLiteral("the loan number could not be drawn."));
        return {};
    }
    return FormatLoanNo(year, drawn->Int64(QStringLiteral("LastNumber")));
}

// What the loan looked like before the current operation changed it. `remaining` therefore still
// holds the old outstanding amount after the row has been updated, and the write-off's audit text
// relies on that.
struct LoanState {
    QString loanNo;
    QString direction;
    Currency remaining;
    QString partyName;
    bool inBooks = false;
    QDate issueDate;
};

const QString kLoanRefType = QStringLiteral("VC_LOAN");
// The loss on a loan given is an expense on the debit side; its counterpart below is the gain on a
// loan taken, an income on the credit side. PostWriteOff asks for just the one that fits the
// loan's direction.
const mdlVCAnchors::HeadSpec kWrittenOff{QStringLiteral("Interest-free Loans Written Off"), QStringLiteral("EXPENSE"),
                                         QStringLiteral("Expenses"), 5010, QStringLiteral("DR")};
const mdlVCAnchors::HeadSpec kForgiven{QStringLiteral("Interest-free Loans Forgiven"), QStringLiteral("INCOME"),
                                       QStringLiteral("Income"), 4040, QStringLiteral("CR")};

// Any direction other than TO_FAMILY is treated as a loan taken, so the text must be checked
// before it is stored, as InsertLoan does.
const mdlVCBookEntry::Stream& LoanStream(const QString& direction)
{
    return direction == kToFamily ? mdlVCBookEntry::kLoansToFamilies : mdlVCBookEntry::kLoansFromFamilies;
}

// Money leaves the society for a loan it gives and comes back with its repayments; a loan
// it takes runs the other way.
mdlMoneyDoc::Kind CashKind(const QString& direction, bool issue)
{
    // Issuing to a family is true == true, a payment; its repayment is true == false, a receipt.
    // Issuing from a family is false == true, a receipt; its repayment is false == false, a
    // payment.
    return (direction == kToFamily) == issue ? mdlMoneyDoc::Kind::Payment : mdlMoneyDoc::Kind::Receipt;
}

// The loan and the repayment tables both have these two columns. The name is spliced into the SQL
// text, since a column cannot be bound as a parameter; it can only be one of these two literals.
QString DocumentColumn(mdlMoneyDoc::Kind kind)
{
    return kind == mdlMoneyDoc::Kind::Receipt ? QStringLiteral("ReceiptID") : QStringLiteral("PaymentID");
}

// Sets the kind and the reference type on a copy of `base`, so callers leave both out and an issue
// and its repayments cannot disagree on them. Returns the id of the money document.
int PostCash(mdlVCWrite::Operation& op, const QString& direction, bool issue, const mdlVCBookEntry::Entry& base)
{
    mdlVCBookEntry::Entry entry = base;
    entry.kind = CashKind(direction, issue);
    entry.referenceType = kLoanRefType;
    return mdlVCBookEntry::Post(op, LoanStream(direction), entry);
}

QString CashRemarks(const QString& what, const QString& loanNo, const QString& partyName)
{
    return QStringLiteral("[VC Loan] ") + what + QLatin1Char(' ') + loanNo + QStringLiteral(" | Party: ") + partyName;
}

// What is forgiven leaves the loan's head for the loss (or, for a loan taken, the gain).
bool PostWriteOff(mdlVCWrite::Operation& op, int loanId, const LoanState& loan)
{
    const bool given = loan.direction == kToFamily;
    if (!mdlVCAnchors::LockTenant(op))
        return false;
    const int loanHead = mdlVCAnchors::EnsureHead(op, LoanStream(loan.direction).head);
    const int otherHead = mdlVCAnchors::EnsureHead(op, given ? kWrittenOff : kForgiven);
    if (!op.Ok() || loanHead <= 0 || otherHead <= 0)
        return false;
    const QDate today = QDate::currentDate();
    const QString narration = CashRemarks(QStringLiteral("Write-off"), loan.loanNo, loan.partyName);
    // With 300 outstanding on a loan given, the loan head is credited 300 and the written-off head
    // debited 300. On a loan taken, the loan head is debited and the forgiven head credited.
    const mdlLedger::DocumentRow loanRow{.ledgerDate = today,
                                         .accountHeadId = loanHead,
                                         .debit = given ? Currency() : loan.remaining,
                                         .credit = given ? loan.remaining : Currency(),
                                         .refType = QStringLiteral("VC_LOAN_WRITEOFF"),
                                         .refNo = loan.loanNo,
                                         .refId = loanId,
                                         .narration = narration};
    // Copying the row and swapping its sides keeps the pair balanced, with the same date,
    // reference and narration on both.
    mdlLedger::DocumentRow otherRow = loanRow;
    otherRow.accountHeadId = otherHead;
    std::swap(otherRow.debit, otherRow.credit);
    QString error;
    if (!mdlLedger::PostDocumentRows({loanRow, otherRow}, &error))
        return op.Fail(error);
    return true;
}

// The tenant's loan while it is open with something outstanding; anything else is
// refused with `settledText`.
std::optional<LoanState> ReadOpenLoan(mdlVCWrite::Operation& op, int loanId, int tenantId,
                                      const QString& settledText)
{
    // IssueDocument is computed by the shared SQL fragment, and a value above 0 means the issue
    // reached the books. The tenant is part of the condition, so another tenant's loan looks like
    // a missing one.
    auto rs = op.Query(QStringLiteral("SELECT l.LoanNo, l.Direction, l.AmountRemaining, l.Status, l.PartyName, "
                                      "l.IssueDate, %1 AS IssueDocument FROM tbl_VC_Loan l WHERE l.LoanID = ? AND l.TenantID = ?")
                           .arg(mdlRegisterMoneyRows::LoanInBooksSql(QStringLiteral("l"))),
                       {loanId, tenantId});
    if (!rs)
        return std::nullopt;
    // The status is read only when there is a row. An overdue loan counts as open, since it can
    // still be repaid or written off.
    const QString status = rs->Eof() ? QString() : rs->Text(QStringLiteral("Status")).toUpper();
    const bool open = status == QLatin1String("ACTIVE") || status == QLatin1String("OVERDUE");
    // The order matters: the end-of-rows test comes first, so the amount is never read without a
    // row. A missing loan gets the same text as a settled one.
    if (rs->Eof() || !open || rs->Money(QStringLiteral("AmountRemaining")) <= Currency()) {
        op.Refuse(settledText);
        return std::nullopt;
    }
    // Filled by position, so the values must stay in the order of LoanState's fields.
    return LoanState{rs->Text(QStringLiteral("LoanNo")), rs->Text(QStringLiteral("Direction")),
                     rs->Money(QStringLiteral("AmountRemaining")), rs->Text(QStringLiteral("PartyName")),
                     rs->Int(QStringLiteral("IssueDocument")) > 0, rs->Date(QStringLiteral("IssueDate"))};
}

// A repayment is dated as the money came, and like every entry of the books it stays out
// of a locked period.
QString RepaymentDateProblem(const QDate& date)
{
    // Comes first so that the lock test and the date in its message work on a valid date.
    if (!date.isValid())
        return QStringLiteral("Enter the repayment date.");
    if (mdlPeriodLock::IsDateLocked(date))
        return QStringLiteral("The repayment date ") + date.toString(kDayFormat)
            + QStringLiteral(" is in a locked period.");
    // An empty text means the date may be used; the caller tests for that.
    return {};
}

QString IssueDescription(const QString& loanNo, const NewLoan& loan)
{
    QString text = QStringLiteral("[VC Loan] ") + loanNo + QStringLiteral(" | Direction: ") + loan.direction
        + QStringLiteral(" | Amount: ") + loan.principal.Format() + QStringLiteral(" | Party: ") + loan.partyName;
    if (!loan.purpose.trimmed().isEmpty())
        text += QStringLiteral(" | Purpose: ") + loan.purpose;
    return text;
}

} // namespace

// Padding only lengthens: 7 becomes "0007", while 12345 stays whole.
QString FormatLoanNo(int year, qint64 counter)
{
    return LoanNoPrefix(year) + QString::number(counter).rightJustified(4, QLatin1Char('0'));
}

namespace {

// The register row, numbered, with its audit row; its id (0 once `op` failed).
int InsertLoan(mdlVCWrite::Operation& op, const mdlAuditLog::Author& author, const NewLoan& loan, QString* loanNo)
{
    // The chain reports just the first problem and does not return. The statements below still run
    // through `op`, and the op.Ok() test at the end turns a refusal into id 0. A due date equal to
    // the issue date is accepted, and the dates are compared only when both are valid.
    if (loan.principal <= Currency())
        op.Refuse(QStringLiteral("Loan amount must be positive."));
    else if (loan.direction != kToFamily && loan.direction != kFromFamily)
        op.Refuse(QStringLiteral("Invalid loan direction."));
    else if (loan.dueDate.isValid() && loan.issueDate.isValid() && loan.dueDate < loan.issueDate)
        op.Refuse(QStringLiteral("Due date cannot be before the issue date."));
    else
        op.RequireTenantRows({db::OptionalRow(db::TenantRow::VCFamily, loan.familyId),
                              db::OptionalRow(db::TenantRow::VCMember, loan.memberId),
                              db::OptionalRow(db::TenantRow::PaymentMethod, loan.methodId)});
    // Numbered by the year of the issue date, as it is dated in the books.
    *loanNo = DrawLoanNo(op, author.tenantId, (loan.issueDate.isValid() ? loan.issueDate : QDate::currentDate()).year());
    const QString now = db::NowText();
    // AmountPaid starts at the literal 0 and the principal is bound twice, the second time as
    // AmountRemaining, so paid and remaining add up to the principal from the start. The status is
    // ACTIVE even when the due date has already passed; MarkOverdueVCLoans changes that later.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_Loan (TenantID, BranchID, LoanNo, FamilyID, MemberID, PartyName, "
                       "PartyPhone, Direction, PrincipalAmount, AmountPaid, AmountRemaining, IssueDate, DueDate, "
                       "Status, Purpose, Notes, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?)"),
        {author.tenantId, author.branchId, *loanNo, mdlVCWrite::IdOrNull(loan.familyId),
         mdlVCWrite::IdOrNull(loan.memberId), loan.partyName, loan.partyPhone, loan.direction,
         MoneyValue(loan.principal), MoneyValue(loan.principal), mdlVCWrite::DateOrNull(loan.issueDate),
         mdlVCWrite::DateOrNull(loan.dueDate), loan.purpose, loan.notes, author.userId, now},
        QStringLiteral("LoanID"));
    op.Audit(kLoanTable, QStringLiteral("ISSUE"), id, id, IssueDescription(*loanNo, loan));
    return op.Ok() ? id : 0;
}

} // namespace

// The register row comes first because the cash entry refers to its id. The document's id is then
// written back to the row, and a single commit covers both.
int IssueLoan(const NewLoan& loan, QString* message)
{
    if (!mdlVCWrite::Allowed(kIssueKey, message))
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("IssueLoan"), message);
    QString loanNo;
    const int id = InsertLoan(op, mdlAuditLog::SessionAuthor(), loan, &loanNo);
    if (id <= 0)
        return 0;
    // The same fallback as in InsertLoan, so the year in the loan number and the date in the books
    // agree when no issue date was given.
    const QDate date = loan.issueDate.isValid() ? loan.issueDate : QDate::currentDate();
    const int document = PostCash(op, loan.direction, true,
                                  {.date = date,
                                   .methodId = loan.methodId,
                                   .amount = loan.principal,
                                   .referenceId = id,
                                   .remarks = CashRemarks(QStringLiteral("Issue"), loanNo, loan.partyName),
                                   .right = kIssueKey});
    // Computed with the same arguments as inside PostCash, so the id lands in the column that
    // matches the document: PaymentID for a loan to a family, ReceiptID for one from a family.
    const mdlMoneyDoc::Kind kind = CashKind(loan.direction, true);
    op.Exec(QStringLiteral("UPDATE tbl_VC_Loan SET %1 = ? WHERE LoanID = ? AND TenantID = ?").arg(DocumentColumn(kind)),
            {document, id, gTenantID});
    if (!op.Commit())
        return 0;
    // Raised after the commit, so that listeners hear only of a document that is really stored.
    mdlMoneyDoc::RaiseCreated(kind, document);
    return id;
}

// Takes tenant, branch and user from `author`, not from the session's globals. No money document
// is posted here, although InsertLoan still checks the payment method's id.
int IssueLoan(db::Connection& conn, const mdlAuditLog::Author& author, const NewLoan& loan, QString* message)
{
    mdlVCWrite::Operation op(conn, author, QStringLiteral("IssueLoan"), message);
    QString loanNo;
    const int id = InsertLoan(op, author, loan, &loanNo);
    return op.Commit() ? id : 0;
}

RepaymentDocument RepaymentDocumentOf(int repaymentId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT ReceiptID, PaymentID FROM tbl_VC_LoanRepayment WHERE RepaymentID = ? "
                                         "AND TenantID = ?"),
                          {repaymentId, gTenantID});
    // A failed read and an unknown repayment both give the default, a receipt with id 0.
    if (!rs || rs->Eof())
        return {};
    if (const int receipt = rs->Int(QStringLiteral("ReceiptID")); receipt > 0)
        return {mdlMoneyDoc::Kind::Receipt, receipt};
    // A repayment with neither document comes out as a payment with id 0, so callers must test the
    // id and not the kind.
    return {mdlMoneyDoc::Kind::Payment, rs->Int(QStringLiteral("PaymentID"))};
}

// With 100.00 outstanding, 100.01 is accepted and 100.02 is refused. It needs no database access,
// only the two amounts.
QString RepaymentAmountProblem(Currency amount, Currency remaining)
{
    if (amount <= Currency())
        return QStringLiteral("Repayment amount must be positive.");
    // What is paid beyond the outstanding would be recorded nowhere.
    if (amount > remaining + kTolerance)
        return QStringLiteral("Amount exceeds outstanding (") + remaining.Format()
            + QStringLiteral("). A repayment can take at most what is outstanding.");
    return {};
}

int RecordRepayment(int loanId, const QDate& date, Currency amount, int paymentMethodId, const QString& reference,
                    const QString& notes, QString* message)
{
    if (!mdlVCWrite::Allowed(kRepayKey, message))
        return 0;
    // Used twice: when the loan is read, and again for the update near the end.
    const QString settled = QStringLiteral("Loan is already fully paid.");
    // Tested before an operation is opened. RepaymentAmountProblem tests it too, but it needs the
    // outstanding amount, which is known only after the loan has been read.
    if (amount <= Currency()) {
        *message = QStringLiteral("Repayment amount must be positive.");
        return 0;
    }
    if (const QString problem = RepaymentDateProblem(date); !problem.isEmpty()) {
        *message = problem;
        return 0;
    }

    mdlVCWrite::Operation op(kRepayLabel, message);
    if (!op.RequireTenantRows({db::OptionalRow(db::TenantRow::PaymentMethod, paymentMethodId)}))
        return 0;
    const std::optional<LoanState> loan = ReadOpenLoan(op, loanId, gTenantID, settled);
    if (!loan)
        return 0;
    if (const QString problem = RepaymentAmountProblem(amount, loan->remaining); !problem.isEmpty()) {
        op.Refuse(problem);
        return 0;
    }
    // A repayment on the issue date itself is allowed, and a loan stored without an issue date
    // skips this test.
    if (loan->issueDate.isValid() && date < loan->issueDate) {
        op.Refuse(QStringLiteral("The repayment date ") + date.toString(kDayFormat) + QStringLiteral(" is before the loan's issue date ")
                  + loan->issueDate.toString(kDayFormat) + QLatin1Char('.'));
        return 0;
    }
    const QString now = db::NowText();
    // Inserted before the money is posted, so that the document's id has a row to be written to.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_LoanRepayment (LoanID, TenantID, RepaymentDate, Amount, PaymentMethodID, "
                       "ReferenceNo, Notes, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {loanId, gTenantID, mdlVCWrite::DateOrNull(date), MoneyValue(amount), mdlVCWrite::IdOrNull(paymentMethodId),
         reference, notes, gUserID, now},
        QStringLiteral("RepaymentID"));
    int document = 0;
    const mdlMoneyDoc::Kind kind = CashKind(loan->direction, false);
    // If the issue never posted to the loan's head, posting the repayment would reduce a balance
    // that the head never carried.
    if (loan->inBooks) {
        // The reference is the loan's id, not the repayment's. The tie to this one repayment is
        // the document column set right after.
        document = PostCash(op, loan->direction, false,
                            {.date = date,
                             .methodId = paymentMethodId,
                             .amount = amount,
                             .reference = reference,
                             .referenceId = loanId,
                             .remarks = CashRemarks(QStringLiteral("Repayment"), loan->loanNo, loan->partyName),
                             .right = kRepayKey});
        op.Exec(QStringLiteral("UPDATE tbl_VC_LoanRepayment SET %1 = ? WHERE RepaymentID = ? AND TenantID = ?")
                    .arg(DocumentColumn(kind)),
                {document, id, gTenantID});
    }
    // Paying 100.01 on 100.00 leaves 0 rather than a negative amount.
    const Currency remaining = std::max(Currency(), loan->remaining - amount);
    // Paying 99.99 on 100.00 leaves 0.01, which is within the tolerance and closes the loan. The
    // 0.01 stays in AmountRemaining, so it is the CLOSED status that ends further repayments.
    const bool closed = remaining <= kTolerance;
    // A partly repaid OVERDUE loan goes back to ACTIVE, and the next run of MarkOverdueVCLoans
    // marks it again if it is still due. ClosedDate stays null unless this repayment closes the
    // loan.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Loan SET AmountPaid = COALESCE(AmountPaid, 0) + ?, "
                                   "AmountRemaining = ?, Status = ?, ClosedDate = ?, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE LoanID = ? AND TenantID = ?"),
                    {MoneyValue(amount), MoneyValue(remaining),
                     closed ? QStringLiteral("CLOSED") : QStringLiteral("ACTIVE"), closed ? QVariant(now) : QVariant(),
                     gUserID, now, loanId, gTenantID},
                    settled);
    op.Audit(QStringLiteral("tbl_VC_LoanRepayment"), QStringLiteral("INSERT"), id, id,
             QStringLiteral("[VC Loan Repayment] ") + loan->loanNo + QStringLiteral(" | Direction: ") + loan->direction
                 + QStringLiteral(" | Repaid: ") + amount.Format() + QStringLiteral(" | Remaining: ")
                 + remaining.Format() + (closed ? QStringLiteral(" | LOAN CLOSED") : QString()));
    if (!op.Commit())
        return 0;
    // `document` is still 0 for a loan outside the books, and then there is nothing to announce.
    if (document > 0)
        mdlMoneyDoc::RaiseCreated(kind, document);
    return id;
}

bool WriteOffLoan(int loanId, const QString& reason, QString* message)
{
    if (!mdlVCWrite::Allowed(kWriteOffKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("WriteOffLoan"), message);
    const std::optional<LoanState> loan =
        ReadOpenLoan(op, loanId, gTenantID, QStringLiteral("Loan already fully paid - cannot write off."));
    if (!loan)
        return false;
    // Posts the amount read above. For a loan outside the books only the register row and the
    // audit row are written.
    if (loan->inBooks && !PostWriteOff(op, loanId, *loan))
        return false;
    const QString now = db::NowText();
    // AmountPaid is left alone, so it keeps showing what really came in. A loan of 500 with 200
    // paid ends with 200 paid and 0 remaining; the 300 written off is kept in the audit text and,
    // for a loan in the books, in the ledger.
    op.Exec(QStringLiteral("UPDATE tbl_VC_Loan SET Status = 'WRITTEN_OFF', WriteOffDate = ?, WriteOffReason = ?, "
                           "AmountRemaining = 0, UpdatedBy = ?, UpdatedDate = ? WHERE LoanID = ? AND TenantID = ?"),
            {now, reason, gUserID, now, loanId, gTenantID});
    op.Audit(kLoanTable, QStringLiteral("WRITE_OFF"), loanId, loanId,
             QStringLiteral("[VC Loan] ") + loan->loanNo + QStringLiteral(" written off | Amount: ")
                 + loan->remaining.Format() + QStringLiteral(" | Reason: ") + reason);
    return op.Commit();
}

int MarkOverdueVCLoans()
{
    // Due dates carry no time: a loan is overdue from the first sign-in on its due date.
    int marked = 0;
    // Collected but not passed on: the caller only sees 0, the same as when no loan was due.
    QString error;
    // The bound is tomorrow, exclusive: on 10 March a loan due that day is below 11 March and is
    // marked. Loans already OVERDUE do not match, so a second run on the same day does not count
    // them again.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_VC_Loan SET Status = 'OVERDUE', UpdatedDate = ? "
                                      "WHERE TenantID = ? AND Status = 'ACTIVE' AND DueDate IS NOT NULL "
                                      "AND DueDate < ? AND COALESCE(AmountRemaining, 0) > 0"),
                       {db::NowText(), gTenantID, db::DateText(QDate::currentDate().addDays(1))}, &error, &marked))
        return 0;
    return marked;
}

// The column names and the IssueDocument alias must match what ReadLoan asks for. The text is
// built during program start-up, so initialisers of globals in other source files must not depend
// on it.
const QString kLoanColumns = QStringLiteral(
    "l.LoanID, l.LoanNo, l.Direction, l.FamilyID, l.MemberID, l.PartyName, l.PartyPhone, l.PrincipalAmount, "
    "l.AmountPaid, l.AmountRemaining, l.IssueDate, l.DueDate, l.Status, l.Purpose, l.Notes, %1 AS IssueDocument")
                                  .arg(mdlRegisterMoneyRows::LoanInBooksSql(QStringLiteral("l")));

// Reads the current row without moving the recordset; the caller makes sure there is one. The
// fields are filled by position, and many neighbours share a type, so a changed order in Loan
// would compile and put values in the wrong fields.
Loan ReadLoan(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("LoanID")),
            rs.Text(QStringLiteral("LoanNo")),
            rs.Text(QStringLiteral("Direction")),
            rs.Int(QStringLiteral("FamilyID")),
            rs.Int(QStringLiteral("MemberID")),
            rs.Text(QStringLiteral("PartyName")),
            rs.Text(QStringLiteral("PartyPhone")),
            rs.Money(QStringLiteral("PrincipalAmount")),
            rs.Money(QStringLiteral("AmountPaid")),
            rs.Money(QStringLiteral("AmountRemaining")),
            rs.Date(QStringLiteral("IssueDate")),
            rs.Date(QStringLiteral("DueDate")),
            rs.Text(QStringLiteral("Status")),
            rs.Text(QStringLiteral("Purpose")),
            rs.Text(QStringLiteral("Notes")),
            rs.Int(QStringLiteral("IssueDocument")) > 0};
}

// `*loan` is left untouched when the result is false.
bool LoadLoan(int loanId, Loan* loan)
{
    auto rs = gConn.Query(QStringLiteral("SELECT ") + kLoanColumns
                              + QStringLiteral(" FROM tbl_VC_Loan l WHERE l.LoanID = ? AND l.TenantID = ?"),
                          {loanId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    *loan = ReadLoan(*rs);
    return true;
}

bool LoadRepayments(int loanId, QList<Repayment>* rows)
{
    // Cleared before the query, so a failed read does not leave another loan's repayments in the
    // list. True with an empty list means the loan has no repayments yet.
    rows->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT RepaymentID, RepaymentDate, Amount, ReferenceNo, Notes "
                                         "FROM tbl_VC_LoanRepayment WHERE LoanID = ? AND TenantID = ? "
                                         "ORDER BY RepaymentDate DESC, RepaymentID DESC"),
                          {loanId, gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("RepaymentID")), rs->Date(QStringLiteral("RepaymentDate")),
                      rs->Money(QStringLiteral("Amount")), rs->Text(QStringLiteral("ReferenceNo")),
                      rs->Text(QStringLiteral("Notes"))});
    return true;
}

// Both outputs keep their earlier values when the family is not found or the read fails.
bool LoadFamilyContact(int familyId, QString* name, QString* phone)
{
    auto rs = gConn.Query(QStringLiteral("SELECT FamilyName, ContactNo FROM tbl_VC_Family WHERE FamilyID = ? AND "
                                         "TenantID = ?"),
                          {familyId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    *name = rs->Text(QStringLiteral("FamilyName"));
    *phone = rs->Text(QStringLiteral("ContactNo"));
    return true;
}

} // namespace mdlVCLoan
