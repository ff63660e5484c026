/*
 * Decides whether a receipt or payment tied to a loan may be cancelled, words the question put to
 * the user, and takes the repayment off its loan. A document touches a loan in one of two ways:
 * its id stands on the loan row itself (the issue) or on a repayment row, and the refusal looks at
 * both. The refusal, the question and the undo all read the repayment through ReadRepaid, and the
 * undo runs the refusal once more before it writes. The two static registrars at the end hand
 * these functions to the receipts code, bound to a document kind.
 */
#include "mdlVCLoanCancel.h"
#include "core/base/Session.h"
#include "receipts/mdlReceiptAreaTypes.h"
#include "villagecare/mdlVCWrite.h"
#include <algorithm>
#include <optional>

namespace mdlVCLoanCancel {

namespace {

const QString kDayFormat = QStringLiteral("dd/MM/yyyy");

using mdlMoneyDoc::Kind;

// The register's column of the document's id, and the document's word.
QString Column(Kind kind)
{
    // The result is spliced into SQL text with arg(), since a column name cannot be a bound value.
    // Keep it to fixed literals; the document id itself stays a bound parameter.
    return kind == Kind::Receipt ? QStringLiteral("ReceiptID") : QStringLiteral("PaymentID");
}

QString Word(Kind kind)
{
    return kind == Kind::Receipt ? QStringLiteral("receipt") : QStringLiteral("payment");
}

// A repayment joined with its loan, as both stand before the undo. ReadRepaid fills it by
// position, so a field added or moved here must be added or moved there too.
struct Repaid {
    int repaymentId = 0; // 0: the document repaid no loan
    int loanId = 0;
    QString loanNo;
    QString party;
    QString status;
    Currency amount;
    QDate date;
    Currency principal;
    Currency paid;
    QDate due;

    // `paid` still includes this repayment, so it is taken out first. With a principal of 1000,
    // 700 paid and a repayment of 300, the others paid 400 and 600 remains. The maximum with zero
    // keeps an overpaid loan from showing a negative balance.
    Currency RemainingAfter() const { return std::max(Currency(), principal - (paid - amount)); }
};

// Has three outcomes that callers must tell apart: nullopt when the query failed, a Repaid with
// repaymentId 0 when the document repaid no loan, and a filled one otherwise.
std::optional<Repaid> ReadRepaid(Kind kind, int documentId)
{
    // One row is used even if several match; the ORDER BY makes that the lowest RepaymentID, so
    // the question and the undo pick the same one.
    auto rs = gConn.Query(QStringLiteral("SELECT p.RepaymentID, p.Amount, p.RepaymentDate, l.LoanID, l.LoanNo, l.PartyName, "
                                         "l.Status, l.PrincipalAmount, l.AmountPaid, l.DueDate FROM tbl_VC_LoanRepayment p "
                                         "JOIN tbl_VC_Loan l ON l.LoanID = p.LoanID AND l.TenantID = p.TenantID "
                                         "WHERE p.%1 = ? AND p.TenantID = ? ORDER BY p.RepaymentID")
                              .arg(Column(kind)),
                          {documentId, gTenantID});
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return Repaid{};
    // The status is upper-cased here so that the comparison with WRITTEN_OFF does not depend on
    // how it was stored.
    return Repaid{rs->Int(QStringLiteral("RepaymentID")), rs->Int(QStringLiteral("LoanID")), rs->Text(QStringLiteral("LoanNo")),
                  rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("Status")).toUpper(),
                  rs->Money(QStringLiteral("Amount")), rs->Date(QStringLiteral("RepaymentDate")),
                  rs->Money(QStringLiteral("PrincipalAmount")), rs->Money(QStringLiteral("AmountPaid")),
                  rs->Date(QStringLiteral("DueDate"))};
}

QString LoanText(const QString& loanNo, const QString& party)
{
    return QStringLiteral("loan ") + loanNo + (party.trimmed().isEmpty() ? QString() : QStringLiteral(" of ") + party);
}

} // namespace

QString CancelRefusal(Kind kind, int documentId)
{
    auto issued = gConn.Query(QStringLiteral("SELECT LoanNo, PartyName FROM tbl_VC_Loan WHERE %1 = ? AND TenantID = ?")
                                  .arg(Column(kind)),
                              {documentId, gTenantID});
    if (issued && !issued->Eof())
        return QStringLiteral("This ") + Word(kind)
            + (kind == Kind::Receipt ? QStringLiteral(" took ") : QStringLiteral(" gave "))
            + LoanText(issued->Text(QStringLiteral("LoanNo")), issued->Text(QStringLiteral("PartyName")))
            + QStringLiteral(" into the books; cancelling it would leave the loan standing without its money, "
                             "so it cannot be cancelled.");
    const std::optional<Repaid> repaid = ReadRepaid(kind, documentId);
    // A closed loan is not refused: the undo can open it again. A written-off one is, because
    // reopening it would overwrite the write-off status.
    if (repaid && repaid->repaymentId > 0 && repaid->status == QLatin1String("WRITTEN_OFF"))
        return QStringLiteral("This ") + Word(kind) + QStringLiteral(" repaid ") + LoanText(repaid->loanNo, repaid->party)
            + QStringLiteral(", which has been written off since; its repayment cannot be cancelled.");
    return {};
}

