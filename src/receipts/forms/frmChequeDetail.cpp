/*
 * Asks for the details of a cheque and passes them on through gPaymentDetail, marked as cancelled
 * from the constructor until Confirm has accepted them.
 */
#include "frmChequeDetail.h"
#include "receipts/mdlPaymentDetail.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include "widgets/NamedControls.h"
#include <QDateEdit>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmChequeDetail);
}

frmChequeDetail::frmChequeDetail(QWidget* parent)
    : frmDetailDialog(QStringLiteral("frmChequeDetail"), QStringLiteral(" Cheque Details"),
                      QStringLiteral("CHEQUE DETAILS"), parent)
{
    // Closed any way but OK, the details count as not given.
    mdlPaymentDetail::gPaymentDetail.chequeCancelled = true;
    txtChequeNo = AddTextBox("txtChequeNo", QStringLiteral("Cheque Number"));
    // Starts at today, so the date always has a value and Confirm does not check it. AddField then
    // moves the picker into the group box with the other fields.
    dtpChequeDate = NamedControls::MakeDatePicker(this, "dtpChequeDate", QDate::currentDate());
    AddField(dtpChequeDate, QStringLiteral("Cheque Date"));
    cmbBank = AddBankBox(QStringLiteral("Bank"));
    txtRemarks = AddTextBox("txtRemarks", QStringLiteral("Remark"));
    Finish();
}

void frmChequeDetail::Confirm()
{
    // The bank box opens without a choice, so an index of 0 or above means one was picked.
    if (!Require(!txtChequeNo->text().trimmed().isEmpty(), QStringLiteral("Enter Cheque No"), txtChequeNo)
        || !Require(cmbBank->currentIndex() >= 0, QStringLiteral("Select Bank"), cmbBank))
        return;
    auto& buffer = mdlPaymentDetail::gPaymentDetail;
    buffer.cheque = {.chequeNo = txtChequeNo->text().trimmed(),
                     .chequeDate = dtpChequeDate->date(),
                     .bank = cmbBank->currentText(),
                     .remarks = txtRemarks->text()};
    // Replaces the constructor's mark; leaving the dialog by CANCEL never gets here.
    buffer.chequeCancelled = false;
    accept();
}
