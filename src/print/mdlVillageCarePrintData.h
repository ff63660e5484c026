#pragma once
// The printed slips of the Village Care money documents: a family's collection receipt,
// a donation receipt and a relief distribution slip. Each reads the receipt or payment
// that its posting made, with the Village Care rows beside it; a document that is not
// the current tenant's, or not of its kind, gives an empty PrintData.
#include "print/mdlPrintEngine.h"

namespace mdlVillageCarePrintData {

using mdlPrintEngine::PrintData;

// VC_COLLECTION: the receipt (tbl_Receipt, reference type VC_COLLECTION) that the
// collection posted, its family, the months it paid and its payment method.
PrintData BuildVCCollectionPrintData(int receiptId);

// VC_DONATION: the donation whose receipt is `receiptId`, with its campaign and the
// receipt's payment method and reference.
PrintData BuildVCDonationPrintData(int receiptId);

// What the relief slip's id names: the payment of a cash distribution (a payment of
// reference type VC_RELIEF), or a goods distribution, which has no payment.
enum class ReliefSlipSource { CashPayment, GoodsDistribution };

// VC_RELIEF: the distribution with its family, area, street and campaign.
PrintData BuildVCReliefSlipPrintData(int id, ReliefSlipSource source);

} // namespace mdlVillageCarePrintData
