/*
 * Registers the receipt entry form under its class name and gives the shared entry form
 * frmMoneyEntry the texts, right keys and print builder that make it a receipt.
 */
#include "frmReceipt.h"
#include "print/mdlDocumentData.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmReceipt);
}

// The view, add and edit rights are passed as separate keys. New fields have to follow the
// declaration order of the settings type, as designated initializers demand.
frmReceipt::frmReceipt(QWidget* parent)
    : frmMoneyEntry({.kind = mdlMoneyDoc::Kind::Receipt,
                     .formName = QStringLiteral("frmReceipt"),
                     .caption = QStringLiteral(" RECEIPT"),
                     .numberBox = "txtReceiptNo",
                     .numberLabel = QStringLiteral("Receipt Number"),
                     .viewKey = QStringLiteral("RECEIPT_VIEW"),
                     .addKey = QStringLiteral("RECEIPT_ADD"),
                     .editKey = QStringLiteral("RECEIPT_EDIT"),
                     .noTotalText = QStringLiteral("Invalid Total Amount"),
                     .savedText = QStringLiteral("Receipt Saved Successfully"),
                     .saveErrorLabel = QStringLiteral("SaveRecord Error : "),
                     .printDocType = QStringLiteral("RECEIPT"),
                     .printData = &mdlDocumentData::BuildReceiptPrintData,
                     .receiptStyle = true},
                    parent)
{
}
