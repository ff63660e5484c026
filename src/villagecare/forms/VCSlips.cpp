#include "VCSlips.h"
#include "print/mdlDocumentData.h"
#include "print/mdlPrintEngine.h"
#include "services/mdlSettings.h"
#include "villagecare/forms/CollectionScreens.h"

namespace VCSlips {

void OfferSlip(mdlMoneyDoc::Kind kind, int documentId)
{
    if (documentId <= 0 || !CollectionScreens::AskYesNo(QStringLiteral("Print"), QStringLiteral("Print slip now?")))
        return;
    const QString size = mdlSettings::GetSetting(QStringLiteral("DEFAULT_PRINT_SIZE"), 0);
    const bool receipt = kind == mdlMoneyDoc::Kind::Receipt;
    mdlPrintEngine::PrintDocument(receipt ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT"),
                                  size.isEmpty() ? QStringLiteral("A4") : size,
                                  receipt ? mdlDocumentData::BuildReceiptPrintData(documentId)
                                          : mdlDocumentData::BuildPaymentPrintData(documentId));
}

} // namespace VCSlips
