#include "mdlVCLoanCancel.h"
#include "core/base/Session.h"
#include "receipts/mdlReceiptAreaTypes.h"
#include "villagecare/mdlVCWrite.h"
#include <algorithm>
#include <optional>

namespace mdlVCLoanCancel {

namespace {

const QString kDayFormat = QStringLiteral("dd/MM/yyyy");

struct Repaid {
    int repaymentId = 0; // 0: the receipt repaid no loan
    int loanId = 0;
    QString loanNo;
    QString party;
    QString status;
    Currency amount;
    QDate date;
    Currency principal;
    Currency paid;
    QDate due;

    Currency RemainingAfter() const { return std::max(Currency(), principal - (paid - amount)); }
};

std::optional<Repaid> ReadRepaid(int receiptId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT p.RepaymentID, p.Amount, p.RepaymentDate, l.LoanID, l.LoanNo, l.PartyName, "
                                         "l.Status, l.PrincipalAmount, l.AmountPaid, l.DueDate FROM tbl_VC_LoanRepayment p "
                                         "JOIN tbl_VC_Loan l ON l.LoanID = p.LoanID AND l.TenantID = p.TenantID "
                                         "WHERE p.ReceiptID = ? AND p.TenantID = ? ORDER BY p.RepaymentID"),
                          {receiptId, gTenantID});
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return Repaid{};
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

QString CancelRefusal(int receiptId)
{
    auto issued = gConn.Query(QStringLiteral("SELECT LoanNo, PartyName FROM tbl_VC_Loan WHERE ReceiptID = ? AND TenantID = ?"),
                              {receiptId, gTenantID});
    if (issued && !issued->Eof())
        return QStringLiteral("This receipt took ")
            + LoanText(issued->Text(QStringLiteral("LoanNo")), issued->Text(QStringLiteral("PartyName")))
            + QStringLiteral(" into the books; cancelling it would leave the loan standing without its money, "
                             "so it cannot be cancelled.");
    const std::optional<Repaid> repaid = ReadRepaid(receiptId);
    if (repaid && repaid->repaymentId > 0 && repaid->status == QLatin1String("WRITTEN_OFF"))
        return QStringLiteral("This receipt repaid ") + LoanText(repaid->loanNo, repaid->party)
            + QStringLiteral(", which has been written off since; its repayment cannot be cancelled.");
    return {};
}

QString CancelQuestion(int receiptId)
{
    const std::optional<Repaid> repaid = ReadRepaid(receiptId);
    if (!repaid || repaid->repaymentId <= 0)
        return {};
    return mdlReceiptAreaTypes::QuestionUndoing(
        QStringLiteral("Cancelling this receipt reopens ") + LoanText(repaid->loanNo, repaid->party)
        + QStringLiteral(": its repayment of ") + repaid->amount.Format() + QStringLiteral(" (")
        + repaid->date.toString(kDayFormat) + QStringLiteral(") comes off and ") + repaid->RemainingAfter().Format()
        + QStringLiteral(" is outstanding."));
}

bool UndoRepayment(int receiptId, QString* error)
{
    return mdlVCWrite::UndoWithin(QStringLiteral("UndoRepayment"), error, [receiptId](mdlVCWrite::Operation& op) {
        if (const QString refusal = CancelRefusal(receiptId); !refusal.isEmpty()) {
            op.Refuse(refusal);
            return;
        }
        const std::optional<Repaid> repaid = ReadRepaid(receiptId);
        if (!repaid)
            op.Fail(gConn.LastError());
        if (!repaid || repaid->repaymentId <= 0)
            return;
        const Currency remaining = repaid->RemainingAfter();
        // Open again as a loan is at sign-in: overdue from its due date on.
        const bool overdue = repaid->due.isValid() && repaid->due <= QDate::currentDate();
        op.Exec(QStringLiteral("DELETE FROM tbl_VC_LoanRepayment WHERE RepaymentID = ? AND TenantID = ?"),
                {repaid->repaymentId, gTenantID});
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Loan SET AmountPaid = ?, AmountRemaining = ?, Status = ?, "
                                       "ClosedDate = NULL, UpdatedBy = ?, UpdatedDate = ? WHERE LoanID = ? AND TenantID = ?"),
                        {mdlVCWrite::MoneyValue(repaid->paid - repaid->amount), mdlVCWrite::MoneyValue(remaining),
                         overdue ? QStringLiteral("OVERDUE") : QStringLiteral("ACTIVE"), gUserID, db::NowText(),
                         repaid->loanId, gTenantID},
                        QStringLiteral("The loan no longer exists."));
        op.Audit(QStringLiteral("tbl_VC_LoanRepayment"), QStringLiteral("CANCEL_RECEIPT"), repaid->repaymentId, receiptId,
                 QStringLiteral("[VC Loan Repayment] ") + repaid->loanNo + QStringLiteral(" | Receipt cancelled: ")
                     + repaid->amount.Format() + QStringLiteral(" comes off | Remaining: ") + remaining.Format());
    });
}

namespace {

const mdlReceiptAreaTypes::Registrar kLoans(QStringLiteral("VC_LOAN"), {.refusal = CancelRefusal,
                                                                          .cancelQuestion = CancelQuestion,
                                                                          .undo = UndoRepayment});

} // namespace

} // namespace mdlVCLoanCancel
