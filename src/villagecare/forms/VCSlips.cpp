/*
 * Offers to print a receipt or payment, builds its print data, replaces the party fields when a
 * payer is named, and sends the result to the print engine.
 */
#include "VCSlips.h"
#include "print/mdlDocumentData.h"
#include "print/mdlPrintEngine.h"
#include "services/mdlSettings.h"
#include "villagecare/forms/CollectionScreens.h"

namespace VCSlips {

void OfferSlip(mdlMoneyDoc::Kind kind, int documentId, const QString& payer, const QString& payerPhone)
{
    // The id is tested first, so a missing document raises no question.
    if (documentId <= 0 || !CollectionScreens::AskYesNo(QStringLiteral("Print"), QStringLiteral("Print slip now?")))
        return;
    const QString size = mdlSettings::GetSetting(QStringLiteral("DEFAULT_PRINT_SIZE"), 0);
    const bool receipt = kind == mdlMoneyDoc::Kind::Receipt;
    mdlPrintEngine::PrintData data = receipt ? mdlDocumentData::BuildReceiptPrintData(documentId)
                                             : mdlDocumentData::BuildPaymentPrintData(documentId);
    // Empty print data is left empty, so it does not turn into a slip holding nothing but a
    // payer's name.
    if (!payer.trimmed().isEmpty() && !data.IsEmpty()) {
        data.Add(QStringLiteral("PARTY_NAME"), payer.trimmed());
        data.Add(QStringLiteral("PARTY_PHONE"), payerPhone.trimmed());
        // Blank values take the place of the ledger party's details, which do not belong to the
        // named payer.
        for (const char* key : {"PARTY_EMAIL", "PARTY_ADDRESS", "BALANCE"})
            data.Add(QString::fromLatin1(key), {});
    }
    mdlPrintEngine::PrintDocument(receipt ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT"),
                                  size.isEmpty() ? QStringLiteral("A4") : size, data);
}

} // namespace VCSlips
