#pragma once
// A family's advance: what a collection paid beyond the charges open when it was taken.
// It stays the family's (its receipt, history, outstanding and the collection report show
// it) until charges generated later take it, the oldest advance first into the oldest open
// charge. The money itself was collection income on the receipt all along.
#include "core/db/Currency.h"
#include "villagecare/mdlVCWrite.h"
#include <QDate>

namespace mdlVCAdvance {

// Keeps `amount` of the receipt as the family's advance, inside the collection's operation.
bool KeepAdvance(mdlVCWrite::Operation& op, int familyId, int receiptId, const QDate& date, Currency amount);

// Applies the tenant's held advances to their families' open charges, oldest first, with the
// allocation rows a payment makes; inside the generation's operation. The amount applied, or
// nullopt when the operation failed.
std::optional<Currency> ApplyAdvances(mdlVCWrite::Operation& op);

// What of the family's advances no charge has taken yet; 0 for family 0 or on failure.
Currency HeldAdvance(int familyId);

} // namespace mdlVCAdvance
