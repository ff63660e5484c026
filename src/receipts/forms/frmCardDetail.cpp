/*
 * Asks for the details of a card payment and hands them over through the shared buffer
 * gPaymentDetail. The constructor marks the details as cancelled, and only a Confirm that passes
 * its checks fills the buffer and lifts that mark. AskDetails reads the mark and the data once the
 * dialog has closed.
 */
#include "frmCardDetail.h"
#include "core/db/TypedAmount.h"
#include "receipts/mdlPaymentDetail.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace {
// AskDetails opens the dialog by this name, so the two must stay the same.
VORN_REGISTER_FORM(frmCardDetail);
}

frmCardDetail::frmCardDetail(QWidget* parent)
    : frmDetailDialog(QStringLiteral("frmCardDetail"), QStringLiteral(" Card Details"), QStringLiteral("CARD DETAILS"),
                      parent)
{
    // Closed any way but OK, the details count as not given.
    mdlPaymentDetail::gPaymentDetail.cardCancelled = true;
    cmbCardType = AddComboBox("cmbCardType", QStringLiteral("Card Type"));
    cmbCardType->addItems({QStringLiteral("VISA"), QStringLiteral("MASTER"), QStringLiteral("AMEX"),
                           QStringLiteral("DEBIT"), QStringLiteral("CREDIT")});
    // Qt selects the first item added to an empty combo; clearing that makes the check in Confirm
    // demand a real choice.
    cmbCardType->setCurrentIndex(-1);
    txtCardNo = AddTextBox("txtCardNo", QStringLiteral("Card Number"));
    txtApprovalNo = AddTextBox("txtApprovalNo", QStringLiteral("Approval Number"));
    cmbBank = AddBankBox(QStringLiteral("Bank"));
    txtCharge = AddTextBox("txtCharge", QStringLiteral("Deduction Value"));
    txtCharge->setText(QStringLiteral("0.00"));
    InputHelpers::InstallKeyRule(txtCharge, InputHelpers::FilterNumericKey);
    txtRemarks = AddTextBox("txtRemarks", QStringLiteral("Remark"));
    Finish();
}

void frmCardDetail::Confirm()
{
    // A charge box without a digit ("", ".") means no charge.
    const QString chargeText = txtCharge->text();
    // Three outcomes: "." gives zero, "12.50" gives that amount, and digits that form no valid
    // amount give no value, which is refused below.
    const std::optional<Currency> charge = chargeText.contains(QRegularExpression(QStringLiteral("\\d")))
        ? TypedAmount::Whole(chargeText)
        : std::optional<Currency>(Currency());
    // Stops at the first failed check, so one message appears at a time. The card number and the
    // remarks may stay empty.
    if (!Require(cmbCardType->currentIndex() >= 0, QStringLiteral("Select Card Type"), cmbCardType)
        || !Require(!txtApprovalNo->text().trimmed().isEmpty(), QStringLiteral("Enter Approval No"), txtApprovalNo)
        || !Require(cmbBank->currentIndex() >= 0, QStringLiteral("Select Bank"), cmbBank)
        || !Require(charge.has_value(), QStringLiteral("Invalid Deduction Value"), txtCharge))
        return;
    auto& buffer = mdlPaymentDetail::gPaymentDetail;
    buffer.card = {.cardType = cmbCardType->currentText(),
                   .cardNo = mdlPaymentDetail::LastFourDigits(txtCardNo->text()),
                   .approvalNo = txtApprovalNo->text().trimmed(),
                   .bank = cmbBank->currentText(),
                   .charge = *charge,
                   .remarks = txtRemarks->text()};
    // Lifted only after the data is in place and before the dialog closes, since the caller reads
    // both afterwards.
    buffer.cardCancelled = false;
    accept();
}
