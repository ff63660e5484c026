/*
 * Registers the receipt list under its class name and sets up the shared list form frmMoneyList
 * for receipts through one settings record, adding no behaviour of its own.
 */
#include "frmReceiptList.h"
#include "print/mdlDocumentData.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmReceiptList);
}

// This list turns the reference filter on and the month start off. Each column pairs a heading
// with a number, and the entry form is named by text, so renaming that form means changing the
// text here too.
frmReceiptList::frmReceiptList(QWidget* parent)
    : frmMoneyList({.kind = mdlMoneyDoc::Kind::Receipt,
                    .formName = QStringLiteral("frmReceiptList"),
                    .caption = QStringLiteral("RECEIPT LIST"),
                    .viewKey = QStringLiteral("RECEIPT_VIEW"),
                    .entryForm = QStringLiteral("frmReceipt"),
                    .referenceFilter = true,
                    .fromMonthStart = false,
                    .columns = {{QStringLiteral("ID"), 800},
                                {QStringLiteral("Receipt No"), 2000},
                                {QStringLiteral("Date"), 1800},
                                {QStringLiteral("Party"), 3000},
                                {QStringLiteral("Ref Type"), 1800},
                                {QStringLiteral("Amount"), 1800},
                                {QStringLiteral("Status"), 1500}},
                    .printCaption = QStringLiteral("PRINT"),
                    .selectFirstText = QStringLiteral("Select a receipt first"),
                    .printDocType = QStringLiteral("RECEIPT"),
                    .printData = &mdlDocumentData::BuildReceiptPrintData},
                   parent)
{
}
