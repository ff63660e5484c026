#pragma once
// The rules the cart's figures apply on channel "POS": the automatic charges, the document
// discounts, the item charges and the item offers in force (the invoice's own), read when a cart starts (the sale screen opens, a cart is
// cleared after it held lines) and again after this program changed a rule. Never kept
// across tenants.
#include "sales/mdlDocumentRules.h"

namespace mdlCartRules {

using CartRules = mdlDocumentRules::RuleSet;

// Reads them now.
void Read();
// Reads them when they were never read for this tenant or a rule changed since.
void ReadIfStale();
// The kept rules, read first when stale.
const CartRules& Current();
// Whether the customer is a wholesale one, read once per cart and customer.
bool IsWholesale(int customerID);

} // namespace mdlCartRules