QString WhatItUndoes(Kind kind, int documentId)
{
    const std::optional<Repaid> repaid = ReadRepaid(kind, documentId);
    if (!repaid || repaid->repaymentId <= 0)
        return {};
    // The outstanding amount comes from RemainingAfter, which the undo also writes, so the user is
    // told the figure that will be stored as long as the loan does not change in between.
    return QStringLiteral("Cancelling this ") + Word(kind) + QStringLiteral(" reopens ") + LoanText(repaid->loanNo, repaid->party)
        + QStringLiteral(": its repayment of ") + repaid->amount.Format() + QStringLiteral(" (")
        + repaid->date.toString(kDayFormat) + QStringLiteral(") comes off and ") + repaid->RemainingAfter().Format()
        + QStringLiteral(" is outstanding.");
}

bool UndoRepayment(Kind kind, int documentId, QString* error)
{
    return mdlVCWrite::UndoWithin(QStringLiteral("UndoRepayment"), error, [kind, documentId](mdlVCWrite::Operation& op) {
        // The loan may have been written off after the user was asked, so the refusal is worked
        // out afresh at the moment of writing.
        if (const QString refusal = CancelRefusal(kind, documentId); !refusal.isEmpty()) {
            op.Refuse(refusal);
            return;
        }
        const std::optional<Repaid> repaid = ReadRepaid(kind, documentId);
        // A failed read is recorded as an error, while a document without a repayment leaves
        // through the return below with nothing written and no error set.
        if (!repaid)
            op.Fail(gConn.LastError());
        if (!repaid || repaid->repaymentId <= 0)
            return;
        // Computed from the values read before the delete. In the status test that follows, a loan
        // without a valid due date reopens as ACTIVE, and one due today as OVERDUE.
        const Currency remaining = repaid->RemainingAfter();
        // Open again as a loan is at sign-in: overdue from its due date on.
        const bool overdue = repaid->due.isValid() && repaid->due <= QDate::currentDate();
        // With the row gone, a second undo no longer finds this repayment and cannot take its
        // amount off the loan twice.
        op.Exec(QStringLiteral("DELETE FROM tbl_VC_LoanRepayment WHERE RepaymentID = ? AND TenantID = ?"),
                {repaid->repaymentId, gTenantID});
        // Sets absolute figures worked out from the earlier read rather than subtracting in SQL,
        // so paid, remaining and status come from one snapshot of the loan.
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Loan SET AmountPaid = ?, AmountRemaining = ?, Status = ?, "
                                       "ClosedDate = NULL, UpdatedBy = ?, UpdatedDate = ? WHERE LoanID = ? AND TenantID = ?"),
                        {mdlVCWrite::MoneyValue(repaid->paid - repaid->amount), mdlVCWrite::MoneyValue(remaining),
                         overdue ? QStringLiteral("OVERDUE") : QStringLiteral("ACTIVE"), gUserID, db::NowText(),
                         repaid->loanId, gTenantID},
                        QStringLiteral("The loan no longer exists."));
        // The repayment row no longer exists at this point, so the loan number, the amount and the
        // new balance are written out in the audit text.
        op.Audit(QStringLiteral("tbl_VC_LoanRepayment"), kind == Kind::Receipt ? QStringLiteral("CANCEL_RECEIPT")
                                                                                : QStringLiteral("CANCEL_PAYMENT"),
                 repaid->repaymentId, documentId,
                 QStringLiteral("[VC Loan Repayment] ") + repaid->loanNo + QStringLiteral(" | ") + Word(kind)
                     + QStringLiteral(" cancelled: ")
                     + repaid->amount.Format() + QStringLiteral(" comes off | Remaining: ") + remaining.Format());
    });
}

namespace {

// The callbacks receive just an id, so the kind is captured by value; without it a receipt and a
// payment with the same id could not be told apart.
mdlReceiptAreaTypes::AreaType LoanType(Kind kind)
{
    return {.refusal = [kind](int id) { return CancelRefusal(kind, id); },
            .undoneText = [kind](int id) { return WhatItUndoes(kind, id); },
            .undo = [kind](int id, QString* error) { return UndoRepayment(kind, id, error); }};
}

// Nothing refers to these objects by name: constructing them during static initialisation is what
// does the registering. Both use the same area name, and kPayments sets the second one apart.
const mdlReceiptAreaTypes::Registrar kLoanReceipts(QStringLiteral("VC_LOAN"), LoanType(Kind::Receipt));
const mdlReceiptAreaTypes::Registrar kLoanPayments(QStringLiteral("VC_LOAN"), LoanType(Kind::Payment),
                                                   mdlReceiptAreaTypes::kPayments);

} // namespace

} // namespace mdlVCLoanCancel
