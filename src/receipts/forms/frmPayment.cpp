/*
 * Supplies the texts, rights and print function that turn the shared entry form into the payment
 * form.
 */
#include "frmPayment.h"
#include "print/mdlDocumentData.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmPayment);
}

// The designated initialisers must keep the order in which Traits declares its members. With
// `receiptStyle` false the reference box takes any characters while typing, remarks keep their
// case on pasting, and only Ctrl+S, Ctrl+N and Esc act as shortcuts.
frmPayment::frmPayment(QWidget* parent)
    : frmMoneyEntry({.kind = mdlMoneyDoc::Kind::Payment,
                     .formName = QStringLiteral("frmPayment"),
                     .caption = QStringLiteral("PAYMENT"),
                     .numberBox = "txtPaymentNo",
                     .numberLabel = QStringLiteral("Payment Number"),
                     .viewKey = QStringLiteral("PAYMENT_VIEW"),
                     .addKey = QStringLiteral("PAYMENT_ADD"),
                     .editKey = QStringLiteral("PAYMENT_EDIT"),
                     .noTotalText = QStringLiteral("Invalid Amount"),
                     .savedText = QStringLiteral("Payment Saved Successfully"),
                     .saveErrorLabel = QStringLiteral("cmdSave_Click Error : "),
                     .printDocType = QStringLiteral("PAYMENT"),
                     .printData = &mdlDocumentData::BuildPaymentPrintData,
                     .receiptStyle = false},
                    parent)
{
}
