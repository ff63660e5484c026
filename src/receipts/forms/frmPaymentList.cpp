/*
 * Registers the payment list under its class name and hands the shared list form frmMoneyList one
 * settings record, so that what sets this list apart is data and not code of its own.
 */
#include "frmPaymentList.h"
#include "print/mdlDocumentData.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmPaymentList);
}

// The fields are designated initializers and have to stay in the order the settings type declares
// them. The kind, print type and print builder all have to speak of payments, since the base class
// gets them as separate values.
frmPaymentList::frmPaymentList(QWidget* parent)
    : frmMoneyList({.kind = mdlMoneyDoc::Kind::Payment,
                    .formName = QStringLiteral("frmPaymentList"),
                    .caption = QStringLiteral(" PAYMENT LIST"),
                    .viewKey = QStringLiteral("PAYMENT_VIEW"),
                    .entryForm = QStringLiteral("frmPayment"),
                    .referenceFilter = false,
                    .fromMonthStart = true,
                    .columns = {{QStringLiteral("ID"), 700},
                                {QStringLiteral("Payment No"), 2500},
                                {QStringLiteral("Date"), 1800},
                                {QStringLiteral("Party"), 3500},
                                {QStringLiteral("Ref Type"), 2000},
                                {QStringLiteral("Amount"), 2000},
                                {QStringLiteral("Status"), 1500}},
                    .printCaption = QStringLiteral("REPRINT"),
                    .selectFirstText = QStringLiteral("Select a payment first"),
                    .printDocType = QStringLiteral("PAYMENT"),
                    .printData = &mdlDocumentData::BuildPaymentPrintData},
                   parent)
{
}
