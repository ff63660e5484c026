#pragma once
// The slip of money a society register took or paid: its receipt or payment, printed
// through the books' own document page when the user asks for it.
#include "receipts/mdlMoneyDoc.h"

namespace VCSlips {

// Asks "Print slip now?" and prints the document on the default print size; nothing for id 0.
// A slip for a family or person (`payer` not empty) names them, not the register's ledger
// party, and leaves that party's contact and balance out.
void OfferSlip(mdlMoneyDoc::Kind kind, int documentId, const QString& payer = {}, const QString& payerPhone = {});

} // namespace VCSlips
